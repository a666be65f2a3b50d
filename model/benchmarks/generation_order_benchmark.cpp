// The creation order of a large model: n tables with 2n relations (each
// table references two older ones, and one table in fifty closes a cycle
// with a newer one) and n/10 views over tables and older views, each view
// reading two sources. The model is built once per size; the benchmark
// times ordering the tables and ordering the views. The time per object
// should not grow with n. The same tables dropped in one transaction are
// ordered again from the details of its summary, as an alter script drops
// them.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/generation_order.h"
#include "nbx/meta_type_ids.h"
#include "nbx/proxy_dependency.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t parent_table = 57;

struct sized_model {
    opf::object* root = nullptr;
    std::vector<opf::object*> tables;
    std::vector<opf::object*> views;
};

bool refer(opf::object* owner, std::uint32_t kind, opf::object* parent) {
    opf::object* o = opf::framework::instance().create_object(kind, owner);
    return o != nullptr && o->set_property(parent_table, opf::reference_property(parent));
}

// `copy` tells apart models of the same size: one is kept, another has its tables dropped.
const sized_model& model_of(int tables, int copy = 0) {
    static std::map<std::pair<int, int>, std::unique_ptr<sized_model>> built;
    std::unique_ptr<sized_model>& slot = built[{tables, copy}];
    if (slot) return *slot;
    nbx_bench::startDomainFramework();
    slot = std::make_unique<sized_model>();
    sized_model& s = *slot;
    s.root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    std::mt19937 random(42);
    opf::transaction_object transaction(s.root->model(), "Generate");
    for (int t = 0; t < tables; ++t) {
        s.tables.push_back(nbx_bench::createNamed(s.root, type::table, "T" + std::to_string(t)));
        if (t == 0) continue;
        for (int r = 0; r < 2; ++r) (void)refer(s.tables.back(), type::relation, s.tables[random() % t]);
    }
    for (int t = 0; t + 1 < tables; t += 50) (void)refer(s.tables[t], type::relation, s.tables[t + 1]);
    for (int v = 0; v < tables / 10; ++v) {
        opf::object* view = nbx_bench::createNamed(s.root, type::view, "V" + std::to_string(v));
        opf::object* select = opf::framework::instance().create_object(type::select, view);
        for (int r = 0; r < 2; ++r) {
            opf::object* source = v > 0 && random() % 2 ? s.views[random() % v] : s.tables[random() % tables];
            (void)refer(select, type::select_from, source);
        }
        s.views.push_back(view);
    }
    (void)transaction.commit();
    return s;
}

void BM_TableOrder(benchmark::State& state) {
    const sized_model& s = model_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const nbx::NBXTableDependency order(s.tables);
        benchmark::DoNotOptimize(order.orderedTables().data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["objects"] = static_cast<double>(s.tables.size());
}
BENCHMARK(BM_TableOrder)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ViewOrder(benchmark::State& state) {
    const sized_model& s = model_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const nbx::NBXViewDependency order(s.views);
        benchmark::DoNotOptimize(order.orderedViews().data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["objects"] = static_cast<double>(s.views.size());
}
BENCHMARK(BM_ViewOrder)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// A model of the size whose tables were all dropped in one transaction,
// with the summary of that transaction.
struct dropped_model {
    std::shared_ptr<opf::delta> summary;
    std::vector<nbx::NBXProxyEntry> entries;
    opf::guid model;
};

const dropped_model& dropped_of(int tables) {
    static std::map<int, std::unique_ptr<dropped_model>> built;
    std::unique_ptr<dropped_model>& slot = built[tables];
    if (slot) return *slot;
    const sized_model& s = model_of(tables, 1);
    slot = std::make_unique<dropped_model>();
    opf::model* m = s.root->model();
    opf::tran_begin_message* begin = m->begin_transaction("Drop");
    (void)opf::framework::instance().delete_objects(s.tables);
    m->end_transaction();
    slot->summary = m->transaction_delta(begin);
    for (opf::delta_detail* detail : slot->summary->deleted())
        if (detail->object_type() == type::table) slot->entries.emplace_back(detail);
    slot->model = m->model_id();
    return *slot;
}

void BM_DroppedTableOrder(benchmark::State& state) {
    const dropped_model& d = dropped_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const nbx::NBXProxyTableDependency order(d.entries, d.model);
        benchmark::DoNotOptimize(order.orderedTables().data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["objects"] = static_cast<double>(d.entries.size());
}
BENCHMARK(BM_DroppedTableOrder)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
