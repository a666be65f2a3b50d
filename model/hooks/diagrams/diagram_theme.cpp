#include "hooks/diagrams/diagram_theme.h"

#include "hooks/columns/domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {

bool NBXDiagramTheme::isDiagramTheme(std::uint32_t type) { return type == meta_type::graphics_theme; }

bool NBXDiagramTheme::isDiagramTheme(const opf::object* o) { return o != nullptr && isDiagramTheme(o->type()); }

bool NBXDiagramTheme::userCanDeleteProperty(const opf::object* theme, std::uint32_t property_id) {
    constexpr std::uint32_t built_in = 471;
    if (property_id == opf::property_id::definition) return true;
    return theme == nullptr || !opf::value_of<bool>(*theme, built_in, false);
}

bool NBXDiagramTheme::initialize(opf::object* theme) {
    if (theme == nullptr) return false;
    const bool marked = columns::initializeBuiltinTemplate(theme);
    opf::object* diagram_template = NBXModel::defaultDomain(theme->model(), meta_type::diagram_template);
    return theme->set_property(NBXDiagramTheme::diagram_template, opf::reference_property(diagram_template)) && marked;
}

opf::object* NBXDiagramTheme::diagramTemplate(const opf::object* theme) {
    return theme != nullptr ? opf::value_of<opf::object*>(*theme, diagram_template, nullptr) : nullptr;
}

}  // namespace nbx::diagrams
