// The built-in Type Attribute template takes the datatype settings it does
// not hold itself from the model's built-in Column template, so that new
// attributes start with the datatype new columns start with.

#include "hooks/tables/attribute_domain.h"

#include <memory>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

bool isDatatypeSetting(std::uint32_t property_id) {
    constexpr std::uint32_t precision = 232;
    constexpr std::uint32_t scale = 233;
    constexpr std::uint32_t datatype = 236;
    constexpr std::uint32_t length = 874;
    return property_id == precision || property_id == scale || property_id == datatype || property_id == length;
}

}  // namespace

bool NBXAttributeDomain::isAttributeDomain(const opf::object* o) {
    return o != nullptr && (o->type() == type::type_attribute || o->type() == type::type_attribute_template);
}

bool NBXAttributeDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (!isDatatypeSetting(property_id) || o->model() == nullptr) return true;
    // Only a value the template neither holds nor inherits (a meta default
    // at most) gives way, and not one the user marked not inheritable.
    if (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id)) return true;
    if (NBXModel::defaultDomain(o->model(), type::type_attribute_template) != o) return true;
    const opf::object* column_template = NBXModel::defaultDomain(o->model(), type::column_template);
    if (column_template == nullptr) return true;
    const std::shared_ptr<opf::abstract_property> followed = column_template->get_property(property_id);
    if (followed != nullptr) value.reset(followed->clone());
    return true;
}

}  // namespace nbx::tables
