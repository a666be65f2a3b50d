#include "hooks/relations/relation_drawable.h"

#include "hooks/columns/domain.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "nbx/domain_values.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t source_endpoint_position = 552;
constexpr std::uint32_t target_endpoint_position = 553;
constexpr std::uint32_t drawable_child_cardinality = 539;
constexpr std::uint32_t drawable_parent_cardinality = 542;

std::uint32_t endpointProperty(bool target_end) {
    return target_end ? target_endpoint_position : source_endpoint_position;
}

}  // namespace

bool NBXRelationDrawable::isRelationDrawable(std::uint32_t type) {
    switch (type) {
    case 144:
    case 146:
    case 148:
    case 150:
    case 257:
    case 303:
    case 323: return true;
    default: return false;
    }
}

bool NBXRelationDrawable::isRelationDrawable(const opf::object* o) {
    return o != nullptr && isRelationDrawable(o->type());
}

bool NBXRelationDrawable::endpointPosition(const opf::object* drawable, OPFPoint& point, bool target_end) {
    point = OPFPoint{};
    if (drawable == nullptr) return false;
    const std::shared_ptr<opf::abstract_property> value = drawable->get_property(endpointProperty(target_end));
    const auto* stored = dynamic_cast<const point_property*>(value.get());
    if (stored == nullptr) return false;
    point = stored->value();
    return true;
}

bool NBXRelationDrawable::endpointIsAutoPositioned(const opf::object* drawable, bool target_end) {
    return drawable == nullptr || !drawable->has_local_property(endpointProperty(target_end));
}

bool NBXViewRelationDomain::initializeAsDefault(opf::object* relation_template) {
    if (relation_template == nullptr) return false;
    if (!NBXRelationBaseDomain::setType(relation_template, NBXRelationBaseDomain::NonIdentifying) ||
        !relation_template->set_property(drawable_child_cardinality,
                                         opf::short_property(NBXRelationBaseDomain::Many)) ||
        !relation_template->set_property(drawable_parent_cardinality,
                                         opf::short_property(NBXRelationBaseDomain::One)) ||
        !NBXTableOrViewRelationDomain::setMigrateOption(relation_template, NBXTableOrViewRelationDomain::Key))
        return false;
    return columns::initializeBuiltinTemplate(relation_template);
}

}  // namespace nbx::relations
