#include "nbx/display_settings.h"

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace nbx::diagrams {

std::uint32_t NBXDisplaySettings::graphicsTemplateType(const opf::object* o) {
    if (o == nullptr) return 0;
    return NBXDrawableDomain::domainType(NBXDrawable::drawableTypeFromObjectType(o->type(), o));
}

opf::object* NBXDisplaySettings::themeTemplateForType(const opf::object* theme, std::uint32_t object_type) {
    if (theme == nullptr || object_type == 0) return nullptr;
    const std::uint32_t drawable_type = NBXDrawable::drawableTypeFromObjectType(object_type, nullptr);
    if (opf::object* own = NBXDrawableDomainReferencer::drawableDomain(theme, drawable_type, object_type, nullptr))
        return own;
    return NBXDrawableDomainReferencer::drawableDomain(theme, meta_type::child_graphics, object_type, nullptr);
}

bool NBXDisplaySettings::isRelationType(std::uint32_t type) { return relations::NBXRelationBase::isRelationBase(type); }

bool NBXDisplaySettings::isTableOrViewRelationType(std::uint32_t type) {
    return relations::NBXTableOrViewRelationDomain::isTableOrViewRelationDomain(type);
}

}  // namespace nbx::diagrams
