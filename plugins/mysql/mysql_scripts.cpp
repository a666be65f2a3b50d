// The MySQL script table. Several paths share a text where one template
// serves several types; "Auto Rename Migrating Column" has no built-in text
// (only a user's file supplies it).

#include "mysql_scripts.h"

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table mysql_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: one version stands for the family.
constexpr std::uint32_t mysql_key_kind = 196;

constexpr const char* mysql_create = "Create Script.vbs";
constexpr const char* mysql_alter = "Alter Script.vbs";
constexpr const char* mysql_drop = "Drop Script.vbs";
constexpr const char* mysql_details = "Details Script.vbs";

constexpr script_table_row mysql_rows[] = {
    {type::table, mysql_create, 101},
    {type::table, mysql_alter, 201},
    {type::table, mysql_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, mysql_create, 102},
    {type::column, mysql_alter, 202},
    {type::column, mysql_drop, 304},
    {type::column, mysql_details, 400},
    {type::column_check_constraint, mysql_create, 103},
    {type::column_check_constraint, mysql_alter, 215},
    {type::column_check_constraint, mysql_drop, 312},
    {type::column_check_constraint, "Search Condition.vbs", 513},
    // A table's check states its condition the same way; in an alter
    // script it is added to and dropped from its table on its own.
    {type::table_check_constraint, mysql_create, 117},
    {type::table_check_constraint, mysql_alter, 217},
    {type::table_check_constraint, mysql_drop, 315},
    {type::table_check_constraint, "Search Condition.vbs", 513},
    {type::index, mysql_create, 104},
    {type::index, mysql_alter, 205},
    {type::index, mysql_drop, 309},
    {type::index, mysql_details, 404},
    {type::index_member, mysql_create, 115},
    {type::index_member, mysql_alter, 214},
    {type::index_member, mysql_drop, 310},
    {type::view, mysql_create, 105},
    {type::view, mysql_alter, 206},
    {type::view, mysql_drop, 301},
    {type::select, mysql_create, 106},
    {type::relation, mysql_create, 107},
    {type::relation, mysql_alter, 204},
    {type::relation, mysql_drop, 305},
    {type::relation, mysql_details, 402},
    {type::relation, "Auto Rename Migrating Column.vbs", 0},
    {type::key_constraint, mysql_create, 114},
    {type::key_constraint, mysql_alter, 203},
    {type::key_constraint, mysql_drop, 306},
    {type::key_constraint, mysql_details, 401},
    {type::member, mysql_create, 116},
    {type::member, mysql_drop, 311},
    {type::function, mysql_create, 127},
    {type::function, mysql_alter, 210},
    {type::function, mysql_drop, 301},
    {type::procedure, mysql_create, 111},
    {type::procedure, mysql_alter, 210},
    {type::procedure, mysql_drop, 301},
    {type::trigger, mysql_create, 126},
    {type::trigger, mysql_alter, 212},
    {type::trigger, mysql_drop, 301},
    {type::schema, mysql_create, 120},
    {type::schema, mysql_alter, 213},
    {type::schema, mysql_drop, 307},
    {type::tablespace, mysql_create, 108},
    {type::tablespace, mysql_alter, 207},
    {type::tablespace, mysql_drop, 303},
    {type::datafile, mysql_create, 123},
    {type::logfile_group, mysql_create, 121},
    {type::logfile_group, mysql_drop, 308},
    {type::partition, mysql_create, 119},
    {type::subpartition, mysql_create, 130},
    {type::valid_values_list, mysql_create, 129},
    {type::user, mysql_create, 131},
    {type::user, mysql_alter, 216},
    {type::user, mysql_drop, 301},
    {type::object_privilege, mysql_create, 132},
    {type::object_privilege, mysql_drop, 313},
    {type::role_privilege, mysql_create, 133},
    {type::role_privilege, mysql_drop, 314},
};

std::map<std::string, int>& mysql_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

mysql_scripts::mysql_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = mysql_table();
    fill_script_table(mysql_key_kind, nbx::NBXDatabaseMySQL::databaseScriptsFolder(), mysql_rows, table);
    table["Convert Property.vbs"] = 514;
}

const std::map<std::string, int>& mysql_scripts::script_table() const { return mysql_table(); }

const nbx::script_resource_table* mysql_scripts::resource_module() const { return &mysql_builtin_scripts; }

}  // namespace dbf
