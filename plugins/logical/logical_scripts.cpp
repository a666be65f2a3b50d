// The logical model's script table: six paths.

#include "logical_scripts.h"

#include "dbf/script_table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table logical_builtin_scripts;

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// The kind whose names the keys take: Logical stands for Conceptual too.
constexpr std::uint32_t logical_key_kind = 321;

constexpr script_table_row logical_rows[] = {
    {type::table_check_constraint, "Search Condition.vbs", 515},
    {type::table_check_constraint_template, "Search Condition.vbs", 515},
    {type::column_check_constraint, "Search Condition.vbs", 516},
    {type::column_check_constraint_template, "Search Condition.vbs", 516},
    {type::valid_values_list, "Create Script.vbs", 517},
};

std::map<std::string, int>& logical_table() {
    static std::map<std::string, int> table;
    return table;
}

}  // namespace

logical_scripts::logical_scripts() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::map<std::string, int>& table = logical_table();
    fill_script_table(logical_key_kind, nbx::NBXDatabaseLogical::databaseScriptsFolder(), logical_rows, table);
    table["Convert Property.vbs"] = 514;
}

const std::map<std::string, int>& logical_scripts::script_table() const { return logical_table(); }

const nbx::script_resource_table* logical_scripts::resource_module() const { return &logical_builtin_scripts; }

}  // namespace dbf
