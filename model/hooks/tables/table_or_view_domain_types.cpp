// The type tests, column types, typed tables and primary-key reference that
// tables, views, materialized views and their templates share.

#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::tables {

namespace type = meta_type;

bool NBXTableOrViewDomain::isTableOrViewDomain(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::view:
    case type::materialized_view:
    case type::table_template:
    case type::view_template:
    case type::materialized_view_template:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

bool NBXTableOrViewDomain::isTableOrViewDomain(const opf::object* o) {
    return o != nullptr && isTableOrViewDomain(o->type());
}

std::uint32_t NBXTableOrViewDomain::columnType(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::table_template:
    case type::internal_table:
    case type::type_table: return type::column;
    case type::view:
    case type::view_template:
    case type::internal_view: return type::view_column;
    case type::materialized_view:
    case type::materialized_view_template: return type::mview_column;
    default: return 0;
    }
}

std::uint32_t NBXTableOrViewDomain::columnType(const opf::object* o) {
    return o != nullptr ? columnType(o->type()) : 0;
}

bool NBXTableOrViewDomain::isObjectType(const opf::object* o) {
    if (!isTableOrViewDomain(o)) return false;
    if (o->has_property(property::datatype)) return true;
    return o->has_property(property::table_type) && NBXObject::shortProp(o, property::table_type, 0) == Object;
}

NBXTableOrViewDomain::TYPE NBXTableOrViewDomain::type(const opf::object* o) {
    return isObjectType(o) ? Object : Relational;
}

NBXTableOrViewDomain::TYPE NBXTableOrViewDomain::type(const std::vector<opf::object*>& objects) {
    if (objects.empty()) return Mixed;
    const TYPE first = type(objects.front());
    for (const opf::object* o : objects) {
        if (type(o) != first) return Mixed;
    }
    return first;
}

bool NBXTableOrViewDomain::setType(opf::object* o, TYPE t) {
    return o != nullptr && o->set_property(property::table_type, opf::short_property(t));
}

opf::object* NBXTableOrViewDomain::pkConstraint(const opf::object* table) {
    opf::object* key = nullptr;
    getObjectPropValue(table, property::primary_key, key);
    return key;
}

opf::object* NBXTableOrViewDomain::createPkConstraint(opf::object* table) {
    if (table == nullptr) return nullptr;
    opf::object* key = opf::framework::instance().create_object(type::key_constraint, table);
    if (key == nullptr) return nullptr;
    if (!key->set_property(property::key_type, opf::short_property(primary_key_type))) return nullptr;
    // The key's own hook records it in the table's 314; until the key
    // constraint semantics exist here, the table records it itself.
    if (pkConstraint(table) != key && !setPkConstraint(table, key)) return nullptr;
    return key;
}

bool NBXTableOrViewDomain::setPkConstraint(opf::object* table, opf::object* key) {
    if (table == nullptr) return false;
    if (key == nullptr) return table->delete_property(property::primary_key);
    return table->set_property(property::primary_key, opf::reference_property(key));
}

void NBXTableOrViewDomain::keys(const opf::object* table, std::vector<opf::object*>& out) {
    if (table == nullptr || table->type() == type::table_template) return;
    opf::children_by_type(table, out, type::key_constraint);
}

bool NBXTableOrViewDomain::physicalAndLogicalOrderNeedToBeInSynch(const opf::object* o) {
    return NBXObject::boolProp(o, property::sync_physical_with_logical, false);
}

bool NBXTableOrViewDomain::isMigratedColumn(const opf::object* column) {
    if (column == nullptr || column->type() != type::column) return false;
    return column->has_local_property(property::parent_column_of_migrated_column) ||
           columns::NBXTableOrViewColumn::isFK(column);
}

}  // namespace nbx::tables
