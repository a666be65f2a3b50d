// What a forward DDL script covers, chosen from a large model: n tables of
// 30 columns, each with a primary key and an index, spread over ten schemas,
// one table in ten attached to a model subset. The model is built once per
// size; the benchmark times one selection into a fresh context: every
// object (no option set), the current option set's types, and a subset with
// two schemas. The time per table should not grow with n.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "recording_context.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t schema_property = 54;
constexpr int columns_per_table = 30;

struct selection_model {
    opf::model* m = nullptr;
    opf::object* subset = nullptr;
    std::vector<opf::object*> schemas;
};

const selection_model& selectionModelOf(int tables) {
    static std::map<int, std::unique_ptr<selection_model>> built;
    std::unique_ptr<selection_model>& slot = built[tables];
    if (slot) return *slot;
    nbx_bench::startDomainFramework();
    nbx::NBXModel::m_defaultDatabaseType = type::postgresql_13;
    slot = std::make_unique<selection_model>();
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    slot->m = root->model();
    opf::transaction_object transaction(slot->m, "Generate");
    for (int s = 0; s < 10; ++s)
        slot->schemas.push_back(nbx_bench::createNamed(root, type::schema, "S" + std::to_string(s)));
    slot->subset = nbx_bench::createNamed(root, type::model_subset, "Part");
    for (int t = 0; t < tables; ++t) {
        const std::string name = "T" + std::to_string(t);
        opf::object* table = nbx_bench::createNamed(root, type::table, name);
        (void)table->set_property(schema_property, opf::reference_property(slot->schemas[t % 10]));
        for (int c = 0; c < columns_per_table; ++c)
            (void)nbx_bench::createNamed(table, type::column, name + "_C" + std::to_string(c));
        (void)nbx_bench::createNamed(table, type::key_constraint, name + "_PK");
        (void)nbx_bench::createNamed(table, type::index, name + "_IX");
        if (t % 10 == 0) (void)nbx::diagrams::NBXModelSubset::addObject(slot->subset, table);
    }
    (void)transaction.commit();
    return *slot;
}

enum class selection_kind { everything, current_option_set, subset_and_schemas };

void selectFrom(benchmark::State& state, selection_kind kind) {
    const int tables = static_cast<int>(state.range(0));
    const selection_model& s = selectionModelOf(tables);
    std::size_t selected = 0;
    for (auto _ : state) {
        nbx_test::recording_context context(s.m, false);
        if (kind == selection_kind::everything) context.set_option_set(nullptr);
        const bool narrowed = kind == selection_kind::subset_and_schemas;
        const std::vector<opf::object*> schemas =
            narrowed ? std::vector<opf::object*>{s.schemas[0], s.schemas[1]} : std::vector<opf::object*>{};
        nbx::selectObjectsToGenerate(s.m, context, narrowed ? s.subset : nullptr, schemas, {});
        selected = context.objects().size();
        benchmark::DoNotOptimize(selected);
    }
    state.counters["selected"] = static_cast<double>(selected);
    state.counters["per_table"] = benchmark::Counter(
        static_cast<double>(tables), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SelectEverything(benchmark::State& state) { selectFrom(state, selection_kind::everything); }
void BM_SelectUnderTheCurrentOptionSet(benchmark::State& state) {
    selectFrom(state, selection_kind::current_option_set);
}
void BM_SelectSubsetAndSchemas(benchmark::State& state) { selectFrom(state, selection_kind::subset_and_schemas); }

BENCHMARK(BM_SelectEverything)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectUnderTheCurrentOptionSet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSubsetAndSchemas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
