#include "hooks/relations/relation_stand_ins.h"

#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::relations::stand_in {

using columns::NBXTableOrViewColumn;

std::vector<opf::object*> keyColumns(const opf::object* key) { return references(key, prop::key_columns); }

bool keyContains(const opf::object* key, const opf::object* column) {
    return key != nullptr && column != nullptr &&
           opf::vector_prop_object_position(key, column, prop::key_columns) != opf::not_found;
}

bool keyAddColumn(opf::object* key, opf::object* column) {
    if (key == nullptr || column == nullptr) return false;
    if (keyContains(key, column)) return true;
    return key->append_vecprop_element(prop::key_columns, opf::reference_property(column));
}

bool keyCanRemoveColumn(const opf::object* key, const opf::object* column) {
    if (opf::value_of<std::int16_t>(*key, prop::key_type, 0) != 1 || !NBXTableOrViewColumn::isFK(column)) return true;
    const opf::object* relation = NBXTableOrViewColumn::idRelation(column);
    if (relation == nullptr) return true;
    const opf::object* parent = NBXTableOrViewRelation::parentColumnFromChildColumn(relation, column);
    return parent == nullptr || parent->has_local_property(prop::removing_column_from_key);
}

bool keyRemoveColumn(opf::object* key, opf::object* column) {
    if (key == nullptr) return false;
    const std::uint32_t at = opf::vector_prop_object_position(key, column, prop::key_columns);
    if (at == opf::not_found) return true;
    if (!keyCanRemoveColumn(key, column)) return false;
    // The column says it is leaving, so that the keys of the tables below
    // let its identifying FK columns go with it.
    const bool marked = !column->has_local_property(prop::removing_column_from_key);
    if (marked && !column->set_property(prop::removing_column_from_key, opf::bool_property(true))) return false;
    if (!key->delete_vecprop_element(prop::key_columns, at)) return false;
    return !marked || column->delete_property(prop::removing_column_from_key);
}

opf::object* createPkConstraint(opf::object* table) {
    if (table == nullptr) return nullptr;
    opf::object* key = opf::framework::instance().create_object(meta_type::key_constraint, table);
    if (key == nullptr) return nullptr;
    if (!key->set_property(prop::key_type, opf::short_property(1))) return nullptr;
    if (!table->set_property(prop::primary_key, opf::reference_property(key))) return nullptr;
    return key;
}

std::vector<opf::object*> tableKeys(const opf::object* table) {
    std::vector<opf::object*> keys;
    if (table != nullptr) opf::children_by_type(table, keys, meta_type::key_constraint);
    return keys;
}

opf::object* tableColumn(const opf::object* table, const std::string& name, const opf::object* except) {
    if (table == nullptr) return nullptr;
    for (const std::uint32_t type : {meta_type::column, meta_type::view_column, meta_type::mview_column}) {
        const std::size_t count = table->num_children_of_type(type);
        for (std::size_t i = 0; i < count; ++i) {
            opf::object* column = table->child_at(type, static_cast<std::uint32_t>(i));
            if (column != except && opf::equals_no_case(opf::object_name(column), name)) return column;
        }
    }
    return nullptr;
}

opf::object* addFKColumn(opf::object* table) {
    if (table == nullptr) return nullptr;
    return opf::framework::instance().create_object(meta_type::column, table);
}

bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation) {
    if (column == nullptr || relation == nullptr) return true;
    if (!opf::defines_property(relation, prop::parent_optionality)) return true;
    const std::int16_t optionality = opf::value_of<std::int16_t>(*relation, prop::parent_optionality, 0);
    if (optionality == 0 || optionality == 2) return true;
    if (opf::value_of<bool>(*column, prop::not_null, false)) return true;
    return column->set_property(prop::not_null, opf::bool_property(true));
}

opf::object* indexMemberFor(const opf::object* index, const opf::object* column) {
    if (index == nullptr || column == nullptr) return nullptr;
    const std::size_t count = index->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* member = index->child_at(meta_type::index_member, static_cast<std::uint32_t>(i));
        if (referenceOf(member, prop::index_member_column) == column) return member;
    }
    return nullptr;
}

opf::object* indexAddColumn(opf::object* index, opf::object* column) {
    if (index == nullptr || column == nullptr) return nullptr;
    opf::object* member = opf::framework::instance().create_object(meta_type::index_member, index);
    if (member == nullptr || !member->set_property(prop::index_member_column, opf::reference_property(column)))
        return nullptr;
    if (member->has_local_property(prop::name) && !member->delete_property(prop::name)) return nullptr;
    return member;
}

bool indexRemoveColumn(opf::object* index, const opf::object* column) {
    opf::object* member = indexMemberFor(index, column);
    if (member == nullptr || member->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(member);
}

bool indexGeneratedByKeyConstraint(const opf::object* index) {
    return index != nullptr && opf::value_of<bool>(*index, prop::auto_generated_by_key, false);
}

bool autoCreateFKIndex(const opf::object* in_model) {
    opf::model* m = in_model != nullptr ? in_model->model() : nullptr;
    const opf::object* root = m != nullptr ? m->as_object() : nullptr;
    return root != nullptr && opf::value_of<bool>(*root, prop::auto_create_fks, false);
}

}  // namespace nbx::relations::stand_in

namespace nbx::relations::stand_in {

bool isTemplate(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case 15:
    case 26:
    case 73:
    case 78:
    case 79:
    case 96:
    case 97:
    case 98:
    case 99:
    case 108:
    case 115:
    case 117:
    case 122:
    case 124:
    case 171:
    case 181:
    case 189:
    case 190:
    case 207:
    case 233:
    case 256:
    case 264:
    case 278:
    case 333:
    case 335:
    case 341:
    case 346:
    case 125:
    case 126:
    case 128:
    case 130:
    case 132:
    case 134:
    case 136:
    case 143:
    case 145:
    case 147:
    case 149:
    case 151:
    case 267:
    case 304: return true;
    default: return false;
    }
}

bool isDeepInhDependent(const opf::object* o) {
    if (o == nullptr) return false;
    const std::shared_ptr<opf::abstract_property> local = o->get_local_property(prop::inheritance_dependent_parents);
    const auto* vec = dynamic_cast<const opf::vector_property*>(local.get());
    return vec != nullptr && !vec->empty();
}

opf::object* matchingChild(const opf::object* o, const opf::object* template_child) {
    if (o == nullptr || template_child == nullptr) return nullptr;
    const std::uint32_t type = template_child->type();
    const std::size_t count = o->num_children_of_type(type);
    const std::string name = opf::object_name(template_child);
    opf::object* same_named = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = o->child_at(type, static_cast<std::uint32_t>(i));
        if (child->inherits_from(template_child, false)) return child;
        if (same_named == nullptr && opf::equals_no_case(opf::object_name(child), name)) same_named = child;
    }
    return same_named;
}

}  // namespace nbx::relations::stand_in
