// Kind and version tests of the family classes. A version test holds from
// its first version on: the kind's chain of bases in the table of kinds
// reaches that version.

#include "catalog/kind_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

using catalog::family;

bool in_family(std::uint32_t kind, family f) { return catalog::familyOf(kind) == f; }
bool from(std::uint32_t kind, std::uint32_t first) { return catalog::isSameOrLaterVersion(kind, first); }

}  // namespace

bool NBXDatabaseOracle::isOracleDatabase(std::uint32_t kind) { return in_family(kind, family::oracle); }
bool NBXDatabaseOracle::is9i(std::uint32_t kind) { return from(kind, meta_type::oracle_9i); }
bool NBXDatabaseOracle::is10g(std::uint32_t kind) { return from(kind, meta_type::oracle_10g); }
bool NBXDatabaseOracle::is11g(std::uint32_t kind) { return from(kind, meta_type::oracle_11g); }
bool NBXDatabaseOracle::is12c(std::uint32_t kind) { return from(kind, meta_type::oracle_12c); }

bool NBXDatabaseMySQL::isMySQLDatabase(std::uint32_t kind) { return in_family(kind, family::mysql); }
bool NBXDatabaseMySQL::is55(std::uint32_t kind) { return from(kind, meta_type::mysql_5_5); }
bool NBXDatabaseMySQL::is80(std::uint32_t kind) { return from(kind, meta_type::mysql_8_0); }

bool NBXDatabaseODBC::isODBCDatabase(std::uint32_t kind) { return in_family(kind, family::odbc); }

bool NBXDatabaseSQLServer::isSQLServerDatabase(std::uint32_t kind) {
    return in_family(kind, family::sql_server) || in_family(kind, family::sql_server_compact);
}
bool NBXDatabaseSQLServer::isSQLServer2008(std::uint32_t kind) { return from(kind, meta_type::sql_server_2008); }
bool NBXDatabaseSQLServer::is2012(std::uint32_t kind) { return from(kind, meta_type::sql_server_2012); }
bool NBXDatabaseSQLServer::is2016(std::uint32_t kind) { return from(kind, meta_type::sql_server_2016); }
bool NBXDatabaseSQLServer::isSQLServerAzure(std::uint32_t kind) { return kind == meta_type::sql_server_azure; }
bool NBXDatabaseSQLServer::isSQLServerCE(std::uint32_t kind) { return in_family(kind, family::sql_server_compact); }
bool NBXDatabaseSQLServer::supportsUsers(std::uint32_t kind) { return in_family(kind, family::sql_server); }

bool NBXDatabaseDB2::isDB2Database(std::uint32_t kind) { return in_family(kind, family::db2_luw); }
bool NBXDatabaseDB2::is8(std::uint32_t kind) { return from(kind, meta_type::db2_udb_8); }
bool NBXDatabaseDB2::is9(std::uint32_t kind) { return from(kind, meta_type::db2_luw_9); }
bool NBXDatabaseDB2::is9_5(std::uint32_t kind) { return from(kind, meta_type::db2_luw_9_5); }
bool NBXDatabaseDB2::is9_7(std::uint32_t kind) { return from(kind, meta_type::db2_luw_9_7); }
bool NBXDatabaseDB2::is10_5(std::uint32_t kind) { return from(kind, meta_type::db2_luw_10_5); }

bool NBXDatabaseDB2zOS::isDB2zOSDatabase(std::uint32_t kind) { return in_family(kind, family::db2_zos); }
bool NBXDatabaseDB2zOS::is8(std::uint32_t kind) { return from(kind, meta_type::db2_8_for_zos); }
bool NBXDatabaseDB2zOS::is9(std::uint32_t kind) { return from(kind, meta_type::db2_9_for_zos); }

bool NBXDatabaseAccess::isAccessDatabase(std::uint32_t kind) { return in_family(kind, family::access); }

bool NBXDatabasePSQL::isPSQLDatabase(std::uint32_t kind) { return in_family(kind, family::postgresql); }
bool NBXDatabasePSQL::is82(std::uint32_t kind) { return isPSQLDatabase(kind); }
bool NBXDatabasePSQL::is83(std::uint32_t kind) { return from(kind, meta_type::postgresql_8_3); }
bool NBXDatabasePSQL::is84(std::uint32_t kind) { return from(kind, meta_type::postgresql_8_4); }
bool NBXDatabasePSQL::is90(std::uint32_t kind) { return from(kind, meta_type::postgresql_9_0); }
bool NBXDatabasePSQL::is93(std::uint32_t kind) { return from(kind, meta_type::postgresql_9_3); }
bool NBXDatabasePSQL::is100(std::uint32_t kind) { return from(kind, meta_type::postgresql_10); }
bool NBXDatabasePSQL::is110(std::uint32_t kind) { return from(kind, meta_type::postgresql_11); }
bool NBXDatabasePSQL::is120(std::uint32_t kind) { return from(kind, meta_type::postgresql_12); }

bool NBXDatabaseLogical::isLogicalDatabase(std::uint32_t kind) {
    return in_family(kind, family::logical) || in_family(kind, family::conceptual);
}

bool NBXDatabaseCtree::isCtreeDatabase(std::uint32_t kind) { return in_family(kind, family::ctree); }

}  // namespace nbx
