// The binary model file reader on arbitrary bytes: it must refuse or accept
// without a crash, a leak or undefined behaviour, and what it accepts must
// write and read again.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    opf_fuzz::ensure_framework();
    opf_fuzz::fresh_model m;
    opf::binary_input in(data, size);
    if (m->read(in, nullptr)) opf_fuzz::expect_rewritable(m.get());
    return 0;
}
