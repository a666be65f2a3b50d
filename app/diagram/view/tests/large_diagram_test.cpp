// A diagram of many tables opens without laying out every box: its first
// paint lays out and draws the boxes in view, the others are laid out from
// the event loop after it, and the window then scrolls over all of them.
// What takes the diagram whole (Select All, printing and pictures, which
// draw through the view's paintRegion) has every box even before that.
// A paint visits only the items its canvas's paint index finds where it
// paints; the index follows every move, growth, addition and removal, and
// their undo, so the window shows what a walk over every item would draw.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/device_fill.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_navigator.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "scroll_bar_style.h"

namespace qm::diagram::testing {
namespace {

constexpr int kTables = 150;
constexpr int kPerRow = 15;
constexpr int kPitch = 300;

class LargeDiagram : public DiagramWindowTest {
protected:
    // 150 tables of four columns, 15 to a row 300 units apart, each related
    // to the one before, on the diagram the new model comes with.
    QString writeModel() {
        constexpr std::uint32_t kTopLeft = 97;
        constexpr std::uint32_t kParentTable = 57;
        opf::framework& fw = opf::framework::instance();
        opf::object* root = fw.create_object(1, nullptr);
        opf::model* m = root->model();
        m->begin_transaction("Build");
        std::vector<opf::object*> subsets;
        EXPECT_TRUE(nbx::NBXModel::modelSubsets(root, subsets));
        opf::object* diagram = nullptr;
        for (opf::object* subset : subsets)
            for (opf::object* child : subset->children())
                if (diagram == nullptr && child->type() == nbx::meta_type::diagram) diagram = child;
        EXPECT_NE(diagram, nullptr);
        opf::object* parent = nullptr;
        for (int t = 0; t < kTables; ++t) {
            opf::object* table = fw.create_object(nbx::meta_type::table, root);
            EXPECT_TRUE(table->set_property(1, opf::string_property("T" + std::to_string(t))));
            for (int c = 0; c < 4; ++c)
                EXPECT_TRUE(fw.create_object(nbx::meta_type::column, table)
                                ->set_property(1, opf::string_property("C" + std::to_string(c))));
            opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagram, table);
            if (figure == nullptr) figure = nbx::diagrams::NBXDisplayDefinition::addObjectDrawable(diagram, table);
            EXPECT_NE(figure, nullptr);
            if (figure != nullptr) {
                EXPECT_TRUE(figure->set_property(
                    kTopLeft,
                    nbx::point_property(nbx::OPFPoint{(t % kPerRow) * kPitch + 20, (t / kPerRow) * kPitch + 20})));
            }
            if (parent != nullptr) {
                opf::object* relation = fw.create_object(nbx::meta_type::relation, table);
                EXPECT_TRUE(relation->set_property(kParentTable, opf::reference_property(parent)));
            }
            parent = table;
        }
        m->end_transaction();
        const QString path = tempPath("large-diagram.nbx");
        EXPECT_TRUE(nbx::NBXModel::saveFile(m, path.toStdString(), false, true));
        (void)fw.delete_object(root);
        return path;
    }

    // File > Open of the model; nothing of the event loop runs after it.
    CnubixView* openLarge() {
        start();
        const QString path = writeModel();
        frame().resize(1000, 700);
        if (frame().openModel(path) == nullptr) return nullptr;
        CnubixView* view = activeView();
        if (view != nullptr) view->parentWidget()->showMaximized();
        return view;
    }

    static bool laidOut(const CnubixObjectComp* box) { return box != nullptr && !box->layoutInvalid(); }

    // Opened and every box laid out.
    CnubixView* openLaidOut() {
        CnubixView* view = openLarge();
        if (view == nullptr) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->viewport()));
        const bool done = QTest::qWaitFor([&] { return view->canvas().pendingLayouts() == 0; }, 30000);
        EXPECT_TRUE(done) << "every box laid out";
        settle();
        return view;
    }

    // One named change of the model, as the program makes one.
    void change(const char* name, const std::function<void(opf::model&)>& edit) {
        opf::model& m = *currentModel();
        m.begin_transaction(name);
        edit(m);
        m.end_transaction();
        QApplication::processEvents();
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    opf::object* figureOf(const std::string& table) const {
        CnubixObjectComp* box = boxNamed(table);
        return box != nullptr ? box->drawable() : nullptr;
    }
    void moveTable(const std::string& table, int x, int y) {
        opf::object* figure = figureOf(table);
        ASSERT_NE(figure, nullptr) << table;
        change("Move", [&](opf::model&) {
            EXPECT_TRUE(figure->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{x, y})));
        });
    }
};

// The top-level items a walk over the whole scene finds in the area, back
// to front: what a paint of the area draws.
std::vector<QGraphicsItem*> walkedTopLevels(CnubixModel& canvas, const QRectF& area) {
    std::vector<QGraphicsItem*> out;
    for (QGraphicsItem* item : canvas.items(area, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder)) {
        QGraphicsItem* top = item->topLevelItem();
        if (std::find(out.begin(), out.end(), top) == out.end()) out.push_back(top);
    }
    return out;
}

// Each item the walk finds is among those the index has the paint visit,
// in the same order (what else it visits the paint culls).
void expectPaintVisitsWhatTheWalkFinds(CnubixModel& canvas, const QRectF& area, const std::string& when) {
    const std::vector<QGraphicsItem*> walked = walkedTopLevels(canvas, area);
    const std::vector<QGraphicsItem*> visited = canvas.paintOrderIn(area);
    std::vector<QGraphicsItem*> visitedOfWalked;
    for (QGraphicsItem* item : visited)
        if (std::find(walked.begin(), walked.end(), item) != walked.end()) visitedOfWalked.push_back(item);
    EXPECT_EQ(visitedOfWalked, walked) << when << ", area " << area.x() << "," << area.y() << " " << area.width()
                                       << "x" << area.height();
    // A window's worth of the diagram visits a window's worth of its items.
    if (area.width() <= 1200 && area.height() <= 800) {
        EXPECT_LT(visited.size(), static_cast<std::size_t>(kTables)) << when;
    }
}

// The screen, painted frame by frame, shows what a fresh paint of every
// item shows, but for at most `fewPixels`; the window's own paint of the
// whole viewport is exactly the fresh one. What differs is kept under `shot`.
void expectScreenShowsTheWalk(CnubixView& view, int fewPixels, const std::string& when, const QString& shot) {
    QWidget& viewport = *view.viewport();
    QApplication::processEvents();
    QImage walked;
    int differing = 0;
    const bool same = QTest::qWaitFor(
        [&] {
            walked = paintedByTheWalk(view);
            differing = differingPixels(viewportOnScreen(viewport), walked);
            return differing <= fewPixels;
        },
        5000);
    EXPECT_TRUE(same) << when << ": " << differing << " pixels differ";
    if (!same) {
        const QImage shown = viewportOnScreen(viewport);
        (void)shown.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + shot + "-on-screen.png");
        (void)walked.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + shot + "-walked.png");
        // The fresh paint with what the screen shows otherwise in red.
        QImage marked = walked;
        for (int y = 0; y < marked.height() && shown.size() == marked.size(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) != shown.pixel(x, y)) marked.setPixel(x, y, qRgb(255, 0, 0));
        (void)marked.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + shot + "-differences.png");
    }
    EXPECT_EQ(viewport.grab().toImage().convertToFormat(QImage::Format_RGB32), walked)
        << when << ": a whole paint through the index";
}

TEST_F(LargeDiagram, OpensWithoutLayingOutItsBoxesAndItsFirstPaintLaysOutThoseInView) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(boxes().size(), static_cast<std::size_t>(kTables));
    EXPECT_EQ(view->canvas().pendingLayouts(), boxes().size()) << "the opening laid no box out";

    const QImage painted = view->viewport()->grab().toImage();
    CnubixObjectComp* first = boxNamed("T0");
    CnubixObjectComp* last = boxNamed("T149");
    ASSERT_TRUE(laidOut(first)) << "in view";
    EXPECT_FALSE(laidOut(last)) << "far out of view: it waits for the event loop";
    // The box in view is drawn: its name row is not the paper's colour.
    const QPoint name = view->mapFromScene(first->boxRect().topLeft() + QPointF(first->boxRect().width() / 2, 8));
    EXPECT_NE(painted.pixelColor(name), painted.pixelColor(view->mapFromScene(QPointF(5, 5))))
        << "the name row where the box stands";
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    EXPECT_TRUE(painted.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/large-diagram-first-paint.png"));

    // The rest follows from the event loop, and the window scrolls over it all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (view->canvas().pendingLayouts()) == (std::size_t{0}); }, 30000));
    EXPECT_TRUE(laidOut(last));
    for (CnubixObjectComp* box : boxes()) {
        EXPECT_FALSE(box->boxRect().isEmpty()) << nbx::NBXObject::stringProp(box->shownObject(), 1);
        EXPECT_TRUE(view->sceneRect().contains(box->sceneBoundingRect()))
            << nbx::NBXObject::stringProp(box->shownObject(), 1) << " lies in what the window scrolls over";
    }
    diagramScreenshot("large-diagram-laid-out");
}

TEST_F(LargeDiagram, AClickOnABoxInViewSelectsItRightAfterTheOpening) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    CnubixObjectComp* first = boxNamed("T0");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laidOut(first); }));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(first->boxRect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isSelected(); }));
    EXPECT_EQ(selectedName(), "T0");
}

TEST_F(LargeDiagram, SelectAllAndTheWholePictureTakeEveryBoxBeforeTheyAreLaidOut) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->canvas().pendingLayouts(), 0u);
    view->setFocus();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(view, &selectAll);
    for (CnubixObjectComp* box : boxes()) EXPECT_TRUE(box->isSelected());

    // The far box's place drawn as printing and the pictures draw it.
    CnubixObjectComp* last = boxNamed("T149");
    ASSERT_NE(last, nullptr);
    const QRectF source(last->pos() - QPointF(10, 10), QSizeF(100, 60));
    QImage picture(source.size().toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        view->paintRegion(painter, QRectF(QPointF(0, 0), source.size()), source);
    }
    EXPECT_EQ(view->canvas().pendingLayouts(), 0u) << "the whole diagram is laid out for it";
    EXPECT_FALSE(last->boxRect().isEmpty());
    // The frame line of its top edge, 10 units below the picture's top.
    int drawn = 0;
    for (int x = 15; x < 90; ++x)
        if (picture.pixelColor(x, 10) != QColor(Qt::white) || picture.pixelColor(x, 11) != QColor(Qt::white)) ++drawn;
    EXPECT_GT(drawn, 40) << "the box is drawn across the picture";
}

TEST_F(LargeDiagram, TheNavigatorShowsEachBoxOnceLaidOutAndWaitsForNoneOfThem) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    auto* pane = frame().findChild<QDockWidget*>("diagramNavigatorPane");
    ASSERT_NE(pane, nullptr);
    auto* navigator = qobject_cast<DiagramNavigator*>(pane->widget());
    ASSERT_NE(navigator, nullptr);
    pane->show();
    ASSERT_EQ(navigator->view(), view);
    navigator->setMagnification(5);
    (void)navigator->miniature()->viewport()->grab();
    EXPECT_GT(view->canvas().pendingLayouts(), 0u) << "its paint laid out none of the window's boxes";

    ASSERT_TRUE(QTest::qWaitFor([&] { return (view->canvas().pendingLayouts()) == (std::size_t{0}); }, 30000));
    // The outline of the last box of the first row, far out of the window's
    // view: its left edge in the miniature.
    CnubixObjectComp* last = boxNamed("T14");
    ASSERT_NE(last, nullptr);
    const QImage miniature = navigator->miniature()->viewport()->grab().toImage();
    const QRectF outline = navigator->miniature()->mapFromScene(last->sceneBoundingRect()).boundingRect();
    int dark = 0;
    for (int y = static_cast<int>(outline.top()) + 1; y < static_cast<int>(outline.bottom()); ++y)
        for (int x = static_cast<int>(outline.left()) - 1; x <= static_cast<int>(outline.left()) + 1; ++x)
            if (miniature.rect().contains(x, y) && qGray(miniature.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 2) << "drawn once laid out";
    diagramScreenshot("large-diagram-navigator");
}

TEST_F(LargeDiagram, APaintVisitsEveryItemAWalkOfTheSceneFindsThereAfterEachChangeAndItsUndo) {
    CnubixView* view = openLaidOut();
    ASSERT_NE(view, nullptr);
    CnubixModel& canvas = view->canvas();
    // Areas of paints over the diagram (the tables stand 15 to a row, 300
    // apart), across the origin, at a strip and zoomed far out.
    std::vector<QRectF> areas;
    for (int y = -600; y < 3400; y += 500)
        for (int x = -600; x < 4600; x += 700) areas.emplace_back(x, y, 992, 661);
    areas.emplace_back(0, 300, 992, 120);
    areas.emplace_back(-20000, -20000, 40000, 40000);
    const auto expectAll = [&](const std::string& when) {
        for (const QRectF& area : areas) expectPaintVisitsWhatTheWalkFinds(canvas, area, when);
    };
    opf::object* diagram = view->modelView();
    opf::object* added = nullptr;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        // The lines to T6 and T8 follow T7 across the diagram.
        {"a box moved far", [&] { moveTable("T7", 4000, 2800); }},
        {"a box moved to negative coordinates", [&] { moveTable("T20", -400, -300); }},
        {"a box moved across the origin", [&] { moveTable("T21", -60, -40); }},
        {"a box resized over many cells",
         [&] {
             opf::object* figure = figureOf("T33");
             ASSERT_NE(figure, nullptr);
             change("Resize", [&](opf::model&) {
                 EXPECT_TRUE(figure->set_property(drawable_prop::width, opf::int_property(2600)));
                 EXPECT_TRUE(figure->set_property(drawable_prop::height, opf::int_property(2400)));
             });
         }},
        {"a table added",
         [&] {
             change("Add", [&](opf::model& m) {
                 opf::object* table = opf::framework::instance().create_object(nbx::meta_type::table, m.as_object());
                 EXPECT_TRUE(table->set_property(1, opf::string_property("Added")));
                 added = nbx::diagrams::NBXDisplayDefinition::addObjectDrawable(diagram, table);
                 ASSERT_NE(added, nullptr);
                 EXPECT_TRUE(added->set_property(drawable_prop::top_left_point,
                                                 nbx::point_property(nbx::OPFPoint{3300, 2500})));
             });
         }},
        {"a table removed",
         [&] {
             CnubixObjectComp* box = boxNamed("T40");
             ASSERT_NE(box, nullptr);
             opf::object* table = box->shownObject();
             change("Delete", [&](opf::model&) { EXPECT_TRUE(opf::framework::instance().delete_object(table)); });
             EXPECT_EQ(boxNamed("T40"), nullptr);
         }},
    };
    expectAll("as opened");
    for (const Case& c : cases) {
        c.change();
        settle();
        expectAll(c.name);
        undo();
        settle();
        expectAll(std::string(c.name) + ", undone");
        c.change();
        settle();
        expectAll(std::string(c.name) + ", done again");
    }
    EXPECT_NE(boxNamed("Added"), nullptr);
}

TEST_F(LargeDiagram, ScrolledTheWindowShowsEachBoxWhereItIsAfterMovesAndUndo) {
    CnubixView* view = openLaidOut();
    ASSERT_NE(view, nullptr);
    QWidget& viewport = *view->viewport();
    QScrollBar* down = view->verticalScrollBar();
    QScrollBar* across = view->horizontalScrollBar();
    // The screen, painted frame by frame (a scroll paints only the strip it
    // uncovers), shows what a fresh paint of every item shows: nothing left
    // where a box was, nothing missing where one is. A dashed line painted
    // strip by strip may start its dashes a pixel or two off, on the plain
    // walk too: so few pixels may differ, never the area of a box.
    const int fewPixels = viewport.width() * viewport.height() / 500;
    const auto expectShownAsByTheWalk = [&](const std::string& when, const QString& shot) {
        expectScreenShowsTheWalk(*view, fewPixels, when, shot);
    };
    // Where a box stands, its frame is drawn: the top edge's pixels across
    // the box differ from the paper's.
    const auto expectBoxDrawnAt = [&](const std::string& table, const std::string& when) {
        CnubixObjectComp* box = boxNamed(table);
        ASSERT_NE(box, nullptr);
        const QImage shown = viewportOnScreen(viewport);
        const QRect edge = view->mapFromScene(box->boxRect()).boundingRect();
        const QColor paper = view->paper().background;
        int drawn = 0;
        int inView = 0;
        for (int x = edge.left() + 4; x < edge.right() - 4; ++x)
            if (shown.rect().contains(x, edge.top() + 1)) {
                ++inView;
                if (shown.pixelColor(x, edge.top()) != paper || shown.pixelColor(x, edge.top() + 1) != paper) ++drawn;
            }
        EXPECT_GT(inView, 20) << table << " stands in view " << when;
        EXPECT_GT(drawn, inView / 2) << table << " is drawn where it stands " << when;
    };
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));

    // Scrolled down and right step by step, as the wheel and the bars do.
    for (int step = 0; step < 6; ++step) {
        down->setValue(down->value() + 120);
        across->setValue(across->value() + 90);
        QApplication::processEvents();
    }
    expectShownAsByTheWalk("after scrolling", "large-diagram-scrolled");
    const QRectF visible = view->mapToScene(viewport.rect()).boundingRect();
    const QPointF middle = visible.center();
    // A box that stands in view moves to another place in view, then back.
    CnubixObjectComp* moved = nullptr;
    for (CnubixObjectComp* box : boxes())
        if (moved == nullptr && visible.adjusted(20, 20, -20, -20).contains(box->boxRect())) moved = box;
    ASSERT_NE(moved, nullptr) << "a box in view";
    const std::string name = nbx::NBXObject::stringProp(moved->shownObject(), 1);
    const QPointF was = moved->pos();
    moveTable(name, static_cast<int>(middle.x()) - 60, static_cast<int>(middle.y()) + 60);
    expectShownAsByTheWalk("after a move in view", "large-diagram-moved");
    expectBoxDrawnAt(name, "after the move");
    diagramScreenshot("large-diagram-box-moved");
    undo();
    expectShownAsByTheWalk("after its undo", "large-diagram-move-undone");
    EXPECT_EQ(boxNamed(name)->pos(), was);
    expectBoxDrawnAt(name, "after the undo");

    // Dragged: boxes move on the canvas before the model hears of it, one
    // between scroll steps, one after them.
    CnubixObjectComp* other = nullptr;
    for (CnubixObjectComp* box : boxes())
        if (other == nullptr && box != moved && visible.intersects(box->boxRect())) other = box;
    ASSERT_NE(other, nullptr);
    const QPointF otherWas = other->pos();
    other->setPos(otherWas + QPointF(30, 20));
    QApplication::processEvents();
    down->setValue(down->value() + 60);
    across->setValue(across->value() + 45);
    QApplication::processEvents();
    moved->setPos(was + QPointF(-40, 50));
    expectShownAsByTheWalk("after boxes dragged between scroll steps", "large-diagram-dragged");
    diagramScreenshot("large-diagram-dragged");
    moved->setPos(was);
    other->setPos(otherWas);
    down->setValue(down->value() - 60);
    across->setValue(across->value() - 45);
    expectShownAsByTheWalk("after the drags went back", "large-diagram-dragged-back");

    // Scrolled away and back: the box moved out of view meanwhile is drawn
    // where it went, and nothing is left where it was.
    moveTable(name, 60, 60);
    for (int step = 0; step < 6; ++step) {
        down->setValue(down->value() - 120);
        across->setValue(across->value() - 90);
        QApplication::processEvents();
    }
    expectShownAsByTheWalk("scrolled back to the top", "large-diagram-scrolled-back");
    expectBoxDrawnAt(name, "at the top");
    diagramScreenshot("large-diagram-scrolled-back");
    undo();
    for (int step = 0; step < 6; ++step) {
        down->setValue(down->value() + 120);
        across->setValue(across->value() + 90);
        QApplication::processEvents();
    }
    expectShownAsByTheWalk("scrolled down again after the undo", "large-diagram-undo-scrolled");
    expectBoxDrawnAt(name, "back in its place");
    diagramScreenshot("large-diagram-undo-scrolled");
}

// A rename grows or shrinks the renamed box and moves the ends of its lines,
// which repaint where they stood and where they stand straight on the views
// rather than through the scene's bookkeeping of dirty items (a look at every
// box and line of the diagram): at every zoom, the screen then shows what a
// fresh paint shows, nothing left of the wider box or the lines' old ends,
// after each rename and each undo.
TEST_F(LargeDiagram, RenamesThatGrowAndShrinkABoxRepaintWhereItAndItsLinesStoodAndStand) {
    CnubixView* view = openLaidOut();
    ASSERT_NE(view, nullptr);
    QWidget& viewport = *view->viewport();
    const int fewPixels = viewport.width() * viewport.height() / 500;
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    // T17 stands in the second row with lines to T16 on its left and T18 on
    // its right.
    const std::string renamed = "T17";
    opf::object* table = boxNamed(renamed) != nullptr ? boxNamed(renamed)->shownObject() : nullptr;
    ASSERT_NE(table, nullptr);
    const auto rename = [&](const std::string& name) {
        change("Rename", [&](opf::model&) { EXPECT_TRUE(table->set_property(1, opf::string_property(name))); });
    };
    const auto widthOf = [&] { return boxNamed(nbx::NBXObject::stringProp(table, 1))->boxRect().width(); };
    struct Step {
        const char* name;  // nullptr: Edit > Undo of the step before
        int widthChange;   // against the step before: 1 wider, -1 narrower
    };
    const Step steps[] = {{"A_TABLE_NAME_MUCH_WIDER_THAN_ITS_COLUMNS", 1}, {"T", -1}, {nullptr, 1}, {nullptr, -1}};
    for (const int zoom : {100, 75, 150}) {
        view->setMagnification(zoom);
        view->centerOn(boxNamed(renamed));
        QApplication::processEvents();
        expectScreenShowsTheWalk(*view, fewPixels, "before the renames at " + std::to_string(zoom) + " %",
                                 QString("large-diagram-rename-%1-before").arg(zoom));
        int at = 0;
        for (const Step& step : steps) {
            const qreal before = widthOf();
            if (step.name != nullptr)
                rename(step.name);
            else
                undo();
            const qreal after = widthOf();
            const std::string when = (step.name != nullptr ? std::string("the rename to ") + step.name
                                                           : std::string("an undo")) +
                                     " at " + std::to_string(zoom) + " %";
            EXPECT_EQ(after > before ? 1 : after < before ? -1 : 0, step.widthChange) << when;
            expectScreenShowsTheWalk(*view, fewPixels, "after " + when,
                                     QString("large-diagram-rename-%1-%2").arg(zoom).arg(++at));
        }
        EXPECT_EQ(nbx::NBXObject::stringProp(table, 1), renamed);
        diagramScreenshot(QString("large-diagram-renamed-back-%1").arg(zoom));
    }

    // Moved well away, the box takes its lines' ends along: where its lines
    // to T16 and T18 ran, between the boxes, the screen shows no ink that a
    // fresh paint does not show there (the lines now run elsewhere, dashed:
    // a dash a pixel off its fresh place is no stale line).
    view->setMagnification(100);
    view->centerOn(boxNamed(renamed));
    QApplication::processEvents();
    const QRectF box = boxNamed(renamed)->boxRect();
    const QRectF between[] = {QRectF(QPointF(box.left() - 120, box.top()), QPointF(box.left() - 2, box.bottom())),
                              QRectF(QPointF(box.right() + 2, box.top()), QPointF(box.right() + 120, box.bottom()))};
    const QPointF was = boxNamed(renamed)->pos();
    moveTable(renamed, static_cast<int>(was.x()) - 2 * kPitch, static_cast<int>(was.y()) + 2 * kPitch);
    const QRgb paper = view->paper().background.rgb();
    int stale = 0;
    const auto staleInk = [&] {
        const QImage shown = viewportOnScreen(viewport);
        const QImage walked = paintedByTheWalk(*view);
        const auto inkNear = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (walked.valid(x + dx, y + dy) && walked.pixel(x + dx, y + dy) != paper) return true;
            return false;
        };
        int count = 0;
        for (const QRectF& area : between) {
            const QRect at = view->mapFromScene(area).boundingRect() & viewport.rect();
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x)
                    if (shown.pixel(x, y) != paper && !inkNear(x, y)) ++count;
        }
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return (stale = staleInk()) == 0; }, 5000))
        << stale << " pixels of ink where the moved box's lines ran";
    diagramScreenshot("large-diagram-renamed-box-moved-away");
    undo();
}

// The bar as the application's style draws it in one go, against the bar as
// the window draws it; the bar keeps its state meanwhile.
QImage barInOneGo(QScrollBar& bar, CnubixView& view) {
    bar.setStyle(nullptr);
    QImage drawn = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    drawScrollBarsInBands(view);
    return drawn;
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(LargeDiagram, ZoomStepsShowWhatAFreshPaintShowsAndTheScrollBarsFollowTheZoom) {
    CnubixView* view = openLaidOut();
    ASSERT_NE(view, nullptr);
    QWidget& viewport = *view->viewport();
    QScrollBar* down = view->verticalScrollBar();
    QScrollBar* across = view->horizontalScrollBar();
    ASSERT_EQ(down->style(), bandedScrollBarStyle());
    shell::CommandRegistry& commands = frame().commands();
    QAction* zoomIn = commands.action(shell::command::zoomIn);
    QAction* zoomOut = commands.action(shell::command::zoomOut);
    ASSERT_NE(zoomIn, nullptr);
    ASSERT_NE(zoomOut, nullptr);
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    // A dashed line painted strip by strip may start its dashes a pixel off,
    // on the plain walk too: so few pixels may differ, never the area of a
    // box. The window's own paint of the whole viewport is the walk's.
    const int fewPixels = viewport.width() * viewport.height() / 150;
    const auto expectAsAFreshPaint = [&](const std::string& when, const QString& shot) {
        expectScreenShowsTheWalk(*view, fewPixels, when, shot);
    };
    // Each bar lets the view reach the canvas's far edge at this zoom and
    // no further, a page being the viewport, and its value is the place of
    // the viewport's corner on the canvas at the zoom; drawn, it looks as
    // the style draws it in one go.
    const auto expectBarsFollow = [&](const std::string& when) {
        const qreal scale = view->magnification() / 100.0;
        const QRectF canvas = view->sceneRect();
        const QPointF corner = view->mapToScene(QPoint(0, 0));
        struct Axis {
            QScrollBar* bar;
            qreal extent;
            int page;
            qreal at;
        };
        for (const Axis& a : {Axis{across, canvas.width(), viewport.width(), corner.x()},
                              Axis{down, canvas.height(), viewport.height(), corner.y()}}) {
            const int reach = std::max(0, static_cast<int>(std::ceil(a.extent * scale)) - a.page);
            EXPECT_EQ(a.bar->minimum(), 0) << when;
            EXPECT_NEAR(a.bar->maximum(), reach, 1) << when;
            EXPECT_EQ(a.bar->pageStep(), a.page) << when;
            EXPECT_NEAR(a.bar->value(), a.at * scale, 1) << when;
            const QImage banded = a.bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(viewportOnScreen(*a.bar), banded) << when << ": the bar on the screen";
            const QImage oneGo = barInOneGo(*a.bar, *view);
            EXPECT_EQ(differingPixels(banded, oneGo), 0) << when << ": the bar as the style draws it";
        }
    };
    // Scrolled into the diagram first: a zoom keeps the bars' values inside
    // their new ranges.
    down->setValue(down->maximum() / 3);
    across->setValue(across->maximum() / 4);
    settle();
    struct Level {
        int zoom;
        const char* shot;
    };
    // What the viewport paints alone leaves the bars as they are.
    const auto expectBarsLeftAlone = [&](const std::string& when) {
        settle();
        PaintCount downPaints(*down);
        PaintCount acrossPaints(*across);
        viewport.update();
        settle();
        EXPECT_EQ(downPaints.paints, 0) << when << ": the vertical bar repainted with the viewport";
        EXPECT_EQ(acrossPaints.paints, 0) << when << ": the horizontal bar repainted with the viewport";
    };
    for (const Level& level : {Level{25, "zoom-25"}, Level{50, "zoom-50"}, Level{75, "zoom-75"}, Level{150, "zoom-150"},
                               Level{200, "zoom-200"}, Level{100, "zoom-100"}}) {
        const std::string at = std::to_string(level.zoom) + " %";
        // Reached by a step of the zoom commands, from the level next to it.
        view->setMagnification(level.zoom == 200 ? 190 : level.zoom + 10);
        settle();
        PaintCount downPaints(*down);
        PaintCount acrossPaints(*across);
        (level.zoom == 200 ? zoomIn : zoomOut)->trigger();
        ASSERT_EQ(view->magnification(), level.zoom);
        expectAsAFreshPaint("zoomed to " + at, QString("large-diagram-") + level.shot);
        EXPECT_LE(downPaints.paints, 1) << at << ": the vertical bar is painted once for the step";
        EXPECT_LE(acrossPaints.paints, 1) << at << ": the horizontal bar is painted once for the step";
        expectBarsLeftAlone("zoomed to " + at);
        expectBarsFollow("zoomed to " + at);
        // Scrolled at that zoom: the same again.
        down->setValue(down->value() + 150);
        across->setValue(across->value() + 110);
        expectAsAFreshPaint("scrolled at " + at, QString("large-diagram-") + level.shot + "-scrolled");
        expectBarsLeftAlone("scrolled at " + at);
        expectBarsFollow("scrolled at " + at);
        if (level.zoom == 25) (void)diagramScreenshot("large-diagram-zoom-25-scrolled");
    }
    // A change at a small zoom, and its undo.
    view->setMagnification(35);
    settle();
    zoomOut->trigger();
    settle();
    const QRectF visible = view->mapToScene(viewport.rect()).boundingRect();
    CnubixObjectComp* moved = nullptr;
    for (CnubixObjectComp* box : boxes())
        if (moved == nullptr && visible.adjusted(40, 40, -40, -40).contains(box->boxRect())) moved = box;
    ASSERT_NE(moved, nullptr) << "a box in view";
    const std::string name = nbx::NBXObject::stringProp(moved->shownObject(), 1);
    moveTable(name, static_cast<int>(visible.center().x()), static_cast<int>(visible.center().y()));
    expectAsAFreshPaint("a box moved at 25 %", "large-diagram-zoom-25-moved");
    expectBarsFollow("a box moved at 25 %");
    (void)diagramScreenshot("large-diagram-zoom-25-moved");
    undo();
    expectAsAFreshPaint("its undo at 25 %", "large-diagram-zoom-25-move-undone");
    zoomIn->trigger();
    expectAsAFreshPaint("zoomed in again from 25 %", "large-diagram-zoom-35-again");
    expectBarsFollow("zoomed in again from 25 %");
}

// Whatever the look of a bar changes by (the pointer over a part of it, a
// part held down, its colours, its length, its state, its direction), the
// screen shows it as the style draws it in one go, from the first paint of
// that look on and when the look comes back.
TEST_F(LargeDiagram, TheScrollBarsLookAsTheStyleDrawsThemWhateverTheirLookChangesBy) {
    CnubixView* view = openLaidOut();
    ASSERT_NE(view, nullptr);
    QScrollBar* down = view->verticalScrollBar();
    QScrollBar* across = view->horizontalScrollBar();
    const QPalette palette = view->palette();
    const auto part = [](QScrollBar& bar, QStyle::SubControl control) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = bar.invertedAppearance();
        if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, control, &bar).center();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps{
        {"as opened", [] {}},
        {"scrolled",
         [&] {
             down->setValue(down->maximum() / 2);
             across->setValue(across->maximum() / 3);
         }},
        {"the pointer over the vertical handle", [&] { QTest::mouseMove(down, part(*down, QStyle::SC_ScrollBarSlider)); }},
        {"the pointer over the vertical down arrow",
         [&] { QTest::mouseMove(down, part(*down, QStyle::SC_ScrollBarAddLine)); }},
        {"the down arrow held",
         [&] { QTest::mousePress(down, Qt::LeftButton, {}, part(*down, QStyle::SC_ScrollBarAddLine)); }},
        {"the down arrow let go",
         [&] { QTest::mouseRelease(down, Qt::LeftButton, {}, part(*down, QStyle::SC_ScrollBarAddLine)); }},
        {"the horizontal handle held",
         [&] { QTest::mousePress(across, Qt::LeftButton, {}, part(*across, QStyle::SC_ScrollBarSlider)); }},
        {"the horizontal handle let go",
         [&] { QTest::mouseRelease(across, Qt::LeftButton, {}, part(*across, QStyle::SC_ScrollBarSlider)); }},
        {"the pointer over the diagram", [&] { QTest::mouseMove(view->viewport(), view->viewport()->rect().center()); }},
        {"other button colours",
         [&] {
             QPalette other = palette;
             other.setColor(QPalette::Button, QColor(170, 200, 120));
             other.setColor(QPalette::Window, QColor(90, 60, 140));
             view->setPalette(other);
         }},
        {"the colours as they were", [&] { view->setPalette(palette); }},
        {"the window smaller", [&] { frame().resize(760, 520); }},
        {"disabled", [&] { view->setEnabled(false); }},
        {"enabled again", [&] { view->setEnabled(true); }},
        {"right to left", [&] { view->setLayoutDirection(Qt::RightToLeft); }},
        {"left to right again", [&] { view->setLayoutDirection(Qt::LeftToRight); }},
        {"the window as large as it was", [&] { frame().resize(1000, 700); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        settle();
        for (QScrollBar* bar : {down, across}) {
            // Qt repaints a hover's change in the rectangles of the parts
            // alone, and under load the pointer's own events from the server
            // can change the look once more: the bars are painted whole.
            bar->repaint();
            settle();
            const QImage drawn = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(viewportOnScreen(*bar), drawn) << "the bar on the screen";
            // Drawn over anything, without the window's background first:
            // the bar covers all of it, as the window takes it to.
            QImage over(bar->size(), QImage::Format_RGB32);
            over.fill(QColor(255, 0, 255));
            bar->render(&over, QPoint(), QRegion(), QWidget::RenderFlags());
            EXPECT_EQ(over, drawn) << "the bar drawn over another picture";
            EXPECT_EQ(differingPixels(drawn, barInOneGo(*bar, *view)), 0) << "the bar as the style draws it";
        }
    }
}

// An area of whole device pixels, or of parts of them, under a zoom.
struct DeviceCase {
    const char* name;
    QTransform world;
    QRect device;       // the area in device pixels...
    QPointF off;        // ...moved by a part of a pixel (none: whole pixels)
};

const std::vector<DeviceCase>& deviceCases() {
    static const std::vector<DeviceCase> cases = {
        {"25 %", QTransform(0.25, 0, 0, 0.25, -37, -12), QRect(3, 5, 101, 77), {}},
        {"50 %", QTransform(0.5, 0, 0, 0.5, -140, -3), QRect(0, 0, 160, 120), {}},
        {"75 %", QTransform(0.75, 0, 0, 0.75, -3, -1), QRect(17, 9, 63, 95), {}},
        {"100 %", QTransform(), QRect(2, 2, 50, 40), {}},
        {"150 %", QTransform(1.5, 0, 0, 1.5, -301, -45), QRect(10, 20, 99, 33), {}},
        {"200 %", QTransform(2, 0, 0, 2, -8, -6), QRect(1, 1, 150, 110), {}},
        {"a part of a pixel at 25 %", QTransform(0.25, 0, 0, 0.25, -37, -12), QRect(3, 5, 101, 77), {0.4, 0.7}},
        {"a part of a pixel at 150 %", QTransform(1.5, 0, 0, 1.5, 0, 0), QRect(10, 20, 99, 33), {0.25, 0.5}},
        {"past the device's edges at 200 %", QTransform(2, 0, 0, 2, -40, -30), QRect(-20, -10, 250, 180), {}},
    };
    return cases;
}

// The paper's fill goes to the device as whole pixels where it covers whole
// pixels, through the zoom where it does not: the same pixels either way.
TEST(DeviceFill, FillsThePixelsTheZoomedFillDoes) {
    for (const DeviceCase& c : deviceCases()) {
        const QRectF area = c.world.inverted().mapRect(QRectF(c.device).translated(c.off));
        QImage zoomed(170, 130, QImage::Format_RGB32);
        zoomed.fill(QColor(20, 40, 60));
        QImage whole = zoomed;
        {
            QPainter p(&zoomed);
            p.setRenderHint(QPainter::Antialiasing);
            p.setWorldTransform(c.world);
            p.fillRect(area, QColor(250, 245, 230));
        }
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing);
            p.setWorldTransform(c.world);
            fillInDevicePixels(p, area, QColor(250, 245, 230));
            // The painter is left as it was.
            EXPECT_EQ(p.worldTransform(), c.world) << c.name;
            EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing)) << c.name;
        }
        EXPECT_EQ(differingPixels(whole, zoomed), 0) << c.name;
        EXPECT_EQ(whole.pixelColor(c.device.center()), QColor(250, 245, 230)) << c.name;
        // A box's shadow is a square path filled through the zoom: where
        // the area covers whole pixels, those pixels are the same too.
        QImage traced(170, 130, QImage::Format_ARGB32_Premultiplied);
        traced.fill(QColor(20, 40, 60));
        QImage filled = traced;
        bool covered = false;
        {
            QPainter p(&traced);
            p.setRenderHint(QPainter::Antialiasing);
            p.setWorldTransform(c.world);
            QPainterPath square;
            square.addRect(area);
            p.fillPath(square, QColor(110, 110, 110));
        }
        {
            QPainter p(&filled);
            p.setRenderHint(QPainter::Antialiasing);
            p.setWorldTransform(c.world);
            const std::optional<QRect> device = wholeDevicePixels(p, area);
            covered = device.has_value();
            if (device) {
                EXPECT_EQ(*device, c.device) << c.name;
                fillDevicePixels(p, *device, QColor(110, 110, 110));
            }
        }
        EXPECT_EQ(covered, c.off.isNull()) << c.name;
        if (covered) {
            EXPECT_EQ(differingPixels(traced, filled), 0) << c.name << ": the square path";
        }
        // A box's graded fill, its first row copied to the others.
        QLinearGradient gradient(area.topLeft(), area.topRight());
        gradient.setColorAt(0, QColor(255, 255, 255));
        gradient.setColorAt(1, QColor(120, 170, 230));
        // On a clear picture and on an opaque one: the rows go into either straight.
        struct Target {
            const char* name;
            QImage::Format format;
        };
        const std::vector<Target> targets = {
            {"a clear picture", QImage::Format_ARGB32_Premultiplied},
            {"an opaque picture", QImage::Format_RGB32},
        };
        for (const Target& target : targets) {
            QImage graded(170, 130, target.format);
            graded.fill(target.format == QImage::Format_RGB32 ? QColor(20, 40, 60) : QColor(Qt::transparent));
            QImage copied = graded.copy();
            for (QImage* image : {&graded, &copied}) {
                QPainter p(image);
                p.setRenderHint(QPainter::Antialiasing);
                p.setWorldTransform(c.world);
                if (image == &graded)
                    p.fillRect(area, gradient);
                else
                    fillRowsAlikeInDevicePixels(p, area, gradient);
                EXPECT_EQ(p.worldTransform(), c.world) << c.name;
            }
            EXPECT_EQ(differingPixels(graded, copied), 0) << c.name << ": the graded fill on " << target.name;
            const int y = std::max(c.device.top(), 0) + 1;
            EXPECT_NE(copied.pixelColor(std::max(c.device.left(), 0) + 1, y),
                      copied.pixelColor(std::min(c.device.right(), copied.width() - 1) - 1, y))
                << c.name << ": graded across on " << target.name;
        }
    }
}

// A box's graded fill off whole device pixels, on a picture of its own: the
// rows alike between its edges are copies, those its edges cross and the
// pixels at its ends blended as the zoomed fill blends them. The pixels are
// the zoomed fill's at the zooms a user steps through, moved by parts of a
// pixel, past the picture's edges, a few rows tall, over see-through and
// opaque pixels, smoothed or not, and within a band of rows; the pixels it
// is taken to cover whole are opaque.
TEST(DeviceFill, AGradedFillOffWholePixelsLeavesThePixelsOfTheZoomedFill) {
    struct Case {
        const char* name;
        QTransform world;
        QRectF units;
        QRect within;  // device rows to fill; null: all
    };
    const std::vector<Case> cases = {
        {"25 %", QTransform(0.25, 0, 0, 0.25, 3.25, 7.5), QRectF(13, 9, 401, 307), {}},
        {"35 %", QTransform(0.35, 0, 0, 0.35, 1.1, 2.3), QRectF(7, 5, 333, 250), {}},
        {"75 %", QTransform(0.75, 0, 0, 0.75, 0.4, 0.7), QRectF(11, 3, 150, 120), {}},
        {"150 %", QTransform(1.5, 0, 0, 1.5, -100.5, -20.25), QRectF(70, 15, 99, 61), {}},
        {"200 % past the edges", QTransform(2, 0, 0, 2, -40.5, -30.5), QRectF(-20, -10, 250, 180), {}},
        {"75 %, the last row half covered", QTransform(0.75, 0, 0, 0.75, 10.75, 10.75), QRectF(2, 2, 298, 99), {}},
        {"150 %, rows of a box", QTransform(1.5, 0, 0, 1.5, 11.87, 12.11), QRectF(1, 1, 370, 105), {}},
        {"four rows", QTransform(0.5, 0, 0, 0.5, 0.3, 0.6), QRectF(10, 10, 180, 6.2), {}},
        {"three rows", QTransform(0.5, 0, 0, 0.5, 0.3, 0.6), QRectF(10, 10, 180, 4), {}},
        {"within a band of rows", QTransform(0.75, 0, 0, 0.75, 0.4, 0.7), QRectF(11, 3, 150, 120), QRect(0, 30, 1, 17)},
    };
    struct Ground {
        const char* name;
        QImage::Format format;
        QColor colour;
    };
    const std::vector<Ground> grounds = {
        {"a clear picture", QImage::Format_ARGB32_Premultiplied, Qt::transparent},
        {"a see-through shadow", QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 0, 90)},
        {"a see-through colour", QImage::Format_ARGB32_Premultiplied, QColor(60, 200, 30, 140)},
        {"a box's shadow", QImage::Format_ARGB32_Premultiplied, QColor(110, 110, 110)},
        {"an opaque picture", QImage::Format_RGB32, QColor(20, 40, 60)},
    };
    for (const Case& c : cases)
        for (const Ground& g : grounds)
            for (const bool smooth : {true, false}) {
                const std::string where = std::string(c.name) + " on " + g.name + (smooth ? "" : ", not smoothed");
                QLinearGradient gradient(c.units.topLeft(), c.units.topRight());
                gradient.setColorAt(0, QColor(255, 255, 255));
                gradient.setColorAt(1, QColor(120, 170, 230));
                QImage zoomed(170, 130, g.format);
                zoomed.fill(g.colour);
                QImage copied = zoomed.copy();
                {
                    QPainter p(&zoomed);
                    p.setRenderHint(QPainter::Antialiasing, smooth);
                    // The band in device pixels, before the zoom.
                    if (!c.within.isNull()) p.setClipRect(QRect(0, c.within.top(), zoomed.width(), c.within.height()));
                    p.setWorldTransform(c.world);
                    p.fillRect(c.units, gradient);
                }
                {
                    QPainter p(&copied);
                    p.setRenderHint(QPainter::Antialiasing, smooth);
                    p.setWorldTransform(c.world);
                    fillRowsAlikeInDevicePixels(p, c.units, gradient, c.within);
                    EXPECT_EQ(p.worldTransform(), c.world) << where;
                }
                EXPECT_EQ(differingPixels(zoomed, copied), 0) << where;
                // What a picture leaves uncleared under the fill, the fill covers in opaque pixels.
                if (c.within.isNull() && g.colour == QColor(Qt::transparent)) {
                    QPainter p(&zoomed);
                    p.setWorldTransform(c.world);
                    const std::optional<QRect> inner = innerDevicePixels(p, c.units);
                    ASSERT_TRUE(inner.has_value()) << where;
                    // A pixel in from edges off whole pixels: none of a few rows.
                    EXPECT_EQ(inner->isEmpty(), c.world.mapRect(c.units).height() < 5) << where;
                    int seeThrough = 0;
                    for (int y = std::max(inner->top(), 0); y <= std::min(inner->bottom(), zoomed.height() - 1); ++y)
                        for (int x = std::max(inner->left(), 0); x <= std::min(inner->right(), zoomed.width() - 1); ++x)
                            seeThrough += qAlpha(zoomed.pixel(x, y)) != 255;
                    EXPECT_EQ(seeThrough, 0) << where << ": the pixels covered whole";
                }
                const QRect device = c.world.mapRect(c.units).toAlignedRect() & copied.rect();
                const int y = c.within.isNull() ? device.center().y() : c.within.center().y();
                EXPECT_NE(copied.pixelColor(device.left() + 2, y), copied.pixelColor(device.right() - 2, y))
                    << where << ": graded across";
            }
}

// A kept background put on a clear picture is its rows copied: the pixels
// the painter's blend of it leaves, where the picture is clear and where
// anything lies under its opaque pixels, past the picture's edges too.
TEST(DeviceFill, ABackgroundPutOnAClearPictureLeavesThePixelsOfItsBlend) {
    QImage background(60, 40, QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::transparent);
    {
        QPainter p(&background);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(3.4, 2.7, 50.2, 33.1), QColor(110, 110, 110));
        p.fillRect(QRectF(1.3, 0.6, 50.2, 33.1), QColor(250, 245, 230));
    }
    // What lies under the opaque pixels the copy does not look at.
    const QRect opaque(4, 3, 46, 28);
    for (const QPoint at : {QPoint(10, 7), QPoint(-15, -9), QPoint(140, 110)}) {
        QImage blended(170, 130, QImage::Format_ARGB32_Premultiplied);
        blended.fill(Qt::transparent);
        QPainter under(&blended);
        under.fillRect(opaque.translated(at), QColor(200, 20, 20, 120));
        under.end();
        QImage put = blended.copy();
        {
            QPainter p(&blended);
            p.drawImage(at, background);
        }
        {
            QPainter p(&put);
            EXPECT_TRUE(putOnClearPixels(p, at, background));
        }
        EXPECT_EQ(differingPixels(blended, put), 0) << at.x() << "," << at.y();
    }
    // A picture the painter does not draw on alone takes nothing.
    QPixmap pixmap(20, 20);
    QPainter onPixmap(&pixmap);
    EXPECT_FALSE(putOnClearPixels(onPixmap, QPoint(), background));
}

// The raised edges of a box are lines of a solid pen with square ends, on
// half units: where such a line runs across or down over whole device
// pixels, those pixels filled in its colour are the pixels the smoothed
// stroke leaves; where it does not, they are as sharp as the box's grid:
// whole pixels of the colour within the smoothed stroke's reach, every
// pixel it covers the most of among them. Lines of one and two units,
// across and down, opaque and see-through, on the zoom cases.
TEST(DeviceFill, DrawsTheLinesTheZoomedStrokeDoesOnWholePixelsAndSharpElsewhere) {
    struct Line {
        const char* name;
        bool across;
        qreal width;  // in units
    };
    const std::vector<Line> lines = {
        {"one unit across", true, 1}, {"one unit down", false, 1},
        {"two units across", true, 2}, {"two units down", false, 2},
    };
    const QColor ground(20, 40, 60);
    int onWholePixels = 0;
    int sharpened = 0;
    for (const DeviceCase& c : deviceCases())
        for (const Line& l : lines)
            for (const QColor& colour : {QColor(245, 245, 245), QColor(110, 110, 110, 140)}) {
                const std::string where = std::string(c.name) + ", " + l.name + (colour.alpha() < 255 ? ", see-through" : "");
                // The case's area in whole units: on pixel edges where the zoom puts them there.
                const QRect area = c.world.inverted().mapRect(QRectF(c.device)).toAlignedRect();
                const qreal half = l.width / 2;
                const QLineF line = l.across ? QLineF(area.left() + half, area.top() + half,
                                                      area.left() + area.width() - half, area.top() + half)
                                             : QLineF(area.left() + half, area.top() + half, area.left() + half,
                                                      area.top() + area.height() - half);
                const QTransform world = c.world * QTransform::fromTranslate(c.off.x(), c.off.y());
                QImage stroked(170, 130, QImage::Format_ARGB32_Premultiplied);
                stroked.fill(ground);
                QImage drawn = stroked.copy();
                // A pixel the colour covers whole.
                QImage whole(1, 1, QImage::Format_ARGB32_Premultiplied);
                whole.fill(ground);
                QPainter(&whole).fillRect(0, 0, 1, 1, colour);
                const QColor full = whole.pixelColor(0, 0);
                for (QImage* image : {&stroked, &drawn}) {
                    QPainter p(image);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setWorldTransform(world);
                    p.setPen(QPen(colour, l.width));
                    if (image == &stroked)
                        p.drawLine(line);
                    else
                        drawLineInDevicePixels(p, line);
                    EXPECT_EQ(p.worldTransform(), world) << where;
                }
                QRect reach;
                bool partly = false;
                for (int y = 0; y < stroked.height(); ++y)
                    for (int x = 0; x < stroked.width(); ++x) {
                        const QColor pixel = stroked.pixelColor(x, y);
                        if (pixel != ground) reach |= QRect(x, y, 1, 1);
                        partly = partly || (pixel != ground && pixel != full);
                    }
                if (!partly) {
                    EXPECT_EQ(differingPixels(stroked, drawn), 0) << where;
                    ++onWholePixels;
                    continue;
                }
                ++sharpened;
                int blended = 0;
                int strayed = 0;
                int missed = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x) {
                        const QColor pixel = drawn.pixelColor(x, y);
                        blended += pixel == ground || pixel == full ? 0 : 1;
                        strayed += pixel != ground && !reach.contains(x, y) ? 1 : 0;
                        const qreal covered =
                            (stroked.pixelColor(x, y).red() - ground.red()) / qreal(full.red() - ground.red());
                        missed += covered > 0.6 && pixel != full ? 1 : 0;
                    }
                EXPECT_EQ(blended, 0) << where << ": pixels blending the line into the ground";
                EXPECT_EQ(strayed, 0) << where << ": pixels beyond the smoothed stroke's reach";
                EXPECT_EQ(missed, 0) << where << ": pixels the smoothed stroke covers the most of, left out";
            }
    EXPECT_GT(onWholePixels, 0) << "some lines stand on whole pixels";
    EXPECT_GT(sharpened, 0) << "some lines stand across pixels";
}

// A picture drawn where the paint exposes several rectangles, once through
// each of them, leaves the pixels one draw through all of them leaves, and
// none outside them.
TEST(DeviceFill, APictureDrawnThroughEachExposedRectLeavesThePixelsOfOneDraw) {
    QPixmap picture(90, 70);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 120, 40, 160));
        p.setPen(QPen(QColor(10, 10, 90), 1.5));
        p.drawEllipse(QRectF(3.3, 4.6, 80.2, 60.1));
        p.drawText(QPointF(10, 40), QStringLiteral("RENAMED_1"));
    }
    struct Case {
        const char* name;
        QRegion exposed;
        QPoint at;
    };
    const std::vector<Case> cases = {
        {"no exposed area of its own", QRegion(), QPoint(7, 9)},
        {"one rectangle", QRegion(20, 10, 50, 40), QPoint(7, 9)},
        {"several rectangles across it",
         QRegion(0, 0, 40, 30) + QRegion(60, 20, 70, 15) + QRegion(10, 55, 100, 30) + QRegion(120, 0, 10, 10),
         QPoint(7, 9)},
        {"rectangles beside it only", QRegion(0, 0, 5, 5) + QRegion(110, 100, 10, 10), QPoint(20, 20)},
    };
    for (const Case& c : cases) {
        QImage once(130, 110, QImage::Format_ARGB32_Premultiplied);
        once.fill(QColor(240, 235, 220));
        QImage each = once;
        for (QImage* image : {&once, &each}) {
            if (!c.exposed.isEmpty()) image->paintEngine()->setSystemClip(c.exposed);
            QPainter p(image);
            if (image == &once)
                p.drawPixmap(c.at, picture);
            else
                drawPixmapThroughExposedRects(p, c.at, picture);
            EXPECT_FALSE(p.hasClipping()) << c.name << ": the painter is left as it was";
        }
        EXPECT_EQ(differingPixels(once, each), 0) << c.name;
    }
}

}  // namespace
}  // namespace qm::diagram::testing
