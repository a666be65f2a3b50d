// Perspective templates: the default one a model starts with, the standard
// ones, their adaptation to a change between physical and logical
// databases, and the perspectives they give every diagram.

#include "hooks/diagrams/displayed_contents_domain.h"

#include <string>
#include <vector>

#include "hooks/columns/domain.h"
#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t definition = 2;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t create_script = 242;
constexpr std::uint32_t column_order = 201;
constexpr std::uint32_t headers = 1156;
constexpr std::uint32_t expand_collapse_icon = 1157;
constexpr std::uint32_t grid_lines = 1159;
constexpr std::uint32_t display_fk_attributes = 1280;

const char* const name_only = "Name Only";
const char* const comment_only = "Comment Only";
const char* const definition_only = "Definition Only";
const char* const schema = "Schema";

bool isLogicalKind(std::uint32_t kind) { return kind == type::logical || kind == type::conceptual; }

std::uint32_t describedText(bool logical) { return logical ? definition : comment; }

opf::framework& fw() { return opf::framework::instance(); }

// The results of the sets below do not matter: a template that lacks a
// setting still shows its objects.
void setBool(opf::object* o, std::uint32_t id, bool value) {
    if (o != nullptr) (void)o->set_property(id, opf::bool_property(value));
}

opf::object* addTypeEntry(opf::object* owner, std::uint32_t object_type) {
    opf::object* entry = owner != nullptr ? fw().create_object(type::displayed_child_type, owner) : nullptr;
    if (entry != nullptr) (void)NBXDisplayedType::setObjType(entry, object_type);
    return entry;
}

opf::object* addPropEntry(opf::object* owner, std::uint32_t property_id) {
    opf::object* entry = owner != nullptr ? fw().create_object(type::displayed_property, owner) : nullptr;
    if (entry != nullptr) (void)NBXDisplayedProp::setPropType(entry, property_id);
    return entry;
}

void addOptionEntry(opf::object* owner, std::int32_t kind) {
    opf::object* entry = owner != nullptr ? fw().create_object(type::displayed_option, owner) : nullptr;
    if (entry != nullptr) (void)NBXDisplayedOption::setType(entry, kind);
}

void deleteEntry(opf::object* entry) {
    if (entry != nullptr) (void)fw().delete_object(entry);
}

// The template's own entry for the type (not one nested deeper).
opf::object* ownEntry(const opf::object* owner, std::uint32_t object_type) {
    return NBXDisplayedTypeOwner::displayedType(owner, object_type);
}

opf::object* ensurePropEntry(opf::object* owner, std::uint32_t property_id) {
    opf::object* entry = NBXDisplayedType::displayedProp(owner, property_id);
    return entry != nullptr ? entry : addPropEntry(owner, property_id);
}

std::string nameOf(const opf::object* o) { return opf::value_of<std::string>(*o, opf::property_id::name); }

bool rename(opf::object* o, const char* name) {
    return o->set_property(opf::property_id::name, opf::string_property(name));
}

opf::object* createNamedTemplate(opf::object* root, const char* name) {
    opf::object* t = fw().create_object(type::perspective_template, root);
    if (t == nullptr) return nullptr;
    (void)rename(t, name);
    setBool(t, NBXDisplayedContentsDomain::auto_add_to_diagrams, true);
    return t;
}

// Every diagram of every model subset of the model.
std::vector<opf::object*> allDiagrams(const opf::object* o) {
    std::vector<opf::object*> diagrams;
    if (o->model() == nullptr) return diagrams;
    std::vector<opf::object*> subsets;
    NBXModel::modelSubsets(o->model()->as_object(), subsets);
    for (const opf::object* subset : subsets) opf::children_by_type(subset, diagrams, type::diagram);
    return diagrams;
}

}  // namespace

bool NBXDisplayedContentsDomain::isDisplayedContentsDomain(std::uint32_t t) {
    return t == type::perspective_template || t == type::perspective;
}

bool NBXDisplayedContentsDomain::isDisplayedContentsDomain(const opf::object* o) {
    return o != nullptr && isDisplayedContentsDomain(o->type());
}

void NBXDisplayedContentsDomain::initializeDefaultDisplayedTypes(opf::object* t) {
    if (t == nullptr) return;
    const bool logical = NBXObject::isLogical(t);
    (void)columns::initializeBuiltinTemplate(t);
    setBool(t, auto_add_to_diagrams, true);

    opf::object* tables = addTypeEntry(t, type::table);
    opf::object* columns = addTypeEntry(tables, type::column);
    addOptionEntry(columns, NBXDisplayedOption::KeyIcon);
    setBool(addPropEntry(columns, datatype), NBXDisplayedProp::display_icon, false);
    if (opf::object* nn = addPropEntry(columns, not_null)) {
        (void)nn->set_property(NBXDisplayedProp::label, opf::string_property(logical ? "Req" : "NN"));
        setBool(nn, NBXDisplayedProp::display_as_checkbox, true);
    }
    (void)addPropEntry(columns, describedText(logical));
    setBool(addPropEntry(tables, describedText(logical)), NBXDisplayedProp::display_label, false);

    if (!logical) (void)addViewDisplayedTypes(t);

    opf::object* internal_columns = addTypeEntry(addTypeEntry(t, type::internal_table), type::column);
    addOptionEntry(internal_columns, NBXDisplayedOption::KeyIcon);
    (void)addPropEntry(internal_columns, datatype);
    (void)addPropEntry(internal_columns, not_null);
}

opf::object* NBXDisplayedContentsDomain::addViewDisplayedTypes(opf::object* t) {
    opf::object* views = addTypeEntry(t, type::view);
    if (opf::object* columns = addTypeEntry(views, type::view_column)) {
        (void)columns->set_property(column_order, opf::short_property(1));
        setBool(columns, headers, false);
        setBool(columns, grid_lines, false);
        setBool(NBXDisplayedType::displayedProp(columns, opf::property_id::name), NBXDisplayedProp::display_icon,
                false);
        setBool(columns, expand_collapse_icon, false);
        setBool(columns, headers, false);
        setBool(columns, grid_lines, false);
    }
    setBool(addPropEntry(views, comment), NBXDisplayedProp::display_label, false);
    opf::object* internal_views = addTypeEntry(t, type::internal_view);
    if (opf::object* columns = addTypeEntry(internal_views, type::view_column)) {
        (void)columns->set_property(column_order, opf::short_property(1));
        setBool(columns, headers, false);
    }
    return internal_views;
}

void NBXDisplayedContentsDomain::trimNameOnly(opf::object* t, bool logical) {
    if (opf::object* tables = ownEntry(t, type::table)) {
        setBool(tables, expand_collapse_icon, false);
        deleteEntry(ownEntry(tables, type::column));
        deleteEntry(NBXDisplayedType::displayedProp(tables, describedText(logical)));
    }
    if (opf::object* views = ownEntry(t, type::view)) {
        setBool(views, expand_collapse_icon, false);
        deleteEntry(ownEntry(views, type::view_column));
        deleteEntry(NBXDisplayedType::displayedProp(views, comment));
    }
}

void NBXDisplayedContentsDomain::trimTextOnly(opf::object* t, bool logical) {
    if (opf::object* tables = ownEntry(t, type::table)) {
        setBool(ensurePropEntry(tables, describedText(logical)), NBXDisplayedProp::display_label, false);
        deleteEntry(ownEntry(tables, type::column));
    }
    if (opf::object* views = ownEntry(t, type::view)) {
        setBool(ensurePropEntry(views, comment), NBXDisplayedProp::display_label, false);
        deleteEntry(ownEntry(views, type::view_column));
    }
}

void NBXDisplayedContentsDomain::removeColumnEntries(opf::object* t) {
    if (opf::object* tables = ownEntry(t, type::table)) deleteEntry(ownEntry(tables, type::column));
    if (opf::object* views = ownEntry(t, type::view)) deleteEntry(ownEntry(views, type::view_column));
}

opf::object* NBXDisplayedContentsDomain::createSchemaPerspective(opf::object* root) {
    opf::object* t = createNamedTemplate(root, schema);
    if (t == nullptr) return nullptr;
    const auto addScript = [](opf::object* owner) {
        opf::object* script = addPropEntry(owner, create_script);
        setBool(script, NBXDisplayedProp::display_label, false);
        if (script != nullptr) (void)script->set_property(NBXDisplayedProp::min_width, opf::int_property(-1));
    };
    if (opf::object* tables = ownEntry(t, type::table)) {
        setBool(tables, expand_collapse_icon, false);
        addScript(tables);
    }
    if (opf::object* views = ownEntry(t, type::view)) addScript(views);
    removeColumnEntries(t);
    return t;
}

void NBXDisplayedContentsDomain::createStandardPerspectives(opf::object* root) {
    if (root == nullptr) return;
    const bool logical = NBXObject::isLogical(root);
    if (opf::object* t = createNamedTemplate(root, name_only)) trimNameOnly(t, logical);
    if (opf::object* t = createNamedTemplate(root, logical ? definition_only : comment_only)) trimTextOnly(t, logical);
    if (!logical) (void)createSchemaPerspective(root);
}

bool NBXDisplayedContentsDomain::onDatabaseChanged(opf::object* t, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (t == nullptr || t->type() != type::perspective_template) return true;
    const bool to_logical = isLogicalKind(new_kind);
    const bool from_logical = isLogicalKind(old_kind);
    const std::string name = nameOf(t);
    if (to_logical && !from_logical) {
        if (name == schema) return fw().delete_object(t);
        if (name == comment_only) {
            trimTextOnly(t, true);
            return rename(t, definition_only);
        }
    }
    if (!to_logical && from_logical) {
        if (name == definition_only) {
            trimTextOnly(t, false);
            return rename(t, comment_only);
        }
        if (name == schema) removeColumnEntries(t);
    }
    if (name == name_only) trimNameOnly(t, to_logical);
    if (t == NBXModel::defaultDomain(t->model(), type::perspective_template)) {
        if (!to_logical && from_logical) {
            (void)addViewDisplayedTypes(t);
            if (t->model() != nullptr) (void)createSchemaPerspective(t->model()->as_object());
        }
        if (opf::object* tables = ownEntry(t, type::table))
            setBool(ownEntry(tables, type::column), display_fk_attributes, !to_logical);
    }
    return true;
}

// --- hooks -----------------------------------------------------------------

// A template added to all diagrams gives each diagram that lacks one a
// perspective of it.
bool NBXDisplayedContentsDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                         const opf::abstract_property* new_value,
                                                         const opf::shared_value&, opf::object*, opf::object*) {
    if (o->type() != type::perspective_template || property_id != auto_add_to_diagrams) return true;
    const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
    if (flag == nullptr || !flag->value()) return true;
    for (opf::object* diagram : allDiagrams(o)) {
        if (NBXObject::findInheritingChild(diagram, o, true, type::perspective) != nullptr) continue;
        opf::object* perspective = fw().create_object(type::perspective, diagram);
        if (perspective == nullptr || !NBXObject::setInheritsFrom(perspective, o)) return false;
    }
    return true;
}

// The perspectives of a template go before it.
bool NBXDisplayedContentsDomain::ns_obj_pre_delete::do_it(opf::object* o) {
    for (const opf::object* diagram : allDiagrams(o)) {
        std::vector<opf::object*> perspectives;
        opf::children_by_type(diagram, perspectives, type::perspective);
        for (opf::object* perspective : perspectives)
            if (perspective->inherits_from(o, false) && !fw().delete_object(perspective)) return false;
    }
    return true;
}

}  // namespace nbx::diagrams
