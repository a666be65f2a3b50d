// The drop passes: tables (the foreign keys of tables in a cycle first, then
// the tables children before parents) and every other type.

#include <algorithm>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/schema_gen_options.h"
#include "opf/meta_model.h"
#include "tpx/client_context.h"

namespace dbf {

namespace {
constexpr std::uint32_t drop_pass_table_type = 6;
constexpr std::uint32_t drop_pass_relation_type = 12;
constexpr std::uint32_t drop_pass_view_type = 14;
constexpr std::uint32_t drop_pass_user_type_type = 55;
constexpr std::uint32_t drop_pass_drop_script = 299;
}  // namespace

bool base_schema_generation::generate_drop_tables() {
    if (!nbx::NBXSchemaGenOptionSet::dropObjectType(option_set_, drop_pass_table_type)) return true;
    context_->write_message("Dropping Tables...\n");
    std::string text;
    // Without their foreign keys the tables of a cycle drop in any order.
    for (const entry& table : tables_to_drop_in_cycle_) {
        check_cancelled();
        for (const entry& relation : entry_children(table, drop_pass_relation_type)) {
            if (!entry_property_text(relation, drop_pass_drop_script, text)) continue;
            tpx::TPXClientContext client = client_context(relation);
            scripts_.push_back(evaluate(text, client, nullptr));
        }
    }
    // The list is in creation order: children go first.
    for (auto table = tables_to_drop_.rbegin(); table != tables_to_drop_.rend(); ++table) {
        check_cancelled();
        if (!entry_property_text(*table, drop_pass_drop_script, text)) continue;
        tpx::TPXClientContext client = client_context(*table);
        scripts_.push_back(evaluate(text, client, nullptr));
        advance(drop_pass_table_type, object_dropped);
    }
    return true;
}

bool base_schema_generation::generate_drop_object_type(std::uint32_t type, const std::vector<entry>& list,
                                                       unsigned database_type) {
    if (!is_alter() && !nbx::NBXSchemaGenOptionSet::dropObjectType(option_set_, type)) return true;
    std::vector<entry> entries;
    for (const entry& e : list) {
        const opf::meta_object* meta = entry_meta_type(e);
        if (meta != nullptr && meta->id() == type) entries.push_back(e);
    }
    if (entries.empty()) return true;
    context_->write_message("Dropping " + type_display_plural(type, database_type) + " ...\n");
    if (type == drop_pass_view_type) {
        // Views keep the dependency order of their sort (creation order):
        // walked backwards, a view goes before the views it selects from.
        std::reverse(entries.begin(), entries.end());
    } else if (type == drop_pass_user_type_type) {
        sort_types_to_drop(entries);
    } else {
        sort_entries(entries);
    }
    std::string text;
    for (const entry& e : entries) {
        check_cancelled();
        if (!entry_property_text(e, drop_pass_drop_script, text)) continue;
        tpx::TPXClientContext client = client_context(e);
        scripts_.push_back(evaluate(text, client, nullptr));
        advance(type, object_dropped);
    }
    return true;
}

}  // namespace dbf
