// Saving and opening a model of 200,000 objects (tables of nine columns,
// ten values each) in the binary and the XML form. Reports the time, the
// file size and the peak resident memory of each step. Opening is measured
// once more with the history that built the model, which the reader checks
// change by change before undo may walk it.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "benchmark_model.h"
#include "process_memory.h"

#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"
#include "require.h"

namespace {

using opf_bench::peak_memory_mib;
using opf_bench::reset_peak_memory;

using namespace opf;

constexpr int model_objects = 200000;

void build(model& m, bool keep_history) {
    opf_bench::build_tables_and_columns(m, model_objects, false);
    if (!keep_history) m.clear_history();
    m.reset_modified();
}

// The model a group of benchmarks saves, and its two files.
struct shared_model {
    std::unique_ptr<opf_test::scratch_model> made;
    model* m = nullptr;
    std::string binary;
    std::string xml;

    explicit shared_model(bool keep_history) {
        // The version the domain library runs, before the model is made.
        opf_test::ensure_test_framework();
        framework::instance().meta_model().set_version(7);
        framework::instance().meta_model().set_minor_version(22);
        made = std::make_unique<opf_test::scratch_model>();
        m = &made->model();
        build(*m, keep_history);
    }
};

shared_model& sample() {
    static shared_model instance(false);
    return instance;
}

// The same model with the one transaction that built it: some two million
// changes in its history.
shared_model& sample_with_history() {
    static shared_model instance(true);
    return instance;
}

model* empty_model() { return framework::instance().do_create_object(meta_type::model, nullptr, false)->model(); }

void report(benchmark::State& state, std::size_t file_size) {
    state.counters["peak_MiB"] = peak_memory_mib();
    state.counters["file_MiB"] = static_cast<double>(file_size) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * model_objects);
}

void BM_SaveBinary(benchmark::State& state) {
    shared_model& s = sample();
    reset_peak_memory();
    for (auto _ : state) {
        binary_output out;
        s.m->write(out, false, 0, false, nullptr);
        s.binary = out.take();
    }
    report(state, s.binary.size());
}
BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenBinary(benchmark::State& state) {
    shared_model& s = sample();
    if (s.binary.empty()) {
        binary_output out;
        s.m->write(out, false, 0, false, nullptr);
        s.binary = out.take();
    }
    reset_peak_memory();
    for (auto _ : state) {
        model* opened = empty_model();
        binary_input in(std::string_view{s.binary});
        if (!opened->read(in, nullptr)) state.SkipWithError("the file did not open");
        state.PauseTiming();
        opf_bench::require(framework::instance().delete_object(opened->as_object()));
        state.ResumeTiming();
    }
    report(state, s.binary.size());
}
BENCHMARK(BM_OpenBinary)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SaveXml(benchmark::State& state) {
    shared_model& s = sample();
    reset_peak_memory();
    for (auto _ : state) s.m->write_xml_text(s.xml, false, 0, false);
    report(state, s.xml.size());
}
BENCHMARK(BM_SaveXml)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenXml(benchmark::State& state) {
    shared_model& s = sample();
    if (s.xml.empty()) s.m->write_xml_text(s.xml, false, 0, false);
    reset_peak_memory();
    for (auto _ : state) {
        model* opened = empty_model();
        if (!opened->read_xml_text(s.xml)) state.SkipWithError("the file did not open");
        state.PauseTiming();
        opf_bench::require(framework::instance().delete_object(opened->as_object()));
        state.ResumeTiming();
    }
    report(state, s.xml.size());
}
BENCHMARK(BM_OpenXml)->Unit(benchmark::kMillisecond)->Iterations(2);

// Through the tree of the whole document, as files were opened before.
void BM_OpenXmlFromTree(benchmark::State& state) {
    shared_model& s = sample();
    if (s.xml.empty()) s.m->write_xml_text(s.xml, false, 0, false);
    reset_peak_memory();
    for (auto _ : state) {
        std::string error;
        xml_document doc = xml_document::parse(s.xml, error);
        model* opened = empty_model();
        binary_input unused(nullptr, 0);
        if (!doc || !opened->read(unused, doc.root())) state.SkipWithError("the file did not open");
        state.PauseTiming();
        opf_bench::require(framework::instance().delete_object(opened->as_object()));
        state.ResumeTiming();
    }
    report(state, s.xml.size());
}
BENCHMARK(BM_OpenXmlFromTree)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenBinaryWithHistory(benchmark::State& state) {
    shared_model& s = sample_with_history();
    if (s.binary.empty()) {
        binary_output out;
        s.m->write(out, true, 0, false, nullptr);
        s.binary = out.take();
    }
    reset_peak_memory();
    for (auto _ : state) {
        model* opened = empty_model();
        binary_input in(std::string_view{s.binary});
        if (!opened->read(in, nullptr)) state.SkipWithError("the file did not open");
        state.PauseTiming();
        opf_bench::require(framework::instance().delete_object(opened->as_object()));
        state.ResumeTiming();
    }
    report(state, s.binary.size());
}
BENCHMARK(BM_OpenBinaryWithHistory)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
