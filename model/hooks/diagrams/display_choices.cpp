#include "nbx/display_choices.h"

#include "hooks/columns/domain.h"
#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"

namespace nbx::diagrams {

bool NBXDisplayChoices::propertyCanBeDisplayed(std::uint32_t property_id) {
    return NBXDrawableDomain::propertyTypeCanBeDisplayedOnDiagram(property_id);
}

bool NBXDisplayChoices::typeIsNotDrawn(std::uint32_t type) {
    return NBXDrawableDomain::objectTypeIsNotDrawnOnDiagram(type);
}

bool NBXDisplayChoices::isTableOrView(std::uint32_t type) {
    return type == meta_type::table || type == meta_type::view || type == meta_type::materialized_view;
}

bool NBXDisplayChoices::isTemplateType(std::uint32_t type) { return columns::NBXDomain::isDomain(type); }

std::string NBXDisplayChoices::optionName(std::int32_t kind) { return NBXDisplayedOption::optionName(kind); }

bool NBXDisplayChoices::hasKey(const opf::object* entry) { return NBXDisplayedItem::hasType(entry); }

bool NBXDisplayChoices::isTopLevel(const opf::object* entry) { return NBXDisplayedItem::isTopLevel(entry); }

opf::object* NBXDisplayChoices::modelView(const opf::object* entry) { return NBXDisplayedItem::modelView(entry); }

opf::object* NBXDisplayChoices::attachedType(const opf::object* subset, std::uint32_t type) {
    return NBXModelSubset::attachedType(subset, type);
}

opf::object* NBXDisplayChoices::createAttachedType(opf::object* subset, std::uint32_t type) {
    return NBXModelSubset::createAttachedType(subset, type);
}

bool NBXDisplayChoices::subsetContains(const opf::object* subset, const opf::object* o) {
    return NBXModelSubset::containsObject(subset, o);
}

bool NBXDisplayChoices::removeFromSubset(opf::object* subset, const opf::object* o) {
    return NBXModelSubset::removeObject(subset, o);
}

}  // namespace nbx::diagrams
