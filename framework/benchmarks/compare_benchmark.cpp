// Comparing two models that differ in 1% of their property values: tables of
// nine columns (columns:1) and one flat list of tables under the model
// (columns:0), at three sizes each, so that the growth of the time with the
// number of objects shows. Reports the time (engine made, trees built, engine
// freed), the peak resident memory (VmHWM) with both models, what the compare
// added to it, how many pairs differ, and `growth_x2`: the time divided by the
// time of the same shape at half the objects (linear work stays near 2).
//
// Merging every difference of such a pair (tables of nine columns), with
// some tables only on the left (inserted, each referring to another table)
// and some only on the right (deleted): as one synchronization of the roots
// (actions:0) and as an action list built from the result tree (actions:1).
// The time covers the execution with its post-processing and the update of
// the trees at the end of the transaction.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "process_memory.h"

#include "model_fixture.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "require.h"

namespace {

using opf_bench::peak_memory_mib;
using opf_bench::reset_peak_memory;
using opf_bench::resident_memory_mib;

using namespace opf;
namespace prop = opf_test::prop;
namespace type = opf_test::type;

// Builds `objects` objects; on the right side every hundredth object gets
// another value of one of its properties.
void build(model& m, int objects, bool with_columns, bool right_side) {
    transaction_object t(&m, "Build");
    object* root = m.as_object();
    object* table = nullptr;
    for (int i = 0; i < objects; ++i) {
        const bool differs = right_side && i % 100 == 50;
        if (!with_columns || i % 10 == 0) {
            table = framework::instance().create_object(type::table, root);
            opf_bench::require(table->set_property(property_id::name, string_property("TABLE_" + std::to_string(i))));
            opf_bench::require(
                table->set_property(property_id::definition, string_property("A table of the benchmark model")));
            opf_bench::require(table->set_property(prop::comment, string_property(differs ? "changed" : "comment")));
            opf_bench::require(table->set_property(prop::width, int_property(i)));
            opf_bench::require(table->set_property(prop::ratio, double_property(i * 0.5)));
            opf_bench::require(table->set_property(prop::flag, bool_property(i % 3 == 0)));
            opf_bench::require(table->set_property(prop::big, long_long_property(i * 1000LL)));
            opf_bench::require(table->set_property(prop::local_note, string_property("note")));
            continue;
        }
        object* column = framework::instance().create_object(type::column, table);
        opf_bench::require(column->set_property(property_id::name, string_property("COL_" + std::to_string(i))));
        opf_bench::require(column->set_property(property_id::definition, string_property("A column")));
        opf_bench::require(column->set_property(prop::length, long_property(differs ? 1 : i % 4000)));
        for (std::uint32_t p = 0; p < prop::column_extra_count; ++p)
            opf_bench::require(column->set_property(prop::column_extra_first + p, string_property("v")));
    }
    opf_bench::require(t.commit());
    m.clear_history();
    m.reset_modified();
}

struct model_pair {
    opf_test::scratch_model left;
    opf_test::scratch_model right;
};

// One pair at a time in memory, so that each row's peak is its own.
model_pair& models(int objects, bool with_columns) {
    // The framework first: statics go in the reverse order of their making,
    // and the pair left at the end must be closed while the framework's meta
    // model still stands (the other way round, closing it at exit read
    // freed memory and the program crashed as it ended).
    opf_test::ensure_test_framework();
    static std::unique_ptr<model_pair> made;
    static std::pair<int, bool> made_for;
    if (!made || made_for != std::make_pair(objects, with_columns)) {
        made.reset();
        made = std::make_unique<model_pair>();
        made_for = {objects, with_columns};
        build(made->left.model(), objects, with_columns, false);
        build(made->right.model(), objects, with_columns, true);
    }
    return *made;
}

std::size_t differing_pairs(const object_node& node) {
    std::size_t count = 0;
    std::vector<property_node*> values;
    node.property_nodes(values);
    for (const property_node* p : values)
        if (!p->is_same()) {
            ++count;
            break;
        }
    for (const object_node* child : static_cast<const object_node_impl&>(node).fast_object_differences())
        count += differing_pairs(*child);
    return count;
}

void BM_Compare(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const bool with_columns = state.range(1) != 0;
    model_pair& pair = models(objects, with_columns);
    std::size_t differing = 0;
    reset_peak_memory();
    const double before = resident_memory_mib();
    std::chrono::steady_clock::duration timed{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<compare> engine =
            framework::instance().new_compare(pair.left.model().as_object(), pair.right.model().as_object());
        engine->compare_trees();
        state.PauseTiming();
        timed += std::chrono::steady_clock::now() - start;
        differing = differing_pairs(*engine->root_node());
        state.ResumeTiming();
        const auto freeing = std::chrono::steady_clock::now();
        engine.reset();
        timed += std::chrono::steady_clock::now() - freeing;
    }
    // The mean time of this row, kept for the row of twice the objects.
    static std::map<std::pair<int, bool>, double> seconds_of;
    const double seconds = std::chrono::duration<double>(timed).count() / static_cast<double>(state.iterations());
    seconds_of[{objects, with_columns}] = seconds;
    if (auto half = seconds_of.find({objects / 2, with_columns}); half != seconds_of.end() && half->second > 0)
        state.counters["growth_x2"] = seconds / half->second;
    // The peak with both models in memory, and what the compare added to it.
    state.counters["peak_MiB"] = peak_memory_mib();
    state.counters["compare_MiB"] = peak_memory_mib() - before;
    state.counters["differing_pairs"] = static_cast<double>(differing);
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_Compare)
    ->ArgNames({"objects", "columns"})
    ->Args({12500, 1})
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({12500, 0})
    ->Args({25000, 0})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Following one transaction that renames 1% of the right model's tables: the
// trees are brought up to date from the transaction's summary.
void BM_FollowTransaction(benchmark::State& state) {
    model_pair& pair = models(50000, true);
    std::shared_ptr<compare> engine =
        framework::instance().new_compare(pair.left.model().as_object(), pair.right.model().as_object());
    engine->compare_trees();
    std::vector<object*> tables = pair.right.model().as_object()->children();
    reset_peak_memory();
    int round = 0;
    for (auto _ : state) {
        transaction_object t(&pair.right.model(), "Rename");
        for (std::size_t i = 0; i < tables.size(); i += 100)
            opf_bench::require(tables[i]->set_property(
                property_id::name, string_property("RENAMED_" + std::to_string(round) + "_" + std::to_string(i))));
        opf_bench::require(t.commit());
        ++round;
    }
    state.counters["peak_MiB"] = peak_memory_mib();
}
BENCHMARK(BM_FollowTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- merging ---------------------------------------------------------------------

// Every 200th table of the left side has a twin only there (three columns,
// a reference to the table before it); every 400th of the right side one
// only there.
void add_one_sided_tables(model& m, bool left_side) {
    transaction_object t(&m, "One-sided");
    std::vector<object*> tables = m.as_object()->children();
    const std::size_t step = left_side ? 20 : 40;  // tables are every tenth object
    for (std::size_t i = step / 2; i < tables.size(); i += step) {
        object* table = framework::instance().create_object(type::table, m.as_object());
        opf_bench::require(table->set_property(
            property_id::name, string_property((left_side ? "ONLY_LEFT_" : "ONLY_RIGHT_") + std::to_string(i))));
        opf_bench::require(table->set_property(prop::comment, string_property("one-sided")));
        opf_bench::require(table->set_property(prop::buddy, reference_property(tables[i])));
        for (int c = 0; c < 3; ++c) {
            object* column = framework::instance().create_object(type::column, table);
            opf_bench::require(column->set_property(property_id::name, string_property("C" + std::to_string(c))));
            opf_bench::require(column->set_property(prop::length, long_property(c)));
        }
    }
    opf_bench::require(t.commit());
    m.clear_history();
}

void collect_actions(const object_node& node, std::vector<compare_action>& inserts, std::vector<compare_action>& values,
                     std::vector<compare_action>& deletions) {
    std::vector<property_node*> properties;
    node.property_nodes(properties);
    for (const property_node* p : properties) {
        if (!p->left_value() || (p->right_value() && p->is_same())) continue;
        compare_action a;
        a.kind = compare_action_kind::copy_value;
        a.source = node.left();
        a.target = node.right();
        a.property_id = p->property_id();
        values.push_back(a);
    }
    for (const object_node* child : static_cast<const object_node_impl&>(node).fast_object_differences()) {
        compare_action a;
        if (child->has_both()) {
            if (!child->is_same()) collect_actions(*child, inserts, values, deletions);
            continue;
        }
        if (child->left()) {
            a.kind = compare_action_kind::insert;
            a.source = child->left();
            a.target = node.right();
            inserts.push_back(a);
        } else {
            a.kind = compare_action_kind::remove;
            a.target = child->right();
            a.flag = true;
            deletions.push_back(a);
        }
    }
}

void BM_MergeAllDifferences(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const bool as_actions = state.range(1) != 0;
    double merge_peak = 0;
    double peak = 0;
    std::size_t actions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pair = std::make_unique<model_pair>();
        build(pair->left.model(), objects, true, false);
        build(pair->right.model(), objects, true, true);
        add_one_sided_tables(pair->left.model(), true);
        add_one_sided_tables(pair->right.model(), false);
        std::shared_ptr<compare> engine =
            framework::instance().new_compare(pair->left.model().as_object(), pair->right.model().as_object());
        engine->compare_trees();
        if (as_actions) {
            std::vector<compare_action> inserts, values, deletions;
            collect_actions(*engine->root_node(), inserts, values, deletions);
            for (const auto* list : {&inserts, &values, &deletions})
                for (const compare_action& a : *list) engine->add_action(a);
        } else {
            compare_action sync;
            sync.kind = compare_action_kind::synchronize;
            sync.source = pair->left.model().as_object();
            sync.target = pair->right.model().as_object();
            sync.flag = true;
            engine->add_action(sync);
        }
        actions = engine->actions().size();
        reset_peak_memory();
        const double before = resident_memory_mib();
        state.ResumeTiming();

        const bool merged = engine->execute_actions(false);

        state.PauseTiming();
        merge_peak = peak_memory_mib() - before;
        peak = peak_memory_mib();
        if (!merged || !engine->root_node()->is_same()) state.SkipWithError("the merge left differences");
        engine.reset();
        pair.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peak;
    state.counters["merge_MiB"] = merge_peak;
    state.counters["actions"] = static_cast<double>(actions);
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_MergeAllDifferences)
    ->ArgNames({"objects", "actions"})
    ->Args({12500, 0})
    ->Args({25000, 0})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
