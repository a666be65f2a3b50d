// Dragging a task-panel item: the left button held on a link and moved
// past the drag distance starts a drag that carries the item in the
// panel's own format; dropped on the panel, the item moves to the place
// under the pointer, within its group or into another one. Drags from
// elsewhere are refused: the panel takes items only from itself.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

#include "frame/task_panel.h"
#include "layout/task_panel_section.h"

namespace qm::shell {

bool TaskPanel::dragMouseEvent(QWidget* link, QEvent* event) {
    const Target on = targetOf(link);
    if (on.item < 0) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            pressedLink_ = link;
            pressPos_ = press->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseButtonRelease: pressedLink_ = nullptr; return false;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (pressedLink_ != link || !(move->buttons() & Qt::LeftButton)) return false;
        if ((move->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
            return false;
        pressedLink_ = nullptr;
        dragItem(link, on);
        return true;
    }
    default: return false;
    }
}

void TaskPanel::dragItem(QWidget* link, Target from) {
    const TaskPanelItem& item =
        content_[static_cast<std::size_t>(from.group)].items[static_cast<std::size_t>(from.item)];
    auto* data = new QMimeData;
    data->setData(entryMimeType, taskPanelEntryText(TaskPanelEntry(item)));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (auto* button = qobject_cast<QToolButton*>(link)) {
        drag->setPixmap(link->grab());
        drag->setHotSpot(pressPos_);
        // The button's release went to the drag: it must not stay pressed.
        button->setDown(false);
    }
    dragged_ = from;
    dropped_ = {};
    const unsigned revision = revision_;
    drag->exec(Qt::MoveAction);
    const DropPlace to = dropped_;
    dragged_ = {};
    dropped_ = {};
    // The links are made again only now: the drop was handled while the
    // dragged link's mouse event was still being handled.
    if (revision == revision_ && to.group >= 0) moveItem(from, to);
}

bool TaskPanel::acceptsDrag(const QDropEvent& event) const {
    return event.source() == this && dragged_.item >= 0 && event.mimeData()->hasFormat(entryMimeType);
}

void TaskPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrag(*event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TaskPanel::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrag(*event) || dropPlaceAt(event->position().toPoint()).group < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TaskPanel::dropEvent(QDropEvent* event) {
    const DropPlace place = dropPlaceAt(event->position().toPoint());
    if (!acceptsDrag(*event) || place.group < 0) {
        event->ignore();
        return;
    }
    dropped_ = place;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

TaskPanel::DropPlace TaskPanel::dropPlaceAt(const QPoint& pos) const {
    for (std::size_t g = 0; g < headers_.size(); ++g) {
        const std::vector<QToolButton*>& links = links_[g];
        const int group = static_cast<int>(g);
        const QWidget* header = headers_[g];
        if (QRect(header->mapTo(this, QPoint(0, 0)), header->size()).contains(pos))
            return {group, static_cast<int>(links.size())};
        const QWidget* area = itemAreas_[g];
        if (!area->isVisible() || !QRect(area->mapTo(this, QPoint(0, 0)), area->size()).contains(pos)) continue;
        // The links stand one under the other in either layout.
        int position = 0;
        for (const QToolButton* link : links)
            if (link->mapTo(this, link->rect().center()).y() < pos.y()) ++position;
        return {group, position};
    }
    return {};
}

void TaskPanel::moveItem(Target from, DropPlace to) {
    std::vector<TaskPanelItem>& source = content_[static_cast<std::size_t>(from.group)].items;
    int position = to.position;
    if (to.group == from.group) {
        // Dropped where it is: nothing changes.
        if (position == from.item || position == from.item + 1) return;
        if (position > from.item) --position;
    }
    TaskPanelItem moved = std::move(source[static_cast<std::size_t>(from.item)]);
    source.erase(source.begin() + from.item);
    std::vector<TaskPanelItem>& target = content_[static_cast<std::size_t>(to.group)].items;
    target.insert(target.begin() + position, std::move(moved));
    rebuild();
}

}  // namespace qm::shell
