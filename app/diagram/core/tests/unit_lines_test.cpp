// The grid of a box, its one-unit lines and check box frames, drawn as
// whole device pixels: sharp in the pen's colour, where the smoothed stroke
// of the same line lies, at least a pixel across at any zoom; and what
// cannot be drawn so (a slanted line, a turned transform) as the smoothed
// stroke draws it.

#include <gtest/gtest.h>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/device_fill.h"

namespace qm::diagram::testing::unit_lines {
namespace {

const QColor kGround(20, 40, 60);
const QColor kPen(200, 180, 40);
const QColor kFill(250, 250, 250);

struct Zoom {
    std::string name;
    QTransform world;
};

// The zooms of the zoom box, each on whole pixels and moved by parts of one.
std::vector<Zoom> zooms() {
    std::vector<Zoom> all;
    for (const qreal zoom : {0.25, 0.5, 0.75, 1.0, 1.5, 2.0})
        for (const QPointF part : {QPointF(0, 0), QPointF(0.3, 0.7), QPointF(0.5, 0.5)})
            all.push_back({std::to_string(int(zoom * 100)) + " %, moved by (" + std::to_string(part.x()) + ", " +
                               std::to_string(part.y()) + ")",
                           QTransform(zoom, 0, 0, zoom, 7 + part.x(), 5 + part.y())});
    return all;
}

QImage ground() {
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(kGround);
    return image;
}

QImage drawnUnder(const QTransform& world, const std::function<void(QPainter&)>& draw) {
    QImage image = ground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setWorldTransform(world);
    draw(p);
    return image;
}

// How much of the pixel the smoothed stroke covers, from its blend of the
// pen's colour over the ground (red differs most between them).
qreal coverage(const QImage& smoothed, int x, int y) {
    return (smoothed.pixelColor(x, y).red() - kGround.red()) / qreal(kPen.red() - kGround.red());
}

int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

struct Line {
    const char* name;
    QLine line;
};

TEST(UnitLines, StraightLinesAreWholePixelsOfThePenWhereTheSmoothedStrokeLies) {
    const std::vector<Line> lines = {{"across", QLine(3, 10, 60, 10)}, {"down", QLine(10, 3, 10, 60)}};
    for (const Zoom& zoom : zooms())
        for (const Line& l : lines) {
            SCOPED_TRACE(zoom.name + ", " + l.name);
            const QImage smoothed = drawnUnder(zoom.world, [&](QPainter& p) {
                p.setPen(QPen(kPen));
                p.drawLine(l.line);
            });
            const QImage drawn =
                drawnUnder(zoom.world, [&](QPainter& p) { drawUnitLinesInDevicePixels(p, &l.line, 1, kPen); });
            int sharp = 0;
            int strayed = 0;
            int missed = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor pixel = drawn.pixelColor(x, y);
                    sharp += pixel == kGround || pixel == kPen ? 0 : 1;
                    const qreal covered = coverage(smoothed, x, y);
                    strayed += pixel == kPen && covered <= 0 ? 1 : 0;
                    missed += pixel != kPen && covered > 0.6 ? 1 : 0;
                }
            EXPECT_EQ(sharp, 0) << "pixels neither of the ground nor of the pen";
            EXPECT_EQ(strayed, 0) << "pixels drawn where the smoothed stroke does not reach";
            EXPECT_EQ(missed, 0) << "pixels the smoothed stroke covers most of, left undrawn";
            // Unbroken along its length, however thin the zoom makes the stroke.
            const QRect along = zoom.world.mapRect(QRectF(QPointF(l.line.p1()), QPointF(l.line.p2())))
                                    .toAlignedRect()
                                    .adjusted(1, 1, -1, -1);
            const bool across = l.line.y1() == l.line.y2();
            const int from = across ? along.left() : along.top();
            const int to = across ? along.right() : along.bottom();
            int gaps = 0;
            for (int at = from; at <= to; ++at) {
                bool found = false;
                for (int off = 0; off < drawn.width() && !found; ++off)
                    found = drawn.pixelColor(across ? at : off, across ? off : at) == kPen;
                gaps += found ? 0 : 1;
            }
            EXPECT_EQ(gaps, 0) << "places along the line with no pixel of it";
        }
}

// Many lines at once, as a box's grid: each as it is drawn alone, and the
// painter left as it was.
TEST(UnitLines, ManyLinesAtOnceAreEachDrawnAsAloneAndThePainterIsLeftAsItWas) {
    const std::vector<QLine> grid = {QLine(2, 8, 70, 8), QLine(2, 20, 70, 20), QLine(30, 6, 30, 22),
                                     QLine(50, 6, 50, 22), QLine(2, 33, 70, 33)};
    for (const Zoom& zoom : zooms()) {
        SCOPED_TRACE(zoom.name);
        const QImage alone = drawnUnder(zoom.world, [&](QPainter& p) {
            for (const QLine& line : grid) drawUnitLinesInDevicePixels(p, &line, 1, kPen);
        });
        const QImage together = drawnUnder(zoom.world, [&](QPainter& p) {
            p.setPen(QPen(Qt::red, 3));
            const QPainter::RenderHints hints = p.renderHints();
            drawUnitLinesInDevicePixels(p, grid.data(), int(grid.size()), kPen);
            EXPECT_EQ(p.worldTransform(), zoom.world);
            EXPECT_EQ(p.pen(), QPen(Qt::red, 3));
            EXPECT_EQ(p.renderHints(), hints);
        });
        EXPECT_EQ(differingPixels(alone, together), 0);
    }
}

// A slanted line, and any line under a transform that turns the painter's
// coordinates, are the smoothed stroke of a one-unit pen.
TEST(UnitLines, WhatCannotLieOnWholePixelsIsTheSmoothedStroke) {
    struct Case {
        const char* name;
        QTransform world;
        QLine line;
    };
    const std::vector<Case> cases = {
        {"a slanted line at 75 %", QTransform(0.75, 0, 0, 0.75, 3.5, 2), QLine(4, 4, 60, 50)},
        {"a slanted line at 100 %", QTransform(), QLine(70, 4, 10, 90)},
        {"a line across under a turned transform", QTransform().translate(60, 10).rotate(30), QLine(0, 10, 50, 10)},
        {"a line down under a sheared transform", QTransform(1, 0, 0.3, 1, 5, 5), QLine(20, 0, 20, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage smoothed = drawnUnder(c.world, [&](QPainter& p) {
            p.setPen(QPen(kPen));
            p.drawLine(c.line);
        });
        const QImage drawn =
            drawnUnder(c.world, [&](QPainter& p) { drawUnitLinesInDevicePixels(p, &c.line, 1, kPen); });
        EXPECT_EQ(differingPixels(smoothed, drawn), 0);
    }
}

// The painter's clip holds for the pixels drawn straight.
TEST(UnitLines, ThePaintersClipHolds) {
    const QLine line(0, 30, 100, 30);
    const QTransform world(0.75, 0, 0, 0.75, 2, 1);
    const QRectF clip(20, 0, 40, 100);
    const QImage drawn = drawnUnder(world, [&](QPainter& p) {
        p.setClipRect(clip);
        drawUnitLinesInDevicePixels(p, &line, 1, kPen);
    });
    const QRect clipped = world.mapRect(clip).toAlignedRect();
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const bool pen = drawn.pixelColor(x, y) == kPen;
            const bool within = clipped.contains(x, y);
            outside += pen && !within ? 1 : 0;
            inside += pen && within ? 1 : 0;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
}

// A check box's frame: filled, its edges whole pixels of the pen over the
// fill, within the reach of the smoothed rectangle, at every zoom.
TEST(UnitLines, ARectangleIsItsFillFramedByWholePixelsOfThePen) {
    const QRect box(6, 6, 9, 9);
    for (const Zoom& zoom : zooms()) {
        SCOPED_TRACE(zoom.name);
        const QImage smoothed = drawnUnder(zoom.world, [&](QPainter& p) {
            p.setPen(QPen(kPen));
            p.setBrush(kFill);
            p.drawRect(box);
        });
        const QImage drawn =
            drawnUnder(zoom.world, [&](QPainter& p) { drawUnitRectInDevicePixels(p, box, kPen, kFill); });
        // The smallest rectangle holding every pixel the smoothed one touches.
        QRect reach;
        for (int y = 0; y < smoothed.height(); ++y)
            for (int x = 0; x < smoothed.width(); ++x)
                if (smoothed.pixelColor(x, y) != kGround) reach |= QRect(x, y, 1, 1);
        int sharp = 0;
        int strayed = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                sharp += pixel == kGround || pixel == kPen || pixel == kFill ? 0 : 1;
                strayed += pixel != kGround && !reach.contains(x, y) ? 1 : 0;
            }
        EXPECT_EQ(sharp, 0) << "pixels of neither the ground, the pen nor the fill";
        EXPECT_EQ(strayed, 0) << "pixels drawn beyond the smoothed rectangle's reach";
        // The middle is filled; a line through it meets the frame's pen on either side.
        const QPoint middle = zoom.world.map(QPointF(box.center()) + QPointF(0.5, 0.5)).toPoint();
        EXPECT_EQ(drawn.pixelColor(middle), kFill);
        for (const int step : {-1, 1}) {
            bool framed = false;
            for (int x = middle.x(); x >= 0 && x < drawn.width() && !framed; x += step)
                framed = drawn.pixelColor(x, middle.y()) == kPen;
            bool capped = false;
            for (int y = middle.y(); y >= 0 && y < drawn.height() && !capped; y += step)
                capped = drawn.pixelColor(middle.x(), y) == kPen;
            EXPECT_TRUE(framed && capped)
                << "an edge of the frame is missing on the " << (step < 0 ? "left or top" : "right or bottom");
        }
    }
}

}  // namespace
}  // namespace qm::diagram::testing::unit_lines
