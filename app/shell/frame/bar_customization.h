#pragma once
// What the user changed of the window's command bars in the customise
// sheet: the commands each tool bar shows, the keyboard shortcuts of the
// commands and the bars' options. Kept in the frame layout file under
// "NormalLayout": "CommandBars" (one "Bar" per tool bar with its commands),
// "Shortcuts" (one "Shortcut" per command whose keys are not its own) and
// "Options". A layout without those sections gives the bars as the tables
// make them.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "frame/command_bars.h"

class QMainWindow;
class QMenu;
class QToolBar;

namespace qm::shell {

class CommandRegistry;
class LayoutSection;

struct CommandBarOptions {
    bool largeIcons = false;
    bool screenTips = true;              // tool tips on the tool bars' buttons
    bool shortcutsInScreenTips = false;  // the tool tip names the command's keys
    bool menuAnimations = true;
    bool operator==(const CommandBarOptions&) const = default;
};

class BarCustomization : public QObject {
    Q_OBJECT
public:
    // `listMenuMade` is called for each undo (redo) button list a refilled
    // bar makes, as the frame makes them when it builds the bars.
    BarCustomization(QMainWindow& window, CommandRegistry& registry, std::map<QString, ToolBarPlacement> placements,
                     std::function<void(QMenu* list, bool undo)> listMenuMade);

    // The tool bars, in table order.
    QStringList barNames() const;
    QToolBar* bar(const QString& name) const;
    // The commands the bar shows (0 a separator).
    std::vector<int> barCommands(const QString& name) const;
    // Refills the bar with the commands; a command that may not stand on a
    // tool bar is left out. False for a bar the window lacks.
    bool setBarCommands(const QString& name, const std::vector<int>& commands);
    // The bar's commands of the table.
    bool resetBar(const QString& name);
    // The list placeholders stand only in menus.
    static bool canStandOnToolBar(int id);

    QList<QKeySequence> shortcuts(int id) const;
    // The keys become the command's; a key another command had leaves it.
    void setShortcuts(int id, const QList<QKeySequence>& keys);
    // The command whose keys include the key, or 0.
    int commandWithKey(const QKeySequence& key) const;
    // Every command gets back the keys of the table.
    void resetShortcuts();

    const CommandBarOptions& options() const { return options_; }
    void setOptions(const CommandBarOptions& options);

    // Writes and reads "CommandBars", "Shortcuts" and "Options" of a
    // "NormalLayout" section; reading a section without them gives the
    // tables' bars and keys and the default options. Unknown bars and
    // commands are passed over.
    void write(LayoutSection& normalLayout) const;
    void read(const LayoutSection& normalLayout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshToolTips();
    static std::vector<int> tableCommands(const QString& name);

    QMainWindow& window_;
    CommandRegistry& registry_;
    std::map<QString, ToolBarPlacement> placements_;
    std::function<void(QMenu*, bool)> listMenuMade_;
    std::map<QString, std::vector<int>> commands_;
    CommandBarOptions options_;
    QSize normalIconSize_;
};

// Customize opens the customise sheet on its first page, Customize
// Keyboard on its keyboard page.
void installCustomizeCommands(CommandRegistry& registry, BarCustomization& bars);

// Whether the customise sheet is open: menus then show the placeholders of
// their lists instead of the lists.
bool inCustomizeMode();
void setCustomizeMode(bool on);

}  // namespace qm::shell
