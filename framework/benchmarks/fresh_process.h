#pragma once
// Cold figures: a step run in a fresh copy of this benchmark program, whose
// heap has never grown, whose pages were never touched and whose caches hold
// nothing of an earlier step.

#include <optional>
#include <string>
#include <string_view>

#include "step_measure.h"

namespace opf_bench {

// Runs the step in a new process started from this program's file and
// answers its figures; throws when the process fails.
step_figures run_in_fresh_process(std::string_view step, const std::string& sample_folder);

// In the fresh process: when the arguments name a step, runs it, prints its
// figures for the parent and answers the exit code; otherwise answers
// nothing and the program runs as usual.
std::optional<int> run_step_if_asked(int argc, char** argv);

}  // namespace opf_bench
