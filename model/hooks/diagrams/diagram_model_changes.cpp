#include "hooks/diagrams/diagram_model_changes.h"

#include <vector>

#include "hooks/diagrams/displayed_contents_domain.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/explorer_list.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t default_graphics_theme = 611;

std::vector<opf::object*> allDiagramsOf(const opf::object* root) {
    std::vector<opf::object*> subsets;
    NBXModel::modelSubsets(root, subsets);
    std::vector<opf::object*> diagrams;
    for (const opf::object* subset : subsets) opf::children_by_type(subset, diagrams, meta_type::diagram);
    return diagrams;
}

// Every object below the root, owners before their children.
void collectObjects(opf::object* o, std::vector<opf::object*>& out) {
    out.push_back(o);
    for (opf::object* child : o->children()) collectObjects(child, out);
}

}  // namespace

bool applyNotationToDiagrams(opf::object* root) {
    if (root == nullptr) return true;
    for (opf::object* diagram : allDiagramsOf(root))
        if (!NBXModelView::applyNotationDisplayOptions(diagram) || !NBXModelView::updateCategoryDrawables(diagram))
            return false;
    return true;
}

bool followDatabaseChange(opf::model* m, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (m == nullptr) return true;
    opf::object* root = m->as_object();
    const opf::meta_filter_ptr filter = NBXModel::shouldBeInModelFilter(new_kind);
    NBXDrawableDomain::ensureDatabaseDomains(m, opf::value_of<opf::object*>(*root, default_graphics_theme, nullptr),
                                             filter.get());
    // In phases, each over a fresh list: a step of one phase deletes only
    // objects of its own phase's kind or below them (a template with its
    // entries, an entry of a property the new database lacks).
    std::vector<opf::object*> templates;
    opf::children_by_type(root, templates, meta_type::perspective_template);
    for (opf::object* t : templates)
        if (!NBXDisplayedContentsDomain::onDatabaseChanged(t, new_kind, old_kind)) return false;
    std::vector<opf::object*> objects;
    collectObjects(root, objects);
    for (opf::object* o : objects)
        if (o->type() == meta_type::displayed_property &&
            !NBXDisplayedProp::onDatabaseChanged(o, new_kind, old_kind, filter.get()))
            return false;
    objects.clear();
    collectObjects(root, objects);
    for (opf::object* o : objects) {
        (void)NBXDrawableDomain::updateDefaultDomainName(o);  // always true
        if (o->type() == meta_type::explorer_list && !NBXExplorerList::renameForDatabase(o, new_kind)) return false;
    }
    return true;
}

}  // namespace nbx::diagrams
