// The SQL Server script table. Several paths share a text where one template
// serves several types; "Auto Rename Migrating Column" has no built-in text
// (only a user's file supplies it).

#include "sql_server_scripts.h"

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table sqs_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: one version stands for the family.
constexpr std::uint32_t sqs_key_kind = 306;

constexpr const char* sqs_create = "Create Script.vbs";
constexpr const char* sqs_alter = "Alter Script.vbs";
constexpr const char* sqs_drop = "Drop Script.vbs";
constexpr const char* sqs_details = "Details Script.vbs";
constexpr const char* sqs_search = "Search Condition.vbs";

constexpr script_table_row sqs_rows[] = {
    {type::table, sqs_create, 101},
    {type::table, sqs_alter, 201},
    {type::table, sqs_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::table_template, sqs_create, 101},
    {type::column, sqs_create, 102},
    {type::column, sqs_alter, 202},
    {type::column, sqs_drop, 304},
    {type::column, sqs_details, 400},
    {type::table_check_constraint, sqs_create, 103},
    {type::table_check_constraint, sqs_alter, 213},
    {type::table_check_constraint, sqs_drop, 307},
    {type::table_check_constraint, sqs_details, 404},
    {type::table_check_constraint, sqs_search, 512},
    {type::column_check_constraint, sqs_create, 130},
    {type::column_check_constraint, sqs_alter, 213},
    {type::column_check_constraint, sqs_drop, 307},
    {type::column_check_constraint, sqs_details, 403},
    {type::column_check_constraint, sqs_search, 513},
    {type::index, sqs_create, 104},
    {type::index, sqs_alter, 205},
    {type::index, sqs_drop, 308},
    {type::index, "Physical Properties.vbs", 514},
    {type::index_member, sqs_create, 115},
    {type::view, sqs_create, 105},
    {type::view, sqs_alter, 206},
    {type::view, sqs_drop, 312},
    {type::select, sqs_create, 106},
    {type::relation, sqs_create, 107},
    {type::relation, sqs_alter, 204},
    {type::relation, sqs_drop, 305},
    {type::relation, sqs_details, 402},
    {type::relation, "Auto Rename Migrating Column.vbs", 0},
    {type::view_relation, sqs_create, 107},
    {type::view_relation, sqs_alter, 204},
    {type::view_relation, sqs_drop, 305},
    {type::view_relation, sqs_details, 402},
    {type::member, sqs_create, 116},
    {type::assembly, sqs_create, 109},
    {type::synonym, sqs_create, 110},
    {type::synonym, sqs_alter, 209},
    {type::synonym, sqs_drop, 301},
    {type::procedure, sqs_create, 111},
    {type::procedure, sqs_alter, 210},
    {type::procedure, sqs_drop, 315},
    {type::trigger, sqs_create, 126},
    {type::trigger, sqs_alter, 212},
    {type::trigger, sqs_drop, 314},
    {type::type, sqs_create, 112},
    {type::type, sqs_alter, 211},
    {type::type, sqs_drop, 313},
    {type::partition_function, sqs_create, 113},
    {type::partition_scheme, sqs_create, 117},
    {type::key_constraint, sqs_create, 114},
    {type::key_constraint, sqs_alter, 203},
    {type::key_constraint, sqs_drop, 306},
    {type::key_constraint, sqs_details, 401},
    {type::key_constraint, "Recreate Script.vbs", 215},
    {type::default_template, sqs_create, 124},
    {type::default_template, sqs_drop, 309},
    {type::function, sqs_create, 127},
    {type::function, sqs_alter, 210},
    {type::function, sqs_drop, 316},
    {type::valid_values_list, sqs_create, 129},
    {type::column_check_constraint_template, sqs_create, 130},
    {type::column_check_constraint_template, sqs_drop, 307},
    {type::column_check_constraint_template, sqs_search, 516},
    {type::full_text_catalog, sqs_create, 131},
    {type::full_text_index, sqs_create, 132},
    {type::schema, sqs_create, 123},
    {type::schema, sqs_drop, 311},
    {type::default_type, sqs_create, 133},
    {type::default_type, sqs_alter, 214},
    {type::default_type, sqs_drop, 309},
    {type::default_type, sqs_details, 405},
    {type::role, sqs_create, 134},
    {type::role, sqs_alter, 220},
    {type::role, sqs_drop, 301},
    {type::system_privilege, sqs_create, 136},
    {type::system_privilege, sqs_alter, 217},
    {type::system_privilege, sqs_drop, 317},
    {type::object_privilege, sqs_create, 137},
    {type::object_privilege, sqs_alter, 218},
    {type::object_privilege, sqs_drop, 318},
    {type::role_privilege, sqs_create, 138},
    {type::role_privilege, sqs_alter, 219},
    {type::role_privilege, sqs_drop, 319},
    {type::user, sqs_create, 134},
    {type::user, sqs_alter, 221},
    {type::user, sqs_drop, 301},
    {type::sequence, sqs_create, 139},
    {type::sequence, sqs_alter, 222},
    {type::sequence, sqs_drop, 301},
    {type::xml_schema_collection, sqs_create, 140},
    {type::xml_schema_collection, sqs_alter, 224},
    {type::xml_schema_collection, sqs_drop, 301},
    {type::view_column, sqs_alter, 223},
    {type::table_check_constraint_template, sqs_search, 512},
};

std::map<std::string, int>& sqs_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

sql_server_scripts::sql_server_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = sqs_table();
    fill_script_table(sqs_key_kind, nbx::NBXDatabaseSQLServer::databaseScriptsFolder(), sqs_rows, table);
    table["Convert Property.vbs"] = 515;
}

const std::map<std::string, int>& sql_server_scripts::script_table() const { return sqs_table(); }

const nbx::script_resource_table* sql_server_scripts::resource_module() const { return &sqs_builtin_scripts; }

}  // namespace dbf
