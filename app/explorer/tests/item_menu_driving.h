#pragma once
// Driving an explorer tree's item menu as the user does: the item is made
// current (a right press selects it), the context menu is asked for at its
// centre, and the entry is clicked in the menu that opens.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace qm::explorer::testing {

struct ItemMenu {
    QStringList entries;  // separators left out; greyed ones end in " (greyed)" when marked
    bool chosen = false;  // the entry was there, enabled, and clicked
};

// Opens the item's menu and clicks `entry` (none for an empty text).
inline ItemMenu openItemMenu(QTreeView* view, const QModelIndex& item, const QString& entry, bool marked = false) {
    ItemMenu menu;
    if (!item.isValid()) return menu;
    view->scrollTo(item);
    view->setCurrentIndex(item);
    QTimer::singleShot(50, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) return;
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                menu.entries << action->text() + (marked && !action->isEnabled() ? " (greyed)" : "");
        for (QAction* action : popup->actions())
            if (!entry.isEmpty() && action->text() == entry && action->isEnabled()) {
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
                menu.chosen = true;
                return;
            }
        popup->close();
    });
    const QPoint spot = view->visualRect(item).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, spot, view->viewport()->mapToGlobal(spot));
    QApplication::sendEvent(view->viewport(), &request);
    QTest::qWait(200);
    return menu;
}

}  // namespace qm::explorer::testing
