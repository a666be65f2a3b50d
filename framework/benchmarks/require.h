#pragma once
// Set-up steps of a benchmark must not be refused: the figures would then
// measure some other model.

#include <stdexcept>

namespace opf_bench {

inline void require(bool done) {
    if (!done) throw std::runtime_error("the framework refused a step of a benchmark's set-up");
}

}  // namespace opf_bench
