#pragma once
// Look-ups by name compare the name with every candidate's: this compares
// with the stored name in place instead of copying it out (meta_base::name()
// answers a copy).

#include <string_view>

#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace opf {

// item.name() == text.
inline bool meta_name_equals(const meta_base& item, std::string_view text) {
    const abstract_property* value = item.find_attribute(meta_attr::name);
    if (value == nullptr) return text == meta_base::no_name;
    if (const auto* stored = dynamic_cast<const string_property*>(value)) return stored->value() == text;
    return value->as_string() == text;
}

}  // namespace opf
