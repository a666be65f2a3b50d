#pragma once
// The small combo chores the relation pages share: a combo of model objects
// keeps each object as its item data, and "<None>" stands for no object.

#include <QComboBox>
#include <QString>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages::relations {

inline constexpr const char* noneText = "<None>";

opf::object* comboObject(const QComboBox& combo, int index);
opf::object* currentComboObject(const QComboBox& combo);
int findComboObject(const QComboBox& combo, const opf::object* o);
// Selects the item of the object (of "<None>" for null, of nothing when
// absent), only when the selection differs; no signal reaches the page.
void selectComboObject(QComboBox& combo, const opf::object* o);
// Refills the combo with the objects under their names (qualified when
// `qualified`), "<None>" first when `withNone`; nothing changes when it
// holds exactly those items already.
void fillObjectCombo(QComboBox& combo, const std::vector<opf::object*>& objects, bool withNone, bool qualified = false);
QString objectText(const opf::object* o, bool qualified);

}  // namespace qm::pages::relations
