// The Oracle script table. Several paths share a text where one template
// serves several types; the storage clauses of tables, indexes, partitions
// and their kin are reached under file names of their own; "Auto Rename
// Migrating Column" has no built-in text (only a user's file supplies it).

#include "oracle_scripts.h"

#include <string>
#include <vector>

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/domain_texts.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table oracle_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: one version stands for the family.
constexpr std::uint32_t oracle_key_kind = 62;

constexpr const char* oracle_create = "Create Script.vbs";
constexpr const char* oracle_alter = "Alter Script.vbs";
constexpr const char* oracle_drop = "Drop Script.vbs";
constexpr const char* oracle_details = "Details Script.vbs";
constexpr const char* oracle_search_condition = "Search Condition.vbs";

constexpr script_table_row oracle_rows[] = {
    {type::table, oracle_create, 101},
    {type::table, oracle_alter, 201},
    {type::table, oracle_drop, 302},
    {type::table, "Drop Temporary Script.vbs", 501},
    {type::table, "Rename To Temporary Script.vbs", 502},
    {type::table, "Insert Data Script.vbs", 503},
    {type::column, oracle_create, 102},
    {type::column, oracle_alter, 202},
    {type::column, oracle_drop, 304},
    {type::column, oracle_details, 400},
    {type::table_check_constraint, oracle_create, 103},
    {type::table_check_constraint, oracle_alter, 217},
    {type::table_check_constraint, oracle_drop, 309},
    {type::table_check_constraint, oracle_details, 405},
    {type::table_check_constraint, oracle_search_condition, 512},
    {type::column_check_constraint, oracle_create, 103},
    {type::column_check_constraint, oracle_alter, 217},
    {type::column_check_constraint, oracle_drop, 309},
    {type::column_check_constraint, oracle_details, 405},
    {type::column_check_constraint, oracle_search_condition, 513},
    {type::not_null_constraint, oracle_create, 103},
    {type::not_null_constraint, oracle_alter, 217},
    {type::not_null_constraint, oracle_drop, 309},
    {type::not_null_constraint, oracle_details, 405},
    {type::not_null_constraint, oracle_search_condition, 513},
    {type::index, oracle_create, 104},
    {type::index, oracle_alter, 205},
    {type::index, oracle_drop, 301},
    {type::index, "Physical Properties.vbs", 514},
    {type::index_member, oracle_create, 115},
    {type::index_member, oracle_alter, 218},
    {type::view, oracle_create, 105},
    {type::view, oracle_alter, 206},
    {type::view, oracle_drop, 301},
    {type::select, oracle_create, 106},
    {type::relation, oracle_create, 107},
    {type::relation, oracle_alter, 204},
    {type::relation, oracle_drop, 305},
    {type::relation, oracle_details, 402},
    {type::relation, "Auto Rename Migrating Column.vbs", 0},
    {type::view_relation, oracle_create, 107},
    {type::view_relation, oracle_alter, 204},
    {type::view_relation, oracle_drop, 305},
    {type::view_relation, oracle_details, 402},
    {type::member, oracle_create, 116},
    {type::tablespace, oracle_create, 108},
    {type::tablespace, oracle_alter, 207},
    {type::tablespace, oracle_drop, 303},
    {type::sequence, oracle_create, 109},
    {type::sequence, oracle_alter, 208},
    {type::sequence, oracle_drop, 301},
    {type::synonym, oracle_create, 110},
    {type::synonym, oracle_alter, 209},
    {type::synonym, oracle_drop, 301},
    {type::procedure, oracle_create, 111},
    {type::procedure, oracle_alter, 210},
    {type::procedure, oracle_drop, 301},
    {type::trigger, oracle_create, 126},
    {type::trigger, oracle_alter, 212},
    {type::trigger, oracle_drop, 301},
    {type::type, oracle_create, 112},
    {type::type, oracle_alter, 211},
    {type::type, oracle_drop, 301},
    {type::type_attribute, oracle_create, 113},
    {type::key_constraint, oracle_create, 114},
    {type::key_constraint, oracle_alter, 203},
    {type::key_constraint, oracle_drop, 306},
    {type::key_constraint, oracle_details, 401},
    {type::cluster, oracle_create, 117},
    {type::cluster_index, oracle_create, 118},
    {type::partition, oracle_create, 119},
    {type::subpartition, oracle_create, 120},
    {type::lob_storage, oracle_create, 122},
    {type::lob_storage, oracle_alter, 219},
    {type::lob_storage, oracle_details, 407},
    {type::lob_storage, "Local Properties of LOB Storage.vbs", 510},
    {type::datafile, oracle_create, 123},
    {type::materialized_view, oracle_create, 124},
    {type::materialized_view, oracle_drop, 301},
    {type::materialized_view_log, oracle_create, 125},
    {type::function, oracle_create, 127},
    {type::function, oracle_alter, 210},
    {type::function, oracle_drop, 301},
    {type::package, oracle_create, 128},
    {type::package, oracle_alter, 216},
    {type::valid_values_list, oracle_create, 129},
    {type::schema, oracle_create, 130},
    {type::schema, oracle_drop, 308},
    {type::default_type, oracle_create, 131},
    {type::default_type, oracle_alter, 226},
    {type::default_type, oracle_drop, 313},
    {type::role, oracle_create, 137},
    {type::role, oracle_alter, 220},
    {type::role, oracle_drop, 301},
    {type::system_privilege, oracle_create, 134},
    {type::system_privilege, oracle_alter, 221},
    {type::system_privilege, oracle_drop, 310},
    {type::object_privilege, oracle_create, 135},
    {type::object_privilege, oracle_alter, 222},
    {type::object_privilege, oracle_drop, 311},
    {type::role_privilege, oracle_create, 136},
    {type::role_privilege, oracle_alter, 223},
    {type::role_privilege, oracle_drop, 312},
    {type::user, oracle_create, 137},
    {type::user, oracle_alter, 220},
    {type::user, oracle_drop, 301},
    {type::profile, oracle_create, 138},
    {type::profile, oracle_alter, 225},
    {type::profile, oracle_drop, 301},
    {type::ref_relation, oracle_details, 404},
    {type::cluster_column, oracle_details, 403},
};

// The storage clauses: which types have which of them.
enum oracle_storage_files : unsigned {
    oracle_storage = 1,
    oracle_physical = 2,
    oracle_segment = 4,
    oracle_whole_group = oracle_storage | oracle_physical | oracle_segment,
};

struct oracle_storage_row {
    std::uint32_t type;
    unsigned files;
};

constexpr oracle_storage_row oracle_storage_rows[] = {
    {type::table, oracle_whole_group},
    {type::index, oracle_whole_group},
    {type::partition, oracle_whole_group},
    {type::subpartition, oracle_whole_group},
    {type::materialized_view_log, oracle_whole_group},
    {type::overflow_storage, oracle_whole_group},
    {type::tablespace, oracle_storage},
    {type::rollback_segment, oracle_storage},
    {type::cluster, oracle_storage | oracle_physical},
};

// Each clause's file names: the clause, the object's own settings of it, its
// alter script.
struct oracle_storage_clause {
    oracle_storage_files file;
    std::string_view name;
    int clause;
    int local;
    int alter;
};

std::vector<script_table_row> oracle_storage_group(std::vector<std::string>& names) {
    const oracle_storage_clause clauses[] = {
        {oracle_storage, nbx::texts::NBXCommonOracleStorage::META_NAME, 504, 507, 215},
        {oracle_physical, nbx::texts::NBXOraclePhysicalAttributes::META_NAME, 505, 508, 214},
        {oracle_segment, nbx::texts::NBXOracleSegmentAttributes::META_NAME, 506, 509, 213},
    };
    names.clear();
    for (const oracle_storage_clause& clause : clauses) {
        names.push_back(std::string(clause.name) + ".vbs");
        names.push_back("Local Properties of " + std::string(clause.name) + ".vbs");
        names.push_back("Alter " + std::string(clause.name) + ".vbs");
    }
    std::vector<script_table_row> rows;
    for (const oracle_storage_row& owner : oracle_storage_rows) {
        for (std::size_t i = 0; i < std::size(clauses); ++i) {
            if ((owner.files & clauses[i].file) == 0) continue;
            rows.push_back({owner.type, names[i * 3].c_str(), clauses[i].clause});
            rows.push_back({owner.type, names[i * 3 + 1].c_str(), clauses[i].local});
            rows.push_back({owner.type, names[i * 3 + 2].c_str(), clauses[i].alter});
        }
    }
    // The segment attributes of a cluster's index and of a materialized view.
    rows.push_back({type::cluster_index, names[6].c_str(), 506});
    rows.push_back({type::materialized_view, names[6].c_str(), 506});
    return rows;
}

std::map<std::string, int>& oracle_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

oracle_scripts::oracle_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = oracle_table();
    const std::string folder = nbx::NBXDatabaseOracle::databaseScriptsFolder();
    fill_script_table(oracle_key_kind, folder, oracle_rows, table);
    std::vector<std::string> names;
    const std::vector<script_table_row> storage = oracle_storage_group(names);
    fill_script_table(oracle_key_kind, folder, storage, table);
    table["Convert Property.vbs"] = 515;
}

const std::map<std::string, int>& oracle_scripts::script_table() const { return oracle_table(); }

const nbx::script_resource_table* oracle_scripts::resource_module() const { return &oracle_builtin_scripts; }

}  // namespace dbf
