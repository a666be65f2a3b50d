// What pages and the key and relation semantics ask of a column besides its
// lineage: whether it may be a key or index member, whether it is or holds
// primary-key columns, the relations that start or end at it, the text of its
// datatype or template, and the parent optionality it gives its relations.

#include <algorithm>

#include "hooks/columns/column_nullability.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_base.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::columns {

namespace {

using relations::NBXTableOrViewRelation;

constexpr std::uint32_t generic_database = 34;
constexpr std::uint32_t key_queries_type_kind = 227;  // of a Type: 1 scalar, 2 object, 5 alias, 7 enum, ...
constexpr std::int32_t key_queries_object_type_kind = 2;

std::uint32_t kindOrGeneric(const opf::object* o) {
    const std::uint32_t kind = NBXObject::databaseType(o);
    return kind != 0 ? kind : generic_database;
}

// The owner, or the owner's table when the owner is not a table or view kind.
const opf::object* memberTable(const opf::object* column) {
    const opf::object* owner = column != nullptr ? column->owner() : nullptr;
    if (owner == nullptr) return nullptr;
    return object_rules::isTableOrViewDomain(owner->type()) ? owner : NBXObject::ownerTable(owner);
}

// The attribute columns of a column whose datatype is an object type.
std::vector<opf::object*> ownTypeChildren(const opf::object* column) {
    std::vector<opf::object*> out;
    opf::children_by_type(column, out, column->type());
    return out;
}

// The relations whose parent table is the table.
std::vector<opf::object*> relationsFromTable(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableBase::childRelations(table, out);
    return out;
}

// The relations in which the table is the child.
std::vector<opf::object*> relationsIntoTable(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableBase::allParentRelations(table, out);
    return out;
}

// The column of the relation's first reference pair on the given side.
const opf::object* firstPairColumn(const opf::object* relation, std::uint32_t side) {
    const opf::object* pair = relation->child_at(meta_type::member, 0);
    return relations::referenceOf(pair, side);
}

}  // namespace

bool NBXTableOrViewColumn::canBeKeyMember(const opf::object* column) {
    if (column == nullptr || NBXObject::tableOrTableDomainOwner(column) == nullptr) return false;
    const bool view_kind = column->type() == meta_type::view_column || column->type() == meta_type::mview_column;
    if (view_kind && relations::referenceOf(column, relations::prop::datatype) == nullptr) return true;
    return NBXDatabase::canBeKeyMember(kindOrGeneric(column), column);
}

bool NBXTableOrViewColumn::canBeKeyMember(const std::vector<opf::object*>& columns) {
    if (columns.empty()) return false;
    for (const opf::object* column : columns)
        if (!canBeKeyMember(column)) return false;
    return true;
}

bool NBXTableOrViewColumn::canBeIndexMember(const opf::object* column) {
    if (memberTable(column) == nullptr) return false;
    return NBXDatabase::canBeIndexMember(kindOrGeneric(column), column);
}

opf::object* NBXTableOrViewColumn::refRelation(const opf::object* column) {
    return relations::referenceOf(column, relations::prop::ref_relation);
}

bool NBXTableOrViewColumn::setRefRelation(opf::object* column, opf::object* relation) {
    if (column == nullptr) return false;
    if (relation == nullptr)
        return !column->has_local_property(relations::prop::ref_relation) ||
               column->delete_property(relations::prop::ref_relation);
    return column->set_property(relations::prop::ref_relation, opf::reference_property(relation));
}

void NBXTableOrViewColumn::firstParentColumnViaRelations(const opf::object* column, std::vector<opf::object*>& out) {
    if (column == nullptr) return;
    for (opf::object* relation : relationsFromTable(NBXObject::ownerTable(column)))
        if (firstPairColumn(relation, relations::prop::parent_column) == column) out.push_back(relation);
}

void NBXTableOrViewColumn::firstChildColumnViaRelations(const opf::object* column, std::vector<opf::object*>& out) {
    if (column == nullptr) return;
    for (opf::object* relation : relationsIntoTable(NBXObject::ownerTable(column)))
        if (firstPairColumn(relation, relations::prop::child_column) == column) out.push_back(relation);
}

bool NBXTableOrViewColumn::isOrHasPKCol(const opf::object* column, const opf::object* key) {
    if (column == nullptr) return false;
    const opf::object* datatype = relations::referenceOf(column, relations::prop::datatype);
    if (datatype == nullptr) return isPK(column);
    switch (opf::value_of<std::int32_t>(*datatype, key_queries_type_kind, 0)) {
    case 1:
    case 5:
    case 7: return key == nullptr ? isPK(column) : keys::NBXKeyConstraint::usesColumn(key, column);
    case key_queries_object_type_kind:
        for (const opf::object* attribute : ownTypeChildren(column))
            if (isOrHasPKCol(attribute, key)) return true;
        return false;
    default: return false;
    }
}

bool NBXTableOrViewColumn::isOrHasNonPKCol(const opf::object* column, const opf::object* key) {
    if (column == nullptr) return false;
    const opf::object* datatype = relations::referenceOf(column, relations::prop::datatype);
    if (datatype == nullptr) return !isPK(column);
    switch (opf::value_of<std::int32_t>(*datatype, key_queries_type_kind, 0)) {
    case 1:
    case 5:
    case 7: return key == nullptr ? !isPK(column) : !keys::NBXKeyConstraint::usesColumn(key, column);
    case key_queries_object_type_kind: {
        const std::vector<opf::object*> attributes = ownTypeChildren(column);
        if (attributes.empty()) return true;
        for (const opf::object* attribute : attributes)
            if (!isOrHasPKCol(attribute, key)) return true;
        return false;
    }
    default: return true;
    }
}

// The chain of first inherits-from entries is walked with a visited set, so a
// damaged file with a loop in it ends the walk too.
std::string NBXTableOrViewColumn::datatypeDomain(const opf::object* column) {
    std::vector<const opf::object*> seen;
    for (const opf::object* o = column; o != nullptr; o = o->inherits_from_at(0)) {
        if (std::find(seen.begin(), seen.end(), o) != seen.end()) break;
        seen.push_back(o);
        if (o->has_local_property(relations::prop::datatype)) {
            const opf::object* datatype = relations::referenceOf(o, relations::prop::datatype);
            return NBXDatabase::datatypeDisplayName(kindOrGeneric(column), o, datatype, false);
        }
        const opf::object* first = o->inherits_from_at(0);
        if (NBXDomain::isDomain(first)) return opf::object_name(first);
    }
    return "<none>";
}

opf::object* NBXTableOrViewColumn::datatypeDomainObj(const opf::object* column) {
    std::vector<const opf::object*> seen;
    for (const opf::object* o = column; o != nullptr; o = o->inherits_from_at(0)) {
        if (std::find(seen.begin(), seen.end(), o) != seen.end()) break;
        seen.push_back(o);
        if (o->has_local_property(relations::prop::datatype))
            return relations::referenceOf(o, relations::prop::datatype);
        opf::object* first = o->inherits_from_at(0);
        if (NBXDomain::isDomain(first)) return first;
    }
    return nullptr;
}

bool NBXTableOrViewColumn::syncRelationOptionality(opf::object* column) {
    if (column == nullptr || column->model() == nullptr || NBXModel::modelState(column->model()) != NBXModel::Normal)
        return true;
    for (opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        std::vector<opf::object*> columns;
        NBXTableOrViewRelation::childColumns(relation, columns);
        const opf::short_property optionality(NBXColumns::nulls_allowed_rel(columns) ? 0 : 1);
        if (!relation->refresh_property(relations::prop::parent_optionality, &optionality, nullptr)) return false;
    }
    return true;
}

}  // namespace nbx::columns
