// Opening and saving a large model in both file forms: 10,000 tables of 30
// columns each, with a primary key, an index and a relation to the table
// before it. The main subset takes every new table, so its diagram draws
// each table with a figure for the table, one for each column and one for
// the relation: 68 objects a table in all. Each run reports its time and
// the peak memory of the step (the resident peak, reset before the step,
// minus what was resident then).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/meta_builder.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "process_memory.h"

namespace {

using nbx::NBXModel;
namespace type = nbx::meta_type;

constexpr int table_count = 10000;
constexpr int columns_per_table = 30;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t key_type = 311;
constexpr std::uint32_t index_member_column = 62;

// The generated model, made once for the whole program.
opf::model& large_model() {
    static opf::model* m = [] {
        nbx::NBXMetaBuilder builder;
        opf::framework::instance().initialize(builder);
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        opf::model* made = root->model();
        opf::transaction_object transaction(made, "Generate");
        opf::object* previous = nullptr;
        for (int t = 0; t < table_count; ++t) {
            opf::object* table = nbx_bench::createNamed(root, type::table, "T" + std::to_string(t));
            opf::object* first_column = nullptr;
            for (int c = 0; c < columns_per_table; ++c) {
                opf::object* column = nbx_bench::createNamed(table, type::column, "C" + std::to_string(c));
                if (first_column == nullptr) first_column = column;
            }
            opf::object* key = nbx_bench::createNamed(table, type::key_constraint, "PK_T" + std::to_string(t));
            (void)key->set_property(key_type, opf::short_property(1));  // primary
            opf::object* index = nbx_bench::createNamed(table, type::index, "IX_T" + std::to_string(t));
            opf::object* member = opf::framework::instance().create_object(type::index_member, index);
            (void)member->set_property(index_member_column, opf::reference_property(first_column));
            if (previous != nullptr) {
                opf::object* relation = nbx_bench::createNamed(table, type::relation, "R" + std::to_string(t));
                (void)relation->set_property(parent_table, opf::reference_property(previous));
            }
            previous = table;
        }
        (void)transaction.commit();
        made->clear_history();
        return made;
    }();
    return *m;
}

std::string saved_text(bool xml) {
    std::stringstream stream;
    if (!NBXModel::save(&large_model(), false, false, stream, xml)) return {};
    return stream.str();
}

void report(benchmark::State& state, double before_mib, std::size_t bytes) {
    state.counters["peak_MiB"] = opf_bench::peak_memory_mib() - before_mib;
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["objects"] = static_cast<double>(large_model().last_id());
}

void BM_SaveModel(benchmark::State& state) {
    const bool xml = state.range(0) != 0;
    opf::model& m = large_model();
    std::size_t bytes = 0;
    opf_bench::reset_peak_memory();
    const double before = opf_bench::resident_memory_mib();
    for (auto _ : state) {
        std::stringstream stream;
        if (!NBXModel::save(&m, false, false, stream, xml)) state.SkipWithError("the model was not saved");
        bytes = static_cast<std::size_t>(stream.tellp());
        benchmark::DoNotOptimize(bytes);
    }
    report(state, before, bytes);
}

// From a file, as the program opens one: the file is read whole, parsed
// (XML form) and the model built. Closing the model is not part of the
// time; its CPU time is the counter close_s.
void BM_OpenModel(benchmark::State& state) {
    const bool xml = state.range(0) != 0;
    const std::string text = saved_text(xml);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qm-model-files-benchmark-" + std::to_string(::getpid()) + (xml ? ".xml" : ".nbx")))
                                 .string();
    std::ofstream(path, std::ios::binary) << text;
    // QM_KEEP_MODEL_FILES=folder keeps a copy of each file there, for a look
    // at what its bytes are (tools/model_file_composition.py).
    if (const char* keep = std::getenv("QM_KEEP_MODEL_FILES"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (xml ? "model.xml" : "model.nbx"),
                                   std::filesystem::copy_options::overwrite_existing);
    opf_bench::reset_peak_memory();
    const double before = opf_bench::resident_memory_mib();
    double close_seconds = 0;
    for (auto _ : state) {
        opf::model* m = NBXModel::readModel(path);
        if (m == nullptr) state.SkipWithError("the model was not read");
        state.PauseTiming();
        const std::clock_t close_start = std::clock();
        if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());  // closing is never refused
        close_seconds = static_cast<double>(std::clock() - close_start) / CLOCKS_PER_SEC;
        state.ResumeTiming();
    }
    report(state, before, text.size());
    state.counters["close_s"] = close_seconds;
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SaveModel)->ArgName("xml")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenModel)->ArgName("xml")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
