// Creating many objects under one owner: each new object gets a unique
// default name ("Table 1", "Table 2", ...), which must not cost a pass over
// every sibling. Each table is created in a transaction of its own, as a
// script or a page creates them one by one; the figures should grow with n,
// not with n squared.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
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

BENCHMARK(BM_CreateTables)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CreateColumnsOfOneTable)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
