#include "drag_outlines.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGraphicsRectItem>
#include <QIODevice>
#include <QMimeData>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/canvas_model.h"

namespace qm::diagram {
namespace {

constexpr quint32 kBlockVersion = 1;
// More outlines than anyone drags at once are a damaged block.
constexpr quint32 kMostSymbols = 100000;

QPointF snapped(QPointF at, QPointF grid) {
    return {std::round(at.x() / grid.x()) * grid.x(), std::round(at.y() / grid.y()) * grid.y()};
}

}  // namespace

QString draggedSymbolsFormat() { return QStringLiteral("application/x-quillmarsh-diagram-symbols"); }

QString canvasIdentity(const CnubixModel& canvas) {
    return QStringLiteral("%1:%2")
        .arg(QCoreApplication::applicationPid())
        .arg(reinterpret_cast<quintptr>(&canvas), 0, 16);
}

QByteArray writeDraggedSymbols(const DraggedSymbols& symbols) {
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.setByteOrder(QDataStream::LittleEndian);
    out << kBlockVersion << symbols.canvas << symbols.start << quint32(symbols.bounds.size());
    for (const QRectF& r : symbols.bounds) out << r;
    return block;
}

std::optional<DraggedSymbols> readDraggedSymbols(const QByteArray& block) {
    if (block.isEmpty()) return std::nullopt;
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_6_0);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 version = 0;
    quint32 count = 0;
    DraggedSymbols symbols;
    in >> version;
    if (version != kBlockVersion) return std::nullopt;
    in >> symbols.canvas >> symbols.start >> count;
    if (in.status() != QDataStream::Ok || count > kMostSymbols) return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        QRectF r;
        in >> r;
        if (in.status() != QDataStream::Ok || !std::isfinite(r.x()) || !std::isfinite(r.y()) ||
            !std::isfinite(r.width()) || !std::isfinite(r.height()))
            return std::nullopt;
        symbols.bounds.push_back(r);
    }
    if (!std::isfinite(symbols.start.x()) || !std::isfinite(symbols.start.y()) || symbols.bounds.empty())
        return std::nullopt;
    return symbols;
}

std::optional<DraggedSymbols> readDraggedSymbols(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(draggedSymbolsFormat())) return std::nullopt;
    return readDraggedSymbols(data->data(draggedSymbolsFormat()));
}

DragOutlines::DragOutlines(CnubixModel& canvas) : canvas_(&canvas) {}

DragOutlines::~DragOutlines() { clear(); }

void DragOutlines::begin(std::optional<DraggedSymbols> symbols) {
    clear();
    symbols_ = std::move(symbols);
}

bool DragOutlines::fromThisCanvas() const {
    return symbols_ && canvas_ != nullptr && symbols_->canvas == canvasIdentity(*canvas_);
}

QPointF DragOutlines::track(QPointF point, bool shift, std::optional<QPointF> grid) {
    if (!symbols_ || canvas_ == nullptr) return point;
    const QPointF first = symbols_->bounds.front().topLeft();
    QPointF offset;
    if (fromThisCanvas()) {
        offset = point - symbols_->start;
        if (shift) {
            // Only the larger direction; with equal sizes the vertical one.
            if (std::abs(offset.x()) > std::abs(offset.y()))
                offset.setY(0);
            else
                offset.setX(0);
        }
    } else {
        offset = point - first;
    }
    if (grid) offset = snapped(first + offset, *grid) - first;
    // No outline goes past the canvas's top or left edge.
    qreal left = std::numeric_limits<qreal>::max();
    qreal top = std::numeric_limits<qreal>::max();
    for (const QRectF& r : symbols_->bounds) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
    }
    offset.setX(std::max(offset.x(), -left));
    offset.setY(std::max(offset.y(), -top));
    if (offset != offset_ || items_.empty()) {
        offset_ = offset;
        if (items_.empty()) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            pen.setCosmetic(true);
            for (std::size_t i = 0; i < symbols_->bounds.size(); ++i) {
                auto* item = new QGraphicsRectItem;
                item->setPen(pen);
                item->setBrush(Qt::NoBrush);
                item->setZValue(std::numeric_limits<qreal>::max());
                // Not a symbol of the diagram: never hit, never selected.
                item->setAcceptedMouseButtons(Qt::NoButton);
                canvas_->addItem(item);
                items_.push_back(item);
            }
        }
        for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setRect(symbols_->bounds[i].translated(offset_));
    }
    return first + offset_;
}

std::vector<QPointF> DragOutlines::landingPoints() const {
    std::vector<QPointF> points;
    if (!fromThisCanvas() || items_.empty()) return points;
    for (const QRectF& r : symbols_->bounds) points.push_back(r.topLeft() + offset_);
    return points;
}

bool DragOutlines::owns(const QGraphicsItem* item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
}

std::vector<QRectF> DragOutlines::shown() const {
    std::vector<QRectF> rects;
    for (const QGraphicsRectItem* item : items_) rects.push_back(item->rect());
    return rects;
}

void DragOutlines::hide() {
    if (canvas_ != nullptr)
        for (QGraphicsRectItem* item : items_) delete item;
    items_.clear();
}

void DragOutlines::clear() {
    hide();
    symbols_.reset();
    offset_ = {};
}

}  // namespace qm::diagram
