// The libraries of the database families, by the families of the catalog.

#include "plugins/library_table.h"

#include <array>

#include "catalog/kind_table.h"

namespace nbx::plugins {
namespace {

using catalog::family;

// The client library a row's connection needs is the catalog's
// (NBXDatabase::clientLibraryName), by kind.
constexpr std::array<library_row, library_row_count> library_rows = {{
    {"", "RE_Oracle", "FE_Oracle"},
    {"", "RE_MySQL", "FE_MySQL"},
    {"OdbcBridge", "RE_ODBC", "FE_ODBC"},
    {"", "RE_SQLServer", "FE_SQLServer"},
    {"", "RE_DB2", "FE_DB2"},
    {"", "RE_Access", "FE_Access"},
    {"", "RE_PostgreSQL", "FE_PostgreSQL"},
    {"", "RE_DB2zOS", "FE_DB2zOS"},
    {"", "RE_Access", "FE_SQLServer"},  // SQL Server Compact
    {"", "", "FE_Logical"},             // Logical and Conceptual
    {"", "RE_CtreeACE", "FE_CtreeACE"},
}};

std::size_t row_of_family(family f) {
    switch (f) {
    case family::oracle: return 0;
    case family::mysql: return 1;
    case family::odbc: return 2;
    case family::sql_server: return 3;
    case family::db2_luw: return 4;
    case family::access: return 5;
    case family::postgresql: return 6;
    case family::db2_zos: return 7;
    case family::sql_server_compact: return 8;
    case family::logical:
    case family::conceptual: return 9;
    case family::ctree: return 10;
    }
    return 0;  // every family is listed above
}

}  // namespace

library_role roleOf(int role) {
    if (role == 0) return library_role::connect;
    if (role == 1) return library_role::reverse_engineer;
    return library_role::front_end;
}

std::optional<std::size_t> libraryRowOf(std::uint32_t kind) {
    const std::optional<family> f = catalog::familyOf(kind);
    if (!f) return std::nullopt;
    return row_of_family(*f);
}

const library_row& libraryRow(std::size_t index) { return library_rows.at(index); }

library_role slotRole(const library_row& row, library_role role) {
    if (role == library_role::connect)
        return row.connection_library.empty() ? library_role::reverse_engineer : library_role::connect;
    return roleOf(static_cast<int>(role));
}

std::string_view libraryName(const library_row& row, library_role role) {
    switch (slotRole(row, role)) {
    case library_role::connect: return row.connection_library;
    case library_role::reverse_engineer: return row.reverse_engineering_library;
    case library_role::front_end: return row.front_end_plugin;
    }
    return {};
}

}  // namespace nbx::plugins
