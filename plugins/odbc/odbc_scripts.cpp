// The ODBC script table: 27 paths. The view's alter script has no built-in
// text (only a user's file supplies it): a changed view is dropped and
// created.

#include "odbc_scripts.h"

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table odbc_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t odbc_key_kind = 168;

constexpr const char* odbc_create = "Create Script.vbs";
constexpr const char* odbc_alter = "Alter Script.vbs";
constexpr const char* odbc_drop = "Drop Script.vbs";
constexpr const char* odbc_details = "Details Script.vbs";

constexpr script_table_row odbc_rows[] = {
    {type::table, odbc_create, 101},
    {type::table, odbc_alter, 201},
    {type::table, odbc_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, odbc_create, 102},
    {type::column, odbc_alter, 202},
    {type::column, odbc_drop, 304},
    {type::column, odbc_details, 400},
    {type::index, odbc_create, 104},
    {type::index, odbc_alter, 205},
    {type::index, odbc_drop, 301},
    {type::index_member, odbc_create, 115},
    {type::relation, odbc_create, 107},
    {type::relation, odbc_alter, 204},
    {type::relation, odbc_drop, 305},
    {type::relation, odbc_details, 402},
    {type::key_constraint, odbc_create, 114},
    {type::key_constraint, odbc_alter, 203},
    {type::key_constraint, odbc_drop, 306},
    {type::key_constraint, odbc_details, 401},
    {type::view, odbc_create, 105},
    {type::view, odbc_alter, 206},
    {type::view, odbc_drop, 301},
    {type::select, odbc_create, 106},
};

std::map<std::string, int>& odbc_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

odbc_scripts::odbc_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = odbc_table();
    fill_script_table(odbc_key_kind, nbx::NBXDatabaseODBC::databaseScriptsFolder(), odbc_rows, table);
    table["Convert Property.vbs"] = 514;
}

const std::map<std::string, int>& odbc_scripts::script_table() const { return odbc_table(); }

const nbx::script_resource_table* odbc_scripts::resource_module() const { return &odbc_builtin_scripts; }

}  // namespace dbf
