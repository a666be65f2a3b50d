#pragma once
// The check-box trees of the settings pages (what a perspective displays, a
// model subset's contents, an explorer list's levels): rows that carry what
// they stand for, check boxes with the states those trees tell apart, and a
// click on a box that is only reported, never toggled by the tree itself: the
// host changes the model and the box follows what the model then says. Rows
// below a row are built when it is first expanded.

#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <cstdint>

namespace opf {
class meta_object;
class model;
class object;
}  // namespace opf

namespace qm::pages::settings {

// The states of a row's check box.
namespace box {
inline constexpr int none = 0;           // folders, filters, listed objects
inline constexpr int emptyFixed = 1;     // empty, cannot be toggled
inline constexpr int checked = 2;
inline constexpr int checkedFixed = 3;   // checked, cannot be toggled
inline constexpr int empty = 7;
inline constexpr int mixed = 11;         // the objects below a folder differ
// Whether a state counts as checked.
inline constexpr bool isChecked(int state) { return state == checked || state == checkedFixed; }
inline constexpr bool isFixed(int state) { return state == emptyFixed || state == checkedFixed; }
}  // namespace box

// One row and what it stands for.
class TreeRow : public QTreeWidgetItem {
public:
    TreeRow() = default;
    int kind = 0;
    // Type rows: the meta type shown; a property row: the type of the row above.
    std::uint32_t type = 0;
    // The model object, entry, level or filter the row stands for; null for folders.
    opf::object* object = nullptr;
    std::uint32_t property = 0;
    std::int32_t option = 0;
    const opf::meta_object* meta = nullptr;
    // The rows below have been built.
    bool populated = false;

    int state() const;
    void setState(int state);
    void setHasChildren(bool children);
    TreeRow* parentRow() const { return static_cast<TreeRow*>(parent()); }
    TreeRow* childRow(int i) const { return static_cast<TreeRow*>(child(i)); }
};

class CheckBoxTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CheckBoxTree(QWidget* parent = nullptr);

    TreeRow* rowAt(int i) const { return static_cast<TreeRow*>(topLevelItem(i)); }
    TreeRow* selectedRow() const;
    // Where the row's check box is drawn, in the viewport's coordinates.
    QRect checkBoxRect(const QTreeWidgetItem* row) const;
    void selectOnly(QTreeWidgetItem* row);
    // A double click on a row that stands for an object selects the object
    // in the window (by its model and id, once the click is over).
    void setSelectsOnDoubleClick(bool selects) { selectsOnDoubleClick_ = selects; }

signals:
    // The user clicked the box of a row that can be toggled.
    void checkBoxClicked(qm::pages::settings::TreeRow* row);
    // The user clicked a row elsewhere than on its box.
    void rowClicked(qm::pages::settings::TreeRow* row);
    // A row not yet populated is being expanded: its rows are wanted now.
    void populateRequested(qm::pages::settings::TreeRow* row);

private:
    friend class CheckBoxDelegate;
    void reportRelease(TreeRow* row, bool onBox);

    bool selectsOnDoubleClick_ = false;
};

// --- tree utilities ------------------------------------------------------------------------

// Depth first from the row (the row, its rows, then the rows after it): the
// first row standing for the object; null when none.
TreeRow* findTreeItemByObject(const QTreeWidget& tree, TreeRow* start, const opf::object* object);
TreeRow* findTreeItemOfObject(const QTreeWidget& tree, const opf::object* object);
TreeRow* findTreeItemByKind(const QTreeWidget& tree, TreeRow* start, int kind);
// The row after this one among its siblings; null for the last.
TreeRow* nextSibling(const QTreeWidgetItem* row);
// The object's Integer property; 0 for none.
std::int32_t intProperty(const opf::object* o, std::uint32_t property);
// The meta type in the model's meta model, else the application's.
const opf::meta_object* metaObjectOfType(opf::model* model, std::uint32_t type);

}  // namespace qm::pages::settings
