// The synonym rules of the families: pairs of datatype names (and, for SQL
// Server, default expressions) that name the same thing. A pair matches in
// either order, ignoring case; a name is never its own synonym here (the
// general rule has answered equal names before). The relation is not
// transitive: only listed pairs match.

#include <algorithm>
#include <span>
#include <string_view>

#include "nbx/database_families.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

struct name_pair {
    std::string_view first;
    std::string_view second;
};

// Generated once from the synonym tables of the family rules.
// Oracle, 25 pairs.
constexpr name_pair oracle_synonyms[] = {
    {"CHAR", "CHARACTER"},
    {"VARCHAR", "CHARACTER VARYING"},
    {"VARCHAR", "VARCHAR2"},
    {"VARCHAR", "CHAR VARYING"},
    {"NCHAR", "NATIONAL CHARACTER"},
    {"NCHAR", "NATIONAL CHAR"},
    {"NVARCHAR2", "NATIONAL CHARACTER VARYING"},
    {"NVARCHAR2", "NATIONAL CHAR VARYING"},
    {"NVARCHAR2", "NCHAR VARYING"},
    {"LONG", "LONG VARCHAR"},
    {"DOUBLE", "REAL"},
    {"DOUBLE", "DOUBLE PRECISION"},
    {"FLOAT", "NUMBER"},
    {"FLOAT", "DOUBLE PRECISION"},
    {"DOUBLE PRECISION", "NUMBER"},
    {"REAL", "NUMBER"},
    {"REAL", "FLOAT"},
    {"INTEGER", "NUMBER"},
    {"INTEGER", "INT"},
    {"NUMBER", "INT"},
    {"NUMBER", "SMALLINT"},
    {"INTEGER", "SMALLINT"},
    {"NUMBER", "NUMERIC"},
    {"NUMBER", "DECIMAL"},
    {"INTEGER", "DECIMAL"},
};

// MySQL.
constexpr name_pair mysql_synonyms[] = {
    {"INTEGER", "INT"},     {"NCHAR", "CHAR"},  {"NVARCHAR", "VARCHAR"},
    {"NUMERIC", "DECIMAL"}, {"REAL", "DOUBLE"}, {"BOOL", "TINYINT"},
};

// DB2 LUW.
constexpr name_pair db2_luw_synonyms[] = {
    {"CHAR", "CHARACTER"}, {"VARCHAR", "CHARACTER VARYING"}, {"VARCHAR", "CHAR VARYING"},
    {"FLOAT", "DOUBLE"},   {"NUMERIC", "DECIMAL"},           {"INTEGER", "INT"},
};

// DB2 for z/OS.
constexpr name_pair db2_zos_synonyms[] = {
    {"CHAR", "CHARACTER"}, {"VARCHAR", "CHARACTER VARYING"}, {"VARCHAR", "CHAR VARYING"},
    {"FLOAT", "DOUBLE"},   {"NUMERIC", "DECIMAL"},           {"INTEGER", "INT"},
};

// PostgreSQL.
constexpr name_pair postgresql_synonyms[] = {
    {"REAL", "DOUBLE PRECISION"},
    {"REAL", "NUMERIC"},
    {"NUMERIC", "DOUBLE PRECISION"},
    {"NUMERIC", "DECIMAL"},
    {"DECIMAL", "NUMERIC"},
    {"REAL", "FLOAT"},
    {"FLOAT", "REAL"},
    {"DOUBLE", "FLOAT"},
    {"FLOAT", "DOUBLE"},
    {"integer", "serial"},
    {"serial", "integer"},
    {"bigint", "bigserial"},
    {"bigserial", "bigint"},
    {"timestamp", "timestamp without time zone"},
    {"time", "time without time zone"},
};

// SQL Server.
constexpr name_pair sql_server_synonyms[] = {
    {"timestamp", "rowversion"},
    {"numeric", "decimal"},
    {"real", "float"},
};

// SQL Server default expressions (not chained).
constexpr name_pair sql_server_default_synonyms[] = {
    {"current_timestamp", "getdate()"},
    {"0", "(0)"},
    {"(0)", "((0))"},
    {"1", "(1)"},
};

bool listed(std::span<const name_pair> pairs, std::string_view a, std::string_view b) {
    return std::any_of(pairs.begin(), pairs.end(), [a, b](const name_pair& p) {
        return (opf::equals_no_case(p.first, a) && opf::equals_no_case(p.second, b)) ||
               (opf::equals_no_case(p.first, b) && opf::equals_no_case(p.second, a));
    });
}

}  // namespace

bool NBXDatabase::datatypeAreEquivalent(std::uint32_t kind, std::string_view name1, std::string_view name2) {
    if (opf::equals_no_case(name1, name2)) return true;
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return NBXDatabaseOracle::datatypeAreEquivalent(name1, name2);
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) return NBXDatabaseMySQL::datatypeAreEquivalent(name1, name2);
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind))
        return NBXDatabaseSQLServer::datatypeAreEquivalent(name1, name2);
    if (NBXDatabaseDB2::isDB2Database(kind)) return NBXDatabaseDB2::datatypeAreEquivalent(name1, name2);
    if (NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)) return NBXDatabaseDB2zOS::datatypeAreEquivalent(name1, name2);
    if (NBXDatabasePSQL::isPSQLDatabase(kind)) return NBXDatabasePSQL::datatypeAreEquivalent(name1, name2);
    return false;  // Access, ODBC, Logical, Conceptual and c-treeACE have no synonyms
}

bool NBXDatabase::defaultExpressionsAreEquivalent(std::uint32_t kind, std::string_view expression1,
                                                  std::string_view expression2) {
    if (opf::equals_no_case(expression1, expression2)) return true;
    return NBXDatabaseSQLServer::isSQLServerDatabase(kind) &&
           NBXDatabaseSQLServer::defaultExpressionsAreEquivalent(expression1, expression2);
}

bool NBXDatabase::datatypeRequiresNotNull(std::uint32_t kind, std::string_view datatypeName) {
    return NBXDatabaseSQLServer::isSQLServerDatabase(kind) &&
           NBXDatabaseSQLServer::datatypeRequiresNotNull(datatypeName);
}

bool NBXDatabaseOracle::datatypeAreEquivalent(std::string_view a, std::string_view b) {
    return listed(oracle_synonyms, a, b);
}
bool NBXDatabaseMySQL::datatypeAreEquivalent(std::string_view a, std::string_view b) {
    return listed(mysql_synonyms, a, b);
}
bool NBXDatabaseDB2::datatypeAreEquivalent(std::string_view a, std::string_view b) {
    return listed(db2_luw_synonyms, a, b);
}
bool NBXDatabaseDB2zOS::datatypeAreEquivalent(std::string_view a, std::string_view b) {
    return listed(db2_zos_synonyms, a, b);
}
bool NBXDatabasePSQL::datatypeAreEquivalent(std::string_view a, std::string_view b) {
    return listed(postgresql_synonyms, a, b);
}
bool NBXDatabaseSQLServer::datatypeAreEquivalent(std::string_view a, std::string_view b) {
    return listed(sql_server_synonyms, a, b);
}
bool NBXDatabaseSQLServer::defaultExpressionsAreEquivalent(std::string_view a, std::string_view b) {
    return listed(sql_server_default_synonyms, a, b);
}
bool NBXDatabaseSQLServer::datatypeRequiresNotNull(std::string_view name) {
    return opf::equals_no_case(name, "timestamp") || opf::equals_no_case(name, "rowversion") ||
           opf::equals_no_case(name, "sysname");
}
bool NBXDatabaseMySQL::typeIsText(std::string_view name) {
    return opf::equals_no_case(name, "TINYTEXT") || opf::equals_no_case(name, "TEXT") ||
           opf::equals_no_case(name, "MEDIUMTEXT") || opf::equals_no_case(name, "LONGTEXT");
}

}  // namespace nbx
