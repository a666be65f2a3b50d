#pragma once
// Locale-independent conversions between numbers and text. Every number that
// reaches a file, the clipboard or a script goes through here, never through
// the C locale (which the GUI toolkit sets from the user's environment).

#include <cstdint>
#include <string>
#include <string_view>

namespace opf {

// Leading white space, an optional sign, then decimal digits up to the first
// other character; no digits gives 0; values beyond the 32-bit range saturate.
std::int32_t parse_int32_prefix(std::string_view text);

// Decimal digits read as an unsigned 64-bit number (wrapping); a leading minus
// negates it, so negative values read back to the same bits.
std::int64_t parse_int64_prefix(std::string_view text);

// The leading floating-point number of the text (after white space), 0.0 when
// there is none. Accepts what "%g" and the shortest round-trip form produce.
double parse_double_prefix(std::string_view text);

// The whole text as a decimal integer from `least` to `most`, as the program
// writes numbers into its files: digits only, a leading minus only when
// `least` is negative, no white space, no plus, nothing after the digits.
// False (out unchanged) for any other text or a number out of the range.
bool parse_whole_number(std::string_view text, std::int64_t least, std::int64_t most, std::int64_t& out);

// The whole text as a floating-point number as the program writes them (the
// shortest round-trip form, "%g", "inf", "nan"): an optional minus, then the
// number, nothing before or after it. False (out unchanged) for any other text.
bool parse_whole_double(std::string_view text, double& out);

std::string format_int(std::int64_t v);
std::string format_uint(std::uint64_t v);

// The shortest text that reads back to exactly the same double.
std::string format_double_round_trip(double v);

// printf "%g": six significant digits.
std::string format_double_g(double v);

}  // namespace opf
