// What the shaded drawing of a line paints, pixel by pixel, on an image; and
// a line item, changed step by step, paints what one made afresh does.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <functional>
#include <string>

#include "link_item.h"
#include "link_painting.h"

namespace qm::diagram::links {
namespace {

QImage paintShaded(const std::vector<Point>& line, int width, QColor highlight = QColor()) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintShadedLine(painter, line, QColor(0, 0, 0), width, highlight);
    painter.end();
    return image;
}

TEST(LinkPainting, AShadedVerticalRunPaintsOneColumnPerBand) {
    struct Case {
        int width;
        std::vector<int> columns;  // painted from light to dark
    };
    const Case cases[] = {
        {3, {99, 100, 101}},
        {4, {98, 99, 100, 101}},
        {5, {98, 99, 100, 101, 102}},
        {0, {99, 100, 101}},  // no width stored: drawn three wide
    };
    for (const Case& c : cases) {
        const QImage image = paintShaded({{100, 100}, {100, 200}}, c.width);
        int previous = 256;
        for (int x : c.columns) {
            const int grey = qGray(image.pixel(x, 150));
            EXPECT_LT(grey, previous) << "width " << c.width << " column " << x << " darker than the one left of it";
            previous = grey;
        }
        EXPECT_EQ(qGray(image.pixel(c.columns.front() - 1, 150)), 255) << "width " << c.width;
        EXPECT_EQ(qGray(image.pixel(c.columns.back() + 1, 150)), 255) << "width " << c.width;
    }
}

TEST(LinkPainting, RolloverTakesTheOuterBands) {
    const QImage image = paintShaded({{100, 100}, {100, 200}}, 5, QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(98, 150)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(102, 150)), QColor(255, 0, 0));
    EXPECT_NE(QColor(image.pixel(100, 150)), QColor(255, 0, 0));
}

TEST(LinkPainting, AHorizontalRunIsLightAbove) {
    const QImage image = paintShaded({{50, 100}, {250, 100}}, 3);
    EXPECT_GT(qGray(image.pixel(150, 99)), qGray(image.pixel(150, 101)));
}

}  // namespace
}  // namespace qm::diagram::links

namespace qm::diagram::links {
namespace {

TEST(LinkPainting, ABendPaintsTheSameWhicheverWayTheRouteRuns) {
    for (int width : {3, 4, 5}) {
        // Right then down, and up then left, through the bend at (150, 100).
        const QImage forth = paintShaded({{50, 100}, {150, 100}, {150, 200}}, width);
        const QImage back = paintShaded({{150, 200}, {150, 100}, {50, 100}}, width);
        for (int x = 144; x <= 156; ++x)
            for (int y = 94; y <= 106; ++y)
                EXPECT_EQ(forth.pixel(x, y), back.pixel(x, y)) << "width " << width << " at " << x << "," << y;
    }
}

TEST(LinkPainting, TheDiagonalOfABendSplitsItsSquare) {
    // A bend with its horizontal run west and its vertical run south: on
    // the diagonal the horizontal run's band; off it, the nearer run's.
    const QImage image = paintShaded({{50, 100}, {150, 100}, {150, 200}}, 5);
    const auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    // (-2, 2) lies on the diagonal: the horizontal band of offset +2 (darkest).
    EXPECT_EQ(grey(148, 102), grey(120, 102));
    // (-2, -1) is on the horizontal run's side: its band of offset -1.
    EXPECT_EQ(grey(148, 99), grey(120, 99));
    // (1, 2) is on the vertical run's side: its band of offset +1.
    EXPECT_EQ(grey(151, 102), grey(151, 150));
}

// The item painted on an image at a zoom, as the window's paint does.
QImage paintedItem(LinkItem& item, qreal zoom) {
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setWorldTransform(QTransform::fromScale(zoom, zoom));
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// A copy of what the item shows, set on an item made afresh.
void copyInto(const LinkItem& from, LinkItem& into) {
    into.setLook(from.look());
    into.setRoute(from.route(), from.sourceSide(), from.targetSide());
    for (LabelKind kind : {LabelKind::Name, LabelKind::ParentToChild, LabelKind::ChildToParent,
                           LabelKind::ChildCardinality, LabelKind::ParentCardinality}) {
        const std::optional<QRect> at = from.labelRect(kind);
        LinkItem probe;
        probe.setLook(from.look());
        probe.setRoute(from.route(), from.sourceSide(), from.targetSide());
        probe.setLabel(kind, from.labelText(kind));
        const std::optional<QRect> plain = probe.labelRect(kind);
        const Point offset = at && plain ? Point{at->left() - plain->left(), at->top() - plain->top()} : Point{};
        into.setLabel(kind, from.labelText(kind), offset);
    }
}

TEST(LinkPainting, AChangedLineItemPaintsWhatOneMadeAfreshPaints) {
    LinkItem item;
    LinkItem::Look look;
    look.sourceEndStyle = 1;
    look.targetEndStyle = 3;
    item.setLook(look);
    item.setRoute({{40, 60}, {200, 60}, {200, 220}}, PortSide::Right, PortSide::Top);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"as made", [] {}},
        {"moved", [&] { item.setRoute({{60, 40}, {300, 40}, {300, 180}}, PortSide::Right, PortSide::Top); }},
        {"other sides",
         [&] { item.setRoute({{300, 40}, {60, 40}, {60, 180}}, PortSide::Left, PortSide::Bottom); }},
        {"other ends",
         [&] {
             look.sourceEndStyle = 10;
             look.targetEndStyle = 8;
             item.setLook(look);
         }},
        {"halves dashed and dotted",
         [&] {
             look.firstHalfStyle = 1;
             look.secondHalfStyle = 2;
             item.setLook(look);
         }},
        {"wider and coloured",
         [&] {
             look.firstHalfStyle = look.secondHalfStyle = -1;
             look.pen = LinePen{QColor(200, 30, 30), 3, 0};
             item.setLook(look);
         }},
        {"highlighted",
         [&] {
             look.highlighted = true;
             look.highlightColour = QColor(0, 0, 255);
             item.setLook(look);
         }},
        {"named", [&] { item.setLabel(LabelKind::Name, QStringLiteral("orders")); }},
        {"renamed and its name dragged", [&] { item.setLabel(LabelKind::Name, QStringLiteral("items"), {12, -8}); }},
        {"a cardinality", [&] { item.setLabel(LabelKind::ChildCardinality, QStringLiteral("1..n")); }},
        {"shaded",
         [&] {
             look.shaded = true;
             item.setLook(look);
         }},
        {"plain again and moved",
         [&] {
             look.shaded = false;
             look.highlighted = false;
             item.setLook(look);
             item.setRoute({{20, 20}, {20, 250}, {350, 250}}, PortSide::Bottom, PortSide::Left);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        LinkItem fresh;
        copyInto(item, fresh);
        for (qreal zoom : {0.25, 0.5, 1.0, 1.5}) {
            const QImage changed = paintedItem(item, zoom);
            EXPECT_EQ(changed, paintedItem(fresh, zoom)) << step.name << " at " << zoom * 100 << " %";
            QImage blank(changed.size(), changed.format());
            blank.fill(Qt::white);
            EXPECT_NE(changed, blank) << step.name << ": the line is drawn";
        }
    }
}

}  // namespace
}  // namespace qm::diagram::links
