#include "hooks/diagrams/displayed_type.h"

#include <memory>
#include <string>

#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

// Settings of a Displayed Child Type that read a value without one of their own.
constexpr std::uint32_t display_order = 1155;
constexpr std::uint32_t displayed_type_headers = 1156;
constexpr std::uint32_t displayed_type_expand_collapse_icon = 1157;
constexpr std::uint32_t labels = 1158;
constexpr std::uint32_t displayed_type_grid_lines = 1159;
constexpr std::uint32_t top_level_only = 1221;
constexpr std::uint32_t display_inherited_columns = 1228;
constexpr std::uint32_t displayed_type_display_fk_attributes = 1280;
constexpr std::uint32_t displayed_type_column_order = 201;
constexpr std::uint32_t display_columns_filter = 1381;

bool isPerspectiveOrTemplate(const opf::object* o) {
    return o != nullptr && (o->type() == type::perspective || o->type() == type::perspective_template);
}

bool isComputedSetting(std::uint32_t property_id) {
    switch (property_id) {
    case NBXDisplayedType::display:
    case display_order:
    case displayed_type_headers:
    case displayed_type_expand_collapse_icon:
    case labels:
    case displayed_type_grid_lines:
    case top_level_only:
    case display_inherited_columns:
    case displayed_type_display_fk_attributes:
    case displayed_type_column_order:
    case display_columns_filter: return true;
    default: return false;
    }
}

std::unique_ptr<opf::abstract_property> computedSetting(const opf::object* entry, std::uint32_t property_id) {
    switch (property_id) {
    case NBXDisplayedType::display:
    case displayed_type_headers:
    case labels:
    case displayed_type_grid_lines:
    case top_level_only:
    case display_inherited_columns: return std::make_unique<opf::bool_property>(true);
    case display_order: return std::make_unique<opf::bool_property>(false);
    case displayed_type_expand_collapse_icon:
        return std::make_unique<opf::bool_property>(NBXDisplayedType::isTopLevel(entry));
    // A logical model shows an entity's attributes without the migrated ones.
    case displayed_type_display_fk_attributes:
        return std::make_unique<opf::bool_property>(!NBXObject::isLogical(entry));
    case displayed_type_column_order:
    case display_columns_filter: return std::make_unique<opf::short_property>(0);
    default: return nullptr;
    }
}

}  // namespace

bool NBXDisplayedItem::isDisplayedItem(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t t = o->type();
    return t == type::displayed_property || t == type::displayed_child_type || t == type::displayed_option;
}

opf::object* NBXDisplayedItem::modelView(const opf::object* o) {
    for (const opf::object* at = o; at != nullptr; at = at->owner())
        if (at->type() == type::diagram) return const_cast<opf::object*>(at);  // found, handed out as lookups do
    return nullptr;
}

bool NBXDisplayedItem::hasType(const opf::object* entry) {
    if (entry == nullptr) return false;
    switch (entry->type()) {
    case type::displayed_property: return entry->has_property(NBXDisplayedProp::property_key);
    case type::displayed_child_type: return entry->has_property(NBXDisplayedType::object_type_key);
    case type::displayed_option: return entry->has_property(NBXDisplayedOption::option_key);
    default: return false;
    }
}

bool NBXDisplayedItem::isTopLevel(const opf::object* entry) {
    if (entry == nullptr) return false;
    if (entry->type() == type::displayed_child_type) return NBXDisplayedType::isTopLevel(entry);
    return NBXDisplayedProp::isTopLevel(entry);
}

bool NBXDisplayedType::isDisplayedType(const opf::object* o) {
    return o != nullptr && o->type() == type::displayed_child_type;
}

std::uint32_t NBXDisplayedType::objType(const opf::object* entry) {
    return entry != nullptr ? static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*entry, object_type_key, 0)) : 0;
}

bool NBXDisplayedType::setObjType(opf::object* entry, std::uint32_t object_type) {
    return entry != nullptr &&
           entry->set_property(object_type_key, opf::int_property(static_cast<std::int32_t>(object_type)));
}

bool NBXDisplayedType::displayType(const opf::object* entry) {
    return entry != nullptr && opf::value_of<bool>(*entry, display, true);
}

bool NBXDisplayedType::isTopLevel(const opf::object* entry) {
    return entry != nullptr && isPerspectiveOrTemplate(entry->owner());
}

opf::object* NBXDisplayedType::displayedOption(const opf::object* entry, std::uint32_t option_kind) {
    if (entry == nullptr) return nullptr;
    const std::size_t count = entry->num_children_of_type(type::displayed_option);
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* option = entry->child_at(type::displayed_option, i);
        if (NBXDisplayedOption::type(option) == static_cast<std::int32_t>(option_kind)) return option;
    }
    return nullptr;
}

opf::object* NBXDisplayedType::displayedProp(const opf::object* entry, std::uint32_t property_id) {
    if (entry == nullptr) return nullptr;
    const std::size_t count = entry->num_children_of_type(type::displayed_property);
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* shown = entry->child_at(type::displayed_property, i);
        if (NBXDisplayedProp::propType(shown) == property_id) return shown;
    }
    return nullptr;
}

// --- hooks -----------------------------------------------------------------

// A new entry shows the names of its objects, unless it is being pasted
// (the pasted entry brings its own).
bool NBXDisplayedType::ns_obj_create::do_it(opf::object* o) {
    if (NBXModel::modelState(o->model()) == NBXModel::DragDropOrPaste) return true;
    opf::object* name = opf::framework::instance().create_object(type::displayed_property, o);
    return name != nullptr && NBXDisplayedProp::setPropType(name, opf::property_id::name);
}

bool NBXDisplayedType::ns_validate::do_it(opf::object*, std::string&) { return true; }

bool NBXDisplayedType::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (property_id == opf::property_id::name) return true;
    return !value_found && isComputedSetting(property_id);
}

// The entry is named by its type, whatever is stored; the settings without
// a value read their defaults.
bool NBXDisplayedType::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == opf::property_id::name) {
        if (!o->has_property(object_type_key) || o->model() == nullptr) return true;
        opf::model* m = o->model();
        const std::string name = NBXModel::metaNameObj(m, objType(o), NBXModel::databaseType(m));
        value = std::make_unique<opf::string_property>(name);
        return true;
    }
    if (value == nullptr) value = computedSetting(o, property_id);
    return true;
}

}  // namespace nbx::diagrams
