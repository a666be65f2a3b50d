// The binary model file reader on arbitrary bytes: it must refuse or accept
// without a crash, a leak or undefined behaviour; what it accepts must write
// and read again, and its history must undo, redo and close cleanly.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    opf_fuzz::ensure_framework();
    opf_fuzz::fresh_model m;
    opf::binary_input in(data, size);
    if (!m->read(in, nullptr)) return 0;
    opf_fuzz::expect_rewritable(m.get());
    opf_fuzz::walk_history(m.get());
    return 0;
}
