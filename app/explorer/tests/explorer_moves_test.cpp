// An item of the model explorer that moves to its place by name (renamed,
// or a rename undone): the rows between its old and new places shift on the
// screen as they are, and only the rows the shift leaves are painted; what
// the screen shows is what a fresh paint of the tree draws.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <string>
#include <utility>
#include <vector>

#include "application/nubix_singleton.h"
#include "explorer/explorer_tree_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
// Named: a unity batch puts this file beside others with names of their own.
namespace explorer_moves {

constexpr std::uint32_t kName = 1;
constexpr int kTables = 60;

std::string tableName(int t) { return (t < 10 ? "T0" : "T") + std::to_string(t); }

// Until the rename has gone through the tree: its name, its move among its
// siblings (made soon after), the layout and the paint.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

// The area the viewport painted since it was last asked.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
    ~PaintedArea() override {
        if (viewport_ != nullptr) viewport_->removeEventFilter(this);
    }
    QRegion take() { return std::exchange(painted_, QRegion()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport_ && event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* viewport_;
    QRegion painted_;
};

class ExplorerMovesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        std::vector<std::string> names;
        for (int t = 0; t < kTables; ++t) names.push_back(tableName(t));
        ASSERT_TRUE(showModelOfTables(names));
        tree_ = dynamic_cast<ExplorerTreeView*>(objectsTree());
        ASSERT_NE(tree_, nullptr);
        const QAbstractItemModel& items = *tree_->model();
        for (int row = 0; row < items.rowCount(); ++row)
            if (items.index(row, 0).data().toString() == "Table") tables_ = items.index(row, 0);
        ASSERT_TRUE(tables_.isValid());
        tree_->expand(tables_);
        settle();
    }

    // Shows the table's row at the top of the tree.
    void scrollToTop(const std::string& name) {
        const QStringList rows = rowsUnder({"Table"});
        const int row = static_cast<int>(rows.indexOf(QString::fromStdString(name)));
        ASSERT_GE(row, 0) << name;
        tree_->scrollTo(tree_->model()->index(row, 0, tables_), QAbstractItemView::PositionAtTop);
        settle();
    }

    // Renames the tables in one change.
    void rename(const std::vector<std::pair<std::string, std::string>>& names) {
        opf::model* m = currentModel();
        m->begin_transaction("Rename");
        for (const auto& [from, to] : names) {
            opf::object* table = tableNamed(from);
            ASSERT_NE(table, nullptr) << from;
            ASSERT_TRUE(table->set_property(kName, opf::string_property(to)));
        }
        ASSERT_NE(m->end_transaction(), nullptr);
    }

    // The viewport's pixels on the screen, read back from the server, and as
    // a fresh paint of the tree draws them.
    QImage onScreen() const {
        QWidget* viewport = tree_->viewport();
        const QPoint at = viewport->mapTo(&frame(), QPoint(0, 0));
        return frame()
            .screen()
            ->grabWindow(frame().winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage freshPaint() const { return tree_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Whether the screen shows what a fresh paint draws; both pictures are
    // kept beside the screenshots when not.
    ::testing::AssertionResult screenShowsFreshPaint(const QString& name) const {
        const QImage screen = onScreen();
        const QImage fresh = freshPaint();
        if (screen == fresh) return ::testing::AssertionSuccess();
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        const QString base = QStringLiteral(QM_SCREENSHOT_DIR "/explorer-moves-") + name;
        screen.save(base + "-screen.png");
        fresh.save(base + "-fresh.png");
        return ::testing::AssertionFailure() << "the screen differs from a fresh paint: " << base.toStdString();
    }

    int rowHeight() const { return tree_->visualRect(tree_->model()->index(0, 0, tables_)).height(); }

    ExplorerTreeView* tree_ = nullptr;
    QModelIndex tables_;
};

// The largest height a region reaches, in whole rows.
int rowsHigh(const QRegion& region, int rowHeight) {
    int rows = 0;
    for (const QRect& rect : region) rows += (rect.height() + rowHeight - 1) / rowHeight;
    return rows;
}

TEST_F(ExplorerMovesTest, AMovedItemShiftsTheRowsBetweenAndTheScreenShowsWhatAFreshPaintDraws) {
    // The tree shows T10 at its top and some twenty rows below it.
    const struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> names;
        int shifts;  // moves shown by shifting rows, not by painting every row again
    } cases[] = {
        {"down, both places in view", {{"T12", "T20a"}}, 1},
        {"up, both places in view", {{"T20", "T12a"}}, 1},
        {"from view to below it", {{"T11", "T55a"}}, 1},
        {"from below the view into it", {{"T56", "T13a"}}, 1},
        {"from above the view to below it", {{"T03", "T57a"}}, 1},
        {"from below the view to above it", {{"T58", "T04a"}}, 1},
        {"with another row's text changed on the way", {{"T14", "T22a"}, {"T17", "T17x"}}, 1},
        {"the last sibling", {{"T59", "T15a"}}, 0},
        {"to the last place", {{"T16", "T99"}}, 0},
        {"two items in one change, one after the other", {{"T18", "T24a"}, {"T30", "T19a"}}, 2},
    };
    PaintedArea painted(tree_->viewport());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scrollToTop("T10");
        const int top = tree_->verticalScrollBar()->value();
        const int viewRows = tree_->viewport()->height() / rowHeight();
        ASSERT_GE(viewRows, 14) << "the pane shows too few rows for the cases";
        const int shiftedBefore = tree_->shiftedMoves();
        painted.take();
        rename(c.names);
        settle();
        for (const auto& name : c.names)
            EXPECT_TRUE(rowsUnder({"Table"}).contains(QString::fromStdString(name.second))) << name.second;
        EXPECT_EQ(tree_->verticalScrollBar()->value(), top) << "the view stays where it was";
        EXPECT_EQ(tree_->shiftedMoves() - shiftedBefore, c.shifts);
        const int rows = rowsHigh(painted.take(), rowHeight());
        if (c.shifts > 0)
            EXPECT_LE(rows, 4 * c.shifts) << "each item's rows and the strip its shift left, not every row";
        else
            EXPECT_GE(rows, viewRows) << "every row painted again";
        EXPECT_TRUE(screenShowsFreshPaint(QString("case%1").arg(&c - cases)));

        // Undone as the user undoes it: the item moves back.
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command::editUndo));
        settle();
        for (const auto& name : c.names)
            EXPECT_TRUE(rowsUnder({"Table"}).contains(QString::fromStdString(name.first))) << name.first;
        EXPECT_TRUE(screenShowsFreshPaint(QString("case%1-undone").arg(&c - cases)));
    }
    screenshot("explorer-moves");
}

// Each case above starts from the tree scrolled to T10; this one scrolls by
// a part of a row, where the rows' edges do not fall on the viewport's.
TEST_F(ExplorerMovesTest, ARowShiftedInAViewScrolledByPartOfARowStillMatchesAFreshPaint) {
    tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scrollToTop("T10");
    tree_->verticalScrollBar()->setValue(tree_->verticalScrollBar()->value() + rowHeight() / 2);
    settle();
    const int shiftedBefore = tree_->shiftedMoves();
    rename({{"T12", "T20a"}});
    settle();
    EXPECT_EQ(tree_->shiftedMoves() - shiftedBefore, 1);
    EXPECT_TRUE(screenShowsFreshPaint("part-of-a-row"));
    ASSERT_TRUE(frame().commands().run(command::editUndo));
    settle();
    EXPECT_TRUE(screenShowsFreshPaint("part-of-a-row-undone"));
}

}  // namespace explorer_moves
}  // namespace qm::shell::testing
