#pragma once
// The descriptor kinds that bind one ordinary control to one property: text
// and numeric edits, check boxes, object and translated-value combos,
// numeric combos with special values and fixed-value buttons. A mixed value
// (the objects differ) shows as "<multiple>", which is never stored.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prop_vis.h"

class QAbstractButton;
class QWidget;

namespace opf {
class object;
}

namespace qm::pages {

class PropVisPage;

// The one text shown wherever the edited objects disagree on a value.
inline constexpr const char* kMultipleText = "<multiple>";

// Shows (or hides) and enables (or disables) the controls of a group in the
// page's layout, which closes up over hidden ones; ids of -1 or 0, or of
// controls the page lacks, are skipped. Unless `context.moveOnly`, a shown
// group becomes the context's anchor (its last control).
void layoutControlGroup(PropVisPage& page, const std::vector<int>& ids, bool visible, bool enabled,
                        PropVisRefreshContext& context);
// Shows or hides, enables or disables the controls where they are.
void showDlgItems(PropVisPage& page, const std::vector<int>& ids, bool visible, bool enabled);

// Points the control's label at the object when the label is a link, for
// the page's objects: a click shows the object; Ctrl+click makes one of
// `createType` (0: none) for them, in `inheritMode` one they inherit from.
void pointLabelLink(PropVisPage& page, int labelId, opf::object* target, std::uint32_t propertyId,
                    std::uint32_t createType, bool inheritMode = false);

// Checks or unchecks a radio button; unchecked, every button of its group
// may be (what exclusive buttons do not allow a user), for a mixed value.
void setRadioChecked(QAbstractButton& button, bool checked);

// Whether the text is a whole number the edit may take: an optional minus
// sign where `extraCharacters` allows one, the digits, and with `units` one
// multiplier letter K, M, G or T at the end; with "." a decimal point.
bool isNumberText(const QString& text, const QString& extraCharacters, bool units);

class CPPPropVis_EditString : public CPPPropVis {
public:
    CPPPropVis_EditString(std::uint32_t propertyId, int controlId, int labelId, bool emptyResets, bool stretch,
                          bool labelFirst, int maxLength, bool collapseLayout);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;

    int labelId;
    bool emptyResets;
    bool labelFirst;
    int maxLength;  // 0: none
    bool collapseLayout;

protected:
    // Shows the objects' text (or "<multiple>") in the edit.
    void showValue(CPPPropVisHandler& handler) const;
};

class CPPPropVis_NumericEdit : public CPPPropVis {
public:
    static constexpr std::int64_t noLimit = -9999;
    CPPPropVis_NumericEdit(std::uint32_t propertyId, int controlId, int labelId, QString extraCharacters,
                           std::int64_t minimum, std::int64_t maximum, int maxLength, bool manageVisibility,
                           bool collapseLayout, int thirdControlId, std::vector<std::int64_t> allowedValues);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;

    bool units() const { return extraCharacters.contains(u'K'); }
    // Takes the word "max" for the longest length (-1).
    bool takesMax() const { return extraCharacters.contains(QLatin1String("max")); }

    int labelId;
    bool collapseLayout;
    bool manageVisibility;
    QString extraCharacters;
    std::int64_t maximum;
    std::int64_t minimum;
    int maxLength;       // 0: none
    int thirdControlId;  // 0: none
    std::vector<std::int64_t> allowedValues;
};

class CPPPropVis_BoolCheckbox : public CPPPropVis {
public:
    CPPPropVis_BoolCheckbox(std::uint32_t propertyId, int controlId, bool manageVisibility, int labelId,
                            bool inverted = false);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

    bool inverted;
    // A property whose change also shows the box's value again (0: none).
    std::uint32_t alsoShownFor = 0;
    bool clearOnDefault = false;
    bool defaultValue = false;
    bool manageVisibility;
    bool keepVisible = false;
    int labelId;
};

class CPPPropVis_RefCombo : public CPPPropVis {
public:
    CPPPropVis_RefCombo(std::uint32_t propertyId, int controlId, int labelId, std::uint32_t objectType,
                        bool fullPathNames, bool noneItem, bool collapses, int rightMargin);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;

    int labelId;
    bool fullPathNames;
    bool showDefinitions = false;
    bool resetList = true;
    bool noneItem;
    std::uint32_t objectType;  // 0: the handler does not fill the list
    int rightMargin;
    bool ownerPrefix = false;
};

class CPPPropVis_RefTypesCombo : public CPPPropVis_RefCombo {
public:
    CPPPropVis_RefTypesCombo(std::uint32_t propertyId, int controlId, int labelId,
                             std::vector<std::uint32_t> objectTypes);
    std::vector<std::uint32_t> objectTypes;
};

class CPPPropVis_TranslaterCombo : public CPPPropVis {
public:
    CPPPropVis_TranslaterCombo(std::uint32_t propertyId, int controlId, int labelId, bool collapses, int thirdControlId,
                               bool hideWhenNotApplicable);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;

    int labelId;
    int thirdControlId;  // -1: none
    bool hideWhenNotApplicable;
};

// One special text standing for a number of a numeric property.
struct SpecialValue {
    QString text;
    std::int64_t value = 0;
};

// The array dimensions of a datatype ("[10][20]"): the property holds how
// many there are, and 1029 their sizes when one is above 0. What stands
// between brackets must be a number.
class CPPPropVis_ArrayDimensions : public CPPPropVis {
public:
    CPPPropVis_ArrayDimensions() : CPPPropVis(917, 1938) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

    static constexpr int labelId = 1047;
    static constexpr const char* acceptedCharacters = "0123456789[]";
    // The number of dimensions the text gives, or none when it is not well
    // formed ("[" inside a bracket, "]" without one, a bracket holding
    // text that is no number); an unclosed last bracket is ignored.
    static std::optional<int> dimensionCount(const QString& text);
    // The sizes of the dimensions in order (an empty bracket is 0), or none
    // when the text is not well formed.
    static std::optional<std::vector<std::int32_t>> dimensionValues(const QString& text);
    static constexpr std::uint32_t valuesPropertyId = 1029;

private:
    static bool applyDimensionValues(const std::vector<opf::object*>& objects, const std::vector<std::int32_t>& values);
};

// A combo whose list holds the special texts; anything else typed is a number.
class CPPPropVis_NumericOrSpecialValuesCombo : public CPPPropVis {
public:
    CPPPropVis_NumericOrSpecialValuesCombo(std::uint32_t propertyId, int controlId, int labelId,
                                           std::vector<SpecialValue> specialValues, QString extraCharacters);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;

    bool units() const { return extraCharacters.contains(u'K'); }

    int labelId;
    std::vector<SpecialValue> specialValues;
    QString extraCharacters;
};

// The same with exactly one special value.
class CPPPropVis_NumericOrSpecialValueCombo : public CPPPropVis_NumericOrSpecialValuesCombo {
public:
    CPPPropVis_NumericOrSpecialValueCombo(std::uint32_t propertyId, int controlId, int labelId, QString specialText,
                                          std::int64_t specialValue, QString extraCharacters);
    const QString& specialText() const { return specialValues.front().text; }
    std::int64_t specialValue() const { return specialValues.front().value; }
};

// A radio button that stores its fixed value in the property when clicked;
// its check state is set by its group box.
template <class T>
class CPPPropVis_StaticValSetter : public CPPPropVis {
public:
    CPPPropVis_StaticValSetter(std::uint32_t propertyId, int controlId, T value)
        : CPPPropVis(propertyId, controlId), value(value) {}
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

    T value;
};

// The subtype category whose Default Transform (1259) a page of `first`
// shows and sets: `first` itself when it is one, else its first category;
// null for none.
opf::object* transformCategoryOf(opf::object* first);

// Stores its value (Default Transform, 1259) on the subtype category rather
// than on the edited object.
class CPPPropVis_SubcatTransformStaticValSetter : public CPPPropVis {
public:
    CPPPropVis_SubcatTransformStaticValSetter(int controlId, std::int16_t value)
        : CPPPropVis(1259, controlId), value(value) {}
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

    std::int16_t value;
};

}  // namespace qm::pages

namespace qm::pages {

// A group box with its radio buttons: shown (or shown disabled) as its
// property applies; the button of the stored value is checked by
// `refreshChoice`, none when the edited objects differ.
class CPPPropVisGbx : public CPPPropVis {
public:
    CPPPropVisGbx(std::uint32_t propertyId, int controlId, std::vector<int> groupControls, bool hideWhenNotApplicable);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;
    virtual void refreshChoice(CPPPropVisHandler& handler, PropVisRefreshContext& context) = 0;

    // The group box, then its radio buttons.
    std::vector<int> groupControls;
    bool hideWhenNotApplicable;
    // Shown and enabled whatever the property's applicability.
    bool alwaysShown = false;
};

// A group whose radio buttons stand for the values of a Boolean, Short or
// Integer property (false 0, true 1).
class CPPPropVis_RadioGroup : public CPPPropVisGbx {
public:
    struct Choice {
        int button;
        std::int32_t value;
    };
    // The group box and the choices' buttons are laid out, unless `laidOut`
    // names the controls that are.
    CPPPropVis_RadioGroup(std::uint32_t propertyId, int controlId, std::vector<Choice> choices,
                          bool hideWhenNotApplicable, std::vector<int> laidOut = {});
    void refreshChoice(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;

    std::vector<Choice> choices;
    // The value an object without one shows; none: no button is checked.
    std::optional<std::int32_t> unsetValue;
};

// Checks the button of the edited objects' common value of the property,
// none when they differ.
void checkCommonValue(CPPPropVisHandler& handler, std::uint32_t propertyId,
                      const std::vector<CPPPropVis_RadioGroup::Choice>& choices,
                      const std::optional<std::int32_t>& unsetValue);

// The Category Transform group (2223): shown where there is a subtype
// category to take the transform (the edited category, or a table's first
// category in a notation that draws categories: not IDEF1X, not IE), with the
// button of its Default Transform checked.
class CPPPropVisPropCategoryTransformGbx : public CPPPropVis {
public:
    CPPPropVisPropCategoryTransformGbx() : CPPPropVis(1259, 2223) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;
    static constexpr int none = 2229;
    static constexpr int rollUp = 2230;
    static constexpr int rollDown = 2231;
};

// The LOB options of DB2: Compact or Not Compact (857), Logged or Not
// Logged (858), in one group box.
class CPPPropVisProp_DB2LOBOptionsGbx : public CPPPropVisGbx {
public:
    CPPPropVisProp_DB2LOBOptionsGbx();
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void refreshChoice(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
};

}  // namespace qm::pages
