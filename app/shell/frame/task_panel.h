#pragma once
// The task panel ("Shortcuts" pane): groups of links to commands. An item
// is the action of its command id, enabled as the command is; a group opens
// and closes by its header. What the panel shows (TaskPanelContent) starts
// as the default groups of one table and is edited by the user through the
// panel's context menu (cut, copy, paste, delete, rename, new groups, the
// list or icon layout, moving) and by dragging an item to another place in
// its group or into another group; the widgets are made again after each
// edit.

#include <QPointer>
#include <QWidget>
#include <span>
#include <vector>

#include "frame/task_panel_content.h"

class QLineEdit;
class QMenu;
class QToolButton;

namespace qm::shell {

class CMainFrame;
class CommandRegistry;

struct TaskGroupSpec {
    const char* title;
    std::vector<int> items;  // command ids
};

// The groups the panel shows when no saved layout names others.
std::span<const TaskGroupSpec> defaultTaskGroups();
// Those groups with the captions of their commands, the first one open.
TaskPanelContent defaultTaskPanelContent(const CommandRegistry& commands);

class TaskPanel : public QWidget {
    Q_OBJECT
public:
    // The format of a group or an item on the clipboard and in a drag.
    static constexpr char entryMimeType[] = "application/x-quillmarsh-task-panel-entry";

    explicit TaskPanel(CommandRegistry& commands, QWidget* parent = nullptr);

    const TaskPanelContent& content() const { return content_; }
    // Shows that content; an item whose command does not exist is left out.
    void setContent(TaskPanelContent content);
    void expandGroup(int index);

    // The header button of group `index` (checked while the group is open).
    QToolButton* groupHeader(int index) const;
    // The link of the first item with that command id in group `index`, or null.
    QToolButton* item(int index, int id) const;
    // The link at that position of group `index`, or null.
    QToolButton* itemAt(int index, int position) const;
    int groupCount() const { return static_cast<int>(headers_.size()); }
    // The editor of a rename in progress, or null.
    QLineEdit* renameEditor() const;

    // Opens the context menu of a header or link of the panel ("Item" for a
    // link, "Group" for a header or anywhere else) at the position; answers
    // the menu, which deletes itself when closed.
    QMenu* popupContextMenu(QWidget* target, const QPoint& globalPos);

    // Where an item dropped at that point of the panel goes: before the
    // item under the point's upper half, after it under its lower half, at
    // the end of a group dropped on its header. Group -1: nowhere.
    struct DropPlace {
        int group = -1;
        int position = -1;
        bool operator==(const DropPlace&) const = default;
    };
    DropPlace dropPlaceAt(const QPoint& pos) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A header's or link's menu request, disabled links' too (a disabled
    // widget passes on no request of its own), and the mouse of a link's
    // drag.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What a menu acts on: a group's header (item -1), an item of a group,
    // or the panel itself (group -1).
    struct Target {
        int group = -1;
        int item = -1;
    };
    void rebuild();
    QToolButton* makeHeader(int index, const TaskPanelGroup& group);
    QToolButton* makeLink(int index, int position, const TaskPanelItem& entry, bool listView, QWidget* parent);
    Target targetOf(QWidget* widget) const;
    bool commandExists(int id) const;

    // The menu's commands (task_panel_menu.cpp).
    void addMenuEntries(QMenu& menu, Target target);
    void copyEntry(Target target) const;
    void removeEntry(Target target);
    void pasteEntry(Target target);
    bool canPaste(Target target) const;
    void startRename(Target target);
    void addGroup();
    void toggleListView(int group);
    void moveEntry(Target target, int step);
    void endRename();

    // Dragging an item (task_panel_drag.cpp).
    bool dragMouseEvent(QWidget* link, QEvent* event);
    void dragItem(QWidget* link, Target from);
    bool acceptsDrag(const QDropEvent& event) const;
    void moveItem(Target from, DropPlace to);

    CommandRegistry& commands_;
    TaskPanelContent content_;
    QWidget* body_ = nullptr;
    std::vector<QToolButton*> headers_;
    std::vector<std::vector<QToolButton*>> links_;
    // The widget of each group that holds its links.
    std::vector<QWidget*> itemAreas_;
    // The link the left button went down on, and where.
    QPointer<QWidget> pressedLink_;
    QPoint pressPos_;
    // The item being dragged, and where it was dropped (applied once the drag
    // has ended, when no link's event is being handled any more).
    Target dragged_;
    DropPlace dropped_;
    QPointer<QLineEdit> renameEditor_;
    // Counts the rebuilds: a menu or rename made before the last one acts no more.
    unsigned revision_ = 0;
};

// Adds the "Shortcuts" pane with the default groups, and its Window command.
TaskPanel* installTaskPanel(CMainFrame& frame);

}  // namespace qm::shell
