#include "hooks/diagrams/filter_copy.h"

#include <memory>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t property_type = 1162;
constexpr std::uint32_t property_value = 1163;
constexpr std::uint32_t not_flag = 1166;
constexpr std::uint32_t value_type = 1170;

// The value becomes the filter's first value. The copy is the caller's to
// name and complete; a value it cannot take leaves the filter incomplete.
void makeFirstValue(opf::object* filter, const opf::abstract_property& value) {
    if (filter->has_local_property(property_value))
        (void)filter->set_vecprop_element(property_value, value, 0);
    else
        (void)filter->append_vecprop_element(property_value, value);
}

}  // namespace

void copyFirstFilter(const opf::object* source_level, opf::object* copy_level, const opf::abstract_property* value) {
    const opf::object* source = source_level->child_at(meta_type::filter, 0);
    opf::object* copy = copy_level->child_at(meta_type::filter, 0);
    if (source == nullptr || copy == nullptr) return;
    if (const std::shared_ptr<opf::abstract_property> tested = source->get_property(property_type))
        (void)copy->set_property(property_type, *tested);
    if (const std::shared_ptr<opf::abstract_property> negated = source->get_local_property(not_flag))
        (void)copy->set_property(not_flag, *negated);
    if (value != nullptr) {
        makeFirstValue(copy, *value);
        return;
    }
    if (const std::shared_ptr<opf::abstract_property> kind = source->get_local_property(value_type)) {
        (void)copy->set_property(value_type, *kind);
        return;
    }
    const std::shared_ptr<opf::abstract_property> values = source->get_property(property_value);
    const auto* list = dynamic_cast<const opf::vector_property*>(values.get());
    if (list != nullptr && !list->empty()) makeFirstValue(copy, *list->elements().front());
}

}  // namespace nbx::diagrams
