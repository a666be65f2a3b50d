#pragma once
// The orders a table's columns are listed and moved in, as the property
// editor and the children grid use them: the logical order (key columns
// first, "Column PK nonPK Order"), the leaf order lists of a table
// ("Logical Order", "Generation Order"), and a new column placed next to
// another in one of them. Each change runs in the caller's transaction.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx {

class NBXColumnOrder {
public:
    NBXColumnOrder() = delete;

    static constexpr std::uint32_t logical_order = 1224;
    static constexpr std::uint32_t generation_order = 1220;

    // A column of a table or view (not a template's).
    static bool isTableOrViewColumn(const opf::object* o);
    static bool isTableOrView(const opf::object* o);
    // A table, view or materialized view, and the type of its columns (0 for
    // anything else).
    static bool isTableBase(const opf::object* o);
    static std::uint32_t columnType(const opf::object* table);

    static bool canMoveLogicalUp(const opf::object* table, const opf::object* column);
    static bool canMoveLogicalDown(const opf::object* table, const opf::object* column);
    [[nodiscard]] static bool moveLogical(opf::object* table, opf::object* column, int direction);

    // The column's place in the owner's leaf order list, -1 when absent.
    static std::int32_t leafPosition(const opf::object* owner, const opf::object* column, std::uint32_t order);
    static bool canMoveLeafDown(const opf::object* owner, const opf::object* column, std::uint32_t order);
    [[nodiscard]] static bool moveLeaf(opf::object* owner, opf::object* column, std::uint32_t order, int direction);

    // A new column of the type before or after `reference` (at the end
    // without one), in the logical order when `logical`, else in child
    // order, joining the primary key when `addToPk`. Null when refused.
    static opf::object* addColumnRelativeTo(opf::object* table, std::uint32_t columnType, const opf::object* reference,
                                            bool before, bool logical, bool addToPk);

    // How the diagram's current perspective lists columns: alphabetically,
    // and its "Column Order" option (0 logical, 1 child order).
    static bool displayAlphabetically(const opf::object* diagram);
    static std::int16_t displayColumnsOrder(const opf::object* diagram);
};

}  // namespace nbx
