#pragma once
// Memory figures of the benchmark process, from /proc/self/status, for the
// counters the benchmarks report.

#include <malloc.h>

#include <fstream>
#include <string>

namespace opf_bench {

// A memory figure in MiB (VmHWM: the peak resident set, VmRSS: the resident
// set now); 0 when unknown.
inline double memory_mib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}
inline double peak_memory_mib() { return memory_mib("VmHWM:"); }
inline double resident_memory_mib() { return memory_mib("VmRSS:"); }

// Starts a new peak from the memory in use now, so that each step reports
// its own: the heap gives back what earlier steps freed, then VmHWM is reset
// (Linux: writing 5 to clear_refs).
inline void reset_peak_memory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace opf_bench
