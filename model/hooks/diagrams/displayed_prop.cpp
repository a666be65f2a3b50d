#include "hooks/diagrams/displayed_prop.h"

#include <memory>
#include <string>

#include "hooks/diagrams/displayed_type.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/script_properties.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t max_stmts = 1148;
constexpr std::uint32_t display_header_icon = 1151;
constexpr std::uint32_t displayed_prop_definition = 2;
constexpr std::uint32_t displayed_prop_comment = 39;
constexpr std::uint32_t displayed_prop_not_null = 38;
constexpr std::uint32_t evaluated_create_script = 427;
constexpr std::uint32_t evaluated_drop_script = 428;
constexpr std::uint32_t rtf_definition = 652;

bool displayedPropIsLogicalKind(std::uint32_t kind) { return kind == type::logical || kind == type::conceptual; }

// The settings a Displayed Property reads without a value of its own; the
// label and the name are computed apart.
std::unique_ptr<opf::abstract_property> displayedPropSetting(std::uint32_t property_id) {
    switch (property_id) {
    case NBXDisplayedProp::min_width: return std::make_unique<opf::int_property>(200);
    case max_stmts: return std::make_unique<opf::int_property>(1);
    case NBXDisplayedProp::display_as_checkbox: return std::make_unique<opf::bool_property>(false);
    case display_header_icon:
    case NBXDisplayedProp::display_icon:
    case NBXDisplayedProp::display_label: return std::make_unique<opf::bool_property>(true);
    default: return nullptr;
    }
}

// The entry that replaces a comment in a logical model and a definition in
// a physical one, at the same place among its owner's entries.
bool replaceDisplayedText(opf::object* entry, std::uint32_t shown) {
    opf::object* owner = entry->owner();
    if (owner == nullptr) return false;
    const std::int32_t place = owner->child_position(entry);
    opf::framework& fw = opf::framework::instance();
    if (!fw.delete_object(entry)) return false;
    opf::object* replacement = fw.create_object(type::displayed_property, owner);
    if (replacement == nullptr) return false;
    (void)NBXDisplayedProp::setPropType(replacement, shown);
    (void)replacement->set_property(NBXDisplayedProp::display_label, opf::bool_property(false));
    const std::int32_t landed = owner->child_position(replacement);
    if (place >= 0 && landed != place) (void)owner->set_child_order(replacement, static_cast<std::uint32_t>(place));
    return true;
}

}  // namespace

bool NBXDisplayedProp::isDisplayedProp(const opf::object* o) {
    return o != nullptr && o->type() == type::displayed_property;
}

std::uint32_t NBXDisplayedProp::propType(const opf::object* entry) {
    return entry != nullptr ? static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*entry, property_key, 0)) : 0;
}

bool NBXDisplayedProp::setPropType(opf::object* entry, std::uint32_t property_id) {
    return entry != nullptr &&
           entry->set_property(property_key, opf::int_property(static_cast<std::int32_t>(property_id)));
}

std::uint32_t NBXDisplayedProp::objType(const opf::object* entry) {
    for (const opf::object* at = entry != nullptr ? entry->owner() : nullptr; at != nullptr; at = at->owner())
        if (at->type() == type::displayed_child_type) return NBXDisplayedType::objType(at);
    return 0;
}

bool NBXDisplayedProp::isTopLevel(const opf::object* entry) {
    const opf::object* owner = entry != nullptr ? entry->owner() : nullptr;
    return NBXDisplayedType::isDisplayedType(owner) && NBXDisplayedType::isTopLevel(owner);
}

bool NBXDisplayedProp::isLongTextProp(std::uint32_t property_id) {
    switch (property_id) {
    case displayed_prop_definition:
    case displayed_prop_comment:
    case evaluated_create_script:
    case evaluated_drop_script:
    case 647:  // Note
    case 651:  // RTF Note
    case rtf_definition: return true;
    default: return isTypeScriptProperty(property_id);
    }
}

std::string NBXDisplayedProp::computedLabel(const opf::object* entry, std::uint32_t database_kind) {
    opf::model* m = entry != nullptr ? entry->model() : nullptr;
    if (m == nullptr) return {};
    const std::uint32_t shown = propType(entry);
    if (shown == opf::property_id::name) return NBXModel::metaNameObj(m, objType(entry), database_kind);
    return NBXModel::metaNameProp(m, objType(entry), shown, database_kind);
}

bool NBXDisplayedProp::onDatabaseChanged(opf::object* entry, std::uint32_t new_kind, std::uint32_t old_kind,
                                         const opf::meta_filter* new_filter) {
    opf::model* m = entry != nullptr ? entry->model() : nullptr;
    if (m == nullptr) return true;
    const opf::meta_object* meta = m->meta_model().meta_object(objType(entry));
    const std::uint32_t shown = propType(entry);
    const opf::meta_property* meta_property = meta != nullptr ? meta->property(shown) : nullptr;
    if (meta_property == nullptr) return true;
    if (!entry->has_local_property(label)) {
        const std::string before = computedLabel(entry, old_kind);
        const std::string after = computedLabel(entry, new_kind);
        // Only the figures that show the label need to read it again.
        if (before != after) {
            const opf::string_property new_label(after);
            const opf::string_property old_label(before);
            (void)entry->refresh_property(label, &new_label, &old_label);
        }
    }
    const bool to_logical = displayedPropIsLogicalKind(new_kind);
    const bool from_logical = displayedPropIsLogicalKind(old_kind);
    if ((shown == displayed_prop_definition || shown == rtf_definition) && !to_logical && from_logical)
        return replaceDisplayedText(entry, displayed_prop_comment);
    if (shown == displayed_prop_comment && to_logical) return replaceDisplayedText(entry, displayed_prop_definition);
    if (shown == displayed_prop_not_null) {
        const std::string current = opf::value_of<std::string>(*entry, label);
        if (to_logical && current == "NN") return entry->set_property(label, opf::string_property("Req"));
        if (!to_logical && current == "Req") return entry->set_property(label, opf::string_property("NN"));
    }
    if (new_filter == nullptr || new_filter->evaluate(*meta_property)) return true;
    return opf::framework::instance().delete_object(entry);
}

// --- hooks -----------------------------------------------------------------

// The entry's name is derived from the property it shows.
bool NBXDisplayedProp::ns_obj_create::do_it(opf::object* o) {
    return !o->has_local_property(opf::property_id::name) || o->delete_property(opf::property_id::name);
}

bool NBXDisplayedProp::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (value_found) return false;
    return property_id == opf::property_id::name || property_id == label || displayedPropSetting(property_id);
}

bool NBXDisplayedProp::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    opf::model* m = o->model();
    if (property_id == opf::property_id::name) {
        if (m == nullptr || !o->has_property(property_key)) return true;
        std::string name = NBXModel::metaNameProp(m, objType(o), propType(o), NBXModel::databaseType(m));
        if (!name.empty()) value = std::make_unique<opf::string_property>(std::move(name));
        return true;
    }
    if (property_id == label) {
        if (m == nullptr || !o->has_property(property_key)) return true;
        value = std::make_unique<opf::string_property>(computedLabel(o, NBXModel::databaseType(m)));
        return true;
    }
    value = displayedPropSetting(property_id);
    return true;
}

// A script is shown whole, without a label; a text at the top level wraps.
bool NBXDisplayedProp::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    if (property_id != property_key) return true;
    const std::uint32_t shown = propType(o);
    if (shown == evaluated_create_script || shown == evaluated_drop_script) {
        if (!o->set_property(min_width, opf::int_property(-1)) ||
            !o->set_property(display_label, opf::bool_property(false)))
            return false;
    }
    if (!isTopLevel(o)) return true;
    return o->set_property(wrap_text, opf::bool_property(true));
}

}  // namespace nbx::diagrams
