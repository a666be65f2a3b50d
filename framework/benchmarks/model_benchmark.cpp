// A model of 200,000 objects with 10 properties each, built inside one
// transaction, then undone and redone. Reports time and the process's peak
// resident memory.

#include <string>

#include <benchmark/benchmark.h>

#include "process_memory.h"

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using opf_bench::peak_memory_mib;

using namespace opf;
namespace prop = opf_test::prop;

void build(model& m, int objects) {
    transaction_object t(&m, "Build");
    object* root = m.as_object();
    object* table = nullptr;
    for (int i = 0; i < objects; ++i) {
        // One table for every 9 columns: a realistic tree shape.
        if (i % 10 == 0) {
            table = framework::instance().create_object(opf_test::type::table, root);
            table->set_property(property_id::name, string_property("TABLE_" + std::to_string(i)));
            table->set_property(property_id::definition, string_property("A table of the benchmark model"));
            table->set_property(prop::comment, string_property("comment"));
            table->set_property(prop::width, int_property(i));
            table->set_property(prop::ratio, double_property(i * 0.5));
            table->set_property(prop::flag, bool_property(i % 3 == 0));
            table->set_property(prop::big, long_long_property(i * 1000LL));
            table->set_property(prop::scratch, string_property("scratch"));
            table->set_property(prop::local_note, string_property("note"));
            table->set_property(prop::tags, vector_property());
            continue;
        }
        object* column = framework::instance().create_object(opf_test::type::column, table);
        column->set_property(property_id::name, string_property("COL_" + std::to_string(i)));
        column->set_property(property_id::definition, string_property("A column"));
        column->set_property(prop::length, long_property(i % 4000));
        for (std::uint32_t p = 0; p < prop::column_extra_count; ++p)
            column->set_property(prop::column_extra_first + p, string_property("v"));
    }
    t.commit();
}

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

}  // namespace
