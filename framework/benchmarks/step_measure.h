#pragma once
// What one step of a benchmark costs: its wall time and the peak resident
// memory it added above what the process held when it started.

#include <chrono>
#include <cstddef>

#include "process_memory.h"

namespace opf_bench {

struct step_figures {
    double seconds = 0;
    // Peak resident memory of the step above the resident memory at its start.
    double peak_mib = 0;
    // Resident memory the step left behind, per object of the model; 0 when
    // the step does not report it.
    double kib_per_object = 0;
};

// Times the step; the peak counts from the step's own start.
template <class Step>
step_figures measure_step(Step&& step, std::size_t objects_left_behind = 0) {
    reset_peak_memory();
    const double start_mib = resident_memory_mib();
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto stop = std::chrono::steady_clock::now();
    step_figures figures;
    figures.seconds = std::chrono::duration<double>(stop - start).count();
    figures.peak_mib = peak_memory_mib() - start_mib;
    if (objects_left_behind > 0)
        figures.kib_per_object =
            (resident_memory_mib() - start_mib) * 1024.0 / static_cast<double>(objects_left_behind);
    return figures;
}

}  // namespace opf_bench
