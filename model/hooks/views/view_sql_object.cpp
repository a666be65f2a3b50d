#include "hooks/views/view_sql_object.h"

#include <algorithm>

#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/views/sql_expression_references.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t object_name = 1;
constexpr std::uint32_t view_sql_object_reevaluate_referenced_column = 396;
constexpr std::uint32_t referenced_column = 397;

bool sameViewName(std::string_view a, std::string_view b) { return opf::equals_no_case(a, b); }

std::string nameOf(const opf::object* o) { return NBXObject::stringProp(o, object_name); }

std::vector<opf::object*> selectFromsOf(const opf::object* select) {
    std::vector<opf::object*> out;
    opf::children_by_type(select, out, type::select_from);
    return out;
}

opf::object* viewColumnNamed(const opf::object* table, const std::string& column) {
    std::vector<opf::object*> columns;
    opf::children_by_type(table, columns, tables::NBXTableBase::columnType(table));
    for (opf::object* candidate : columns)
        if (sameViewName(nameOf(candidate), column)) return candidate;
    return nullptr;
}

std::string withoutDoubleQuotes(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '"') out.push_back(c);
    return out;
}

}  // namespace

bool NBXViewSQLObject::isViewSQLObject(const opf::object* o) {
    return o != nullptr && NBXSQLExpression::isViewKind(o->type());
}

bool NBXViewSQLObject::parseReferences(std::uint32_t t, std::vector<NBXParsedReference>& references,
                                       const opf::object* context, std::string_view text) {
    if (!NBXSQLExpression::isViewKind(t)) return false;
    return NBXSQLExpression::parseTextAsType(context, text, t, references);
}

bool NBXViewSQLObject::findReferencedColumn(const opf::object* select, const std::string& schema, std::string& table,
                                            const std::string& column,
                                            NBXSQLExpression::NBXReferencedColumnInfo& info) {
    if (select == nullptr) return false;
    opf::object* taken = nullptr;
    opf::object* taken_table = nullptr;
    opf::object* schema_object = nullptr;
    bool through_alias = false;
    for (opf::object* relation : selectFromsOf(select)) {
        opf::object* parent = relations::NBXRelationBase::parentTable(relation);
        if (parent == nullptr) continue;
        if (table.empty()) {
            if (viewColumnNamed(parent, column) == nullptr) continue;
            taken = relation;
            taken_table = parent;
            break;
        }
        const bool by_alias = sameViewName(nameOf(relation), table);
        if (!by_alias && !sameViewName(nameOf(parent), table)) continue;
        if (!schema.empty()) {
            std::string owner;
            if (!NBXObject::dbOwner(parent, owner) || !sameViewName(owner, schema)) continue;
            schema_object = NBXModel::schema(parent->model(), schema);
        }
        taken = relation;
        taken_table = parent;
        through_alias = by_alias;
        break;
    }
    if (taken == nullptr) return false;
    opf::object* found = viewColumnNamed(taken_table, column);
    if (found == nullptr) return false;
    table = nameOf(taken_table);
    info.column = found;
    info.table = taken_table;
    info.schema = schema_object;
    info.selectFrom = through_alias ? taken : nullptr;
    return true;
}

bool NBXViewSQLObject::isAmbiguousBareName(const opf::object* select, const std::string& column) {
    int sources = 0;
    for (const opf::object* relation : selectFromsOf(select)) {
        const opf::object* parent = relations::NBXRelationBase::parentTable(relation);
        if (parent != nullptr && viewColumnNamed(parent, column) != nullptr && ++sources > 1) return true;
    }
    return false;
}

bool NBXViewSQLObject::parseSQLText(opf::object* expression, std::string_view text,
                                    const std::vector<NBXParsedReference>& references) {
    if (expression == nullptr || expression->type() != type::expression_column || references.size() != 1 ||
        !NBXObject::boolProp(expression, view_sql_object_reevaluate_referenced_column, false))
        return true;
    if (!expression->delete_property(view_sql_object_reevaluate_referenced_column)) return false;
    if (expression->has_local_property(referenced_column) && !expression->delete_property(referenced_column))
        return false;
    const NBXParsedReference& name = references.front();
    std::string form = name.column;
    if (!name.table.empty()) form = name.table + "." + form;
    if (!name.schema.empty()) form = name.schema + "." + form;
    if (!sameViewName(withoutDoubleQuotes(text), form)) return true;
    if (name.table.empty() && isAmbiguousBareName(expression->owner(), name.column)) return true;
    std::string table = name.table;
    NBXSQLExpression::NBXReferencedColumnInfo info;
    if (!NBXSQLExpression::findReferencedColumn(expression->owner(), name.schema, table, name.column, info))
        return true;
    return expression->set_property(referenced_column, opf::reference_property(info.column));
}

bool NBXViewSQLObject::parseSQLTextWhenViewRelationsIsDeleted(opf::object* expression, std::string_view text,
                                                              const opf::object* removed) {
    std::vector<NBXParsedReference> references;
    if (expression == nullptr || !parseReferences(expression->type(), references, expression, text)) return false;
    opf::object* select = expression->owner();
    opf::object* removed_table = relations::NBXRelationBase::parentTable(removed);
    bool shared = false;
    for (const opf::object* relation : selectFromsOf(select))
        if (relation != removed && relations::NBXRelationBase::parentTable(relation) == removed_table) shared = true;
    std::size_t dependent = 0;
    for (auto it = references.rbegin(); it != references.rend(); ++it) {
        std::string table = it->table;
        NBXSQLExpression::NBXReferencedColumnInfo info;
        if (!NBXSQLExpression::findReferencedColumn(select, it->schema, table, it->column, info)) continue;
        const bool through_removed = info.selectFrom == removed;
        const bool on_removed_table = !shared && info.table == removed_table;
        if (!through_removed && !on_removed_table) continue;
        ++dependent;
        opf::object* subject = through_removed ? const_cast<opf::object*>(removed) : removed_table;
        if (subject != nullptr && subject->is_attached(expression)) (void)subject->remove_observer(expression);
    }
    if (references.empty() || dependent == references.size())
        return opf::framework::instance().delete_object(expression);
    return true;
}

bool NBXViewSQLObject::renameQualifiedReferences(opf::object* expression, const opf::object* select_from,
                                                 const std::string& new_name, const std::string& old_name,
                                                 bool& changed) {
    const opf::object* table = relations::NBXRelationBase::parentTable(select_from);
    if (table == nullptr) return true;
    // Written with the table's schema only while the old name was the table's;
    // an alias that takes its place stands without it.
    std::string owner;
    if (!sameViewName(old_name, nameOf(table)) || old_name.size() != nameOf(table).size() ||
        !NBXObject::dbOwner(table, owner))
        owner.clear();
    const bool alias = !sameViewName(new_name, nameOf(table)) || new_name.size() != nameOf(table).size();
    return NBXSQLExpression::renameQualifierInSQLText(expression, table, owner, new_name, old_name, changed, alias);
}

}  // namespace nbx::views
