#include "hooks/keys/stand_ins.h"

#include "hooks/keys/key_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys::stand_in {

namespace {

void referencedObjects(const opf::object* o, std::uint32_t property_id, std::vector<opf::object*>& out) {
    const opf::value_ref value = o->read_property(property_id);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        if (reference != nullptr && reference->value() != nullptr) out.push_back(reference->value());
    }
}

bool isIdentifying(const opf::object* relation) {
    return NBXObject::shortProp(relation, prop::relation_type, 1) == prop::relation_identifying;
}

}  // namespace

bool isFKColumn(const opf::object* column) { return object_rules::isForeignKeyColumn(column); }

opf::object* identifyingRelation(const opf::object* column) {
    if (column == nullptr) return nullptr;
    std::vector<opf::object*> relations;
    referencedObjects(column, prop::relations, relations);
    for (opf::object* relation : relations) {
        if (relation->type() == meta_type::relation && isIdentifying(relation)) return relation;
    }
    return nullptr;
}

opf::object* parentColumnFromChildColumn(const opf::object* relation, const opf::object* column) {
    if (relation == nullptr || column == nullptr) return nullptr;
    std::vector<opf::object*> pairs;
    opf::children_by_type(relation, pairs, meta_type::member);
    for (const opf::object* pair : pairs) {
        if (NBXObject::referenceProp(pair, prop::child_column) == column) {
            return NBXObject::referenceProp(pair, prop::parent_column);
        }
    }
    return nullptr;
}

void relationChildColumns(const opf::object* relation, std::vector<opf::object*>& out) {
    if (relation == nullptr) return;
    std::vector<opf::object*> pairs;
    opf::children_by_type(relation, pairs, meta_type::member);
    for (const opf::object* pair : pairs) out.push_back(NBXObject::referenceProp(pair, prop::child_column));
}

opf::object* parentKey(const opf::object* relation) {
    if (relation == nullptr) return nullptr;
    const bool migrates_index = NBXObject::shortProp(relation, prop::migrate_option, 0) == prop::migrate_parent_index;
    return NBXObject::referenceProp(relation, migrates_index ? prop::parent_index : prop::parent_key);
}

bool tableIsExistenceDependent(const opf::object* table) {
    if (table == nullptr) return false;
    const std::size_t count = table->num_children_of_type(meta_type::relation);
    for (std::size_t i = 0; i < count; ++i) {
        if (isIdentifying(table->child_at(meta_type::relation, static_cast<std::uint32_t>(i)))) return true;
    }
    return false;
}

void childRelationsOfTable(const opf::object* table, std::vector<opf::object*>& out) {
    if (table != nullptr) referencedObjects(table, prop::parent_to_relations, out);
}

bool setColumnLogicalPosition(opf::object* table, const opf::object* column, std::uint32_t position) {
    if (table == nullptr || column == nullptr) return true;
    const std::uint32_t from = opf::vector_prop_object_position(table, column, prop::column_pk_non_pk_order);
    const std::uint32_t size = opf::vector_prop_size(table, prop::column_pk_non_pk_order);
    if (from >= size) return true;
    const std::uint32_t to = position < size ? position : size - 1;
    if (from == to) return true;
    return table->move_vecprop_element(prop::column_pk_non_pk_order, from, to);
}

bool rebuildFromParentKey(opf::object*) { return true; }

bool canBeIndexMember(const opf::object* column) {
    // A column without a datatype yet is incomplete, which the column's own
    // checks report; the index does not judge it.
    if (!column->has_property(object_property::datatype)) return true;
    return NBXDatabase::canBeIndexMember(NBXObject::databaseType(column), column);
}

bool partitionableObjectAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }
bool dataspaceUserAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }
bool db2zOSUsingAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }

bool segmentPropAllowed(const opf::object* o, std::uint32_t property_id) {
    if (property_id == prop::pctused) return !NBXObject::boolProp(o, prop::is_iot_index, false);
    if (property_id == prop::logging) return !NBXObject::boolProp(o, prop::temporary, false);
    return true;
}

std::int32_t mysqlEngine(const opf::object* o) { return o != nullptr ? NBXObject::intProp(o, prop::engine) : 0; }

opf::object* columnOfType(const opf::object* column) {
    opf::object* datatype = NBXObject::referenceProp(column, prop::datatype);
    return datatype != nullptr && datatype->type() == meta_type::type ? datatype : nullptr;
}

std::int16_t typeKind(const opf::object* type) { return NBXObject::shortProp(type, prop::type_kind, 0); }

std::int16_t partitioningType(const opf::object* table) {
    return NBXObject::shortProp(table, prop::partitioning_type, 0);
}

bool hashPartitionsByQuantity(const opf::object* table) {
    return NBXObject::boolProp(table, prop::partition_by_quantity, false);
}

}  // namespace nbx::keys::stand_in
