#pragma once
// NBXModelToModelCompare: which object of one model stands for which object
// of another (a derived model and its source, a model before and after a
// change of database kind, two models that were compared and merged), kept
// as a pair of id maps that the caller owns. The forward map is keyed by the
// ids of the source side, the reverse map holds the same pairs turned round;
// id 0 on either side marks an object without a counterpart. A key may map
// to several ids, which keep the order they were added in.

#include <cstdint>
#include <vector>

#include "opf/property.h"

namespace opf {
class model;
class object_node;
}  // namespace opf

namespace nbx {

class NBXModelToModelCompare {
public:
    NBXModelToModelCompare() = delete;

    using IdMap = opf::id_map;

    static bool is_pair(const IdMap& map, std::uint32_t key, std::uint32_t value);
    // Appends the values of the key in map order; `out` is not cleared.
    static void find(const IdMap& map, std::uint32_t key, std::vector<std::uint32_t>& out);
    // Adds the entry, also when the map already holds it.
    static void insert(IdMap& map, std::uint32_t key, std::uint32_t value);
    // Removes the first such entry; nothing when there is none.
    static void remove(IdMap& map, std::uint32_t key, std::uint32_t value);

    // (source, target) into the forward map and (target, source) into the reverse.
    static void insert_pair(IdMap& forward, IdMap& reverse, std::uint32_t source, std::uint32_t target);
    // One copy of each of the two entries, where present.
    static void remove_pair(IdMap& forward, IdMap& reverse, std::uint32_t source, std::uint32_t target);
    // After objects of the source-side model were deleted: a pair whose
    // source object is gone becomes (0, target), so the target is known to
    // have lost its counterpart, and an existing source object drops its
    // pairing with 0.
    static void remove_dangling_ids(IdMap& forward, IdMap& reverse, const opf::model* sourceModel);

    // After a merge the two objects of every node of the compare tree are
    // counterparts (either may be missing): the forward map takes the node's
    // pairing for the left object in place of every other, the reverse map
    // the same for the right object. The node itself and then its whole
    // sub-tree, depth first; the child variant leaves the node itself out.
    static void commitCompareIDMaps(const opf::object_node* node, IdMap& forward, IdMap& reverse);
    static void commitChildCompareIDMaps(const opf::object_node* node, IdMap& forward, IdMap& reverse);
    // Every child node of the node, whatever the node's own filters keep.
    static std::vector<const opf::object_node*> childNodes(const opf::object_node* node);

    // Whether the property of the object has another effective value in the
    // previous version of the model: false when the model has no such
    // object, true when only the previous version lacks it.
    static bool propChangedSincePrevVersion(const opf::model* m, const opf::model* previous, std::uint32_t objectId,
                                            std::uint32_t propertyId);

protected:
    static void commitNode(const opf::object_node* node, IdMap& forward, IdMap& reverse);
};

}  // namespace nbx
