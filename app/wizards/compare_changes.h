#pragma once
// What changed on one side of a compare since the previous version of that
// side's model, which a Model Source keeps from its last synchronisation:
// an object is new when the previous version lacks it, deleted when the
// previous version held its partner and the current model no longer does,
// changed when a property of it or anything below it changed. Worked out
// once per node for as long as the compare's result stands.

#include <cstdint>
#include <functional>
#include <unordered_map>

#include <utility>

#include "opf/property.h"

namespace opf {
class model;
class object;
class object_node;
class property_node;
}  // namespace opf

namespace qm::wizards {

class CompareChanges {
public:
    struct Side {
        bool left = true;                      // the compare's left (target) side
        const opf::model* current = nullptr;   // the side's model as it is
        const opf::model* previous = nullptr;  // its previous version
        // The id, in `current`, of an object of the compare's model of this side.
        std::function<std::uint32_t(const opf::object*)> idOf;
        // The id, as `pairs` knows it, of an object of the other side.
        std::function<std::uint32_t(const opf::object*)> otherIdOf;
        // From the other side's ids to this side's.
        const opf::id_map* pairs = nullptr;
    };
    explicit CompareChanges(Side side) : side_(std::move(side)) {}

    // New, deleted or changed on this side.
    bool changed(const opf::object_node* node);
    bool propertyChanged(const opf::object_node* node, const opf::property_node* property) const;
    // The result changed: every node is looked at again.
    void forget() { statuses_.clear(); }

private:
    enum Status { Unchanged = 1, Changed = 2, New = 3, Deleted = 4, Absent = 5 };
    Status status(const opf::object_node* node);

    Side side_;
    std::unordered_map<const opf::object_node*, Status> statuses_;
};

}  // namespace qm::wizards
