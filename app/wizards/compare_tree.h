#pragma once
// One of the two compare trees. A row dragged from one tree onto a row of
// the other asks the page to match the two objects; the drag carries the
// block "nubixCompareDragDropCF": the tree it came from and the dragged
// row's index among the page's rows (never a pointer). A drag within one
// tree, onto no row, or onto a row the page cannot match shows no effect.
// Paging keeps the row the user stands on in view on both trees: from the
// row just inside the page's edge it pages from the edge itself.

#include <QByteArray>
#include <QTreeWidget>
#include <functional>

class QMimeData;

namespace qm::wizards {

inline constexpr const char* kCompareDragFormat = "nubixCompareDragDropCF";
// Where an item keeps the index of its row among the page's rows.
inline constexpr int kCompareRowRole = Qt::UserRole + 1;

class CompareTree : public QTreeWidget {
    Q_OBJECT
public:
    // Whether the dragged row (of the other tree) and the row under the drop can be matched.
    using CanMatch = std::function<bool(int draggedRow, int hitRow)>;
    // Matches them; called on a drop.
    using Match = std::function<void(int draggedRow, int hitRow)>;

    CompareTree(const QString& heading, QWidget* parent);
    void setMatching(CanMatch canMatch, Match match);

    // The drag block of the item (what a drag from this tree carries).
    QMimeData* dragData(QTreeWidgetItem* item) const;
    // The page's row of an item.
    static int rowOf(const QTreeWidgetItem* item);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The dragged row and the row under the point, when the drop may match them.
    bool matchable(const QMimeData* data, const QPoint& at, int& dragged, int& hit) const;

    CanMatch canMatch_;
    Match match_;
};

}  // namespace qm::wizards
