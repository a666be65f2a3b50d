#include "hooks/columns/domain.h"

#include <algorithm>
#include <array>
#include <optional>

#include "catalog/object_queries.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "naming/sibling_names.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/template_take.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

using namespace column_property;

constexpr std::uint32_t tablespace_template = 26;
constexpr std::uint32_t lob_storage_template = 207;

// The template types, ascending: the object templates, then the graphics
// templates of the diagram symbols.
constexpr std::array<std::uint32_t, 41> template_types = {
    15,  26,  73,  78,  79,  96,  97,  98,  99,  108, 115, 117, 122, 124, 125, 126, 128, 130, 132, 134, 136,
    143, 145, 147, 149, 151, 171, 181, 189, 190, 207, 233, 256, 264, 267, 278, 304, 333, 335, 341, 346,
};
static_assert(std::is_sorted(template_types.begin(), template_types.end()));

// The graphics template that the theme of the diagram holding the drawable
// names for the drawable's kind; null when the drawable lies on no diagram,
// the diagram has no theme or the theme names none.
opf::object* graphicsTemplateOfDrawable(const opf::object* drawable) {
    const opf::object* diagram = drawable->owner();
    // The diagram itself answers by its type, before its kinds are asked;
    // so does the box a row lies in, which is a figure and no diagram.
    while (diagram != nullptr && diagram->type() != meta_type::diagram &&
           (diagrams::NBXDrawable::isDrawable(diagram->type()) || !catalog::isKindOf(diagram, meta_type::diagram)))
        diagram = diagram->owner();
    if (diagram == nullptr) return nullptr;
    const opf::object* theme = opf::value_of<opf::object*>(*diagram, graphics_theme, nullptr);
    return diagrams::NBXDrawableDomainReferencer::drawableDomain(theme, drawable->type());
}

// A figure of a kind the drawables know (every new row and box) answers by
// its type, before the template types are searched and its kinds asked.
bool isDrawable(const opf::object* o) {
    constexpr std::uint32_t graphics = 23;
    return diagrams::NBXDrawable::isDrawable(o->type()) || (!NBXDomain::isDomain(o) && catalog::isKindOf(o, graphics));
}

}  // namespace

bool NBXDomain::isDomain(std::uint32_t type) {
    return std::binary_search(template_types.begin(), template_types.end(), type);
}

bool NBXDomain::isDomain(const opf::object* o) { return o != nullptr && isDomain(o->type()); }

bool NBXDomain::isDefault(const opf::object* o) { return o != nullptr && opf::value_of<bool>(*o, built_in, false); }

opf::object* NBXDomain::defaultDomain(opf::model* m, std::uint32_t type) {
    if (m == nullptr) return nullptr;
    const opf::object* root = m->as_object();
    const std::size_t count = root->num_children_of_type(type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = root->child_at(type, static_cast<std::uint32_t>(i));
        if (isDefault(child)) return child;
    }
    return nullptr;
}

opf::object* NBXDomain::parentDomain(const opf::object* template_object) {
    if (template_object == nullptr) return nullptr;
    std::vector<opf::object*> entries;
    return template_object->inherits_from_list(entries) == 1 ? entries.front() : nullptr;
}

std::size_t NBXDomain::childrenDomains(const opf::object* template_object, std::vector<opf::object*>& out) {
    out.clear();
    if (template_object == nullptr) return 0;
    const opf::object* owner = template_object->owner();
    if (owner == nullptr) return 0;
    const std::uint32_t type = template_object->type();
    const std::size_t count = owner->num_children_of_type(type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* sibling = owner->child_at(type, static_cast<std::uint32_t>(i));
        if (sibling != template_object && parentDomain(sibling) == template_object) out.push_back(sibling);
    }
    return out.size();
}

bool NBXDomainTypes::isDomainOrOwnedByDomain(const opf::object* o) {
    for (; o != nullptr; o = o->owner())
        if (NBXDomain::isDomain(o)) return true;
    return false;
}

bool initializeBuiltinTemplate(opf::object* template_object) {
    // Every mark is tried even when an earlier one was refused; the answer
    // tells the caller that the template is not fully marked.
    bool all_set = template_object->set_property(built_in, opf::bool_property(true));
    all_set = template_object->set_property(name, opf::string_property("<default>")) && all_set;
    return template_object->set_property(can_not_be_deleted, opf::bool_property(true)) && all_set;
}

bool initializeBuiltinTemplateOfType(opf::object* template_object, std::uint32_t type) {
    const bool marked = initializeBuiltinTemplate(template_object);
    if (type == tablespace_template)
        return template_object->set_property(tablespace_template_type_property, opf::short_property(0)) && marked;
    if (type == lob_storage_template)
        return template_object->set_property(generate, opf::bool_property(false)) && marked;
    return marked;
}

// A new object starts from its type's default template; during paste or
// drag and drop the copied object keeps the templates it arrives with.
bool NBXDomain::ns_obj_create::do_it(opf::object* o) {
    const opf::model* m = o->model();
    if (m == nullptr) return true;
    const bool drawable = isDrawable(o);
    // Nothing below changes the model's state: it is read once.
    const NBXModel::MODEL_STATE state = NBXModel::modelState(m);
    if (state == NBXModel::DragDropOrPaste && !drawable) return true;
    opf::object* template_object = drawable ? graphicsTemplateOfDrawable(o) : NBXModel::defaultDomain(m, o->type());
    if (template_object == nullptr || template_object == o) return true;
    // Taking the template runs the post-set hooks of every value it brings,
    // each with its own runs of rules, which would learn the model's
    // database kind and the built-in type's name and catalog entry afresh
    // every time; a column's taking of its template changes none of them,
    // so one run spans it.
    std::optional<NBXPropertyDependency::rule_run> one_run;
    if (NBXColumnDomain::isColumnDomain(o)) one_run.emplace();
    // A refused inheritance has already rolled the open transaction back;
    // the creation reports it rather than carrying on without a template.
    // Every fresh object of a kind taking the same template ends the same:
    // the framework replays an earlier take when nothing it read changed.
    if (state != NBXModel::Normal) return o->add_inherits_from(template_object);
    bool replayed = false;
    const bool taken = opf::take_template(o, template_object, &replayed);
    // What the hooks of the take note beside the model, the replay does not
    // (opf::note_beside_the_model): the name the object shows may have changed.
    if (taken && replayed) naming::sibling_names::touch(o);
    return taken;
}

// Choosing a template puts it in the place of the built-in default one;
// other entries (a chosen template, a parent column) stay.
bool NBXDomain::ns_pre_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    if (!isDomain(parent)) return true;
    std::vector<opf::object*> entries;
    o->inherits_from_list(entries);
    for (opf::object* entry : entries) {
        if (entry == parent || !isDomain(entry) || !isDefault(entry)) continue;
        if (!o->cancel_inherits_from(entry)) return false;
    }
    return true;
}

// An object whose template is deleted falls back to the default template of
// its type; a template the user merely unlinks leaves it without one.
bool NBXDomain::ns_deep_post_cancel_inherits_from::do_it(opf::object* o, opf::object* parent) {
    if (parent == nullptr || parent->state() != opf::state_being_deleted || o->state() != opf::state_normal)
        return true;
    opf::object* fallback = NBXModel::defaultDomain(o->model(), o->type());
    if (fallback == nullptr || fallback == parent || fallback == o) return true;
    return NBXObject::setInheritsFrom(o, fallback);
}

}  // namespace nbx::columns
