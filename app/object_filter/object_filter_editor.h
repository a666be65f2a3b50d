#pragma once
// The editor of one object filter: the controls with which a user says which
// property of an object type a Filter tests, against which value (or which
// kind of value), negated or not, and how it joins the filters before it.
// The editor is no window of its own: its host (a property page, a wizard
// page) carries the controls under their ids and implements
// IObjectFilterHandler, through which the editor reaches the filter, the
// model and the host's tree. Every edit is one named, undoable transaction
// of the model, committed only when the model took the change.

#include <QIcon>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/dialog_form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace opf {
class abstract_property;
class meta_filter;
class meta_property;
class model;
class object;
class observer;
}  // namespace opf

namespace qm::object_filter {

// The ids under which the host carries the editor's controls.
namespace filter_ctl {
inline constexpr int combineOp = 2173;
inline constexpr int property = 2169;
inline constexpr int propertyLabel = 2170;
inline constexpr int valueList = 2171;
inline constexpr int valueLabel = 2172;
inline constexpr int valueText = 1810;
inline constexpr int negate = 1711;
inline constexpr int group = 2193;
inline constexpr int groupNote = 2194;
}  // namespace filter_ctl

// The commands of the editor's command bar.
namespace filter_cmd {
inline constexpr int create = 33345;
inline constexpr int remove = 33346;
inline constexpr int moveUp = 33347;
inline constexpr int moveDown = 33348;
inline constexpr int endEdit = 33349;
}  // namespace filter_cmd

// The editor's controls as rows of a host's form template: a group box of
// the caption at the row of its own group, with the host's labels of the
// tested property and of the value.
std::vector<widgets::FormControl> filterFormControls(const char* groupCaption, const char* propertyLabel,
                                                     const char* valueLabel, int group, int row);

// The pictures of the value list, by position in the type picture strip.
using FilterImageList = std::function<QIcon(int imageIndex)>;

class IObjectFilterHandler {
public:
    virtual ~IObjectFilterHandler() = default;
    // The filter to edit, or null.
    virtual opf::object* currentFilter() = 0;
    // The host's tree row that shows the object, or null (hosts without a tree).
    virtual QTreeWidgetItem* treeItemFor(const opf::object* o) = 0;
    virtual QTreeWidget* filterTree() = 0;
    virtual opf::model* filterModel() = 0;
    virtual FilterImageList filterImageList() = 0;
    virtual std::uint32_t filterDatabaseType() = 0;
    // After an edit: the host refreshes its controls, the editor's included.
    virtual void filterChanged() = 0;
    // A new object made from the one being built, the current filter's value
    // replaced by the given one; null when none was made (or the host makes none).
    virtual opf::object* createForValue(const opf::abstract_property& value) = 0;
};

// Whether the property's values are SQL or script text (never a filter's
// test, never shown as a plain value).
bool isSQLStringProp(std::uint32_t propertyId);

class CObjectFilterEditor {
public:
    CObjectFilterEditor(IObjectFilterHandler* handler, QWidget* host, bool showCommandBar, bool allowCreateForEach);
    virtual ~CObjectFilterEditor();
    CObjectFilterEditor(const CObjectFilterEditor&) = delete;
    CObjectFilterEditor& operator=(const CObjectFilterEditor&) = delete;

    // Takes over the host's controls (found by their ids, once the host has
    // built them) and makes the command bar, which the host places.
    void createControls();
    // Shows the object (a filter, or anything else: then nothing shows).
    void refreshFromFilter(opf::object* f, bool& isFilter, bool& propertyEditable, bool& shown, int& lastControlId);
    void refreshFromFilter(opf::object* f);

    // The edits, as the host's controls trigger them.
    void onPropertySelChange();
    void onCombineOpSelChange();
    void onNotClicked();
    void applyFilterValue(bool fromList);
    void moveFilterUp();
    void moveFilterDown();
    // One object per value of the current filter's tested property, made by
    // the handler; false when a creation failed (the ones made stay).
    bool createOneForEachValue(std::vector<opf::object*>* created);

    bool canCreate() const { return canCreate_; }
    bool canDelete() const { return canDelete_; }
    bool canMoveUp() const { return canMoveUp_; }
    bool canMoveDown() const { return canMoveDown_; }

    // The command bar (null without one, or before createControls); the host
    // connects its create, delete and end-edit commands.
    QToolBar* commandBar() const { return commandBar_; }
    QAction* commandAction(int commandId) const;
    // A host that observes the filter on show: the editor moves its
    // observation to each new filter it shows, and lets go when it ends.
    void setFilterObserver(opf::observer* observer) { observer_ = observer; }
    // The shown filter is going away: let go of it without detaching.
    void forgetFilter(const opf::object* f);
    opf::object* shownFilter() const { return shown_; }
    // Whether the user typed into the value text since it took the focus.
    bool valueTyped() const { return typed_; }
    // Told when a typed value starts or stops being edited.
    std::function<void(bool editing)> onEditingChanged;

    QComboBox* propertyCombo() const { return propertyCombo_; }
    QComboBox* combineCombo() const { return combineCombo_; }
    QComboBox* valueListCombo() const { return valueList_; }
    QComboBox* valueTextCombo() const { return valueText_; }
    QCheckBox* notBox() const { return notBox_; }

private:
    QWidget* hostControl(int id) const;
    void fillPropertyList(opf::object* f);
    void fillValueList(opf::object* f);
    void showControl(int id, bool on) const;
    void setTyped(bool typed);
    bool setValue(opf::object* f, const opf::abstract_property& value);
    bool moveFilter(int step);
    void afterEdit();

    IObjectFilterHandler* handler_;
    QWidget* host_;
    QComboBox* combineCombo_ = nullptr;
    QComboBox* propertyCombo_ = nullptr;
    std::unique_ptr<opf::meta_filter> propertyFilter_;
    opf::model* filterModel_ = nullptr;  // the model the property filter was built for
    opf::object* shown_ = nullptr;
    QComboBox* valueList_ = nullptr;
    QComboBox* valueText_ = nullptr;
    QCheckBox* notBox_ = nullptr;
    QToolBar* commandBar_ = nullptr;
    bool canCreate_ = false;
    bool canDelete_ = false;
    bool canMoveUp_ = false;
    bool canMoveDown_ = false;
    opf::observer* observer_ = nullptr;
    bool showCommandBar_;
    bool valueHasList_ = false;
    bool valueIsText_ = false;
    bool allowCreateForEach_;
    bool typed_ = false;
    // The filter the property list was last built for (the list depends on
    // nothing else that can change while it shows).
    const opf::object* listedFor_ = nullptr;
};

}  // namespace qm::object_filter
