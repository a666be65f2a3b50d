#pragma once
// The steps of a model's life that the step benchmarks time one by one, and
// the plain workloads each is shown beside. A step prepares what it needs
// (a built model, a file's bytes) untimed, then times only itself.

#include <string>
#include <string_view>
#include <vector>

#include "step_measure.h"

namespace opf_bench {

// Objects of the model the steps build: tables of nine columns, ten values
// each, in one transaction.
inline constexpr int step_model_objects = 200000;

// Objects of the larger model whose binary file open_binary_500k reads: the
// size of a model of about 10,000 tables.
inline constexpr int large_model_objects = 500000;

struct model_step {
    std::string name;
    // The plain workload this step is shown beside.
    std::string baseline;
};

// Every step and baseline, in the order the benchmarks report them.
const std::vector<model_step>& model_steps();
const std::vector<std::string>& baseline_steps();

// Runs one step or baseline by name. The file steps read the sample files
// in `sample_folder` (see write_sample_files).
step_figures run_model_step(std::string_view name, const std::string& sample_folder);

// Builds the model once more and writes it in both forms into the folder,
// as the open steps and their baselines read it, and the larger model in the
// binary form.
void write_sample_files(const std::string& sample_folder);

}  // namespace opf_bench
