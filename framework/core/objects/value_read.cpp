// In-place reads of effective values through the object's own lookup.

#include "opf/value_read.h"

#include "objects/object_impl.h"

namespace opf {

namespace {

value_ref kept(const abstract_property* value, bool is_new) {
    if (!value) return {};
    if (is_new) return value_ref(std::unique_ptr<abstract_property>(const_cast<abstract_property*>(value)));
    return value_ref(value);
}

// Objects of another implementation than the framework's hand out copies only.
value_ref copied(const std::shared_ptr<abstract_property>& value) {
    return value ? value_ref(std::unique_ptr<abstract_property>(value->clone())) : value_ref();
}

}  // namespace

value_ref read_property(const object& o, std::uint32_t id) {
    if (const auto* impl = dynamic_cast<const object_impl*>(&o)) {
        const abstract_property* value = nullptr;
        bool is_new = false;
        impl->find_property(id, value, is_new);
        return kept(value, is_new);
    }
    return copied(o.get_property(id));
}

value_ref read_property_as_string(const object& o, std::uint32_t id, std::string& text) {
    if (const auto* impl = dynamic_cast<const object_impl*>(&o)) {
        const abstract_property* value = nullptr;
        bool is_new = false;
        impl->find_property_as_string(id, text, value, is_new);
        return kept(value, is_new);
    }
    std::shared_ptr<abstract_property> value;
    o.get_property_as_string(id, text, &value);
    return copied(value);
}

}  // namespace opf
