#pragma once
// DB2's Inline Length of the column page: shown where the database lets
// every edited column have one (LOB and structured columns), the number
// typed set on every one of them in one step; a text that is no number, or
// a negative one, is refused with the model's message and changes nothing;
// an empty text removes the value.

#include <array>
#include <cstdint>

#include "widgets/dialog_form.h"

namespace qm::pages {

class CnubixPropPage;

namespace column_inline_length {

inline constexpr int label = 1653;
inline constexpr int edit = 1655;
inline constexpr std::uint32_t property = 856;

constexpr auto rows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({
        {label, FormKind::label, "Inline Length:", widgets::DialogForm::outside, row},
        {edit, FormKind::edit, "", widgets::DialogForm::outside, row},
    });
}

void bind(CnubixPropPage& page);
void show(CnubixPropPage& page);

}  // namespace column_inline_length
}  // namespace qm::pages
