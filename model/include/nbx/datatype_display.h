#pragma once
// The display text of a datatype straight from its catalog entry: the name,
// followed by the length, precision and scale that differ from what the
// product assumes. It is what DDL writes for a column, so it must be text the
// database accepts. The object-based display of a model's column (which finds
// the entry through the column's Type) answers the same text.

#include <cstdint>
#include <optional>
#include <string>

#include "nbx/meta_datatype.h"

namespace nbx {

// What an object that has a datatype holds about it. An unset value shows no
// text and counts as 0 where it is compared with the catalog's defaults.
struct datatype_settings {
    std::optional<std::int64_t> length;
    std::optional<std::int32_t> precision;
    std::optional<std::int32_t> scale;
    bool isUnsigned = false;  // MySQL integers
    std::string dimensions;   // PostgreSQL arrays, as "[]" or "[3][4]"
};

// The display text by the family's rule: PostgreSQL's (the time and timestamp
// zones, array dimensions), MySQL's (ENUM and SET by name alone, the default
// display width of an unsigned INT) and the common text for every other
// kind. The Oracle and DB2 rules are not here: those kinds get the common text.
std::string catalogDatatypeDisplayName(std::uint32_t kind, const NBXMetaDatatype& entry,
                                       const datatype_settings& settings);

}  // namespace nbx
