// Which physical and storage options a table, materialized view or table
// template may carry in the model's database, and the readers of the
// options other rules decide on.

#include <cstdint>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/sqs_dataspace_user.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_decisions.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

namespace option {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t can_not_be_deleted = 90;
constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t cluster = 144;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t degree = 168;
constexpr std::uint32_t compress = 186;
constexpr std::uint32_t organization = 371;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t mapping_table = 432;
constexpr std::uint32_t overflow = 434;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t temporary = 530;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t row_format = 622;
constexpr std::uint32_t auto_increment_value = 623;
constexpr std::uint32_t average_row_length = 624;
constexpr std::uint32_t check_sum = 625;
constexpr std::uint32_t data_directory = 638;
constexpr std::uint32_t index_directory = 639;
constexpr std::uint32_t insert_method = 640;
constexpr std::uint32_t connection = 641;
constexpr std::uint32_t delay_key_write = 642;
constexpr std::uint32_t pack_keys = 643;
constexpr std::uint32_t use_iot_table_phys_props = 819;
constexpr std::uint32_t parallel = 827;
constexpr std::uint32_t hierarchy_name = 865;
constexpr std::uint32_t under_table = 866;
constexpr std::uint32_t allow_overflow = 885;
constexpr std::uint32_t in_table_spaces = 893;
constexpr std::uint32_t cycle = 894;
constexpr std::uint32_t distribute_by = 895;
constexpr std::uint32_t system_versioned = 1385;
constexpr std::uint32_t history_table_name = 1386;
constexpr std::uint32_t history_table_schema = 1387;
}  // namespace option

// The stored values of 597 Engine the options depend on.
enum mysql_engine : std::int32_t {
    MyISAM = 0,
    Memory = 1,
    InnoDB = 2,
    Merge = 3,
    Federated = 8,
    NDB = 9,
    NDBCluster = 10,
    Falcon = 12,
};

std::int32_t engine(const opf::object* o) { return NBXObject::intProp(o, option::engine); }

bool isTableKind(const opf::object* o) { return object_rules::isTableKind(o->type()); }

// The model supports system-versioned (temporal) tables: SQL Server 2016
// and later, and Azure.
bool supportsSystemVersioning(const opf::object* o) {
    switch (NBXObject::databaseType(o)) {
    case type::sql_server_2016:
    case type::sql_server_2017:
    case type::sql_server_2019:
    case type::sql_server_azure: return true;
    default: return false;
    }
}

// The first element of 893 In Table Spaces names a tablespace.
bool firstTableSpaceIsSet(const opf::object* o) {
    return opf::defines_property(o, option::in_table_spaces) &&
           opf::object_at_vector_prop_pos(o, option::in_table_spaces, 0) != nullptr;
}

bool allowedByOtherRules(const opf::object* o, std::uint32_t property_id) {
    if (!decisions::typedTableAllowsPropToBeSet(const_cast<opf::object*>(o), property_id)) return false;
    if (!database_objects::NBXOraclePartitionableObjectDomain::allowsPropToBeSet(o, property_id)) return false;
    if (!database_objects::NBXSQSDataspaceUser::allowsPropToBeSet(o, property_id)) return false;
    return !NBXObject::isOracle(o) || database_objects::NBXOracleSegmentAttributes::segmentPropAllowed(o, property_id);
}

}  // namespace

bool NBXTableDomain::isTableDomain(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::materialized_view:
    case type::table_template:
    case type::materialized_view_template:
    case type::internal_table:
    case type::type_table: return true;
    default: return false;
    }
}

bool NBXTableDomain::isTableDomain(const opf::object* o) { return o != nullptr && isTableDomain(o->type()); }

bool NBXTableDomain::initializeAsDefault(opf::object* table_template) {
    if (table_template == nullptr) return false;
    // The marks of a built-in default template, until the template
    // semantics give them in one place.
    return table_template->set_property(option::built_in, opf::bool_property(true)) &&
           table_template->set_property(option::name, opf::string_property("<default>")) &&
           table_template->set_property(option::can_not_be_deleted, opf::bool_property(true)) &&
           table_template->set_property(option::organization, opf::short_property(Heap));
}

bool NBXTableDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    if (!allowedByOtherRules(o, property_id)) return false;
    switch (property_id) {
    case option::tablespace:
        if (NBXObject::isMySQL(o)) return engine(o) == NDB || engine(o) == NDBCluster;
        // Oracle keeps temporary tables in the user's temporary tablespace.
        if (NBXObject::isOracle(o)) return NBXObject::intProp(o, option::temporary) == 0;
        return true;
    case option::cluster: return isClustered(o);
    case option::pctfree: return !NBXObject::isDB2(o) || organization(o) == KeySequence;
    case option::allow_overflow: return organization(o) == KeySequence;
    case option::degree: return NBXObject::boolProp(o, option::parallel, false);
    case option::compress: return !isIndexOrganized(o);
    case option::mapping_table:
    case option::overflow:
    case option::use_iot_table_phys_props: return isIndexOrganized(o);
    case option::row_format:
    case option::average_row_length:
    case option::check_sum:
    case option::data_directory:
    case option::index_directory:
    case option::delay_key_write:
    case option::pack_keys: return engine(o) == MyISAM;
    case option::auto_increment_value: {
        const std::int32_t e = engine(o);
        return e == MyISAM || e == Memory || e == InnoDB || e == Falcon;
    }
    case option::insert_method: return engine(o) == Merge;
    case option::connection: return engine(o) == Federated;
    case option::hierarchy_name:
        return NBXTableOrViewDomain::isObjectType(o) && NBXObject::referenceProp(o, option::under_table) == nullptr;
    case option::under_table: return NBXObject::stringProp(o, option::hierarchy_name).empty();
    case option::in_table_spaces: return NBXObject::shortProp(o, option::partitioning_type, 0) != 0;
    case option::cycle: return firstTableSpaceIsSet(o);
    case option::distribute_by: return isTableKind(o);
    case option::system_versioned: return supportsSystemVersioning(o);
    case option::history_table_name:
    case option::history_table_schema: return NBXObject::boolProp(o, option::system_versioned, false);
    default: return true;
    }
}

NBXTableDomain::ORGANIZATION NBXTableDomain::organization(const opf::object* o) {
    return static_cast<ORGANIZATION>(NBXObject::shortProp(o, option::organization, OrganizationNone));
}

bool NBXTableDomain::isIndexOrganized(const opf::object* o) { return organization(o) == Index; }

bool NBXTableDomain::isClustered(const opf::object* o) { return organization(o) == Cluster; }

opf::object* NBXTableDomain::cluster(const opf::object* o) { return NBXObject::referenceProp(o, option::cluster); }

NBXTableDomain::DB2_DISTRIBUTE_BY NBXTableDomain::distributeBy(const opf::object* o) {
    return static_cast<DB2_DISTRIBUTE_BY>(NBXObject::shortProp(o, option::distribute_by, DistributeByNone));
}

bool NBXTableDomain::setDistributeBy(opf::object* o, DB2_DISTRIBUTE_BY value) {
    return o != nullptr && o->set_property(option::distribute_by, opf::short_property(value));
}

bool NBXTableDomain::overflow(const opf::object* o) { return NBXObject::boolProp(o, option::overflow, false); }

bool NBXTableDomain::useIotTablePhysProps(const opf::object* o) {
    return NBXObject::boolProp(o, option::use_iot_table_phys_props, false);
}

bool NBXTableDomain::onDatabaseChanged(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (o == nullptr || !NBXDatabaseOracle::isOracleDatabase(new_kind) ||
        NBXDatabaseOracle::isOracleDatabase(old_kind)) {
        return true;
    }
    if (!overflow(o) || o->child_at(type::overflow_storage, 0) != nullptr) return true;
    return opf::framework::instance().create_object(type::overflow_storage, o) != nullptr;
}

}  // namespace nbx::tables
