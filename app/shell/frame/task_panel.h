#pragma once
// The task panel ("Shortcuts" pane): groups of links to commands, built from
// one table. An item is the action of its command id, shown with its own
// caption and tool tip; it is enabled as the command is. A group opens and
// closes by its header; the first group starts open.

#include <QWidget>
#include <span>
#include <vector>

class QAction;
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

class TaskPanel : public QWidget {
    Q_OBJECT
public:
    TaskPanel(std::span<const TaskGroupSpec> groups, CommandRegistry& commands, QWidget* parent = nullptr);

    // The header button of group `index` (checked while the group is open).
    QToolButton* groupHeader(int index) const;
    // The link of the item with that command id in group `index`, or null.
    QToolButton* item(int index, int id) const;
    int groupCount() const { return static_cast<int>(headers_.size()); }

private:
    std::vector<QToolButton*> headers_;
};

// Adds the "Shortcuts" pane with the default groups, and its Window command.
void installTaskPanel(CMainFrame& frame);

}  // namespace qm::shell
