#pragma once
// Valid-values lists: a column or column template restricted to a fixed set
// of values keeps the set as a Valid Values List child whose Valid Value
// children name the values. Pages reuse a list that already holds exactly
// the wanted values instead of making a duplicate.

#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx {

class NBXValidValuesList {
public:
    NBXValidValuesList() = delete;

    static bool isValidValuesList(const opf::object* o);
    // "Quote Values": whether generated SQL writes the values as quoted
    // literals; false when unset.
    static bool quote(const opf::object* list);
    // The first list child of the owner, in child order, whose values are
    // exactly these (compared case-sensitively, as many of each as given,
    // in any order); with `checkQuote`, only among the lists whose Quote
    // Values is `quoteValues`. Null when none.
    static opf::object* validValuesMatch(const opf::object* owner, std::vector<std::string> values, bool checkQuote,
                                         bool quoteValues);
};

// A list is complete when it holds at least one value. An incomplete one
// appends its sentence to `text` (after a line feed when the text is not
// empty); a null text only asks.
bool validValuesListComplete(const opf::object* list, std::string* text);

}  // namespace nbx
