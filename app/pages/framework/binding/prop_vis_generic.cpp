// Refresh and apply of the generic value kinds. Every apply writes through
// the selection's setters, which run all edited objects in one named
// transaction and roll it back when one of them refuses; a refused apply
// shows the stored value again.

#include "prop_vis_generic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "combo_functions.h"
#include "hyperlink.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "prop_vis_handler.h"
#include "prop_vis_page.h"

namespace qm::pages {
namespace {

constexpr int kCheckBoxTopOffset = 10;
constexpr int kTopOffset = 3;

std::string utf8(const QString& text) { return text.toStdString(); }
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

void refuseNumberText(const QString& text) {
    nbx::NBXException::showWarning("\"" + utf8(text) + "\" is not a number.", nbx::NBXException::MsgBoxExclamationOk);
}

// The display text of the object's value through the property's translator
// (the database kind's, else the generic one); false when none knows it.
bool translatedText(const opf::object* o, std::uint32_t propertyId, std::uint32_t databaseType, std::string& text) {
    const opf::value_ref value = o->read_property(propertyId);
    if (!value) return false;
    return nbx::NBXPropertyTranslator::instance().getStringValue(o->type(), propertyId, text, value.get(),
                                                                 databaseType);
}

}  // namespace

// --- layout of control groups ---------------------------------------------------

void showDlgItems(PropVisPage& page, const std::vector<int>& ids, bool visible, bool enabled) {
    for (const int id : ids) {
        if (id == -1 || id == 0) continue;
        if (QWidget* control = page.control(id)) {
            control->setVisible(visible);
            control->setEnabled(enabled);
        }
    }
}

void layoutControlGroup(PropVisPage& page, const std::vector<int>& ids, bool visible, bool enabled,
                        PropVisRefreshContext& context) {
    if (context.moveOnly) return;  // the layout places them; visibility stays
    showDlgItems(page, ids, visible, enabled);
    if (!visible) return;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        if (*id != -1 && *id != 0 && page.control(*id) != nullptr) {
            context.anchorControlId = *id;
            break;
        }
    }
}

void setRadioChecked(QAbstractButton& button, bool checked) {
    const bool exclusive = button.autoExclusive();
    button.setAutoExclusive(false);
    button.setChecked(checked);
    button.setAutoExclusive(exclusive);
}

bool isNumberText(const QString& text, const QString& extraCharacters, bool units) {
    qsizetype at = 0;
    const qsizetype size = text.size();
    if (at < size && text[at] == u'-' && extraCharacters.contains(u'-')) ++at;
    const bool decimals = extraCharacters.contains(u'.');
    bool digits = false;
    bool point = false;
    for (; at < size; ++at) {
        const QChar c = text[at];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && decimals && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (at < size && units && QStringLiteral("KMGT").contains(text[at])) ++at;
    return at == size;
}

// --- text edit --------------------------------------------------------------------

CPPPropVis_EditString::CPPPropVis_EditString(std::uint32_t propertyId, int controlId, int labelId, bool emptyResets,
                                             bool stretch, bool labelFirst, int maxLength, bool collapseLayout)
    : CPPPropVis(propertyId, controlId),
      labelId(labelId),
      emptyResets(emptyResets),
      labelFirst(labelFirst),
      maxLength(maxLength),
      collapseLayout(collapseLayout) {
    stretchRight = stretch;
}

void CPPPropVis_EditString::showValue(CPPPropVisHandler& handler) const {
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit == nullptr) return;
    bool differs = false;
    const std::string value = nbx::NBXObjects::stringProp(handler.page().objects(), propertyId, &differs);
    edit->setText(differs ? QString::fromLatin1(kMultipleText) : fromUtf8(value));
    edit->setModified(false);
}

void CPPPropVis_EditString::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = applicable(handler);
    const std::vector<int> group =
        labelFirst ? std::vector<int>{labelId, controlId} : std::vector<int>{controlId, labelId};
    if (collapseLayout) {
        layoutControlGroup(handler.page(), group, now, now, context);
    } else {
        showDlgItems(handler.page(), group, now, now);
    }
    if (now && relevant(handler, context)) showValue(handler);
    noteApplicability(handler, context, now, kTopOffset);
}

bool CPPPropVis_EditString::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    handler.page().setEditing(false);
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit == nullptr) return false;
    const QString text = edit->text();
    const nbx::selection& objects = handler.page().objects();
    // The mixed marker is what the edit shows, never a value to store.
    bool result = false;
    if (text != QLatin1String(kMultipleText)) {
        result = nbx::NBXObjects::setStringProp(objects, propertyId, utf8(text), emptyResets, false);
    }
    // What was stored (a name the naming rules changed, the old value after
    // a refusal) is shown back.
    showValue(handler);
    return result;
}

void CPPPropVis_EditString::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, labelId}, false, false);
}

// --- numeric edit -------------------------------------------------------------------

CPPPropVis_NumericEdit::CPPPropVis_NumericEdit(std::uint32_t propertyId, int controlId, int labelId,
                                               QString extraCharacters, std::int64_t minimum, std::int64_t maximum,
                                               int maxLength, bool manageVisibility, bool collapseLayout,
                                               int thirdControlId, std::vector<std::int64_t> allowedValues)
    : CPPPropVis(propertyId, controlId),
      labelId(labelId),
      collapseLayout(collapseLayout),
      manageVisibility(manageVisibility),
      extraCharacters(std::move(extraCharacters)),
      maximum(maximum),
      minimum(minimum),
      maxLength(maxLength),
      thirdControlId(thirdControlId),
      allowedValues(std::move(allowedValues)) {}

namespace {
// The length that stands for "max" where the edit takes that word (SQL Server).
constexpr const char* kMaxWord = "max";
constexpr const char* kMaxLength = "-1";

void showNumber(CPPPropVisHandler& handler, std::uint32_t propertyId, bool units, bool takesMax) {
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit == nullptr) return;
    bool differs = false;
    bool hasValue = false;
    QString text =
        fromUtf8(nbx::NBXObjects::numericPropString(handler.page().objects(), propertyId, differs, hasValue, units));
    if (takesMax && text == QLatin1String(kMaxLength)) text = QString::fromLatin1(kMaxWord);
    edit->setText(differs ? QString::fromLatin1(kMultipleText) : text);
    edit->setModified(false);
}
}  // namespace

void CPPPropVis_NumericEdit::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = applicable(handler);
    if (manageVisibility) {
        if (collapseLayout) {
            layoutControlGroup(handler.page(), {controlId, labelId, thirdControlId}, now, now, context);
        } else {
            showDlgItems(handler.page(), {controlId, labelId}, now, now);
        }
    }
    if (now && relevant(handler, context)) showNumber(handler, propertyId, units(), takesMax());
    noteApplicability(handler, context, now, kTopOffset);
}

bool CPPPropVis_NumericEdit::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    handler.page().setEditing(false);
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit == nullptr) return false;
    const QString typed = edit->text().trimmed();
    if (typed == QLatin1String(kMultipleText)) {
        showNumber(handler, propertyId, units(), takesMax());
        return false;
    }
    // "max" is the longest length there is.
    QString number = typed;
    if (takesMax() && typed.compare(QLatin1String(kMaxWord), Qt::CaseInsensitive) == 0) {
        number = QString::fromLatin1(kMaxLength);
    }
    // An empty text removes the value; anything else must be a number.
    if (!number.isEmpty() && !isNumberText(number, extraCharacters, units())) {
        refuseNumberText(typed);
        showNumber(handler, propertyId, units(), takesMax());
        return false;
    }
    std::string text = utf8(number);
    const bool result = nbx::NBXObjects::setNumericPropFromString(
        handler.page().objects(), propertyId, text, units(), maximum, minimum,
        allowedValues.empty() ? nullptr : allowedValues.data(), static_cast<int>(allowedValues.size()), 0, nullptr);
    showNumber(handler, propertyId, units(), takesMax());
    return result;
}

void CPPPropVis_NumericEdit::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, labelId, thirdControlId}, false, false);
}

// --- check box ----------------------------------------------------------------------

CPPPropVis_BoolCheckbox::CPPPropVis_BoolCheckbox(std::uint32_t propertyId, int controlId, bool manageVisibility,
                                                 int labelId, bool inverted)
    : CPPPropVis(propertyId, controlId), inverted(inverted), manageVisibility(manageVisibility), labelId(labelId) {}

void CPPPropVis_BoolCheckbox::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = applicable(handler);
    const bool shown = now || keepVisible;
    if (manageVisibility) layoutControlGroup(handler.page(), {controlId, labelId}, shown, now, context);
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    const bool shows = relevant(handler, context) || (alsoShownFor != 0 && context.changedPropertyId == alsoShownFor);
    if (box != nullptr && shown && shows) {
        bool differs = false;
        const bool value = nbx::NBXObjects::boolProp(handler.page().objects(), propertyId, differs, nullptr);
        box->setTristate(differs);
        box->setCheckState(differs ? Qt::PartiallyChecked : ((value != inverted) ? Qt::Checked : Qt::Unchecked));
    }
    noteApplicability(handler, context, shown, kCheckBoxTopOffset);
}

bool CPPPropVis_BoolCheckbox::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return false;
    // A click on a mixed box sets one value on all objects.
    const bool checked = box->checkState() != Qt::Unchecked;
    box->setTristate(false);
    const bool value = checked != inverted;
    const bool result =
        nbx::NBXObjects::setBoolProp(handler.page().objects(), propertyId, value, clearOnDefault, defaultValue);
    if (!result) {
        PropVisRefreshContext again;
        again.changedPropertyId = propertyId;
        refresh(handler, again);
    }
    return result;
}

// --- reference combo ----------------------------------------------------------------

CPPPropVis_RefCombo::CPPPropVis_RefCombo(std::uint32_t propertyId, int controlId, int labelId, std::uint32_t objectType,
                                         bool fullPathNames, bool noneItem, bool collapses_, int rightMargin)
    : CPPPropVis(propertyId, controlId),
      labelId(labelId),
      fullPathNames(fullPathNames),
      noneItem(noneItem),
      objectType(objectType),
      rightMargin(rightMargin) {
    collapses = collapses_;
}

void pointLabelLink(PropVisPage& page, int labelId, opf::object* target, std::uint32_t propertyId,
                    std::uint32_t createType, bool inheritMode) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(labelId));
    if (link == nullptr) return;
    link->objects = page.objects();
    if (link->createOwner == nullptr && page.model() != nullptr) link->createOwner = page.model()->as_object();
    if (link->propertyId == 0) link->propertyId = propertyId;
    if (link->createType == 0) link->createType = createType;
    link->inheritMode = link->inheritMode || inheritMode;
    link->setTargetObject(target);
}

void CPPPropVis_RefCombo::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr) return;
    const bool now = applicable(handler);
    if (collapses) {
        layoutControlGroup(handler.page(), {controlId, labelId}, now, now, context);
    } else {
        showDlgItems(handler.page(), {controlId, labelId}, now, now);
    }
    if (now && relevant(handler, context)) {
        bool differs = false;
        opf::object* target = nbx::NBXObjects::referenceProp(handler.page().objects(), propertyId, &differs);
        if (differs) {
            combo->setCurrentIndex(-1);
            combo->setPlaceholderText(QString::fromLatin1(kMultipleText));
        } else {
            combo->setPlaceholderText(QString());
            selectComboObject(*combo, target);
        }
        pointLabelLink(handler.page(), labelId, differs ? nullptr : target, propertyId, objectType);
    }
    noteApplicability(handler, context, now, kTopOffset);
}

bool CPPPropVis_RefCombo::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr) return false;
    opf::object* target = comboSelectedData(*combo);
    const bool result = nbx::NBXObjects::setReferenceProp(handler.page().objects(), propertyId, target);
    if (!result) {
        PropVisRefreshContext again;
        again.changedPropertyId = propertyId;
        refresh(handler, again);
    }
    return result;
}

void CPPPropVis_RefCombo::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, labelId}, false, false);
}

CPPPropVis_RefTypesCombo::CPPPropVis_RefTypesCombo(std::uint32_t propertyId, int controlId, int labelId,
                                                   std::vector<std::uint32_t> objectTypes)
    : CPPPropVis_RefCombo(propertyId, controlId, labelId, 0, true, false, true, 0),
      objectTypes(std::move(objectTypes)) {}

// --- translated-value combo -----------------------------------------------------------

CPPPropVis_TranslaterCombo::CPPPropVis_TranslaterCombo(std::uint32_t propertyId, int controlId, int labelId,
                                                       bool collapses_, int thirdControlId, bool hideWhenNotApplicable)
    : CPPPropVis(propertyId, controlId),
      labelId(labelId),
      thirdControlId(thirdControlId),
      hideWhenNotApplicable(hideWhenNotApplicable) {
    collapses = collapses_;
}

void CPPPropVis_TranslaterCombo::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = applicable(handler);
    const bool shown = hideWhenNotApplicable ? now : true;
    if (collapses) layoutControlGroup(handler.page(), {controlId, labelId, thirdControlId}, shown, now, context);
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo != nullptr && shown && relevant(handler, context)) {
        const nbx::selection& objects = handler.page().objects();
        std::string first;
        bool known =
            !objects.empty() && translatedText(objects.front(), propertyId, handler.page().databaseType(), first);
        bool differs = false;
        for (const opf::object* o : objects) {
            std::string text;
            const bool has = translatedText(o, propertyId, handler.page().databaseType(), text);
            if (has != known || text != first) differs = true;
        }
        if (differs) {
            combo->setCurrentIndex(-1);
            combo->setPlaceholderText(QString::fromLatin1(kMultipleText));
        } else {
            combo->setPlaceholderText(QString());
            combo->setCurrentIndex(known ? findComboItemByText(*combo, fromUtf8(first)) : -1);
        }
    }
    noteApplicability(handler, context, shown, kTopOffset);
}

bool CPPPropVis_TranslaterCombo::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr || combo->currentIndex() < 0) return false;
    const bool result =
        nbx::NBXObjects::setPropFromTranslatedString(handler.page().objects(), propertyId, utf8(combo->currentText()));
    if (!result) {
        PropVisRefreshContext again;
        again.changedPropertyId = propertyId;
        refresh(handler, again);
    }
    return result;
}

void CPPPropVis_TranslaterCombo::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, labelId}, false, false);
}

// --- array dimensions -------------------------------------------------------------------

std::optional<std::vector<std::int32_t>> CPPPropVis_ArrayDimensions::dimensionValues(const QString& text) {
    std::vector<std::int32_t> values;
    bool open = false;
    QString inside;
    for (const QChar c : text) {
        if (c.isSpace()) continue;
        if (c == u'[') {
            if (open) return std::nullopt;
            open = true;
            inside.clear();
        } else if (c == u']') {
            if (!open) return std::nullopt;
            open = false;
            // A dimension is empty (as the property shows it: "[][]") or a
            // number, never other text read as 0.
            if (!inside.isEmpty() && !isNumberText(inside, QString(), false)) return std::nullopt;
            bool ok = true;
            const std::int32_t value = inside.isEmpty() ? 0 : inside.toInt(&ok);
            if (!ok) return std::nullopt;
            values.push_back(value);
        } else if (open) {
            inside += c;
        }
    }
    return values;
}

std::optional<int> CPPPropVis_ArrayDimensions::dimensionCount(const QString& text) {
    const std::optional<std::vector<std::int32_t>> values = dimensionValues(text);
    if (!values) return std::nullopt;
    return static_cast<int>(values->size());
}

void CPPPropVis_ArrayDimensions::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit == nullptr || !applicable(handler)) return;
    if (context.changedPropertyId != 0 && context.changedPropertyId != propertyId) return;
    bool differs = false;
    const std::string shown = nbx::NBXObjects::propAsString(handler.page().objects(), propertyId, &differs);
    const QString text = differs ? QString::fromLatin1(kMultipleText) : fromUtf8(shown);
    if (edit->text() != text) edit->setText(text);
    edit->setModified(false);
}

bool CPPPropVis_ArrayDimensions::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    const nbx::selection& objects = handler.page().objects();
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit == nullptr || objects.empty()) return false;
    handler.page().setEditing(false);
    const QString typed = edit->text();
    auto showBack = [&] {
        PropVisRefreshContext again;
        refresh(handler, again);
    };
    if (typed == QLatin1String(kMultipleText)) {
        showBack();
        return false;
    }
    const std::optional<std::vector<std::int32_t>> values = dimensionValues(typed);
    if (!values) {
        nbx::NBXException::showWarning("\"" + utf8(typed) + "\" is not a list of array dimensions such as [10][20].",
                                       nbx::NBXException::MsgBoxExclamationOk);
        showBack();
        return false;
    }
    bool result = false;
    if (!values->empty()) {
        std::string number = std::to_string(values->size());
        result =
            nbx::NBXObjects::setNumericPropFromString(objects, propertyId, number, false, nbx::NBXObjects::no_limit,
                                                      nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
    } else {
        result = nbx::NBXObjects::deleteProp(objects, propertyId);
    }
    if (result) result = applyDimensionValues(objects, *values);
    showBack();
    return result;
}

// The sizes go with the count: all of them when one is above 0, else none.
bool CPPPropVis_ArrayDimensions::applyDimensionValues(const nbx::selection& objects,
                                                      const std::vector<std::int32_t>& values) {
    const bool sized = std::any_of(values.begin(), values.end(), [](std::int32_t v) { return v > 0; });
    if (!sized) return !nbx::NBXObjects::hasLocalProperty(objects, valuesPropertyId) ||
                       nbx::NBXObjects::deleteProp(objects, valuesPropertyId);
    opf::vector_property sizes;
    for (std::int32_t value : values) sizes.push_back(new opf::long_property(value));
    const opf::meta_property* meta = nbx::NBXObject::metaProp(objects.front(), valuesPropertyId);
    opf::transaction_object transaction(objects.front()->model(),
                                        "Change " + (meta != nullptr ? meta->name() : std::string("Datatype Dimension Values")));
    for (opf::object* o : objects)
        if (!o->set_property(valuesPropertyId, sizes)) {
            transaction.rollback();
            return false;
        }
    return transaction.commit();
}

// --- numeric combos with special values -------------------------------------------------

CPPPropVis_NumericOrSpecialValuesCombo::CPPPropVis_NumericOrSpecialValuesCombo(std::uint32_t propertyId, int controlId,
                                                                               int labelId,
                                                                               std::vector<SpecialValue> specialValues,
                                                                               QString extraCharacters)
    : CPPPropVis(propertyId, controlId),
      labelId(labelId),
      specialValues(std::move(specialValues)),
      extraCharacters(std::move(extraCharacters)) {}

CPPPropVis_NumericOrSpecialValueCombo::CPPPropVis_NumericOrSpecialValueCombo(std::uint32_t propertyId, int controlId,
                                                                             int labelId, QString specialText,
                                                                             std::int64_t specialValue,
                                                                             QString extraCharacters)
    : CPPPropVis_NumericOrSpecialValuesCombo(propertyId, controlId, labelId,
                                             {SpecialValue{std::move(specialText), specialValue}},
                                             std::move(extraCharacters)) {}

namespace {
bool isStringProperty(const nbx::selection& objects, std::uint32_t propertyId) {
    const opf::object* first = nbx::NBXObjects::firstObj(objects);
    if (first == nullptr) return false;
    const opf::meta_object* meta = first->model()->meta_model().meta_object(first->type());
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    return property != nullptr && property->datatype() == opf::datatype::string;
}
}  // namespace

void CPPPropVis_NumericOrSpecialValuesCombo::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr) return;
    const bool now = applicable(handler);
    layoutControlGroup(handler.page(), {controlId, labelId}, now, now, context);
    if (now && relevant(handler, context)) {
        const nbx::selection& objects = handler.page().objects();
        bool differs = false;
        bool hasValue = false;
        QString text;
        if (isStringProperty(objects, propertyId)) {
            text = fromUtf8(nbx::NBXObjects::stringProp(objects, propertyId, &differs));
        } else {
            text = fromUtf8(nbx::NBXObjects::numericPropString(objects, propertyId, differs, hasValue, units()));
            for (const SpecialValue& special : specialValues) {
                if (!differs && text == QString::number(special.value)) {
                    text = special.text;
                    break;
                }
            }
        }
        if (differs) text = QString::fromLatin1(kMultipleText);
        const int item = findComboItemByText(*combo, text);
        if (item >= 0) {
            combo->setCurrentIndex(item);
        } else {
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
        if (QLineEdit* edit = combo->lineEdit()) edit->setModified(false);
    }
    noteApplicability(handler, context, now, kTopOffset);
}

bool CPPPropVis_NumericOrSpecialValuesCombo::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr) return false;
    const nbx::selection& objects = handler.page().objects();
    QString text = combo->currentText().trimmed();
    auto showBack = [&] {
        PropVisRefreshContext again;
        again.changedPropertyId = propertyId;
        refresh(handler, again);
    };
    if (text == QLatin1String(kMultipleText)) {
        showBack();
        return false;
    }
    const auto special =
        std::find_if(specialValues.begin(), specialValues.end(), [&](const SpecialValue& s) { return s.text == text; });
    bool result = false;
    if (isStringProperty(objects, propertyId)) {
        result = nbx::NBXObjects::setStringProp(objects, propertyId, utf8(text), true, false);
    } else {
        if (special != specialValues.end()) {
            text = QString::number(special->value);
        } else if (!text.isEmpty() && !isNumberText(text, extraCharacters, units())) {
            refuseNumberText(text);
            showBack();
            return false;
        }
        std::string number = utf8(text);
        result =
            nbx::NBXObjects::setNumericPropFromString(objects, propertyId, number, units(), nbx::NBXObjects::no_limit,
                                                      nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
    }
    showBack();
    return result;
}

void CPPPropVis_NumericOrSpecialValuesCombo::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, labelId}, false, false);
}

// --- fixed-value buttons ----------------------------------------------------------------

template <class T>
bool CPPPropVis_StaticValSetter<T>::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    return nbx::NBXObjects::changeProp(handler.page().objects(), propertyId, opf::property<T>(value));
}

template class CPPPropVis_StaticValSetter<bool>;
template class CPPPropVis_StaticValSetter<std::int16_t>;
template class CPPPropVis_StaticValSetter<std::int32_t>;

opf::object* transformCategoryOf(opf::object* first) {
    constexpr std::uint32_t categoryType = 326;
    if (first == nullptr || first->type() == categoryType) return first;
    for (opf::object* child : first->children())
        if (child->type() == categoryType) return child;
    return nullptr;
}

bool CPPPropVis_SubcatTransformStaticValSetter::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    opf::object* target = transformCategoryOf(nbx::NBXObjects::firstObj(handler.page().objects()));
    // Nothing to set the value on is no success.
    if (target == nullptr) return false;
    return nbx::NBXObjects::changeProp({target}, propertyId, opf::short_property(value));
}

void CPPPropVisPropCategoryTransformGbx::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    constexpr std::uint32_t categoryType = 326;
    if (handler.page().control(controlId) == nullptr) return;
    opf::object* first = nbx::NBXObjects::firstObj(handler.page().objects());
    opf::object* category = transformCategoryOf(first);
    // A table's categories take a transform only where the notation draws them.
    if (category != nullptr && category != first && first->model() != nullptr) {
        const nbx::NBXModel::NOTATION notation = nbx::NBXModel::notation(first->model()->as_object());
        if (notation == nbx::NBXModel::IDEF1X || notation == nbx::NBXModel::IE) category = nullptr;
    }
    if (category != nullptr && category->type() != categoryType) category = nullptr;
    const std::vector<int> group{controlId, none, rollUp, rollDown};
    PropVisRefreshContext laid = context;
    laid.gap = 8;
    laid.moveOnly = false;
    layoutControlGroup(handler.page(), group, category != nullptr, category != nullptr, laid);
    context.anchorControlId = laid.anchorControlId;
    if (category == nullptr || (context.changedPropertyId != 0 && context.changedPropertyId != propertyId)) return;
    const std::int16_t value = nbx::NBXObject::shortProp(category, propertyId, 0);
    for (const auto& [button, choice] : {std::pair{none, 0}, std::pair{rollUp, 1}, std::pair{rollDown, 2}})
        if (auto* radio = qobject_cast<QAbstractButton*>(handler.page().control(button))) {
            radio->setAutoExclusive(false);
            radio->setChecked(value == choice);
            radio->setAutoExclusive(true);
        }
}

void CPPPropVisPropCategoryTransformGbx::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, none, rollUp, rollDown}, false, false);
}

}  // namespace qm::pages

namespace qm::pages {

// --- group boxes ------------------------------------------------------------------------

CPPPropVisGbx::CPPPropVisGbx(std::uint32_t propertyId, int controlId, std::vector<int> groupControls,
                             bool hideWhenNotApplicable)
    : CPPPropVis(propertyId, controlId),
      groupControls(std::move(groupControls)),
      hideWhenNotApplicable(hideWhenNotApplicable) {}

void CPPPropVisGbx::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = alwaysShown || applicable(handler);
    const bool shown = hideWhenNotApplicable ? now : true;
    PropVisRefreshContext group = context;
    group.gap = 8;
    group.moveOnly = false;
    layoutControlGroup(handler.page(), groupControls, shown, now, group);
    context.anchorControlId = group.anchorControlId;
    if (shown && (context.changedPropertyId == 0 || context.changedPropertyId == propertyId)) {
        refreshChoice(handler, context);
    }
    shownState = shown;
}

void CPPPropVisGbx::hide(CPPPropVisHandler& handler) { showDlgItems(handler.page(), groupControls, false, false); }

namespace {
// The object's whole number, whether the property holds a Boolean, a Short
// or an Integer; without a value, the unset value when there is one.
bool wholeNumber(const opf::object* o, std::uint32_t propertyId, const std::optional<std::int32_t>& unset,
                 std::int32_t& out) {
    const opf::value_ref value = o->read_property(propertyId);
    if (!value && unset) {
        out = *unset;
        return true;
    }
    if (const auto* b = value.as<bool>()) {
        out = *b ? 1 : 0;
        return true;
    }
    if (const auto* i = value.as<std::int32_t>()) {
        out = *i;
        return true;
    }
    if (const auto* s = value.as<std::int16_t>()) {
        out = *s;
        return true;
    }
    return false;
}
}  // namespace

CPPPropVis_RadioGroup::CPPPropVis_RadioGroup(std::uint32_t propertyId, int controlId, std::vector<Choice> choices_,
                                             bool hideWhenNotApplicable, std::vector<int> laidOut)
    : CPPPropVisGbx(propertyId, controlId, std::move(laidOut), hideWhenNotApplicable), choices(std::move(choices_)) {
    if (!groupControls.empty()) return;
    groupControls.push_back(controlId);
    for (const Choice& choice : choices) groupControls.push_back(choice.button);
}

void checkCommonValue(CPPPropVisHandler& handler, std::uint32_t propertyId,
                      const std::vector<CPPPropVis_RadioGroup::Choice>& choices,
                      const std::optional<std::int32_t>& unsetValue) {
    const nbx::selection& objects = handler.page().objects();
    std::int32_t first = 0;
    bool known = !objects.empty() && wholeNumber(objects.front(), propertyId, unsetValue, first);
    for (const opf::object* o : objects) {
        std::int32_t value = 0;
        if (!wholeNumber(o, propertyId, unsetValue, value) || value != first) known = false;
    }
    for (const CPPPropVis_RadioGroup::Choice& choice : choices) {
        // A mixed or unknown value checks no button.
        if (auto* button = qobject_cast<QAbstractButton*>(handler.page().control(choice.button))) {
            setRadioChecked(*button, known && choice.value == first);
        }
    }
}

void CPPPropVis_RadioGroup::refreshChoice(CPPPropVisHandler& handler, PropVisRefreshContext&) {
    checkCommonValue(handler, propertyId, choices, unsetValue);
}

CPPPropVisProp_DB2LOBOptionsGbx::CPPPropVisProp_DB2LOBOptionsGbx()
    : CPPPropVisGbx(857, 1657, {1657, 1660, 1658, 1659, 1661, 1662, 1663}, true) {}

void CPPPropVisProp_DB2LOBOptionsGbx::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = applicable(handler);
    layoutControlGroup(handler.page(), groupControls, now, now, context);
    if (now) refreshChoice(handler, context);
    shownState = now;
}

void CPPPropVisProp_DB2LOBOptionsGbx::refreshChoice(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const std::uint32_t changed = context.changedPropertyId;
    if (changed == 0 || changed == 857) checkCommonValue(handler, 857, {{1662, 1}, {1663, 0}}, std::nullopt);
    if (changed == 0 || changed == 858) checkCommonValue(handler, 858, {{1658, 1}, {1659, 0}}, std::nullopt);
}

}  // namespace qm::pages
