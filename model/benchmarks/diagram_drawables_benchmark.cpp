// The drawables of diagrams in a model of 10,000 tables, each with a
// relation to the table before it: filling 5 model subsets (one diagram
// each) with n tables apiece, and attaching one more table with its
// relation lines to a subset that holds n. Both should grow linearly in n:
// the time per table of the first stays flat, the second stays flat.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
using nbx::diagrams::NBXModelSubset;

constexpr int table_count = 10000;
constexpr int subset_count = 5;
constexpr std::uint32_t parent_table = 57;

struct model_of_tables {
    opf::object* root = nullptr;
    std::vector<opf::object*> tables;
};

// Made once per process: the tables and relations, committed.
const model_of_tables& tablesModel() {
    static const model_of_tables made = [] {
        nbx_bench::startDomainFramework();
        model_of_tables m;
        m.root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        opf::transaction_object transaction(m.root->model(), "Generate");
        for (int t = 0; t < table_count; ++t) {
            opf::object* table = nbx_bench::createNamed(m.root, type::table, "T" + std::to_string(t));
            if (!m.tables.empty()) {
                opf::object* relation = nbx_bench::createNamed(table, type::relation, "R" + std::to_string(t));
                (void)relation->set_property(parent_table, opf::reference_property(m.tables.back()));
            }
            m.tables.push_back(table);
        }
        (void)transaction.commit();
        return m;
    }();
    return made;
}

// Subset s holds tables [s * n, (s + 1) * n).
bool fillSubsets(const model_of_tables& m, int per_subset, std::vector<opf::object*>& subsets) {
    for (int s = 0; s < subset_count; ++s) {
        opf::object* subset = nbx_bench::createNamed(m.root, type::model_subset, "S" + std::to_string(s));
        if (subset == nullptr) return false;
        subsets.push_back(subset);
        for (int t = s * per_subset; t < (s + 1) * per_subset; ++t)
            if (!NBXModelSubset::addObject(subset, m.tables[static_cast<std::size_t>(t)])) return false;
    }
    return true;
}

void BM_FillFiveDiagrams(benchmark::State& state) {
    const model_of_tables& m = tablesModel();
    const int per_subset = static_cast<int>(state.range(0));
    opf::model* model = m.root->model();
    for (auto _ : state) {
        model->begin_transaction("Fill");
        std::vector<opf::object*> subsets;
        if (!fillSubsets(m, per_subset, subsets)) state.SkipWithError("a subset refused a table");
        state.PauseTiming();
        model->rollback_transaction();
        state.ResumeTiming();
    }
    state.counters["per_table"] =
        benchmark::Counter(static_cast<double>(subset_count * per_subset),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillFiveDiagrams)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AttachATableWithItsRelationLines(benchmark::State& state) {
    const model_of_tables& m = tablesModel();
    const int per_subset = static_cast<int>(state.range(0));
    opf::model* model = m.root->model();
    model->begin_transaction("Fill");
    std::vector<opf::object*> subsets;
    if (!fillSubsets(m, per_subset, subsets)) state.SkipWithError("a subset refused a table");
    // The next table joins the first subset: its relation to the last held
    // table and the relation of the table after it (not held) are drawn or not.
    opf::object* next = m.tables[static_cast<std::size_t>(per_subset)];
    // Detached again between runs, inside the open transaction: a rollback
    // would make the model's name and reference indexes start again.
    for (auto _ : state) {
        if (!NBXModelSubset::addObject(subsets.front(), next)) state.SkipWithError("the subset refused the table");
        state.PauseTiming();
        if (!NBXModelSubset::removeObject(subsets.front(), next)) state.SkipWithError("the subset kept the table");
        state.ResumeTiming();
    }
    model->rollback_transaction();
}
BENCHMARK(BM_AttachATableWithItsRelationLines)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
