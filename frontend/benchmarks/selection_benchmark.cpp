// The generator's selection and order over a large model: n tables of 30
// columns, each table referencing an older one. The forward benchmark selects
// every table and column and orders them; the alter benchmark reads the
// summary of one transaction that renames a column of every table, deletes
// another, and in every other table sets NOT NULL on a third (which
// re-creates the table and drops and creates its relations again). The time per table should not grow
// with n.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbf/sg_context_impl.h"
#include "domain_benchmark.h"
#include "generation_probe.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t columns_per_table = 30;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t relation_type = 1254;

struct sized_model {
    opf::object* root = nullptr;
    std::vector<opf::object*> tables;
    std::vector<opf::object*> columns;
    std::shared_ptr<opf::delta> summary;
};

// `alter` models also hold the summary of the changing transaction.
const sized_model& model_of(int tables, bool alter) {
    static std::map<std::pair<int, bool>, std::unique_ptr<sized_model>> built;
    std::unique_ptr<sized_model>& slot = built[{tables, alter}];
    if (slot) return *slot;
    nbx_bench::startDomainFramework();
    slot = std::make_unique<sized_model>();
    sized_model& s = *slot;
    opf::framework& framework = opf::framework::instance();
    s.root = framework.create_object(opf::meta_type::model, nullptr);
    {
        opf::transaction_object transaction(s.root->model(), "Build");
        for (int t = 0; t < tables; ++t) {
            opf::object* table = nbx_bench::createNamed(s.root, type::table, "T" + std::to_string(t));
            s.tables.push_back(table);
            for (std::uint32_t c = 0; c < columns_per_table; ++c)
                s.columns.push_back(nbx_bench::createNamed(table, type::column, "C" + std::to_string(c)));
            if (t == 0) continue;
            opf::object* relation = framework.create_object(type::relation, table);
            if (relation != nullptr) {
                (void)relation->set_property(relation_type, opf::short_property(1));
                (void)relation->set_property(parent_table, opf::reference_property(s.tables[t / 2]));
            }
        }
        (void)transaction.commit();
    }
    if (!alter) return s;
    opf::model* m = s.root->model();
    opf::tran_begin_message* begin = m->begin_transaction("Change");
    for (std::size_t t = 0; t < s.tables.size(); ++t) {
        opf::object* const* columns = &s.columns[t * columns_per_table];
        (void)columns[1]->set_property(1, opf::string_property("Renamed"));
        if (t % 2 == 0) (void)columns[2]->set_property(not_null, opf::bool_property(true));
        (void)framework.delete_object(columns[3]);
    }
    m->end_transaction();
    s.summary = m->transaction_delta(begin);
    return s;
}

void BM_ForwardSelection(benchmark::State& state) {
    const sized_model& s = model_of(static_cast<int>(state.range(0)), false);
    opf::model* m = s.root->model();
    dbf::sg_context_impl context(m, nullptr, false);
    for (const opf::object* o : s.tables) context.objects().insert(o);
    for (const opf::object* o : s.columns) context.objects().insert(o);
    dbf_test::probe_generator g({type::table, type::column, type::relation});
    g.set_context(&context);
    for (auto _ : state) {
        g.reset();
        dbf::generation_lists_probe::initialize(g);
        benchmark::DoNotOptimize(dbf::generation_lists_probe::tables_to_create(g).data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["tables"] = static_cast<double>(dbf::generation_lists_probe::tables_to_create(g).size());
}
BENCHMARK(BM_ForwardSelection)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_AlterSelection(benchmark::State& state) {
    const sized_model& s = model_of(static_cast<int>(state.range(0)), true);
    dbf::sg_context_impl context(s.root->model(), s.summary, true);
    dbf_test::probe_generator g({type::table, type::column, type::relation});
    g.set_context(&context);
    for (auto _ : state) {
        g.reset();
        g.tables_marked.clear();
        dbf::generation_lists_probe::initialize(g);
        benchmark::DoNotOptimize(dbf::generation_lists_probe::tables_to_recreate(g).data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["recreated"] = static_cast<double>(dbf::generation_lists_probe::tables_to_recreate(g).size());
    state.counters["dropped"] = static_cast<double>(dbf::generation_lists_probe::objects_to_drop(g).size());
}
BENCHMARK(BM_AlterSelection)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
