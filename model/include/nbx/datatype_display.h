#pragma once
// The display text of a datatype straight from its catalog entry: the name,
// followed by the length, precision and scale that differ from what the
// product assumes, in the form of the kind's family. It is what DDL writes
// for a column, so it must be text the database accepts. The object-based
// display of a model's column (NBXDatabase::datatypeDisplayName) reads these
// settings from the column and answers the same text.

#include <cstdint>
#include <optional>
#include <string>

#include "nbx/meta_datatype.h"

namespace nbx {

// What an object that has a datatype holds about it. An unset value shows no
// text and counts as the product's default: it neither shows nor opens a bracket.
struct datatype_settings {
    std::optional<std::int64_t> length;
    std::optional<std::int32_t> precision;
    std::optional<std::int32_t> scale;
    bool isUnsigned = false;  // MySQL integers
    std::string dimensions;   // PostgreSQL arrays, as "[]" or "[3][4]"
    // Oracle and DB2 REF: the name of the Type the REF refers to; none when it refers to nothing.
    std::optional<std::string> referencedType;
    // Oracle VARCHAR2 and CHAR of objects that offer character semantics:
    // true for CHAR, false for BYTE; none where no semantics apply or none is set.
    std::optional<bool> charSemantics;
};

// The display text by the family's rule: Oracle's (intervals, REF, character
// semantics), DB2's (REF), PostgreSQL's (the time and timestamp zones, array
// dimensions), MySQL's (ENUM and SET by name alone, the default display width
// of an unsigned INT) and the common text for every other kind.
std::string catalogDatatypeDisplayName(std::uint32_t kind, const NBXMetaDatatype& entry,
                                       const datatype_settings& settings);

}  // namespace nbx
