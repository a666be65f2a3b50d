// The comment lines written before a CREATE statement, kept with the view or
// routine it creates.

#ifndef QMPARSER_BUILDERS_HEADER_COMMENT_H
#define QMPARSER_BUILDERS_HEADER_COMMENT_H

#include <cstddef>
#include <optional>
#include <string_view>

namespace opf {
class object;
}

namespace qmparser {

// Sets the object's Header Comment to the text before the statement (its
// blanks and line ends kept) when that text holds more than blanks and the
// database of the object's model keeps the property for the object's type.
void apply_header_comment(std::string_view text, std::optional<std::size_t> statement_start, opf::object* o);

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_HEADER_COMMENT_H
