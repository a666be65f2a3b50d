// The generic parse driver: runs one rule over a whole text with the skipper
// and reports whether it matched and whether it read the text to its end.

#ifndef QMPARSER_DRIVER_PARSE_DRIVER_H
#define QMPARSER_DRIVER_PARSE_DRIVER_H

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cursor.h"
#include "error_text.h"
#include "qmparser/qmparser.h"

namespace qmparser {

// What one parse gave. The text views point into the caller's text, which
// must outlive the outcome.
template <class Result>
struct parse_outcome {
    bool matched = false;
    // After the rule and a final skip the position stood at the end of the
    // text; a text of blanks and comments alone is complete.
    bool complete = false;
    Result result{};
    // The error text of this parse; empty when there is none.
    std::string message;
    std::string_view text;
    std::vector<std::size_t> positions;

    bool read_whole_text() const { return matched && complete; }

    // The text of a span of this parse; empty for an unrecorded span or one
    // outside the position table.
    std::string_view text_of(const span& where) const {
        const std::optional<std::size_t> first = start_of(where);
        if (!first) return {};
        return text.substr(*first, positions[static_cast<std::size_t>(where.last)] - *first);
    }

    // Where the text of a span ends; nothing as for start_of.
    std::optional<std::size_t> end_of(const span& where) const {
        if (!start_of(where)) return std::nullopt;
        return positions[static_cast<std::size_t>(where.last)];
    }

    // Where the text of a span starts; nothing for an unrecorded span or one
    // outside the position table.
    std::optional<std::size_t> start_of(const span& where) const {
        if (!where.recorded()) return std::nullopt;
        const auto first = static_cast<std::size_t>(where.first);
        const auto last = static_cast<std::size_t>(where.last);
        if (first >= positions.size() || last >= positions.size()) return std::nullopt;
        if (positions[first] > positions[last] || positions[last] > text.size()) return std::nullopt;
        return positions[first];
    }
};

template <class Result>
using parse_rule = bool (*)(cursor&, Result&);

// A text longer than max_text_length, or nested deeper than
// max_nesting_depth, is refused: not matched, not complete, with an error
// text that says which limit it passed.
template <class Result>
parse_outcome<Result> run_parse(parse_rule<Result> rule, std::string_view text) {
    parse_outcome<Result> outcome;
    outcome.text = text;
    if (text.size() > max_text_length) {
        outcome.message = error_text(text.substr(0, 0), 0,
                                     "Error! The text is longer than " + std::to_string(max_text_length) + " bytes");
        return outcome;
    }
    cursor c(text);
    outcome.matched = rule(c, outcome.result);
    if (c.limit_hit()) {
        outcome.matched = false;
        outcome.message = error_text(text, c.limit_position(), c.limit_message());
        outcome.positions = c.take_positions();
        return outcome;
    }
    c.skip();
    outcome.complete = c.at_end();
    if (!outcome.complete && outcome.matched) outcome.message = error_text(text, c.pos(), expecting_end_of_input);
    outcome.positions = c.take_positions();
    return outcome;
}

}  // namespace qmparser

#endif  // QMPARSER_DRIVER_PARSE_DRIVER_H
