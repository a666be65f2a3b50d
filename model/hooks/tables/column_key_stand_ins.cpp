// Stand-ins for the column-key, key-constraint and relation functions the
// table semantics call, reading the model directly until those semantics
// exist here.

#include "hooks/tables/column_key_stand_ins.h"

#include <optional>
#include <string_view>
#include <vector>

#include "catalog/object_queries.h"

#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::tables::stand_in {

namespace type = meta_type;

std::uint32_t keyColumnPosition(const opf::object* key, const opf::object* column) {
    if (key == nullptr || column == nullptr) return not_found;
    return opf::vector_prop_object_position(key, column, property::key_columns);
}

std::uint32_t keyColumnCount(const opf::object* key) {
    return key != nullptr ? opf::vector_prop_size(key, property::key_columns) : 0;
}

namespace {

opf::object* columnTable(const opf::object* column) {
    if (column == nullptr || column->owner() == nullptr) return nullptr;
    opf::object* owner = column->owner();
    return NBXTableOrViewDomain::isTableOrViewDomain(owner) ? owner : NBXObject::ownerTable(owner);
}

}  // namespace

bool isPkColumn(const opf::object* column) {
    const opf::object* table = columnTable(column);
    if (table == nullptr) return false;
    return keyColumnPosition(NBXTableOrViewDomain::pkConstraint(table), column) != not_found;
}

bool isFkColumn(const opf::object* column) { return object_rules::isForeignKeyColumn(column); }

opf::object* identifyingRelation(const opf::object* column) {
    std::vector<opf::object*> relation_list;
    getObjectVectorPropValue(column, property::relations, relation_list);
    for (opf::object* relation : relation_list) {
        const std::int16_t kind = relationType(relation);
        if (relation != nullptr && (kind == relation_identifying || kind == relation_subcat_type)) return relation;
    }
    return nullptr;
}

bool canBeKeyMember(const opf::object* column) {
    if (NBXObject::tableOrTableDomainOwner(column) == nullptr) return false;
    if ((column->type() == type::view_column || column->type() == type::mview_column) &&
        !column->has_property(property::datatype)) {
        return true;
    }
    return NBXDatabase::canBeKeyMember(NBXObject::databaseType(column), column);
}

bool setIsPk(opf::object* column, bool add) {
    if (add == isPkColumn(column)) return true;
    opf::object* table = columnTable(column);
    if (table == nullptr) return !add;
    opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
    if (add) {
        if (key == nullptr) key = NBXTableOrViewDomain::createPkConstraint(table);
        return key != nullptr && key->append_vecprop_element(property::key_columns, opf::reference_property(column));
    }
    return key->delete_vecprop_element(property::key_columns, keyColumnPosition(key, column));
}

bool changeKeyColumnPosition(opf::object* key, opf::object* column, std::uint32_t position) {
    const std::uint32_t current = keyColumnPosition(key, column);
    if (current == not_found || position >= keyColumnCount(key)) return false;
    if (current == position) return true;
    return key->move_vecprop_element(property::key_columns, current, position);
}

bool setKeyType(opf::object* key, std::int16_t kind) {
    return key != nullptr && key->set_property(property::key_type, opf::short_property(kind));
}

namespace {

bool appendOnce(std::vector<opf::object*>& out, opf::object* column) {
    if (column == nullptr) return false;
    for (const opf::object* listed : out) {
        if (listed == column) return false;
    }
    out.push_back(column);
    return true;
}

// The other end of the relation's first reference pair whose `from` end
// is the column.
opf::object* pairedColumn(const opf::object* relation, const opf::object* column, std::uint32_t from,
                          std::uint32_t to) {
    std::vector<opf::object*> pairs;
    opf::children_by_type(relation, pairs, type::member);
    for (const opf::object* pair : pairs) {
        if (NBXObject::referenceProp(pair, from) == column) return NBXObject::referenceProp(pair, to);
    }
    return nullptr;
}

}  // namespace

void parentColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only) {
    if (column == nullptr) return;
    std::vector<opf::object*> relation_list;
    getObjectVectorPropValue(column, property::relations, relation_list);
    for (const opf::object* relation : relation_list) {
        if (relation == nullptr) continue;
        opf::object* parent = pairedColumn(relation, column, property::child_column, property::parent_column);
        if (appendOnce(out, parent) && first_only) return;
    }
}

void childColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only) {
    const opf::object* table = columnTable(column);
    if (table == nullptr || table->type() == type::type_table || table->type() == type::table_template) return;
    std::vector<opf::object*> relation_list;
    getObjectVectorPropValue(table, property::parent_to_relations, relation_list);
    for (const opf::object* relation : relation_list) {
        if (relation == nullptr || relation->type() != type::relation) continue;
        opf::object* child = pairedColumn(relation, column, property::parent_column, property::child_column);
        if (appendOnce(out, child) && first_only) return;
    }
}

bool removeKeyColumn(opf::object* key, opf::object* column) {
    const std::uint32_t position = keyColumnPosition(key, column);
    if (position == not_found) return true;
    if (!column->set_property(property::removing_column_from_key, opf::bool_property(true))) return false;
    const bool removed = key->delete_vecprop_element(property::key_columns, position);
    // The marker goes even after a refusal: it is never left stored.
    const bool unmarked = column->delete_property(property::removing_column_from_key);
    return removed && unmarked;
}

opf::object* indexMemberOf(const opf::object* index, const opf::object* column) {
    if (index == nullptr || column == nullptr) return nullptr;
    std::vector<opf::object*> members;
    opf::children_by_type(index, members, type::index_member);
    for (opf::object* member : members) {
        if (NBXObject::referenceProp(member, property::index_member_column) == column) return member;
    }
    return nullptr;
}

bool isRelationBase(std::uint32_t t) {
    switch (t) {
    case type::relation:
    case type::select_from:
    case type::view_relation:
    case type::ref_relation:
    case type::diagram_note_relation:
    case type::inherits_relation_graphics:
    case type::subcat_parent_relation: return true;
    default: return false;
    }
}

opf::object* relationParent(const opf::object* relation) {
    if (relation == nullptr) return nullptr;
    opf::object* parent = nullptr;
    switch (relation->type()) {
    case type::inherits_relation_graphics: getObjectPropValue(relation, property::inherits_from_graphic, parent); break;
    case type::subcat_parent_relation:
        parent = relation->owner() != nullptr ? relation->owner()->owner() : nullptr;
        break;
    default: getObjectPropValue(relation, property::parent_table, parent); break;
    }
    return parent;
}

opf::object* relationChild(const opf::object* relation) { return relation != nullptr ? relation->owner() : nullptr; }

std::int16_t relationType(const opf::object* relation) {
    return NBXObject::shortProp(relation, property::relation_type, relation_non_identifying);
}

bool tableDomainAllowsPropToBeSet(const opf::object* table, std::uint32_t property_id) {
    return NBXTableOrViewDomain::typedTableAllowsPropToBeSet(table, property_id);
}

bool isViewOrMView(std::uint32_t t) {
    return t == type::view || t == type::materialized_view || t == type::internal_view;
}

bool isLobOrVarray(const opf::object* column) {
    constexpr std::int32_t varray_type_kind = 3;
    const opf::object* datatype = catalog::datatypeOf(column);
    if (datatype == nullptr) return false;
    if (datatype->type() == type::type && catalog::typeKind(datatype) == varray_type_kind) return true;
    const opf::object* builtin = catalog::resolveBuiltinType(datatype);
    if (builtin == nullptr) return false;
    const std::optional<NBXMetaDatatype> description = catalog::metaDatatypeOf(builtin);
    return description && description->isLob();
}

bool isNotNullConstraintText(const std::string& text) {
    static constexpr std::string_view suffix = " IS NOT NULL";
    if (text.size() < suffix.size()) return false;
    return opf::equals_no_case(text.substr(text.size() - suffix.size()), std::string(suffix));
}

}  // namespace nbx::tables::stand_in
