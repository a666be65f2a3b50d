// Creating many objects under one owner: each new object gets a unique
// default name ("Table 1", "Table 2", ...), which must not cost a pass over
// every sibling. Each table is created in a transaction of its own, as a
// script or a page creates them one by one; the figures should grow with n,
// not with n squared. A rename made again after its undo should cost the
// same among any number of siblings.

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

// n objects of the type under one owner (the model root for tables, one
// table for columns), each created in a transaction of its own.
void createSiblings(benchmark::State& state, std::uint32_t type) {
    nbx_bench::startDomainFramework();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        opf::object* owner = root;
        if (type != nbx::meta_type::table) {
            opf::transaction_object transaction(root->model(), "Create Table");
            owner = opf::framework::instance().create_object(nbx::meta_type::table, root);
            if (owner == nullptr || !transaction.commit()) state.SkipWithError("the owner was refused");
        }
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            opf::transaction_object transaction(root->model(), "Create");
            benchmark::DoNotOptimize(opf::framework::instance().create_object(type, owner));
            if (!transaction.commit()) state.SkipWithError("a creation was refused");
        }
        state.PauseTiming();
        if (!opf::framework::instance().delete_object(root)) state.SkipWithError("the model did not close");
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

void BM_CreateTables(benchmark::State& state) { createSiblings(state, nbx::meta_type::table); }
void BM_CreateColumnsOfOneTable(benchmark::State& state) { createSiblings(state, nbx::meta_type::column); }

// One table of n renamed and the rename undone, again and again: the
// rename after each undo asks whether its name is held among all n tables,
// which must cost what it costs among a thousand (the undo changed one
// name, not the model).
void BM_RenameAfterUndo(benchmark::State& state) {
    nbx_bench::startDomainFramework();
    const auto count = static_cast<int>(state.range(0));
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    opf::object* renamed = nullptr;
    {
        opf::transaction_object transaction(root->model(), "Create Tables");
        for (int i = 0; i < count; ++i) renamed = opf::framework::instance().create_object(nbx::meta_type::table, root);
        if (!transaction.commit()) state.SkipWithError("the tables were refused");
    }
    int n = 0;
    for (auto _ : state) {
        opf::transaction_object transaction(root->model(), "Rename");
        const bool set = renamed->set_property(1, opf::string_property("Renamed_" + std::to_string(n++ % 2)));
        if (!set || !transaction.commit()) state.SkipWithError("the rename was refused");
        root->model()->undo();
    }
    if (!opf::framework::instance().delete_object(root)) state.SkipWithError("the model did not close");
}

BENCHMARK(BM_CreateTables)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CreateColumnsOfOneTable)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RenameAfterUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
