// What a column is and which types go with it: attribute and
// existence-dependent columns, the outermost column of a nested one, the
// table and template types of a column type, and the index and deletion
// questions pages ask of a column.

#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_property_ids.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx::columns {

namespace {

constexpr std::uint32_t kinds_generic_database = 34;

bool kindsIsColumnType(std::uint32_t t) {
    return t == meta_type::column || t == meta_type::view_column || t == meta_type::mview_column;
}

std::uint32_t kindsKindOrGeneric(const opf::object* o) {
    const std::uint32_t kind = NBXObject::databaseType(o);
    return kind != 0 ? kind : kinds_generic_database;
}

}  // namespace

bool NBXTableOrViewColumn::isAttributeColumn(const opf::object* column) {
    if (column == nullptr) return false;
    std::vector<opf::object*> entries;
    column->inherits_from_list(entries);
    for (const opf::object* entry : entries)
        if (entry != nullptr && entry->type() == meta_type::type_attribute) return true;
    return false;
}

bool NBXTableOrViewColumn::isExistenceDependentOnInheritence(const opf::object* column) {
    if (column == nullptr) return false;
    if (isAttributeColumn(column)) return true;
    const bool table_or_mview_column = column->type() == meta_type::column || column->type() == meta_type::mview_column;
    if (table_or_mview_column && isFK(column)) return true;
    return NBXObject::isExistenceDependentOnInheritence(column);
}

bool NBXTableOrViewColumn::isExistenceDependent(const opf::object* column) {
    return isExistenceDependentOnInheritence(column);
}

opf::object* NBXTableOrViewColumn::topLevelColumn(const opf::object* column) {
    const opf::object* top = column;
    while (top != nullptr && top->owner() != nullptr && kindsIsColumnType(top->owner()->type())) top = top->owner();
    return const_cast<opf::object*>(top);
}

std::uint32_t NBXTableOrViewColumn::tableType(std::uint32_t column_type) {
    switch (column_type) {
    case meta_type::column: return meta_type::table;
    case meta_type::view_column: return meta_type::view;
    case meta_type::mview_column: return meta_type::materialized_view;
    default: return 0;
    }
}

std::uint32_t NBXTableOrViewColumn::domainType(std::uint32_t type) {
    switch (type) {
    case meta_type::column:
    case meta_type::column_template:
    case meta_type::type: return meta_type::column_template;
    case meta_type::view_column: return meta_type::view_column_template;
    case meta_type::mview_column: return meta_type::mview_column_template;
    default: return 0;
    }
}

bool NBXTableOrViewColumn::userCanDeleteProperty(const opf::object* column, std::uint32_t property_id) {
    return property_id != relations::prop::not_null || !isPK(column);
}

bool NBXTableOrViewColumn::canBeIncludedInIndexNonKeyIncludedColumns(const opf::object* column,
                                                                     const opf::object* index) {
    if (column == nullptr || keys::NBXIndex::containsCol(index, column) != nullptr) return false;
    if (relations::referenceOf(column, relations::prop::datatype) == nullptr) return false;
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kindsKindOrGeneric(column))) return true;
    return canBeIndexMember(column);
}

}  // namespace nbx::columns
