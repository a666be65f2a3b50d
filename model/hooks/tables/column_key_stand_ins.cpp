// Stand-ins for the column-key, key-constraint and relation functions the
// table semantics call, reading the model directly until those semantics
// exist here.

#include "hooks/tables/column_key_stand_ins.h"

#include <vector>

#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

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

bool isViewOrMView(std::uint32_t t) {
    return t == type::view || t == type::materialized_view || t == type::internal_view;
}

}  // namespace nbx::tables::stand_in
