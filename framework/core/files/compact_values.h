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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "opf/binary_io.h"
#include "opf/property.h"

namespace opf::compact {

// Writes the value of `code` whose usual bytes are `usual`.
void write_value(binary_output& out, std::uint32_t code, std::string_view usual, std::uint32_t& reference_base);

// Reads a value into its code and usual bytes; false when it is damaged.
bool read_value(binary_input& in, std::uint32_t& code, std::string& usual, std::uint32_t& reference_base);

// Makes the plain values of a tree straight from their compact bytes: a
// file holds millions, and growing each into its usual bytes to read those
// again was a quarter of opening it. It holds to what the usual bytes would
// give only while every plain code makes the framework's own value class (a
// code keeps its first registration), which it asks the registry once; when
// one does not, every value goes through its usual bytes.
class value_maker {
public:
    value_maker();

    // Reads one value written by write_value. A plain value in compact form
    // is made into `made`, each reference it holds leaving a fixup for
    // `owner` (how many, in `fixups_made` when given: the last ones of the
    // list); any other value is left as its code and usual bytes for its
    // class's reader, `made` null. False when the value is damaged: nothing
    // made is left, in `made` or among the fixups.
    bool read(binary_input& in, std::uint32_t& code, std::string& usual, abstract_property*& made,
              std::uint32_t& reference_base, fixup_list& fixups, object* owner,
              std::size_t* fixups_made = nullptr) const;

private:
    bool direct_ = false;
};

}  // namespace opf::compact
