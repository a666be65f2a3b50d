// The DB2 for z/OS script table. Several paths share a text where one
// template serves several types. "Auto Rename Migrating Column" has no
// built-in text, nor have the create scripts of datafiles, materialized
// view logs and schemas, which the family does not make: only a user's file
// supplies them. The keys are formed under the folder "DB2", which the DB2
// LUW front end shares.

#include "db2_zos_scripts.h"

#include <iterator>

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table db2_zos_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: one version stands for the family.
constexpr std::uint32_t zos_key_kind = 230;

constexpr const char* zos_create = "Create Script.vbs";
constexpr const char* zos_alter = "Alter Script.vbs";
constexpr const char* zos_drop = "Drop Script.vbs";
constexpr const char* zos_details = "Details Script.vbs";

constexpr script_table_row zos_rows[] = {
    {type::table, zos_create, 101},
    {type::table, zos_alter, 201},
    {type::table, zos_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, zos_create, 102},
    {type::column, zos_alter, 202},
    {type::column, zos_drop, 304},
    {type::column, zos_details, 400},
    {type::column, "Options Script.vbs", 516},
    {type::table_check_constraint, zos_create, 103},
    {type::table_check_constraint, zos_alter, 217},
    {type::table_check_constraint, zos_drop, 309},
    {type::table_check_constraint, zos_details, 405},
    {type::table_check_constraint, "Search Condition.vbs", 512},
    {type::column_check_constraint, zos_create, 103},
    {type::column_check_constraint, zos_alter, 217},
    {type::column_check_constraint, zos_drop, 309},
    {type::column_check_constraint, zos_details, 405},
    {type::column_check_constraint, "Search Condition.vbs", 513},
    {type::index, zos_create, 104},
    {type::index, zos_alter, 205},
    {type::index, zos_drop, 301},
    {type::index_member, zos_create, 115},
    {type::view, zos_create, 105},
    {type::view, zos_alter, 206},
    {type::view, zos_drop, 301},
    {type::common_table_expression, zos_create, 106},
    {type::select, zos_create, 106},
    {type::relation, zos_create, 107},
    {type::relation, zos_alter, 204},
    {type::relation, zos_drop, 305},
    {type::relation, zos_details, 402},
    {type::relation, "Auto Rename Migrating Column.vbs", 0},
    {type::view_relation, zos_create, 107},
    {type::view_relation, zos_alter, 204},
    {type::view_relation, zos_drop, 305},
    {type::view_relation, zos_details, 402},
    {type::member, zos_create, 116},
    {type::tablespace, zos_create, 108},
    {type::tablespace, zos_alter, 207},
    {type::tablespace, zos_drop, 301},
    {type::synonym, zos_create, 110},
    {type::synonym, zos_alter, 209},
    {type::synonym, zos_drop, 301},
    {type::procedure, zos_create, 111},
    {type::procedure, zos_alter, 210},
    {type::procedure, zos_drop, 301},
    {type::trigger, zos_create, 126},
    {type::trigger, zos_alter, 212},
    {type::trigger, zos_drop, 301},
    {type::alias, zos_create, 132},
    {type::alias, zos_drop, 301},
    {type::type, zos_create, 112},
    {type::type, zos_alter, 211},
    {type::type, zos_drop, 301},
    {type::type_attribute, zos_create, 113},
    {type::type_attribute, zos_drop, 310},
    {type::type_attribute, zos_details, 403},
    {type::key_constraint, zos_create, 114},
    {type::key_constraint, zos_alter, 203},
    {type::key_constraint, zos_drop, 306},
    {type::key_constraint, zos_details, 401},
    {type::datafile, zos_create, 123},
    {type::materialized_view, zos_create, 124},
    {type::materialized_view, zos_drop, 301},
    {type::materialized_view_log, zos_create, 125},
    {type::function, zos_create, 127},
    {type::function, zos_alter, 210},
    {type::function, zos_drop, 301},
    {type::valid_values_list, zos_create, 129},
    {type::schema, zos_create, 130},
    {type::partition, zos_create, 119},
    {type::partition, "Physical Properties.vbs", 517},
    {type::sequence, zos_create, 109},
    {type::database, zos_create, 121},
    {type::database, zos_alter, 218},
    {type::database, zos_drop, 301},
    {type::param, zos_create, 133},
    {type::storage_group, zos_create, 134},
    {type::storage_group, zos_drop, 301},
    {type::ref_relation, zos_details, 404},
    // The generator makes sequences in alter scripts too: their changes and
    // their removal.
    {type::sequence, zos_alter, 208},
    {type::sequence, zos_drop, 301},
};

std::map<std::string, int>& zos_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

db2_zos_scripts::db2_zos_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = zos_table();
    fill_script_table(zos_key_kind, nbx::NBXDatabaseDB2zOS::databaseScriptsFolder(), zos_rows, table);
    table["Convert Property.vbs"] = 515;
}

const std::map<std::string, int>& db2_zos_scripts::script_table() const { return zos_table(); }

const nbx::script_resource_table* db2_zos_scripts::resource_module() const { return &db2_zos_builtin_scripts; }

}  // namespace dbf
