#include "hooks/diagrams/drawable.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_fonts.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t rollover_border_color = 1030;
constexpr std::uint32_t rollover_fill_color = 1031;
constexpr std::uint32_t rollover_highlighting = 1032;
constexpr std::int32_t rollover_colour_off_diagrams = 0xFF0000;

// Position, size and the remembered sizes of the name-only and comment
// layouts stay per diagram; so does the displayed type entry, which belongs
// to the perspective of the drawable's own diagram.
constexpr std::array<std::uint32_t, 9> kept_per_diagram{NBXDrawable::model_object,
                                                        NBXDrawable::top_left_point,
                                                        NBXDrawable::width,
                                                        NBXDrawable::height,
                                                        514,
                                                        515,
                                                        516,
                                                        517,
                                                        NBXDrawable::displayed_type};

bool keptPerDiagram(std::uint32_t id) {
    for (const std::uint32_t kept : kept_per_diagram)
        if (kept == id) return true;
    return false;
}

opf::object* diagramOf(const opf::object* o) {
    for (opf::object* at = o != nullptr ? o->owner() : nullptr; at != nullptr; at = at->owner())
        if (at->type() == meta_type::diagram) return at;
    return nullptr;
}

// The drawable's figure of the same model object in another diagram: boxes
// and lines directly, anything else inside the figure of its owner.
opf::object* correspondingFigure(const opf::object* drawable, const opf::object* shown, const opf::object* diagram) {
    if (NBXDrawableDomain::isTableBase(drawable) || NBXDrawableDomain::isRelationBase(drawable))
        return NBXDrawable::findObjectDrawable(diagram, shown);
    const opf::object* owner_figure = NBXDrawable::findObjectDrawable(diagram, shown->owner());
    return owner_figure != nullptr ? NBXDrawable::findObjectDrawable(owner_figure, shown, true) : nullptr;
}

// Makes the figure look like the drawable; the number of values set or
// deleted, or nothing when the framework refused one.
std::optional<std::size_t> copyLook(const opf::object* drawable, opf::object* figure) {
    opf::object* look = drawable->inherits_from_at(0);
    if (look != nullptr && figure->inherits_from_at(0) != look && !NBXObject::setInheritsFrom(figure, look))
        return std::nullopt;
    std::size_t changes = 0;
    opf::property_map own;
    drawable->local_properties(own);
    for (const auto& [id, value] : own) {
        if (keptPerDiagram(id)) continue;
        const std::shared_ptr<opf::abstract_property> current = figure->get_property(id);
        if (current != nullptr && current->equals(value.get())) continue;
        if (!figure->set_property(id, *value)) return std::nullopt;
        ++changes;
    }
    opf::property_map theirs;
    figure->local_properties(theirs);
    for (const auto& [id, value] : theirs) {
        if (keptPerDiagram(id) || own.count(id) != 0) continue;
        if (!figure->delete_property(id)) return std::nullopt;
        ++changes;
    }
    return changes;
}

}  // namespace

std::optional<std::string> NBXDrawable::derivedName(const opf::object* drawable, const opf::object* shown,
                                                    const std::string& name) {
    if (shown == nullptr) {
        std::string type_name = NBXObject::metaName(drawable);
        if (type_name.empty()) return std::nullopt;
        return type_name;
    }
    if (name.empty()) return std::nullopt;
    if (NBXDrawableDomain::isRelationBase(drawable)) {
        const opf::object* owner = shown->owner();
        const std::string owner_name =
            owner != nullptr ? opf::value_of<std::string>(*owner, opf::property_id::name) : std::string();
        return owner_name + "." + name;
    }
    if (diagramOf(drawable) != nullptr) return name;
    return "Default " + name + " Graphics";
}

bool NBXDrawable::makeSameInOtherModelViews(opf::object* drawable) {
    const opf::object* own_diagram = diagramOf(drawable);
    const opf::object* shown = modelObject(drawable);
    if (own_diagram == nullptr || shown == nullptr || shown->model() == nullptr) return true;
    opf::model* m = shown->model();
    opf::transaction_object transaction(m, "Make Same In Other Diagrams");
    std::size_t changes = 0;
    std::vector<opf::object*> subsets;
    NBXModel::modelSubsets(m->as_object(), subsets);
    for (const opf::object* subset : subsets) {
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, meta_type::diagram);
        for (const opf::object* diagram : diagrams) {
            if (diagram == own_diagram) continue;
            opf::object* figure = correspondingFigure(drawable, shown, diagram);
            if (figure == nullptr) continue;
            const std::optional<std::size_t> made = copyLook(drawable, figure);
            if (!made) return false;  // the transaction rolls back as it goes
            changes += *made;
        }
    }
    if (changes == 0) {
        transaction.rollback();
        return true;
    }
    // A refused end leaves the model as it was: that is no success.
    return transaction.commit();
}

// --- hooks -----------------------------------------------------------------

bool NBXDrawable::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == opf::property_id::name || (property_id >= 105 && property_id <= 111) ||
           (!value_found && (property_id == rollover_border_color || property_id == rollover_fill_color ||
                             property_id == rollover_highlighting));
}

// A figure without a name of its own reads the name derived from what it
// shows; without a value of its own or its diagram's, the rollover look
// reads the diagram's.
bool NBXDrawable::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    if (!reads(property_id, value != nullptr)) return true;
    // Column rows may read their fonts from elsewhere (drawable_fonts).
    if (property_id >= 105 && property_id <= 111) {
        std::unique_ptr<opf::abstract_property> ruled;
        if (ruledFontValue(o, property_id, ruled)) value = std::move(ruled);
        return true;
    }
    if (property_id == opf::property_id::name) {
        if (o->has_local_property(opf::property_id::name)) return true;
        const opf::object* shown = isModelObjectDrawable(o) ? modelObject(o) : nullptr;
        const std::string name =
            shown != nullptr ? opf::value_of<std::string>(*shown, opf::property_id::name) : std::string();
        const std::optional<std::string> derived = derivedName(o, shown, name);
        if (derived)
            value = std::make_unique<opf::string_property>(*derived);
        else
            value.reset();
        return true;
    }
    if (value != nullptr) return true;
    if (const opf::object* diagram = diagramOf(o)) {
        if (std::shared_ptr<opf::abstract_property> held = diagram->get_property(property_id))
            value.reset(held->clone());
        return true;
    }
    if (property_id == rollover_highlighting)
        value = std::make_unique<opf::bool_property>(true);
    else
        value = std::make_unique<opf::long_property>(rollover_colour_off_diagrams);
    return true;
}

}  // namespace nbx::diagrams
