// The static functions of NBXKeyConstraint: reading and editing a key's
// ordered column list (312) and comparing it with an index.

#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_base.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

bool NBXKeyConstraint::isKeyConstraint(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::key_constraint;
}

opf::object* NBXKeyConstraint::index(const opf::object* key) { return NBXObject::referenceProp(key, prop::key_index); }

NBXKeyConstraint::TYPE NBXKeyConstraint::type(const opf::object* key) {
    return NBXObject::shortProp(key, prop::key_type, Unique) == Primary ? Primary : Unique;
}

bool NBXKeyConstraint::setType(opf::object* key, TYPE type) {
    return key != nullptr && key->set_property(prop::key_type, opf::short_property(type));
}

std::uint32_t NBXKeyConstraint::columnPosition(const opf::object* key, const opf::object* column) {
    if (key == nullptr || column == nullptr) return not_found;
    const std::uint32_t position = opf::vector_prop_object_position(key, column, prop::key_columns);
    return position < opf::vector_prop_size(key, prop::key_columns) ? position : not_found;
}

bool NBXKeyConstraint::usesColumn(const opf::object* key, const opf::object* column) {
    return columnPosition(key, column) != not_found;
}

bool NBXKeyConstraint::addColumn(opf::object* key, opf::object* column) {
    if (key == nullptr || column == nullptr) return false;
    if (usesColumn(key, column)) return true;
    return key->append_vecprop_element(prop::key_columns, opf::reference_property(column));
}

bool NBXKeyConstraint::removeColumn(opf::object* key, opf::object* column) {
    if (key == nullptr || column == nullptr) return false;
    const std::uint32_t position = columnPosition(key, column);
    if (position == not_found) return true;
    if (!column->set_property(prop::removing_column_from_key, opf::bool_property(true))) return false;
    const bool removed = key->delete_vecprop_element(prop::key_columns, position);
    // A refused removal rolled the transaction back, the mark with it.
    if (!removed) return false;
    return column->delete_property(prop::removing_column_from_key);
}

bool NBXKeyConstraint::canRemoveColumn(const opf::object* key, const opf::object* column) {
    if (type(key) != Primary || !columns::NBXTableOrViewColumn::isFK(column)) return true;
    const opf::object* relation = columns::NBXTableOrViewColumn::idRelation(column);
    if (relation == nullptr) return true;
    const opf::object* parent_column = relations::NBXTableOrViewRelation::parentColumnFromChildColumn(relation, column);
    if (parent_column == nullptr) return true;
    return parent_column->has_local_property(prop::removing_column_from_key);
}

void NBXKeyConstraint::columns(const opf::object* key, std::vector<opf::object*>& out) {
    if (key == nullptr) return;
    const opf::value_ref value = key->read_property(prop::key_columns);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        if (reference != nullptr && reference->value() != nullptr) out.push_back(reference->value());
    }
}

opf::object* NBXKeyConstraint::columnAtPosition(const opf::object* key, std::uint32_t position) {
    return opf::object_at_vector_prop_pos(key, prop::key_columns, position);
}

bool NBXKeyConstraint::changeColumnPosition(opf::object* key, const opf::object* column, std::uint32_t position) {
    const std::uint32_t from = columnPosition(key, column);
    if (from == not_found) return false;
    const std::uint32_t size = opf::vector_prop_size(key, prop::key_columns);
    const std::uint32_t to = size != 0 && position >= size ? size - 1 : position;
    if (to == from) return true;
    return key->move_vecprop_element(prop::key_columns, from, to);
}

bool NBXKeyConstraint::moveColumnUp(opf::object* key, const opf::object* column) {
    const std::uint32_t from = columnPosition(key, column);
    if (from == not_found || from == 0) return false;
    return key->move_vecprop_element(prop::key_columns, from, from - 1);
}

bool NBXKeyConstraint::moveColumnDown(opf::object* key, const opf::object* column) {
    const std::uint32_t from = columnPosition(key, column);
    if (from == not_found || from + 1 >= opf::vector_prop_size(key, prop::key_columns)) return false;
    return key->move_vecprop_element(prop::key_columns, from, from + 1);
}

bool NBXKeyConstraint::hasSameColumnsAsIndex(const opf::object* key, const opf::object* index) {
    std::vector<opf::object*> key_columns;
    columns(key, key_columns);
    return NBXIndex::hasSameColumns(index, key_columns);
}

bool NBXKeyConstraint::hasSameMemberOrderAsIndex(const opf::object* key, const opf::object* index) {
    std::vector<opf::object*> key_columns;
    columns(key, key_columns);
    return NBXIndex::membersFollowColumnOrder(index, key_columns);
}

bool NBXKeyConstraint::setIndex(opf::object* key, opf::object* index) {
    if (key == nullptr) return false;
    if (index == nullptr) return key->delete_property(prop::key_index);
    if (NBXKeyConstraint::index(key) == index) return true;
    return key->set_property(prop::key_index, opf::reference_property(index));
}

void NBXKeyConstraint::childRelations(const opf::object* key, std::vector<opf::object*>& out) {
    const opf::object* owner = key != nullptr ? key->owner() : nullptr;
    if (owner == nullptr) return;
    if (!object_rules::isTableKind(owner->type()) && owner->type() != meta_type::view &&
        owner->type() != meta_type::internal_view) {
        return;
    }
    std::vector<opf::object*> relations;
    tables::NBXTableBase::childRelations(owner, relations);
    for (opf::object* relation : relations) {
        if (relation->type() == meta_type::relation && relations::NBXTableOrViewRelation::parentKey(relation) == key)
            out.push_back(relation);
    }
}

bool NBXKeyConstraint::keyConstraintComplete(const opf::object* key, std::string* reasons) {
    if (opf::vector_prop_size(key, prop::key_columns) != 0) return true;
    if (reasons != nullptr) {
        if (!reasons->empty()) *reasons += '\n';
        *reasons += NBXObject::metaName(key) + " " + opf::object_full_path_name(key) + " does not have any members.";
    }
    return false;
}

}  // namespace nbx::keys
