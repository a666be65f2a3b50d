#pragma once
// The "Template:" combo of the pages of templated objects (defaults, LOB
// storage clauses): the model's templates of one type, the edited object
// itself left out, and the choice applied as what every edited object
// inherits from ("<None>": from nothing), in one named transaction.

#include <cstdint>
#include <vector>

class QComboBox;

namespace opf {
class object;
}

namespace qm::pages::template_combo {

// "<None>" and the templates of the type under the first object's model
// root; the first object's template selected.
void fill(QComboBox& combo, const opf::object* first, std::uint32_t templateType);
// The item chosen applied to every object; true when nothing changed or the
// model took it.
bool apply(const std::vector<opf::object*>& objects, const QComboBox& combo, int index);

}  // namespace qm::pages::template_combo
