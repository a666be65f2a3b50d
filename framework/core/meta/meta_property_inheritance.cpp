#include "meta/meta_property_inheritance.h"

#include "opf/meta_attribute.h"

namespace opf {

std::atomic<std::uint64_t> meta_attribute_changes::count{1};
std::atomic<std::uint64_t> meta_structure_changes::count{1};

bool meta_property_inheritance::work_out(const meta_property& property) {
    // The count is read before the attributes: a change made meanwhile
    // advances it past the held one, so the answer is worked out again.
    const std::uint64_t at = meta_attribute_changes::current();
    const auto* mark = dynamic_cast<const bool_property*>(property.find_attribute(meta_attr::property_not_inheritable));
    const bool inheritable = !(mark && mark->value());
    property.inheritable_answer_.store((at << 1) | (inheritable ? 1u : 0u), std::memory_order_relaxed);
    return inheritable;
}

}  // namespace opf
