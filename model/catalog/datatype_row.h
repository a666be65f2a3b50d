#pragma once
// One row of a datatype catalog as constant data: what a catalog builder turns
// into a Meta Datatype value. The rows themselves are in datatype_rows.cpp.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace nbx::catalog {

struct length_rule {
    bool allowed = false;
    bool required = false;
    std::int32_t default_length = 0;        // what the product assumes when none is written
    std::int32_t default_model_length = 0;  // what an object gets when a length is required and none given
    std::int64_t max_length = 0;            // 0: no maximum
};

struct bound_rule {
    bool allowed = false;
    bool required = false;
    std::int32_t default_value = 0;
    std::int32_t max_value = 0;
};

// The abstract datatype kinds a row may stand for; 0 marks a row without one.
enum abstract_kind : std::int32_t {
    no_abstract_kind = 0,
    integer_kind = 1,
    decimal_kind = 2,
    character_kind = 3,
    binary_kind = 4,
    national_character_kind = 5,
    graphic_kind = 6,
    date_kind = 7,
    time_kind = 8,
    timestamp_kind = 9,
};

struct abstract_pair {
    abstract_kind kind = no_abstract_kind;
    std::int32_t value = 0;
};

enum row_flags : unsigned {
    plain = 0,
    internal = 1,       // not offered to the user
    not_indexable = 2,  // cannot be used in an index
    lob = 4,            // a large object
};

struct datatype_row {
    std::string_view name;
    std::string_view owner;
    std::array<std::string_view, 4> other_names;  // empty entries end the list
    length_rule length;
    bound_rule precision;
    bound_rule scale;
    unsigned flags;
    std::array<std::string_view, 3> length_qualifiers;
    abstract_pair represents;
};

// The catalogs as the family builders read them.
enum class catalog_rows {
    access,
    ctree,
    db2_luw_7,
    db2_luw_9_added,
    db2_zos,
    logical,
    oracle_8i,
    oracle_9i,
    mysql,
    odbc,
    postgresql,
    sql_server_2000,
    sql_server_2005_added,
    sql_server_2008_added,
    sql_server_compact,
};

std::span<const datatype_row> rowsOf(catalog_rows catalog);

}  // namespace nbx::catalog
