#include "figure_items.h"
#include "core/canvas_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>

namespace qm::diagram::links {

namespace {

QPolygonF polygonFOf(const std::vector<Point>& points) {
    QPolygonF out;
    for (const Point& p : points) out << QPointF(p.x, p.y);
    return out;
}

// A smooth curve through the points (Catmull-Rom as cubic pieces).
QPainterPath curveThrough(const std::vector<Point>& points, bool closed) {
    QPainterPath path;
    const std::size_t n = points.size();
    if (n == 0) return path;
    const auto at = [&](std::ptrdiff_t i) {
        const auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) i = ((i % count) + count) % count;
        i = std::clamp<std::ptrdiff_t>(i, 0, count - 1);
        const Point& p = points[static_cast<std::size_t>(i)];
        return QPointF(p.x, p.y);
    };
    path.moveTo(at(0));
    const auto segments = static_cast<std::ptrdiff_t>(closed ? n : n - 1);
    for (std::ptrdiff_t i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed) path.closeSubpath();
    return path;
}

QRectF pointsBounds(const std::vector<Point>& points) {
    if (points.empty()) return {};
    QRectF r = polygonFOf(points).boundingRect();
    return r;
}

}  // namespace

ShapeItem::ShapeItem(ShapeKind kind) : kind_(kind) { setFlag(QGraphicsItem::ItemIsSelectable, true); }

void ShapeItem::setPoints(const std::vector<Point>& points) {
    prepareGeometryChange();
    qm::diagram::noteGeometryChange(this);
    points_ = points;
}

void ShapeItem::setLine(QColor colour, int width) {
    lineColour_ = colour;
    lineWidth_ = width;
    update();
}

void ShapeItem::setFill(QColor colour) {
    fill_ = colour;
    update();
}

void ShapeItem::setImage(const QImage& image) {
    prepareGeometryChange();
    qm::diagram::noteGeometryChange(this);
    image_ = image;
}

QPointF ShapeItem::imageOrigin() const {
    // A picture made without points stands at the diagram's origin.
    return points_.empty() ? QPointF(0, 0) : QPointF(points_[0].x, points_[0].y);
}

QRectF ShapeItem::boundingRect() const {
    const qreal grow = lineWidth_ + 2;
    if (kind_ == ShapeKind::Image) {
        if (image_.isNull()) return {};
        return QRectF(imageOrigin(), QSizeF(image_.size())).adjusted(-1, -1, 1, 1);
    }
    QRectF r = pointsBounds(points_);
    if (kind_ == ShapeKind::Curve || kind_ == ShapeKind::ClosedCurve)
        r = curveThrough(points_, kind_ == ShapeKind::ClosedCurve).boundingRect();
    return r.adjusted(-grow, -grow, grow, grow);
}

void ShapeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setPen(QPen(lineColour_, std::max(lineWidth_, 0)));
    painter->setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    switch (kind_) {
    case ShapeKind::Rectangle:
    case ShapeKind::Ellipse: {
        const auto rect = shapeRectangle(points_);
        if (!rect) break;
        const QRectF r(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom));
        if (kind_ == ShapeKind::Rectangle) {
            painter->drawRect(r);
        } else {
            painter->drawEllipse(r);
        }
        break;
    }
    case ShapeKind::Line:
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(polygonFOf(points_));
        break;
    case ShapeKind::Polygon: painter->drawPolygon(polygonFOf(points_)); break;
    case ShapeKind::Curve:
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(curveThrough(points_, false));
        break;
    case ShapeKind::ClosedCurve: painter->drawPath(curveThrough(points_, true)); break;
    case ShapeKind::Image:
        if (!image_.isNull()) painter->drawImage(imageOrigin(), image_);
        break;
    case ShapeKind::Unknown: break;
    }
    painter->restore();
}

}  // namespace qm::diagram::links
