#pragma once
// The DB2 for z/OS storage controls that a tablespace's page and a
// partition's page both hold: the USING clause (a VCAT catalog, or a storage
// group with its primary and secondary quantities and ERASE), FREEPAGE and
// PCTFREE, GBPCACHE, COMPRESS and TRACKMOD. The binding engine knows the
// property, limits and accepted characters of each control by its id; the
// USING check box and the using group show and close up as the objects allow.

#include <array>
#include <cstdint>

#include "widgets/dialog_form.h"

namespace qm::pages::storage::zos {

inline constexpr int usingBox = 1774;
inline constexpr int usingGroup = 1736;
inline constexpr int vcatButton = 1775;
inline constexpr int catalogCombo = 1737;
inline constexpr int stogroupButton = 1696;
inline constexpr int storageGroupCombo = 1738;
inline constexpr int priqtyEdit = 1777;
inline constexpr int secqtyEdit = 1779;
inline constexpr int eraseBox = 1858;
inline constexpr int freeGroup = 1780;
inline constexpr int freepageEdit = 1782;
inline constexpr int pctfreeEdit = 1257;
inline constexpr int gbpcacheGroup = 1787;
inline constexpr int gbpcacheCombo = 1786;
inline constexpr int compressBox = 1768;
inline constexpr int trackModBox = 1789;

// The properties these controls edit.
inline constexpr std::array<std::uint32_t, 11> storageProperties{990, 991, 992, 993, 994, 995,
                                                                 996, 145, 997, 186, 1006};

namespace detail {
using widgets::FormControl;
using widgets::FormKind;
inline constexpr int outside = widgets::DialogForm::outside;
}  // namespace detail

// The rows, in tab order; `firstRow` is the row number of the first line
// (a page's neighbouring lines must carry other numbers).
constexpr std::array<widgets::FormControl, 21> storageRows(int firstRow) {
    using detail::FormKind;
    using detail::outside;
    return {{
        {usingBox, FormKind::check, "&Using", outside, firstRow},
        {usingGroup, FormKind::group, "Using Specification", outside, firstRow + 1},
        {vcatButton, FormKind::radio, "VCAT", usingGroup, 0},
        {catalogCombo, FormKind::combo, "", usingGroup, 0},
        {stogroupButton, FormKind::radio, "STOGROUP", usingGroup, 1},
        {storageGroupCombo, FormKind::combo, "", usingGroup, 1},
        {1776, FormKind::label, "PRIQTY:", usingGroup, 2},
        {priqtyEdit, FormKind::edit, "", usingGroup, 2},
        {1778, FormKind::label, "SECQTY:", usingGroup, 2},
        {secqtyEdit, FormKind::edit, "", usingGroup, 2},
        {eraseBox, FormKind::check, "&Erase", usingGroup, 3},
        {freeGroup, FormKind::group, "Free Specification", outside, firstRow + 2},
        {1781, FormKind::label, "FREEPAGE:", freeGroup, 0},
        {freepageEdit, FormKind::edit, "", freeGroup, 0},
        {1697, FormKind::label, "PCTFREE:", freeGroup, 0},
        {pctfreeEdit, FormKind::edit, "", freeGroup, 0},
        {gbpcacheGroup, FormKind::group, "gbcache Specification", outside, firstRow + 3},
        {1785, FormKind::label, "&GBPCACHE:", gbpcacheGroup, 0},
        {gbpcacheCombo, FormKind::combo, "", gbpcacheGroup, 0},
        {compressBox, FormKind::check, "&Compress", outside, firstRow + 4},
        {trackModBox, FormKind::check, "&Track Mod", outside, firstRow + 4},
    }};
}

}  // namespace qm::pages::storage::zos
