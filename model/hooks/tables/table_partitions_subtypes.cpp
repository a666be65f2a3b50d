// A table's partition expressions, its subtype relations, and the relation
// lists of its foreign-key columns.

#include <vector>

#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_property_ids.h"
#include "hooks/views/sql_expression.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace type = meta_type;

bool NBXTable::isTable(std::uint32_t t) { return object_rules::isTableKind(t); }

bool NBXTable::isTable(const opf::object* o) { return o != nullptr && isTable(o->type()); }

opf::object* NBXTable::mySQLPartitionExpression(const opf::object* table) {
    return table != nullptr ? table->child_at(type::table_partition_expression, 0) : nullptr;
}

opf::object* NBXTable::mySQLSubPartitionExpression(const opf::object* table) {
    return table != nullptr ? table->child_at(type::table_subpartition_expression, 0) : nullptr;
}

namespace {

bool parseExpression(const opf::object* expression, std::string* error) {
    if (expression == nullptr) return true;
    return views::NBXSQLExpression::parseSQLText(expression, views::NBXSQLExpression::sqlDDL(expression), error);
}

}  // namespace

bool NBXTable::parsePartitionExpressions(opf::object* table, std::string* error) {
    if (table == nullptr || !table->has_property(property::ddl_needs_parsing)) return true;
    if (NBXObject::boolProp(table, property::ddl_needs_parsing, false)) {
        if (!parseExpression(mySQLPartitionExpression(table), error)) return false;
        if (!parseExpression(mySQLSubPartitionExpression(table), error)) return false;
    }
    return table->delete_property(property::ddl_needs_parsing);
}

bool NBXTable::hasFilestreamColumns(const opf::object* table) {
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    for (const opf::object* column : columns) {
        if (NBXObject::boolProp(column, property::uses_filestream, false)) return true;
    }
    return false;
}

bool NBXTable::repairColumnRelationLists(opf::object* table, bool check_only) {
    if (table == nullptr) return true;
    std::vector<opf::object*> relations;
    opf::children_by_type(table, relations, type::relation);
    opf::children_by_type(table, relations, type::view_relation);
    for (opf::object* relation : relations) {
        std::vector<opf::object*> pairs;
        opf::children_by_type(relation, pairs, type::member);
        for (const opf::object* pair : pairs) {
            opf::object* child_column = NBXObject::referenceProp(pair, property::child_column);
            if (child_column == nullptr ||
                opf::vector_prop_object_position(child_column, relation, property::relations) != opf::not_found) {
                continue;
            }
            if (check_only) return false;
            if (!child_column->append_vecprop_element(property::relations, opf::reference_property(relation))) {
                return false;
            }
        }
    }
    return true;
}

namespace {

std::int16_t relationKind(const opf::object* relation) {
    return NBXObject::shortProp(relation, property::relation_type, relation_non_identifying);
}

}  // namespace

bool NBXTable::tableHasSupertype(const opf::object* table, const opf::object* supertype) {
    if (table == nullptr || supertype == nullptr) return false;
    std::vector<opf::object*> relations;
    opf::children_by_type(table, relations, type::relation);
    for (const opf::object* relation : relations) {
        if (relationKind(relation) != relation_subcat_type) continue;
        const opf::object* category = NBXObject::referenceProp(relation, property::parent_table);
        if (category != nullptr && category->type() == type::category && category->owner() == supertype) return true;
    }
    return false;
}

opf::object* NBXTable::addSubcatRel(opf::object* category, opf::object* subtype_table) {
    if (category == nullptr || subtype_table == nullptr) return nullptr;
    opf::object* relation = opf::framework::instance().create_object(type::relation, subtype_table);
    if (relation == nullptr) return nullptr;
    if (!relation->set_property(property::relation_type, opf::short_property(relation_subcat_type))) return nullptr;
    if (!relation->set_property(property::parent_table, opf::reference_property(category))) return nullptr;
    return relation;
}

bool NBXTable::removeAllSubcatRels(opf::object* table) {
    if (table == nullptr) return true;
    std::vector<opf::object*> relations;
    opf::children_by_type(table, relations, type::relation);
    for (opf::object* relation : relations) {
        if (relationKind(relation) != relation_subcat_type) continue;
        if (!opf::framework::instance().delete_object(relation)) return false;
    }
    return true;
}

}  // namespace nbx::tables
