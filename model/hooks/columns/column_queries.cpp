// What other parts ask of a column: is it one, its LOB storage, its Not
// Null Constraint, the keys and indexes of its table that hold it, and the
// DB2 eligibility tests.

#include <algorithm>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation_base.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

constexpr std::uint32_t db2_luw_7 = 210;
constexpr std::uint32_t internal_table = 245;
constexpr std::uint32_t type_table = 302;

bool isTableKind(std::uint32_t t) {
    return t == type::table || t == type::materialized_view || t == internal_table || t == type_table;
}

bool indexHoldsColumn(const opf::object* index, const opf::object* column) {
    return keys::NBXIndex::containsCol(index, column) != nullptr;
}

bool keyHoldsColumn(const opf::object* key, const opf::object* column) {
    return keys::NBXKeyConstraint::columnPosition(key, column) != keys::NBXKeyConstraint::not_found;
}

void childrenHolding(const opf::object* column, std::uint32_t child_type,
                     bool (*holds)(const opf::object*, const opf::object*), std::vector<opf::object*>& out) {
    const opf::object* owner = column != nullptr ? column->owner() : nullptr;
    if (owner == nullptr || !isTableKind(owner->type())) return;
    const std::size_t count = owner->num_children_of_type(child_type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = owner->child_at(child_type, static_cast<std::uint32_t>(i));
        if (holds(child, column)) out.push_back(child);
    }
}

}  // namespace

bool NBXColumn::isColumn(std::uint32_t t) { return t == type::column || t == type::mview_column; }

bool NBXColumn::isColumn(const opf::object* o) { return o != nullptr && isColumn(o->type()); }

bool NBXColumn::isColumn(const std::vector<opf::object*>& objects) {
    if (objects.empty()) return false;
    for (const opf::object* o : objects)
        if (!isColumn(o)) return false;
    return true;
}

bool NBXColumn::isExistenceDependent(const opf::object* column) {
    if (column == nullptr) return false;
    if (NBXObject::isExistenceDependentOnInheritence(column)) return true;
    const opf::object* owner = column->owner();
    return owner != nullptr && isTableKind(owner->type()) && isColumn(owner->owner());
}

opf::object* NBXColumn::lobStorage(const opf::object* column) {
    if (column == nullptr || column->type() == type::column_template) return nullptr;
    if (!database_objects::NBXTypeUser::isLob(column) && !database_objects::NBXTypeUser::isVarray(column))
        return nullptr;
    return column->child_at(type::lob_storage, 0);
}

bool NBXColumn::isLobItem(const opf::object* column) {
    return isColumn(column) &&
           (database_objects::NBXTypeUser::isLob(column) || database_objects::NBXTypeUser::isVarray(column));
}

opf::object* NBXColumn::notNullConstraint(const opf::object* column) {
    return column != nullptr ? column->child_at(type::not_null_constraint, 0) : nullptr;
}

opf::object* NBXColumn::createNotNullConstraint(opf::object* column) {
    if (column == nullptr) return nullptr;
    if (opf::object* existing = notNullConstraint(column)) return existing;
    opf::object* constraint = opf::framework::instance().create_object(type::not_null_constraint, column);
    if (constraint == nullptr) return nullptr;
    if (!constraint->set_property(generate_name, opf::bool_property(false))) return nullptr;
    return constraint;
}

void NBXColumn::indexes(const opf::object* column, std::vector<opf::object*>& out) {
    childrenHolding(column, type::index, &indexHoldsColumn, out);
}

void NBXColumn::keys(const opf::object* column, std::vector<opf::object*>& out) {
    childrenHolding(column, type::key_constraint, &keyHoldsColumn, out);
}

bool NBXColumn::canBeDB2DimensionColumn(const opf::object* column) {
    return NBXDatabase::canBeIndexMember(db2_luw_7, column) &&
           !NBXObject::boolProp(column, row_change_timestamp, false);
}

bool NBXColumn::canBeTriggerUpdateColumn(const opf::object* column) {
    return NBXDatabase::canBeIndexMember(NBXObject::databaseType(column), column);
}

bool NBXColumn::canBeInDB2KeySequence(const opf::object* column) {
    const std::string name = database_objects::NBXTypeUser::builtinTypeName(column);
    const bool integral = opf::equals_no_case(name, "SMALLINT") || opf::equals_no_case(name, "INT") ||
                          opf::equals_no_case(name, "INTEGER") || opf::equals_no_case(name, "BIGINT");
    return integral && NBXObject::boolProp(column, not_null, false);
}

bool NBXColumn::canBeIncludedInDB2DistributionKey(const opf::object* column) {
    return NBXDatabase::canBeIndexMember(db2_luw_7, column);
}

std::vector<opf::object*>& NBXColumnsToDelete::cols_to_delete() {
    static std::vector<opf::object*> columns;
    return columns;
}

std::size_t NBXColumnsToDelete::collectColsToDelete(const opf::model& model) {
    std::vector<opf::object*>& listed = cols_to_delete();
    listed.clear();
    std::vector<opf::object*> all;
    model.all_objects(all);
    std::vector<opf::object*> column_relations;
    for (opf::object* o : all) {
        if (o->type() != type::column || o->state() != opf::state_normal) continue;
        column_relations.clear();
        getObjectVectorPropValue(o, column_property::relations, column_relations);
        // A reference the file named but no object answered stays empty.
        const bool one_is_there =
            std::any_of(column_relations.begin(), column_relations.end(), [](const opf::object* relation) {
                return relation != nullptr && relation->state() == opf::state_normal &&
                       relations::NBXRelationBase::isRelationBase(relation);
            });
        if (!column_relations.empty() && !one_is_there) listed.push_back(o);
    }
    return listed.size();
}

}  // namespace nbx::columns
