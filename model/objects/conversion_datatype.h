#pragma once
// The datatype an object takes into another database family when the host's
// conversion script gave no answer: the old built-in Types go with the old
// database, so an object must never be left naming none.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::conversion {

// Gives `target` a Type of `new_kind`, in this order: the Type of the name
// `text` starts with; the catalog datatype that has that name among its
// other names; the closest datatype of the same neutral kind as `old_type`'s
// (the same length, precision and scale rules first, then the longest common
// start of the names), keeping the numbers `text` gives; the new database's
// default datatype. `changed` is set when the datatype was set. False only
// when a set was refused (the caller's transaction is rolled back then).
bool keepADatatype(opf::object* target, const opf::object* old_type, const std::string& text, std::uint32_t new_kind,
                   bool* changed);

}  // namespace nbx::conversion
