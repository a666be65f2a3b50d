// Double values. The text form is display text ("%g", six significant
// digits); the XML form keeps every bit (shortest round-trip text), and the
// reader also takes the six-digit text older files hold.

#include <cmath>
#include <cstdint>

#include "opf/number_text.h"
#include "values/double_bits.h"
#include "values/property_impl.h"

namespace opf::detail {

template <>
struct value_codec<double> {
    // Relative to the other value `x`: values below the tolerance in
    // magnitude count as zero, others must agree to the tolerance.
    static bool equal(double y, double x) {
        constexpr double tolerance = 5e-8;
        if (std::fabs(x) < tolerance) return std::fabs(y) < tolerance;
        return std::fabs(1.0 - y / x) < tolerance;
    }
    static void to_text(double v, std::string& out) { out = format_double_g(v); }
    static void from_text(double& v, std::string_view text, const model*) { v = parse_double_prefix(text); }
    static void write_xml(double v, xml_element* element, std::uint32_t) {
        add_xml_text(element, format_double_round_trip(v));
    }
    // The whole text is the number; anything else (no text, a prefix of a
    // number and more) is damage, never a 0.
    static bool read_xml(double& v, const xml_element* element, std::uint32_t, read_target) {
        const std::string text = element_text(element);
        if (!parse_whole_double(text, v)) {
            note_xml_text_fault(element, text, "a number");
            return false;
        }
        return true;
    }
    static void write(double v, binary_output& out) { out.write_double(v); }
    static bool read(double& v, binary_input& in, read_target) {
        std::uint64_t bits = 0;
        if (!in.read_uint64(bits)) return false;
        v = double_from_file_bits(bits);
        return true;
    }
};

}  // namespace opf::detail

namespace opf {

template class property<double>;

}  // namespace opf
