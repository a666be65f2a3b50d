// Comparing two models of n tables (five columns each; a tenth of the
// tables renamed and each table's last column of another length on the
// right) through the domain's compare set-up. The figures should grow with
// n, not with n squared: the find-match rules index the right model once.

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/compare.h"
#include "nbx/meta_type_ids.h"
#include "opf/compare.h"
#include "opf/framework.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

opf::object* buildModel(int tables, bool changed) {
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    opf::transaction_object transaction(root->model(), "Build");
    for (int t = 0; t < tables; ++t) {
        const bool renamed = changed && t % 10 == 0;
        opf::object* table =
            nbx_bench::createNamed(root, nbx::meta_type::table, (renamed ? "R_" : "T_") + std::to_string(t));
        for (int c = 0; c < 5; ++c) {
            opf::object* column = nbx_bench::createNamed(table, nbx::meta_type::column, "C" + std::to_string(c));
            if (c == 4) (void)column->set_property(874, opf::long_long_property(changed ? 30 : 20));
        }
    }
    (void)transaction.commit();
    return root;
}

void BM_CompareModels(benchmark::State& state) {
    nbx_bench::startDomainFramework();
    const auto tables = static_cast<int>(state.range(0));
    opf::object* left = buildModel(tables, false);
    opf::object* right = buildModel(tables, true);
    for (auto _ : state) {
        const std::shared_ptr<opf::compare> engine = nbx::NBXCompare::createCompare(
            left->model(), right->model(), opf::meta_types_filter(), nbx::NBXCompare::Options{});
        benchmark::DoNotOptimize(engine.get());
    }
    state.SetComplexityN(tables);
    (void)opf::framework::instance().delete_object(left);
    (void)opf::framework::instance().delete_object(right);
}

BENCHMARK(BM_CompareModels)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void benchPairEveryObject(const opf::object* o, nbx::NBXCompare::IdMap& ids) {
    ids.emplace(o->id(), o->id());
    for (const opf::object* child : o->children()) benchPairEveryObject(child, ids);
}

// The same with an id map that pairs every object, as a model and the model
// derived from it are compared: the pairs are found through the map.
void BM_CompareModelsPairedByIdMap(benchmark::State& state) {
    nbx_bench::startDomainFramework();
    const auto tables = static_cast<int>(state.range(0));
    opf::object* left = buildModel(tables, false);
    opf::object* right = buildModel(tables, true);
    nbx::NBXCompare::IdMap leftToRight;
    benchPairEveryObject(left, leftToRight);
    nbx::NBXCompare::IdMap rightToLeft = leftToRight;
    for (auto _ : state) {
        const std::shared_ptr<opf::compare> engine =
            nbx::NBXCompare::createCompare(left->model(), right->model(), opf::meta_types_filter(),
                                           nbx::NBXCompare::Options{}, nullptr, &leftToRight, &rightToLeft);
        benchmark::DoNotOptimize(engine.get());
    }
    state.SetComplexityN(tables);
    (void)opf::framework::instance().delete_object(left);
    (void)opf::framework::instance().delete_object(right);
}

BENCHMARK(BM_CompareModelsPairedByIdMap)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
