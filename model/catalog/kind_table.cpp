#include "catalog/kind_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "nbx/meta_attribute_ids.h"

namespace nbx::catalog {
namespace {

// Generated from the table of database kinds: kind, family, meta class name, display name (empty:
// the base's), base kind, version attribute (0: the base's). In family order.
constexpr kind_row kind_rows[] = {
    {53, family::oracle, "Oracle 8i", "Oracle8i", 34, 1501},
    {35, family::oracle, "Oracle 9i", "Oracle9i", 53, 1502},
    {61, family::oracle, "Oracle 10g", "Oracle10g", 35, 1503},
    {62, family::oracle, "Oracle 11g", "Oracle11g", 61, 1504},
    {343, family::oracle, "Oracle 12c", "Oracle12c", 62, 1505},
    {358, family::oracle, "Oracle 18c", "Oracle18c", 343, 1506},
    {359, family::oracle, "Oracle 19c", "Oracle19c", 358, 1507},
    {166, family::mysql, "MySQL 5.0", "MySQL 5.0", 34, 1600},
    {167, family::mysql, "MySQL 5.1", "MySQL 5.1", 166, 1601},
    {305, family::mysql, "MySQL 5.5", "MySQL 5.5", 167, 1603},
    {196, family::mysql, "MySQL 5.7", "MySQL 5.7", 305, 1602},
    {357, family::mysql, "MySQL 8.0", "MySQL 8.0", 196, 1604},
    {168, family::odbc, "ODBC", "ODBC", 34, 1700},
    {197, family::sql_server, "SQL Server 2000", "SQL Server 2000", 34, 1802},
    {169, family::sql_server, "SQL Server 2005", "SQL Server 2005", 197, 1800},
    {170, family::sql_server, "SQL Server 2008", "SQL Server 2008", 169, 1801},
    {306, family::sql_server, "SQL Server 2012", "SQL Server 2012", 170, 1806},
    {348, family::sql_server, "SQL Server 2014", "SQL Server 2014", 306, 1807},
    {349, family::sql_server, "SQL Server 2016", "SQL Server 2016", 348, 1808},
    {350, family::sql_server, "SQL Server 2017", "SQL Server 2017", 349, 1809},
    {351, family::sql_server, "SQL Server 2019", "SQL Server 2019", 350, 1810},
    {276, family::sql_server, "SQL Server Azure", "SQL Server Azure", 170, 1805},
    {254, family::sql_server_compact, "SQL Server Compact 3.5", "SQL Server Compact 3.5", 169, 1804},
    {210, family::db2_luw, "DB2 LUW 7", "DB2 LUW 7", 34, 1900},
    {211, family::db2_luw, "DB2 UDB 8", "DB2 UDB 8", 210, 1901},
    {212, family::db2_luw, "DB2 LUW 9", "DB2 LUW 9", 211, 1902},
    {213, family::db2_luw, "DB2 LUW 9.5", "DB2 LUW 9.5", 212, 1903},
    {252, family::db2_luw, "DB2 LUW 9.7", "DB2 LUW 9.7", 213, 1904},
    {347, family::db2_luw, "DB2 LUW 10.5", "DB2 LUW 10.5", 252, 1905},
    {228, family::db2_zos, "DB2 7 for z/OS", "DB2 7 for z/OS", 34, 2200},
    {229, family::db2_zos, "DB2 8 for z/OS", "DB2 8 for z/OS", 228, 2201},
    {230, family::db2_zos, "DB2 9 for z/OS", "DB2 9 for z/OS", 229, 2202},
    {214, family::access, "Access 2003", "Access 2003", 34, 2000},
    {215, family::access, "Access 2007", "Access 2007", 214, 2001},
    {277, family::access, "Access 2010", "Access 2010", 215, 2002},
    {216, family::postgresql, "PostgreSQL 8.2", "PostgreSQL 8.2", 34, 2101},
    {217, family::postgresql, "PostgreSQL 8.3", "PostgreSQL 8.3", 216, 2102},
    {250, family::postgresql, "PostgreSQL 8.4", "PostgreSQL 8.4", 217, 2103},
    {275, family::postgresql, "PostgreSQL 9.0", "PostgreSQL 9.0", 250, 2104},
    {342, family::postgresql, "PostgreSQL 9.3", "PostgreSQL 9.3", 275, 2105},
    {352, family::postgresql, "PostgreSQL 9.4", "PostgreSQL 9.4", 342, 2106},
    {353, family::postgresql, "PostgreSQL 9.5", "PostgreSQL 9.5", 352, 2107},
    {354, family::postgresql, "PostgreSQL 9.6", "PostgreSQL 9.6", 353, 2108},
    {355, family::postgresql, "PostgreSQL 10", "PostgreSQL 10", 354, 2109},
    {356, family::postgresql, "PostgreSQL 11", "PostgreSQL 11", 355, 2110},
    {360, family::postgresql, "PostgreSQL 12", "PostgreSQL 12", 356, 2111},
    {361, family::postgresql, "PostgreSQL 13", "PostgreSQL 13", 360, 2112},
    {321, family::logical, "Logical", "Logical", 34, 2300},
    {322, family::conceptual, "Conceptual", "", 321, 0},
    {337, family::ctree, "c-treeACE 10", "c-treeACE 10", 34, 2400},
};

constexpr family_row family_rows[] = {
    {family::oracle, "Oracle", "VARCHAR2", 11001},
    {family::mysql, "MySQL", "VARCHAR", 11002},
    {family::odbc, "ODBC", "VARCHAR", 11002},
    {family::sql_server, "SQL Server", "nchar", 11004},
    {family::sql_server_compact, "SQL Server", "nchar", 11004},
    {family::db2_luw, "DB2", "VARCHAR", 11005},
    {family::db2_zos, "DB2", "VARCHAR", 11009},
    {family::access, "Access", "VARCHAR", 11004},
    {family::postgresql, "Postgres", "varchar", 11007},
    {family::logical, "Logical", "Undefined", 11013},
    {family::conceptual, "Conceptual", "Undefined", 11013},
    {family::ctree, "ctreeACE", "VARCHAR", 11014},
};

}  // namespace

std::span<const kind_row> kindRows() { return kind_rows; }

namespace {

// The rules ask a column's family a few thousand times per table built, so
// a kind finds its row through an index made at compile time: the row's
// place plus one by kind, 0 for an id without a row.
constexpr std::uint32_t largestKind() {
    std::uint32_t largest = 0;
    for (const kind_row& row : kind_rows) largest = row.kind > largest ? row.kind : largest;
    return largest;
}

using row_place = std::uint8_t;
static_assert(std::size(kind_rows) < 255, "a row's place plus one fits a row_place");

constexpr std::array<row_place, largestKind() + 1> rowPlaces() {
    std::array<row_place, largestKind() + 1> places{};
    for (std::size_t i = 0; i < std::size(kind_rows); ++i)
        if (places[kind_rows[i].kind] == 0) places[kind_rows[i].kind] = static_cast<row_place>(i + 1);
    return places;
}

constexpr std::array<row_place, largestKind() + 1> row_places = rowPlaces();

}  // namespace

const kind_row* findKind(std::uint32_t kind) {
    if (kind >= row_places.size() || row_places[kind] == 0) return nullptr;
    return &kind_rows[row_places[kind] - 1];
}

std::optional<family> familyOf(std::uint32_t kind) {
    if (kind == sql_server_ce30_kind) return family::sql_server_compact;
    if (const kind_row* row = findKind(kind)) return row->kind_family;
    return std::nullopt;
}

const family_row& familyRow(family f) {
    const auto it = std::find_if(std::begin(family_rows), std::end(family_rows),
                                 [f](const family_row& row) { return row.id == f; });
    return *it;  // every family has its row
}

bool isSameOrLaterVersion(std::uint32_t kind, std::uint32_t first) {
    // The chains are at most a dozen versions long, and every base comes
    // before its derived class in the table, so the walk ends.
    for (const kind_row* row = findKind(kind); row; row = findKind(row->base))
        if (row->kind == first) return true;
    return false;
}

}  // namespace nbx::catalog
