#include "explorer/explorer_tree_view.h"

#include <QEvent>
#include <QScrollBar>

namespace qm::shell {

ExplorerTreeView::ExplorerTreeView(QWidget* parent) : QTreeView(parent) {
    // A branch opened or closed moves every row below it.
    connect(this, &QTreeView::expanded, this, [this] { noteOtherChange(); });
    connect(this, &QTreeView::collapsed, this, [this] { noteOtherChange(); });
}

void ExplorerTreeView::setModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
    connections_.clear();
    moving_ = QPersistentModelIndex();
    moved_ = false;
    shapeChanged_ = false;
    QTreeView::setModel(model);
    if (model == nullptr) return;
    connections_ << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ExplorerTreeView::noteMoveComing);
    connections_ << connect(model, &QAbstractItemModel::rowsMoved, this, [this] {
        moved_ = true;
        if (moving_.isValid()) layOutBeforeTheWindowPaints();
    });
    const auto other = [this] { noteOtherChange(); };
    connections_ << connect(model, &QAbstractItemModel::rowsInserted, this, other);
    connections_ << connect(model, &QAbstractItemModel::rowsRemoved, this, other);
    connections_ << connect(model, &QAbstractItemModel::columnsInserted, this, other);
    connections_ << connect(model, &QAbstractItemModel::columnsRemoved, this, other);
    connections_ << connect(model, &QAbstractItemModel::columnsMoved, this, other);
    connections_ << connect(model, &QAbstractItemModel::layoutChanged, this, other);
    connections_ << connect(model, &QAbstractItemModel::modelReset, this, other);
}

void ExplorerTreeView::noteMoveComing(const QModelIndex& parent, int first, int last, const QModelIndex& destination,
                                      int row) {
    const QModelIndex item = model()->index(first, 0, parent);
    // Where the row stands now; a layout still owed for an earlier change is
    // made first, so this is the place the user sees.
    const QRect rect = visualRect(item);
    // What changed before is laid out by now: only what comes between this
    // announcement and the layout that follows the move counts against it.
    const bool another = moving_.isValid();
    shapeChanged_ = false;
    const int siblings = model()->rowCount(parent);
    const bool followable = !another && first == last && parent == destination && uniformRowHeights() &&
                            state() != EditingState &&
                            // The last sibling draws its branch lines otherwise.
                            first != siblings - 1 && row != siblings &&
                            // Open branches would move along with the item.
                            !(isExpanded(item) && model()->hasChildren(item));
    if (!followable) {
        noteOtherChange();
        return;
    }
    moving_ = QPersistentModelIndex(item);
    moved_ = false;
    movingShown_ = rect.isValid();
    movingTop_ = rect.top();
    movingHeight_ = rect.height();
}

void ExplorerTreeView::layOutBeforeTheWindowPaints() {
    // The toolkit lays the tree out on a timer, or when the viewport paints
    // first, from within its paint: a scroll made there is not a scroll of
    // the pixels on the screen. The window's request to paint comes first.
    QWidget* window = this->window();
    if (window == watchedWindow_.data()) return;
    if (watchedWindow_ != nullptr) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window;
    if (window != this) window->installEventFilter(this);
}

bool ExplorerTreeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_.data() && event->type() == QEvent::UpdateRequest && moving_.isValid() && moved_)
        doItemsLayout();
    return QTreeView::eventFilter(watched, event);
}

void ExplorerTreeView::doItemsLayout() {
    if (moving_.isValid() && moved_ && !shapeChanged_ && viewport()->isVisible() && viewport()->updatesEnabled() &&
        !viewport()->testAttribute(Qt::WA_WState_InPaintEvent)) {
        showMoveByShifting();
        return;
    }
    // A layout made between the move's announcement and the move itself
    // still shows the rows as they stood: the move waits for the next one.
    if (!(moving_.isValid() && !moved_ && !shapeChanged_)) {
        moving_ = QPersistentModelIndex();
        moved_ = false;
        shapeChanged_ = false;
    }
    QTreeView::doItemsLayout();
}

void ExplorerTreeView::showMoveByShifting() {
    const QPersistentModelIndex item = moving_;
    moving_ = QPersistentModelIndex();
    moved_ = false;
    shapeChanged_ = false;
    const QScrollBar* down = verticalScrollBar();
    const QScrollBar* across = horizontalScrollBar();
    const int value = down->value();
    const int maximum = down->maximum();
    const int acrossValue = across->value();
    // The toolkit's layout ends by asking for the whole viewport to be
    // painted again; that request is left out here (the viewport refuses
    // requests while its updates are off) and the shift below stands for it.
    // The flag alone is set, as the toolkit sets it, for the viewport only:
    // switching updates back on through setUpdatesEnabled would ask for the
    // whole repaint again.
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTreeView::doItemsLayout();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    const QRect now = visualRect(item);
    const bool sameRows = now.isValid() == movingShown_ && (!movingShown_ || now.height() == movingHeight_);
    if (!sameRows || down->value() != value || down->maximum() != maximum || across->value() != acrossValue) {
        viewport()->update();
        return;
    }
    if (!movingShown_) return;  // moved inside a closed branch: nothing in view changed
    const int height = movingHeight_;
    const int width = viewport()->width();
    // The rows between the two places shift by one row towards the old one;
    // the strip the shift leaves is the item's row (or a row that comes into
    // view), which the scroll has painted.
    QRect band;
    int dy = 0;
    if (now.top() > movingTop_) {
        band = QRect(0, movingTop_, width, now.top() + height - movingTop_);
        dy = -height;
    } else if (now.top() < movingTop_) {
        band = QRect(0, now.top(), width, movingTop_ + height - now.top());
        dy = height;
    }
    band &= viewport()->rect();
    if (!band.isEmpty()) viewport()->scroll(0, dy, band);
    viewport()->update(QRect(0, now.top(), width, height) & viewport()->rect());
    ++shiftedMoves_;
}

}  // namespace qm::shell
