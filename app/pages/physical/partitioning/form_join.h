#pragma once
// Page templates put together from runs of rows.

#include <algorithm>
#include <array>
#include <cstddef>

#include "widgets/dialog_form.h"

namespace qm::pages::partitioning {

template <std::size_t... N>
constexpr auto joinRows(const std::array<widgets::FormControl, N>&... parts) {
    std::array<widgets::FormControl, (N + ...)> joined{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + at), at += N), ...);
    return joined;
}

}  // namespace qm::pages::partitioning
