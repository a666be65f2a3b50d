// The start-up cost of the domain meta model: the framework's initialisation
// with the domain's builder, which registers every datatype, attribute and
// type and runs every type definition. It runs once per process, so each
// iteration measures it in a fresh child process and reports the child's
// time and memory.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "nbx/meta_builder.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "process_memory.h"

namespace {

struct start_up_figures {
    double seconds = 0;
    double peak_mib = 0;
    double growth_mib = 0;
    std::size_t types = 0;
};

// In the child: builds the meta model and measures it.
start_up_figures build_meta_model() {
    start_up_figures figures;
    opf_bench::reset_peak_memory();
    const double before = opf_bench::resident_memory_mib();
    const auto start = std::chrono::steady_clock::now();
    nbx::NBXMetaBuilder builder;
    opf::framework::instance().initialize(builder);
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.peak_mib = opf_bench::peak_memory_mib();
    figures.growth_mib = figures.peak_mib - before;
    figures.types = opf::framework::instance().meta_model().meta_object_list().size();
    return figures;
}

// Runs the build in a child process; false when the child failed.
bool measure_in_child(start_up_figures& figures) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(channel[0]);
        const start_up_figures measured = build_meta_model();
        const bool sent = ::write(channel[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    const bool received = ::read(channel[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BuildWholeMetaModel(benchmark::State& state) {
    start_up_figures last;
    for (auto _ : state) {
        if (!measure_in_child(last)) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(last.seconds);
    }
    state.counters["peak_MiB"] = last.peak_mib;
    state.counters["growth_MiB"] = last.growth_mib;
    state.counters["types"] = static_cast<double>(last.types);
}
BENCHMARK(BM_BuildWholeMetaModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
