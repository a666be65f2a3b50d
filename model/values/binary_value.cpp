// The forms of Binary values (12). The text is the bytes themselves, the XML
// text their Base64 in the program's alphabet, the stored form a length and
// the bytes.

#include <limits>
#include <string>

#include "nbx/domain_values.h"
#include "opf/base64.h"
#include "values/codec_support.h"

namespace nbx::values {
namespace {

struct binary_codec {
    static bool equal(const NBXBinary& a, const NBXBinary& b) { return a == b; }
    // Appends the bytes to what `out` holds, one character per byte.
    static void to_text(const NBXBinary& v, std::string& out) {
        if (v.len() > 0) out.append(static_cast<const char*>(v.data()), static_cast<std::size_t>(v.len()));
    }
    static void from_text(NBXBinary& v, std::string_view text, const opf::model*) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return;
        v.setData(text.data(), static_cast<std::int32_t>(text.size()));
    }
    static void write_xml(const NBXBinary& v, opf::xml_element* element, std::uint32_t) {
        opf::add_xml_value(element, v.data(), static_cast<std::size_t>(v.len()));
    }
    // An element without text is the empty blob; text that is not Base64 of
    // the program's alphabet is refused.
    static bool read_xml(NBXBinary& v, const opf::xml_element* element, std::uint32_t, read_target) {
        std::string text;
        if (element == nullptr || !opf::get_xml_text(element, text, false) || text.empty()) {
            v.setLen(0);
            return true;
        }
        std::string bytes;
        if (!opf::Base64::Decode(text, bytes) ||
            bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        v.setData(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        return true;
    }
    static void write(const NBXBinary& v, opf::binary_output& out) {
        out.write_uint32(static_cast<std::uint32_t>(v.len()));
        out.write_bytes(v.data(), static_cast<std::size_t>(v.len()));
    }
    static bool read(NBXBinary& v, opf::binary_input& in, read_target) {
        std::uint32_t length = 0;
        if (!in.read_uint32(length)) return false;
        // No more bytes than the input holds, and no more than a blob can.
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) || !in.can_hold(length, 1)) {
            in.fail();
            return false;
        }
        NBXBinary read_value;
        read_value.setLen(static_cast<std::int32_t>(length));
        if (length != 0 && !in.read_bytes(read_value.data(), length)) return false;
        v = std::move(read_value);
        return true;
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::NBXBinary> : nbx::values::binary_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXBinary>;
