#include "frame/bar_customization.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <algorithm>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "layout/layout_xml.h"

namespace qm::shell {
namespace {

constexpr int kLargeIconSize = 32;

bool& customizeModeFlag() {
    static bool on = false;
    return on;
}

QString commandListText(const std::vector<int>& commands) {
    QStringList ids;
    for (int id : commands) ids << QString::number(id);
    return ids.join(',');
}

std::vector<int> commandListOf(const QString& text) {
    std::vector<int> commands;
    for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int id = item.trimmed().toInt(&isNumber);
        if (isNumber) commands.push_back(id);
    }
    return commands;
}

QList<QKeySequence> tableShortcuts(int id) {
    const CommandSpec* spec = findCommand(id);
    if (spec == nullptr || spec->shortcut[0] == '\0') return {};
    return {QKeySequence(QString::fromUtf8(spec->shortcut))};
}

QString keysText(const QList<QKeySequence>& keys) {
    QStringList texts;
    for (const QKeySequence& key : keys) texts << key.toString(QKeySequence::PortableText);
    return texts.join(';');
}

QList<QKeySequence> keysOf(const QString& text) {
    QList<QKeySequence> keys;
    for (const QString& item : text.split(';', Qt::SkipEmptyParts)) {
        const QKeySequence key(item.trimmed(), QKeySequence::PortableText);
        if (!key.isEmpty()) keys << key;
    }
    return keys;
}

}  // namespace

bool inCustomizeMode() { return customizeModeFlag(); }
void setCustomizeMode(bool on) { customizeModeFlag() = on; }

BarCustomization::BarCustomization(QMainWindow& window, CommandRegistry& registry,
                                   std::map<QString, ToolBarPlacement> placements,
                                   std::function<void(QMenu*, bool)> listMenuMade)
    : QObject(&window),
      window_(window),
      registry_(registry),
      placements_(std::move(placements)),
      listMenuMade_(std::move(listMenuMade)) {
    for (const QString& name : barNames()) {
        commands_[name] = tableCommands(name);
        if (QToolBar* found = bar(name)) {
            found->installEventFilter(this);
            for (QWidget* button : found->findChildren<QWidget*>()) button->installEventFilter(this);
            if (!normalIconSize_.isValid()) normalIconSize_ = found->iconSize();
        }
    }
    refreshToolTips();
}

QStringList BarCustomization::barNames() const {
    QStringList names;
    for (const BarSpec& spec : toolBarTable()) names << QString::fromUtf8(spec.title);
    return names;
}

QToolBar* BarCustomization::bar(const QString& name) const { return window_.findChild<QToolBar*>(name); }

std::vector<int> BarCustomization::tableCommands(const QString& name) {
    for (const BarSpec& spec : toolBarTable())
        if (name == QString::fromUtf8(spec.title)) return spec.commands;
    return {};
}

std::vector<int> BarCustomization::barCommands(const QString& name) const {
    auto found = commands_.find(name);
    return found != commands_.end() ? found->second : std::vector<int>{};
}

bool BarCustomization::canStandOnToolBar(int id) {
    return id != command::undoListPlaceholder && id != command::redoListPlaceholder && id != command::recentFileFirst;
}

bool BarCustomization::setBarCommands(const QString& name, const std::vector<int>& commands) {
    QToolBar* target = bar(name);
    auto placement = placements_.find(name);
    if (target == nullptr || placement == placements_.end()) return false;
    std::vector<int> kept;
    for (int id : commands) {
        // A control belongs to the bar that made it; a command the table lacks is no command.
        const bool isControl = isBarControl(id);
        if (id == command::separator || (canStandOnToolBar(id) && (isControl ? placement->second.controls.count(id) > 0
                                                                             : registry_.action(id) != nullptr)))
            kept.push_back(id);
    }
    // Removing keeps the controls (their actions own them) and drops the buttons.
    for (QAction* action : target->actions()) {
        target->removeAction(action);
        if (action->isSeparator() && action->parent() == target) delete action;
    }
    ListMenus lists;
    placeToolBarCommands(*target, kept, registry_, placement->second, lists);
    if (listMenuMade_) {
        if (lists.undoButtonMenu != nullptr) listMenuMade_(lists.undoButtonMenu, true);
        if (lists.redoButtonMenu != nullptr) listMenuMade_(lists.redoButtonMenu, false);
    }
    commands_[name] = kept;
    return true;
}

bool BarCustomization::resetBar(const QString& name) { return setBarCommands(name, tableCommands(name)); }

QList<QKeySequence> BarCustomization::shortcuts(int id) const {
    const QAction* action = registry_.action(id);
    return action != nullptr ? action->shortcuts() : QList<QKeySequence>{};
}

int BarCustomization::commandWithKey(const QKeySequence& key) const {
    if (key.isEmpty()) return 0;
    for (const CommandSpec& spec : commandTable())
        if (shortcuts(spec.id).contains(key)) return spec.id;
    return 0;
}

void BarCustomization::setShortcuts(int id, const QList<QKeySequence>& keys) {
    QAction* action = registry_.action(id);
    if (action == nullptr) return;
    // One key, one command: the key leaves the command that had it.
    for (const QKeySequence& key : keys) {
        const int holder = commandWithKey(key);
        if (holder == 0 || holder == id) continue;
        QList<QKeySequence> left = shortcuts(holder);
        left.removeAll(key);
        registry_.action(holder)->setShortcuts(left);
    }
    action->setShortcuts(keys);
    refreshToolTips();
}

void BarCustomization::resetShortcuts() {
    for (const CommandSpec& spec : commandTable())
        if (QAction* action = registry_.action(spec.id)) action->setShortcuts(tableShortcuts(spec.id));
    refreshToolTips();
}

void BarCustomization::setOptions(const CommandBarOptions& options) {
    options_ = options;
    for (const QString& name : barNames()) {
        if (QToolBar* found = bar(name); found != nullptr && normalIconSize_.isValid())
            found->setIconSize(options.largeIcons ? QSize(kLargeIconSize, kLargeIconSize) : normalIconSize_);
    }
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, options.menuAnimations);
    refreshToolTips();
}

void BarCustomization::refreshToolTips() {
    for (const CommandSpec& spec : commandTable()) {
        QAction* action = registry_.action(spec.id);
        if (action == nullptr) continue;
        QString tip = QString::fromUtf8(spec.tip);
        const QKeySequence key = action->shortcut();
        if (options_.shortcutsInScreenTips && !key.isEmpty())
            tip += " (" + key.toString(QKeySequence::NativeText) + ")";
        action->setToolTip(tip);
    }
}

bool BarCustomization::eventFilter(QObject* watched, QEvent* event) {
    // Without screen tips the bars' buttons show none.
    if (event->type() == QEvent::ToolTip && !options_.screenTips) return true;
    if (event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
        // A button a refill made shows its tip through the same filter.
        auto* added = static_cast<QChildEvent*>(event)->child();
        if (added->isWidgetType()) added->installEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

void BarCustomization::write(LayoutSection& normalLayout) const {
    LayoutSection& bars = normalLayout.sectionToWrite("CommandBars");
    for (const QString& name : barNames()) {
        LayoutSection& entry = bars.addSection("Bar");
        entry.setText("Name", name);
        entry.setText("Controls", commandListText(barCommands(name)));
    }
    LayoutSection& keys = normalLayout.sectionToWrite("Shortcuts");
    for (const CommandSpec& spec : commandTable()) {
        const QList<QKeySequence> now = shortcuts(spec.id);
        if (now == tableShortcuts(spec.id)) continue;
        LayoutSection& entry = keys.addSection("Shortcut");
        entry.setInteger("Command", spec.id);
        entry.setText("Keys", keysText(now));
    }
    LayoutSection& options = normalLayout.sectionToWrite("Options");
    options.setBoolean("LargeIcons", options_.largeIcons);
    options.setBoolean("ScreenTips", options_.screenTips);
    options.setBoolean("ShortcutsInScreenTips", options_.shortcutsInScreenTips);
    options.setBoolean("MenuAnimations", options_.menuAnimations);
}

void BarCustomization::read(const LayoutSection& normalLayout) {
    const LayoutSection* bars = normalLayout.section("CommandBars");
    for (const QString& name : barNames()) {
        std::vector<int> commands = tableCommands(name);
        if (bars != nullptr) {
            for (const LayoutSection& entry : bars->sections())
                if (entry.name() == "Bar" && entry.text("Name") == name)
                    commands = commandListOf(entry.text("Controls"));
        }
        if (commands != barCommands(name) && !setBarCommands(name, commands)) {
            // A bar this window lacks: nothing to fill.
        }
    }
    resetShortcuts();
    if (const LayoutSection* keys = normalLayout.section("Shortcuts")) {
        for (const LayoutSection& entry : keys->sections()) {
            const int id = entry.integer("Command", 0);
            if (entry.name() == "Shortcut" && registry_.action(id) != nullptr)
                setShortcuts(id, keysOf(entry.text("Keys")));
        }
    }
    CommandBarOptions options;
    if (const LayoutSection* saved = normalLayout.section("Options")) {
        options.largeIcons = saved->boolean("LargeIcons", options.largeIcons);
        options.screenTips = saved->boolean("ScreenTips", options.screenTips);
        options.shortcutsInScreenTips = saved->boolean("ShortcutsInScreenTips", options.shortcutsInScreenTips);
        options.menuAnimations = saved->boolean("MenuAnimations", options.menuAnimations);
    }
    setOptions(options);
}

}  // namespace qm::shell
