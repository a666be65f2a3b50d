// What a diagram window asks of a diagram and its figures (nbx/drawables.h),
// answered by the hook classes of the display model.

#include <cstdint>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/diagrams/figure_places.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/diagrams/model_view_domain.h"
#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_or_mview.h"
#include "nbx/drawables.h"
#include "opf/object.h"

namespace nbx::diagrams {

opf::object* NBXDiagramFigures::modelObject(const opf::object* drawable) {
    return drawable != nullptr ? NBXDrawable::modelObject(drawable) : nullptr;
}

bool NBXDiagramFigures::isModelObjectDrawable(std::uint32_t type) { return NBXDrawable::isModelObjectDrawable(type); }

std::int32_t NBXDrawableDomainTypes::defaultForTypePosition(const opf::object* template_object, std::uint32_t type) {
    const std::uint32_t at = NBXDrawableDomain::childDrawableDomainDefaultForTypePosition(template_object, type);
    return at == static_cast<std::uint32_t>(-1) ? -1 : static_cast<std::int32_t>(at);
}

std::uint32_t NBXDrawableDomainTypes::templateReferenceProperty(std::uint32_t type) {
    return NBXDrawableDomainReferencer::drawableTypeToDDRefPropType(type, nullptr);
}

bool NBXDiagramFigures::makeSameInOtherDiagrams(opf::object* drawable) {
    return drawable != nullptr && NBXDrawable::makeSameInOtherModelViews(drawable);
}

std::uint32_t NBXDiagramFigures::modelObjectType(std::uint32_t type) { return NBXDrawable::modelObjectType(type); }

bool NBXDiagramFigures::isTableBase(std::uint32_t type) { return NBXDrawableDomain::isTableBase(type); }

bool NBXDiagramFigures::isRelationBase(std::uint32_t type) { return NBXDrawableDomain::isRelationBase(type); }

bool NBXDiagramFigures::isColumnBase(std::uint32_t type) { return NBXDrawableDomain::isColumnBase(type); }

bool NBXDiagramFigures::isGroup(const opf::object* o) { return NBXDrawable::isGroup(o); }

bool NBXDiagramFigures::isModelView(const opf::object* o) { return NBXModelView::isModelView(o); }

bool NBXDiagramFigures::isTopLevelDrawable(const opf::object* drawable) {
    return drawable != nullptr && NBXDrawable::isTopLevelDrawable(drawable);
}

opf::object* NBXDiagramFigures::tableDrawable(opf::object* drawable) {
    return drawable != nullptr ? NBXDrawable::tableDrawable(drawable) : nullptr;
}

std::int32_t NBXDiagramFigures::drawablePosition(const opf::object* diagram, const opf::object* drawable) {
    if (diagram == nullptr || drawable == nullptr) return -1;
    return static_cast<std::int32_t>(NBXModelView::drawablePosition(diagram, drawable));
}

bool NBXDiagramFigures::canMoveForward(const opf::object* diagram, const opf::object* drawable) {
    return diagram != nullptr && drawable != nullptr && NBXModelView::canMoveDrawableForward(diagram, drawable);
}

bool NBXDiagramFigures::canMoveBackward(const opf::object* diagram, const opf::object* drawable) {
    return diagram != nullptr && drawable != nullptr && NBXModelView::canMoveDrawableBackward(diagram, drawable);
}

std::int32_t NBXDiagramFigures::frontPosition(const opf::object* diagram, const opf::object* drawable) {
    if (diagram == nullptr || drawable == nullptr || drawablePosition(diagram, drawable) < 0) return -1;
    return static_cast<std::int32_t>(NBXModelView::drawableFrontPosition(diagram, drawable));
}

std::int32_t NBXDiagramFigures::backPosition(const opf::object* diagram, const opf::object* drawable) {
    if (diagram == nullptr || drawable == nullptr || drawablePosition(diagram, drawable) < 0) return -1;
    return static_cast<std::int32_t>(NBXModelView::drawableBackPosition(diagram, drawable));
}

opf::object* NBXDiagramFigures::findObjectDrawable(const opf::object* container, const opf::object* o) {
    if (container == nullptr || o == nullptr) return nullptr;
    return NBXDrawable::findObjectDrawable(container, o);
}

opf::object* NBXDiagramFigures::relationParentTable(const opf::object* relation, bool replaceCategory) {
    return relation != nullptr ? relations::NBXRelationBase::parentTable(relation, replaceCategory) : nullptr;
}

opf::object* NBXDiagramFigures::relationChildTable(const opf::object* relation) {
    return relation != nullptr ? relations::NBXRelationBase::childTable(relation) : nullptr;
}

bool NBXDiagramFigures::isDependentTable(const opf::object* table) {
    return table != nullptr && tables::NBXTableOrMView::dependent(table);
}

opf::object* NBXDiagramFigures::theme(const opf::object* diagram_or_template) {
    return diagram_or_template != nullptr ? NBXModelViewDomain::theme(diagram_or_template) : nullptr;
}

opf::object* NBXDiagramFigures::templateForObjectType(const opf::object* referencer, std::uint32_t object_type) {
    if (referencer == nullptr) return nullptr;
    const std::uint32_t drawable_type = NBXDrawable::drawableTypeFromObjectType(object_type, nullptr);
    return NBXDrawableDomainReferencer::drawableDomain(referencer, drawable_type, object_type, nullptr);
}

int NBXDiagramFigures::notation(const opf::object* diagram) {
    return diagram != nullptr ? static_cast<int>(NBXModelViewDomain::notation(diagram)) : 0;
}

void NBXDiagramFigures::setDrawnSizeHandler(DrawnSizeHandler handler) {
    if (!NBXDrawable::setDrawableInfoHandler(handler)) {
        // The slot always takes the handler.
    }
}

}  // namespace nbx::diagrams

namespace nbx::diagrams {

OPFPoint NBXDiagramFigures::drawnSize(opf::object* drawable) {
    const NBXDrawable::DrawableInfoHandler handler = NBXDrawable::drawableInfoHandler();
    return handler != nullptr && drawable != nullptr ? handler(drawable) : OPFPoint{};
}

void NBXDiagramFigures::drawnSizeMayChange(const opf::object* diagram, opf::object* drawable) {
    figure_places::drawnSizeMayChange(diagram, drawable);
}

void NBXDiagramFigures::drawnSizesGone(const opf::object* diagram) { figure_places::drawnSizesGone(diagram); }

}  // namespace nbx::diagrams
