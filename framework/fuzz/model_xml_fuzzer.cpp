// The XML model file reader on arbitrary text: the document is parsed as the
// domain library parses it, then read; the reader must refuse or accept
// without a crash, a leak or undefined behaviour; what it accepts must write
// and read again, and its history must undo, redo and close cleanly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    opf_fuzz::ensure_framework();
    std::string error;
    const opf::xml_document doc =
        opf::xml_document::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!doc) return 0;
    opf_fuzz::fresh_model m;
    opf::binary_input none(nullptr, 0);
    if (!m->read(none, doc.root())) return 0;
    opf_fuzz::expect_rewritable(m.get());
    opf_fuzz::walk_history(m.get());
    return 0;
}
