#pragma once
// Value records that pair a number with a text: the type script, the
// pre/post script element and the long-string pair (the model's naming
// macros: an object kind in `number`, its macro in `text`).

#include <cstdint>
#include <string>

namespace nbx {

// Datatype 15 "Type Script".
struct NBXTypeScript {
    std::int32_t type = 0;
    std::string script;

    bool operator==(const NBXTypeScript&) const = default;
};

// Datatype 17 "Pre/Post Script Element". The stored forms put the number
// first.
struct NBXPrePostScriptElement {
    std::string text;
    std::int32_t number = 0;

    bool operator==(const NBXPrePostScriptElement&) const = default;
};

// Datatype 19 "Long String Pair".
struct NBXLongStringPair {
    std::int32_t number = 0;
    std::string text;

    bool operator==(const NBXLongStringPair&) const = default;
};

}  // namespace nbx
