#pragma once
// The scene item of one line between two boxes: its route, the symbols at
// both ends and the labels along it. What it shows is handed to it (by the
// relation, note-link or inherits-link binding); the item only draws.

#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "link_geometry.h"
#include "link_painting.h"
#include "relation_labels.h"

namespace qm::diagram::links {

class LinkItem : public QGraphicsItem {
public:
    // Scene item type of links, for the scene's hit tests.
    static constexpr int kType = QGraphicsItem::UserType + 40;

    struct Look {
        LinePen pen;
        int firstHalfStyle = -1;  // pen styles of the two halves; -1 both: one piece
        int secondHalfStyle = -1;
        bool shaded = false;       // the diagram's "Draw 3D"
        int shadedWidth = 4;       // its "3D Width"
        bool highlighted = false;  // rollover
        QColor highlightColour = Qt::black;
        int sourceEndStyle = 0;
        int targetEndStyle = 0;
        bool lightning = false;  // the stroke of note links
        bool orthogonal = true;
        bool phrasesAtEndpoints = false;
        QFont labelFont;
        QColor labelColour = Qt::black;
    };

    LinkItem();

    int type() const override { return kType; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setRoute(const std::vector<Point>& route, PortSide sourceSide, PortSide targetSide);
    const std::vector<Point>& route() const { return route_; }
    PortSide sourceSide() const { return sourceSide_; }
    PortSide targetSide() const { return targetSide_; }

    void setLook(const Look& look);
    const Look& look() const { return look_; }

    // A label's text (empty: no label) and the offset the user dragged it by.
    void setLabel(LabelKind kind, const QString& text, Point offset = {});
    QString labelText(LabelKind kind) const;
    // Where a label is drawn (its top-left corner), empty without it.
    std::optional<QRect> labelRect(LabelKind kind) const;

private:
    struct Label {
        QString text;
        Point offset;
    };
    // Before the line's extent changes: its old extent repainted (see
    // repaintBeforeExtentChange), relayout() repaints the new one.
    void prepareExtentChange();
    // The extent from the route and labels, and the new extent repainted.
    void relayout();
    void prepare();
    QSize labelSize(const QString& text) const;

    std::vector<Point> route_;
    PortSide sourceSide_ = PortSide::None;
    PortSide targetSide_ = PortSide::None;
    Look look_;
    std::array<Label, 5> labels_;
    QRectF bounds_;
    // What a paint hands the painter, made once for the route, look and
    // labels it has (a line of many drawn every frame of a zoom or scroll).
    struct Prepared {
        PreparedStrokes line;  // empty for a shaded or lightning line, drawn as it is painted
        PreparedStrokes sourceEnd;
        PreparedStrokes targetEnd;
        std::vector<std::pair<QRect, QString>> labels;
    };
    Prepared prepared_;
};

}  // namespace qm::diagram::links
