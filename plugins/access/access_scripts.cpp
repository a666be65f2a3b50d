// The Access script table: 41 paths.

#include "access_scripts.h"

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table access_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t access_key_kind = 277;

constexpr const char* access_create = "Create Script.vbs";
constexpr const char* access_alter = "Alter Script.vbs";
constexpr const char* access_drop = "Drop Script.vbs";
constexpr const char* access_details = "Details Script.vbs";

constexpr script_table_row access_rows[] = {
    {type::table, access_create, 101},
    {type::table, access_alter, 201},
    {type::table, access_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, access_create, 102},
    {type::column, access_alter, 202},
    {type::column, access_drop, 304},
    {type::column, access_details, 400},
    {type::index, access_create, 104},
    {type::index, access_alter, 205},
    {type::index, access_drop, 301},
    {type::index_member, access_create, 115},
    {type::relation, access_create, 107},
    {type::relation, access_alter, 204},
    {type::relation, access_drop, 305},
    {type::relation, access_details, 402},
    {type::key_constraint, access_create, 114},
    {type::key_constraint, access_alter, 203},
    {type::key_constraint, access_drop, 306},
    {type::key_constraint, access_details, 401},
    {type::view, access_create, 105},
    {type::view, access_alter, 206},
    {type::view, access_drop, 301},
    {type::select, access_create, 106},
    {type::member, access_create, 116},
    {type::function, access_create, 127},
    {type::function, access_drop, 301},
    {type::procedure, access_create, 111},
    {type::procedure, access_drop, 301},
    {type::column_check_constraint, access_create, 103},
    {type::column_check_constraint, access_alter, 213},
    {type::column_check_constraint, access_drop, 309},
    {type::column_check_constraint, "Search Condition.vbs", 513},
    {type::table_check_constraint, access_create, 103},
    {type::table_check_constraint, access_alter, 213},
    {type::table_check_constraint, access_drop, 309},
    {type::table_check_constraint, "Search Condition.vbs", 513},
    {type::valid_values_list, access_create, 129},
};

std::map<std::string, int>& access_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

access_scripts::access_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = access_table();
    fill_script_table(access_key_kind, nbx::NBXDatabaseAccess::databaseScriptsFolder(), access_rows, table);
    table["Convert Property.vbs"] = 515;
}

const std::map<std::string, int>& access_scripts::script_table() const { return access_table(); }

const nbx::script_resource_table* access_scripts::resource_module() const { return &access_builtin_scripts; }

}  // namespace dbf
