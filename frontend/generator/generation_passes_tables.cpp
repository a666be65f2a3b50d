// The table create pass. Foreign keys that cannot be written with their
// table (tables in a cycle, or every table in alphabetical order) are made
// apart: the pass switches "Generate FK" off while those tables are written,
// then writes their relations with "Generate FK With Alter" on. The switches
// are transactions on the option set's model that are rolled back, so the
// templates read the changed options while the option set ends as it was;
// only the switch of "Generate FK With Alter" for the alphabetical order is
// committed, as an edit the user can undo. In an alter run, the foreign keys
// of a table made before its parent's rename are written after the alter pass
// of tables, which renames the parent.

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "tpx/client_context.h"

namespace dbf {

namespace {

constexpr std::uint32_t table_pass_table_type = 6;
constexpr std::uint32_t table_pass_relation_type = 12;
constexpr std::uint32_t table_pass_create_script = 242;
constexpr std::uint32_t table_pass_insert_data_script = 374;
constexpr std::uint32_t table_pass_name = 1;
constexpr std::uint32_t table_pass_parent_table = 57;
constexpr const char* table_pass_committed_change = "Schema Gen FK Option Change";
constexpr const char* table_pass_temporary_change = "Temporary Schema Gen FK Option Change";

enum class table_pass_fk_option { create_fk, fk_as_alter };

// Opens the transaction on the option set's model and sets the option; false,
// with the transaction rolled back, when the model refuses the change.
bool table_pass_switch_fk_option(opf::transaction_object& transaction, opf::object* option_set, const char* name,
                                 table_pass_fk_option option, bool value) {
    transaction.open(opf::framework::instance().model_of(option_set), name);
    const bool set = option == table_pass_fk_option::create_fk
                         ? nbx::NBXSchemaGenOptionSet::setCreateFKConstraint(option_set, value)
                         : nbx::NBXSchemaGenOptionSet::setFKConstraintAsAlter(option_set, value);
    if (!set) transaction.rollback();
    return set;
}

std::string table_pass_refused_message(const char* option) {
    return std::string("Schema generation stopped: the option set refused the change of \"") + option +
           "\" that the table pass needs; no table was generated.\n";
}

}  // namespace

bool base_schema_generation::generate_create_tables() {
    if (!nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, table_pass_table_type)) return true;
    context_->write_message("Generating Tables...\n");
    return generate_tables(nbx::NBXSchemaGenOptionSet::tablesInAlphaOrder(option_set_));
}

bool base_schema_generation::generate_tables(bool alpha) {
    auto* option_set = const_cast<opf::object*>(option_set_);
    const bool fk = nbx::NBXSchemaGenOptionSet::createFkConstraint(option_set_);
    if (alpha && fk && !nbx::NBXSchemaGenOptionSet::fkConstraintAsAlter(option_set_)) {
        opf::transaction_object change;
        if (!table_pass_switch_fk_option(change, option_set, table_pass_committed_change,
                                         table_pass_fk_option::fk_as_alter, true) ||
            !change.commit()) {
            context_->write_error(table_pass_refused_message("Generate FK With Alter"));
            return false;
        }
    }
    // Open while every table is written, when the order is alphabetical.
    opf::transaction_object all_tables_without_fk;
    if (alpha && fk &&
        !table_pass_switch_fk_option(all_tables_without_fk, option_set, table_pass_temporary_change,
                                     table_pass_fk_option::create_fk, false)) {
        context_->write_error(table_pass_refused_message("Generate FK"));
        return false;
    }
    std::unordered_set<const opf::object*> in_cycle(tables_to_create_in_cycle_.begin(),
                                                    tables_to_create_in_cycle_.end());
    // Their foreign keys wait for the renames of their parents.
    find_tables_waiting_for_renamed_parents();
    in_cycle.insert(tables_after_renames_.begin(), tables_after_renames_.end());
    std::map<std::uint32_t, entry> recreated;
    for (const entry& e : tables_to_recreate_) recreated.emplace(entry_id(e), e);
    for (opf::object* table : tables_to_create_) {
        check_cancelled();
        tpx::TPXClientContext client = client_context(table);
        opf::transaction_object this_table_without_fk;
        if (!alpha && fk && in_cycle.count(table) != 0 &&
            !table_pass_switch_fk_option(this_table_without_fk, option_set, table_pass_temporary_change,
                                         table_pass_fk_option::create_fk, false)) {
            context_->write_error(table_pass_refused_message("Generate FK"));
            return false;
        }
        generate_pre_script(table);
        scripts_.push_back(evaluate(*script_property_text(table, table_pass_create_script), client, table));
        generate_post_script(table);
        if (this_table_without_fk.is_open()) this_table_without_fk.rollback();
        advance(table_pass_table_type, object_created);
        const auto rebuilt = recreated.find(table->id());
        if (rebuilt != recreated.end()) {
            tpx::TPXClientContext copy = client_context(rebuilt->second);
            scripts_.push_back(evaluate(*script_property_text(table, table_pass_insert_data_script), copy, table));
            advance(table_pass_table_type, data_copied);
        }
    }
    if (all_tables_without_fk.is_open()) all_tables_without_fk.rollback();

    const std::unordered_set<const opf::object*> waiting(tables_after_renames_.begin(), tables_after_renames_.end());
    std::vector<opf::object*> apart;
    for (opf::object* table : alpha ? tables_to_create_ : tables_to_create_in_cycle_)
        if (waiting.count(table) == 0) apart.push_back(table);
    return generate_relations_apart(apart, alpha);
}

// Each of the tables' relations as its own statement, "Generate FK With
// Alter" switched on for them when the option set has it off.
bool base_schema_generation::generate_relations_apart(const std::vector<opf::object*>& tables, bool alpha) {
    if (!nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, table_pass_relation_type)) return true;
    auto* option_set = const_cast<opf::object*>(option_set_);
    opf::transaction_object relations_as_alter;
    if (!alpha && !nbx::NBXSchemaGenOptionSet::fkConstraintAsAlter(option_set_) &&
        !table_pass_switch_fk_option(relations_as_alter, option_set, table_pass_temporary_change,
                                     table_pass_fk_option::fk_as_alter, true)) {
        context_->write_error(table_pass_refused_message("Generate FK With Alter"));
        return false;
    }
    std::vector<opf::object*> relations;
    for (opf::object* table : tables) {
        check_cancelled();
        relations.clear();
        opf::children_by_type(table, relations, table_pass_relation_type);
        sort_objects_to_create(table_pass_relation_type, relations);
        for (opf::object* relation : relations) {
            tpx::TPXClientContext client = client_context(relation);
            std::string text = evaluate(*script_property_text(relation, table_pass_create_script), client, relation);
            if (text.empty()) continue;
            generate_pre_script(relation);
            scripts_.push_back(std::move(text));
            generate_post_script(relation);
        }
        advance(table_pass_table_type, alter_statement);
    }
    if (relations_as_alter.is_open()) relations_as_alter.rollback();
    return true;
}

// A table the run creates (a new or a rebuilt one) whose foreign key refers
// to a table that the same run renames in place: the key names the parent by
// its new name, which it has only once the alter pass of tables renamed it.
void base_schema_generation::find_tables_waiting_for_renamed_parents() {
    tables_after_renames_.clear();
    if (!is_alter() || !nbx::NBXSchemaGenOptionSet::createFkConstraint(option_set_)) return;
    std::unordered_set<std::uint32_t> renamed;
    for (const entry& e : objects_to_alter_) {
        const auto* change = dynamic_cast<const opf::detail_modified*>(tpx::referencedChange(e));
        const auto* detail = dynamic_cast<const opf::delta_detail*>(change);
        if (detail == nullptr || detail->object_type() != table_pass_table_type) continue;
        const std::vector<std::uint32_t> changed = change->changed_properties();
        if (std::find(changed.begin(), changed.end(), table_pass_name) != changed.end())
            renamed.insert(detail->object_id());
    }
    if (renamed.empty()) return;
    std::vector<opf::object*> relations;
    for (opf::object* table : tables_to_create_) {
        relations.clear();
        opf::children_by_type(table, relations, table_pass_relation_type);
        const bool waits = std::any_of(relations.begin(), relations.end(), [&renamed](const opf::object* relation) {
            const opf::object* parent = nbx::NBXObject::referenceProp(relation, table_pass_parent_table);
            return parent != nullptr && renamed.count(parent->id()) != 0;
        });
        if (waits) tables_after_renames_.push_back(table);
    }
}

bool base_schema_generation::generate_relations_after_renames() {
    if (tables_after_renames_.empty() ||
        !nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, table_pass_table_type))
        return true;
    return generate_relations_apart(tables_after_renames_, false);
}

}  // namespace dbf
