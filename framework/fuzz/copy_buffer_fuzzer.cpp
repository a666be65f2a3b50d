// The copy buffer reader on arbitrary bytes, as the clipboard may hand them
// over from another process: it must refuse or accept without a crash, a
// leak or undefined behaviour; what it accepts must write and read again to
// the same bytes, and must paste into a model without leaving a transaction
// open.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "opf/copier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    opf_fuzz::ensure_framework();
    opf_fuzz::fresh_model m;
    auto copier = opf::framework::instance().new_copier(&m.get());
    opf::binary_input in(data, size);
    if (!copier->read(in)) return 0;

    opf::binary_output written;
    copier->write(written);
    auto again = opf::framework::instance().new_copier(&m.get());
    opf::binary_input reread(std::string_view{written.bytes()});
    if (!again->read(reread) || !reread.at_end()) std::abort();
    opf::binary_output rewritten;
    again->write(rewritten);
    if (rewritten.bytes() != written.bytes()) std::abort();

    copier->paste(&m.get(), {m->as_object()}, nullptr);
    if (m->in_transaction()) std::abort();
    return 0;
}
