#pragma once
// The rules the script classes apply to the names and texts templates write
// into SQL: the family's rule of plain identifiers, names the database cannot
// hold, literals and comment texts (nbx::NBXDatabase's), with the refusals a
// template cannot write around raised as script errors.

#include <cstdint>
#include <string>
#include <string_view>

namespace tpx {

// Whether a template must quote `name`, written for an object of the meta
// type (0: any) in a model of the database kind, whatever its options say.
// Raises a script error naming the name when the kind cannot hold it at all.
bool nameMustBeQuoted(std::uint32_t kind, std::uint32_t type, std::string_view name);

// The text as a string literal of the kind; a script error for a text the
// kind's literals cannot carry (a NUL).
std::string stringLiteralOrRaise(std::uint32_t kind, std::string_view text);

}  // namespace tpx
