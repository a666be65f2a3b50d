// The steps of a model's life one by one (build, undo, redo, close, save and
// open in both forms) on a model of 200,000 objects with ten values each,
// each beside a plain workload measured in the same run (model_steps.cpp),
// and the binary open of a model of 500,000 objects.
//
// warm/<step>: in this process, after one untimed run of the same step.
// cold/<step>: each run in a fresh process (fresh_process.h).
//
// Every run reports its time, the peak resident memory the step added above
// what the process held at its start (peak_MiB) and, for build, the resident
// memory per object the step left behind, history included
// (KiB_per_object). A table at the end sets each step beside its baseline.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "fresh_process.h"
#include "model_steps.h"

namespace {

using opf_bench::step_figures;

constexpr int warm_iterations = 3;
constexpr int cold_iterations = 2;

// The folder of the sample files the open steps read, written on first use
// and removed when the program ends.
const std::string& sample_folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "opf-steps-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder for the sample files");
        opf_bench::write_sample_files(pattern);
        return pattern;
    }();
    return folder;
}

void run_step(benchmark::State& state, const std::string& step, bool cold) {
    const std::string& folder = sample_folder();
    if (!cold) (void)opf_bench::run_model_step(step, folder);
    double peak_mib = 0;
    double kib_per_object = 0;
    for (auto _ : state) {
        const step_figures figures =
            cold ? opf_bench::run_in_fresh_process(step, folder) : opf_bench::run_model_step(step, folder);
        state.SetIterationTime(figures.seconds);
        peak_mib = std::max(peak_mib, figures.peak_mib);
        kib_per_object += figures.kib_per_object;
    }
    state.counters["peak_MiB"] = peak_mib;
    if (kib_per_object > 0) state.counters["KiB_per_object"] = kib_per_object / static_cast<double>(state.iterations());
}

void register_step(const std::string& step) {
    for (const bool cold : {false, true})
        benchmark::RegisterBenchmark((std::string(cold ? "cold/" : "warm/") + step).c_str(),
                                     [step, cold](benchmark::State& state) { run_step(state, step, cold); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(cold ? cold_iterations : warm_iterations);
}

// Keeps the figures of every run for the table at the end.
class summary_reporter final : public benchmark::ConsoleReporter {
public:
    struct figures {
        double milliseconds = 0;
        double peak_mib = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto peak = run.counters.find("peak_MiB");
            figures_[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                    peak == run.counters.end() ? 0.0 : peak->second.value};
        }
    }

    void print_table() const {
        std::printf("\n%-16s %-22s %10s %10s %7s %10s %10s %7s %10s %10s\n", "step", "baseline", "warm ms", "base ms",
                    "ratio", "cold ms", "base ms", "ratio", "warm MiB", "cold MiB");
        for (const opf_bench::model_step& step : opf_bench::model_steps()) {
            const figures warm = find("warm/" + step.name);
            const figures cold = find("cold/" + step.name);
            const figures warm_base = find("warm/" + step.baseline);
            const figures cold_base = find("cold/" + step.baseline);
            std::printf("%-16s %-22s %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f %10.1f %10.1f\n", step.name.c_str(),
                        step.baseline.c_str(), warm.milliseconds, warm_base.milliseconds,
                        ratio(warm.milliseconds, warm_base.milliseconds), cold.milliseconds, cold_base.milliseconds,
                        ratio(cold.milliseconds, cold_base.milliseconds), warm.peak_mib, cold.peak_mib);
        }
    }

private:
    figures find(const std::string& name) const {
        const auto found = figures_.find(name);
        return found == figures_.end() ? figures{} : found->second;
    }
    static double ratio(double a, double b) { return b > 0 ? a / b : 0; }

    std::map<std::string, figures> figures_;
};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> exit_code = opf_bench::run_step_if_asked(argc, argv)) return *exit_code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const opf_bench::model_step& step : opf_bench::model_steps()) register_step(step.name);
    for (const std::string& baseline : opf_bench::baseline_steps()) register_step(baseline);
    summary_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_table();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(sample_folder(), ignored);
    return 0;
}
