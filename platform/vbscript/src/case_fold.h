#pragma once
// Case folding for identifiers. VBScript compares names ignoring case; the
// scripts we run are UTF-8, so besides ASCII we fold the Latin-1 capitals
// (U+00C0..U+00DE except U+00D7), which covers the accented names users write
// in Western European languages. Other bytes are kept as they are.

#include <string>
#include <string_view>

namespace qm::vbscript::detail {

void appendFolded(std::string_view text, std::string& out);

// True when `text` equals `lowerAscii` ignoring ASCII case (`lowerAscii` is
// already lower case). Used for the contextual words Step, Preserve, ...
bool equalsIgnoringCase(std::string_view text, std::string_view lowerAscii) noexcept;

}  // namespace qm::vbscript::detail
