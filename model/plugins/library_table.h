#pragma once
// Which libraries serve which database kinds. One row per family: kinds of
// one row share its libraries and its load state. The SQL Server Compact row
// names the libraries of other rows but keeps a load state of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nbx::plugins {

// What a library is asked for. Any other number is the front end.
enum class library_role : int {
    connect = 0,
    reverse_engineer = 1,
    front_end = 2,
};
library_role roleOf(int role);

struct library_row {
    std::string_view connection_library;           // empty: the row connects through its reverse-engineering library
    std::string_view reverse_engineering_library;  // empty: the row has none
    std::string_view front_end_plugin;
};

inline constexpr std::size_t library_row_count = 11;

// The row index of a database kind; none for an id that is no kind (34 Generic Database among them).
std::optional<std::size_t> libraryRowOf(std::uint32_t kind);
const library_row& libraryRow(std::size_t index);

// The library that serves `role` in a row; empty when the row has none.
std::string_view libraryName(const library_row& row, library_role role);
// The slot a role works on: a connect request of a row without a connection
// library goes to its reverse-engineering library; a role that is neither
// connect nor reverse engineering is the front end.
library_role slotRole(const library_row& row, library_role role);

}  // namespace nbx::plugins
