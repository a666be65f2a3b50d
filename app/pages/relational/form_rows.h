#pragma once
// Page forms put together from shared runs of rows: the rows every page of
// a kind starts with, then those of the database.

#include <algorithm>
#include <array>
#include <cstddef>

#include "widgets/dialog_form.h"

namespace qm::pages {

template <std::size_t... N>
constexpr auto joinRows(const std::array<widgets::FormControl, N>&... parts) {
    std::array<widgets::FormControl, (N + ...)> joined{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + at), at += N), ...);
    return joined;
}

}  // namespace qm::pages

namespace qm::pages::status {

// The Status group of Oracle's constraints, and its boxes.
inline constexpr int group = 1475;
inline constexpr int disabled = 1447;
inline constexpr int deferrable = 1448;
inline constexpr int validate = 1449;
inline constexpr int deferred = 1450;
inline constexpr int rely = 1451;

// The group at `row` of the page; a template's says RELY as its statement does.
constexpr auto rows(int row, const char* relyCaption = "Rely") {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({
        {group, FormKind::group, "Status", widgets::DialogForm::outside, row},
        {disabled, FormKind::check, "Disabled", group, 0},
        {deferrable, FormKind::check, "Deferrable", group, 0},
        {validate, FormKind::check, "Validate", group, 1},
        {deferred, FormKind::check, "Initally Deferred", group, 1},
        {rely, FormKind::check, relyCaption, group, 2},
    });
}

}  // namespace qm::pages::status
