// The objects a table or materialized view keeps beside its columns: the
// pseudo-columns of nested tables, the object-identifier index of object
// tables, and the lookups over its indexes, leaf columns, cluster columns
// and primary key.

#include <cctype>
#include <string>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/not_null_constraint.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_mview.h"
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
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::int64_t nested_table_id_length = 16;

// A new column of the table's column type, named and marked as one the
// system made and the user may not delete.
opf::object* createPseudoColumn(opf::object* table, const char* name, std::uint32_t record_in) {
    const std::uint32_t column_type = NBXTableOrViewDomain::columnType(table);
    if (column_type == 0) return nullptr;
    opf::object* column = opf::framework::instance().create_object(column_type, table);
    if (column == nullptr) return nullptr;
    const bool made = column->set_property(property::name, opf::string_property(name)) &&
                      table->set_property(record_in, opf::reference_property(column)) &&
                      column->set_property(property::auto_created, opf::bool_property(true)) &&
                      column->set_property(property::can_not_be_deleted, opf::bool_property(true));
    return made ? column : nullptr;
}

// The model's Type (55, a child of the root) of that name, ignoring case.
opf::object* modelTypeNamed(const opf::object* o, const char* name) {
    if (o == nullptr || o->model() == nullptr) return nullptr;
    const opf::object* root = o->model()->as_object();
    const std::size_t count = root->num_children_of_type(type::type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* candidate = root->child_at(type::type, static_cast<std::uint32_t>(i));
        if (opf::equals_no_case(NBXObject::stringProp(candidate, property::name), name)) return candidate;
    }
    return nullptr;
}

// The first token of a not-null constraint text: a quoted name without its
// quotes, or the characters up to the first white space.
std::string firstToken(const std::string& text) {
    if (text.empty()) return {};
    const char quote = text.front();
    if (quote == '\'' || quote == '"') {
        const std::size_t end = text.find(quote, 1);
        return text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    std::size_t end = 0;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) ++end;
    return text.substr(0, end);
}

}  // namespace

bool NBXTableOrMView::dependent(const opf::object* table) {
    std::vector<opf::object*> owned;
    NBXTableBase::relations(table, owned);
    for (const opf::object* relation : owned) {
        const std::int16_t kind = relations::NBXRelationBaseDomain::type(relation);
        if (kind == relation_identifying || kind == relation_subcat_type) return true;
    }
    return false;
}

opf::object* NBXTableOrMView::nestedTableIdColumn(const opf::object* table) {
    return NBXObject::referenceProp(table, property::table_id_column);
}

opf::object* NBXTableOrMView::nestedTableColumnValueColumn(const opf::object* table) {
    return NBXObject::referenceProp(table, property::column_value_column);
}

opf::object* NBXTableOrMView::createNestedTableIdColumn(opf::object* table) {
    if (table == nullptr || !NBXObject::isOracle(table)) return nullptr;
    opf::object* column = createPseudoColumn(table, NestedTableIdStr, property::table_id_column);
    if (column == nullptr) return nullptr;
    opf::object* raw = modelTypeNamed(table, "RAW");
    if (raw != nullptr && !column->set_property(property::datatype, opf::reference_property(raw))) return nullptr;
    if (!column->set_property(property::datatype_length, opf::long_long_property(nested_table_id_length))) {
        return nullptr;
    }
    return column;
}

opf::object* NBXTableOrMView::createColumnValueColumn(opf::object* table) {
    if (table == nullptr) return nullptr;
    return createPseudoColumn(table, ColumnValueStr, property::column_value_column);
}

bool NBXTableOrMView::pkIsObjectId(const opf::object* table) {
    return NBXObject::boolProp(table, property::pk_is_object_identifier, false);
}

bool NBXTableOrMView::setPkIsObjectId(opf::object* table, bool on) {
    if (table == nullptr) return false;
    if (on) return table->set_property(property::pk_is_object_identifier, opf::bool_property(true));
    return !table->has_local_property(property::pk_is_object_identifier) ||
           table->delete_property(property::pk_is_object_identifier);
}

opf::object* NBXTableOrMView::objectIdIndex(const opf::object* table) {
    return NBXObject::referenceProp(table, property::object_identifier_index);
}

bool NBXTableOrMView::setObjectIdIndex(opf::object* table, opf::object* index) {
    if (table == nullptr) return false;
    opf::object* current = objectIdIndex(table);
    if (current != nullptr && current != index && current->state() == opf::state_normal &&
        !opf::framework::instance().delete_object(current)) {
        return false;
    }
    if (index != nullptr) return table->set_property(property::object_identifier_index, opf::reference_property(index));
    return !table->has_local_property(property::object_identifier_index) ||
           table->delete_property(property::object_identifier_index);
}

opf::object* NBXTableOrMView::createObjectIdIndex(opf::object* table) {
    if (table == nullptr) return nullptr;
    opf::object* index = opf::framework::instance().create_object(type::index, table);
    if (index == nullptr) return nullptr;
    const bool made = index->set_property(property::name, opf::string_property(ObjectIdIndexStr)) &&
                      index->set_property(property::unique, opf::bool_property(true)) && setObjectIdIndex(table, index);
    return made ? index : nullptr;
}

opf::object* NBXTableOrMView::indexByName(const opf::object* table, const std::string& name) {
    if (table == nullptr) return nullptr;
    const std::size_t count = table->num_children_of_type(type::index);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* index = table->child_at(type::index, static_cast<std::uint32_t>(i));
        if (opf::equals_no_case(NBXObject::stringProp(index, property::name), name)) return index;
    }
    return nullptr;
}

opf::object* NBXTableOrMView::leafColumnOfDatatype(const std::string& datatype_name, const opf::object* table) {
    std::vector<opf::object*> leaves;
    NBXTableOrViewDomain::leafColumns(table, leaves, true);
    for (opf::object* leaf : leaves) {
        const opf::object* datatype = NBXObject::referenceProp(leaf, property::datatype);
        if (datatype != nullptr && NBXObject::stringProp(datatype, property::name) == datatype_name) return leaf;
    }
    return nullptr;
}

bool NBXTableOrMView::containsLobs(const opf::object* table) {
    if (table == nullptr) return false;
    std::vector<opf::object*> columns;
    opf::children_by_type(table, columns, type::column);
    opf::children_by_type(table, columns, type::mview_column);
    for (const opf::object* column : columns) {
        if (database_objects::NBXTypeUser::isLob(column) || database_objects::NBXTypeUser::isVarray(column))
            return true;
    }
    return false;
}

std::int32_t NBXTableOrMView::clusterColumnPosition(const opf::object* table, const opf::object* column) {
    if (table == nullptr || column == nullptr) return -1;
    const std::uint32_t position = opf::vector_prop_object_position(table, column, property::cluster_columns);
    return position == opf::not_found ? -1 : static_cast<std::int32_t>(position);
}

opf::object* NBXTableOrMView::pkIndex(const opf::object* table) {
    return keys::NBXKeyConstraint::index(NBXTableOrViewDomain::pkConstraint(table));
}

void NBXTableOrMView::pkIndexes(const std::vector<opf::object*>& tables, std::vector<opf::object*>& out) {
    for (const opf::object* table : tables) {
        opf::object* index = pkIndex(table);
        if (index != nullptr) out.push_back(index);
    }
}

opf::object* NBXTableOrMView::columnInNotNullConstraint(const opf::object* table, const std::string& text) {
    if (table == nullptr || !columns::NBXNotNullConstraint::isNotNullConstraint(std::string_view(text))) return nullptr;
    const std::string name = firstToken(text);
    if (name.empty()) return nullptr;
    const std::uint32_t column_type = NBXTableOrViewDomain::columnType(table);
    if (column_type == 0) return nullptr;
    const std::size_t count = table->num_children_of_type(column_type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* column = table->child_at(column_type, static_cast<std::uint32_t>(i));
        if (opf::equals_no_case(NBXObject::stringProp(column, property::name), name)) return column;
    }
    return nullptr;
}

}  // namespace nbx::tables
