// Validation of a large model: n tables of 10 columns with a primary key, an
// index and a relation to an older table each, validated by every check of a
// physical model. The model is built once per size; the benchmark times one
// run of all checks. The time per table should not grow with n.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/meta_type_ids.h"
#include "nbx/model_validators.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t key_columns = 312;
constexpr std::uint32_t primary_key_type = 311;

opf::object* model_of(int tables) {
    static std::map<int, opf::object*> built;
    opf::object*& root = built[tables];
    if (root != nullptr) return root;
    nbx_bench::startDomainFramework();
    root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    opf::transaction_object transaction(root->model(), "Generate");
    std::vector<opf::object*> made;
    for (int t = 0; t < tables; ++t) {
        opf::object* table = nbx_bench::createNamed(root, type::table, "T" + std::to_string(t));
        opf::object* key = opf::framework::instance().create_object(type::key_constraint, table);
        (void)key->set_property(primary_key_type, opf::short_property(1));
        for (int c = 0; c < 10; ++c) {
            opf::object* column = nbx_bench::createNamed(table, type::column, "C" + std::to_string(c));
            if (c == 0) (void)key->append_vecprop_element(key_columns, opf::reference_property(column));
        }
        (void)nbx_bench::createNamed(table, type::index, "IX_T" + std::to_string(t));
        if (!made.empty()) {
            opf::object* relation = opf::framework::instance().create_object(type::relation, table);
            (void)relation->set_property(parent_table, opf::reference_property(made[made.size() / 2]));
        }
        made.push_back(table);
    }
    (void)transaction.commit();
    return root;
}

void BM_ValidateEveryCheck(benchmark::State& state) {
    opf::object* root = model_of(static_cast<int>(state.range(0)));
    nbx::NBXModelValidators registry(root->model());
    std::size_t findings_count = 0;
    for (auto _ : state) {
        std::vector<nbx::NBXValidationFinding> findings;
        for (const nbx::NBXModelValidator* check : registry.validators()) check->run(root->model(), findings);
        findings_count = findings.size();
        benchmark::DoNotOptimize(findings_count);
    }
    state.counters["findings"] = static_cast<double>(findings_count);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ValidateEveryCheck)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
