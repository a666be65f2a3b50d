// Typed (object) tables and views: the Type they are based on, what they let
// be set, what they need to be complete, and the leaf columns of the
// structured columns a Type gives them.

#include <string>
#include <vector>

#include "hooks/database_objects/type_user.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/database.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace {

// The columns of `owner` of the table's column type, in child order.
void columnsOfType(const opf::object* owner, std::uint32_t column_type, std::vector<opf::object*>& out) {
    if (column_type != 0) opf::children_by_type(owner, out, column_type);
}

bool isStructured(const opf::object* column, std::uint32_t column_type) {
    std::vector<opf::object*> sub_columns;
    columnsOfType(column, column_type, sub_columns);
    return !sub_columns.empty();
}

void appendLeaves(const opf::object* owner, std::uint32_t column_type, std::vector<opf::object*>& out,
                  bool include_structured) {
    std::vector<opf::object*> columns;
    columnsOfType(owner, column_type, columns);
    for (opf::object* column : columns) {
        if (!isStructured(column, column_type)) {
            out.push_back(column);
            continue;
        }
        if (include_structured) out.push_back(column);
        appendLeaves(column, column_type, out, include_structured);
    }
}

}  // namespace

opf::object* NBXTableOrViewDomain::ofType(const opf::object* o) {
    return NBXObject::referenceProp(o, property::datatype);
}

opf::object* NBXTableOrViewDomain::underTable(const opf::object* o) {
    return NBXObject::referenceProp(o, property::under_table);
}

std::string NBXTableOrViewDomain::oidColumnName(const opf::object* o) {
    return NBXObject::stringProp(o, property::oid_column_name);
}

// The datatype-user rule comes first.
bool NBXTableOrViewDomain::typedTableAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (!database_objects::NBXTypeUser::allowsPropToBeSet(o, property_id)) return false;
    switch (property_id) {
    case property::datatype: return NBXDatabase::supportsCompositeType(NBXObject::databaseType(o));
    case property::under_table: {
        const opf::object* base = ofType(o);
        return base != nullptr && NBXObject::referenceProp(base, property::extends_type) != nullptr;
    }
    case property::oid_column_name: return isObjectType(o) && underTable(o) == nullptr;
    default: return true;
    }
}

bool NBXTableOrViewDomain::typedTableOrViewIsComplete(const opf::object* o, std::string* text) {
    if (!isObjectType(o) || ofType(o) != nullptr) return true;
    if (text != nullptr) {
        if (!text->empty()) *text += '\n';
        *text += NBXObject::metaName(o) + " " + opf::object_full_path_name(o) +
                 " is an Object type, but has not been assigned a datatype.";
    }
    return false;
}

void NBXTableOrViewDomain::leafColumns(const opf::object* table, std::vector<opf::object*>& out,
                                       bool include_structured) {
    if (table == nullptr) return;
    appendLeaves(table, columnType(table), out, include_structured);
}

opf::object* NBXTableOrViewDomain::leafColumn(const opf::object* table, const std::string& name) {
    std::vector<opf::object*> leaves;
    leafColumns(table, leaves, false);
    for (opf::object* leaf : leaves) {
        if (opf::equals_no_case(NBXObject::stringProp(leaf, property::name), name)) return leaf;
    }
    return nullptr;
}

void NBXTableOrViewDomain::leafColumnNames(const opf::object* table, std::vector<std::string>& out) {
    std::vector<opf::object*> leaves;
    leafColumns(table, leaves, false);
    for (const opf::object* leaf : leaves) out.push_back(opf::object_full_path_name(leaf, table));
}

}  // namespace nbx::tables
