#include "hooks/views/select.h"

#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/select_from_relation.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_or_mview.h"
#include "hooks/views/view_sql_object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t sel_parent_table = 57;
constexpr std::uint32_t sel_select_operator = 194;
constexpr std::uint32_t sel_system_generated_name = 344;
constexpr std::uint32_t sel_evaluated_create_script = 427;
constexpr std::uint32_t sel_select_is_star = 456;
constexpr std::uint32_t sel_expressions_being_ordered = 457;
constexpr std::uint32_t sel_creating_expression_columns = 1343;

using relations::NBXRelationBase;

std::vector<opf::object*> selectFroms(const opf::object* select) {
    std::vector<opf::object*> out;
    opf::children_by_type(select, out, type::select_from);
    return out;
}

bool isColumnKind(std::uint32_t t) { return t == type::column || t == type::view_column || t == type::mview_column; }

// The parent's columns in order, of the kind a star select lists.
std::vector<opf::object*> parentColumns(const opf::object* parent) {
    std::uint32_t column_type = type::view_column;
    switch (parent->type()) {
    case type::table:
    case type::materialized_view:
    case type::internal_table:
    case type::type_table: column_type = type::column; break;
    case type::select:
    case type::common_table_expression: column_type = type::expression_column; break;
    default: break;
    }
    std::vector<opf::object*> out;
    opf::children_by_type(parent, out, column_type);
    return out;
}

bool isInModelState(const opf::object* o, std::initializer_list<NBXModel::MODEL_STATE> states) {
    const NBXModel::MODEL_STATE state = NBXModel::modelState(o->model());
    for (const NBXModel::MODEL_STATE s : states)
        if (s == state) return true;
    return false;
}

bool leaveStarIfBroken(opf::object* select) {
    if (!NBXSelect::starSelect(select) || NBXSelect::canBeStarSelect(select)) return true;
    return select->delete_property(sel_select_is_star);
}

bool deleteAllItems(opf::object* select) {
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(select, items);
    for (opf::object* item : items)
        if (!opf::framework::instance().delete_object(item)) return false;
    return true;
}

void stopObservingStarParent(opf::object* select) {
    opf::object* parent = NBXRelationBase::parentTable(NBXSelect::parentRelationOfAStarSelect(select));
    if (parent != nullptr && parent->is_attached(select))
        (void)parent->remove_observer(select);  // gone already is fine
}

bool isItemOrClause(std::uint32_t t) { return NBXSQLExpression::isViewKind(t); }

}  // namespace

bool NBXSelect::isSelect(const opf::object* o) {
    return o != nullptr && (o->type() == type::select || o->type() == type::common_table_expression);
}

NBXSelect::NBX_SELECT_OPERATOR NBXSelect::selectOperator(const opf::object* select) {
    return static_cast<NBX_SELECT_OPERATOR>(NBXObject::longProp(select, sel_select_operator));
}

bool NBXSelect::setSelectOperator(opf::object* select, NBX_SELECT_OPERATOR op) {
    return select->set_property(sel_select_operator, opf::int_property(op));
}

opf::object* NBXSelect::addSelectFrom(opf::object* select, opf::object* table) {
    if (select == nullptr || table == nullptr) return nullptr;
    opf::object* select_from = opf::framework::instance().create_object(type::select_from, select);
    if (select_from == nullptr || !select_from->set_property(sel_parent_table, opf::reference_property(table)))
        return nullptr;
    return select_from;
}

void NBXSelect::reparseSelectSQLObjects(opf::object* select) {
    if (select == nullptr) return;
    for (opf::object* child : select->children()) {
        if (!isItemOrClause(child->type())) continue;
        const std::string text = NBXSQLExpression::sqlDDL(child);
        if (!text.empty()) (void)NBXSQLExpression::parseSQLText(child, text);  // a text that does not parse stays
    }
}

bool NBXSelect::selectSQL(const opf::object* select, std::string& text) {
    text.clear();
    if (select == nullptr || !select->has_property(sel_evaluated_create_script)) return false;
    text = NBXObject::stringProp(select, sel_evaluated_create_script);
    return true;
}

bool NBXSelect::starSelect(const opf::object* select) { return NBXObject::boolProp(select, sel_select_is_star, false); }

bool NBXSelect::setOrderOfExpression(opf::object* select, std::uint32_t from, std::uint32_t to) {
    if (from == to) return true;
    opf::object* item = select->child_at(type::expression_column, from);
    if (item == nullptr) return false;
    opf::object* at_target = select->child_at(type::expression_column, to);
    if (at_target == nullptr) return false;
    return select->set_child_order(item, static_cast<std::uint32_t>(select->child_position(at_target)));
}

opf::object* NBXSelect::parentRelationOfAStarSelect(const opf::object* select) {
    return select != nullptr ? select->child_at(type::select_from, 0) : nullptr;
}

bool NBXSelect::canBeStarSelect(const opf::object* select) {
    const std::vector<opf::object*> froms = selectFroms(select);
    if (froms.size() != 1) return false;
    const opf::object* parent = NBXRelationBase::parentTable(froms.front());
    if (parent == nullptr) return false;
    std::vector<opf::object*> items;
    expressionColumns(select, items);
    std::vector<opf::object*> columns;
    for (opf::object* item : items) {
        (void)NBXExpressionColumn::evaluateSimpleExpressionColumn(item);  // a refusal leaves it unbound
        opf::object* column = NBXExpressionColumn::simpleExpressionReferencedColumn(item);
        if (column == nullptr) return false;
        columns.push_back(column);
    }
    return columns == parentColumns(parent);
}

bool NBXSelect::observeStarParent(opf::object* select, opf::object* previous) {
    opf::object* parent =
        starSelect(select) ? NBXRelationBase::parentTable(parentRelationOfAStarSelect(select)) : nullptr;
    if (previous != nullptr && previous != parent && previous->is_attached(select))
        (void)previous->remove_observer(select);  // gone already is fine
    return parent == nullptr || parent->is_attached(select) || parent->add_observer(select);
}

bool NBXSelect::createExpressionsBasedOnParentTable(opf::object* select, const opf::object* parent,
                                                    const opf::object* select_from) {
    const std::uint32_t column_type = NBXSelect::isSelect(parent) ? static_cast<std::uint32_t>(type::expression_column)
                                                                  : tables::NBXTableBase::columnType(parent);
    std::vector<opf::object*> columns;
    opf::children_by_type(parent, columns, column_type);
    if (!select->set_property(sel_creating_expression_columns, opf::bool_property(true))) return false;
    for (const opf::object* column : columns)
        if (NBXExpressionColumn::createSimpleExpressionColumn(select, column, select_from, true, true) == nullptr)
            return false;
    return select->delete_property(sel_creating_expression_columns);
}

void NBXSelect::expressionColumns(const opf::object* select, std::vector<opf::object*>& out) {
    if (select != nullptr) opf::children_by_type(select, out, type::expression_column);
}

bool NBXSelect::complete(const opf::object* select, std::string* message) {
    const opf::object* owner = select->owner();
    if (owner != nullptr && owner->owner() != nullptr && owner->owner()->type() != opf::meta_type::model) return true;
    bool is_complete = true;
    const auto fail = [&](const char* sentence) {
        is_complete = false;
        if (message == nullptr) return;
        if (!message->empty()) message->push_back('\n');
        *message += NBXObject::metaName(select) + " " + opf::object_full_path_name(select) + sentence;
    };
    std::vector<opf::object*> items;
    expressionColumns(select, items);
    if (items.empty()) {
        fail(" does not have any expression columns.");
        if (message == nullptr) return false;
    }
    if (owner != nullptr && tables::NBXTableOrViewDomain::isObjectType(owner)) {
        std::vector<opf::object*> columns;
        opf::children_by_type(owner, columns, tables::NBXTableBase::columnType(owner));
        if (columns.size() != items.size())
            fail(" does not have the number of columns as required by its object view.");
    }
    return is_complete;
}

bool NBXSelect::ns_pre_add_child::do_it(opf::object* select, opf::object* child) {
    if (child->type() != type::select_from || !starSelect(select) || selectFroms(select).empty()) return true;
    return select->delete_property(sel_select_is_star);
}

bool NBXSelect::ns_post_add_child::do_it(opf::object* select, opf::object* child) {
    if (child->type() == type::expression_column) return true;
    if (child->type() == type::select_from) {
        if (!child->set_property(sel_system_generated_name, opf::bool_property(true))) return false;
        opf::object* parent = NBXRelationBase::parentTable(child);
        if (starSelect(select) && parent != nullptr &&
            (!createExpressionsBasedOnParentTable(select, parent, child) || !observeStarParent(select, nullptr)))
            return false;
    }
    if (isInModelState(select, {NBXModel::Merging, NBXModel::DragDropOrPaste, NBXModel::ReverseEngineering}))
        return true;
    return leaveStarIfBroken(select);
}

bool NBXSelect::ns_pre_remove_child::do_it(opf::object* select, opf::object* child) {
    if (child->type() != type::select_from) return true;
    if (starSelect(select)) {
        if (selectFroms(select).size() != 1) return true;
        // The star no longer reads the table: the star ends after the removal.
        stopObservingStarParent(select);
        return deleteAllItems(select);
    }
    if (select->state() != opf::state_normal) return true;
    for (opf::object* item : select->children()) {
        if (!isItemOrClause(item->type())) continue;
        const std::string text = NBXSQLExpression::sqlDDL(item);
        if (!text.empty()) (void)NBXViewSQLObject::parseSQLTextWhenViewRelationsIsDeleted(item, text, child);
    }
    return true;  // the removal is not refused
}

bool NBXSelect::ns_post_remove_child::do_it(opf::object* select, opf::object*) { return leaveStarIfBroken(select); }

bool NBXSelect::ns_post_set_child_order::do_it(opf::object* select, opf::object* child, std::uint32_t new_position,
                                               std::uint32_t) {
    if (starSelect(select) && !canBeStarSelect(select)) return select->delete_property(sel_select_is_star);
    if (child->type() != type::expression_column) return true;
    opf::object* view = select->owner();
    opf::object* view_column = NBXViewOrMView::viewColumnOfExpression(view, child);
    if (view_column == nullptr) return true;
    std::vector<opf::object*> items;
    expressionColumns(select, items);
    const auto at = std::find(items.begin(), items.end(), child);
    const std::uint32_t item_position = static_cast<std::uint32_t>(at - items.begin());
    (void)new_position;
    opf::object* column_there = view->child_at(view_column->type(), item_position);
    if (column_there == nullptr || column_there == view_column) return true;
    return view->set_child_order(view_column, static_cast<std::uint32_t>(view->child_position(column_there)));
}

bool NBXSelect::ns_pre_prop_delete::do_it(opf::object* select, std::uint32_t property_id, opf::object*) {
    if (property_id == sel_select_is_star) stopObservingStarParent(select);
    return true;
}

bool NBXSelect::ns_pre_prop_set::do_it(opf::object* select, std::uint32_t property_id,
                                       const opf::abstract_property* new_value, opf::object*) {
    if (property_id != sel_select_is_star) return true;
    const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
    if (flag == nullptr || !flag->value()) {
        stopObservingStarParent(select);
        return true;
    }
    const std::vector<opf::object*> froms = selectFroms(select);
    if (froms.size() > 1) return false;
    if (canBeStarSelect(select)) return true;
    if (!deleteAllItems(select)) return false;
    if (froms.empty()) return true;
    opf::object* parent = NBXRelationBase::parentTable(froms.front());
    if (parent == nullptr) return true;
    if (!parent->is_attached(select) && !parent->add_observer(select)) return false;
    return createExpressionsBasedOnParentTable(select, parent, froms.front());
}

bool NBXSelect::ns_update::do_it(opf::object* select, opf::subject*, const opf::message& m) {
    if (!m.flag_a()) return true;
    opf::object* parent = NBXRelationBase::parentTable(parentRelationOfAStarSelect(select));
    if (parent == nullptr || m.object() != parent) return true;
    if (m.kind() == opf::message_kind::child_add) {
        const auto* added = m.as_child_add();
        opf::object* column = added != nullptr ? added->child() : nullptr;
        if (column == nullptr || !isColumnKind(column->type())) return true;
        if (!select->set_property(sel_creating_expression_columns, opf::bool_property(true))) return false;
        opf::object* item = NBXExpressionColumn::createSimpleExpressionColumn(
            select, column, parentRelationOfAStarSelect(select), true, true);
        if (!select->delete_property(sel_creating_expression_columns) || item == nullptr) return false;
        std::vector<opf::object*> columns = parentColumns(parent);
        const auto at = std::find(columns.begin(), columns.end(), column);
        const auto wanted = static_cast<std::uint32_t>(at - columns.begin());
        std::vector<opf::object*> items;
        expressionColumns(select, items);
        const auto now = static_cast<std::uint32_t>(std::find(items.begin(), items.end(), item) - items.begin());
        return setOrderOfExpression(select, now, wanted);
    }
    if (m.kind() == opf::message_kind::child_order) {
        const auto* moved = m.as_child_order();
        if (moved == nullptr || moved->child() == nullptr || !isColumnKind(moved->child()->type())) return true;
        // Positions among the parent's columns, not among all its children.
        std::vector<opf::object*> columns = parentColumns(parent);
        const auto at = std::find(columns.begin(), columns.end(), moved->child());
        if (at == columns.end()) return true;
        const auto wanted = static_cast<std::uint32_t>(at - columns.begin());
        std::vector<opf::object*> items;
        expressionColumns(select, items);
        std::uint32_t current = wanted;
        for (std::uint32_t i = 0; i < items.size(); ++i)
            if (NBXExpressionColumn::simpleExpressionReferencedColumn(items[i]) == moved->child()) current = i;
        if (current == wanted) return true;
        if (!select->set_property(sel_expressions_being_ordered, opf::bool_property(true))) return false;
        if (!setOrderOfExpression(select, current, wanted)) return false;
        return select->set_property(sel_expressions_being_ordered, opf::bool_property(false));
    }
    return true;
}

}  // namespace nbx::views
