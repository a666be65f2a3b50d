// Small fixed lists of single families: the MySQL character sets, the names
// of ODBC SQL type codes and the long counterparts of Access types.

#include <algorithm>
#include <iterator>

#include "nbx/database_families.h"

namespace nbx {
namespace {

struct odbc_type_code {
    std::int32_t code;
    std::string_view name;
};

struct long_type {
    std::string_view short_name;
    std::string_view long_name;
};

// Generated once from the MySQL set-up and the ODBC type-code table.
// The character sets a MySQL model starts with, in the order they are created.
const std::vector<std::string_view> mysql_character_sets{
    "big5",  "dec8",   "cp850",    "hp8",    "koi8r",  "latin1", "latin2",  "swe7",  "ascii",
    "ujis",  "sjis",   "hebrew",   "tis620", "euckr",  "koi8u",  "gb2312",  "greek", "cp1250",
    "gbk",   "latin5", "armscii8", "utf8",   "ucs2",   "cp866",  "keybcs2", "macce", "macroman",
    "cp852", "latin7", "cp1251",   "cp1256", "cp1257", "binary", "geostd8", "cp932", "eucjpms"};
// ODBC SQL type codes, in the order the map is filled (a later entry for a code replaces the earlier).
constexpr odbc_type_code odbc_type_codes[] = {{1, "CHAR"},
                                              {-5, "BIGINT"},
                                              {12, "VARCHAR"},
                                              {-2, "BINARY"},
                                              {-1, "LONG VARCHAR"},
                                              {-3, "VARBINARY"},
                                              {-8, "WCHAR"},
                                              {-4, "LONG VARBINARY"},
                                              {-9, "VARWCHAR"},
                                              {9, "DATETIME"},
                                              {-10, "LONG VARWCHAR"},
                                              {10, "TIME"},
                                              {3, "DECIMAL"},
                                              {91, "DATE"},
                                              {2, "NUMERIC"},
                                              {92, "TIME"},
                                              {5, "SMALLINT"},
                                              {11, "TIMESTAMP"},
                                              {4, "INTEGER"},
                                              {101, ""},
                                              {102, ""},
                                              {103, ""},
                                              {104, ""},
                                              {105, ""},
                                              {106, ""},
                                              {7, "REAL"},
                                              {113, ""},
                                              {6, "FLOAT"},
                                              {108, ""},
                                              {109, ""},
                                              {110, ""},
                                              {111, ""},
                                              {112, ""},
                                              {8, "DOUBLE"},
                                              {-11, "GUID"},
                                              {-7, "BIT"},
                                              {-6, "TINYINT"}};

// Short Access character and binary types and their long counterparts; names compare exactly.
constexpr long_type access_long_types[] = {{"BINARY", "LONGBINARY"}, {"VARBINARY", "LONGBINARY"},
                                           {"TEXT", "LONGTEXT"},     {"VARCHAR", "LONGCHAR"},
                                           {"CHAR", "LONGCHAR"},     {"CHARACTER", "LONGCHAR"}};

}  // namespace

const std::vector<std::string_view>& NBXDatabaseMySQL::characterSetNames() { return mysql_character_sets; }

std::string NBXDatabaseODBC::typeById(std::int32_t code) {
    // A later entry for a code replaces an earlier one: search from the end.
    const auto it = std::find_if(std::rbegin(odbc_type_codes), std::rend(odbc_type_codes),
                                 [code](const odbc_type_code& entry) { return entry.code == code; });
    return it == std::rend(odbc_type_codes) ? std::string("UNKNOWN") : std::string(it->name);
}

std::string_view NBXDatabaseAccess::longTypeName(std::string_view name) {
    const auto it = std::find_if(std::begin(access_long_types), std::end(access_long_types),
                                 [name](const long_type& entry) { return entry.short_name == name; });
    return it == std::end(access_long_types) ? std::string_view() : it->long_name;
}

}  // namespace nbx
