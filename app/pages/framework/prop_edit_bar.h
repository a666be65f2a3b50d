#pragma once
// The property editor bar, the content of the "Property Browser" pane: the
// object commands above a navigation line and the property sheet. The line
// shows where the edited objects sit in the model, one path button per
// ancestor (or "<multiple>" for several objects), and a history box of the
// last 20 selections that also takes a typed path. Every selection of the
// window reaches the bar, which observes the edited objects and hands the
// selection on to the sheet.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/property_browser.h"
#include "opf/observer.h"

class QAction;
class QComboBox;

class QToolBar;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages {

class ChildrenCommands;
class CnubixPropSheet;
class PropEditPathLine;
using selection = std::vector<opf::object*>;

// The path of the objects as the history shows it: each object's owners
// below the model root and the object itself, joined by "."; several
// objects joined by ", ". In children mode (childType not 0) a blank and
// the plural of the child type's name follow: "SALES.CUSTOMER Columns".
QString objectsPathText(const selection& objects, std::uint32_t childType = 0);

// Selects the object once control is back in the event loop: what is queued
// is the model and the object's id, looked up when it runs (a model or an
// object gone by then selects nothing).
void postSelectObject(opf::model* model, std::uint32_t objectId);
// The same for several objects: those still there are selected. With a
// child type the selection is in children mode for that type.
void postSelectObjects(opf::model* model, std::vector<std::uint32_t> objectIds, std::uint32_t childType = 0);

class CnubixPropEditControlBar : public shell::PropertyBrowser, public opf::observer {
    Q_OBJECT
public:
    static constexpr int historyLimit = 20;
    static constexpr int historyId = 33375;
    static constexpr int commitId = 32835;

    explicit CnubixPropEditControlBar(shell::CMainFrame& frame);
    ~CnubixPropEditControlBar() override;

    void setSelection(const shell::SelectionRequest& request, const selection& objects) override;
    void forgetModel() override;
    bool showPageOfClass(const std::string& pageClass) override;
    // The width the frame opens the browser at: a grid's three text columns
    // (the columns grid's name, template and datatype) each hold a dozen
    // capitals, the length of most names, without cutting them.
    QSize sizeHint() const override;

    // Rebuilds the path and adds a history entry for the objects, leaving
    // the selection as it is (a rename changes the path).
    void updatePath(const selection& objects);
    // Selects what the typed text names (Enter in the history box).
    void selectTypedPath(const QString& text);
    // Selects the objects of history entry `index` (0 is the current one).
    void chooseHistoryEntry(int index);

    CnubixPropSheet* sheet() const { return sheet_; }
    const selection& editedObjects() const { return edited_; }
    // The mode of the current selection: children mode lists the children
    // of childType() of the one edited object.
    bool isChildrenMode() const { return childrenMode_; }
    std::uint32_t childType() const { return childType_; }
    QComboBox* history() const { return history_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The path buttons (CExplorerButton) and the "<multiple>" label, left to right.
    const std::vector<QWidget*>& pathButtons() const { return pathButtons_; }
    bool isEditing() const { return editing_; }
    QAction* commitAction() const { return commit_; }

    // What the object commands act on: the children grid's current child
    // in children mode, else the edited objects that are not drawables
    // (none when all of them are).
    selection commandTargets() const;
    // Create New Object: a new child after the grid's current one, in one
    // change "Insert Item After".
    void createNewObject();
    // Delete Selected Object(s): the grid's current child.
    void deleteSelectedObject();
    // Move Object Up (-1) and Down (+1) In Order, in one change.
    void moveChild(int direction);
    bool canMoveChild(int direction) const;

    bool notify(opf::subject& sender, const opf::message& msg) override;
    // While the user works in the history box the path shows as its text
    // and the box spans the line; at rest the path shows as buttons and the
    // box is empty beside them.
    void showPathButtons(bool show);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    struct HistoryEntry {
        std::vector<std::uint32_t> objectIds;
        std::uint32_t childType = 0;  // not 0 for an entry in children mode
        QString text;
    };
    void show(const selection& objects, bool activateRemembered, std::uint32_t pageCode, std::uint32_t childType);
    void observe(const selection& objects);
    void removePathButtons();
    // The buttons already show the path of the objects: each takes its object's name; false otherwise.
    bool renamePathButtons(const selection& objects);
    void addPathButton(const QString& text, opf::object* object);
    void select(const selection& objects, std::uint32_t childType);
    ChildrenCommands* childrenCommands() const;
    void installCommands();
    // The commands outlive the bar in the frame: they do nothing once it is gone.
    void uninstallCommands();

    shell::CMainFrame& frame_;
    QToolBar* toolBar_ = nullptr;
    PropEditPathLine* pathLine_ = nullptr;
    QComboBox* history_ = nullptr;
    QAction* commit_ = nullptr;
    CnubixPropSheet* sheet_ = nullptr;
    selection edited_;
    // The owners on the edited objects' paths, observed for their names.
    selection pathOwners_;
    bool childrenMode_ = false;
    std::uint32_t childType_ = 0;
    std::vector<QWidget*> pathButtons_;
    std::vector<HistoryEntry> entries_;  // in the history box's order, newest first
    bool editing_ = false;
};

// Makes the editor bar the content of every main window's "Property
// Browser" pane, and registers the framework's own pages; the program calls
// it once before its window is made.
void installPropertyBrowser();

}  // namespace qm::pages
