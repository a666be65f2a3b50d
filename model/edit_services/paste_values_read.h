#pragma once
// Reading the values a paste rule is handed: a value is present when the
// copy held the property; it has a value when a reference in it was
// translated into the target and is not a null reference.

#include <cstdint>
#include <string>

#include "opf/copy_rules.h"
#include "opf/property.h"

namespace nbx::paste_values_read {

inline bool present(const opf::paste_values& values, std::uint32_t id) { return values.count(id) != 0; }

// Present, but the reference in it did not translate into the target.
inline bool withoutValue(const opf::paste_values& values, std::uint32_t id) {
    const auto found = values.find(id);
    return found != values.end() && found->second == nullptr;
}

inline bool holdsNullReference(const opf::paste_values& values, std::uint32_t id) {
    const auto found = values.find(id);
    if (found == values.end() || found->second == nullptr) return false;
    const auto* reference = dynamic_cast<const opf::reference_property*>(found->second.get());
    return reference != nullptr && reference->value() == nullptr;
}

inline bool hasValue(const opf::paste_values& values, std::uint32_t id) {
    const auto found = values.find(id);
    return found != values.end() && found->second != nullptr && !holdsNullReference(values, id);
}

// Present without a value, or holding a null reference.
inline bool unresolved(const opf::paste_values& values, std::uint32_t id) {
    return present(values, id) && !hasValue(values, id);
}

template <class T>
const T* valueAs(const opf::paste_values& values, std::uint32_t id) {
    const auto found = values.find(id);
    if (found == values.end() || found->second == nullptr) return nullptr;
    const auto* typed = dynamic_cast<const opf::property<T>*>(found->second.get());
    return typed != nullptr ? &typed->value() : nullptr;
}

inline opf::object* reference(const opf::paste_values& values, std::uint32_t id) {
    opf::object* const* target = valueAs<opf::object*>(values, id);
    return target != nullptr ? *target : nullptr;
}

// The text of a string value; empty when there is none.
inline std::string text(const opf::paste_values& values, std::uint32_t id) {
    const std::string* value = valueAs<std::string>(values, id);
    return value != nullptr ? *value : std::string();
}

}  // namespace nbx::paste_values_read
