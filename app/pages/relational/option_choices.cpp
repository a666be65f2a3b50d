#include "option_choices.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "framework/prop_page.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages::option_choices {
namespace {

constexpr std::uint32_t kDatatype = 236;
// For Data as DB2 writes it: none, SBCS, MIXED, BIT.
constexpr std::int16_t kBitData = 3;
const char* const kForDataTexts[] = {"", "SBCS", "MIXED", "BIT"};
constexpr const char* kMultiple = "<multiple>";
// The button group that keeps a pair of radio buttons exclusive.
constexpr const char* kPairGroup = "choicePair";

bool isRadio(Kind kind) {
    return kind == Kind::radioOn || kind == Kind::radioOff || kind == Kind::changeOn || kind == Kind::changeOff ||
           kind == Kind::valueAbsent ||
           kind == Kind::valuePresent || kind == Kind::cacheNone || kind == Kind::cacheSome ||
           kind == Kind::valueRadio || kind == Kind::zeroRadio;
}

// The objects' common number, 0 when they have none; false when they differ.
bool commonNumber(const nbx::selection& objects, std::uint32_t property, std::int64_t& value) {
    bool differs = false;
    bool hasValue = false;
    const std::string text = nbx::NBXObjects::numericPropString(objects, property, differs, hasValue, false);
    if (differs) return false;
    value = hasValue && !text.empty() ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    return true;
}
bool isEdit(Kind kind) { return kind == Kind::numberEdit || kind == Kind::cacheEdit || kind == Kind::textEdit; }

std::uint32_t shownBy(const Choice& c) { return c.shownBy != 0 ? c.shownBy : c.property; }

// Whether the control applies to every edited column.
bool applies(const CnubixPropPage& page, const Choice& c) {
    const nbx::selection& columns = page.objects();
    if (columns.empty() || !nbx::NBXObjects::allowsPropToBeSet(columns, shownBy(c), nullptr)) return false;
    if (c.whileOn == 0) return true;
    bool differs = false;
    return nbx::NBXObjects::boolProp(columns, c.whileOn, differs, nullptr) && !differs;
}

// Removes the columns' own values; nothing to do counts as done.
bool removeValue(const nbx::selection& columns, std::uint32_t property) {
    nbx::selection holding;
    for (opf::object* o : columns)
        if (o->has_local_property(property)) holding.push_back(o);
    return holding.empty() || nbx::NBXObjects::deleteProp(holding, property);
}

bool setNumber(const nbx::selection& columns, std::uint32_t property, const QString& text) {
    std::string typed = text.trimmed().toStdString();
    if (typed.empty()) return removeValue(columns, property);
    return nbx::NBXObjects::setNumericPropFromString(columns, property, typed, false, nbx::NBXObjects::no_limit,
                                                    nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

// The number stored as a change of the value, which the undo names after
// the objects' type ("Change Table Temporary").
bool changeNumber(const nbx::selection& objects, std::uint32_t property, int value) {
    std::string text = std::to_string(value);
    std::unique_ptr<opf::abstract_property> built;
    return nbx::NBXObjects::setNumericPropFromString(objects, property, text, false, nbx::NBXObjects::no_limit,
                                                    nbx::NBXObjects::no_limit, nullptr, 0, 0, &built) &&
           built != nullptr && nbx::NBXObjects::changeProp(objects, property, *built);
}

void setChecked(QAbstractButton& button, bool checked) {
    if (button.isChecked() == checked) return;
    // A pair shows neither button while the columns disagree.
    auto* pair = button.group();
    const bool exclusive = pair != nullptr && pair->exclusive();
    if (exclusive && !checked) pair->setExclusive(false);
    button.setChecked(checked);
    if (exclusive && !checked) pair->setExclusive(true);
}

void setTriState(QCheckBox& box, bool value, bool differs) {
    box.setTristate(differs);
    const Qt::CheckState state = differs ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked);
    if (box.checkState() != state) box.setCheckState(state);
}

void setText(QLineEdit& edit, const QString& text) {
    if (edit.text() != text) edit.setText(text);
    edit.setModified(false);
}

const Choice* choiceOf(std::span<const Choice> choices, int control) {
    for (const Choice& c : choices)
        if (c.control == control) return &c;
    return nullptr;
}

// The state the control shows of the columns.
void showOne(CnubixPropPage& page, const Choice& c, QWidget& w) {
    const nbx::selection& columns = page.objects();
    bool differs = false;
    bool hasValue = false;
    switch (c.kind) {
    case Kind::frame: break;
    case Kind::box:
    case Kind::changeBox:
        if (auto* box = qobject_cast<QCheckBox*>(&w)) {
            const bool value = nbx::NBXObjects::boolProp(columns, c.property, differs, nullptr);
            setTriState(*box, value, differs);
        }
        break;
    case Kind::radioOn:
    case Kind::radioOff:
    case Kind::changeOn:
    case Kind::changeOff:
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            const bool value = nbx::NBXObjects::boolProp(columns, c.property, differs, nullptr);
            const bool on = c.kind == Kind::radioOn || c.kind == Kind::changeOn;
            setChecked(*button, !differs && value == on);
        }
        break;
    case Kind::valueAbsent:
    case Kind::valuePresent:
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            nbx::NBXObjects::longProp({columns.front()}, c.property, differs, hasValue);
            setChecked(*button, hasValue == (c.kind == Kind::valuePresent));
        }
        break;
    case Kind::cacheNone:
    case Kind::cacheSome:
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            const std::int32_t size = nbx::NBXObjects::longProp(columns, c.property, differs, hasValue);
            setChecked(*button, (size == 0 && !differs) == (c.kind == Kind::cacheNone));
        }
        break;
    case Kind::numberEdit:
    case Kind::cacheEdit:
        if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
            const std::string text = nbx::NBXObjects::numericPropString(columns, c.property, differs, hasValue, false);
            QString shown = differs ? QString(kMultiple) : (hasValue ? QString::fromStdString(text) : QString());
            // No cache is said by its radio button, not by a size of 0.
            if (c.kind == Kind::cacheEdit && !differs && hasValue && shown == QLatin1String("0")) shown.clear();
            setText(*edit, shown);
        }
        break;
    case Kind::textEdit:
        if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
            const std::string text = nbx::NBXObjects::stringProp(columns, c.property, &differs);
            setText(*edit, differs ? QString(kMultiple) : QString::fromStdString(text));
        }
        break;
    case Kind::bitDataBox:
        if (auto* box = qobject_cast<QCheckBox*>(&w)) {
            const std::int16_t value = nbx::NBXObjects::shortProp(columns, c.property, 0, differs);
            setTriState(*box, !differs && value == kBitData, false);
        }
        break;
    case Kind::forDataCombo:
        if (auto* combo = qobject_cast<QComboBox*>(&w)) {
            if (combo->count() == 0)
                for (const char* text : kForDataTexts) combo->addItem(QString::fromLatin1(text));
            const std::int16_t value = nbx::NBXObjects::shortProp(columns, c.property, 0, differs);
            combo->setCurrentIndex(differs || value < 0 || value >= combo->count() ? 0 : value);
        }
        break;
    case Kind::rowStartBox:
    case Kind::rowEndBox:
        if (auto* box = qobject_cast<QCheckBox*>(&w)) {
            const std::int16_t value = nbx::NBXObjects::shortProp(columns, c.property, 0, differs);
            setTriState(*box, !differs && value == (c.kind == Kind::rowStartBox ? 1 : 2), false);
        }
        break;
    case Kind::valueRadio:
    case Kind::zeroRadio:
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            std::int64_t value = 0;
            const bool agree = commonNumber(columns, c.property, value);
            setChecked(*button, agree && (c.kind == Kind::valueRadio ? value != 0 : value == 0));
        }
        break;
    case Kind::valueCombo:
        if (auto* combo = qobject_cast<QComboBox*>(&w)) {
            if (combo->count() == 0)
                for (int v = 1; v <= c.value; ++v) {
                    std::string text = std::to_string(v);
                    const opf::int_property asValue(v);
                    nbx::NBXPropertyTranslator::instance().getStringValue(columns.front()->type(), c.property, text,
                                                                         &asValue, page.dbmsType());
                    combo->addItem(QString::fromStdString(text), v);
                }
            std::int64_t value = 0;
            const bool agree = commonNumber(columns, c.property, value);
            combo->setCurrentIndex(agree ? combo->findData(static_cast<int>(value)) : -1);
            // A choice among the values that are not 0, while every object has one.
            combo->setEnabled(agree && value != 0);
        }
        break;
    }
}

// Applies the click on a button; false when the model refused it.
bool applyButton(CnubixPropPage& page, const Choice& c, QAbstractButton& button) {
    const nbx::selection& columns = page.objects();
    const bool checked = button.isChecked();
    switch (c.kind) {
    case Kind::box: {
        auto* box = qobject_cast<QCheckBox*>(&button);
        const bool on = box != nullptr ? box->checkState() != Qt::Unchecked : checked;
        if (box != nullptr) box->setTristate(false);
        return nbx::NBXObjects::setBoolProp(columns, c.property, on, false, false);
    }
    case Kind::changeBox: {
        auto* box = qobject_cast<QCheckBox*>(&button);
        const bool on = box != nullptr ? box->checkState() != Qt::Unchecked : checked;
        if (box != nullptr) box->setTristate(false);
        return nbx::NBXObjects::changeProp(columns, c.property, opf::bool_property(on));
    }
    case Kind::radioOn:
    case Kind::radioOff:
        return !checked || nbx::NBXObjects::setBoolProp(columns, c.property, c.kind == Kind::radioOn, false, false);
    case Kind::changeOn:
    case Kind::changeOff:
        return !checked ||
               nbx::NBXObjects::changeProp(columns, c.property, opf::bool_property(c.kind == Kind::changeOn));
    case Kind::valueAbsent: return !checked || removeValue(columns, c.property);
    case Kind::valuePresent: return true;  // the value comes with the edit
    case Kind::cacheNone: return !checked || setNumber(columns, c.property, "0");
    case Kind::cacheSome: return !checked || removeValue(columns, c.property);
    case Kind::bitDataBox:
        return checked ? nbx::NBXObjects::changeProp(columns, c.property, opf::short_property(kBitData))
                       : removeValue(columns, c.property);
    case Kind::rowStartBox:
    case Kind::rowEndBox:
        // Only switching on says which end of the period the column is.
        return !checked || nbx::NBXObjects::changeProp(
                               columns, c.property, opf::short_property(c.kind == Kind::rowStartBox ? 1 : 2));
    case Kind::valueRadio: {
        // Another value that is not 0 (a temporary table's duration) stays.
        std::int64_t value = 0;
        if (!checked || (commonNumber(columns, c.property, value) && value != 0)) return true;
        return changeNumber(columns, c.property, c.value);
    }
    case Kind::zeroRadio: return !checked || removeValue(columns, c.property);
    default: return true;
    }
}

bool applyText(CnubixPropPage& page, const Choice& c, const QString& text) {
    const nbx::selection& columns = page.objects();
    if (text == QLatin1String(kMultiple)) return false;
    if (c.kind == Kind::textEdit) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) return removeValue(columns, c.property);
        return nbx::NBXObjects::changeProp(columns, c.property, opf::string_property(trimmed.toStdString()));
    }
    // An emptied cache size leaves the default cache, as Cache does.
    return setNumber(columns, c.property, text);
}

// The edit that a radio button gates is enabled while the button is on.
void enableGatedEdits(CnubixPropPage& page, std::span<const Choice> choices) {
    for (const Choice& c : choices) {
        if (c.kind != Kind::valuePresent && c.kind != Kind::cacheSome) continue;
        auto* button = qobject_cast<QAbstractButton*>(page.control(c.control));
        QWidget* edit = page.control(c.edit);
        if (button == nullptr || edit == nullptr) continue;
        edit->setEnabled(button->isVisibleTo(&page) && button->isEnabled() && button->isChecked());
    }
}

}  // namespace

bool showsProperty(std::span<const Choice> choices, std::uint32_t propertyId) {
    if (propertyId == kDatatype) return !choices.empty();
    return std::any_of(choices.begin(), choices.end(), [propertyId](const Choice& c) {
        return c.property == propertyId || shownBy(c) == propertyId || c.whileOn == propertyId;
    });
}

bool holdsControl(std::span<const Choice> choices, int controlId) { return choiceOf(choices, controlId) != nullptr; }

void bind(CnubixPropPage& page, std::span<const Choice> choices) {
    CnubixPropPage* p = &page;
    std::map<std::uint32_t, QButtonGroup*> pairs;
    for (const Choice& c : choices) {
        QWidget* w = page.control(c.control);
        if (w == nullptr || c.kind == Kind::frame) continue;
        if (isRadio(c.kind)) {
            // The radio buttons of one property are one exclusive pair,
            // whatever else shares their box.
            QButtonGroup*& pair = pairs[c.property];
            if (pair == nullptr) {
                pair = new QButtonGroup(p);
                pair->setObjectName(kPairGroup);
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w)) pair->addButton(button);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            QObject::connect(button, &QAbstractButton::clicked, p, [p, choices, c, button] {
                if (p->isRefreshing() || p->objects().empty()) return;
                const bool taken = applyButton(*p, c, *button);
                if (!taken || c.kind == Kind::rowStartBox || c.kind == Kind::rowEndBox) show(*p, choices);
                enableGatedEdits(*p, choices);
                // A value to type: the edit takes the focus.
                if (c.kind == Kind::valuePresent && button->isChecked())
                    if (QWidget* edit = p->control(c.edit)) edit->setFocus(Qt::OtherFocusReason);
            });
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QObject::connect(combo, &QComboBox::activated, p, [p, choices, c, combo](int index) {
                if (p->isRefreshing() || p->objects().empty()) return;
                bool taken = true;
                if (c.kind == Kind::valueCombo)
                    taken = index < 0 || changeNumber(p->objects(), c.property, combo->itemData(index).toInt());
                else
                    taken = index <= 0 ? removeValue(p->objects(), c.property)
                                       : nbx::NBXObjects::changeProp(
                                             p->objects(), c.property,
                                             opf::short_property(static_cast<std::int16_t>(index)));
                if (!taken) show(*p, choices);
            });
        } else if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && isEdit(c.kind)) {
            if (c.kind != Kind::textEdit) edit->setValidator(nullptr);
            QObject::connect(edit, &QLineEdit::textEdited, p, [p] {
                if (!p->isRefreshing()) p->setEditing(true);
            });
            QObject::connect(edit, &QLineEdit::editingFinished, p, [p, choices, c, edit] {
                // Only what the user typed is applied, once, however the edit is left.
                if (p->isRefreshing() || !edit->isModified() || p->objects().empty()) return;
                edit->setModified(false);
                p->setEditing(false);
                if (!applyText(*p, c, edit->text())) show(*p, choices);
            });
        }
    }
}

void show(CnubixPropPage& page, std::span<const Choice> choices) {
    if (page.objects().empty()) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    for (const Choice& c : choices) {
        QWidget* w = page.control(c.control);
        if (w == nullptr) continue;
        const bool settable = applies(page, c);
        // A column that is one end of its table's period keeps showing it,
        // even where it may not be changed any more.
        bool shown = settable;
        if (!settable && (c.kind == Kind::rowStartBox || c.kind == Kind::rowEndBox)) {
            bool differs = false;
            const std::int16_t end = nbx::NBXObjects::shortProp(page.objects(), c.property, 0, differs);
            shown = !differs && end == (c.kind == Kind::rowStartBox ? 1 : 2);
        }
        w->setVisible(shown);
        w->setEnabled(settable);
        if (shown) showOne(page, c, *w);
    }
    enableGatedEdits(page, choices);
    page.setRefreshing(wasRefreshing);
}

}  // namespace qm::pages::option_choices
