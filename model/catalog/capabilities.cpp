// What a database kind can do: the yes/no capabilities, limits, delimiters,
// keyword lists and connection hints of NBXDatabase. Each answer is a fixed
// function of the kind's family (and for a few of its version).

#include <string_view>

#include "catalog/catalog_ids.h"
#include "catalog/kind_table.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

using catalog::family;

// Generated once from the keyword tables of the capabilities.
// The default-value keywords offered for columns, by kinds.
constexpr std::string_view oracle_defaults[] = {"NULL",     "SYS_CONTEXT",  "SYS_DBURIGEN", "SYS_EXTRACT_UTC",
                                                "SYS_GUID", "SYS_TYPEID",   "SYS_XMLAGG",   "SYS_XMLGEN",
                                                "SYSDATE",  "SYSTIMESTAMP", "to_date"};
constexpr std::string_view sql_server_defaults[] = {
    "CURRENT_REQUEST_ID()", "CURRENT_TIMESTAMP", "CURRENT_USER", "GETDATE()",     "NULL",
    "SYSTEM_USER",          "SUSER_SNAME()",     "USER_NAME()",  "SYSDATETIME()", "SYSUTCDATETIME()"};
constexpr std::string_view postgresql_defaults[] = {"current_database()",
                                                    "current_date",
                                                    "current_schema()",
                                                    "current_time",
                                                    "current_timestamp",
                                                    "current_user",
                                                    "localtime",
                                                    "localtimestamp",
                                                    "now()",
                                                    "timeofday()",
                                                    "timezone",
                                                    "session_user",
                                                    "user"};
constexpr std::string_view db2_luw_defaults[] = {"CURRENT DATE", "CURRENT SCHEMA", "CURRENT TIME", "CURRENT TIMESTAMP",
                                                 "CURRENT USER", "EMPTY_BLOB()",   "EMPTY_CLOB()", "EMPTY_DBCLOB()",
                                                 "NULL",         "SESSION_USER",   "SYSTEM_USER"};
constexpr std::string_view db2_zos_9_defaults[] = {"CURRENT SQLID", "NULL", "SESSION_USER", "USER"};
constexpr std::string_view db2_zos_7_defaults[] = {"NULL", "USER", "CURRENT SQLID"};
constexpr std::string_view ctree_defaults[] = {"USER", "NULL", "UID", "SYSDATE", "SYSTIME", "SYSTIMESTAMP"};
constexpr std::string_view other_defaults[] = {"NULL", "SYSDATE", "SYSTIMESTAMP", "TIMESTAMP"};
constexpr std::string_view oracle_prog_lang_commands[] = {"CREATE TRIGGER ",
                                                          "CREATE FUNCTION ",
                                                          "CREATE PROCEDURE ",
                                                          "CREATE TYPE BODY ",
                                                          "CREATE TYPE ",
                                                          "CREATE OR REPLACE TYPE ",
                                                          "CREATE OR REPLACE TRIGGER ",
                                                          "CREATE OR REPLACE FUNCTION ",
                                                          "CREATE OR REPLACE PROCEDURE ",
                                                          "CREATE OR REPLACE TYPE BODY "};
constexpr std::string_view prog_lang_commands[] = {"CREATE TRIGGER ", "CREATE FUNCTION ", "CREATE PROCEDURE "};
constexpr std::string_view db2_luw_reserved_schemas[] = {"SYSIBM", "SYSCAT", "SYSFUN", "SYSSTAT"};

std::optional<family> family_of(std::uint32_t kind) { return catalog::familyOf(kind); }
bool is(std::uint32_t kind, family f) { return family_of(kind) == f; }
bool is_oracle(std::uint32_t kind) { return is(kind, family::oracle); }
bool is_mysql(std::uint32_t kind) { return is(kind, family::mysql); }
bool is_sql_server(std::uint32_t kind) { return is(kind, family::sql_server); }
bool is_compact(std::uint32_t kind) { return is(kind, family::sql_server_compact); }
bool is_sql_server_or_compact(std::uint32_t kind) { return is_sql_server(kind) || is_compact(kind); }
bool is_db2_luw(std::uint32_t kind) { return is(kind, family::db2_luw); }
bool is_db2_zos(std::uint32_t kind) { return is(kind, family::db2_zos); }
bool is_access(std::uint32_t kind) { return is(kind, family::access); }
bool is_postgresql(std::uint32_t kind) { return is(kind, family::postgresql); }
bool is_logical_or_conceptual(std::uint32_t kind) { return is(kind, family::logical) || is(kind, family::conceptual); }
bool is_ctree(std::uint32_t kind) { return is(kind, family::ctree); }

}  // namespace

bool NBXDatabase::supportsViews(std::uint32_t kind) { return !is_logical_or_conceptual(kind); }
bool NBXDatabase::supportsIndexes(std::uint32_t kind) { return supportsViews(kind); }
bool NBXDatabase::supportsIndexMemberAscDescOption(std::uint32_t kind) { return supportsViews(kind); }
bool NBXDatabase::supportsSchemas(std::uint32_t kind) { return !is_logical_or_conceptual(kind); }
bool NBXDatabase::allowsObjectTypeWithNoAtts(std::uint32_t kind) { return !is_oracle(kind); }
bool NBXDatabase::userCanChangePKConstraintName(std::uint32_t kind) { return !is_mysql(kind); }
bool NBXDatabase::datatypesAreUpperCase(std::uint32_t kind) { return !is_sql_server_or_compact(kind); }
bool NBXDatabase::expandsSelectStarToAllColumns(std::uint32_t kind) { return datatypesAreUpperCase(kind); }
bool NBXDatabase::requiresIndexColumnsToBeInSameOrderAsKey(std::uint32_t kind) {
    return is_mysql(kind) || is_sql_server_or_compact(kind) || is_access(kind) || !family_of(kind);
}
bool NBXDatabase::supportsCompositeType(std::uint32_t kind) {
    return is_oracle(kind) || is_postgresql(kind) || NBXDatabaseDB2::is9(kind);
}
bool NBXDatabase::supportsComputedColumns(std::uint32_t kind) {
    return NBXDatabaseOracle::is11g(kind) || is_sql_server_or_compact(kind) || is_db2_luw(kind);
}
bool NBXDatabase::supportsArrayTypes(std::uint32_t kind) {
    return is_oracle(kind) || is_postgresql(kind) || NBXDatabaseDB2::is9_5(kind);
}
bool NBXDatabase::supportsTableTypes(std::uint32_t kind) {
    return is_oracle(kind) || NBXDatabaseSQLServer::isSQLServer2008(kind) || NBXDatabasePSQL::is90(kind);
}
bool NBXDatabase::supportsExternalTypes(std::uint32_t kind) {
    const bool sqlServer2005On =
        is_sql_server(kind) && kind != meta_type::sql_server_2000 && kind != meta_type::sql_server_azure;
    return sqlServer2005On || is_db2_luw(kind) || is_postgresql(kind);
}
bool NBXDatabase::supportsAliasTypes(std::uint32_t kind) {
    return is_sql_server_or_compact(kind) || is_db2_luw(kind) || is_db2_zos(kind) || is_access(kind);
}
bool NBXDatabase::supportsStorage(std::uint32_t kind) {
    return is_oracle(kind) || is_db2_luw(kind) || is_db2_zos(kind) || is_postgresql(kind);
}
bool NBXDatabase::supportsNotNullConstraints(std::uint32_t kind) { return is_oracle(kind); }
bool NBXDatabase::supportsDefaultConstraints(std::uint32_t kind) { return is_sql_server_or_compact(kind); }
bool NBXDatabase::usesODBC(std::uint32_t kind) {
    return is(kind, family::odbc) || is_sql_server(kind) || is_ctree(kind);
}
bool NBXDatabase::supportsExternalAuthentication(std::uint32_t kind) {
    return is_oracle(kind) || is_sql_server_or_compact(kind);
}
bool NBXDatabase::supportsPortsConnection(std::uint32_t kind) { return is_mysql(kind) || is_postgresql(kind); }
bool NBXDatabase::supportsREFDatatype(std::uint32_t kind) { return is_oracle(kind) || is_db2_luw(kind); }
bool NBXDatabase::allowsDatatypeLengthModifiers(std::uint32_t kind) {
    return is_db2_luw(kind) || is_db2_zos(kind) || is_ctree(kind);
}
bool NBXDatabase::supportsTableInheritence(std::uint32_t kind) { return is_postgresql(kind); }
bool NBXDatabase::supportsDatabaseObjectIds(std::uint32_t kind) { return is_postgresql(kind); }
bool NBXDatabase::supportsIndexClusterOption(std::uint32_t kind) {
    return is_sql_server_or_compact(kind) || is_db2_luw(kind) || is_db2_zos(kind);
}
bool NBXDatabase::supportsSequences(std::uint32_t kind) {
    return is_oracle(kind) || is_db2_luw(kind) || is_db2_zos(kind);
}
bool NBXDatabase::supportsIndexBasedRelations(std::uint32_t kind) {
    return is_sql_server(kind) || is_mysql(kind) || is_db2_zos(kind);
}
bool NBXDatabase::supportsIndexMemberExpressions(std::uint32_t kind) {
    return is_oracle(kind) || is_postgresql(kind) || is_db2_zos(kind);
}
bool NBXDatabase::autoCreatesFKIndexes(std::uint32_t) { return false; }

std::uint16_t NBXDatabase::maximumNameLength(std::uint32_t kind, std::uint32_t type) {
    const auto f = family_of(kind);
    if (!f) return 255;
    switch (*f) {
    case family::oracle: return NBXDatabaseOracle::maximumNameLength(type);
    case family::mysql: return NBXDatabaseMySQL::maximumNameLength();
    case family::odbc: return NBXDatabaseODBC::maximumNameLength();
    case family::sql_server:
    case family::sql_server_compact: return NBXDatabaseSQLServer::maximumNameLength();
    case family::db2_luw: return NBXDatabaseDB2::maximumNameLength();
    case family::db2_zos: return NBXDatabaseDB2zOS::maximumNameLength(type);
    case family::access: return NBXDatabaseAccess::maximumNameLength();
    case family::postgresql: return NBXDatabasePSQL::maximumNameLength();
    case family::logical:
    case family::conceptual: return NBXDatabaseLogical::maximumNameLength();
    case family::ctree: return NBXDatabaseCtree::maximumNameLength();
    }
    return 255;
}

std::uint32_t NBXDatabase::maximumCommentLength(std::uint32_t kind, std::uint32_t type) {
    const auto f = family_of(kind);
    if (!f) return 0;
    switch (*f) {
    case family::oracle: return NBXDatabaseOracle::maximumCommentLength(type);
    case family::mysql: return NBXDatabaseMySQL::maximumCommentLength(kind, type);
    case family::odbc: return NBXDatabaseODBC::maximumCommentLength(type);
    case family::sql_server:
    case family::sql_server_compact: return NBXDatabaseSQLServer::maximumCommentLength(type);
    case family::db2_luw: return NBXDatabaseDB2::maximumCommentLength(type);
    case family::db2_zos: return NBXDatabaseDB2zOS::maximumCommentLength(type);
    case family::access: return NBXDatabaseAccess::maximumCommentLength(type);
    case family::postgresql: return NBXDatabasePSQL::maximumCommentLength(type);
    case family::logical:
    case family::conceptual: return NBXDatabaseLogical::maximumCommentLength(type);
    case family::ctree: return NBXDatabaseCtree::maximumCommentLength(type);
    }
    return 0;
}

std::int32_t NBXDatabase::defaultPortsConnection(std::uint32_t kind) {
    if (is_mysql(kind)) return 3306;
    if (is_postgresql(kind)) return 5432;
    return -1;
}

std::uint32_t NBXDatabase::storageObjectType(std::uint32_t kind) {
    if (is_oracle(kind) || is_db2_luw(kind) || is_postgresql(kind)) return meta_type::tablespace;
    if (is_db2_zos(kind)) return meta_type::database;
    return 0;
}

std::uint32_t NBXDatabase::storagePropertyType(std::uint32_t kind) {
    if (is_oracle(kind) || is_db2_luw(kind) || is_postgresql(kind)) return catalog_property::tablespace;
    if (is_db2_zos(kind)) return catalog_property::zos_database;
    return 0;
}

std::string NBXDatabase::storageTypeName(std::uint32_t kind, opf::model* m) {
    const std::uint32_t type = storageObjectType(kind);
    return type != 0 ? NBXModel::metaNameObj(m, type, kind) : std::string();
}

std::string NBXDatabase::progLangName(std::uint32_t kind) {
    if (is_oracle(kind)) return "PL/SQL";
    if (is_sql_server_or_compact(kind)) return "Transact/SQL";
    if (is_postgresql(kind)) return "PL/PGSQL";
    return "Program/SQL";
}

std::string NBXDatabase::specialCharacters(std::uint32_t kind) {
    if (is_access(kind) || is_logical_or_conceptual(kind)) return {};
    if (is_sql_server_or_compact(kind)) return NBXDatabaseSQLServer::specialCharacters();
    return NBXDatabaseOracle::specialCharacters();  // the set most families share
}

std::string NBXDatabase::statementDelim(std::uint32_t kind) {
    return is_sql_server_or_compact(kind) ? "\\nGO\\n" : ";\\n";
}

std::string NBXDatabase::statementProgLangDelim(std::uint32_t kind) {
    if (is_sql_server_or_compact(kind)) return "GO\\n";
    if (is_mysql(kind)) return "//\\n";
    if (is_postgresql(kind)) return ";\\n";
    return "/\\n";
}

std::span<const std::string_view> NBXDatabase::progLangCommands(std::uint32_t kind) {
    if (is_oracle(kind)) return oracle_prog_lang_commands;
    return prog_lang_commands;
}

std::span<const std::string_view> NBXDatabase::builtinDefaultValues(std::uint32_t kind) {
    if (is_oracle(kind)) return oracle_defaults;
    if (is_sql_server_or_compact(kind)) return sql_server_defaults;
    if (is_postgresql(kind)) return postgresql_defaults;
    if (is_db2_luw(kind)) return db2_luw_defaults;
    if (kind == meta_type::db2_9_for_zos) return db2_zos_9_defaults;
    if (is_db2_zos(kind)) return db2_zos_7_defaults;
    if (is_ctree(kind)) return ctree_defaults;
    return other_defaults;
}

bool NBXDatabase::isSystemSchema(std::uint32_t kind, const char* name) {
    if (!name) return false;
    const std::string_view schema(name);
    if (is_oracle(kind)) return opf::equals_no_case(schema, "SYS") || opf::equals_no_case(schema, "SYSTEM");
    // PostgreSQL reserves every schema name that begins with pg_.
    if (is_postgresql(kind)) return schema.size() >= 3 && opf::equals_no_case(schema.substr(0, 3), "pg_");
    if (is_sql_server_or_compact(kind)) return opf::equals_no_case(schema, "sys") || opf::equals_no_case(schema, "dbo");
    return false;
}

std::span<const std::string_view> NBXDatabase::schemasThatAreNotAllowedInDDLCreates(std::uint32_t kind) {
    if (is_db2_luw(kind)) return db2_luw_reserved_schemas;
    return {};
}

std::string NBXDatabase::connectHint(std::uint32_t kind) {
    if (is_oracle(kind))
        return "Enter [<host>[:<port>]/]<service name> where service name as specified in tnsnames.ora. For User, "
               "enter <user> AS SYSDBA.  Use 32bit Client.";
    if (is_mysql(kind)) return "Enter the name of the MySQL database that you want to connect to";
    if (is(kind, family::odbc)) return "Select the ODBC data source that you would like to use";
    if (is_access(kind))
        return "Select the Access file name that you would like to use. Use the Browse button to look for a database.";
    if (is_compact(kind))
        return "Select the SQL Server CE file name that you would like to use. Use the Browse button to look for a "
               "database.";
    if (is_sql_server(kind))
        return "Enter the database (syntax: [machine\\]server[,port]\\database) to connect to, or select an ODBC data "
               "source. Use 32bit Client.";
    if (is_postgresql(kind))
        return "Enter the name of the PGSQL database that you want to connect to, as [server\\]database. Server can be "
               "a name or an IP address.";
    return "Enter the name of the database to which you would like to connect";
}

}  // namespace nbx
