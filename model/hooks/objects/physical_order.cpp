// The physical-order property (34) of tables, views, selects, indexes and
// relations is a live view of the child order of one child type: reading it
// lists the children in order, setting it reorders them, and nothing is
// ever stored.

#include <vector>

#include "hooks/objects/object.h"
#include "objects/object_property_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::objects {

bool NBXObject::ns_physorder_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == object_property::physical_order;
}

bool NBXObject::ns_physorder_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != object_property::physical_order) return true;
    auto order = std::make_unique<opf::vector_property>();
    const std::size_t count = o->num_children_of_type(child_type_);
    for (std::size_t i = 0; i < count; ++i) {
        order->push_back(new opf::reference_property(o->child_at(child_type_, static_cast<std::uint32_t>(i))));
    }
    value = std::move(order);
    return true;
}

// Moves each listed child to its place in the list; the children the list
// leaves out end up after the listed ones, in their previous order. A list
// naming anything but this object's children of one type is refused.
bool NBXObject::ns_physorder_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property* new_value, opf::object*) {
    if (property_id != object_property::physical_order) return true;
    const auto* order = dynamic_cast<const opf::vector_property*>(new_value);
    if (order == nullptr) return new_value == nullptr;
    std::uint32_t child_type = 0;
    for (std::size_t i = 0; i < order->size(); ++i) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(order->element_at(i));
        opf::object* child = reference != nullptr ? reference->value() : nullptr;
        if (child == nullptr || child->owner() != o) return false;
        if (child_type == 0) child_type = child->type();
        if (child->type() != child_type) return false;
        const auto position = static_cast<std::uint32_t>(i);
        if (o->child_at(child_type, position) == child) continue;
        if (!o->set_child_order(child, position)) return false;
    }
    return true;
}

bool NBXObject::ns_physorder_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                  opf::object*) {
    if (property_id != object_property::physical_order) return true;
    return o->delete_property(object_property::physical_order);
}

}  // namespace nbx::objects
