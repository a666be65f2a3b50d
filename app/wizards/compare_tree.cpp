#include "compare_tree.h"

#include <QDataStream>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIODevice>
#include <QItemSelectionModel>
#include <QMimeData>
#include <utility>

namespace qm::wizards {

CompareTree::CompareTree(const QString& heading, QWidget* parent) : QTreeWidget(parent) {
    setHeaderLabels({heading});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

void CompareTree::setMatching(CanMatch canMatch, Match match) {
    canMatch_ = std::move(canMatch);
    match_ = std::move(match);
}

int CompareTree::rowOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, kCompareRowRole).toInt() : -1;
}

QModelIndex CompareTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if ((action == MovePageUp || action == MovePageDown) && current.isValid()) {
        const QRect area = viewport()->rect();
        const QModelIndex top = indexAt(QPoint(1, 1));
        // The last row wholly shown.
        QModelIndex last = indexAt(QPoint(1, area.bottom() - 1));
        if (last.isValid() && visualRect(last).bottom() > area.bottom()) last = indexAbove(last);
        const QModelIndex edge = action == MovePageUp ? top : last;
        const QModelIndex inside = action == MovePageUp ? indexBelow(top) : indexAbove(last);
        if (edge.isValid() && inside == current) {
            // Paged from the edge row, as if the user stood there.
            selectionModel()->setCurrentIndex(edge, QItemSelectionModel::NoUpdate);
            const QModelIndex moved = QTreeWidget::moveCursor(action, modifiers);
            selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
            return moved;
        }
    }
    return QTreeWidget::moveCursor(action, modifiers);
}

QStringList CompareTree::mimeTypes() const { return {kCompareDragFormat}; }

QMimeData* CompareTree::dragData(QTreeWidgetItem* item) const {
    auto* data = new QMimeData;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << objectName() << static_cast<qint32>(rowOf(item));
    data->setData(kCompareDragFormat, block);
    return data;
}

QMimeData* CompareTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // The tree's current item is the one dragged.
    QTreeWidgetItem* dragged = currentItem() != nullptr ? currentItem() : (items.isEmpty() ? nullptr : items.front());
    return dragged != nullptr ? dragData(dragged) : nullptr;
}

bool CompareTree::matchable(const QMimeData* data, const QPoint& at, int& dragged, int& hit) const {
    if (data == nullptr || !data->hasFormat(kCompareDragFormat) || !canMatch_) return false;
    QByteArray block = data->data(kCompareDragFormat);
    QDataStream in(&block, QIODevice::ReadOnly);
    QString from;
    qint32 row = -1;
    in >> from >> row;
    if (in.status() != QDataStream::Ok || from == objectName() || row < 0) return false;
    QTreeWidgetItem* under = itemAt(at);
    if (under == nullptr) return false;
    dragged = row;
    hit = rowOf(under);
    return canMatch_(dragged, hit);
}

void CompareTree::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && event->mimeData()->hasFormat(kCompareDragFormat) && event->source() != this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CompareTree::dragMoveEvent(QDragMoveEvent* event) {
    int dragged = -1;
    int hit = -1;
    if (matchable(event->mimeData(), event->position().toPoint(), dragged, hit)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CompareTree::dropEvent(QDropEvent* event) {
    int dragged = -1;
    int hit = -1;
    if (!matchable(event->mimeData(), event->position().toPoint(), dragged, hit)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (match_) match_(dragged, hit);
}

}  // namespace qm::wizards
