#pragma once
// The MySQL character sets a named Character Set fills itself in from: the
// description, the collations in the order they are created, and the default
// collation.

#include <cstddef>
#include <string_view>

namespace nbx::database_objects::mysql_char_sets {

struct char_set_row {
    std::string_view name;
    std::string_view description;
    const std::string_view* collations;
    std::size_t collation_count;
    std::string_view default_collation;
};

// The row of exactly that name (letter case included); null when none.
const char_set_row* rowNamed(std::string_view name);
// Every row, in table order.
const char_set_row* rows(std::size_t& count);

}  // namespace nbx::database_objects::mysql_char_sets
