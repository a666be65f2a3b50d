#include "link_item.h"

#include <QFontMetrics>
#include <QPainter>

#include "end_symbols.h"
#include "line_routes.h"
#include "core/canvas_model.h"

namespace qm::diagram::links {

namespace {

std::size_t slot(LabelKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

LinkItem::LinkItem() {
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Lines lie under the boxes they join.
    setZValue(-1);
}

void LinkItem::setRoute(const std::vector<Point>& route, PortSide sourceSide, PortSide targetSide) {
    if (route == route_ && sourceSide == sourceSide_ && targetSide == targetSide_) return;
    prepareExtentChange();
    qm::diagram::noteGeometryChange(this);
    route_ = route;
    sourceSide_ = sourceSide;
    targetSide_ = targetSide;
    relayout();
}

void LinkItem::setLook(const Look& look) {
    prepareExtentChange();
    qm::diagram::noteGeometryChange(this);
    look_ = look;
    relayout();
}

void LinkItem::setLabel(LabelKind kind, const QString& text, Point offset) {
    Label& label = labels_[slot(kind)];
    if (label.text == text && label.offset == offset) return;
    prepareExtentChange();
    qm::diagram::noteGeometryChange(this);
    label.text = text;
    label.offset = offset;
    relayout();
}

QString LinkItem::labelText(LabelKind kind) const { return labels_[slot(kind)].text; }

QSize LinkItem::labelSize(const QString& text) const {
    const QFontMetrics metrics(look_.labelFont);
    return metrics.size(0, text);
}

std::optional<QRect> LinkItem::labelRect(LabelKind kind) const {
    const Label& label = labels_[slot(kind)];
    if (label.text.isEmpty() || route_.size() < 2) return std::nullopt;
    LabelContext context;
    context.line = &route_;
    context.phrasesAtEndpoints = look_.phrasesAtEndpoints;
    context.orthogonalLines = look_.orthogonal;
    context.sourceSide = sourceSide_;
    context.targetSide = targetSide_;
    context.sourceEndStyle = look_.sourceEndStyle;
    context.targetEndStyle = look_.targetEndStyle;
    const QSize size = labelSize(label.text);
    const Point at = labelTopLeft(kind, context, size.width(), size.height(), label.offset);
    return QRect(QPoint(at.x, at.y), size);
}

void LinkItem::relayout() {
    QRectF bounds;
    for (const Point& p : route_) bounds |= QRectF(p.x - 25, p.y - 25, 50, 50);
    for (LabelKind kind : {LabelKind::Name, LabelKind::ParentToChild, LabelKind::ChildToParent,
                           LabelKind::ChildCardinality, LabelKind::ParentCardinality}) {
        if (auto rect = labelRect(kind)) bounds |= QRectF(*rect);
    }
    bounds_ = bounds;
    prepare();
    qm::diagram::repaintOnViews(*this);
}

void LinkItem::prepareExtentChange() {
    if (!qm::diagram::repaintBeforeExtentChange(*this)) prepareGeometryChange();
}

QRectF LinkItem::boundingRect() const { return bounds_; }

QPainterPath LinkItem::shape() const {
    QPainterPath path = lineOutline(route_, 4);
    for (LabelKind kind : {LabelKind::Name, LabelKind::ParentToChild, LabelKind::ChildToParent,
                           LabelKind::ChildCardinality, LabelKind::ParentCardinality}) {
        if (auto rect = labelRect(kind)) path.addRect(*rect);
    }
    return path;
}

void LinkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (route_.size() < 2) return;
    if (look_.lightning) {
        LinePen pen = look_.pen;
        if (look_.highlighted) pen.colour = look_.highlightColour;
        const auto bolt = lightningStroke(route_.front(), route_.back());
        paintLine(*painter, std::vector<Point>(bolt.begin(), bolt.end()), pen);
    } else if (look_.shaded) {
        paintShadedLine(*painter, route_, look_.pen.colour, look_.shadedWidth,
                        look_.highlighted ? look_.highlightColour : QColor());
    }
    // The plain line and its ends under one keeping of the painter's state.
    if (!look_.lightning && !look_.shaded)
        paintPrepared(*painter, {&prepared_.line, &prepared_.sourceEnd, &prepared_.targetEnd});
    else
        paintPrepared(*painter, {&prepared_.sourceEnd, &prepared_.targetEnd});
    if (prepared_.labels.empty()) return;
    painter->save();
    painter->setFont(look_.labelFont);
    painter->setPen(look_.labelColour);
    for (const auto& [rect, text] : prepared_.labels) painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

void LinkItem::prepare() {
    prepared_ = Prepared();
    if (route_.size() < 2) return;
    LinePen pen = look_.pen;
    if (look_.highlighted) pen.colour = look_.highlightColour;
    if (!look_.lightning && !look_.shaded)
        prepared_.line = prepareLine(route_, pen, look_.firstHalfStyle, look_.secondHalfStyle);
    prepared_.sourceEnd =
        prepareEndSymbol(endSymbolStrokes(look_.sourceEndStyle, sourceSide_, route_.front(), route_[1]), pen.colour);
    prepared_.targetEnd = prepareEndSymbol(
        endSymbolStrokes(look_.targetEndStyle, targetSide_, route_.back(), route_[route_.size() - 2]), pen.colour);
    for (LabelKind kind : {LabelKind::Name, LabelKind::ParentToChild, LabelKind::ChildToParent,
                           LabelKind::ChildCardinality, LabelKind::ParentCardinality}) {
        if (auto rect = labelRect(kind)) prepared_.labels.emplace_back(*rect, labelText(kind));
    }
}

}  // namespace qm::diagram::links
