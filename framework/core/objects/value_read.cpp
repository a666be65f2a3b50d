// In-place reads of effective values. The framework's objects read through
// their own lookup (object_impl::read_property sits beside it, in
// object_impl_lookup.cpp); any other implementation of the interface can only
// hand out copies.

#include "objects/object_impl.h"
#include "opf/object.h"

namespace opf {

namespace {

value_ref kept(const abstract_property* value, bool is_new) {
    if (!value) return {};
    if (is_new) return value_ref(std::unique_ptr<abstract_property>(const_cast<abstract_property*>(value)));
    return value_ref(value);
}

value_ref copied(const std::shared_ptr<abstract_property>& value) {
    return value ? value_ref(std::unique_ptr<abstract_property>(value->clone())) : value_ref();
}

}  // namespace

value_ref object::read_property(std::uint32_t id) const { return copied(get_property(id)); }

value_ref object::read_property_as_string(std::uint32_t id, std::string& text) const {
    std::shared_ptr<abstract_property> value;
    get_property_as_string(id, text, &value);
    return copied(value);
}

value_ref object_impl::read_property_as_string(std::uint32_t id, std::string& text) const {
    const abstract_property* value = nullptr;
    bool is_new = false;
    find_property_as_string(id, text, value, is_new);
    return kept(value, is_new);
}

}  // namespace opf
