// Tables rebuilt by an alter script: each is renamed to a temporary name
// before every create, created anew, filled from the temporary copy by the
// table pass, and the copy is dropped at the very end. Rows must never be
// lost on the way: a table is renamed only when the run also creates it
// again, and a copy whose rows cannot all be taken back stays.

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "tpx/client_context.h"

namespace dbf {

namespace {

constexpr std::uint32_t rebuild_table_type = 6;
constexpr std::uint32_t rebuild_column_type = 7;
constexpr std::uint32_t rebuild_column_not_null = 38;
constexpr std::uint32_t rebuild_column_default_expression = 808;
constexpr std::uint32_t rebuild_drop_temporary_script = 372;
constexpr std::uint32_t rebuild_rename_to_temporary_script = 373;

}  // namespace

bool base_schema_generation::refuse_recreate_without_create() {
    if (!is_alter() || tables_to_recreate_.empty()) return true;
    std::vector<entry> kept;
    kept.reserve(tables_to_recreate_.size());
    bool none_refused = true;
    for (const entry& e : tables_to_recreate_) {
        if (table_will_be_recreated(entry_id(e))) {
            kept.push_back(e);
            continue;
        }
        // A table no longer in the model has nothing to rename.
        const opf::object* table = live_object(e);
        if (table == nullptr) continue;
        none_refused = false;
        context_->write_error("Table " + opf::object_full_path_name(table) +
                              " must be rebuilt to take its changes, but \"Create Tables\" is off in the option "
                              "set: the script leaves the table as it is, with its rows, and without those "
                              "changes.\n");
    }
    tables_to_recreate_.swap(kept);
    return none_refused;
}

// A column created in the summary that is NOT NULL without a default has no
// value for the rows copied back from the temporary table.
void base_schema_generation::find_temporary_copies_to_keep() {
    temporary_copies_kept_.clear();
    const std::shared_ptr<opf::delta> summary = generation_context()->transaction_summary();
    if (summary == nullptr || tables_to_recreate_.empty()) return;
    std::unordered_set<std::uint32_t> new_columns;
    for (const opf::delta_detail* change : summary->created())
        if (change != nullptr && change->object_type() == rebuild_column_type) new_columns.insert(change->object_id());
    std::vector<opf::object*> columns;
    for (const entry& e : tables_to_recreate_) {
        opf::object* table = live_object(e);
        if (table == nullptr) continue;
        columns.clear();
        opf::children_by_type(table, columns, rebuild_column_type);
        for (const opf::object* column : columns) {
            if (new_columns.count(column->id()) == 0 ||
                !nbx::NBXObject::boolProp(column, rebuild_column_not_null, false) ||
                !nbx::NBXObject::stringProp(column, rebuild_column_default_expression).empty())
                continue;
            temporary_copies_kept_.insert(table->id());
            context_->write_warning("Column " + opf::object_full_path_name(column) +
                                    " is new and NOT NULL without a default: the rows copied back from the "
                                    "temporary table have no value for it, so the script keeps the temporary "
                                    "table that holds them.\n");
        }
    }
}

bool base_schema_generation::generate_rename_tables() {
    if (!is_alter()) return true;
    for (const entry& e : tables_to_recreate_) {
        check_cancelled();
        opf::object* table = live_object(e);
        tpx::TPXClientContext client = client_context(e);
        scripts_.push_back(evaluate(*script_property_text(table, rebuild_rename_to_temporary_script), client, table));
        advance(rebuild_table_type, alter_statement);
    }
    return true;
}

bool base_schema_generation::generate_drop_temporaty_tables() {
    if (!is_alter()) return true;
    for (const entry& e : tables_to_recreate_) {
        check_cancelled();
        if (temporary_copies_kept_.count(entry_id(e)) == 0) {
            opf::object* table = live_object(e);
            tpx::TPXClientContext client = client_context(e);
            scripts_.push_back(evaluate(*script_property_text(table, rebuild_drop_temporary_script), client, table));
        }
        advance(rebuild_table_type, object_dropped);
    }
    return true;
}

}  // namespace dbf
