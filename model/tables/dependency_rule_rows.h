#pragma once
// The property-dependency rules of the domain classes that own a rule table:
// the property ids they name, the decision functions they call, and one row
// per rule in the order each table adds them. Generated from the table of
// dependency rules; the tables are built from these rows on first use.

#include <cstdint>

#include "tables/dependency_decisions.h"

namespace nbx::tables {

// Property ids the rules name.
namespace prop {
inline constexpr std::uint32_t comment = 39;                         // "Comment"
inline constexpr std::uint32_t row_movement = 165;                   // "ROW MOVEMENT"
inline constexpr std::uint32_t schema = 54;                          // "Schema"
inline constexpr std::uint32_t auto_add_objects = 92;                // "Auto Add Objects"
inline constexpr std::uint32_t pctfree = 145;                        // "PCTFREE"
inline constexpr std::uint32_t pctused = 146;                        // "PCTUSED"
inline constexpr std::uint32_t trigger_type = 169;                   // "Trigger Type"
inline constexpr std::uint32_t triggering_event = 171;               // "Triggering Event"
inline constexpr std::uint32_t update_columns = 175;                 // "Update Columns"
inline constexpr std::uint32_t trigger_level = 535;                  // "Trigger Level"
inline constexpr std::uint32_t is_constraint = 1393;                 // "Is Constraint"
inline constexpr std::uint32_t initrans = 147;                       // "INITRANS"
inline constexpr std::uint32_t display_category_headers = 162;       // "Display Category Headers"
inline constexpr std::uint32_t nosort = 180;                         // "NOSORT"
inline constexpr std::uint32_t reverse = 182;                        // "REVERSE"
inline constexpr std::uint32_t prefix_length = 187;                  // "PREFIX LENGTH"
inline constexpr std::uint32_t compress = 189;                       // "COMPRESS"
inline constexpr std::uint32_t display_category_separators = 190;    // "Display Category Separators"
inline constexpr std::uint32_t deferrable = 198;                     // "Deferrable"
inline constexpr std::uint32_t deferred = 199;                       // "Deferred"
inline constexpr std::uint32_t datatype = 236;                       // "Datatype"
inline constexpr std::uint32_t mview_log_type = 304;                 // "Type"
inline constexpr std::uint32_t organization = 371;                   // "ORGANIZATION"
inline constexpr std::uint32_t partitioning_key_column = 385;        // "Partitioning Key Column"
inline constexpr std::uint32_t subpartitioning_key_column = 392;     // "Subpartitioning Key Column"
inline constexpr std::uint32_t using_index = 444;                    // "USING INDEX"
inline constexpr std::uint32_t index = 445;                          // "INDEX"
inline constexpr std::uint32_t with_object_id = 461;                 // "WITH OBJECT ID"
inline constexpr std::uint32_t with_oid = 593;                       // "With OID"
inline constexpr std::uint32_t oid_attributes = 594;                 // "OID Attributes"
inline constexpr std::uint32_t supertype = 595;                      // "Supertype"
inline constexpr std::uint32_t with_check = 614;                     // "With Check"
inline constexpr std::uint32_t check_constraint_type = 567;          // "Type"
inline constexpr std::uint32_t search_condition = 574;               // "Search Condition"
inline constexpr std::uint32_t character_set = 620;                  // "Character Set"
inline constexpr std::uint32_t collation = 621;                      // "Collation"
inline constexpr std::uint32_t generate_as_default = 723;            // "Generate As Default"
inline constexpr std::uint32_t change_tracking = 731;                // "Change Tracking"
inline constexpr std::uint32_t no_population = 732;                  // "No Population"
inline constexpr std::uint32_t with_check_option = 743;              // "With Check Option"
inline constexpr std::uint32_t for_data = 853;                       // "For Data"
inline constexpr std::uint32_t compact = 857;                        // "Compact"
inline constexpr std::uint32_t logged = 858;                         // "Logged"
inline constexpr std::uint32_t under_table = 866;                    // "Under Table"
inline constexpr std::uint32_t oid_column_name = 867;                // "OID Column Name"
inline constexpr std::uint32_t encoding_scheme = 901;                // "Encoding Scheme"
inline constexpr std::uint32_t extend_subview = 905;                 // "Extend Subview"
inline constexpr std::uint32_t unchecked_oid = 906;                  // "Unchecked OID"
inline constexpr std::uint32_t max_partitions = 1008;                // "Max Partitions"
inline constexpr std::uint32_t num_partitions = 1009;                // "Num Partitions"
inline constexpr std::uint32_t draw_3d = 1036;                       // "Draw 3D"
inline constexpr std::uint32_t width_3d = 1037;                      // "3D Width"
inline constexpr std::uint32_t table = 1039;                         // "Table"
inline constexpr std::uint32_t workfile = 1042;                      // "Workfile"
inline constexpr std::uint32_t member_name = 1043;                   // "Member Name"
inline constexpr std::uint32_t property_type = 1162;                 // "Property Type"
inline constexpr std::uint32_t property_value = 1163;                // "Property Value"
inline constexpr std::uint32_t combine_op = 1164;                    // "Combine Op"
inline constexpr std::uint32_t is_not = 1166;                        // "Not"
inline constexpr std::uint32_t content_is_defined_by_filter = 1167;  // "Content is Defined By Filter"
inline constexpr std::uint32_t value_type = 1170;                    // "Value Type"
inline constexpr std::uint32_t can_login = 1315;                     // "Can Login"
inline constexpr std::uint32_t connection_limit = 1316;              // "Connection Limit"
inline constexpr std::uint32_t password = 1317;                      // "Password"
inline constexpr std::uint32_t encrypted = 1318;                     // "Encrypted"
}  // namespace prop

// The classes that own a rule table, and the hooks that consult it.
enum class table_owner {
    attached_type,      // NBXAttachedType: property set, property delete, set not inheritable
    check_constraint,   // NBXCheckConstraint: property set, property delete, set not inheritable
    db2_zos_database,   // NBXDB2zOSDatabase: property set, property delete
    default_domain,     // NBXDefaultDomain: property set, property delete, set not inheritable
    index_domain_base,  // NBXIndexDomainBase: property set, property delete, set not inheritable, replace inherits-from
    model_view_domain,  // NBXModelViewDomain: property set, property delete, set not inheritable, replace inherits-from
    mview,              // NBXMView: property set, property delete, set not inheritable, replace inherits-from
    mview_log,          // NBXMViewLog: update
    mysql_char_set_user,    // NBXMySQLCharSetUser: property set, property delete, set not inheritable, replace
                            // inherits-from
    object_filter_owner,    // NBXObjectFilterOwner: property set, property delete, set not inheritable
    oracle_lob_storage,     // NBXOracleLobStorage: property set
    physical_attributes,    // the physical attributes rules: run by the physical property rule of the table classes
    common_oracle_storage,  // NBXCommonOracleStorage: property set, property delete
    role_domain,            // NBXRoleDomain: property set, property delete, set not inheritable
    tablespace,             // NBXTablespace: property set, property delete, set not inheritable, replace inherits-from
    relation_domain,        // NBXRelationDomain: property set, property delete, set not inheritable; also read by
                            // `NBXObject::property1DependsOnProperty2`
    sqs_fulltext_index,     // NBXSQSFulltextIndex: property set, property delete
    table,                  // NBXTable: property set, property delete, set not inheritable
    table_or_view_domain,   // NBXTableOrViewDomain: property set, property delete, replace inherits-from
    type_user_properties,   // NBXTypeUserProperties: property set, property delete, set not inheritable, replace
                            // inherits-from
    filter,                 // NBXObjectFilter: property set, property delete, set not inheritable
    view,                   // NBXView and the view types derived from View Template
    trigger,                // NBXTrigger: property set, property delete
};
inline constexpr int table_owner_count = 23;

enum class rule_kind {
    simple,
    mutually_exclusive,
    mutually_exclusive_bool,
    prop_inheritable_from_domain_only,
    base_check_constraint_type_rule,
    db2_zos_tablespace_check_if_exclusive_dependency_rule,
    db2_zos_tablespace_exclusive_table_dependency_rule,
    db2_zos_tablespace_num_parts_changed_rule,
    on_generate_default_domain_as_default_changed,
    remove_organization_dependent_children_rule,
    remove_partition_expression_rule,
    remove_update_columns_rule,
    set_level_row_rule,
    set_type_after_rule,
};

struct dependency_rule_row {
    table_owner owner;
    std::uint32_t trigger;
    rule_kind kind;
    std::uint32_t dependent;      // 0 for the rules that have none
    decision_function decide;     // simple rules only
    decision_function condition;  // simple rules only, null when absent
};

inline constexpr dependency_rule_row dependency_rule_rows[] = {
    {table_owner::attached_type, prop::content_is_defined_by_filter, rule_kind::simple, prop::auto_add_objects,
     &decisions::NBXAttachedType::allowsPropToBeSet, nullptr},
    {table_owner::check_constraint, prop::check_constraint_type, rule_kind::base_check_constraint_type_rule, 0, nullptr,
     nullptr},
    {table_owner::check_constraint, prop::check_constraint_type, rule_kind::simple, prop::search_condition,
     &decisions::checkConstraintAllowsPropToBeSet, nullptr},
    {table_owner::db2_zos_database, prop::workfile, rule_kind::simple, prop::member_name,
     &decisions::NBXDB2zOSDatabase::allowsPropToBeSet, nullptr},
    {table_owner::db2_zos_database, prop::workfile, rule_kind::simple, prop::encoding_scheme,
     &decisions::NBXDB2zOSDatabase::allowsPropToBeSet, nullptr},
    {table_owner::default_domain, prop::generate_as_default, rule_kind::on_generate_default_domain_as_default_changed,
     0, nullptr, nullptr},
    {table_owner::default_domain, prop::generate_as_default, rule_kind::simple, prop::schema,
     &decisions::NBXDefaultDomain::allowsPropToBeSet, nullptr},
    {table_owner::index_domain_base, prop::compress, rule_kind::simple, prop::prefix_length,
     &decisions::indexDomainBaseAllowsPropToBeSet, nullptr},
    {table_owner::index_domain_base, prop::reverse, rule_kind::mutually_exclusive_bool, prop::nosort, nullptr, nullptr},
    {table_owner::index_domain_base, prop::nosort, rule_kind::mutually_exclusive_bool, prop::reverse, nullptr, nullptr},
    {table_owner::model_view_domain, prop::display_category_headers, rule_kind::mutually_exclusive_bool,
     prop::display_category_separators, nullptr, nullptr},
    {table_owner::model_view_domain, prop::display_category_separators, rule_kind::mutually_exclusive_bool,
     prop::display_category_headers, nullptr, nullptr},
    {table_owner::model_view_domain, prop::draw_3d, rule_kind::simple, prop::width_3d,
     &decisions::modelViewDomainAllowsPropToBeSet, nullptr},
    {table_owner::mview, prop::using_index, rule_kind::simple, prop::index, &decisions::mviewAllowsPropToBeSet,
     nullptr},
    {table_owner::mview_log, prop::mview_log_type, rule_kind::simple, prop::with_object_id,
     &decisions::mviewLogAllowsPropToBeSet, nullptr},
    {table_owner::mysql_char_set_user, prop::character_set, rule_kind::simple, prop::collation,
     &decisions::mySQLCharSetUserAllowsPropToBeSet, &decisions::isMySQLDatabaseModel},
    {table_owner::physical_attributes, prop::organization, rule_kind::simple, prop::pctfree,
     &decisions::physicalAttributesAllowsPropToBeSet, nullptr},
    {table_owner::physical_attributes, prop::organization, rule_kind::simple, prop::pctused,
     &decisions::physicalAttributesAllowsPropToBeSet, nullptr},
    {table_owner::physical_attributes, prop::organization, rule_kind::simple, prop::initrans,
     &decisions::physicalAttributesAllowsPropToBeSet, nullptr},
    {table_owner::role_domain, prop::can_login, rule_kind::simple, prop::connection_limit,
     &decisions::roleDomainAllowsPropToBeSet, nullptr},
    {table_owner::role_domain, prop::can_login, rule_kind::simple, prop::password,
     &decisions::roleDomainAllowsPropToBeSet, nullptr},
    {table_owner::role_domain, prop::password, rule_kind::simple, prop::encrypted,
     &decisions::roleDomainAllowsPropToBeSet, nullptr},
    {table_owner::tablespace, prop::max_partitions, rule_kind::db2_zos_tablespace_check_if_exclusive_dependency_rule, 0,
     nullptr, nullptr},
    {table_owner::tablespace, prop::num_partitions, rule_kind::db2_zos_tablespace_check_if_exclusive_dependency_rule, 0,
     nullptr, nullptr},
    {table_owner::tablespace, prop::table, rule_kind::db2_zos_tablespace_exclusive_table_dependency_rule, 0, nullptr,
     nullptr},
    {table_owner::tablespace, prop::num_partitions, rule_kind::db2_zos_tablespace_num_parts_changed_rule, 0, nullptr,
     nullptr},
    {table_owner::relation_domain, prop::deferrable, rule_kind::simple, prop::deferred,
     &decisions::relationDomainAllowsPropToBeSet, nullptr},
    {table_owner::sqs_fulltext_index, prop::change_tracking, rule_kind::simple, prop::no_population,
     &decisions::NBXSQSFulltextIndex::allowsPropToBeSet, nullptr},
    {table_owner::table, prop::partitioning_key_column, rule_kind::remove_partition_expression_rule, 0, nullptr,
     nullptr},
    {table_owner::table, prop::subpartitioning_key_column, rule_kind::remove_partition_expression_rule, 0, nullptr,
     nullptr},
    {table_owner::table, prop::organization, rule_kind::remove_organization_dependent_children_rule, 0, nullptr,
     nullptr},
    {table_owner::table, prop::comment, rule_kind::prop_inheritable_from_domain_only, 0, nullptr, nullptr},
    {table_owner::table_or_view_domain, prop::datatype, rule_kind::simple, prop::oid_column_name,
     &decisions::typedTableAllowsPropToBeSet, nullptr},
    {table_owner::table_or_view_domain, prop::datatype, rule_kind::simple, prop::under_table,
     &decisions::typedTableAllowsPropToBeSet, nullptr},
    {table_owner::table_or_view_domain, prop::under_table, rule_kind::simple, prop::oid_column_name,
     &decisions::typedTableAllowsPropToBeSet, nullptr},
    {table_owner::type_user_properties, prop::datatype, rule_kind::simple, prop::for_data,
     &decisions::NBXTypeUserProperties::allowsPropToBeSet, nullptr},
    {table_owner::type_user_properties, prop::datatype, rule_kind::simple, prop::compact,
     &decisions::NBXTypeUserProperties::allowsPropToBeSet, nullptr},
    {table_owner::type_user_properties, prop::datatype, rule_kind::simple, prop::logged,
     &decisions::NBXTypeUserProperties::allowsPropToBeSet, nullptr},
    {table_owner::filter, prop::property_type, rule_kind::simple, prop::property_value,
     &decisions::filterAllowsPropToBeSet, nullptr},
    {table_owner::filter, prop::property_value, rule_kind::simple, prop::combine_op,
     &decisions::filterAllowsPropToBeSet, nullptr},
    {table_owner::filter, prop::property_value, rule_kind::simple, prop::is_not, &decisions::filterAllowsPropToBeSet,
     nullptr},
    {table_owner::filter, prop::property_value, rule_kind::mutually_exclusive, prop::value_type, nullptr, nullptr},
    {table_owner::filter, prop::value_type, rule_kind::mutually_exclusive, prop::property_value, nullptr, nullptr},
    {table_owner::view, prop::datatype, rule_kind::simple, prop::with_oid, &decisions::viewAllowsPropToBeSet, nullptr},
    {table_owner::view, prop::datatype, rule_kind::simple, prop::oid_attributes, &decisions::viewAllowsPropToBeSet,
     nullptr},
    {table_owner::view, prop::datatype, rule_kind::simple, prop::supertype, &decisions::viewAllowsPropToBeSet, nullptr},
    {table_owner::view, prop::with_oid, rule_kind::simple, prop::oid_attributes, &decisions::viewAllowsPropToBeSet,
     nullptr},
    {table_owner::view, prop::with_oid, rule_kind::simple, prop::supertype, &decisions::viewAllowsPropToBeSet, nullptr},
    {table_owner::view, prop::under_table, rule_kind::simple, prop::extend_subview, &decisions::viewAllowsPropToBeSet,
     nullptr},
    {table_owner::view, prop::oid_column_name, rule_kind::simple, prop::unchecked_oid,
     &decisions::viewAllowsPropToBeSet, nullptr},
    {table_owner::view, prop::with_check_option, rule_kind::simple, prop::with_check, &decisions::viewAllowsPropToBeSet,
     nullptr},
    {table_owner::view, prop::comment, rule_kind::prop_inheritable_from_domain_only, 0, nullptr, nullptr},
    {table_owner::trigger, prop::triggering_event, rule_kind::remove_update_columns_rule, 0, nullptr, nullptr},
    {table_owner::trigger, prop::is_constraint, rule_kind::set_level_row_rule, 0, nullptr, nullptr},
    {table_owner::trigger, prop::is_constraint, rule_kind::set_type_after_rule, 0, nullptr, nullptr},
    {table_owner::trigger, prop::is_constraint, rule_kind::simple, prop::deferred, &decisions::triggerAllowsPropToBeSet,
     nullptr},
    {table_owner::trigger, prop::is_constraint, rule_kind::simple, prop::deferrable,
     &decisions::triggerAllowsPropToBeSet, nullptr},
    {table_owner::trigger, prop::deferrable, rule_kind::simple, prop::deferred, &decisions::triggerAllowsPropToBeSet,
     nullptr},
};

}  // namespace nbx::tables
