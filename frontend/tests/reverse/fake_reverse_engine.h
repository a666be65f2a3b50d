#pragma once
// A reverse-engineering context that records what the driver reports, and a
// database reader that reads no database: its read step and its on-demand
// reads are functions the test gives, which create objects, enter them into
// the object map and record relations, references, view relations and SQL
// texts by name, as a real reader does.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "hooks/columns/table_or_view_column.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace reverse_test {

// The database kinds the tests read into.
inline constexpr std::uint32_t kind_postgresql = 356;
inline constexpr std::uint32_t kind_mysql = 357;
inline constexpr std::uint32_t kind_oracle = 62;
inline constexpr std::uint32_t kind_sql_server = 351;
inline constexpr std::uint32_t kind_odbc = 168;

class fake_re_context : public dbf::re_context {
public:
    opf::model* target = nullptr;
    bool new_model = false;
    bool load_referenced = false;
    bool use_owners = false;
    bool use_secondary = false;
    std::vector<std::string> owners;
    std::vector<std::string> secondary;
    std::vector<std::string> additional;
    opf::meta_types_filter::filter_item selection;
    // Cancelled once is_cancelled has been asked this many times; never when negative.
    int cancel_after = -1;
    mutable int cancel_questions = 0;

    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::pair<long, long>> ranges;
    long progress = 0;

    // A selection of tables with their relations and views with their view relations.
    void select_all() {
        selection.type = 1;
        opf::meta_types_filter::filter_item tables;
        tables.type = 6;
        tables.childs.push_back({12, {}, {}});
        opf::meta_types_filter::filter_item views;
        views.type = 14;
        views.childs.push_back({76, {}, {}});
        selection.childs = {tables, views};
    }

    opf::model* model() const override { return target; }
    bool is_cancelled() const override { return cancel_after >= 0 && cancel_questions++ >= cancel_after; }
    void write_message(const std::string& text) override { messages.push_back(text); }
    void write_error(const std::string& text) override { errors.push_back(text); }
    void write_warning(const std::string& text) override { warnings.push_back(text); }
    void set_new_progress_range(long total, long step) override { ranges.emplace_back(total, step); }
    void advance_progress(long steps) override { progress += steps; }

    opf::meta_types_filter::filter_item& object_type_selection() override { return selection; }
    bool load_referenced_objects() override { return load_referenced; }
    bool use_owner_list() override { return use_owners; }
    const std::vector<std::string>& owner_list() override { return owners; }
    bool use_additional_list() override { return false; }
    const std::vector<std::string>& additional_list() override { return additional; }
    bool use_secondary_list() override { return use_secondary; }
    const std::vector<std::string>& secondary_list() override { return secondary; }
    std::string object_text(const opf::object*) override { return {}; }
    const std::string* first_table_value(const std::string&) override { return nullptr; }
    const std::string* second_table_value(const std::string&) override { return nullptr; }
    bool into_new_model() override { return new_model; }
};

class fake_engine : public dbf::base_reverse_engineer {
public:
    using base = dbf::base_reverse_engineer;
    using base::add_context;
    using base::add_filtered_objects_to_map;
    using base::add_object_to_map;
    using base::add_owner_name;
    using base::add_schema;
    using base::existing_object_ids;
    using base::find_in_map_by_id;
    using base::find_rel_info;
    using base::identifying_rel;
    using base::is_object_in_map;
    using base::is_object_in_model;
    using base::make_view_user_defined;
    using base::map_types;
    using base::object_from_map;
    using base::object_map;
    using base::odbc_catalog_key;
    using base::original_object;
    using base::pending_references;
    using base::pending_relations;
    using base::pending_sql_expressions;
    using base::pending_view_relations;
    using base::remove_object_from_map;
    using base::retrive_table_or_view_from_synonym;
    using base::set_schema;
    using base::verify_parent_key;

    using read_step = std::function<bool(fake_engine&, opf::model*)>;
    using on_demand_read = std::function<opf::object*(fake_engine&, opf::object* owner)>;

    unsigned kind = 0;
    read_step read = [](fake_engine&, opf::model*) { return true; };
    std::map<std::pair<unsigned, std::string>, on_demand_read> on_demand;
    std::vector<std::pair<unsigned, std::string>> asked;
    std::vector<opf::object*> relations_read_for;
    std::string log_path = "reverse_test.log";
    std::vector<dbf_resolve_type_info> datatypes;

    unsigned database_type() override { return kind; }
    bool plugin_request(const std::string&) override { return true; }
    void set_database(dbf::database*) override {}
    bool load_objects(opf::model* m, const opf::meta_types_filter::filter_item&) override { return read(*this, m); }
    opf::object* load_object(opf::object* owner, unsigned type, const std::string& name) override {
        asked.emplace_back(type, name);
        const auto found = on_demand.find({type, name});
        return found != on_demand.end() ? found->second(*this, owner) : nullptr;
    }
    opf::object* load_referenced_object(opf::object* owner, unsigned type, const std::string& name) override {
        return load_object(owner, type, name);
    }
    bool plugin_object_request(opf::object*) override { return true; }
    void log_file_name(std::string& path) override { path = log_path; }
    bool load_relations(opf::object* table_or_view, bool) override {
        relations_read_for.push_back(table_or_view);
        return true;
    }

    // --- what a reader does while it reads -----------------------------------
    static opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::object* o = opf::framework::instance().create_object(type, owner);
        if (o != nullptr && !name.empty() && !o->set_property(1, opf::string_property(name))) return nullptr;
        return o;
    }

    // A table under the root with its columns; those named in `key` form its
    // primary key. Entered into the map as NAME, its columns as .NAME.COLUMN.
    opf::object* table(opf::model* m, const std::string& name, const std::vector<std::string>& columns,
                       const std::vector<std::string>& key = {}) {
        opf::object* t = make(6, m->as_object(), name);
        if (t == nullptr) return nullptr;
        add_object_to_map(6, name, t);
        for (const std::string& column_name : columns) {
            opf::object* c = make(7, t, column_name);
            if (c == nullptr) return nullptr;
            add_object_to_map(7, "." + name + "." + column_name, c);
            for (const std::string& k : key)
                if (k == column_name && !nbx::columns::NBXTableOrViewColumn::setIsPk(c, true)) return nullptr;
        }
        if (opf::object* pk = primary_key(t)) add_object_to_map(65, name + "_PK", pk);
        return t;
    }

    static opf::object* primary_key(const opf::object* table) {
        return opf::value_of<opf::object*>(*table, 314, nullptr);
    }

    // A relation made under its child table, to be wired to PARENT's primary key.
    relation_info& relation(opf::object* child, const std::string& parent,
                            const std::vector<std::string>& child_columns,
                            const std::vector<std::string>& parent_columns, const std::string& key = {},
                            const std::string& name = "R_FK") {
        relation_info record;
        record.relation = make(12, child, name);
        record.parent_table = parent;
        record.parent_key = key;
        record.child_columns = child_columns;
        for (unsigned i = 0; i < parent_columns.size(); ++i) record.parent_columns.push_back({parent_columns[i], i});
        pending_relations.push_back(record);
        return pending_relations.back();
    }

    // The steps a subclass may call on their own.
    bool run_resolve_view_relations() { return resolve_view_relations(); }
    bool run_resolve_sql_expressions() { return resolve_sql_expressions_objects(); }
    bool run_resolve_references() { return resolve_reference_properties(); }
    bool run_finish() { return finish_process(); }
};

}  // namespace reverse_test
