#include "hooks/views/view_column.h"

#include "hooks/columns/column_domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/type_implementor.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/views/expression_column.h"
#include "nbx/meta_type_ids.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "nbx/unique_name_option.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t vc_name = 1;
constexpr std::uint32_t vc_sql_ddl = 191;
constexpr std::uint32_t vc_select_column = 192;
constexpr std::uint32_t vc_datatype = 236;
constexpr std::uint32_t vc_referenced_column = 397;

bool shownFromSelectColumn(std::uint32_t p) {
    switch (p) {
    case 38:   // Not Null
    case 232:  // Datatype Precision
    case 233:  // Datatype Scale
    case 236:  // Datatype
    case 301:  // Reference Type
    case 302:  // REF Constraint Type
    case 303:  // REF Scope Table
    case 781:  // Char Semantics
    case 874:  // Datatype Length
        return true;
    default: return false;
    }
}

// The name a column shows from its item: the item's name, and for an item
// that is one column reference written qualified, its last part only.
std::string nameFromItem(const opf::object* item) {
    std::string name = NBXObject::stringProp(item, vc_name);
    if (!item->has_local_property(vc_name) && NBXExpressionColumn::isSimpleExpressionColumn(item)) {
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
}

std::string textIn(const opf::abstract_property* value) {
    const auto* text = dynamic_cast<const opf::string_property*>(value);
    return text != nullptr ? text->value() : std::string();
}

std::string lastNamePart(std::string name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

using NBXNamingOptions::NBXNamingOptionsUtil;

// The item got a new name: the column shows it, unless the name is too long
// for the model's names of view columns or nothing changed.
bool onItemRenamed(opf::object* column, const opf::object* item, const opf::property_set_message& set) {
    const std::string now = nameFromItem(item);
    NBXUniqueNameOption record;
    if (NBXNamingOptionsUtil::retrieveUniqueNameOptions(column->model(), record, column->type()) &&
        static_cast<std::int64_t>(textIn(set.new_value().get()).size()) > record.maxLength)
        return true;
    if (textIn(set.new_value().get()) == textIn(set.old_value().get())) return true;
    const opf::string_property shown(now);
    return column->refresh_property(vc_name, &shown, set.old_value().get());
}

// The item's own name went: the column shows the name the item derives
// now. Two columns of a view must not show one name, so when that name is
// taken by a sibling, the item is given a unique name made from it.
bool onItemNameDeleted(opf::object* column, opf::object* item, const opf::property_delete_message& deleted) {
    const opf::object* view = column->owner();
    if (view != nullptr && view->state() != opf::state_normal) return true;
    std::string was = textIn(deleted.old_value().get());
    const bool simple = NBXExpressionColumn::isSimpleExpressionColumn(item);
    if (simple) was = lastNamePart(was);
    const opf::string_property old_shown(was);
    if (item->state() != opf::state_normal) {
        const opf::string_property none{std::string()};
        return column->refresh_property(vc_name, &none, &old_shown);
    }
    const std::string now = NBXObject::stringProp(column, vc_name);
    if (simple && !now.empty() && !NBXNamingOptionsUtil::isUniqueName(column, now, false, false, std::string())) {
        std::string unique;
        if (NBXNamingOptionsUtil::generateUniqueName(column, unique, now, false) && !unique.empty())
            return item->set_property(vc_name, opf::string_property(unique));
    }
    const opf::string_property shown(now);
    return column->refresh_property(vc_name, &shown, &old_shown);
}

// The item's text or the column it reads changed: a view column that shows a
// REF column's details keeps its REF relation in step. The framework tells
// observers of a new text before the item's own hook binds the column the
// text names, so the binding that follows runs this again with what the item
// reads now. Its answer is the relation, which the change does not wait on.
void followItemReference(opf::object* column) {
    if (column->has_local_property(vc_name)) return;
    (void)columns::NBXTableOrViewColumn::updateRefRelation(column);
}

opf::object* referenceIn(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

}  // namespace

bool NBXViewColumn::isViewColumn(std::uint32_t t) { return t == type::view_column || t == type::mview_column; }

bool NBXViewColumn::isViewColumn(const opf::object* o) { return o != nullptr && isViewColumn(o->type()); }

opf::object* NBXViewColumn::selectColumn(const opf::object* view_column) {
    return NBXObject::referenceProp(view_column, vc_select_column);
}

bool NBXViewColumn::allowsPropToBeSet(const opf::object* view_column, std::uint32_t property_id) {
    if (view_column == nullptr) return false;
    if (view_column->type() == type::mview_column &&
        !columns::NBXColumnDomain::allowsPropToBeSet(view_column, property_id))
        return false;
    return database_objects::NBXTypeUser::allowsPropToBeSet(view_column, property_id);
}

bool NBXViewColumn::ns_post_prop_get::do_it(opf::object* column, std::uint32_t p,
                                            std::unique_ptr<opf::abstract_property>& value) {
    if (column->state() != opf::state_normal || column->has_local_property(p)) return true;
    if (p != vc_name && (!shownFromSelectColumn(p) || value != nullptr)) return true;
    const opf::object* item = selectColumn(column);
    if (item == nullptr) return true;
    if (p == vc_name) {
        value = std::make_unique<opf::string_property>(nameFromItem(item));
        return true;
    }
    if (std::shared_ptr<opf::abstract_property> shown = item->get_property(p)) value.reset(shown->clone());
    return true;
}

bool NBXViewColumn::ns_post_prop_set::do_it(opf::object* column, std::uint32_t p, const opf::abstract_property* now,
                                            const opf::shared_value& before, opf::object*, opf::object*) {
    if (p != vc_select_column) return true;
    opf::object* previous = referenceIn(before.get());
    if (previous != nullptr && previous->is_attached(column)) (void)previous->remove_observer(column);  // was
    opf::object* item = referenceIn(now);
    return item == nullptr || item->is_attached(column) || item->add_observer(column);
}

bool NBXViewColumn::ns_post_prop_delete::do_it(opf::object* column, std::uint32_t p, const opf::shared_value& before,
                                               opf::object*) {
    if (p != vc_select_column) return true;
    opf::object* previous = referenceIn(before.get());
    if (previous != nullptr && previous->is_attached(column)) (void)previous->remove_observer(column);  // was
    return true;
}

// The item goes with the column that shows it.
bool NBXViewColumn::ns_obj_pre_delete::do_it(opf::object* column) {
    opf::object* item = selectColumn(column);
    if (item == nullptr || item->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(item);
}

bool NBXViewColumn::ns_update::do_it(opf::object* column, opf::subject*, const opf::message& m) {
    if (!m.flag_a()) return true;
    opf::object* item = selectColumn(column);
    if (item == nullptr || m.object() != item) return true;
    if (m.kind() == opf::message_kind::obj_pre_delete) {
        if (item->state() != opf::state_normal || column->state() != opf::state_normal) return true;
        return opf::framework::instance().delete_object(column);
    }
    if (m.kind() == opf::message_kind::property_set) {
        const auto* set = m.as_property_set();
        if (set == nullptr) return true;
        const std::uint32_t p = set->property_id();
        if (p == vc_sql_ddl) {
            followItemReference(column);
            return true;
        }
        // The item was bound to a column: the column shows that column's Type.
        if (p == vc_referenced_column) {
            if (!database_objects::NBXTypeImplementor::changeImplementedType(
                    nullptr, column, NBXObject::referenceProp(column, vc_datatype)))
                return false;
            followItemReference(column);
            return true;
        }
        if (column->has_local_property(p)) return true;
        if (p == vc_name) return onItemRenamed(column, item, *set);
        if (p == vc_datatype && !database_objects::NBXTypeImplementor::changeImplementedType(
                                    referenceIn(set->old_value().get()), column, referenceIn(set->new_value().get())))
            return false;
        if (shownFromSelectColumn(p))
            return column->refresh_property(p, set->new_value().get(), set->old_value().get());
        return true;
    }
    if (m.kind() == opf::message_kind::property_delete) {
        const auto* deleted = m.as_property_delete();
        if (deleted == nullptr) return true;
        const std::uint32_t p = deleted->property_id();
        // Unbound, the item no longer shows a column's Type; what the column
        // shows now is reported as its value.
        if (p == vc_referenced_column) {
            followItemReference(column);
            opf::object* shown = NBXObject::referenceProp(column, vc_datatype);
            if (shown == nullptr) return true;
            if (!database_objects::NBXTypeImplementor::changeImplementedType(nullptr, column, shown)) return false;
            const opf::reference_property now(shown);
            return column->refresh_property(vc_datatype, &now, nullptr);
        }
        if (column->has_local_property(p)) return true;
        if (p == vc_name) return onItemNameDeleted(column, item, *deleted);
        if (p == vc_datatype &&
            !database_objects::NBXTypeImplementor::changeImplementedType(
                referenceIn(deleted->old_value().get()), column, NBXObject::referenceProp(column, vc_datatype)))
            return false;
        if (!shownFromSelectColumn(p)) return true;
        std::shared_ptr<opf::abstract_property> now = column->get_property(p);
        return column->refresh_property(p, now.get(), deleted->old_value().get());
    }
    return true;
}

}  // namespace nbx::views
