#pragma once
// The rows of the translation tables: each row is one translator, with the
// (meta type, property) pairs it serves and its (value, display text) pairs.

#include <cstdint>
#include <span>
#include <string_view>

namespace nbx::translation {

enum class value_kind { boolean, short_int, integer };

struct registration {
    std::uint32_t type;
    std::uint32_t property;
};

struct text_pair {
    std::int32_t value;
    std::string_view text;
};

struct translator_row {
    value_kind kind;
    bool complete;                // its texts are the whole choice list
    std::uint32_t database_kind;  // 0: any database; else this kind and every later version of it
    bool every_segment_type;      // also registered on every type that has "Segment Attributes"
    std::span<const registration> registrations;
    std::span<const text_pair> pairs;  // ascending by value
};

std::span<const translator_row> translatorRows();

}  // namespace nbx::translation
