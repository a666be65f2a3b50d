#pragma once
// Sizes typed into the storage pages' edits: a whole number, then at most
// one size letter of those the edit takes. Read whole, so that a pasted
// "12abc" is refused rather than stored as 12.

#include <string_view>

namespace qm::pages::storage {

// Digits, then at most one of `letters` at the end; the empty text (no
// value) is none.
bool isSizeText(std::string_view text, std::string_view letters);

}  // namespace qm::pages::storage
