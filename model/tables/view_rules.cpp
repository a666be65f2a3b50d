// Which properties a view may have, as its own properties decide: the OID
// settings of a view based on an object type, the subview and unchecked-OID
// options, and the check and row-movement options of the DB2 databases.

#include <cstdint>
#include <string>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "opf/object.h"
#include "services/object_facts.h"
#include "tables/dependency_decisions.h"
#include "tables/dependency_rule_rows.h"

namespace nbx::tables::decisions {
namespace {

constexpr std::uint32_t select_type = 41;
constexpr std::uint32_t table_kind_property = 304;  // "Type" of tables and views: 1 is an object table

// The table and view kinds and their templates.
bool isTableOrViewDomain(std::uint32_t type) {
    switch (type) {
    case 6:
    case 14:
    case 75:
    case 97:
    case 98:
    case 117:
    case 245:
    case 246:
    case 302: return true;
    default: return false;
    }
}

// Based on an object type: a datatype, or the kind of an object table.
bool isObjectType(const opf::object* o) {
    if (!isTableOrViewDomain(o->type())) return false;
    return o->has_property(prop::datatype) ||
           (o->has_property(table_kind_property) && opf::value_of<std::int16_t>(*o, table_kind_property, 0) == 1);
}

// "With OID" holds unless it is set false.
bool withOID(const opf::object* o) { return opf::value_of<bool>(*o, prop::with_oid, true); }

}  // namespace

bool viewAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    if (o == nullptr || !typedTableAllowsPropToBeSet(o, property_id)) return false;
    const std::uint32_t kind = services::databaseKind(o);
    switch (property_id) {
    case prop::row_movement: return !NBXDatabase::isDB2Family(kind) || o->num_children_of_type(select_type) > 1;
    case prop::with_oid: return isObjectType(o);
    case prop::oid_attributes: return isObjectType(o) && withOID(o);
    case prop::supertype: return isObjectType(o) && !withOID(o);
    case prop::with_check:
        return !NBXDatabaseDB2zOS::isDB2zOSDatabase(kind) || opf::value_of<bool>(*o, prop::with_check_option, false);
    case prop::extend_subview: return o->has_property(prop::under_table);
    case prop::unchecked_oid: return !opf::value_of<std::string>(*o, prop::oid_column_name).empty();
    default: return true;
    }
}

}  // namespace nbx::tables::decisions
