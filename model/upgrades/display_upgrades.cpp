#include "upgrades/display_upgrades.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_filters.h"
#include "nbx/object.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;

constexpr std::uint32_t attached_objects = 75;
constexpr std::uint32_t auto_attach_new_objects = 92;
constexpr std::uint32_t attached_object_type = 1117;
constexpr std::uint32_t z_order = 528;
constexpr std::uint32_t column_order = 201;
constexpr std::uint32_t display_columns_filter = 1381;

std::vector<opf::object*> displayChildrenOfType(const opf::object* owner, std::uint32_t child_type) {
    std::vector<opf::object*> found;
    for (opf::object* child : owner->children())
        if (child->type() == child_type) found.push_back(child);
    return found;
}

std::vector<opf::object*> referencedElements(const opf::object* o, std::uint32_t property_id) {
    std::vector<opf::object*> found;
    const opf::value_ref list = o->read_property(property_id);
    const opf::vector_property* vector = list.as_vector();
    if (vector == nullptr) return found;
    for (std::size_t i = 0; i < vector->size(); ++i) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(vector->element_at(i));
        found.push_back(reference != nullptr ? reference->value() : nullptr);
    }
    return found;
}

// The diagrams of the root's model subsets, in subset and diagram order.
std::vector<opf::object*> subsetDiagrams(const upgrade_run& run) {
    std::vector<opf::object*> diagrams;
    for (const opf::object* subset : displayChildrenOfType(run.root(), type::model_subset))
        for (opf::object* diagram : displayChildrenOfType(subset, type::diagram)) diagrams.push_back(diagram);
    return diagrams;
}

void attachObjectsOf(upgrade_run& run, opf::object* subset) {
    if (!subset->has_local_property(attached_objects)) return;
    for (opf::object* o : referencedElements(subset, attached_objects)) {
        if (o != nullptr && !diagrams::NBXModelSubset::addObject(subset, o)) {
            run.problem(subset, "adding " + run.describe(o) + " was refused");
            if (!run.intact()) return;
        }
    }
    (void)run.erase(subset, attached_objects);
}

void autoAttachTypesOf(upgrade_run& run, opf::object* subset, bool with_materialized_views) {
    const opf::value_ref held = subset->read_property(auto_attach_new_objects);
    const bool* value = held.as<bool>();
    if (value == nullptr) return;
    const bool attach = *value;
    std::vector<std::uint32_t> types = {type::table, type::view};
    if (with_materialized_views) types.push_back(type::materialized_view);
    for (const std::uint32_t object_type : types) {
        opf::object* attached = diagrams::NBXModelSubset::attachedType(subset, object_type);
        if (attached == nullptr) {
            attached = run.create(type::attached_type, subset);
            if (attached == nullptr ||
                !run.set(attached, attached_object_type, opf::int_property(static_cast<std::int32_t>(object_type))))
                continue;
        }
        (void)run.set(attached, auto_attach_new_objects, opf::bool_property(attach));
    }
}

// A diagram's Z order keeps its own figures, each once.
void cleanZOrderOf(upgrade_run& run, opf::object* diagram) {
    const std::vector<opf::object*> listed = referencedElements(diagram, z_order);
    std::vector<opf::object*> kept;
    std::unordered_set<const opf::object*> seen;
    for (opf::object* entry : listed)
        if (entry != nullptr && entry->owner() == diagram && seen.insert(entry).second) kept.push_back(entry);
    if (kept.size() == listed.size()) return;
    if (kept.empty()) {
        (void)run.erase(diagram, z_order);
        return;
    }
    opf::vector_property cleaned;
    for (opf::object* entry : kept) cleaned.push_back(new opf::reference_property(entry));
    (void)run.set(diagram, z_order, cleaned);
}

bool columnDisplayFiltersBelow(upgrade_run& run, const opf::object* owner) {
    for (opf::object* entry : displayChildrenOfType(owner, type::displayed_child_type)) {
        std::int64_t order = 0;
        if (entry->has_local_property(column_order) && storedNumber(entry, column_order, order) && order == 2) {
            if (!run.set(entry, column_order, opf::short_property(0)) ||
                !run.set(entry, display_columns_filter, opf::short_property(1)))
                return false;
        }
        if (!columnDisplayFiltersBelow(run, entry)) return false;
    }
    return true;
}

}  // namespace

bool addDefaultNoteGraphics(upgrade_run& run) {
    constexpr std::uint32_t default_graphics_theme = 611;
    opf::object* theme = NBXObject::referenceProp(run.root(), default_graphics_theme);
    if (diagrams::NBXDrawableDomain::addNoteDefaultDomain(run.root(), theme) != nullptr) return true;
    run.problem(run.root(), "the default note graphics template could not be made");
    return false;
}

bool attachSubsetObjects(upgrade_run& run) {
    const opf::meta_filter* in_kind = NBXModelFilters::instance().metaFilter(run.kind());
    const opf::meta_object* materialized_view = run.model()->meta_model().meta_object(type::materialized_view);
    const bool with_materialized_views =
        in_kind != nullptr && materialized_view != nullptr && in_kind->evaluate(*materialized_view);
    for (opf::object* subset : displayChildrenOfType(run.root(), type::model_subset)) {
        if (!run.intact()) break;
        attachObjectsOf(run, subset);
        autoAttachTypesOf(run, subset, with_materialized_views);
    }
    // What was refused is in the run; the step goes on.
    return true;
}

bool cleanDiagramZOrder(upgrade_run& run) {
    for (opf::object* diagram : subsetDiagrams(run)) cleanZOrderOf(run, diagram);
    return true;
}

bool columnDisplayFilters(upgrade_run& run) {
    for (const opf::object* diagram : subsetDiagrams(run))
        for (const opf::object* perspective : displayChildrenOfType(diagram, type::perspective))
            if (!columnDisplayFiltersBelow(run, perspective)) return false;
    return true;
}

}  // namespace nbx::upgrades
