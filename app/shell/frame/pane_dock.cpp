#include "frame/pane_dock.h"

#include <QPaintEvent>
#include <QRegion>

namespace qm::shell {

PaneDock::PaneDock(const QString& title, QWidget* parent) : QDockWidget(title, parent) {}

void PaneDock::paintEvent(QPaintEvent* event) {
    // What the dock draws lies outside its content: a paint within the
    // content alone leaves all of it as it is.
    const QWidget* content = widget();
    if (content != nullptr && content->isVisible() &&
        (QRegion(rect()) - QRegion(content->geometry())).intersected(event->region()).isEmpty())
        return;
    QDockWidget::paintEvent(event);
}

}  // namespace qm::shell
