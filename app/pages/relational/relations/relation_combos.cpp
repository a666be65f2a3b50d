#include "relation_combos.h"

#include <QSignalBlocker>

#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace qm::pages::relations {

opf::object* comboObject(const QComboBox& combo, int index) {
    if (index < 0 || index >= combo.count()) return nullptr;
    return static_cast<opf::object*>(combo.itemData(index).value<void*>());
}

opf::object* currentComboObject(const QComboBox& combo) { return comboObject(combo, combo.currentIndex()); }

int findComboObject(const QComboBox& combo, const opf::object* o) {
    for (int i = 0; i < combo.count(); ++i)
        if (comboObject(combo, i) == o && (o != nullptr || combo.itemText(i) == noneText)) return i;
    return -1;
}

void selectComboObject(QComboBox& combo, const opf::object* o) {
    const int index = findComboObject(combo, o);
    if (index == combo.currentIndex()) return;
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(index);
}

QString objectText(const opf::object* o, bool qualified) {
    if (o == nullptr) return noneText;
    return QString::fromStdString(qualified ? nbx::NBXObject::qualifiedName(o, true, false) : opf::object_name(o));
}

void fillObjectCombo(QComboBox& combo, const std::vector<opf::object*>& objects, bool withNone, bool qualified) {
    const int count = static_cast<int>(objects.size()) + (withNone ? 1 : 0);
    bool same = combo.count() == count;
    for (int i = 0; same && i < count; ++i) {
        const opf::object* wanted = withNone ? (i == 0 ? nullptr : objects[static_cast<std::size_t>(i - 1)])
                                             : objects[static_cast<std::size_t>(i)];
        same = comboObject(combo, i) == wanted && combo.itemText(i) == objectText(wanted, qualified);
    }
    if (same) return;
    const QSignalBlocker quiet(combo);
    opf::object* kept = currentComboObject(combo);
    combo.clear();
    if (withNone) combo.addItem(noneText, QVariant::fromValue<void*>(nullptr));
    for (opf::object* o : objects) combo.addItem(objectText(o, qualified), QVariant::fromValue<void*>(o));
    combo.setCurrentIndex(findComboObject(combo, kept));
}

}  // namespace qm::pages::relations
