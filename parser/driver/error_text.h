// The text of a parse error at a position of the input:
//
//   In line N:
//   <message>
//   <the source line>
//   ____^_
//
// The position is first moved over white space; the line count treats CR LF,
// a lone CR and a lone LF each as one line end. The quoted line keeps only
// bytes that form valid UTF-8; the indicator has one "_" per byte before the
// position (four for a tab).

#ifndef QMPARSER_DRIVER_ERROR_TEXT_H
#define QMPARSER_DRIVER_ERROR_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace qmparser {

std::string error_text(std::string_view text, std::size_t position, std::string_view message);

inline constexpr std::string_view expecting_end_of_input = "Error! Expecting end of input here: ";

}  // namespace qmparser

#endif  // QMPARSER_DRIVER_ERROR_TEXT_H
