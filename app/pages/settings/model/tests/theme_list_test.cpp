// The theme list's entries: square, as wide as the list up to 220 pixels,
// in a frame that is red around the current theme only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "opf/object.h"
#include "settings/model/theme_previews.h"

namespace qm::pages::model_tests {
namespace {

struct WidthCase {
    int listWidth;
    int side;
    int scale;        // the preview scale
    int previewSide;  // the picture of the sample's 440 units at that scale
};
const WidthCase kWidths[] = {{300, 220, 80, 220}, {220, 220, 80, 220}, {110, 110, 40, 110}, {40, 40, 14, 38}};

TEST(ThemeList, EntriesAreSquaresAsWideAsTheListUpTo220Pixels) {
    for (const WidthCase& c : kWidths) {
        CnubixThemeListCtrl list;
        list.setFrameStyle(0);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.resize(c.listWidth, 500);
        list.addTheme("Default", nullptr, {});
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.entrySide(), c.side) << c.listWidth;
        EXPECT_EQ(list.visualItemRect(list.item(0)).height(), c.side) << c.listWidth;
        EXPECT_EQ(list.previewScale(), c.scale) << c.listWidth;
        EXPECT_EQ(list.previewSide(), c.previewSide) << c.listWidth;
    }
}

TEST(ThemeList, PreviewsAreDrawnAgainOnlyWhenTheirScaleChanges) {
    // The list is a child, as on its page: a child's resize is its own at once, while a window's
    // waits for the X server, whose answer to an earlier resize can arrive after the next one.
    QWidget page;
    page.resize(400, 520);
    CnubixThemeListCtrl list(&page);
    list.setFrameStyle(0);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(300, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    int rebuilds = 0;
    QObject::connect(&list, &CnubixThemeListCtrl::previewSizeChanged, [&rebuilds] { ++rebuilds; });
    struct Step {
        int width;
        int rebuilds;  // counted so far
    };
    // Wider than 220 is the same scale; 219 pixels is scale 79; 218 is still 79.
    for (const Step& step : {Step{250, 0}, Step{221, 0}, Step{219, 1}, Step{218, 1}, Step{110, 2}}) {
        list.resize(step.width, 500);
        QApplication::processEvents();
        EXPECT_EQ(rebuilds, step.rebuilds) << step.width;
    }
}

TEST(ThemeList, AnEntryShowsThePictureFromItsTopLeftUncropped) {
    CnubixThemeListCtrl list;
    list.setFrameStyle(0);
    list.setFrameWidth(6);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(300, 500);
    // A picture larger than the frame leaves room for: its right part is not drawn.
    QImage picture(220, 220, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 220; ++y)
        for (int x = 200; x < 220; ++x) picture.setPixelColor(x, y, Qt::green);
    list.addTheme("Default", nullptr, picture);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.viewport()->grab().toImage();
    const QRect entry = list.visualItemRect(list.item(0));
    EXPECT_EQ(shot.pixelColor(entry.left() + 6, entry.top() + 6), QColor(Qt::blue)) << "the picture's top left";
    EXPECT_EQ(shot.pixelColor(entry.left() + 6 + 195, entry.center().y()), QColor(Qt::blue)) << "drawn at its own size";
}

TEST(ThemeList, OnlyTheCurrentThemesEntryHasTheRedFrame) {
    // Two stand-in themes: the list only compares them.
    auto* first = reinterpret_cast<opf::object*>(0x10);
    auto* second = reinterpret_cast<opf::object*>(0x20);
    CnubixThemeListCtrl list;
    list.setFrameWidth(6);
    list.resize(240, 500);
    QImage white(100, 100, QImage::Format_ARGB32);
    white.fill(Qt::white);
    list.addTheme("First", first, white);
    list.addTheme("Second", second, white);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto frameColour = [&list](int row) {
        const QImage shot = list.viewport()->grab().toImage();
        const QRect entry = list.visualItemRect(list.item(row));
        return shot.pixelColor(entry.left() + 3, entry.center().y());
    };
    EXPECT_NE(frameColour(0), QColor(255, 0, 0)) << "no current theme: no red frame";
    list.setCurrentTheme(second);
    EXPECT_EQ(frameColour(1), QColor(255, 0, 0));
    EXPECT_EQ(frameColour(0), QColor(150, 150, 150));
}

}  // namespace
}  // namespace qm::pages::model_tests
