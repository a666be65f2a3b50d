// The privilege tables: which system and object privileges a database kind
// knows, what ALL PRIVILEGES stands for, and which object privileges apply to
// which object type. Privilege kinds index the keyword tables of the
// privilege objects; the object privileges carry their keyword as well.

#include <algorithm>
#include <array>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"

namespace nbx {
namespace {

using obj_priv = NBXDatabase::object_privilege;

enum class privilege_family { oracle, mysql, sql_server, postgresql };
enum version_rule { any_version, mysql_55_on, mysql_before_55 };

struct object_privilege_row {
    privilege_family family;
    std::array<std::uint32_t, 3> types;  // 0 ends the list
    version_rule version;
    std::span<const obj_priv> privileges;
};

// Oracle: ALL PRIVILEGES (1) and the Oracle system privileges 2 to 205.
constexpr std::uint32_t oracle_last_sys_priv = 205;
constexpr auto oracle_sys_privs = [] {
    std::array<std::uint32_t, oracle_last_sys_priv> kinds{};
    for (std::uint32_t i = 0; i < kinds.size(); ++i) kinds[i] = i + 1;
    return kinds;
}();
// The Oracle privileges ALL PRIVILEGES does not stand for.
constexpr std::uint32_t oracle_non_all_privs[] = {40, 191, 204, 205};  // ANALYZE ANY DICTIONARY, SELECT ANY
                                                                       // DICTIONARY, SYSDBA, SYSOPER
constexpr bool is_oracle_non_all(std::uint32_t kind) {
    return std::find(std::begin(oracle_non_all_privs), std::end(oracle_non_all_privs), kind) !=
           std::end(oracle_non_all_privs);
}
constexpr auto oracle_all_privs = [] {
    std::array<std::uint32_t, oracle_last_sys_priv - 1 - std::size(oracle_non_all_privs)> kinds{};
    std::size_t n = 0;
    for (std::uint32_t kind = 2; kind <= oracle_last_sys_priv; ++kind)
        if (!is_oracle_non_all(kind)) kinds[n++] = kind;
    return kinds;
}();

// Generated once from the privilege tables.
// SQL Server and Compact system privileges: ALL PRIVILEGES, then the others by keyword.
constexpr std::uint32_t sql_server_sys_privs[] = {
    1,    // ALL PRIVILEGES
    206,  // ALTER
    207,  // ALTER ANY APPLICATION ROLE
    8,    // ALTER ANY ASSEMBLY
    208,  // ALTER ANY ASYMMETRIC KEY
    209,  // ALTER ANY CERTIFICATE
    210,  // ALTER ANY CONTRACT
    211,  // ALTER ANY DATABASE AUDIT
    212,  // ALTER ANY DATABASE DDL TRIGGER
    213,  // ALTER ANY DATABASE EVENT NOTIFICATION
    214,  // ALTER ANY DATASPACE
    215,  // ALTER ANY FULLTEXT CATALOG
    216,  // ALTER ANY MESSAGE TYPE
    217,  // ALTER ANY REMOTE SERVICE BINDING
    23,   // ALTER ANY ROLE
    218,  // ALTER ANY ROUTE
    219,  // ALTER ANY SCHEMA
    220,  // ALTER ANY SERVICE
    221,  // ALTER ANY SYMMETRIC KEY
    222,  // ALTER ANY USER
    223,  // AUTHENTICATE
    224,  // BACKUP DATABASE
    225,  // BACKUP LOG
    226,  // CHECKPOINT
    227,  // CONNECT
    228,  // CONNECT REPLICATION
    229,  // CONTROL
    230,  // CREATE AGGREGATE
    77,   // CREATE ASSEMBLY
    231,  // CREATE ASYMMETRIC KEY
    232,  // CREATE CERTIFICATE
    233,  // CREATE CONTRACT
    234,  // CREATE DATABASE
    235,  // CREATE DATABASE DDL EVENT NOTIFICATION
    236,  // CREATE DEFAULT
    237,  // CREATE FULLTEXT CATALOG
    238,  // CREATE FUNCTION
    239,  // CREATE MESSAGE TYPE
    93,   // CREATE PROCEDURE
    240,  // CREATE QUEUE
    241,  // CREATE REMOTE SERVICE BINDING
    97,   // CREATE ROLE
    242,  // CREATE ROUTE
    99,   // CREATE RULE
    243,  // CREATE SCHEMA
    244,  // CREATE SERVICE
    245,  // CREATE SYMMETRIC KEY
    103,  // CREATE SYNONYM
    104,  // CREATE TABLE
    107,  // CREATE TYPE
    109,  // CREATE VIEW
    246,  // CREATE XML SCHEMA COLLECTION
    247,  // DELETE
    248,  // EXECUTE
    249,  // INSERT
    250,  // REFERENCES
    251,  // SELECT
    252,  // SHOWPLAN
    253,  // SUBSCRIBE QUERY NOTIFICATIONS
    254,  // TAKE OWNERSHIP
    255,  // UPDATE
    256,  // VIEW DATABASE STATE
    257,  // VIEW DEFINITION
};
// What ALL PRIVILEGES stands for in SQL Server.
constexpr std::uint32_t sql_server_all_privs[] = {224, 225, 227, 236, 238, 93, 99, 104, 109};
// Oracle: 6 Table
constexpr obj_priv oracle_table_privileges[] = {{2, "ALTER"},
                                                {12, "DEBUG"},
                                                {3, "DELETE"},
                                                {22, "FLASHBACK"},
                                                {4, "INDEX"},
                                                {5, "INSERT"},
                                                {10, "ON COMMIT REFRESH"},
                                                {11, "QUERY REWRITE"},
                                                {6, "REFERENCES"},
                                                {7, "SELECT"},
                                                {8, "UPDATE"}};
// Oracle: 7 Column, 63 View Column, 119 MView Column
constexpr obj_priv oracle_column_privileges[] = {{5, "INSERT"}, {6, "REFERENCES"}, {8, "UPDATE"}};
// Oracle: 14 View
constexpr obj_priv oracle_view_privileges[] = {
    {12, "DEBUG"},         {3, "DELETE"},     {22, "FLASHBACK"}, {5, "INSERT"}, {10, "ON COMMIT REFRESH"},
    {11, "QUERY REWRITE"}, {6, "REFERENCES"}, {7, "SELECT"},     {8, "UPDATE"}};
// Oracle: 17 Procedure, 18 Function, 54 Package
constexpr obj_priv oracle_procedure_privileges[] = {{12, "DEBUG"}, {13, "EXECUTE"}};
// Oracle: 36 Sequence
constexpr obj_priv oracle_sequence_privileges[] = {{2, "ALTER"}, {7, "SELECT"}};
// Oracle: 55 Type
constexpr obj_priv oracle_type_privileges[] = {{12, "DEBUG"}, {13, "EXECUTE"}, {9, "UNDER"}};
// Oracle: 75 Materialized View
constexpr obj_priv oracle_materialized_view_privileges[] = {
    {10, "ON COMMIT REFRESH"}, {11, "QUERY REWRITE"}, {7, "SELECT"}};
// MySQL: 1 Model, MySQL 5.5 and later
constexpr obj_priv mysql_model_55_on_privileges[] = {{2, "ALTER"},
                                                     {33, "ALTER ROUTINE"},
                                                     {26, "CREATE"},
                                                     {34, "CREATE ROUTINE"},
                                                     {35, "CREATE TABLESPACE"},
                                                     {36, "CREATE TEMPORARY TABLES"},
                                                     {37, "CREATE USER"},
                                                     {38, "CREATE VIEW"},
                                                     {3, "DELETE"},
                                                     {39, "DROP"},
                                                     {40, "EVENT"},
                                                     {13, "EXECUTE"},
                                                     {41, "FILE"},
                                                     {4, "INDEX"},
                                                     {5, "INSERT"},
                                                     {42, "LOCK TABLES"},
                                                     {43, "PROCESS"},
                                                     {6, "REFERENCES"},
                                                     {45, "RELOAD"},
                                                     {46, "REPLICATION CLIENT"},
                                                     {47, "REPLICATION SLAVE"},
                                                     {7, "SELECT"},
                                                     {48, "SHOW DATABASES"},
                                                     {49, "SHOW VIEW"},
                                                     {50, "SHUTDOWN"},
                                                     {51, "SUPER"},
                                                     {23, "TRIGGER"},
                                                     {8, "UPDATE"}};
// MySQL: 1 Model, MySQL 5.0 and 5.1
constexpr obj_priv mysql_model_before_55_privileges[] = {{2, "ALTER"},
                                                         {33, "ALTER ROUTINE"},
                                                         {26, "CREATE"},
                                                         {34, "CREATE ROUTINE"},
                                                         {36, "CREATE TEMPORARY TABLES"},
                                                         {37, "CREATE USER"},
                                                         {38, "CREATE VIEW"},
                                                         {3, "DELETE"},
                                                         {39, "DROP"},
                                                         {40, "EVENT"},
                                                         {13, "EXECUTE"},
                                                         {41, "FILE"},
                                                         {4, "INDEX"},
                                                         {5, "INSERT"},
                                                         {42, "LOCK TABLES"},
                                                         {43, "PROCESS"},
                                                         {6, "REFERENCES"},
                                                         {45, "RELOAD"},
                                                         {46, "REPLICATION CLIENT"},
                                                         {47, "REPLICATION SLAVE"},
                                                         {7, "SELECT"},
                                                         {48, "SHOW DATABASES"},
                                                         {49, "SHOW VIEW"},
                                                         {50, "SHUTDOWN"},
                                                         {51, "SUPER"},
                                                         {23, "TRIGGER"},
                                                         {8, "UPDATE"}};
// MySQL: 6 Table, 14 View
constexpr obj_priv mysql_table_privileges[] = {{2, "ALTER"},  {38, "CREATE VIEW"}, {26, "CREATE"},  {3, "DELETE"},
                                               {39, "DROP"},  {4, "INDEX"},        {5, "INSERT"},   {6, "REFERENCES"},
                                               {7, "SELECT"}, {49, "SHOW VIEW"},   {23, "TRIGGER"}, {8, "UPDATE"}};
// MySQL: 7 Column, 63 View Column
constexpr obj_priv mysql_column_privileges[] = {{5, "INSERT"}, {7, "SELECT"}, {8, "UPDATE"}};
// MySQL: 9 Schema
constexpr obj_priv mysql_schema_privileges[] = {{2, "ALTER"},
                                                {33, "ALTER ROUTINE"},
                                                {26, "CREATE"},
                                                {34, "CREATE ROUTINE"},
                                                {36, "CREATE TEMPORARY TABLES"},
                                                {38, "CREATE VIEW"},
                                                {3, "DELETE"},
                                                {39, "DROP"},
                                                {40, "EVENT"},
                                                {13, "EXECUTE"},
                                                {4, "INDEX"},
                                                {5, "INSERT"},
                                                {42, "LOCK TABLES"},
                                                {6, "REFERENCES"},
                                                {7, "SELECT"},
                                                {49, "SHOW VIEW"},
                                                {23, "TRIGGER"},
                                                {8, "UPDATE"}};
// MySQL: 17 Procedure, 18 Function
constexpr obj_priv mysql_procedure_privileges[] = {{33, "ALTER ROUTINE"}, {13, "EXECUTE"}};
// MySQL: 193 User
constexpr obj_priv mysql_user_privileges[] = {{44, "PROXY"}};
// SQL Server, Compact: 6 Table, 8 Synonym, 14 View
constexpr obj_priv sql_server_table_privileges[] = {
    {3, "DELETE"}, {5, "INSERT"}, {6, "REFERENCES"}, {7, "SELECT"}, {8, "UPDATE"}};
// SQL Server, Compact: 7 Column, 63 View Column
constexpr obj_priv sql_server_column_privileges[] = {{6, "REFERENCES"}, {7, "SELECT"}, {8, "UPDATE"}};
// SQL Server, Compact: 9 Schema
constexpr obj_priv sql_server_schema_privileges[] = {{2, "ALTER"},
                                                     {15, "CONTROL"},
                                                     {20, "CREATE SEQUENCE"},
                                                     {3, "DELETE"},
                                                     {13, "EXECUTE"},
                                                     {5, "INSERT"},
                                                     {6, "REFERENCES"},
                                                     {7, "SELECT"},
                                                     {17, "TAKE OWNERSHIP"},
                                                     {8, "UPDATE"},
                                                     {18, "VIEW CHANGE TRACKING"},
                                                     {19, "VIEW DEFINITION"}};
// SQL Server, Compact: 10 Role
constexpr obj_priv sql_server_role_privileges[] = {
    {2, "ALTER"}, {15, "CONTROL"}, {17, "TAKE OWNERSHIP"}, {19, "VIEW DEFINITION"}};
// SQL Server, Compact: 17 Procedure, 18 Function
constexpr obj_priv sql_server_procedure_privileges[] = {
    {2, "ALTER"}, {15, "CONTROL"}, {13, "EXECUTE"}, {6, "REFERENCES"}, {17, "TAKE OWNERSHIP"}, {19, "VIEW DEFINITION"}};
// SQL Server, Compact: 55 Type
constexpr obj_priv sql_server_type_privileges[] = {
    {15, "CONTROL"}, {13, "EXECUTE"}, {6, "REFERENCES"}, {17, "TAKE OWNERSHIP"}, {19, "VIEW DEFINITION"}};
// SQL Server, Compact: 188 Assembly
constexpr obj_priv sql_server_assembly_privileges[] = {
    {2, "ALTER"}, {15, "CONTROL"}, {6, "REFERENCES"}, {17, "TAKE OWNERSHIP"}, {19, "VIEW DEFINITION"}};
// SQL Server, Compact: 193 User
constexpr obj_priv sql_server_user_privileges[] = {
    {2, "ALTER"}, {15, "CONTROL"}, {21, "IMPERSONATE"}, {19, "VIEW DEFINITION"}};
// PostgreSQL: 1 Model
constexpr obj_priv postgresql_model_privileges[] = {{26, "CREATE"}, {27, "CONNECT"}, {28, "TEMPORARY"}};
// PostgreSQL: 6 Table, 14 View
constexpr obj_priv postgresql_table_privileges[] = {{3, "DELETE"},   {5, "INSERT"},    {6, "REFERENCES"}, {7, "SELECT"},
                                                    {23, "TRIGGER"}, {24, "TRUNCATE"}, {8, "UPDATE"}};
// PostgreSQL: 7 Column, 63 View Column
constexpr obj_priv postgresql_column_privileges[] = {{5, "INSERT"}, {6, "REFERENCES"}, {7, "SELECT"}, {8, "UPDATE"}};
// PostgreSQL: 9 Schema
constexpr obj_priv postgresql_schema_privileges[] = {{26, "CREATE"}, {25, "USAGE"}};
// PostgreSQL: 17 Procedure, 18 Function
constexpr obj_priv postgresql_procedure_privileges[] = {{13, "EXECUTE"}};
// PostgreSQL: 37 Tablespace
constexpr obj_priv postgresql_tablespace_privileges[] = {{26, "CREATE"}};
// PostgreSQL: 232 PGSQL Sequence
constexpr obj_priv postgresql_pgsql_sequence_privileges[] = {{7, "SELECT"}, {8, "UPDATE"}, {25, "USAGE"}};

constexpr object_privilege_row object_privilege_rows[] = {
    {privilege_family::oracle, {6}, any_version, oracle_table_privileges},
    {privilege_family::oracle, {7, 63, 119}, any_version, oracle_column_privileges},
    {privilege_family::oracle, {14}, any_version, oracle_view_privileges},
    {privilege_family::oracle, {17, 18, 54}, any_version, oracle_procedure_privileges},
    {privilege_family::oracle, {36}, any_version, oracle_sequence_privileges},
    {privilege_family::oracle, {55}, any_version, oracle_type_privileges},
    {privilege_family::oracle, {75}, any_version, oracle_materialized_view_privileges},
    {privilege_family::mysql, {1}, mysql_55_on, mysql_model_55_on_privileges},
    {privilege_family::mysql, {1}, mysql_before_55, mysql_model_before_55_privileges},
    {privilege_family::mysql, {6, 14}, any_version, mysql_table_privileges},
    {privilege_family::mysql, {7, 63}, any_version, mysql_column_privileges},
    {privilege_family::mysql, {9}, any_version, mysql_schema_privileges},
    {privilege_family::mysql, {17, 18}, any_version, mysql_procedure_privileges},
    {privilege_family::mysql, {193}, any_version, mysql_user_privileges},
    {privilege_family::sql_server, {6, 8, 14}, any_version, sql_server_table_privileges},
    {privilege_family::sql_server, {7, 63}, any_version, sql_server_column_privileges},
    {privilege_family::sql_server, {9}, any_version, sql_server_schema_privileges},
    {privilege_family::sql_server, {10}, any_version, sql_server_role_privileges},
    {privilege_family::sql_server, {17, 18}, any_version, sql_server_procedure_privileges},
    {privilege_family::sql_server, {55}, any_version, sql_server_type_privileges},
    {privilege_family::sql_server, {188}, any_version, sql_server_assembly_privileges},
    {privilege_family::sql_server, {193}, any_version, sql_server_user_privileges},
    {privilege_family::postgresql, {1}, any_version, postgresql_model_privileges},
    {privilege_family::postgresql, {6, 14}, any_version, postgresql_table_privileges},
    {privilege_family::postgresql, {7, 63}, any_version, postgresql_column_privileges},
    {privilege_family::postgresql, {9}, any_version, postgresql_schema_privileges},
    {privilege_family::postgresql, {17, 18}, any_version, postgresql_procedure_privileges},
    {privilege_family::postgresql, {37}, any_version, postgresql_tablespace_privileges},
    {privilege_family::postgresql, {232}, any_version, postgresql_pgsql_sequence_privileges},
};

// SQL Server: the privileges after ALL PRIVILEGES minus its ALL set, in the same order.
constexpr bool is_sql_server_all(std::uint32_t kind) {
    return std::find(std::begin(sql_server_all_privs), std::end(sql_server_all_privs), kind) !=
           std::end(sql_server_all_privs);
}
constexpr auto sql_server_non_all_privs = [] {
    std::array<std::uint32_t, std::size(sql_server_sys_privs) - 1 - std::size(sql_server_all_privs)> kinds{};
    std::size_t n = 0;
    for (std::size_t i = 1; i < std::size(sql_server_sys_privs); ++i)
        if (!is_sql_server_all(sql_server_sys_privs[i])) kinds[n++] = sql_server_sys_privs[i];
    return kinds;
}();

bool privilege_family_of(std::uint32_t kind, privilege_family& out) {
    if (NBXDatabaseOracle::isOracleDatabase(kind))
        out = privilege_family::oracle;
    else if (NBXDatabaseMySQL::isMySQLDatabase(kind))
        out = privilege_family::mysql;
    else if (NBXDatabaseSQLServer::isSQLServerDatabase(kind))
        out = privilege_family::sql_server;
    else if (NBXDatabasePSQL::isPSQLDatabase(kind))
        out = privilege_family::postgresql;
    else
        return false;
    return true;
}

bool version_applies(version_rule rule, std::uint32_t kind) {
    switch (rule) {
    case any_version: return true;
    case mysql_55_on: return NBXDatabaseMySQL::is55(kind);
    case mysql_before_55: return !NBXDatabaseMySQL::is55(kind);
    }
    return false;
}

}  // namespace

std::span<const std::uint32_t> NBXDatabase::sysPrivs(std::uint32_t kind) {
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return oracle_sys_privs;
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return sql_server_sys_privs;
    return {};
}

std::span<const std::uint32_t> NBXDatabase::allPrivsSysPrivs(std::uint32_t kind) {
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return oracle_all_privs;
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return sql_server_all_privs;
    return {};
}

std::span<const std::uint32_t> NBXDatabase::nonAllPrivsSysPrivs(std::uint32_t kind) {
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return oracle_non_all_privs;
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return sql_server_non_all_privs;
    return {};
}

std::span<const NBXDatabase::object_privilege> NBXDatabase::objPrivs(std::uint32_t kind, std::uint32_t type) {
    privilege_family family;
    if (type == 0 || !privilege_family_of(kind, family)) return {};
    for (const object_privilege_row& row : object_privilege_rows) {
        if (row.family != family || !version_applies(row.version, kind)) continue;
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end()) return row.privileges;
    }
    return {};
}

void NBXDatabase::objectPrivilegeTargetTypes(std::uint32_t kind, std::vector<std::uint32_t>& types) {
    if (NBXDatabaseOracle::isOracleDatabase(kind))
        NBXDatabaseOracle::objectPrivilegeTypes(types);
    else if (NBXDatabaseSQLServer::isSQLServerDatabase(kind))
        NBXDatabaseSQLServer::objectPrivilegeTypes(types);
    else if (NBXDatabasePSQL::isPSQLDatabase(kind))
        NBXDatabasePSQL::objectPrivilegeTypes(types);
    else if (NBXDatabaseMySQL::isMySQLDatabase(kind))
        types.insert(types.end(), {meta_type::function, meta_type::procedure, meta_type::table, meta_type::view,
                                   meta_type::user, meta_type::schema, opf::meta_type::model});
}

void NBXDatabaseOracle::objectPrivilegeTypes(std::vector<std::uint32_t>& types) {
    types.insert(types.end(), {meta_type::table, meta_type::view, meta_type::materialized_view, meta_type::package,
                               meta_type::sequence, meta_type::procedure, meta_type::function, meta_type::synonym});
}

void NBXDatabaseSQLServer::objectPrivilegeTypes(std::vector<std::uint32_t>& types) {
    types.insert(types.end(),
                 {meta_type::function, meta_type::procedure, meta_type::table, meta_type::view, meta_type::synonym,
                  meta_type::user, meta_type::role, meta_type::schema, meta_type::assembly, meta_type::type});
}

void NBXDatabasePSQL::objectPrivilegeTypes(std::vector<std::uint32_t>& types) {
    types.insert(types.end(),
                 {meta_type::function, meta_type::procedure, meta_type::table, meta_type::view, meta_type::schema,
                  meta_type::pgsql_sequence, meta_type::tablespace, opf::meta_type::model});
}

}  // namespace nbx
