// The PostgreSQL script table. Several paths share a text where one template
// serves several types; "Auto Rename Migrating Column" has no built-in text
// (only a user's file supplies it).

#include "psql_scripts.h"

#include <iterator>

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table psql_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: one version stands for the family.
constexpr std::uint32_t psql_key_kind = 275;

constexpr const char* psql_create = "Create Script.vbs";
constexpr const char* psql_alter = "Alter Script.vbs";
constexpr const char* psql_drop = "Drop Script.vbs";
constexpr const char* psql_details = "Details Script.vbs";

constexpr script_table_row psql_rows[] = {
    {type::table, psql_create, 101},
    {type::table, psql_alter, 201},
    {type::table, psql_drop, 301},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, psql_create, 102},
    {type::column, psql_alter, 202},
    {type::column, psql_drop, 304},
    {type::column, psql_details, 400},
    {type::column_check_constraint, psql_create, 103},
    {type::column_check_constraint, psql_alter, 220},
    {type::column_check_constraint, psql_drop, 314},
    {type::column_check_constraint, "Search Condition.vbs", 513},
    {type::table_check_constraint, psql_create, 103},
    {type::table_check_constraint, psql_alter, 220},
    {type::table_check_constraint, psql_drop, 314},
    {type::table_check_constraint, "Search Condition.vbs", 513},
    {type::index, psql_create, 104},
    {type::index, psql_alter, 205},
    {type::index, psql_drop, 301},
    {type::index_member, psql_create, 115},
    {type::index_member, psql_alter, 214},
    {type::index_member, psql_drop, 310},
    {type::view, psql_create, 105},
    {type::view, psql_alter, 206},
    {type::view, psql_drop, 301},
    {type::select, psql_create, 106},
    {type::relation, psql_create, 107},
    {type::relation, psql_alter, 204},
    {type::relation, psql_drop, 314},
    {type::relation, psql_details, 402},
    {type::relation, "Auto Rename Migrating Column.vbs", 0},
    {type::key_constraint, psql_create, 114},
    {type::key_constraint, psql_alter, 203},
    {type::key_constraint, psql_drop, 314},
    {type::key_constraint, psql_details, 401},
    {type::member, psql_create, 116},
    {type::member, psql_drop, 311},
    {type::function, psql_create, 127},
    {type::function, psql_alter, 210},
    {type::function, psql_drop, 312},
    {type::param, psql_create, 133},
    {type::trigger, psql_create, 126},
    {type::trigger, psql_alter, 212},
    {type::trigger, psql_drop, 313},
    {type::pgsql_rule, psql_create, 132},
    {type::pgsql_rule, psql_alter, 219},
    {type::pgsql_rule, psql_drop, 315},
    {type::schema, psql_create, 120},
    {type::schema, psql_alter, 218},
    {type::schema, psql_drop, 301},
    {type::tablespace, psql_create, 108},
    {type::tablespace, psql_alter, 207},
    {type::tablespace, psql_drop, 303},
    {type::valid_values_list, psql_create, 129},
    {type::pgsql_sequence, psql_create, 109},
    {type::pgsql_sequence, psql_alter, 216},
    {type::pgsql_sequence, psql_drop, 301},
    {type::type, psql_create, 112},
    {type::type, psql_alter, 217},
    {type::type, psql_drop, 301},
    {type::column_template, psql_create, 131},
    {type::column_template, psql_alter, 215},
    {type::column_template, psql_drop, 316},
    {type::type_attribute, psql_create, 113},
    {type::role, psql_create, 134},
    {type::role, psql_drop, 301},
    {type::system_privilege, psql_create, 135},
    {type::system_privilege, psql_drop, 317},
    {type::object_privilege, psql_create, 136},
    {type::object_privilege, psql_alter, 221},
    {type::object_privilege, psql_drop, 318},
    {type::role_privilege, psql_create, 137},
    {type::role_privilege, psql_alter, 222},
    {type::role_privilege, psql_drop, 319},
    {type::materialized_view, psql_create, 124},
    {type::materialized_view, psql_drop, 301},
};

std::map<std::string, int>& psql_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

PSQL_scripts::PSQL_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = psql_table();
    fill_script_table(psql_key_kind, nbx::NBXDatabasePSQL::databaseScriptsFolder(), psql_rows, table);
    table["Convert Property.vbs"] = 514;
}

const std::map<std::string, int>& PSQL_scripts::script_table() const { return psql_table(); }

const nbx::script_resource_table* PSQL_scripts::resource_module() const { return &psql_builtin_scripts; }

}  // namespace dbf
