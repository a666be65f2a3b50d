#pragma once
// The building blocks of the domain values' text forms: numbers as the C
// formats "%d" and "%f" write them (without the locale), "True"/"False",
// and the splitting of a text into its comma-separated parts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace opf {
class xml_element;
}

namespace nbx::values {

// "%d".
std::string format_int(std::int32_t value);
// "%f" of the float widened to double: fixed point, six decimals.
std::string format_float(float value);
const char* format_bool(bool value);

// atoi: leading blanks, a sign and digits up to the first other character;
// 0 without digits; saturating at the 32-bit range.
std::int32_t parse_int(std::string_view text);
// An unsigned id: the digits read as an unsigned number, a negative number
// keeping its bits, so that every id written reads back.
std::uint32_t parse_id(std::string_view text);
// atof narrowed to float; beyond the float range, infinity of that sign.
float parse_float(std::string_view text);
// True exactly for "True" in any case.
bool parse_bool(std::string_view text);

// The parts of a text cut at every `separator`: empty pieces dropped, each
// piece trimmed of tab, line feed, carriage return and blank.
std::vector<std::string> split_parts(const std::string& text, char separator);

// "number,text" cut at its first comma, the text kept exactly as it stands
// (commas and blanks included). False when there is no comma.
bool split_number_and_text(std::string_view form, std::int32_t& number, std::string& text);

// The strict readers of the XML forms, which hold what the writer wrote:
// the whole field, trimmed of tab, line feed, carriage return and blank,
// must be a value of its type. False (out unchanged) for anything else.
bool read_whole_int(std::string_view field, std::int32_t& out);    // "%d"
bool read_whole_flag(std::string_view field, bool& out);           // "True" or "False", any case
bool read_whole_float(std::string_view field, float& out);         // "%f", "inf", "nan"
// The fields of a text cut at every comma, empty ones kept.
std::vector<std::string_view> comma_fields(std::string_view text);
// Notes that the element's text is no value of its type (opf/xml.h), for
// the file reader's refusal; false, so that a reader can return it.
bool note_damaged_text(const opf::xml_element* element, std::string_view text, std::string_view expected);

// The XML element's text as the text codes read it: empty when it has none.
std::string element_text(const opf::xml_element* element);
// One text node holding `text`, written only when it is not empty.
void write_text_element(opf::xml_element* element, const std::string& text);

}  // namespace nbx::values
