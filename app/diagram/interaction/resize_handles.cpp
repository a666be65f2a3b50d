#include "resize_handles.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/property_values.h"
#include "core/symbol.h"
#include "diagram_commands.h"
#include "diagram_view.h"
#include "nbx/drawables.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {
namespace {

constexpr qreal kHandlePixels = 6;
// A press this many pixels outside the box beside a handle still takes it
// (inside, the box's rows are pressed).
constexpr qreal kGripPixels = 2;

qreal handleZoomOf(const CnubixView& view) { return view.magnification() / 100.0; }

bool showsHandles(const CnubixView& view) { return view.magnification() >= kHandlesZoomLimit; }

CnubixComponentRectBase* boxOfDrawable(const CnubixView& view, std::uint32_t id) {
    const opf::object* diagram = view.canvas().diagram();
    const opf::object* drawable = diagram != nullptr && diagram->model() != nullptr ? diagram->model()->find_object(id)
                                                                                     : nullptr;
    return dynamic_cast<CnubixComponentRectBase*>(view.canvas().componentForDrawable(drawable));
}

}  // namespace

std::vector<std::pair<Handle, QRectF>> handleRects(const QRectF& box, qreal zoom) {
    const qreal s = kHandlePixels / std::max<qreal>(zoom, 0.01);
    const qreal midX = box.center().x() - s / 2;
    const qreal midY = box.center().y() - s / 2;
    const qreal right = box.right() - s;
    const qreal bottom = box.bottom() - s;
    auto square = [s](qreal x, qreal y) { return QRectF(x, y, s, s); };
    return {
        {Handle::topLeft, square(box.left(), box.top())}, {Handle::top, square(midX, box.top())},
        {Handle::topRight, square(right, box.top())},     {Handle::right, square(right, midY)},
        {Handle::bottomRight, square(right, bottom)},     {Handle::bottom, square(midX, bottom)},
        {Handle::bottomLeft, square(box.left(), bottom)}, {Handle::left, square(box.left(), midY)},
    };
}

Handle handleAt(const QRectF& box, QPointF scenePoint, qreal zoom) {
    const qreal grip = kGripPixels / std::max<qreal>(zoom, 0.01);
    for (const auto& [handle, rect] : handleRects(box, zoom))
        if (rect.contains(scenePoint) ||
            (rect.adjusted(-grip, -grip, grip, grip).contains(scenePoint) && !box.contains(scenePoint)))
            return handle;
    return Handle::none;
}

Qt::CursorShape handleCursor(Handle handle) {
    switch (handle) {
    case Handle::topLeft:
    case Handle::bottomRight: return Qt::SizeFDiagCursor;
    case Handle::topRight:
    case Handle::bottomLeft: return Qt::SizeBDiagCursor;
    case Handle::top:
    case Handle::bottom: return Qt::SizeVerCursor;
    case Handle::left:
    case Handle::right: return Qt::SizeHorCursor;
    case Handle::none: break;
    }
    return Qt::ArrowCursor;
}

QRectF resizedRect(const QRectF& start, Handle handle, QPointF delta, QSizeF minimum) {
    qreal left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    const bool movesLeft = handle == Handle::topLeft || handle == Handle::left || handle == Handle::bottomLeft;
    const bool movesRight = handle == Handle::topRight || handle == Handle::right || handle == Handle::bottomRight;
    const bool movesTop = handle == Handle::topLeft || handle == Handle::top || handle == Handle::topRight;
    const bool movesBottom = handle == Handle::bottomLeft || handle == Handle::bottom || handle == Handle::bottomRight;
    // The side dragged stops at the minimum and at the canvas's edge.
    if (movesLeft) left = std::clamp(left + delta.x(), 0.0, std::max(0.0, right - minimum.width()));
    if (movesRight) right = std::max(right + delta.x(), left + minimum.width());
    if (movesTop) top = std::clamp(top + delta.y(), 0.0, std::max(0.0, bottom - minimum.height()));
    if (movesBottom) bottom = std::max(bottom + delta.y(), top + minimum.height());
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool resizeBox(CnubixComponentRectBase& box, const QRectF& rect, Refusal* refusal) {
    opf::object* figure = box.drawable();
    opf::model* m = figure != nullptr ? figure->model() : nullptr;
    if (m == nullptr) return false;
    const QRect now = box.boxRect().toRect();
    const QRect to = rect.toRect();
    if (now == to) return false;
    opf::transaction_object transaction(m, "Resize Graphics");
    bool written = true;
    if (to.topLeft() != now.topLeft()) written = box.writePosition(to.x(), to.y());
    if (written && to.width() != now.width())
        written = figure->set_property(box.widthPropertyId(), opf::int_property(to.width()));
    if (written && to.height() != now.height())
        written = figure->set_property(box.heightPropertyId(), opf::int_property(to.height()));
    if (written && transaction.commit()) return true;
    if (refusal != nullptr) refusal->message = QStringLiteral("The symbol could not take that size; nothing was changed.");
    return false;
}

std::vector<CnubixComponentRectBase*> boxesWithHandles(const CnubixView& view) {
    std::vector<CnubixComponentRectBase*> boxes;
    if (!showsHandles(view)) return boxes;
    for (QGraphicsItem* item : view.canvas().selectedItems())
        if (auto* box = dynamic_cast<CnubixComponentRectBase*>(item);
            box != nullptr && box->parentItem() == nullptr && box->isVisible() && box->drawable() != nullptr)
            boxes.push_back(box);
    return boxes;
}

void paintHandles(const CnubixView& view, QPainter& painter, const QRectF& exposed) {
    const std::vector<CnubixComponentRectBase*> boxes = boxesWithHandles(view);
    if (boxes.empty()) return;
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QColor(0, 120, 215));
    for (CnubixComponentRectBase* box : boxes) {
        if (!box->boxRect().intersects(exposed)) continue;
        for (const auto& [handle, rect] : handleRects(box->boxRect(), handleZoomOf(view))) painter.drawRect(rect);
    }
    painter.restore();
}

bool ResizeDrag::begin(CnubixView& view, QPointF scenePoint) {
    (void)finish(false, nullptr);
    for (CnubixComponentRectBase* box : boxesWithHandles(view)) {
        const Handle handle = handleAt(box->boxRect(), scenePoint, handleZoomOf(view));
        if (handle == Handle::none) continue;
        view_ = &view;
        drawableId_ = box->drawable()->id();
        handle_ = handle;
        press_ = scenePoint;
        start_ = rect_ = box->boxRect();
        outline_ = new QGraphicsRectItem(rect_);
        outline_->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
        outline_->setZValue(1e9);
        view.canvas().addItem(outline_);
        return true;
    }
    return false;
}

void ResizeDrag::moveTo(QPointF scenePoint) {
    if (!active()) return;
    rect_ = resizedRect(start_, handle_, scenePoint - press_);
    if (outline_ != nullptr) outline_->setRect(rect_);
}

bool ResizeDrag::finish(bool keep, Refusal* refusal) {
    if (!active()) return true;
    delete std::exchange(outline_, nullptr);
    const std::uint32_t id = std::exchange(drawableId_, 0);
    CnubixComponentRectBase* box = view_ != nullptr ? boxOfDrawable(*view_, id) : nullptr;
    // A box gone meanwhile (an undo, a script) takes nothing.
    if (!keep || box == nullptr || rect_.toRect() == box->boxRect().toRect()) return true;
    return resizeBox(*box, rect_, refusal);
}

Qt::CursorShape ResizeDrag::cursorAt(const CnubixView& view, QPointF scenePoint, bool* onHandle) {
    for (CnubixComponentRectBase* box : boxesWithHandles(view))
        if (const Handle handle = handleAt(box->boxRect(), scenePoint, handleZoomOf(view)); handle != Handle::none) {
            if (onHandle != nullptr) *onHandle = true;
            return handleCursor(handle);
        }
    if (onHandle != nullptr) *onHandle = false;
    return Qt::ArrowCursor;
}

}  // namespace qm::diagram::interaction
