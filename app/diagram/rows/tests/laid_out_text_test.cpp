// A text drawn from the layout kept of it looks exactly as the painter
// draws it, at every zoom of the zoom box and for every way the rows draw
// texts; a changed text, font or rectangle is laid out anew, and the
// layouts keep to their budget.

#include <gtest/gtest.h>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <ostream>

#include "laid_out_text.h"

namespace qm::diagram::rows {
namespace {

constexpr double kZooms[] = {0.25, 0.35, 0.5, 0.6, 0.75, 0.85, 1.0, 1.1, 1.5, 1.75, 2.0};

struct TextCase {
    const char* name;
    QRect rect;
    int flags;
    QString text;
    bool elide;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

const TextCase kCases[] = {
    {"OneLine", QRect(3, 4, 120, 15), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, "CUSTOMER_ID", false},
    {"OddHeight", QRect(5, 7, 61, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, "VARCHAR(255)", false},
    {"WiderThanItsCell", QRect(2, 3, 30, 15), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
     "A_NAME_FAR_LONGER_THAN_ITS_CELL", false},
    {"Elided", QRect(2, 3, 70, 16), Qt::AlignLeft | Qt::AlignVCenter, "ORDER_LINE_DESCRIPTION", true},
    {"CutToItsCell", QRect(2, 3, 50, 9), Qt::AlignLeft | Qt::AlignVCenter, "cut off below and right", false},
    {"Wrapped", QRect(4, 2, 90, 60), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
     "a comment of several words that wraps over more than one line", false},
    {"WrappedAndCut", QRect(4, 2, 90, 22), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
     "a comment of several words that wraps over more than one line", false},
    {"LineBreaksAndTabs", QRect(4, 2, 150, 60), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
     "first line\nsecond\tline\r\nthird", false},
    {"CentredName", QRect(7, 2, 140, 17), Qt::AlignHCenter | Qt::AlignVCenter, "ORDERS", false},
    {"CentredTooWide", QRect(7, 2, 40, 17), Qt::AlignHCenter | Qt::AlignVCenter, "ORDER_LINES_ARCHIVE", false},
    {"KeyMarks", QRect(1, 1, 21, 15), Qt::AlignLeft | Qt::TextDontClip, "PUF", false},
    {"NotLatin", QRect(2, 2, 160, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
     QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e \xce\xb1\xce\xb2\xce\xb3 \xd0\xb4\xd0\xb0"), false},
};

QFont fontOf(int points, bool bold = false, bool underline = false, bool italic = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setItalic(italic);
    return f;
}

// What `draw` draws at a zoom into a fresh image of `width` by `height`
// units, in the font, with the rows' hints and a text colour.
QImage drawnBy(const std::function<void(QPainter&)>& draw, const QFont& font, double zoom, int width, int height) {
    QImage image(static_cast<int>(std::ceil(width * zoom)) + 4, static_cast<int>(std::ceil(height * zoom)) + 4,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Never on whole units: the boxes stand anywhere inside a pixel.
    p.setWorldTransform(QTransform(zoom, 0, 0, zoom, 0.37, 0.61));
    p.setFont(font);
    p.setPen(QColor(20, 30, 40));
    draw(p);
    return image;
}

// The text drawn at a zoom into a fresh image, by the painter or from the
// kept layout.
QImage drawn(const TextCase& c, const QFont& font, double zoom, bool kept) {
    LaidOutTexts& texts = LaidOutTexts::instance();
    texts.setEnabled(kept);
    const QImage image =
        drawnBy([&](QPainter& p) { texts.draw(p, c.rect, c.flags, c.text, c.elide); }, font, zoom, 220, 90);
    texts.setEnabled(true);
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int differing = 0;
    for (int row = 0; row < a.height(); ++row)
        for (int col = 0; col < a.width(); ++col) differing += a.pixel(col, row) != b.pixel(col, row) ? 1 : 0;
    return differing;
}

bool anyInk(const QImage& image) {
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            if (qAlpha(image.pixel(col, row)) != 0) return true;
    return false;
}

class LaidOutTextTest : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override { LaidOutTexts::instance().clear(); }
    void TearDown() override {
        LaidOutTexts::instance().setEnabled(true);
        LaidOutTexts::instance().setBudget(qint64(64) * 1024 * 1024);
        LaidOutTexts::instance().clear();
    }
};

TEST_P(LaidOutTextTest, LooksAsThePainterDrawsItAtEveryZoom) {
    const TextCase& c = GetParam();
    const QFont fonts[] = {fontOf(9), fontOf(10, true), fontOf(8, false, true, true), fontOf(16)};
    for (const QFont& font : fonts) {
        for (double zoom : kZooms) {
            SCOPED_TRACE(testing::Message() << font.toString().toStdString() << " at " << zoom);
            const QImage painted = drawn(c, font, zoom, false);
            ASSERT_TRUE(anyInk(painted));
            const std::uint64_t made = LaidOutTexts::instance().layoutsMade();
            EXPECT_EQ(differingPixels(drawn(c, font, zoom, true), painted), 0);
            // Made at the first zoom, the layout serves every other one.
            EXPECT_EQ(LaidOutTexts::instance().layoutsMade(), made + (zoom == kZooms[0] ? 1 : 0));
            EXPECT_EQ(differingPixels(drawn(c, font, zoom, true), painted), 0) << "drawn again from it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LaidOutTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line drawn from a point on its baseline (a category's title, a label)
// looks as the painter draws it from that point, at every zoom; a text the
// painter breaks or spaces itself goes to the painter.
TEST(LaidOutTexts, ALineDrawnFromAPointLooksAsThePainterDrawsIt) {
    LaidOutTexts& texts = LaidOutTexts::instance();
    texts.clear();
    const QString lines[] = {QStringLiteral("Key Columns"), QStringLiteral("Comment:"), QStringLiteral("i"),
                             QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e \xce\xb1\xce\xb2\xce\xb3 \xd0\xb4\xd0\xb0"),
                             QStringLiteral("two\nlines"), QStringLiteral("a\ttab")};
    const QFont fonts[] = {fontOf(9), fontOf(10, true), fontOf(8, false, true, true), fontOf(16)};
    const QPoint baseline(6, 17);
    const auto drawnAt = [&](const QString& text, const QFont& font, double zoom, bool kept) {
        return drawnBy(
            [&](QPainter& p) {
                if (kept)
                    texts.drawAt(p, baseline, text);
                else
                    p.drawText(baseline, text);
            },
            font, zoom, 240, 40);
    };
    for (const QString& text : lines)
        for (const QFont& font : fonts)
            for (double zoom : kZooms) {
                SCOPED_TRACE(testing::Message() << text.toStdString() << " in " << font.toString().toStdString()
                                                << " at " << zoom);
                const QImage painted = drawnAt(text, font, zoom, false);
                ASSERT_TRUE(anyInk(painted));
                EXPECT_EQ(differingPixels(drawnAt(text, font, zoom, true), painted), 0);
                const std::uint64_t made = texts.layoutsMade();
                EXPECT_EQ(differingPixels(drawnAt(text, font, zoom, true), painted), 0) << "drawn again";
                EXPECT_EQ(texts.layoutsMade(), made) << "from the layout made before";
            }
    texts.clear();
}

TEST(LaidOutTexts, AChangedTextFontOrRectangleIsLaidOutAnew) {
    LaidOutTexts& texts = LaidOutTexts::instance();
    texts.clear();
    const TextCase base = kCases[0];
    const std::function<TextCase(TextCase)> changes[] = {
        [](TextCase c) { c.text = "CUSTOMER_NO"; return c; },
        [](TextCase c) { c.rect.setWidth(c.rect.width() + 1); return c; },
        [](TextCase c) { c.rect.setHeight(c.rect.height() + 3); return c; },
        [](TextCase c) { c.flags = Qt::AlignLeft | Qt::AlignVCenter; return c; },
        [](TextCase c) { c.elide = true; c.rect.setWidth(40); return c; },
    };
    const QImage before = drawn(base, fontOf(9), 1.0, true);
    for (const auto& change : changes) {
        const TextCase changed = change(base);
        const std::uint64_t made = texts.layoutsMade();
        const QImage now = drawn(changed, fontOf(9), 1.0, true);
        EXPECT_EQ(texts.layoutsMade(), made + 1);
        EXPECT_EQ(differingPixels(now, drawn(changed, fontOf(9), 1.0, false)), 0);
    }
    EXPECT_GT(differingPixels(drawn(changes[0](base), fontOf(9), 1.0, true), before), 0) << "the new text shows";
    // Another font: another layout, drawn in that font.
    const std::uint64_t made = texts.layoutsMade();
    const QImage bold = drawn(base, fontOf(9, true), 1.0, true);
    EXPECT_EQ(texts.layoutsMade(), made + 1);
    EXPECT_GT(differingPixels(bold, before), 0);
    EXPECT_EQ(differingPixels(bold, drawn(base, fontOf(9, true), 1.0, false)), 0);
}

TEST(LaidOutTexts, KeepToTheirBudgetDroppingTheOnesDrawnLongestAgo) {
    LaidOutTexts& texts = LaidOutTexts::instance();
    texts.clear();
    texts.setBudget(20 * 1024);
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setFont(fontOf(9));
    const QRect cell(0, 0, 150, 15);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    for (int i = 0; i < 200; ++i) texts.draw(p, cell, flags, QStringLiteral("COLUMN_%1").arg(i));
    EXPECT_LE(texts.used(), texts.budget());
    EXPECT_GT(texts.count(), 5);
    EXPECT_LT(texts.count(), 200);
    // The last one drawn is kept; the first went long ago.
    std::uint64_t made = texts.layoutsMade();
    texts.draw(p, cell, flags, QStringLiteral("COLUMN_199"));
    EXPECT_EQ(texts.layoutsMade(), made);
    texts.draw(p, cell, flags, QStringLiteral("COLUMN_0"));
    EXPECT_EQ(texts.layoutsMade(), made + 1);
    p.end();
    texts.setBudget(qint64(64) * 1024 * 1024);
    texts.clear();
}

TEST(LaidOutTexts, WhatItDoesNotLayOutThePainterDraws) {
    // Other alignments, and a text of length variants (one the painter
    // picks a variant of as it draws), go to the painter as they are.
    LaidOutTexts& texts = LaidOutTexts::instance();
    texts.clear();
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(fontOf(9));
    const std::uint64_t made = texts.layoutsMade();
    texts.draw(p, QRect(0, 0, 150, 15), Qt::AlignLeft, QString("LONG VARIANT") + QChar(ushort(0x9c)) + "SHORT");
    texts.draw(p, QRect(0, 0, 150, 15), Qt::AlignRight, QStringLiteral("RIGHT"));
    EXPECT_EQ(texts.layoutsMade(), made);
    p.end();
    EXPECT_TRUE(anyInk(image));
}

}  // namespace
}  // namespace qm::diagram::rows
