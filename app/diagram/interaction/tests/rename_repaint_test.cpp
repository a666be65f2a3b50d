// After a rename typed on a box, and after its undo, the window repaints only
// what the change touched; the screen, frame by frame, must then show exactly
// what a fresh paint of every item shows: the box's new width with nothing of
// the old one left beside it, the lines and their labels where they now run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <algorithm>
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

    // Types the name into the box's in-place editor and leaves it as asked.
    enum class Leave { Return, Tab, Click };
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
    struct Case {
        const char* name;
        Leave leave;
        const char* typed;
    };
    const Case cases[] = {
        {"left by Return", Leave::Return, "CUSTOMRE"},
        {"left by Tab", Leave::Tab, "CUSTMOER"},
        {"left by a click elsewhere", Leave::Click, "CUSOTMER"},
    };
    expectScreenAsFreshPaint("as opened", "rename-rows-opened");
    int shot = 0;
    for (const Case& c : cases) {
        for (const bool undoing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (undoing ? ", undone" : ""));
            std::optional<PaintedRegion> painted;
            if (undoing) {
                painted.emplace(*activeView()->viewport());
                undo();
            } else {
                click(namePoint("CUSTOMER"));
                key(Qt::Key_Return);
                QLineEdit* editor = interaction().editor().lineEdit();
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                QTest::keyClicks(editor, QString::fromLatin1(c.typed));
                // The editor's own paints before it leaves are not the rename's.
                settle();
                painted.emplace(*activeView()->viewport());
                switch (c.leave) {
                case Leave::Return: QTest::keyClick(editor, Qt::Key_Return); break;
                case Leave::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
                case Leave::Click: click(at({700, 600})); break;
                }
            }
            // The window's own passes of the event loop (the fixture's settling
            // repaints the whole viewport).
            QTest::qWait(100);
            const QRegion region = painted->region();
            painted.reset();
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
        }
    }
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
