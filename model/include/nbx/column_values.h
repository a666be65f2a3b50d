#pragma once
// The valid values of the columns of a selection, as the column page reads
// them: whether their datatype takes its values from a list (MySQL's ENUM
// and SET) and the list a column names (603 "Enum Values").

#include "nbx/selection.h"

namespace opf {
class object;
}

namespace nbx {

class NBXColumnValues {
public:
    NBXColumnValues() = delete;

    // Whether the first column's datatype takes a list of values; `mixed`
    // (when given) tells that the others do not all agree with it.
    static bool requiresValidValues(const selection& columns, bool* mixed);
    // The valid-values list the column's values come from, or null.
    static opf::object* validValuesList(const opf::object* column);
};

}  // namespace nbx
