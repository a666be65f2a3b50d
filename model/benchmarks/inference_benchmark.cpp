// Inference over bare tables: n tables, each with its own key column
// "T<i>_ID" and a column named like the key of an older table, so that the
// name rule proposes one relation per table. Each iteration infers in a
// transaction and rolls it back. The time per table should not grow with n:
// a table is compared only with the tables that hold a column named like one
// of its key columns.

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t key_type = 311;
constexpr std::uint32_t key_columns = 312;

struct bare_model {
    opf::object* root = nullptr;
    std::vector<opf::object*> tables;
};

const bare_model& model_of(int tables) {
    static std::map<int, bare_model> built;
    bare_model& s = built[tables];
    if (s.root != nullptr) return s;
    nbx_bench::startDomainFramework();
    s.root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    opf::transaction_object transaction(s.root->model(), "Generate");
    for (int t = 0; t < tables; ++t) {
        opf::object* table = nbx_bench::createNamed(s.root, type::table, "T" + std::to_string(t));
        opf::object* id = nbx_bench::createNamed(table, type::column, "T" + std::to_string(t) + "_ID");
        (void)id->set_property(not_null, opf::bool_property(true));
        opf::object* key = opf::framework::instance().create_object(type::key_constraint, table);
        (void)key->set_property(key_type, opf::short_property(0));
        (void)key->append_vecprop_element(key_columns, opf::reference_property(id));
        if (t > 0) (void)nbx_bench::createNamed(table, type::column, "T" + std::to_string(t / 2) + "_ID");
        s.tables.push_back(table);
    }
    (void)transaction.commit();
    return s;
}

void BM_InferKeysAndRelations(benchmark::State& state) {
    const bare_model& s = model_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nbx::NBXModel::infer_options options;
        options.tables = s.tables;
        options.inferPrimaryKeys = options.inferRelsFromNames = options.inferRelAllowsNull = true;
        s.root->model()->begin_transaction("Infer");
        const bool done = nbx::NBXModel::infer(s.root->model(), options);
        s.root->model()->rollback_transaction();
        if (!done) state.SkipWithError("inference refused a change");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InferKeysAndRelations)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
