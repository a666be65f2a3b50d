#pragma once
// Where the relation pages' form rows sit: outside any group, and the id of
// a label addressed by no one.

#include "widgets/dialog_form.h"

namespace qm::pages::relations::form {

inline constexpr int out = widgets::DialogForm::outside;
inline constexpr int unnamed = widgets::DialogForm::staticId;

}  // namespace qm::pages::relations::form
