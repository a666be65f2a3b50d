// After a rename typed on a box, and after its undo, the window repaints only
// what the change touched; the screen, frame by frame, must then show exactly
// what a fresh paint of every item shows: the box's new width with nothing of
// the old one left beside it, the lines and their labels where they now run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/diagram_ids.h"
#include "box_content.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "in_place_editor.h"
#include "interaction_fixture.h"
#include "link_components.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction::testing {
namespace {

using qm::diagram::testing::differingPixels;
using qm::diagram::testing::paintedByTheWalk;
using qm::diagram::testing::viewportOnScreen;

class RenameRepaint : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        open();
        // Dashed page bounds start their dashes where a paint starts: off,
        // every pixel of a partial paint must equal the fresh one's.
        ASSERT_TRUE(setOnDiagram(diagram_prop::page_bounds, opf::bool_property(false)));
        ASSERT_TRUE(setOnDiagram(diagram_prop::display_rel_name, opf::bool_property(true)));
        currentModel()->clear_history();
        // The keyboard moves between the editor and the view as a user sees
        // it only in the active window.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        settle();
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    }

    // The screen shows what a fresh paint of every item shows, wherever
    // the viewport is seen (the frame's panes may cover part of it).
    void expectScreenAsFreshPaint(const std::string& when, const QString& shot) {
        CnubixView& view = *activeView();
        const QRect seen = view.viewport()->visibleRegion().boundingRect();
        ASSERT_GT(seen.width(), 400) << when;
        ASSERT_GT(seen.height(), 400) << when;
        QImage shown;
        QImage walked;
        int differing = 0;
        const bool same = QTest::qWaitFor(
            [&] {
                walked = paintedByTheWalk(view).copy(seen);
                shown = viewportOnScreen(*view.viewport()).copy(seen);
                differing = differingPixels(shown, walked);
                return differing == 0;
            },
            5000);
        EXPECT_TRUE(same) << when << ": " << differing << " pixels differ from a fresh paint";
        (void)shown.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + shot + ".png");
        if (!same) (void)walked.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + shot + "-fresh.png");
    }

    // The view's frame and scroll bars on the screen as a fresh paint of the
    // view draws them, where the view is seen (the viewport left out: the
    // walk above compares it).
    void expectFrameAsFreshPaint(const std::string& when) {
        CnubixView& view = *activeView();
        const QRect seen = view.visibleRegion().boundingRect();
        QImage shown = viewportOnScreen(view).copy(seen);
        QImage fresh = view.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(seen);
        const QRect viewport = view.viewport()->geometry().translated(-seen.topLeft());
        for (QImage* picture : {&shown, &fresh}) QPainter(picture).fillRect(viewport, Qt::black);
        EXPECT_EQ(differingPixels(shown, fresh), 0) << when << ": the view's frame or scroll bars";
    }

    // Opens the name of the table's box in its in-place editor and types the
    // name over it; the editor, or null when none opened.
    QLineEdit* typeOnBox(const char* table, const char* name) {
        click(namePoint(table));
        key(Qt::Key_Return);
        QLineEdit* editor = interaction().editor().lineEdit();
        if (editor == nullptr) return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(name));
        return editor;
    }

    // Types the name into the box's in-place editor and leaves it as asked.
    enum class Leave { Return, Tab, Click };
    // A name typed on a box and how the editor is left.
    struct LeaveCase {
        const char* name;
        Leave leave;
        const char* typed;
    };
    void renameOnBox(const std::string& table, const std::string& name, Leave leave) {
        click(namePoint(table.c_str()));
        key(Qt::Key_Return);
        QLineEdit* editor = interaction().editor().lineEdit();
        ASSERT_NE(editor, nullptr) << "Return on the selected box opens its name";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(name));
        switch (leave) {
        case Leave::Return: QTest::keyClick(editor, Qt::Key_Return); break;
        case Leave::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
        case Leave::Click: click(at({5, 5})); break;
        }
        QApplication::processEvents();
        ASSERT_NE(boxNamed(name), nullptr) << "the box shows " << name;
    }

    // Edit > Undo, as the frame's Ctrl+Z runs it.
    void undo() {
        activeView()->setFocus();
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
    }

    links::LinkComponent* firstRelationLine() const {
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* line = dynamic_cast<links::LinkComponent*>(item); line != nullptr && line->relation() != nullptr)
                return line;
        return nullptr;
    }
    // The table box at the line's parent end.
    CnubixObjectComp* boxAt(const opf::object* drawable) const {
        for (CnubixObjectComp* box : boxes())
            if (box->drawable() == drawable) return box;
        return nullptr;
    }
    static std::optional<QRectF> nameLabelOnScene(links::LinkComponent& line) {
        const std::optional<QRect> label = line.labelRect(links::LabelKind::Name);
        if (!label) return std::nullopt;
        return line.mapRectToScene(QRectF(*label));
    }
};

TEST_F(RenameRepaint, RenamesThatWidenAndNarrowABoxAndTheirUndoLeaveTheScreenAsAFreshPaint) {
    links::LinkComponent* line = firstRelationLine();
    ASSERT_NE(line, nullptr) << "the sample's diagram has a relation line";
    CnubixObjectComp* box = boxAt(line->sourceDrawable());
    if (box == nullptr) box = boxAt(line->targetDrawable());
    ASSERT_NE(box, nullptr);
    opf::object* figure = box->drawable();
    const std::string original = nbx::NBXObject::stringProp(box->shownObject(), 1);
    const qreal width = box->boxRect().width();
    expectScreenAsFreshPaint("as opened", "rename-repaint-opened");

    // Each step against the box as the step before left it.
    const std::string longer = original + "_WITH_A_MUCH_LONGER_NAME_THAN_BEFORE";
    const std::string renamedAgain = original + "_RENAMED_ONCE_MORE_AND_LONGER";
    struct Step {
        const char* what;
        std::string name;  // empty: Edit > Undo
        Leave leave;
        std::string shown;  // the name the box shows after the step
        int wider;          // 1 wider, -1 narrower, 0 as wide as the box as opened
    };
    const Step steps[] = {
        {"a longer name, left with Return", longer, Leave::Return, longer, 1},
        {"a short name, left with Tab", "C", Leave::Tab, "C", -1},
        {"the short name undone", "", Leave::Return, longer, 1},
        {"the longer name undone", "", Leave::Return, original, 0},
        {"a longer name, left with a click elsewhere", renamedAgain, Leave::Click, renamedAgain, 1},
        {"that undone", "", Leave::Return, original, 0},
    };
    int shot = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const qreal was = boxAt(figure)->boxRect().width();
        if (s.name.empty())
            undo();
        else
            renameOnBox(nbx::NBXObject::stringProp(boxAt(figure)->shownObject(), 1), s.name, s.leave);
        CnubixObjectComp* now = boxNamed(s.shown);
        ASSERT_NE(now, nullptr) << "the box shows " << s.shown;
        if (s.wider > 0) {
            EXPECT_GT(now->boxRect().width(), was) << "the box widened";
        } else if (s.wider < 0) {
            EXPECT_LT(now->boxRect().width(), was) << "the box narrowed";
        } else {
            EXPECT_EQ(now->boxRect().width(), width) << "the box is as wide as it was";
        }
        expectScreenAsFreshPaint(s.what, QStringLiteral("rename-repaint-step-%1").arg(++shot));
    }
}

// The viewport's paints while it is installed, as one region.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& viewport) : viewport_(viewport) { viewport_.installEventFilter(this); }
    ~PaintedRegion() override { viewport_.removeEventFilter(this); }
    QRegion region() const { return region_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &viewport_ && event->type() == QEvent::Paint)
            region_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget& viewport_;
    QRegion region_;
};

// The paints each watched widget takes while it is installed.
class PaintCounts : public QObject {
public:
    explicit PaintCounts(const std::vector<QWidget*>& widgets) : widgets_(widgets) {
        for (QWidget* widget : widgets_) widget->installEventFilter(this);
    }
    ~PaintCounts() override {
        for (QWidget* widget : widgets_) widget->removeEventFilter(this);
    }
    int total() const {
        int sum = 0;
        for (const auto& [widget, count] : counts_) sum += count;
        return sum;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    std::vector<QWidget*> widgets_;
    std::map<const QObject*, int> counts_;
};

// The view's frame, its scroll bars and the window around it.
std::vector<QWidget*> aroundTheViewport(CnubixView& view) {
    std::vector<QWidget*> widgets{&view, view.horizontalScrollBar(), view.verticalScrollBar()};
    for (QWidget* up = view.parentWidget(); up != nullptr; up = up->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(up)) widgets.push_back(window);
    return widgets;
}

// CUSTOMER renamed with the same letters in another order, the editor left
// by Return, by Tab and by a click elsewhere: its box and the box of
// ORDERS, whose foreign key column takes CUSTOMER's name, keep their size,
// and only the rows that show the name are drawn again on the screen, which
// still shows what a fresh paint shows; the same for each undo. What the
// leaving chooses anew (a click elsewhere takes the box's selection, Tab
// chooses its first row) is drawn again whole, as any choice is.
TEST_F(RenameRepaint, ARenameThatLeavesEveryBoxItsSizeRepaintsOnlyTheRowsThatShowTheName) {
    CnubixObjectComp* parent = boxNamed("CUSTOMER");
    CnubixObjectComp* child = boxNamed("ORDERS");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    // Both scroll bars shown, as a diagram larger than its window has them,
    // and on the screen: the window as large as the area it stands in (Qt
    // draws no widget where none of it shows).
    activeView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    activeView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    activeView()->parentWidget()->resize(frame().mdiArea()->viewport()->size());
    settle();
    for (const QScrollBar* bar : {activeView()->horizontalScrollBar(), activeView()->verticalScrollBar()})
        ASSERT_FALSE(bar->visibleRegion().isEmpty()) << "a scroll bar shows";
    const QRectF parentExtent = parent->boxRect();
    const QRectF childExtent = child->boxRect();
    const auto onViewport = [&](const CnubixObjectComp& box) {
        return activeView()->mapFromScene(box.sceneBoundingRect()).boundingRect();
    };
    const auto foreignKeyShows = [&](const std::string& table) {
        const std::vector<std::string> rows = dynamic_cast<rows::RowsBoxContent*>(child->content())->area().shownRows();
        const std::string column = table + "_CUSTOMER_ID";
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& row) { return row.find(column) != std::string::npos; });
    };
    const LeaveCase cases[] = {
        {"left by Return", Leave::Return, "CUSTOMRE"},
        {"left by Tab", Leave::Tab, "CUSTMOER"},
        {"left by a click elsewhere", Leave::Click, "CUSOTMER"},
    };
    expectScreenAsFreshPaint("as opened", "rename-rows-opened");
    int shot = 0;
    for (const LeaveCase& c : cases) {
        for (const bool undoing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (undoing ? ", undone" : ""));
            std::optional<PaintedRegion> painted;
            std::optional<PaintCounts> around;
            if (undoing) {
                painted.emplace(*activeView()->viewport());
                around.emplace(aroundTheViewport(*activeView()));
                undo();
            } else {
                QLineEdit* editor = typeOnBox("CUSTOMER", c.typed);
                ASSERT_NE(editor, nullptr);
                // The editor's own paints before it leaves are not the rename's.
                settle();
                painted.emplace(*activeView()->viewport());
                around.emplace(aroundTheViewport(*activeView()));
                switch (c.leave) {
                case Leave::Return: QTest::keyClick(editor, Qt::Key_Return); break;
                case Leave::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
                case Leave::Click: click(at({20, 560})); break;
                }
            }
            // The window's own passes of the event loop (the fixture's settling
            // repaints the whole viewport).
            QTest::qWait(100);
            const QRegion region = painted->region();
            painted.reset();
            if (!undoing && c.leave != Leave::Tab) {
                EXPECT_TRUE(activeView()->hasFocus()) << "the keyboard is back on the view";
            }
            // The keyboard going back to the view, the editor hidden, the
            // window's focus: none of them changes how the frame, the scroll
            // bars or the window look in this style.
            EXPECT_EQ(around->total(), 0) << "the view's frame, scroll bars or window were drawn again";
            around.reset();
            // Tab went on to the next cell's editor: Escape leaves it unwritten.
            if (interaction().editor().editing()) QTest::keyClick(interaction().editor().widget(), Qt::Key_Escape);
            const std::string shown = undoing ? "CUSTOMER" : c.typed;
            ASSERT_EQ(boxNamed(shown), parent);
            EXPECT_TRUE(foreignKeyShows(shown)) << "the foreign key column takes the name";
            ASSERT_EQ(parent->boxRect(), parentExtent) << "CUSTOMER's box keeps its size";
            ASSERT_EQ(child->boxRect(), childExtent) << "ORDERS' box keeps its size";
            for (const CnubixObjectComp* box : {parent, child}) {
                const QRect seen = onViewport(*box);
                EXPECT_TRUE(region.intersects(seen)) << "a row of the box is drawn again";
                // Another choice redraws what it takes and gives: a click elsewhere
                // takes the box's, Tab chooses its first row (a key row, whose line
                // and the row it ends at in ORDERS are drawn marked).
                const bool chosenOtherwise = c.leave == Leave::Tab || (box == parent && c.leave == Leave::Click && !undoing);
                if (!chosenOtherwise) {
                    EXPECT_FALSE((QRegion(seen) - region).isEmpty())
                        << "but not the whole box of " << (box == parent ? "CUSTOMER" : "ORDERS");
                }
            }
            expectScreenAsFreshPaint(shown, QStringLiteral("rename-rows-%1").arg(++shot));
            expectFrameAsFreshPaint(shown);
        }
    }
}

// A style that shows the keyboard on the view's frame: a line along its top.
class FocusOnFrameStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_ShapedFrame && option->state.testFlag(State_HasFocus))
            painter->fillRect(QRect(option->rect.left(), option->rect.top(), option->rect.width(), 2), Qt::red);
    }
};

// In such a style the frame is drawn again when the keyboard comes back to
// the view from the in-place editor, and the screen shows the line; in the
// program's own the frame is left as it is (the case above).
TEST_F(RenameRepaint, AStyleThatShowsTheKeyboardOnTheFrameHasItDrawnAgainWhenTheEditorLeaves) {
    CnubixView& view = *activeView();
    FocusOnFrameStyle style;
    view.setStyle(&style);
    settle();
    const auto topLineRed = [&] {
        const QImage shown = viewportOnScreen(view);
        const QPoint middle(view.width() / 2, 0);
        return shown.pixelColor(middle) == QColor(Qt::red);
    };
    const LeaveCase cases[] = {
        {"left by Return", Leave::Return, "CUSTOMRE"},
        {"left by a click elsewhere", Leave::Click, "CUSTOMER"},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* editor = typeOnBox(c.leave == Leave::Return ? "CUSTOMER" : "CUSTOMRE", c.typed);
        ASSERT_NE(editor, nullptr);
        settle();
        EXPECT_FALSE(topLineRed()) << "the editor has the keyboard";
        std::optional<PaintCounts> around(std::in_place, std::vector<QWidget*>{&view});
        if (c.leave == Leave::Return)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            click(at({700, 600}));
        QTest::qWait(100);
        EXPECT_GT(around->total(), 0) << "the frame was not drawn again";
        around.reset();
        ASSERT_NE(boxNamed(c.typed), nullptr);
        ASSERT_TRUE(view.hasFocus());
        EXPECT_TRUE(topLineRed()) << "the frame shows the keyboard";
        expectFrameAsFreshPaint(c.typed);
    }
    (void)viewportOnScreen(view).save(QStringLiteral(QM_SCREENSHOT_DIR) + "/rename-frame-showing-the-keyboard.png");
    view.setStyle(nullptr);
    settle();
}

TEST_F(RenameRepaint, ARelationRenamedMovesItsLabelAndTheScreenFollowsItThereAndBack) {
    links::LinkComponent* line = firstRelationLine();
    ASSERT_NE(line, nullptr);
    opf::object* relation = line->relation();
    const std::optional<QRectF> before = nameLabelOnScene(*line);
    ASSERT_TRUE(before.has_value()) << "the line shows its relation's name";
    {
        // As the Property Browser's Name field writes it.
        opf::transaction_object rename(currentModel(), "Change Relation Name");
        ASSERT_TRUE(relation->set_property(1, opf::string_property("A_RELATION_NAME_MUCH_LONGER_THAN_ITS_OWN")));
        ASSERT_TRUE(rename.commit());
    }
    QApplication::processEvents();
    const std::optional<QRectF> after = nameLabelOnScene(*firstRelationLine());
    ASSERT_TRUE(after.has_value());
    EXPECT_NE(after->left(), before->left()) << "the longer name moved the label's left edge";
    EXPECT_GT(after->width(), before->width());
    expectScreenAsFreshPaint("the relation renamed", "rename-repaint-relation-renamed");
    diagramScreenshot("rename-repaint-relation-renamed");
    undo();
    const std::optional<QRectF> back = nameLabelOnScene(*firstRelationLine());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, *before) << "the undo put the label back";
    expectScreenAsFreshPaint("the relation's rename undone", "rename-repaint-relation-undone");
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
