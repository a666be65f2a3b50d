#pragma once

// Whether objects may inherit a property's value, answered from the meta
// property's "Property Not Inheritable" attribute and held on the meta
// property. Every change that can alter an attribute value as find_attribute
// answers it (an own value set, reset, removed or read; a base linked or
// unlinked; a meta attribute registered) advances one process-wide count; a
// held answer carries the count it was worked out at and is worked out again
// once the count has moved on.

#include <atomic>
#include <cstdint>

#include "opf/meta_changes.h"
#include "opf/meta_model.h"

namespace opf {

struct meta_property_inheritance {
    // False when the property's "Property Not Inheritable" attribute (own or
    // from a base) is true.
    static bool can_be_inherited(const meta_property& property) {
        const std::uint64_t held = property.inheritable_answer_.load(std::memory_order_relaxed);
        if ((held >> 1) == meta_attribute_changes::current()) return (held & 1u) != 0;
        return work_out(property);
    }

private:
    static bool work_out(const meta_property& property);
};

}  // namespace opf
