// The REF relation of a REF column: a REF column whose values are scoped to
// a table keeps one 77 REF Relation under its own table that points at the
// scope table, exactly while it needs one.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/ref_relation.h"
#include "hooks/relations/relation_base.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::columns {

namespace {

using relations::NBXRefRelation;
using relations::NBXRelationBase;

constexpr std::uint32_t ref_column_reference_type = 301;
constexpr std::uint32_t ref_column_constraint_type = 302;  // 0 SCOPE IS, 1 WITH ROWID, 2 REFERENCES; -1 when unset
constexpr std::uint32_t ref_column_scope_table = 303;
constexpr std::int16_t scope_is = 0;
constexpr std::int16_t ref_column_references = 2;

// A REF column with a Reference Type and a scope table needs a REF relation;
// in Oracle only when its REF constraint scopes or references the table.
bool needsRefRelation(const opf::object* column) {
    if (!database_objects::NBXTypeUserProperties::isRef(column) ||
        relations::referenceOf(column, ref_column_reference_type) == nullptr)
        return false;
    if (relations::referenceOf(column, ref_column_scope_table) == nullptr) return false;
    if (!NBXDatabaseOracle::isOracleDatabase(NBXObject::databaseType(column))) return true;
    const std::int16_t constraint = opf::value_of<std::int16_t>(*column, ref_column_constraint_type, -1);
    return constraint == scope_is || constraint == ref_column_references;
}

opf::object* createRefRelation(opf::object* column) {
    opf::object* table = NBXObject::ownerTable(column);
    if (table == nullptr) return nullptr;
    opf::object* relation = opf::framework::instance().create_object(meta_type::ref_relation, table);
    if (relation == nullptr || !NBXRefRelation::setRefColumn(relation, column) ||
        !NBXTableOrViewColumn::setRefRelation(column, relation))
        return nullptr;
    return relation;
}

}  // namespace

opf::object* NBXTableOrViewColumn::updateRefRelation(opf::object* column) {
    if (column == nullptr) return nullptr;
    opf::object* relation = refRelation(column);
    if (!needsRefRelation(column)) {
        if (relation == nullptr) return nullptr;
        if (relation->state() == opf::state_normal && !opf::framework::instance().delete_object(relation))
            return nullptr;
        // The column lets go of the relation it no longer has.
        if (column->state() == opf::state_normal && !setRefRelation(column, nullptr)) return nullptr;
        return relation;
    }
    if (relation == nullptr) relation = createRefRelation(column);
    if (relation == nullptr) return nullptr;
    opf::object* scope = relations::referenceOf(column, ref_column_scope_table);
    if (NBXRelationBase::parentTable(relation) != scope && !NBXRelationBase::setParentTable(relation, scope))
        return nullptr;
    return relation;
}

}  // namespace nbx::columns
