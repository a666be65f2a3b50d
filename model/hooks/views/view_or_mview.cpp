#include "hooks/views/view_or_mview.h"

#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/select.h"
#include "hooks/views/view_column.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t vw_can_not_be_deleted = 90;
constexpr std::uint32_t vw_select_column = 192;
constexpr std::uint32_t vw_select_operator = 194;
constexpr std::uint32_t vw_user_defined_view = 195;
constexpr std::uint32_t vw_user_defined_view_sql = 609;
constexpr std::uint32_t vw_name = 1;
constexpr std::uint32_t vw_creating_expression_columns = 1343;
constexpr std::uint32_t vw_expressions_being_ordered = 457;

bool isSelectOrCte(std::uint32_t t) { return t == type::select || t == type::common_table_expression; }

std::vector<opf::object*> viewColumnsOf(const opf::object* view) {
    std::vector<opf::object*> out;
    opf::children_by_type(view, out, tables::NBXTableBase::columnType(view));
    return out;
}

// A new core select that cannot be deleted, observed by its view.
bool createCoreSelect(opf::object* view) {
    opf::object* core = opf::framework::instance().create_object(type::select, view);
    if (core == nullptr || !core->set_property(vw_can_not_be_deleted, opf::bool_property(true))) return false;
    return core->is_attached(view) || core->add_observer(view);
}

bool basedOnObjectType(const opf::object* view) { return tables::NBXTableOrViewDomain::isObjectType(view); }

// Before a view's selects go (it becomes user defined), each of its columns
// keeps as its own the name and datatype it reads from its select column:
// without the select it would read its template's ("<default>") instead.
bool keepDerivedColumnValues(opf::object* view) {
    constexpr std::uint32_t derived[] = {vw_name, 236, 874, 232, 233, 38};
    for (opf::object* column : viewColumnsOf(view)) {
        if (!column->has_property(vw_select_column)) continue;
        for (const std::uint32_t id : derived) {
            if (column->has_local_property(id)) continue;
            const std::shared_ptr<opf::abstract_property> value = column->get_property(id);
            if (value != nullptr && !column->set_property(id, *value)) return false;
        }
    }
    return true;
}

void appendViewFault(std::string& report, const char* fault) {
    if (!report.empty()) report += '\n';
    report += fault;
}

}  // namespace

bool NBXViewOrMView::isViewOrMView(std::uint32_t t) {
    switch (t) {
    case type::view:
    case type::materialized_view:
    case type::common_table_expression:
    case type::internal_view: return true;
    default: return false;
    }
}

bool NBXViewOrMView::isViewOrMView(const opf::object* o) { return o != nullptr && isViewOrMView(o->type()); }

opf::object* NBXViewOrMView::select(const opf::object* view) {
    return view != nullptr ? view->child_at(type::select, 0) : nullptr;
}

void NBXViewOrMView::selects(const opf::object* view, std::vector<opf::object*>& out) {
    if (view != nullptr) opf::children_by_type(view, out, type::select);
}

bool NBXViewOrMView::isUserDefinedView(const opf::object* view) {
    return NBXObject::boolProp(view, vw_user_defined_view, false);
}

std::string NBXViewOrMView::userDefinedViewSQL(const opf::object* view) {
    return NBXObject::stringProp(view, vw_user_defined_view_sql);
}

bool NBXViewOrMView::viewSQL(const opf::object* view, std::string& text) {
    if (isUserDefinedView(view)) {
        text = userDefinedViewSQL(view);
        return true;
    }
    std::vector<opf::object*> all;
    selects(view, all);
    for (const opf::object* one : all) {
        std::string sql;
        (void)NBXSelect::selectSQL(one, sql);  // a select without its script text adds an empty line
        text += sql + "\n";
        std::string op;
        if (one->has_property(vw_select_operator) && one->get_property_as_string(vw_select_operator, op))
            text += op + "\n";
    }
    return true;
}

bool NBXViewOrMView::isEmptyView(const opf::object* view) { return view == nullptr || !view->has_children(); }

void NBXViewOrMView::associate_view_columns_with_view_selects(opf::object* view) {
    opf::object* core = select(view);
    if (view == nullptr || core == nullptr || basedOnObjectType(view)) return;
    const std::vector<opf::object*> columns = viewColumnsOf(view);
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(core, items);
    for (std::size_t i = 0; i < columns.size() && i < items.size(); ++i)
        (void)columns[i]->set_property(vw_select_column, opf::reference_property(items[i]));  // refusals ignored
}

opf::object* NBXViewOrMView::columnOfExpression(const opf::object* view, const opf::object* expression) {
    for (opf::object* column : viewColumnsOf(view))
        if (NBXObject::referenceProp(column, vw_select_column) == expression) return column;
    return nullptr;
}

opf::object* NBXViewOrMView::viewColumnOfExpression(const opf::object* view, const opf::object* expression) {
    if (view == nullptr) return nullptr;
    std::vector<opf::object*> columns;
    opf::children_by_type(view, columns, type::view_column);
    for (opf::object* column : columns)
        if (NBXViewColumn::isViewColumn(column) && NBXObject::referenceProp(column, vw_select_column) == expression)
            return column;
    return nullptr;
}

opf::object* NBXViewOrMView::findOrCreateViewColumn(opf::object* view, opf::object* expression) {
    if (opf::object* existing = viewColumnOfExpression(view, expression)) return existing;
    opf::object* column = opf::framework::instance().create_object(tables::NBXTableBase::columnType(view), view);
    if (column == nullptr || !column->set_property(vw_select_column, opf::reference_property(expression)))
        return nullptr;
    if (column->has_local_property(vw_name) && !column->delete_property(vw_name)) return nullptr;
    return column;
}

bool NBXViewOrMView::normalizeSelectOperators(opf::object* view) {
    std::vector<opf::object*> all;
    selects(view, all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        opf::object* one = all[i];
        if (i + 1 == all.size()) {
            if (one->has_local_property(vw_select_operator) && !one->delete_property(vw_select_operator)) return false;
        } else if (!one->has_property(vw_select_operator) && !NBXSelect::setSelectOperator(one, NBXSelect::Union)) {
            return false;
        }
    }
    return true;
}

bool NBXViewOrMView::ns_obj_create::do_it(opf::object* view) { return createCoreSelect(view); }

bool NBXViewOrMView::ns_post_add_child::do_it(opf::object* view, opf::object* child) {
    return !isSelectOrCte(child->type()) || normalizeSelectOperators(view);
}

bool NBXViewOrMView::ns_post_remove_child::do_it(opf::object* view, opf::object* child) {
    return child->type() != type::select || normalizeSelectOperators(view);
}

bool NBXViewOrMView::ns_post_set_child_order::do_it(opf::object* view, opf::object* child, std::uint32_t new_position,
                                                    std::uint32_t old_position) {
    if (isSelectOrCte(child->type())) {
        if (!normalizeSelectOperators(view)) return false;
        std::vector<opf::object*> all;
        selects(view, all);
        const bool now_first = !all.empty() && all.front() == child;
        if (now_first) return child->set_property(vw_can_not_be_deleted, opf::bool_property(true));
        if (child->has_local_property(vw_can_not_be_deleted)) return child->delete_property(vw_can_not_be_deleted);
        return true;
    }
    if (!NBXViewColumn::isViewColumn(child)) return true;
    opf::object* core = select(view);
    if (core == nullptr || NBXObject::boolProp(core, vw_expressions_being_ordered, false)) return true;
    const opf::object* item = NBXViewColumn::selectColumn(child);
    if (item == nullptr) return true;
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(core, items);
    const std::vector<opf::object*> columns = viewColumnsOf(view);
    const auto column_at =
        static_cast<std::uint32_t>(std::find(columns.begin(), columns.end(), child) - columns.begin());
    const auto item_at = static_cast<std::uint32_t>(std::find(items.begin(), items.end(), item) - items.begin());
    (void)new_position;
    (void)old_position;
    if (item_at >= items.size() || column_at >= items.size() || item_at == column_at) return true;
    return NBXSelect::setOrderOfExpression(core, item_at, column_at);
}

bool NBXViewOrMView::ns_update::do_it(opf::object* view, opf::subject*, const opf::message& m) {
    if (!m.flag_a() || m.object() != select(view)) return true;
    opf::object* core = m.object();
    if (m.kind() == opf::message_kind::obj_pre_delete) {
        if (core->is_attached(view)) (void)core->remove_observer(view);  // it goes anyway
        return true;
    }
    if (basedOnObjectType(view)) return true;
    if (m.kind() == opf::message_kind::child_add) {
        const auto* added = m.as_child_add();
        opf::object* item = added != nullptr ? added->child() : nullptr;
        if (item == nullptr || item->type() != type::expression_column ||
            core->has_property(vw_creating_expression_columns))
            return true;
        return findOrCreateViewColumn(view, item) != nullptr;
    }
    if (m.kind() == opf::message_kind::child_remove) {
        const auto* removed = m.as_child_remove();
        opf::object* item = removed != nullptr ? removed->child() : nullptr;
        if (item == nullptr || item->type() != type::expression_column) return true;
        opf::object* column = columnOfExpression(view, item);
        if (column == nullptr || column->state() != opf::state_normal) return true;
        return opf::framework::instance().delete_object(column);
    }
    return true;
}

bool NBXViewOrMView::ns_validate::do_it(opf::object* view, std::string& report) {
    if (isUserDefinedView(view)) return true;
    bool valid = true;
    const auto fault = [&](const char* what) {
        appendViewFault(report, what);
        valid = false;
    };
    std::vector<opf::object*> all;
    selects(view, all);
    const opf::object* core = all.empty() ? nullptr : all.front();
    if (core == nullptr || !NBXObject::boolProp(core, vw_can_not_be_deleted, false))
        fault("the core select can be deleted");
    if (core != nullptr && !basedOnObjectType(view) &&
        core->num_children_of_type(type::expression_column) != viewColumnsOf(view).size())
        fault("the view's columns are not one per item of its core select");
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0 && NBXObject::boolProp(all[i], vw_can_not_be_deleted, false))
            fault("a select other than the core select cannot be deleted");
        const bool last = i + 1 == all.size();
        if (last && all[i]->has_property(vw_select_operator)) fault("the last select has a set operator");
        if (!last && !all[i]->has_property(vw_select_operator)) fault("a select before the last has no set operator");
    }
    return valid;
}

// Switching the user's own SQL on stores the selects' SQL as the text and
// deletes the selects; switching it off deletes the text and gives the view
// a new core select.
bool NBXViewOrMView::ns_pre_prop_set::do_it(opf::object* view, std::uint32_t property_id,
                                            const opf::abstract_property* new_value, opf::object*) {
    if (property_id != vw_user_defined_view) return true;
    const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
    const bool on = flag != nullptr && flag->value();
    if (on == isUserDefinedView(view)) return true;
    if (on) {
        std::string text;
        (void)viewSQL(view, text);  // always answers
        if (!view->set_property(vw_user_defined_view_sql, opf::string_property(text))) return false;
        if (!keepDerivedColumnValues(view)) return false;
        std::vector<opf::object*> all;
        selects(view, all);
        for (opf::object* one : all) {
            if (one->is_attached(view)) (void)one->remove_observer(view);  // it goes next
            if (!opf::framework::instance().delete_object(one)) return false;
        }
        return true;
    }
    if (view->has_local_property(vw_user_defined_view_sql) && !view->delete_property(vw_user_defined_view_sql))
        return false;
    return createCoreSelect(view);
}

bool NBXViewOrMView::ns_post_prop_delete::do_it(opf::object* view, std::uint32_t property_id, const opf::shared_value&,
                                                opf::object*) {
    if (property_id != vw_user_defined_view || view->state() != opf::state_normal) return true;
    if (view->has_local_property(vw_user_defined_view_sql) && !view->delete_property(vw_user_defined_view_sql))
        return false;
    return select(view) != nullptr || createCoreSelect(view);
}

}  // namespace nbx::views
