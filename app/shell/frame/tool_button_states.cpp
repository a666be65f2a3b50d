#include "frame/tool_button_states.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <unordered_map>

namespace qm::shell {
namespace {

// Whether the button shows the action's look as it is now, all but its states.
bool showsLookOf(const QToolButton& button, const QAction& action) {
    const QString text = action.iconText();
    if (button.text() != text && button.text() != QString(text).replace('&', QStringLiteral("&&"))) return false;
    if (button.icon().cacheKey() != action.icon().cacheKey()) return false;
    if (button.toolTip() != action.toolTip() || button.statusTip() != action.statusTip() ||
        button.whatsThis() != action.whatsThis())
        return false;
    if (action.font() != button.font() && action.font() != QFont()) return false;
    // A menu the action gained changes how the button pops it up.
    if (action.menu() != nullptr && button.popupMode() == QToolButton::DelayedPopup) return false;
    return true;
}

class ActionStateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ActionChanged) return false;
        QAction* action = static_cast<QActionEvent*>(event)->action();
        if (action == nullptr) return false;
        if (auto* button = qobject_cast<QToolButton*>(watched)) return tookState(*button, *action);
        if (auto* bar = qobject_cast<QToolBar*>(watched)) return keepsItsLayout(*bar, *action);
        return false;
    }

private:
    static bool tookState(QToolButton& button, const QAction& action) {
        if (&action != button.defaultAction() || !showsLookOf(button, action)) return false;
        button.setCheckable(action.isCheckable());
        button.setChecked(action.isChecked());
        button.setEnabled(action.isEnabled());
        return true;
    }

    // A bar lays its entries out again for an entry that appeared, went or
    // became a separator; its buttons ask for the layout their new look needs.
    bool keepsItsLayout(QToolBar& bar, const QAction& action) {
        auto [seen, first] = laidOut_.try_emplace(&bar);
        if (first) connect(&bar, &QObject::destroyed, this, [this, gone = &bar] { laidOut_.erase(gone); });
        const int shape = (action.isVisible() ? 1 : 0) | (action.isSeparator() ? 2 : 0);
        auto [entry, made] = seen->second.try_emplace(&action, shape);
        if (made || entry->second != shape) {
            entry->second = shape;
            return false;
        }
        return true;
    }

    // Per bar, the shape of each entry as the bar last laid it out.
    std::unordered_map<const QObject*, std::unordered_map<const QAction*, int>> laidOut_;
};

}  // namespace

void followActionStatesCheaply(QCoreApplication& application) {
    // Gone with an application that ended: the next one gets its own.
    static QPointer<QObject> installed;
    if (installed != nullptr) return;
    installed = new ActionStateFilter(&application);
    application.installEventFilter(installed);
}

}  // namespace qm::shell
