#include "page_body.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qm::pages::settings {

bool insertIntoPageBody(QWidget& page, QWidget* widget, const QWidget* anchor, bool after) {
    auto* area = page.findChild<QScrollArea*>();
    QWidget* content = area != nullptr ? area->widget() : nullptr;
    auto* top = content != nullptr ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr;
    if (top == nullptr) return false;
    area->setWidgetResizable(true);
    widget->setParent(content);
    // Before the stretch that keeps the controls at the top.
    int at = top->count() - 1;
    for (int i = 0; i < top->count(); ++i) {
        QLayoutItem* item = top->itemAt(i);
        if (item->widget() == anchor ||
            (item->layout() != nullptr && item->layout()->indexOf(const_cast<QWidget*>(anchor)) >= 0)) {
            at = after ? i + 1 : i;
            break;
        }
    }
    top->insertWidget(at, widget, 1);
    return true;
}

}  // namespace qm::pages::settings
