#pragma once
// The menus and tool bars of the main window, each built from one table of
// command ids (0 a separator). The undo and redo placeholders stand for the
// lists of transaction names.

#include <QString>
#include <map>
#include <span>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace qm::shell {

class CommandRegistry;

struct BarSpec {
    const char* title;  // menu title or tool bar name
    std::vector<int> commands;
};

std::span<const BarSpec> menuTable();
std::span<const BarSpec> toolBarTable();
// The commands a menu of the table offers, its submenus' included, in menu
// order: no separators, no recent-file list; the list placeholders stay.
std::vector<int> menuCommands(const BarSpec& menu);

// Called for a placeholder of a list; answers the submenu or button menu to fill.
struct ListMenus {
    QMenu* undoMenu = nullptr;
    QMenu* redoMenu = nullptr;
    QMenu* undoButtonMenu = nullptr;
    QMenu* redoButtonMenu = nullptr;
    QMenu* recentMenu = nullptr;
};

// The commands of the bars whose dialogs, wizards or diagram tools stand in
// the libraries above the shell: shown, disabled until those install their
// handlers as extensions of the frame (a frame without them keeps them so).
std::span<const int> waitingCommands();

// The control a tool bar shows for a command id that stands for one (the
// zoom combo, the zoom slider), or null for an ordinary command.
QWidget* makeBarControl(int id, QWidget* parent);
bool isBarControl(int id);

// What a tool bar keeps between fillings: its controls (made once, they
// keep their state while the bar is refilled) and whether its undo and redo
// buttons drop down the lists (those of the first bar that has them).
struct ToolBarPlacement {
    std::map<int, QAction*> controls;  // control id -> its action on this bar
    bool listButtons = false;
};

// Places the commands on the bar after what it holds. The undo and redo
// buttons of a bar with list buttons get a menu each, answered in `lists`.
void placeToolBarCommands(QToolBar& bar, const std::vector<int>& commands, CommandRegistry& registry,
                          ToolBarPlacement& placement, ListMenus& lists);

// Builds the menu bar and the tool bars of the window from the tables; every
// menu runs the registry's update pass as it opens. `placements` receives
// each tool bar's placement, by bar name.
ListMenus buildCommandBars(QMainWindow& window, CommandRegistry& registry,
                           std::map<QString, ToolBarPlacement>* placements = nullptr);

}  // namespace qm::shell
