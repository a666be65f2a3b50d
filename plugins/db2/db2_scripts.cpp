// The DB2 script tables. Several paths share a text where one template
// serves several types; "Auto Rename Migrating Column" has no built-in text
// (only a user's file supplies it). The keys are formed under the folder
// "DB2", which the DB2 for z/OS front end shares, so one user's file
// replaces the template of both families.

#include "db2_scripts.h"

#include <iterator>

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table db2_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: one version stands for the family.
constexpr std::uint32_t db2_key_kind = 252;

constexpr const char* db2_create = "Create Script.vbs";
constexpr const char* db2_alter = "Alter Script.vbs";
constexpr const char* db2_drop = "Drop Script.vbs";
constexpr const char* db2_details = "Details Script.vbs";

constexpr script_table_row db2_rows[] = {
    {type::table, db2_create, 101},
    {type::table, db2_alter, 201},
    {type::table, db2_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, db2_create, 102},
    {type::column, db2_alter, 202},
    {type::column, db2_drop, 304},
    {type::column, db2_details, 400},
    {type::column, "Options Script.vbs", 516},
    {type::table_check_constraint, db2_create, 103},
    {type::table_check_constraint, db2_alter, 217},
    {type::table_check_constraint, db2_drop, 309},
    {type::table_check_constraint, db2_details, 405},
    {type::table_check_constraint, "Search Condition.vbs", 512},
    {type::column_check_constraint, db2_create, 103},
    {type::column_check_constraint, db2_alter, 217},
    {type::column_check_constraint, db2_drop, 309},
    {type::column_check_constraint, db2_details, 405},
    {type::column_check_constraint, "Search Condition.vbs", 513},
    {type::index, db2_create, 104},
    {type::index, db2_alter, 205},
    {type::index, db2_drop, 301},
    {type::index_member, db2_create, 115},
    {type::view, db2_create, 105},
    {type::view, db2_alter, 206},
    {type::view, db2_drop, 301},
    {type::common_table_expression, db2_create, 106},
    {type::select, db2_create, 106},
    {type::relation, db2_create, 107},
    {type::relation, db2_alter, 204},
    {type::relation, db2_drop, 305},
    {type::relation, db2_details, 402},
    {type::relation, "Auto Rename Migrating Column.vbs", 0},
    {type::view_relation, db2_create, 107},
    {type::view_relation, db2_alter, 204},
    {type::view_relation, db2_drop, 305},
    {type::view_relation, db2_details, 402},
    {type::member, db2_create, 116},
    {type::tablespace, db2_create, 108},
    {type::tablespace, db2_alter, 207},
    {type::synonym, db2_create, 110},
    {type::synonym, db2_alter, 209},
    {type::synonym, db2_drop, 301},
    {type::procedure, db2_create, 111},
    {type::procedure, db2_alter, 210},
    {type::procedure, db2_drop, 301},
    {type::trigger, db2_create, 126},
    {type::trigger, db2_alter, 212},
    {type::trigger, db2_drop, 301},
    {type::type, db2_create, 112},
    {type::type, db2_alter, 211},
    {type::type, db2_drop, 301},
    {type::type_attribute, db2_create, 113},
    {type::type_attribute, db2_drop, 310},
    {type::type_attribute, db2_details, 403},
    {type::key_constraint, db2_create, 114},
    {type::key_constraint, db2_alter, 203},
    {type::key_constraint, db2_drop, 306},
    {type::key_constraint, db2_details, 401},
    {type::datafile, db2_create, 123},
    {type::materialized_view, db2_create, 124},
    {type::materialized_view, db2_drop, 301},
    {type::materialized_view_log, db2_create, 125},
    {type::function, db2_create, 127},
    {type::function, db2_alter, 210},
    {type::function, db2_drop, 301},
    {type::valid_values_list, db2_create, 129},
    {type::schema, db2_create, 130},
    {type::partition, db2_create, 119},
    {type::sequence, db2_create, 109},
    {type::ref_relation, db2_details, 404},
    // The generator makes sequences in alter scripts too: their changes and
    // their removal.
    {type::sequence, db2_alter, 208},
    {type::sequence, db2_drop, 301},
};

std::map<std::string, int>& db2_table() {
    static std::map<std::string, int> table;
    return table;
}

std::map<std::string, int>& db2_pre9_5_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

db2_scripts::db2_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = db2_table();
    fill_script_table(db2_key_kind, nbx::NBXDatabaseDB2::databaseScriptsFolder(), db2_rows, table);
    table["Convert Property.vbs"] = 515;
}

const std::map<std::string, int>& db2_scripts::script_table() const { return db2_table(); }

const nbx::script_resource_table* db2_scripts::resource_module() const { return &db2_builtin_scripts; }

db2_pre9_5_scripts::db2_pre9_5_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = db2_pre9_5_table();
    table = db2_table();
    const constexpr script_table_row older_type[] = {{type::type, db2_create, 131}};
    fill_script_table(db2_key_kind, nbx::NBXDatabaseDB2::databaseScriptsFolder(), older_type, table);
}

const std::map<std::string, int>& db2_pre9_5_scripts::script_table() const { return db2_pre9_5_table(); }

}  // namespace dbf
