// Foreign-key migration at scale. Adding a column to the primary key of a
// parent with 20 relations to it must cost the same in a model of 1,000 and
// of 5,000 tables: the change walks the parent's relations, never the model.
// Relating the tables of a model with 2,500 and 10,000 relations shows that
// the cost per relation stays flat. Migrating a five-column primary key into
// 250 to 2,000 child tables, and undoing it, shows that both grow linearly
// with the number of relations.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "hooks/columns/table_or_view_column.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::columns::NBXTableOrViewColumn;
namespace type = nbx::meta_type;

constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t primary_key = 314;
constexpr std::uint32_t relation_type = 1254;
constexpr int relations_to_parent = 20;

opf::object* newModel() {
    nbx_bench::startDomainFramework();
    return opf::framework::instance().create_object(opf::meta_type::model, nullptr);
}

void closeModel(opf::object* root) { (void)opf::framework::instance().delete_object(root); }  // never refused

// A table with a one-column primary key.
opf::object* keyedTable(opf::object* root, const std::string& table_name) {
    opf::object* table = nbx_bench::createNamed(root, type::table, table_name);
    opf::object* id = nbx_bench::createNamed(table, type::column, table_name + "_ID");
    return NBXTableOrViewColumn::setIsPk(id, true) ? table : nullptr;
}

// A relation of the child that migrates the parent's primary key.
bool relate(opf::object* parent, opf::object* child, std::int16_t kind) {
    opf::object* relation = opf::framework::instance().create_object(type::relation, child);
    opf::object* key = opf::value_of<opf::object*>(*parent, primary_key, nullptr);
    return relation != nullptr && relation->set_property(relation_type, opf::short_property(kind)) &&
           relation->set_property(parent_table, opf::reference_property(parent)) && key != nullptr &&
           relation->set_property(parent_key, opf::reference_property(key));
}

// One "Add Column to PK" on a parent with 20 relations (half identifying, so
// that the change migrates on into the children's keys), in a model of
// range(0) tables; each run is undone outside the timing.
void BM_AddColumnToParentKey(benchmark::State& state) {
    const int table_count = static_cast<int>(state.range(0));
    opf::object* root = newModel();
    opf::model* m = root->model();
    opf::object* column = nullptr;
    {
        opf::transaction_object build(m, "Build");
        opf::object* parent = keyedTable(root, "P");
        for (int t = 1; t < table_count; ++t) {
            opf::object* table = keyedTable(root, "T" + std::to_string(t));
            if (table == nullptr || (t <= relations_to_parent && !relate(parent, table, t % 2 == 0 ? 2 : 1))) {
                state.SkipWithError("the model was not built");
                return;
            }
        }
        column = nbx_bench::createNamed(parent, type::column, "Added");
        (void)build.commit();
    }
    m->clear_history();
    for (auto _ : state) {
        if (!NBXTableOrViewColumn::setIsPk(column, true)) state.SkipWithError("the column did not join the key");
        state.PauseTiming();
        m->undo();
        state.ResumeTiming();
    }
    state.counters["relations"] = relations_to_parent;
    state.counters["tables"] = table_count;
    closeModel(root);
}

// Relating the 10,000 keyed tables of a model, each to the one before:
// every relation migrates its parent's key as it is made. The tables are made
// outside the timing (their unique default names are the naming hooks' cost).
void BM_BuildModelMigratingRelations(benchmark::State& state) {
    const int relation_count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        opf::object* root = newModel();
        opf::model* m = root->model();
        std::vector<opf::object*> tables;
        {
            opf::transaction_object build(m, "Build");
            for (int t = 0; t <= relation_count; ++t) tables.push_back(keyedTable(root, "T" + std::to_string(t)));
            (void)build.commit();
        }
        state.ResumeTiming();
        {
            opf::transaction_object build(m, "Relate");
            for (std::size_t t = 1; t < tables.size(); ++t) {
                if (!relate(tables[t - 1], tables[t], 1)) {
                    state.SkipWithError("a relation was not made");
                    break;
                }
            }
            (void)build.commit();
        }
        state.PauseTiming();
        closeModel(root);
        state.ResumeTiming();
    }
    state.counters["relations"] = static_cast<double>(relation_count);
    state.counters["per_relation"] =
        benchmark::Counter(static_cast<double>(relation_count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A parent with a five-column primary key and range(0) child tables with a
// key of their own, made outside the timing. One transaction relates every
// child to the parent (half of them identifying), migrating the five key
// columns into each; one undo takes it all back. Both are timed: the
// counters give the cost per relation of each.
void BM_MigrateFiveColumnKeyIntoChildren(benchmark::State& state) {
    const int child_count = static_cast<int>(state.range(0));
    double migrate_seconds = 0;
    double undo_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        opf::object* root = newModel();
        opf::model* m = root->model();
        std::vector<opf::object*> children;
        opf::object* parent = nullptr;
        {
            opf::transaction_object build(m, "Build");
            parent = keyedTable(root, "P");
            for (int c = 2; c <= 5 && parent != nullptr; ++c) {
                opf::object* column = nbx_bench::createNamed(parent, type::column, "P_K" + std::to_string(c));
                if (column == nullptr || !NBXTableOrViewColumn::setIsPk(column, true)) parent = nullptr;
            }
            for (int t = 0; t < child_count; ++t) children.push_back(keyedTable(root, "C" + std::to_string(t)));
            (void)build.commit();
        }
        if (parent == nullptr) {
            state.SkipWithError("the parent key was not built");
            break;
        }
        state.ResumeTiming();
        auto started = std::chrono::steady_clock::now();
        {
            opf::transaction_object relate_all(m, "Relate");
            for (int t = 0; t < child_count; ++t) {
                if (!relate(parent, children[static_cast<std::size_t>(t)], t % 2 == 0 ? 2 : 1)) {
                    state.SkipWithError("a relation was not made");
                    break;
                }
            }
            (void)relate_all.commit();
        }
        auto ended = std::chrono::steady_clock::now();
        migrate_seconds += std::chrono::duration<double>(ended - started).count();
        started = ended;
        m->undo();
        undo_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.PauseTiming();
        closeModel(root);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["relations"] = child_count;
    state.counters["migrate_us_per_relation"] = migrate_seconds * 1e6 / runs / child_count;
    state.counters["undo_us_per_relation"] = undo_seconds * 1e6 / runs / child_count;
}

}  // namespace

BENCHMARK(BM_MigrateFiveColumnKeyIntoChildren)
    ->ArgName("children")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddColumnToParentKey)->ArgName("tables")->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildModelMigratingRelations)
    ->ArgName("relations")
    ->Arg(2500)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
