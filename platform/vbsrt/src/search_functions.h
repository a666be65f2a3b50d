#pragma once
// The search behind InStr, shared with InStrB.

#include <cstdint>
#include <string_view>

#include "qm/automation/text.h"

namespace qm::vbscript::runtime::detail {

// InStr's answer for texts that are not Null: the 1-based character position
// of the first match at or after character `start` (>= 1), or 0.
std::int32_t findForward(std::string_view text, std::string_view pattern, std::int32_t start,
                         automation::CompareMode mode);

}  // namespace qm::vbscript::runtime::detail
