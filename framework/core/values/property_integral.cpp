// Boolean and integer values: Boolean, Short, Integer, Long, Long Long and
// the unregistered unsigned int of the meta attribute "Property Class".

#include <algorithm>
#include <limits>

#include "opf/number_text.h"
#include "values/property_impl.h"

namespace opf::detail {

namespace {

// ASCII case folding only: the C library's tolower follows the locale.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
    return text.size() == lower_word.size() && std::equal(text.begin(), text.end(), lower_word.begin(),
                                                          [](char a, char b) { return ascii_lower(a) == b; });
}

bool equals_true_ignoring_case(std::string_view text) { return equals_ignoring_case(text, "true"); }

}  // namespace

template <>
struct value_codec<bool> {
    static bool equal(bool a, bool b) { return a == b; }
    static const char* text_of(bool v) { return v ? "True" : "False"; }
    static void to_text(bool v, std::string& out) { out = text_of(v); }
    static void from_text(bool& v, std::string_view text, const model*) { v = equals_true_ignoring_case(text); }
    static void write_xml(bool v, xml_element* element, std::uint32_t) { add_xml_text(element, text_of(v)); }
    // A file holds the texts the writer writes, in any case: anything else
    // is damage, never a silent False (a damaged flag once dropped a
    // foreign key from a script).
    static bool read_xml(bool& v, const xml_element* element, std::uint32_t, read_target) {
        const std::string text = element_text(element);
        if (equals_true_ignoring_case(text)) {
            v = true;
        } else if (equals_ignoring_case(text, "false")) {
            v = false;
        } else {
            note_xml_text_fault(element, text, "True or False");
            return false;
        }
        return true;
    }
    static void write(bool v, binary_output& out) { out.write_byte(v ? 1 : 0); }
    static bool read(bool& v, binary_input& in, read_target) { return in.read_bool(v); }
};

// The integers share one shape: decimal text (also in XML), little-endian
// bytes of their width. `Wire` is the width written to binary records.
template <class T, class Wire>
struct integer_codec {
    static bool equal(const T& a, const T& b) { return Wire(a) == Wire(b); }
    static std::int64_t signed_value(const T& v) {
        // The unsigned int shares the Integer's forms: from 2147483648 up it
        // shows as negative and reads back to the same bits.
        return static_cast<std::int64_t>(static_cast<std::make_signed_t<Wire>>(Wire(v)));
    }
    static T parse(std::string_view text) {
        if constexpr (sizeof(Wire) == 8) {
            return T(static_cast<Wire>(parse_int64_prefix(text)));
        } else {
            // Parsed as a saturating 32-bit number; Short keeps the low bits.
            return T(static_cast<Wire>(parse_int32_prefix(text)));
        }
    }
    static void to_text(const T& v, std::string& out) { out = format_int(signed_value(v)); }
    static void from_text(T& v, std::string_view text, const model*) { v = parse(text); }
    static void write_xml(const T& v, xml_element* element, std::uint32_t) { add_xml_text(element, signed_value(v)); }
    // The whole text, in the range of the width written. The writer always
    // writes digits: an element without text is damage, not a 0.
    static bool read_xml(T& v, const xml_element* element, std::uint32_t, read_target) {
        using limits = std::numeric_limits<std::make_signed_t<Wire>>;
        std::int64_t value = 0;
        if (element == nullptr || element->first_child() == nullptr) {
            note_xml_text_fault(element, "", "a whole number from " + format_int(limits::min()) + " to " +
                                                 format_int(limits::max()));
            return false;
        }
        if (!get_xml_number(element, limits::min(), limits::max(), value)) return false;
        v = T(static_cast<Wire>(value));
        return true;
    }
    static void write(const T& v, binary_output& out) {
        if constexpr (sizeof(Wire) == 2)
            out.write_uint16(static_cast<std::uint16_t>(Wire(v)));
        else if constexpr (sizeof(Wire) == 4)
            out.write_uint32(static_cast<std::uint32_t>(Wire(v)));
        else
            out.write_uint64(static_cast<std::uint64_t>(Wire(v)));
    }
    static bool read(T& v, binary_input& in, read_target) {
        std::make_unsigned_t<Wire> bits = 0;
        bool ok = false;
        if constexpr (sizeof(Wire) == 2)
            ok = in.read_uint16(bits);
        else if constexpr (sizeof(Wire) == 4)
            ok = in.read_uint32(bits);
        else
            ok = in.read_uint64(bits);
        if (ok) v = T(static_cast<Wire>(bits));
        return ok;
    }
};

template <>
struct value_codec<std::int16_t> : integer_codec<std::int16_t, std::int16_t> {};
template <>
struct value_codec<std::int32_t> : integer_codec<std::int32_t, std::int32_t> {};
template <>
struct value_codec<long_int> : integer_codec<long_int, std::int32_t> {};
template <>
struct value_codec<std::uint32_t> : integer_codec<std::uint32_t, std::uint32_t> {};
template <>
struct value_codec<std::int64_t> : integer_codec<std::int64_t, std::int64_t> {};

}  // namespace opf::detail

namespace opf {

template class property<bool>;
template class property<std::int16_t>;
template class property<std::int32_t>;
template class property<long_int>;
template class property<std::uint32_t>;
template class property<std::int64_t>;

}  // namespace opf
