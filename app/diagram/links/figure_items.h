#pragma once
// The scene item of a free drawing shape. Like the link item it draws what
// its binding hands it.

#include <QColor>
#include <QGraphicsItem>
#include <QImage>
#include <vector>

#include "end_symbols.h"
#include "figure_geometry.h"

namespace qm::diagram::links {

// A rectangle, ellipse, line or polyline, polygon, curve, closed curve or
// picture, drawn from the drawable's stored points.
class ShapeItem : public QGraphicsItem {
public:
    static constexpr int kType = QGraphicsItem::UserType + 41;

    explicit ShapeItem(ShapeKind kind);
    int type() const override { return kType; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ShapeKind kind() const { return kind_; }
    void setPoints(const std::vector<Point>& points);
    const std::vector<Point>& points() const { return points_; }
    void setLine(QColor colour, int width);
    void setFill(QColor colour);  // invalid: not filled
    void setImage(const QImage& image);
    bool canInsertVertex() const { return shapeCanInsertVertex(kind_); }
    bool canDeleteVertex() const { return shapeCanDeleteVertex(kind_, points_.size()); }

private:
    // A picture's top left corner: its first point.
    QPointF imageOrigin() const;

    ShapeKind kind_;
    std::vector<Point> points_;
    QColor lineColour_ = Qt::black;
    int lineWidth_ = 1;
    QColor fill_;
    QImage image_;
};

}  // namespace qm::diagram::links
