#include "values/value_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "opf/number_text.h"
#include "opf/string_utils.h"
#include "opf/xml.h"

namespace nbx::values {

std::string format_int(std::int32_t value) { return opf::format_int(value); }

std::string format_float(float value) {
    // Room for the widest "%f": 39 digits of FLT_MAX, the sign, the point and
    // six decimals.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 6);
    if (error != std::errc()) return {};
    return std::string(buffer, end);
}

const char* format_bool(bool value) { return value ? "True" : "False"; }

std::int32_t parse_int(std::string_view text) { return opf::parse_int32_prefix(text); }

std::uint32_t parse_id(std::string_view text) { return static_cast<std::uint32_t>(opf::parse_int64_prefix(text)); }

float parse_float(std::string_view text) {
    const double wide = opf::parse_double_prefix(text);
    constexpr double largest = std::numeric_limits<float>::max();
    if (wide > largest) return std::numeric_limits<float>::infinity();
    if (wide < -largest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(wide);
}

bool parse_bool(std::string_view text) { return opf::equals_no_case(text, "True"); }

std::vector<std::string> split_parts(const std::string& text, char separator) {
    std::vector<std::string> parts;
    opf::string_to_vector(text, std::string(1, separator), parts);
    return parts;
}

bool split_number_and_text(std::string_view form, std::int32_t& number, std::string& text) {
    const std::size_t comma = form.find(',');
    if (comma == std::string_view::npos) return false;
    number = parse_int(form.substr(0, comma));
    text.assign(form.substr(comma + 1));
    return true;
}

namespace {

std::string_view trimmed(std::string_view field) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = field.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool read_whole_int(std::string_view field, std::int32_t& out) {
    std::int64_t value = 0;
    if (!opf::parse_whole_number(trimmed(field), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), value))
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool read_whole_flag(std::string_view field, bool& out) {
    const std::string_view word = trimmed(field);
    if (opf::equals_no_case(word, "True")) {
        out = true;
    } else if (opf::equals_no_case(word, "False")) {
        out = false;
    } else {
        return false;
    }
    return true;
}

bool read_whole_float(std::string_view field, float& out) {
    double wide = 0.0;
    if (!opf::parse_whole_double(trimmed(field), wide)) return false;
    constexpr double largest = std::numeric_limits<float>::max();
    out = wide > largest    ? std::numeric_limits<float>::infinity()
          : wide < -largest ? -std::numeric_limits<float>::infinity()
                            : static_cast<float>(wide);
    return true;
}

std::vector<std::string_view> comma_fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

bool note_damaged_text(const opf::xml_element* element, std::string_view text, std::string_view expected) {
    opf::note_xml_text_fault(element, text, expected);
    return false;
}

std::string element_text(const opf::xml_element* element) {
    std::string text;
    if (element == nullptr || !opf::get_xml_text(element, text, false)) text.clear();
    return text;
}

void write_text_element(opf::xml_element* element, const std::string& text) {
    if (!text.empty()) opf::add_xml_text(element, text);
}

}  // namespace nbx::values
