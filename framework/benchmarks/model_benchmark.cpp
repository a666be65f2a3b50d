// A model of 200,000 objects with 10 properties each, built inside one
// transaction, then undone and redone. Reports time and the process's peak
// resident memory. Also the reads every change makes: a value, an object by
// id, and the model of an object (a walk up its owners).

#include <string>

#include <benchmark/benchmark.h>

#include "benchmark_model.h"
#include "process_memory.h"

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "require.h"

namespace {

using opf_bench::peak_memory_mib;

using namespace opf;

void build(model& m, int objects) { opf_bench::build_tables_and_columns(m, objects, true); }

void BM_BuildUndoRedo(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        opf_test::scratch_model m;
        build(m.model(), objects);
        m->undo();
        m->redo();
        benchmark::DoNotOptimize(m->last_id());
    }
    state.counters["peak_MiB"] = peak_memory_mib();
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_BuildUndoRedo)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PropertyRead(benchmark::State& state) {
    opf_test::scratch_model m;
    build(m.model(), 200000);
    std::vector<object*> all;
    m->all_objects(all);
    std::size_t i = 0;
    for (auto _ : state) {
        object* o = all[i++ % all.size()];
        benchmark::DoNotOptimize(o->get_property(property_id::name));
    }
}
BENCHMARK(BM_PropertyRead);

// The same reads without a copy: the stored string in place, and a typed
// small value.
void BM_PropertyReadInPlace(benchmark::State& state) {
    opf_test::scratch_model m;
    build(m.model(), 200000);
    std::vector<object*> all;
    m->all_objects(all);
    std::size_t i = 0;
    for (auto _ : state) {
        object* o = all[i++ % all.size()];
        benchmark::DoNotOptimize(o->read_property(property_id::name).as<std::string>());
    }
}
BENCHMARK(BM_PropertyReadInPlace);

void BM_PropertyReadTypedValue(benchmark::State& state) {
    opf_test::scratch_model m;
    build(m.model(), 200000);
    std::vector<object*> all;
    m->all_objects(all);
    std::size_t i = 0;
    for (auto _ : state) {
        object* o = all[i++ % all.size()];
        benchmark::DoNotOptimize(value_of<long_int>(*o, opf_test::prop::length));
    }
}
BENCHMARK(BM_PropertyReadTypedValue);

// The read itself, apart from the memory latency of reaching a cold object:
// the values of one column, read again and again.
void BM_PropertyReadInPlaceOneObject(benchmark::State& state) {
    opf_test::scratch_model m;
    build(m.model(), 20);
    object* column = m->find_object(3);
    opf_bench::require(column != nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(column->read_property(property_id::name).as<std::string>());
        benchmark::DoNotOptimize(value_of<long_int>(*column, opf_test::prop::length));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PropertyReadInPlaceOneObject);

void BM_FindObject(benchmark::State& state) {
    opf_test::scratch_model m;
    build(m.model(), 200000);
    std::uint32_t id = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->find_object(id));
        id = id % 200000 + 3;
    }
}
BENCHMARK(BM_FindObject);

// The model of an object as deep as the argument: every change asks for it
// (to record itself), and so do undo and redo of creations and deletions.
void BM_ModelOfNestedObject(benchmark::State& state) {
    opf_test::scratch_model m;
    object* deepest = &m.root();
    {
        transaction_object t(&m.model(), "Nest");
        for (std::int64_t level = 0; level < state.range(0); ++level)
            deepest = framework::instance().create_object(opf_test::type::table, deepest);
        opf_bench::require(deepest != nullptr && t.commit());
    }
    for (auto _ : state) benchmark::DoNotOptimize(deepest->model());
}
BENCHMARK(BM_ModelOfNestedObject)->Arg(3)->Arg(100);

}  // namespace
