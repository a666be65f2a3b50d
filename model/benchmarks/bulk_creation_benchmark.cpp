// Building a model through the API in one transaction, as reverse
// engineering or a script does: n tables of 30 columns each, with a primary
// key, an index with one member and a relation to the table before it. Every
// relational consequence runs (generated key indexes, migrated foreign keys,
// designators, names); the time per table should not grow with n.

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

namespace type = nbx::meta_type;

constexpr int columns_per_table = 30;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t key_type = 311;
constexpr std::uint32_t index_member_column = 62;

bool build_tables(opf::object* root, int count) {
    opf::transaction_object transaction(root->model(), "Generate");
    opf::object* previous = nullptr;
    for (int t = 0; t < count; ++t) {
        opf::object* table = nbx_bench::createNamed(root, type::table, "T" + std::to_string(t));
        if (table == nullptr) return false;
        opf::object* first_column = nullptr;
        for (int c = 0; c < columns_per_table; ++c) {
            opf::object* column = nbx_bench::createNamed(table, type::column, "C" + std::to_string(c));
            if (first_column == nullptr) first_column = column;
        }
        opf::object* key = nbx_bench::createNamed(table, type::key_constraint, "PK_T" + std::to_string(t));
        if (key == nullptr || !key->set_property(key_type, opf::short_property(1))) return false;
        opf::object* index = nbx_bench::createNamed(table, type::index, "IX_T" + std::to_string(t));
        opf::object* member =
            index != nullptr ? opf::framework::instance().create_object(type::index_member, index) : nullptr;
        if (member == nullptr || !member->set_property(index_member_column, opf::reference_property(first_column))) {
            return false;
        }
        if (previous != nullptr) {
            opf::object* relation = nbx_bench::createNamed(table, type::relation, "R" + std::to_string(t));
            if (relation == nullptr || !relation->set_property(parent_table, opf::reference_property(previous))) {
                return false;
            }
        }
        previous = table;
    }
    return transaction.commit();
}

void BM_BuildTablesInOneTransaction(benchmark::State& state) {
    nbx_bench::startDomainFramework();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        state.ResumeTiming();
        if (!build_tables(root, count)) state.SkipWithError("a step of the build was refused");
        state.PauseTiming();
        if (!opf::framework::instance().delete_object(root)) state.SkipWithError("the model did not close");
        state.ResumeTiming();
    }
    state.counters["per_table"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(count);
}

BENCHMARK(BM_BuildTablesInOneTransaction)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();

}  // namespace
