#pragma once
// The menus and tool bars of the main window, each built from one table of
// command ids (0 a separator). The undo and redo placeholders stand for the
// lists of transaction names.

#include <span>
#include <vector>

class QMainWindow;
class QMenu;
class QWidget;

namespace qm::shell {

class CommandRegistry;

struct BarSpec {
    const char* title;  // menu title or tool bar name
    std::vector<int> commands;
};

std::span<const BarSpec> menuTable();
std::span<const BarSpec> toolBarTable();

// Called for a placeholder of a list; answers the submenu or button menu to fill.
struct ListMenus {
    QMenu* undoMenu = nullptr;
    QMenu* redoMenu = nullptr;
    QMenu* undoButtonMenu = nullptr;
    QMenu* redoButtonMenu = nullptr;
    QMenu* recentMenu = nullptr;
};

// The control a tool bar shows for a command id that stands for one (the
// zoom combo, the zoom slider), or null for an ordinary command.
QWidget* makeBarControl(int id, QWidget* parent);

// Builds the menu bar and the tool bars of the window from the tables; every
// menu runs the registry's update pass as it opens.
ListMenus buildCommandBars(QMainWindow& window, CommandRegistry& registry);

}  // namespace qm::shell
