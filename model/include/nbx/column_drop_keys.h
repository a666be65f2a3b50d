#pragma once
// What a drop of columns onto a table or a column does to the table's
// primary key and to its logical column order: whether a column is a key
// column, making it one (the key made first when the table has none),
// taking it out when the key lets it go, and its place in the logical order.

#include <cstdint>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXColumnDropKeys {
public:
    NBXColumnDropKeys() = delete;

    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    static bool isPrimaryKeyColumn(const opf::object* table, const opf::object* column);
    // Run in the caller's transaction; false when refused.
    [[nodiscard]] static bool addToPrimaryKey(opf::object* table, opf::object* column);
    // False for a column that must stay (one an identifying relation brought).
    static bool canLeavePrimaryKey(const opf::object* table, const opf::object* column);
    [[nodiscard]] static bool removeFromPrimaryKey(opf::object* table, opf::object* column);
    // The column's place in the table's logical order; npos when absent.
    static std::uint32_t logicalPosition(const opf::object* table, const opf::object* column);
    [[nodiscard]] static bool setLogicalPosition(opf::object* table, opf::object* column, std::uint32_t position);
};

}  // namespace nbx
