#pragma once
// A generator for the tests of the selection and the order: its object types
// are fixed by the test, and the probe reads and runs what the run would.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/sg_context_impl.h"

namespace dbf {

// The header makes it a friend: the tests' window on the lists.
struct generation_lists_probe {
    static void initialize(base_schema_generation& g) { g.initialize_objects(); }
    static void sort_entries(const base_schema_generation& g, std::vector<entry>& entries) { g.sort_entries(entries); }
    static bool entry_less(const base_schema_generation& g, const entry& a, const entry& b) {
        return g.entry_less(a, b);
    }
    static bool is_valid(const base_schema_generation& g, const opf::delta_detail* change) {
        return g.is_valid_delta(change);
    }

    static const std::vector<opf::object*>& types_to_create(const base_schema_generation& g) {
        return g.types_to_create_;
    }
    static const std::vector<entry>& types_to_drop(const base_schema_generation& g) { return g.types_to_drop_; }
    static const std::vector<opf::object*>& roles_to_create(const base_schema_generation& g) {
        return g.roles_to_create_;
    }
    static const std::vector<entry>& roles_to_drop(const base_schema_generation& g) { return g.roles_to_drop_; }
    static const std::vector<opf::object*>& tables_to_create(const base_schema_generation& g) {
        return g.tables_to_create_;
    }
    static const std::vector<opf::object*>& tables_to_create_in_cycle(const base_schema_generation& g) {
        return g.tables_to_create_in_cycle_;
    }
    static const std::vector<opf::object*>& views_to_create(const base_schema_generation& g) {
        return g.views_to_create_;
    }
    static const std::vector<opf::object*>& objects_to_create(const base_schema_generation& g) {
        return g.objects_to_create_;
    }
    static const std::vector<entry>& tables_to_drop(const base_schema_generation& g) { return g.tables_to_drop_; }
    static const std::vector<entry>& tables_to_drop_in_cycle(const base_schema_generation& g) {
        return g.tables_to_drop_in_cycle_;
    }
    static const std::vector<entry>& views_to_drop(const base_schema_generation& g) { return g.views_to_drop_; }
    static const std::vector<entry>& objects_to_drop(const base_schema_generation& g) { return g.objects_to_drop_; }
    static const std::vector<entry>& objects_to_alter(const base_schema_generation& g) { return g.objects_to_alter_; }
    static const std::vector<entry>& tables_to_recreate(const base_schema_generation& g) {
        return g.tables_to_recreate_;
    }
};

}  // namespace dbf

namespace dbf_test {

// The generator of a test: the types it generates, in order, and a count of
// the re-create hooks it saw.
class probe_generator : public dbf::base_schema_generation {
public:
    explicit probe_generator(std::vector<std::uint32_t> types, unsigned database = 0)
        : types_(std::move(types)), database_(database) {}

    unsigned database_type() const override { return database_; }
    std::vector<std::uint32_t> object_types() const override { return types_; }

    void process_table_marked_to_recreate(const std::uint32_t& id) override {
        tables_marked.push_back(id);
        base_schema_generation::process_table_marked_to_recreate(id);
    }
    void process_object_marked_to_recreate(const std::uint32_t& id) override { objects_marked.push_back(id); }

    using base_schema_generation::can_alter_object_type;
    using base_schema_generation::can_be_generated;
    using base_schema_generation::can_create_object_type;
    using base_schema_generation::can_drop_object_type;
    using base_schema_generation::entry_children;
    using base_schema_generation::entry_id;
    using base_schema_generation::entry_meta_type;
    using base_schema_generation::entry_name;
    using base_schema_generation::entry_owner;
    using base_schema_generation::entry_property_text;
    using base_schema_generation::is_new_object;
    using base_schema_generation::live_object;
    using base_schema_generation::table_marked_to_create;
    using base_schema_generation::table_marked_to_recreate;
    using base_schema_generation::table_to_create_in_cycle;
    using base_schema_generation::table_to_drop_in_cycle;
    using base_schema_generation::table_will_be_recreated;

    std::vector<std::uint32_t> tables_marked;
    std::vector<std::uint32_t> objects_marked;

private:
    std::vector<std::uint32_t> types_;
    unsigned database_;
};

}  // namespace dbf_test
