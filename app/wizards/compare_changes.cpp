#include "compare_changes.h"

#include <vector>

#include "nbx/model_id_maps.h"
#include "opf/compare_nodes.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::wizards {

bool CompareChanges::changed(const opf::object_node* node) {
    const Status s = status(node);
    return s == Changed || s == New || s == Deleted;
}

bool CompareChanges::propertyChanged(const opf::object_node* node, const opf::property_node* property) const {
    const opf::object* mine = side_.left ? node->left() : node->right();
    if (mine == nullptr || side_.current == nullptr) return false;
    return nbx::NBXModelToModelCompare::propChangedSincePrevVersion(side_.current, side_.previous, side_.idOf(mine),
                                                                    property->property_id());
}

CompareChanges::Status CompareChanges::status(const opf::object_node* node) {
    if (node == nullptr || side_.current == nullptr) return Unchanged;
    if (const auto known = statuses_.find(node); known != statuses_.end()) return known->second;
    const opf::object* mine = side_.left ? node->left() : node->right();
    const opf::object* other = side_.left ? node->right() : node->left();
    Status result = Unchanged;
    if (mine == nullptr) {
        result = Absent;
        std::vector<std::uint32_t> ids;
        if (other != nullptr && side_.pairs != nullptr)
            nbx::NBXModelToModelCompare::find(*side_.pairs, side_.otherIdOf(other), ids);
        for (const std::uint32_t id : ids)
            if (side_.previous != nullptr && side_.previous->find_object(id) != nullptr &&
                side_.current->find_object(id) == nullptr)
                result = Deleted;
    } else if (other == nullptr) {
        result = side_.previous != nullptr && side_.previous->find_object(side_.idOf(mine)) != nullptr ? Unchanged : New;
    } else {
        std::vector<opf::property_node*> properties;
        node->property_nodes(properties);
        for (const opf::property_node* p : properties)
            if (result == Unchanged && propertyChanged(node, p)) result = Changed;
        std::vector<opf::object_node*> children;
        node->children(children);
        for (const opf::object_node* child : children)
            if (changed(child)) result = Changed;
    }
    statuses_[node] = result;
    return result;
}

}  // namespace qm::wizards
