#pragma once
// The view of an explorer tree. An item renamed or restored moves to its
// place among its siblings by name; the tree view of the toolkit answers a
// move by painting every row in view again, and each row asks its object's
// completeness afresh (the answers are thrown away when a change ends). Here
// the rows between the item's old and new places, which only shift by one
// row, are moved on the screen as they are, and only the item's row and any
// row the shift brings into view are painted. The move is laid out when
// the window asks to paint, before any of its widgets paints: laid out from
// within the viewport's own paint, a scroll would not move the screen's
// pixels.
// A move the shift cannot follow exactly falls back to the full repaint: more
// than one change to the tree's shape before the layout, an item that carries
// open branches, the last sibling (its branch lines differ), rows of
// differing heights, an open editor, a scroll the layout itself made.

#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

namespace qm::shell {

class ExplorerTreeView : public QTreeView {
public:
    explicit ExplorerTreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void doItemsLayout() override;

    // How many moves were shown by shifting rows, not by a full repaint.
    int shiftedMoves() const { return shiftedMoves_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteMoveComing(const QModelIndex& parent, int first, int last, const QModelIndex& destination, int row);
    void noteOtherChange() { shapeChanged_ = true; }
    void layOutBeforeTheWindowPaints();
    void showMoveByShifting();

    QList<QMetaObject::Connection> connections_;
    QPointer<QWidget> watchedWindow_;  // whose requests to paint lay a move out first
    QPersistentModelIndex moving_;     // the item of the one move since the last layout
    bool moved_ = false;               // that move made, not only announced
    bool movingShown_ = false;         // its row laid out (no closed branch above it)
    int movingTop_ = 0;                // where its row stood before the move
    int movingHeight_ = 0;
    bool shapeChanged_ = false;  // a change the shift cannot follow came since the last layout
    int shiftedMoves_ = 0;
};

}  // namespace qm::shell
