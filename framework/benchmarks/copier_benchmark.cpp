// Copy and paste of models of 10,000 and 50,000 objects: tables side by
// side in one container, four columns each, every table referring to the
// next one (pulled in on copy, resolved in a later pass on paste) and
// listing its first column. Time per object must stay flat from the small
// to the large model. Reports the process's peak resident memory.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "process_memory.h"

#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/copier.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "require.h"

namespace {

using opf_bench::peak_memory_mib;

using namespace opf;
namespace prop = opf_test::prop;
namespace type = opf_test::type;

constexpr int columns_per_table = 4;

struct source {
    opf_test::scratch_model m;
    std::vector<object*> tables;

    explicit source(int objects) {
        opf_test::ensure_test_framework();
        framework::instance()
            .meta_model()
            .meta_object(type::table)
            ->property(prop::buddy)
            ->set_attribute(meta_attr::copy_referenced_object, bool_property(true));
        transaction_object t(&m.model(), "Build");
        object* box = framework::instance().create_object(type::container, &m.root());
        for (int i = 0; i < objects / (columns_per_table + 1); ++i) {
            object* table = framework::instance().create_object(type::table, box);
            opf_bench::require(table->set_property(property_id::name, string_property("TABLE_" + std::to_string(i))));
            opf_bench::require(table->set_property(prop::width, int_property(i)));
            opf_bench::require(table->set_property(prop::comment, string_property("comment")));
            object* first = nullptr;
            for (int c = 0; c < columns_per_table; ++c) {
                object* column = framework::instance().create_object(type::column, table);
                opf_bench::require(
                    column->set_property(property_id::name, string_property("COL_" + std::to_string(c))));
                opf_bench::require(column->set_property(prop::length, long_property(c)));
                if (first == nullptr) first = column;
            }
            vector_property tags;
            tags.push_back(new reference_property(first));
            opf_bench::require(table->set_property(prop::tags, tags));
            if (!tables.empty())
                opf_bench::require(tables.back()->set_property(prop::buddy, reference_property(table)));
            tables.push_back(table);
        }
        opf_bench::require(t.commit());
    }

    std::shared_ptr<copier> copy_all() const {
        auto c = framework::instance().new_copier(&const_cast<opf_test::scratch_model&>(m).model());
        for (object* table : tables) c->copy(table, true);
        return c;
    }
};

void BM_CopyTables(benchmark::State& state) {
    const source s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.copy_all());
    state.counters["peak_MiB"] = peak_memory_mib();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyTables)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_PasteTables(benchmark::State& state) {
    const source s(static_cast<int>(state.range(0)));
    const auto c = s.copy_all();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<opf_test::scratch_model>();
        state.ResumeTiming();
        std::vector<object*> pasted;
        if (!c->paste(&target->model(), {&target->root()}, &pasted)) state.SkipWithError("paste failed");
        benchmark::DoNotOptimize(pasted.data());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peak_memory_mib();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteTables)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadBuffer(benchmark::State& state) {
    const source s(static_cast<int>(state.range(0)));
    const auto c = s.copy_all();
    auto received = framework::instance().new_copier(&const_cast<opf_test::scratch_model&>(s.m).model());
    for (auto _ : state) {
        binary_output out;
        c->write(out);
        binary_input in(std::string_view{out.bytes()});
        if (!received->read(in)) state.SkipWithError("read failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteAndReadBuffer)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
