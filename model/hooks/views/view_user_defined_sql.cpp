// Turning a view written as the user's own SQL text into selects.

#include <string>
#include <vector>

#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/select.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t udv_name = 1;
constexpr std::uint32_t udv_schema = 54;
constexpr std::uint32_t udv_parent_table = 57;
constexpr std::uint32_t udv_referenced_object = 135;
constexpr std::uint32_t udv_sql_ddl = 191;
constexpr std::uint32_t udv_select_column = 192;
constexpr std::uint32_t udv_user_defined_view = 195;
constexpr std::uint32_t udv_system_generated_name = 344;
constexpr std::uint32_t udv_reevaluate = 396;
constexpr std::uint32_t udv_select_is_star = 456;
constexpr std::uint32_t udv_referenced_object_text = 555;
constexpr std::uint32_t udv_parent_table_name = 565;

opf::object* rootOf(const opf::model* m) { return m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr; }

std::string lookupKey(const opf::object* o) {
    const opf::object* schema = NBXObject::referenceProp(o, udv_schema);
    return (schema != nullptr ? NBXObject::stringProp(schema, udv_name) : std::string()) + "." +
           NBXObject::stringProp(o, udv_name);
}

bool isOracleModel(const opf::model* m) { return NBXObject::isOracle(rootOf(m)); }

opf::object* tableLike(const opf::model* m, const std::string& text) {
    if (opf::object* table = NBXViewOrMView::retrieveParentObject(m, type::table, text)) return table;
    if (opf::object* view = NBXViewOrMView::retrieveParentObject(m, type::view, text)) return view;
    if (isOracleModel(m))
        if (opf::object* mview = NBXViewOrMView::retrieveParentObject(m, type::materialized_view, text)) return mview;
    return nullptr;
}

bool bindSelectFroms(opf::model* m, const std::vector<std::pair<std::uint32_t, std::string>>& tables) {
    for (const auto& [id, text] : tables) {
        opf::object* select_from = m->find_object(id);
        if (select_from == nullptr) continue;
        opf::object* parent = tableLike(m, text);
        if (parent == nullptr) parent = NBXViewOrMView::retriveTableOrViewFromSynonym(m, text);
        if (parent == nullptr) {
            if (!select_from->set_property(udv_parent_table_name, opf::string_property(text))) return false;
            continue;
        }
        if (!select_from->set_property(udv_parent_table, opf::reference_property(parent))) return false;
        if (opf::equals_no_case(NBXObject::stringProp(parent, udv_name),
                                NBXObject::stringProp(select_from, udv_name)) &&
            !select_from->set_property(udv_system_generated_name, opf::bool_property(true)))
            return false;
    }
    return true;
}

bool fillExpressions(opf::model* m, const std::vector<NBXSQLTextParser::view_expression>& expressions) {
    for (const NBXSQLTextParser::view_expression& record : expressions) {
        opf::object* e = m->find_object(record.object_id);
        if (e == nullptr) continue;
        if (!e->set_property(udv_sql_ddl, opf::string_property(record.text))) return false;
        if (e->has_local_property(udv_name) && !e->delete_property(udv_name)) return false;
        if (record.alias.empty()) continue;
        if (!e->set_property(udv_reevaluate, opf::bool_property(true))) return false;
        if (!opf::equals_no_case(NBXObject::stringProp(e, udv_name), record.alias) &&
            !e->set_property(udv_name, opf::string_property(record.alias)))
            return false;
    }
    return true;
}

// The view's columns, one per item of the core select, new ones nameless.
bool bindViewColumns(opf::object* view) {
    opf::object* core = NBXViewOrMView::select(view);
    std::vector<opf::object*> columns;
    opf::children_by_type(view, columns, tables::NBXTableBase::columnType(view));
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(core, items);
    std::vector<opf::object*> made;
    while (columns.size() < items.size()) {
        opf::object* column = opf::framework::instance().create_object(type::view_column, view);
        if (column == nullptr) return false;
        columns.push_back(column);
        made.push_back(column);
    }
    const bool object_typed = tables::NBXTableOrViewDomain::isObjectType(view);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!object_typed && !columns[i]->set_property(udv_select_column, opf::reference_property(items[i])))
            return false;
    for (opf::object* column : made)
        if (column->has_local_property(udv_name) && !column->delete_property(udv_name)) return false;
    return true;
}

}  // namespace

opf::object* NBXViewOrMView::retrieveParentObject(const opf::model* m, std::uint32_t t, const std::string& text) {
    const opf::object* root = rootOf(m);
    if (root == nullptr) return nullptr;
    for (opf::object* child : root->children())
        if (child->type() == t && opf::equals_no_case(lookupKey(child), text)) return child;
    return nullptr;
}

opf::object* NBXViewOrMView::retriveTableOrViewFromSynonym(const opf::model* m, const std::string& text) {
    const opf::object* synonym = retrieveParentObject(m, type::synonym, text);
    if (synonym == nullptr) return nullptr;
    if (opf::object* target = NBXObject::referenceProp(synonym, udv_referenced_object)) {
        switch (target->type()) {
        case type::table:
        case type::materialized_view:
        case type::internal_table:
        case type::type_table: return target;
        default: return isViewOrMView(target) ? target : nullptr;
        }
    }
    std::string target_text = NBXObject::stringProp(synonym, udv_referenced_object_text);
    std::string owner;
    if (NBXObject::dbOwner(synonym, owner)) target_text = owner + "." + target_text;
    return tableLike(m, target_text);
}

bool NBXViewOrMView::parseUserDefinedViewSQL(opf::object* view) {
    if (!isUserDefinedView(view)) return true;
    NBXSQLTextParser* parser = sqlTextParser();
    opf::model* m = view->model();
    if (parser == nullptr || m == nullptr) return false;
    const std::string text = userDefinedViewSQL(view);
    opf::transaction_object transaction(m, "Transform User Defined View");
    if (!view->set_property(udv_user_defined_view, opf::bool_property(false))) return false;
    if (text.empty()) return transaction.commit();
    std::vector<std::pair<std::uint32_t, std::string>> tables;
    std::vector<NBXSQLTextParser::view_expression> expressions;
    std::string error;
    if (!parser->parseViewStatement(NBXObject::databaseType(view), view, text, tables, expressions, error))
        return false;
    if (!bindSelectFroms(m, tables) || !fillExpressions(m, expressions) || !bindViewColumns(view)) return false;
    opf::object* core = select(view);
    if (core != nullptr && NBXSelect::canBeStarSelect(core) &&
        !core->set_property(udv_select_is_star, opf::bool_property(true)))
        return false;
    return transaction.commit();
}

}  // namespace nbx::views
