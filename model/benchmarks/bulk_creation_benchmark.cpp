// Building a model through the API in one transaction, as reverse
// engineering or a script does: n tables of 30 columns each, the first
// column the primary key, an index with one member, and a relation whose
// shape the benchmark names:
//   none          no relations;
//   star          every table a child of the first;
//   chain         every table a child of the one before, columns named after
//                 their table (the migrated key column is a column of its own,
//                 named by the model's foreign-key column macro);
//   chain_shared  the same with every table's columns named C0 ... C29 and
//                 the foreign-key column macro "%ParentColumn" (a new model's
//                 "%ParentTable_%ParentColumn" would give each a name of its
//                 own), so the migrated key column is the child's own key
//                 column and column C0 of table k inherits through k levels;
//   pairs         tables 2i and 2i + 1 related, the odd one the child.
// Every relation migrates its parent's primary key; each run checks that the
// foreign key columns are there, then undoes the whole build and checks that
// the model is empty again. Every relational consequence runs (generated key
// indexes, migrated foreign keys, designators, names); the time per table
// should not grow with n. The time reported is the build's CPU time (the
// machine is shared; wall time says more about the neighbours), fitted over
// the sizes; the counters give it per table, the undo's CPU time, and the
// resident memory the model and its history take per object. The largest
// size, 30,000 tables, takes minutes and a few GB a shape: run each size in
// a process of its own (--benchmark_filter=.../<shape>/30000/); the default
// selection of tools/benchmarks.py takes 1,000 only.
//
// BM_InheritedReadAlongChain reads an inherited value of the key column of
// the first and of the last table of a chain_shared model: the read at the
// end of the chain must cost what it costs at its start.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"
#include "process_memory.h"

#include "hooks/columns/table_or_view_column.h"
#include "nbx/auto_naming.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace {

using nbx::columns::NBXTableOrViewColumn;
namespace type = nbx::meta_type;

constexpr int columns_per_table = 30;
constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t primary_key = 314;
constexpr std::uint32_t index_member_column = 62;

enum class shape { none, star, chain, chain_shared, pairs };

// The parent of table t in the shape, -1 for none.
int parent_of(shape s, int t) {
    switch (s) {
    case shape::none: return -1;
    case shape::star: return t == 0 ? -1 : 0;
    case shape::chain:
    case shape::chain_shared: return t - 1;
    case shape::pairs: return t % 2 == 1 ? t - 1 : -1;
    }
    return -1;
}

std::string column_name(shape s, int t, int c) {
    return s == shape::chain_shared ? "C" + std::to_string(c) : "T" + std::to_string(t) + "_C" + std::to_string(c);
}

struct built_table {
    opf::object* table = nullptr;
    opf::object* key_column = nullptr;
};

// Not inlined: a profile counts the build alone by toggling on this function.
[[gnu::noinline]] bool build_tables(opf::object* root, int count, shape s, std::vector<built_table>& tables) {
    opf::transaction_object transaction(root->model(), "Generate");
    using Macros = nbx::NBXAutoNaming::MacroProcessing;
    if (s == shape::chain_shared &&
        !Macros::setMacroOptionValue(root->model(), Macros::FKColumn, Macros::PARENTCOLUMN_MACRO)) {
        return false;
    }
    for (int t = 0; t < count; ++t) {
        opf::object* table = nbx_bench::createNamed(root, type::table, "T" + std::to_string(t));
        if (table == nullptr) return false;
        opf::object* first_column = nullptr;
        for (int c = 0; c < columns_per_table; ++c) {
            opf::object* column = nbx_bench::createNamed(table, type::column, column_name(s, t, c));
            if (first_column == nullptr) first_column = column;
        }
        if (!NBXTableOrViewColumn::setIsPk(first_column, true)) return false;
        opf::object* index = nbx_bench::createNamed(table, type::index, "IX_T" + std::to_string(t));
        opf::object* member =
            index != nullptr ? opf::framework::instance().create_object(type::index_member, index) : nullptr;
        if (member == nullptr || !member->set_property(index_member_column, opf::reference_property(first_column))) {
            return false;
        }
        if (const int p = parent_of(s, t); p >= 0) {
            opf::object* relation = nbx_bench::createNamed(table, type::relation, "R" + std::to_string(t));
            opf::object* parent = tables[static_cast<std::size_t>(p)].table;
            opf::object* key = opf::value_of<opf::object*>(*parent, primary_key, nullptr);
            if (relation == nullptr || key == nullptr ||
                !relation->set_property(parent_table, opf::reference_property(parent)) ||
                !relation->set_property(parent_key, opf::reference_property(key))) {
                return false;
            }
        }
        tables.push_back({table, first_column});
    }
    return transaction.commit();
}

// The columns of the table that inherit straight from the column.
std::vector<opf::object*> columns_inheriting(const opf::object* table, const opf::object* column) {
    std::vector<opf::object*> columns;
    opf::children_by_type(table, columns, type::column);
    std::vector<opf::object*> found;
    for (opf::object* c : columns)
        if (c->inherits_from(column, false)) found.push_back(c);
    return found;
}

// Whether every child table of the shape holds its parent's migrated key
// column: one column of its own inheriting from the parent's key column,
// with shared names its own key column, which keeps its name. The reason
// when not.
std::string foreign_key_fault(shape s, const std::vector<built_table>& tables) {
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const int p = parent_of(s, static_cast<int>(t));
        if (p < 0) continue;
        const built_table& parent = tables[static_cast<std::size_t>(p)];
        const std::vector<opf::object*> fks = columns_inheriting(tables[t].table, parent.key_column);
        const std::string where = "table " + std::to_string(t) + ": ";
        if (fks.empty()) return where + "no column inherits from the parent's key column";
        if (fks.size() > 1) return where + "more than one column inherits from the parent's key column";
        if (s != shape::chain_shared) continue;
        if (fks.front() != tables[t].key_column) return where + "the migrated key column is not the table's own";
        if (opf::value_of<std::string>(*fks.front(), name_property, std::string()) != "C0")
            return where + "the shared key column was renamed";
    }
    return {};
}

std::size_t count_objects(const opf::object* o) {
    std::size_t n = 1;
    for (opf::object* child : o->children()) n += count_objects(child);
    return n;
}

void BM_BuildTablesInOneTransaction(benchmark::State& state, shape s) {
    nbx_bench::startDomainFramework();
    const auto count = static_cast<int>(state.range(0));
    double build_cpu_seconds = 0;
    double undo_seconds = 0;
    double bytes_per_object = 0;
    for (auto _ : state) {
        // Timed by hand: only the build counts, and a run that found a
        // fault ends without touching the benchmark's clock again.
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        root->model()->clear_history();
        const std::size_t empty_objects = count_objects(root);
        opf_bench::reset_peak_memory();
        const double memory_before = opf_bench::resident_memory_mib();
        std::vector<built_table> tables;
        tables.reserve(static_cast<std::size_t>(count));
        const auto cpu_start = std::clock();
        const bool built = build_tables(root, count, s, tables);
        build_cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
        state.SetIterationTime(build_cpu_seconds);
        std::string fault = built ? foreign_key_fault(s, tables) : "a step of the build was refused";
        const double memory_after = opf_bench::resident_memory_mib();
        const std::size_t objects = count_objects(root) - empty_objects;
        bytes_per_object = (memory_after - memory_before) * 1024.0 * 1024.0 / static_cast<double>(objects);
        const auto undo_start = std::clock();
        root->model()->undo();
        undo_seconds = static_cast<double>(std::clock() - undo_start) / CLOCKS_PER_SEC;
        if (fault.empty() && count_objects(root) != empty_objects) fault = "the undo left objects behind";
        if (!opf::framework::instance().delete_object(root) && fault.empty()) fault = "the model did not close";
        if (!fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            state.SkipWithError(fault.c_str());
            break;
        }
    }
    state.counters["per_table_ms"] = build_cpu_seconds * 1000.0 / count;
    state.counters["undo_s"] = undo_seconds;
    state.counters["bytes_per_object"] = bytes_per_object;
    state.SetComplexityN(count);
}

#define QM_BULK_SHAPE(name)                                              \
    BENCHMARK_CAPTURE(BM_BuildTablesInOneTransaction, name, shape::name) \
        ->Arg(1000)                                                      \
        ->Arg(3000)                                                      \
        ->Arg(10000)                                                     \
        ->Arg(30000)                                                     \
        ->Unit(benchmark::kMillisecond)                                  \
        ->Iterations(1)                                                  \
        ->UseManualTime()                                                \
        ->Complexity(benchmark::oN)

QM_BULK_SHAPE(none);
QM_BULK_SHAPE(star);
QM_BULK_SHAPE(chain);
QM_BULK_SHAPE(chain_shared);
QM_BULK_SHAPE(pairs);

// Reads through the inheritance of the key column of the first and of the
// last table of a chain_shared model of range(0) tables: its datatype, which
// no column of the chain holds itself, and its comment, which no object
// holds (a read that looks all the way up and finds nothing).
void BM_InheritedReadAlongChain(benchmark::State& state) {
    nbx_bench::startDomainFramework();
    constexpr std::uint32_t datatype = 236;
    constexpr std::uint32_t comment = 39;
    const auto count = static_cast<int>(state.range(0));
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    std::vector<built_table> tables;
    if (!build_tables(root, count, shape::chain_shared, tables)) {
        state.SkipWithError("the chain was not built");
        return;
    }
    const opf::object* first = tables.front().key_column;
    const opf::object* last = tables.back().key_column;
    if (last->has_local_property(datatype) || !last->has_property(datatype)) {
        state.SkipWithError("the datatype is not inherited");
        return;
    }
    constexpr int reads = 100000;
    auto time_reads = [&](const opf::object* column, std::uint32_t id) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < reads; ++i) benchmark::DoNotOptimize(column->read_property(id).get());
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / reads;
    };
    for (auto _ : state) {
        state.counters["found_first_ns"] = time_reads(first, datatype);
        state.counters["found_last_ns"] = time_reads(last, datatype);
        state.counters["missing_first_ns"] = time_reads(first, comment);
        state.counters["missing_last_ns"] = time_reads(last, comment);
    }
    (void)opf::framework::instance().delete_object(root);
}

BENCHMARK(BM_InheritedReadAlongChain)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
