#include "frame/pane_menu.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include "frame/command_ids.h"
#include "frame/command_registry.h"

namespace qm::shell {
namespace {

// Whether the point of the pane lies on its caption (or its frame), outside
// the window it shows: a context menu there is the pane's own.
bool onPaneCaption(const QDockWidget& pane, const QPoint& position) {
    const QWidget* content = pane.widget();
    return content == nullptr || !content->geometry().contains(position);
}

}  // namespace

PaneMenu::PaneMenu(QMainWindow& window, CommandRegistry& commands) : QObject(&window), commands_(commands) {
    menu_ = new QMenu(&window);
    menu_->setObjectName("PopupPanes");
    for (int id : {command::paneFloating, command::paneDockable, command::paneHide})
        menu_->addAction(commands.action(id));
    auto hasPane = [this] { return pane_ != nullptr; };
    for (int id : {command::paneFloating, command::paneDockable, command::paneHide})
        commands.setEnabledRule(id, hasPane);
    commands.setCheckedRule(command::paneFloating, [this] { return pane_ != nullptr && !mayDock(*pane_); });
    commands.setCheckedRule(command::paneDockable, [this] { return pane_ != nullptr && mayDock(*pane_); });
    commands.setHandler(command::paneFloating, [this] { makeFloating(); });
    commands.setHandler(command::paneDockable, [this] { makeDockable(); });
    commands.setHandler(command::paneHide, [this] {
        if (pane_ != nullptr) pane_->close();
    });
    for (QDockWidget* pane : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        pane->installEventFilter(this);
        connect(pane, &QDockWidget::topLevelChanged, this,
                [this, pane](bool floating) { keepFloating(pane, floating); });
    }
}

bool PaneMenu::mayDock(const QDockWidget& pane) { return pane.allowedAreas() != Qt::NoDockWidgetArea; }

QMenu* PaneMenu::popupFor(QDockWidget* pane, const QPoint& globalPosition) {
    pane_ = pane;
    commands_.updateStates();
    menu_->popup(globalPosition);
    return menu_;
}

bool PaneMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* pane = qobject_cast<QDockWidget*>(watched);
    if (pane != nullptr && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (onPaneCaption(*pane, request->pos())) {
            popupFor(pane, request->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PaneMenu::makeFloating() {
    if (pane_ == nullptr || !mayDock(*pane_)) return;
    if (!pane_->isFloating()) pane_->setFloating(true);
    pane_->setAllowedAreas(Qt::NoDockWidgetArea);
}

void PaneMenu::makeDockable() {
    if (pane_ == nullptr || mayDock(*pane_)) return;
    pane_->setAllowedAreas(Qt::AllDockWidgetAreas);
}

void PaneMenu::keepFloating(QDockWidget* pane, bool floating) {
    if (floating || mayDock(*pane)) return;
    // Docked by its caption or its float button while it may not dock: afloat again once the
    // window has finished docking it.
    QTimer::singleShot(0, pane, [pane] {
        if (!mayDock(*pane) && !pane->isFloating()) pane->setFloating(true);
    });
}

}  // namespace qm::shell
