// Searches among an object's children and inherits-from list, and access to
// the elements of vector properties.

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "opf/filters.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"

namespace opf {

namespace {

// The effective value of the property, read in place where the object
// allows it: a table's column orders are looked into for every new column,
// and a copy of them each time made building one table's columns quadratic.
value_ref vector_value(const object* o, std::uint32_t property_id) {
    return o != nullptr ? o->read_property(property_id) : value_ref();
}

const object* referenced_object(const abstract_property* element) {
    const reference_property* reference = element != nullptr ? element->as_reference() : nullptr;
    return reference != nullptr ? reference->value() : nullptr;
}

}  // namespace

std::uint32_t vector_prop_size(const object* o, std::uint32_t property_id) {
    const value_ref value = vector_value(o, property_id);
    const vector_property* vec = value.as_vector();
    return vec ? static_cast<std::uint32_t>(vec->size()) : 0;
}

object* object_at_vector_prop_pos(const object* o, std::uint32_t property_id, std::uint32_t index) {
    const value_ref value = vector_value(o, property_id);
    const vector_property* vec = value.as_vector();
    if (!vec) return nullptr;
    const abstract_property* element = vec->element_at(index);
    const reference_property* reference = element != nullptr ? element->as_reference() : nullptr;
    return reference != nullptr ? reference->value() : nullptr;
}

std::string string_at_vector_prop_pos(const object* o, std::uint32_t property_id, std::uint32_t index) {
    const value_ref value = vector_value(o, property_id);
    const vector_property* vec = value.as_vector();
    const abstract_property* element = vec ? vec->element_at(index) : nullptr;
    return element != nullptr ? element->as_string() : std::string();
}

std::uint32_t vector_prop_object_position(const object* o, const object* target, std::uint32_t property_id) {
    if (target == nullptr) return not_found;
    const value_ref value = vector_value(o, property_id);
    const vector_property* vec = value.as_vector();
    if (!vec) return not_found;
    const auto& elements = vec->elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (referenced_object(elements[i]) == target) return static_cast<std::uint32_t>(i);
    return not_found;
}

std::uint32_t vector_prop_position(const object* o, const abstract_property& value, std::uint32_t property_id) {
    const value_ref current = vector_value(o, property_id);
    const vector_property* vec = current.as_vector();
    if (!vec) return not_found;
    const auto& elements = vec->elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A scalar's equality test assumes the other value is of its own
        // class: elements of another datatype are never asked.
        const abstract_property* element = elements[i];
        if (element != nullptr && typeid(*element) == typeid(value) && value.equals(element))
            return static_cast<std::uint32_t>(i);
    }
    return not_found;
}

object* child_by_name(const object* o, const std::string& name, std::uint32_t type, bool case_insensitive) {
    if (o == nullptr) return nullptr;
    std::vector<object*> candidates;
    if (type != 0)
        o->children(candidates, obj_filter_type(type, false));
    else
        o->children(candidates);
    for (object* child : candidates) {
        const std::string& child_name = fast_unsafe_object_name(child);
        if (case_insensitive ? equals_no_case(child_name, name) : child_name == name) return child;
    }
    return nullptr;
}

void children_by_type(const object* o, std::vector<object*>& out, std::uint32_t type, const filter* f) {
    if (o == nullptr) return;
    const obj_filter_type of_type(type, false);
    if (f == nullptr) {
        o->children(out, of_type);
        return;
    }
    // Left out when either leaves it out: the child must be of the type and
    // kept by the filter.
    const or_filter both(&of_type, f);
    o->children(out, both);
}

int num_children_of_type(const object* o, std::uint32_t type, const filter* f) {
    if (o == nullptr) return 0;
    if (f == nullptr) return static_cast<int>(o->num_children_of_type(type));
    // Left out only when both leave it out: either may keep the child.
    const obj_filter_type of_type(type, false);
    const and_filter either(&of_type, f);
    return static_cast<int>(o->num_children(either));
}

bool has_children_of_type(const object* o, std::uint32_t type, const filter* f) {
    return num_children_of_type(o, type, f) != 0;
}

void children_that_inherit_from(const object* o, const object* base, std::vector<object*>& out, std::uint32_t type) {
    if (o == nullptr || base == nullptr) return;
    if (type == 0) type = base->type();
    std::vector<object*> candidates;
    o->children(candidates, obj_filter_type(type, false));
    for (object* child : candidates)
        if (child->inherits_from(base, false)) out.push_back(child);
}

object* inherit_from_same_object(const object* o, const object* other) {
    if (o == nullptr || other == nullptr) return nullptr;
    std::vector<object*> mine;
    std::vector<object*> theirs;
    o->inherits_from_list(mine);
    other->inherits_from_list(theirs);
    // Sorted copy of the other's list: one binary search per entry.
    std::sort(theirs.begin(), theirs.end(), std::less<>());
    for (object* entry : mine)
        if (std::binary_search(theirs.begin(), theirs.end(), entry, std::less<>())) return entry;
    return nullptr;
}

}  // namespace opf
