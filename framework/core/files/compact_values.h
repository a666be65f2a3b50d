#pragma once
// Private to the library: values in the compact object records. A value of
// the framework's plain datatypes (Vector, Boolean, Short, Integer, Long,
// String, Double, Object Reference, Long Long) is written with its numbers
// in as few bytes as they need; any other value, and a vector holding one,
// as its usual bytes with their length. Both are made from and turned back
// into the value's usual bytes (see the file records in the architecture
// notes), so each value class reads and writes as it always does:
//
//   number: datatype code * 2, plus 1 for the usual bytes
//   usual bytes: number n, then the n bytes
//   compact: Boolean one byte; Short, Integer, Long, Long Long folded (see
//     compact_numbers.h); String number n and n bytes; Double its 8 bytes;
//     Object Reference 0 for none, else the step from the reference base
//     folded, plus 1; Vector number n, then n elements, each the number of
//     its code and its compact bytes
//
// The reference base is the id the last reference named, the record's own
// id before its first one: the columns a table lists, or the object a
// figure stands for, are a few ids away.

#include <cstdint>
#include <string>
#include <string_view>

#include "opf/binary_io.h"

namespace opf::compact {

// Writes the value of `code` whose usual bytes are `usual`.
void write_value(binary_output& out, std::uint32_t code, std::string_view usual, std::uint32_t& reference_base);

// Reads a value into its code and usual bytes; false when it is damaged.
bool read_value(binary_input& in, std::uint32_t& code, std::string& usual, std::uint32_t& reference_base);

}  // namespace opf::compact
