// Number <-> text conversions that ignore the process locale. The GUI toolkit
// sets the C locale from the user's environment, so printf/strtod would write
// "0,5" in a German session and models would no longer read back elsewhere.

#include "opf/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace opf {

namespace {

// The "C" locale's isspace: blank, tab, line feed, vertical tab, form feed, CR.
bool is_c_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips the leading white space and an optional sign; answers true for '-'.
bool skip_space_and_sign(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && is_c_space(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    return negative;
}

// Rough decimal magnitude of a number that from_chars found out of range:
// positive means it overflowed, otherwise it underflowed to zero.
std::int64_t decimal_magnitude(std::string_view number) {
    std::size_t pos = 0;
    std::int64_t magnitude = 0;
    bool significant = false;
    while (pos < number.size() && is_digit(number[pos])) {
        if (number[pos] != '0') significant = true;
        if (significant) ++magnitude;
        ++pos;
    }
    if (pos < number.size() && number[pos] == '.') {
        ++pos;
        while (!significant && pos < number.size() && number[pos] == '0') {
            --magnitude;
            ++pos;
        }
        while (pos < number.size() && is_digit(number[pos])) ++pos;
    }
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) negative = number[pos++] == '-';
        std::int64_t exponent = 0;
        while (pos < number.size() && is_digit(number[pos])) {
            if (exponent < 1000000) exponent = exponent * 10 + (number[pos] - '0');
            ++pos;
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

template <std::size_t N, class Fn>
std::string format_with(Fn&& fn) {
    std::array<char, N> buffer{};
    auto result = fn(buffer.data(), buffer.data() + buffer.size());
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::int32_t parse_int32_prefix(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = skip_space_and_sign(text, pos);
    // Accumulate the magnitude with a cap just above the range, so that any
    // number of digits saturates instead of overflowing.
    constexpr std::int64_t cap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    while (pos < text.size() && is_digit(text[pos])) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > cap) magnitude = cap;
        ++pos;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);  // -cap is exactly the minimum
}

std::int64_t parse_int64_prefix(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = skip_space_and_sign(text, pos);
    std::uint64_t magnitude = 0;  // wraps modulo 2^64 on purpose
    while (pos < text.size() && is_digit(text[pos])) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    if (negative) magnitude = 0 - magnitude;
    return static_cast<std::int64_t>(magnitude);
}

bool parse_whole_number(std::string_view text, std::int64_t least, std::int64_t most, std::int64_t& out) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative && least >= 0) return false;
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return false;
    // The magnitude is capped just above what any range can hold, so that
    // any number of digits stays in the range check.
    constexpr std::uint64_t cap = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (!is_digit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        magnitude = magnitude > (cap - digit) / 10 ? cap + 1 : magnitude * 10 + digit;
    }
    if (magnitude > cap || (!negative && magnitude == cap)) return false;
    const std::int64_t value =
        negative ? (magnitude == cap ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude))
                 : static_cast<std::int64_t>(magnitude);
    if (value < least || value > most) return false;
    out = value;
    return true;
}

double parse_double_prefix(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && is_c_space(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && text[pos] == '+') {
        ++pos;
    } else if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    // from_chars takes no '+' and, after our own sign, must see no second sign.
    if (pos >= text.size() || text[pos] == '+' || text[pos] == '-') return 0.0;

    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        const auto magnitude = decimal_magnitude(std::string_view(first, static_cast<std::size_t>(result.ptr - first)));
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

bool parse_whole_double(std::string_view text, double& out) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view number = negative ? text.substr(1) : text;
    // from_chars takes a minus of its own, which would make "--1" a number.
    if (number.empty() || number.front() == '-' || number.front() == '+') return false;
    const char* last = number.data() + number.size();
    double value = 0.0;
    const auto result = std::from_chars(number.data(), last, value, std::chars_format::general);
    if (result.ptr != last) return false;
    if (result.ec == std::errc::invalid_argument) return false;
    if (result.ec == std::errc::result_out_of_range)
        value = decimal_magnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    out = negative ? -value : value;
    return true;
}

std::string format_int(std::int64_t v) {
    return format_with<24>([v](char* first, char* last) { return std::to_chars(first, last, v); });
}

std::string format_uint(std::uint64_t v) {
    return format_with<24>([v](char* first, char* last) { return std::to_chars(first, last, v); });
}

std::string format_double_round_trip(double v) {
    return format_with<32>([v](char* first, char* last) { return std::to_chars(first, last, v); });
}

std::string format_double_g(double v) {
    // "%g": the general format with six significant digits, as printf gives
    // it in the "C" locale.
    return format_with<32>(
        [v](char* first, char* last) { return std::to_chars(first, last, v, std::chars_format::general, 6); });
}

}  // namespace opf
