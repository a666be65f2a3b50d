// The stored forms of the domain values on arbitrary bytes: a datatype code,
// then what the value reads. The reader must refuse or accept without a
// crash, a leak or undefined behaviour; what it accepts must write, and the
// written form must read again and write the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "opf/binary_io.h"
#include "value_fuzz_support.h"

namespace {

std::unique_ptr<opf::abstract_property> read_value(std::uint32_t code, opf::binary_input& in) {
    std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(code));
    if (!value || !value->read(in, nullptr, nullptr)) return nullptr;
    return value;
}

std::string stored(const opf::abstract_property& value) {
    opf::binary_output out;
    value.write(out);
    return out.take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nbx_test::ensure_domain_framework();
    const nbx_fuzz::opened_models models;
    opf::binary_input in(data, size);
    std::uint32_t code = 0;
    if (!in.read_uint32(code)) return 0;
    code = nbx_fuzz::domain_code(code);
    const std::unique_ptr<opf::abstract_property> value = read_value(code, in);
    if (!value) return 0;

    const std::string written = stored(*value);
    opf::binary_input again(std::string_view{written});
    const std::unique_ptr<opf::abstract_property> reread = read_value(code, again);
    if (!reread || again.remaining() != 0) nbx_fuzz::refuse("the written form of an accepted value was refused", code);
    // A model read twice is two models with ids of their own; every other
    // value writes the same bytes again.
    if (code != nbx::datatype::model && stored(*reread) != written)
        nbx_fuzz::refuse("a value read from its written form writes other bytes", code);
    return 0;
}
