#include "frame/full_screen.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include "frame/command_ids.h"
#include "frame/command_registry.h"

namespace qm::shell {

FullScreenSwitch::FullScreenSwitch(QMainWindow& window) : QObject(&window), window_(window) {}

void FullScreenSwitch::toggle() {
    const QByteArray shown = window_.saveState();
    on_ = !on_;
    if (!otherLayout_.isEmpty()) {
        if (!window_.restoreState(otherLayout_)) {
            // The state came from this window in this run: it always fits.
        }
    } else {
        for (QToolBar* bar : window_.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) bar->hide();
        for (QDockWidget* pane : window_.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) pane->hide();
    }
    otherLayout_ = shown;
    if (on_) {
        normalMaximized_ = window_.isMaximized();
        normalRect_ = normalMaximized_ ? window_.normalGeometry() : window_.geometry();
        window_.statusBar()->hide();
        window_.showFullScreen();
        return;
    }
    window_.statusBar()->show();
    if (normalMaximized_) {
        window_.showMaximized();
        return;
    }
    window_.showNormal();
    window_.setGeometry(normalRect_);
}

void installFullScreenCommand(CommandRegistry& commands, FullScreenSwitch& fullScreen) {
    commands.setHandler(command::fullScreen, [&fullScreen] { fullScreen.toggle(); });
    commands.setCheckedRule(command::fullScreen, [&fullScreen] { return fullScreen.isOn(); });
}

}  // namespace qm::shell
