// The theme list's entries: square, as wide as the list up to 220 pixels,
// in a frame that is red around the current theme only.

#include <QApplication>
#include <QImage>
#include <QTest>

#include "opf/object.h"
#include "settings/model/theme_previews.h"

namespace qm::pages::model_tests {
namespace {

struct WidthCase {
    int listWidth;
    int side;
};
const WidthCase kWidths[] = {{300, 220}, {220, 220}, {110, 110}, {40, 40}};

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
    }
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
