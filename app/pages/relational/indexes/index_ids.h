#pragma once
// The control and property ids the index pages share.

#include <cstdint>

#include "widgets/dialog_form.h"

namespace qm::pages::indexes::ids {

// A control outside every group box of a form.
inline constexpr int out = widgets::DialogForm::outside;

// Index Member (25).
inline constexpr std::uint32_t memberColumn = 62;
inline constexpr std::uint32_t memberDescending = 64;
inline constexpr std::uint32_t memberSortOrder = 1003;
// Index (11).
inline constexpr std::uint32_t dontSyncKeyMemberOrder = 310;
inline constexpr std::uint32_t indexKey = 313;
// A Table Based Expression's SQL text (an index's filter, a member's expression).
inline constexpr std::uint32_t expressionText = 191;

}  // namespace qm::pages::indexes::ids
