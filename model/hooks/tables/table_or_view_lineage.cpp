// The foreign-key lineage seen from a table: its foreign-key columns, the
// tables and columns its relations lead to, whether it is nested, and taking
// a column out of its keys and indexes.

#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation_base.h"
#include "hooks/views/view_or_mview.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

using column_walk = void (*)(const opf::object*, std::vector<opf::object*>&, bool);

void walkColumns(const opf::object* table, std::vector<opf::object*>& out, bool first_only, column_walk walk) {
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    for (const opf::object* column : columns) {
        walk(column, out, first_only);
        if (first_only && !out.empty()) return;
    }
}

// A primary-key column that an identifying relation migrated stays in the
// key: the relation owns that membership.
bool keepsMembership(const opf::object* key, const opf::object* column) {
    return NBXObject::shortProp(key, property::key_type, unique_key_type) == primary_key_type &&
           columns::NBXTableOrViewColumn::isFK(column) && columns::NBXTableOrViewColumn::idRelation(column) != nullptr;
}

bool removeFromKeys(opf::object* table, opf::object* column) {
    std::vector<opf::object*> keys;
    NBXTableOrViewDomain::keys(table, keys);
    for (opf::object* key : keys) {
        if (keepsMembership(key, column)) continue;
        if (!keys::NBXKeyConstraint::removeColumn(key, column)) return false;
    }
    return true;
}

// The index implements a key that keeps the column: deleting the column's
// member there would take the column out of that key after all.
bool implementsKeyKeeping(const opf::object* index, const opf::object* column) {
    const opf::object* key = keys::NBXIndex::keyConstraint(index);
    return key != nullptr && key->type() == type::key_constraint && keepsMembership(key, column);
}

bool removeIndexMembers(opf::object* table, const opf::object* column) {
    std::vector<opf::object*> indexes;
    opf::children_by_type(table, indexes, type::index);
    for (const opf::object* index : indexes) {
        if (implementsKeyKeeping(index, column)) continue;
        opf::object* member = keys::NBXIndex::containsCol(index, column);
        if (member == nullptr || member->state() == opf::state_being_deleted) continue;
        if (!opf::framework::instance().delete_object(member)) return false;
    }
    return true;
}

}  // namespace

bool NBXTableOrView::isTableOrView(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::materialized_view:
    case type::internal_table:
    case type::type_table: return true;
    default: return views::NBXViewOrMView::isViewOrMView(t);
    }
}

bool NBXTableOrView::isTableOrView(const opf::object* o) { return o != nullptr && isTableOrView(o->type()); }

bool NBXTableOrView::hasFKs(const opf::object* table) {
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    for (const opf::object* column : columns) {
        if (columns::NBXTableOrViewColumn::isFK(column)) return true;
    }
    return false;
}

bool NBXTableOrView::isNested(const opf::object* table) {
    if (table == nullptr || table->owner() == nullptr) return true;
    const opf::object* owner = table->owner();
    return owner->model() == nullptr || owner->model()->as_object() != owner;
}

void NBXTableOrView::allChildTables(const opf::object* table, std::vector<opf::object*>& out, bool first_only) {
    std::vector<opf::object*> relation_list;
    getObjectVectorPropValue(table, property::parent_to_relations, relation_list);
    for (const opf::object* relation : relation_list) {
        opf::object* child = relations::NBXRelationBase::childTable(relation);
        if (child == nullptr) continue;
        out.push_back(child);
        if (first_only) return;
    }
}

void NBXTableOrView::allChildColumns(const opf::object* table, std::vector<opf::object*>& out, bool first_only) {
    walkColumns(table, out, first_only, &columns::NBXTableOrViewColumn::allChildColumns);
}

void NBXTableOrView::allParentColumns(const opf::object* table, std::vector<opf::object*>& out, bool first_only) {
    walkColumns(table, out, first_only, &columns::NBXTableOrViewColumn::allParentColumns);
}

bool NBXTableOrView::removeColumnFromKeysAndIndexes(opf::object* table, opf::object* column) {
    if (table == nullptr || column == nullptr) return true;
    if (table->type() != type::table_template && !removeFromKeys(table, column)) return false;
    return removeIndexMembers(table, column);
}

}  // namespace nbx::tables
