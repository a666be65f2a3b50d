#pragma once
// What the task panel shows: its groups in order, each with its caption,
// whether it is open, its layout and its items. The user edits it through
// the panel's context menu and the frame layout file keeps it.

#include <QString>
#include <vector>

namespace qm::shell {

struct TaskPanelItem {
    int id = 0;  // the command the item runs
    QString caption;
    bool operator==(const TaskPanelItem&) const = default;
};

struct TaskPanelGroup {
    QString caption;
    bool expanded = false;
    // A list of small icons with their captions beside them; else large
    // icons with the captions under them.
    bool listView = true;
    std::vector<TaskPanelItem> items;
    bool operator==(const TaskPanelGroup&) const = default;
};

using TaskPanelContent = std::vector<TaskPanelGroup>;

}  // namespace qm::shell
