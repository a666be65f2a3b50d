// The creation tools as the user chooses them on the Objects tool bar: a
// relation drawn from one table to another migrates the parent's key into
// the child, as any new relation does; the table tool places a table where
// the canvas is clicked; a tool chosen twice quickly stays armed; Escape
// and a line let go over nothing change nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QToolButton>
#include <QFileDialog>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_state.h"
#include "frame/main_frame.h"
#include "frame/objects_bar.h"
#include "interaction_fixture.h"
#include "link_components.h"
#include "nbx/column_keys.h"
#include "nbx/database_families.h"
#include "nbx/diagram_edits.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::diagram::interaction::testing {
namespace {

using qm::shell::ObjectToolFamily;

class Tools : public InteractionTest {
protected:
    void choose(ObjectToolFamily family) {
        QAction* action = frame().objectsBar()->tool(family);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << "the tool bar's tools work on the active diagram";
        action->trigger();
        QApplication::processEvents();
    }
    std::vector<opf::object*> relationsOf(const char* table) const {
        std::vector<opf::object*> out;
        opf::children_by_type(tableNamed(table), out, nbx::meta_type::relation);
        return out;
    }
    std::size_t lines() const {
        std::size_t n = 0;
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (dynamic_cast<links::LinkComponent*>(item) != nullptr) ++n;
        return n;
    }
};

TEST_F(Tools, ARelationDrawnFromOneTableToAnotherMigratesTheKey) {
    open();
    struct Case {
        ObjectToolFamily tool;
        std::int16_t kind;
        bool keyInChild;
    };
    const Case cases[] = {
        {ObjectToolFamily::nonIdentifyingRelation, 1, false},
        {ObjectToolFamily::identifyingRelation, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string before = fileBytes();
        choose(c.tool);
        EXPECT_TRUE(frame().objectsBar()->tool(c.tool)->isChecked());
        drag(namePoint("CUSTOMER"), namePoint("PRODUCT"));
        settle();
        ASSERT_EQ(relationsOf("PRODUCT").size(), 1u);
        opf::object* relation = relationsOf("PRODUCT").front();
        EXPECT_EQ(opf::value_of<std::int16_t>(*relation, 1254, 0), c.kind);
        // Named by the model's naming rules for migrated columns.
        opf::object* fk = childNamed("PRODUCT", "CUSTOMER_CUSTOMER_ID");
        ASSERT_NE(fk, nullptr) << "the parent's key column migrated into the child";
        EXPECT_TRUE(nbx::NBXColumnKeys::isFK(fk));
        EXPECT_EQ(nbx::NBXColumnKeys::isPK(fk), c.keyInChild);
        EXPECT_EQ(lines(), 2u) << "the new relation is drawn";
        EXPECT_EQ(interaction().tools().tool(), Tool::select) << "a tool chosen once is used once";
        EXPECT_FALSE(frame().objectsBar()->tool(c.tool)->isChecked());
        if (c.kind == 2) diagramScreenshot("interaction-relation-drawn");
        expectUndoAndRedo("Create Relation", before, fileBytes());
        currentModel()->undo();
        settle();
        EXPECT_EQ(lines(), 1u) << "undo takes the line away";
        EXPECT_EQ(childNamed("PRODUCT", "CUSTOMER_CUSTOMER_ID"), nullptr);
        // The next tool is chosen anew, not as the second click of a double click.
        key(Qt::Key_Escape);
    }
}

TEST_F(Tools, AToolChosenTwiceQuicklyDrawsOneRelationAfterAnother) {
    open();
    chooseToolsAtOneMoment();
    choose(ObjectToolFamily::nonIdentifyingRelation);
    choose(ObjectToolFamily::nonIdentifyingRelation);
    EXPECT_TRUE(interaction().tools().sticky());
    drag(namePoint("CUSTOMER"), namePoint("PRODUCT"));
    drag(namePoint("PRODUCT"), namePoint("ORDERS"));
    settle();
    EXPECT_EQ(relationsOf("PRODUCT").size(), 1u);
    EXPECT_EQ(relationsOf("ORDERS").size(), 2u);
    EXPECT_EQ(interaction().tools().tool(), Tool::nonIdentifyingRelation) << "still armed";
    key(Qt::Key_Escape);
    EXPECT_EQ(interaction().tools().tool(), Tool::select);
    EXPECT_FALSE(interaction().tools().sticky());
}

TEST_F(Tools, ALineLetGoOverNothingOrEscapedMakesNothing) {
    open();
    choose(ObjectToolFamily::identifyingRelation);
    drag(namePoint("CUSTOMER"), at({720, 560}));
    settle();
    EXPECT_FALSE(currentModel()->can_undo()) << "no relation without a child";
    EXPECT_EQ(interaction().tools().tool(), Tool::identifyingRelation) << "the tool waits for another try";
    key(Qt::Key_Escape);
    drag(namePoint("CUSTOMER"), namePoint("PRODUCT"));
    EXPECT_TRUE(relationsOf("PRODUCT").empty()) << "after Escape a drag moves or selects, it draws nothing";
}

// The relation button clicked as the user clicks it: when it shows pressed
// its tool is armed, also while the window area names no active diagram (the
// program's window not the active one: a click that did not activate it, a
// display without a window manager), and the drag from a key row of PRODUCT
// onto ORDERS draws a relation: the key column stays in PRODUCT.
TEST_F(Tools, AToolButtonShownPressedIsArmedAndADragFromAKeyRowDrawsARelation) {
    open();
    QAction* action = frame().objectsBar()->tool(ObjectToolFamily::nonIdentifyingRelation);
    ASSERT_NE(action, nullptr);
    opf::object* keyColumn = nullptr;
    for (opf::object* c : [&] {
             std::vector<opf::object*> out;
             opf::children_by_type(tableNamed("PRODUCT"), out, nbx::meta_type::column);
             return out;
         }())
        if (nbx::NBXColumnKeys::isPK(c)) keyColumn = c;
    ASSERT_NE(keyColumn, nullptr) << "PRODUCT has a key column";
    const std::string keyName = opf::object_name(keyColumn);
    for (const bool withoutActiveWindow : {false, true}) {
        SCOPED_TRACE(withoutActiveWindow ? "the active diagram window let go" : "no diagram window activated since start-up");
        DiagramInteraction& tools = interaction();
        const QPoint from = rowPoint("PRODUCT", keyColumn);
        const QPoint onto = namePoint("ORDERS");
        const std::size_t relationsBefore = relationsOf("ORDERS").size();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        if (withoutActiveWindow) {
            // The window active, its area names no diagram window as the active
            // or the current one.
            frame().mdiArea()->setActiveSubWindow(nullptr);
            QApplication::processEvents();
            ASSERT_EQ(frame().mdiArea()->activeSubWindow(), nullptr);
            ASSERT_EQ(frame().mdiArea()->currentSubWindow(), nullptr);
        }
        QWidget* button = frame().objectsBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // A bar too long for the window shows the rest of its buttons behind
        // its extension button, which the user opens first.
        if (!button->isVisible()) {
            auto* more = frame().objectsBar()->findChild<QToolButton*>("qt_toolbar_ext_button");
            ASSERT_NE(more, nullptr);
            QTest::mouseClick(more, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }));
        }
        ASSERT_TRUE(button->isVisible()) << "the button the user clicks is shown";
        ASSERT_TRUE(action->isEnabled()) << "the diagram's tools are offered";
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(action->isChecked()) << "the button shows pressed";
        if (!withoutActiveWindow) diagramScreenshot("interaction-relation-tool-pressed");
        EXPECT_EQ(tools.tools().tool(), Tool::nonIdentifyingRelation) << "a pressed button's tool is armed";
        drag(from, onto);
        settle();
        EXPECT_EQ(keyColumn->owner(), tableNamed("PRODUCT")) << "the key column " << keyName << " stays in PRODUCT";
        EXPECT_EQ(relationsOf("ORDERS").size(), relationsBefore + 1) << "the drag drew a relation";
        EXPECT_EQ(lastUndoName(), "Create Relation");
        EXPECT_FALSE(action->isChecked()) << "used once, the tool is let go and the button shows it";
        currentModel()->undo();
        settle();
        EXPECT_EQ(relationsOf("ORDERS").size(), relationsBefore) << "one step";
        key(Qt::Key_Escape);
    }
}

TEST_F(Tools, TheTableToolPlacesATableWhereTheCanvasIsClicked) {
    open();
    const std::size_t tablesBefore = boxes().size();
    const std::string before = fileBytes();
    choose(ObjectToolFamily::table);
    click(at({640, 420}));
    settle();
    ASSERT_EQ(boxes().size(), tablesBefore + 1);
    CnubixObjectComp* placed = nullptr;
    for (CnubixObjectComp* box : boxes())
        if (box->isSelected()) placed = box;
    ASSERT_NE(placed, nullptr) << "the new table is selected";
    EXPECT_EQ(placed->pos().toPoint(), QPoint(640, 420));
    expectUndoAndRedo("Create Table", before, fileBytes());
}

// The View tool places a view, with the select it reads through, where the
// canvas is clicked; the Select-From tool then draws what the view reads
// from a table, and refuses, saying why, a line that ends on a table.
TEST_F(Tools, TheViewToolPlacesAViewAndTheSelectFromToolMakesItReadATable) {
    open();
    QAction* viewTool = frame().objectsBar()->tool(ObjectToolFamily::view);
    ASSERT_TRUE(viewTool->isVisible()) << "a physical model's diagram offers views";
    const std::string before = fileBytes();
    choose(ObjectToolFamily::view);
    EXPECT_TRUE(viewTool->isChecked());
    click(at({700, 440}));
    settle();
    CnubixObjectComp* placed = nullptr;
    for (CnubixObjectComp* box : boxes())
        if (box->isSelected()) placed = box;
    ASSERT_NE(placed, nullptr) << "the new view is selected";
    opf::object* view = placed->shownObject();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type(), nbx::meta_type::view);
    EXPECT_NE(view->child_at(nbx::meta_type::select, 0), nullptr) << "a view reads through its select";
    EXPECT_EQ(placed->pos().toPoint(), QPoint(700, 440));
    EXPECT_FALSE(viewTool->isChecked()) << "used once";
    const std::uint32_t viewId = view->id();
    expectUndoAndRedo("Create View", before, fileBytes());
    // Redone, the view and its box are made again.
    view = currentModel()->find_object(viewId);
    ASSERT_NE(view, nullptr);
    placed = dynamic_cast<CnubixObjectComp*>(activeView()->canvas().componentForModelObject(view));
    ASSERT_NE(placed, nullptr);

    const std::string withView = fileBytes();
    const std::size_t linesBefore = lines();
    // Each tool chosen anew, not as the second click of a double click.
    key(Qt::Key_Escape);
    choose(ObjectToolFamily::selectFromRelation);
    EXPECT_TRUE(frame().objectsBar()->tool(ObjectToolFamily::selectFromRelation)->isChecked());
    drag(namePoint("CUSTOMER"), at(placed->boxRect().center()));
    settle();
    opf::object* select = view->child_at(nbx::meta_type::select, 0);
    ASSERT_EQ(select->num_children_of_type(nbx::meta_type::select_from), 1u);
    opf::object* from = select->child_at(nbx::meta_type::select_from, 0);
    EXPECT_EQ(opf::value_of<opf::object*>(*from, 57, nullptr), tableNamed("CUSTOMER")) << "the view reads CUSTOMER";
    EXPECT_EQ(lines(), linesBefore + 1) << "the view's line to CUSTOMER is drawn";
    diagramScreenshot("interaction-select-from-drawn");
    expectUndoAndRedo("Create Relation", withView, fileBytes());
    view = currentModel()->find_object(viewId);
    placed = dynamic_cast<CnubixObjectComp*>(activeView()->canvas().componentForModelObject(view));
    ASSERT_NE(placed, nullptr);

    const std::string afterFrom = fileBytes();
    key(Qt::Key_Escape);
    choose(ObjectToolFamily::selectFromRelation);
    drag(at(placed->boxRect().center()), namePoint("PRODUCT"));
    settle();
    EXPECT_EQ(fileBytes(), afterFrom) << "a table reads from nothing";
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals.front(), "A select-from relation is drawn from a table or a view to a view.");
}

// In a logical model the Many-to-Many tool draws a relation of that kind,
// which carries no key into the child, and the Supertype/Subtype tool makes
// the second table a subtype of the first; each is one undo step, and a
// sticky tool goes on drawing.
TEST_F(Tools, TheLogicalModelsToolsDrawManyToManyAndSubtypeRelations) {
    open();
    bool converted = false;
    for (std::uint32_t k = 1; k < 2000 && !converted; ++k) {
        if (!nbx::NBXDatabaseLogical::isLogicalDatabase(k)) continue;
        nbx::NBXModel::ConversionIdMap forward;
        nbx::NBXModel::ConversionIdMap reverse;
        converted = nbx::NBXModel::convertModelAndIdMaps(currentModel(), forward, reverse, k, "Orders");
    }
    ASSERT_TRUE(converted);
    opf::transaction_object change(currentModel(), "Notation");
    ASSERT_TRUE(nbx::NBXModel::setNotation(currentModel()->as_object(), nbx::NBXModel::IE));
    ASSERT_TRUE(change.commit());
    settle();
    currentModel()->clear_history();
    ASSERT_FALSE(frame().objectsBar()->tool(ObjectToolFamily::view)->isVisible()) << "no views in a logical model";
    ASSERT_TRUE(frame().objectsBar()->tool(ObjectToolFamily::manyToManyRelation)->isVisible());
    ASSERT_TRUE(frame().objectsBar()->tool(ObjectToolFamily::supertypeSubtypeRelation)->isVisible());

    const std::string before = fileBytes();
    const std::size_t relationsBefore = relationsOf("PRODUCT").size();
    choose(ObjectToolFamily::manyToManyRelation);
    drag(namePoint("CUSTOMER"), namePoint("PRODUCT"));
    settle();
    ASSERT_EQ(relationsOf("PRODUCT").size(), relationsBefore + 1);
    opf::object* relation = relationsOf("PRODUCT").back();
    EXPECT_EQ(opf::value_of<std::int16_t>(*relation, 1254, 0), 4) << "a many-to-many relation";
    EXPECT_EQ(childNamed("PRODUCT", "CUSTOMER_CUSTOMER_ID"), nullptr) << "no key migrates through it";
    expectUndoAndRedo("Create Relation", before, fileBytes());
    diagramScreenshot("interaction-many-to-many-drawn");

    const std::string beforeSubtype = fileBytes();
    key(Qt::Key_Escape);
    choose(ObjectToolFamily::supertypeSubtypeRelation);
    EXPECT_TRUE(frame().objectsBar()->tool(ObjectToolFamily::supertypeSubtypeRelation)->isChecked());
    drag(namePoint("CUSTOMER"), namePoint("ORDERS"));
    settle();
    EXPECT_TRUE(nbx::diagrams::NBXDiagramEdits::isSubtypeOf(tableNamed("ORDERS"), tableNamed("CUSTOMER")));
    EXPECT_FALSE(frame().objectsBar()->tool(ObjectToolFamily::supertypeSubtypeRelation)->isChecked());
    diagramScreenshot("interaction-subtype-drawn");
    expectUndoAndRedo("Create Relation", beforeSubtype, fileBytes());

    // Onto its own table: refused, said why, nothing changed.
    const std::string afterSubtype = fileBytes();
    key(Qt::Key_Escape);
    choose(ObjectToolFamily::supertypeSubtypeRelation);
    drag(namePoint("PRODUCT"), namePoint("PRODUCT") + QPoint(4, 0));
    settle();
    EXPECT_EQ(fileBytes(), afterSubtype);
    ASSERT_FALSE(refusals.empty());
    EXPECT_EQ(refusals.back(), "A supertype/subtype relation is drawn from one table to another.");
}

// --- the Drawing bar's shapes -------------------------------------------------------------------------

class DrawingTools : public Tools {
protected:
    void chooseDrawingTool(int command) {
        frame().commands().updateStates();
        QAction* action = frame().commands().action(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << "the Drawing bar works on the active diagram";
        action->trigger();
        QApplication::processEvents();
        frame().commands().updateStates();
        EXPECT_TRUE(action->isChecked()) << "shown pressed while chosen";
    }
    std::vector<opf::object*> shapesOf(std::uint32_t type) const {
        std::vector<opf::object*> out;
        opf::children_by_type(activeView()->modelView(), out, type);
        return out;
    }
    std::vector<QPoint> pointsOf(const opf::object* shape) const {
        std::vector<QPoint> out;
        const opf::value_ref value = shape->read_property(4);
        if (const opf::vector_property* list = value.as_vector())
            for (const opf::abstract_property* element : list->elements())
                if (const auto* p = dynamic_cast<const nbx::point_property*>(element))
                    out.emplace_back(p->value().x, p->value().y);
        return out;
    }
    // A free spot of the canvas, below the sample's boxes.
    QPointF free(qreal dx, qreal dy) const { return QPointF(520, 470) + QPointF(dx, dy); }
};

// Line, Rectangle and Ellipse are dragged out: one change each, their points
// where the drag went, the new shape drawn and selected, the tool used once.
TEST_F(DrawingTools, LineRectangleAndEllipseAreDraggedOutInOneChangeEach) {
    open();
    struct Case {
        int command;
        std::uint32_t type;
        const char* change;
        std::vector<QPoint> points;  // of a drag from free(0, 0) to free(120, 60)
    };
    const QPoint a = free(0, 0).toPoint();
    const QPoint b = free(120, 60).toPoint();
    const Case cases[] = {
        {qm::shell::command::draw::line, nbx::meta_type::line, "Create Line", {a, b}},
        {qm::shell::command::draw::rectangle, nbx::meta_type::rectangle, "Create Rectangle",
         {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())}},
        {qm::shell::command::draw::ellipse, nbx::meta_type::ellipse, "Create Ellipse",
         {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string before = fileBytes();
        key(Qt::Key_Escape);
        chooseDrawingTool(c.command);
        // A click that drags nothing out draws nothing; the tool waits.
        click(at(free(0, 0)));
        settle();
        EXPECT_TRUE(shapesOf(c.type).empty());
        drag(at(free(120, 60)), at(free(0, 0)));  // from either corner
        settle();
        ASSERT_EQ(shapesOf(c.type).size(), 1u);
        opf::object* shape = shapesOf(c.type).front();
        std::vector<QPoint> expected = c.points;
        if (c.type == nbx::meta_type::line) std::swap(expected[0], expected[1]);
        EXPECT_EQ(pointsOf(shape), expected);
        QGraphicsItem* drawn = activeView()->canvas().componentForDrawable(shape);
        ASSERT_NE(drawn, nullptr) << "drawn at once";
        EXPECT_TRUE(drawn->isSelected());
        EXPECT_TRUE(drawn->sceneBoundingRect().contains(QRectF(a, b).adjusted(1, 1, -1, -1)));
        frame().commands().updateStates();
        EXPECT_FALSE(frame().commands().action(c.command)->isChecked()) << "used once";
        EXPECT_EQ(lastUndoName(), c.change);
        expectUndoAndRedo(c.change, before, fileBytes());
    }
    diagramScreenshot("interaction-shapes-dragged");
}

// Polyline, Polygon, Curve and Closed Curve take a point a click and end with
// a double click; too few points draw nothing, and Escape lets it all go.
TEST_F(DrawingTools, PolylinesPolygonsAndCurvesTakeAPointAClickUntilADoubleClick) {
    open();
    const std::vector<QPointF> clicks = {free(0, 0), free(80, 40), free(160, 0)};
    struct Case {
        int command;
        std::uint32_t type;
        const char* change;
        std::size_t clicked;  // points clicked, the last of them double
        bool made;
    };
    const Case cases[] = {
        {qm::shell::command::draw::polyline, nbx::meta_type::polyline, "Create Polyline", 3, true},
        {qm::shell::command::draw::polygon, nbx::meta_type::polygon, "Create Polygon", 3, true},
        {qm::shell::command::draw::curve, nbx::meta_type::curve, "Create Curve", 2, true},
        {qm::shell::command::draw::closedCurve, nbx::meta_type::closed_curve, "Create Closed Curve", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string before = fileBytes();
        key(Qt::Key_Escape);
        chooseDrawingTool(c.command);
        for (std::size_t i = 0; i < c.clicked; ++i) click(at(clicks[i]));
        QTest::mouseDClick(activeView()->viewport(), Qt::LeftButton, {}, at(clicks[c.clicked - 1]));
        settle();
        ASSERT_EQ(shapesOf(c.type).size(), c.made ? 1u : 0u);
        if (!c.made) {
            EXPECT_EQ(fileBytes(), before) << "a closed curve needs three points";
            continue;
        }
        std::vector<QPoint> expected;
        for (std::size_t i = 0; i < c.clicked; ++i) expected.push_back(clicks[i].toPoint());
        EXPECT_EQ(pointsOf(shapesOf(c.type).front()), expected);
        EXPECT_NE(activeView()->canvas().componentForDrawable(shapesOf(c.type).front()), nullptr);
        expectUndoAndRedo(c.change, before, fileBytes());
    }
    diagramScreenshot("interaction-shapes-clicked");
    // Escape in the middle of a polygon: nothing drawn, the tool let go.
    const std::string before = fileBytes();
    key(Qt::Key_Escape);
    chooseDrawingTool(qm::shell::command::draw::polygon);
    click(at(free(0, 100)));
    click(at(free(60, 140)));
    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(interaction().tools().tool(), Tool::select);
}

// Image asks for a picture file and places the picture where the canvas was
// clicked; a cancelled choice places nothing and leaves the tool chosen.
TEST_F(DrawingTools, ImagePlacesThePictureFileChosenWhereTheCanvasIsClicked) {
    open();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 40));
    const QString path = tempPath("picture.png");
    ASSERT_TRUE(picture.save(path));
    const std::string before = fileBytes();
    key(Qt::Key_Escape);
    chooseDrawingTool(qm::shell::command::draw::image);
    answerNext([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "pictureFileDialog");
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    click(at(free(10, 10)));
    settle();
    EXPECT_EQ(fileBytes(), before) << "cancelled: nothing placed";
    EXPECT_EQ(interaction().tools().tool(), Tool::drawImage) << "the tool waits";
    answerNext([path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
        return files.result();
    });
    click(at(free(10, 10)));
    settle();
    ASSERT_EQ(shapesOf(nbx::meta_type::image).size(), 1u);
    opf::object* image = shapesOf(nbx::meta_type::image).front();
    EXPECT_EQ(pointsOf(image), std::vector<QPoint>{free(10, 10).toPoint()});
    QGraphicsItem* drawn = activeView()->canvas().componentForDrawable(image);
    ASSERT_NE(drawn, nullptr) << "the picture is drawn";
    EXPECT_TRUE(drawn->sceneBoundingRect().contains(QRectF(free(10, 10), QSizeF(40, 20))));
    const QImage shown = activeView()->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(at(free(30, 20))), QColor(20, 160, 40)) << "its pixels on the screen";
    diagramScreenshot("interaction-picture-placed");
    expectUndoAndRedo("Create Image", before, fileBytes());
}

// A view or a table made elsewhere (the Model Explorer, a script) while the
// diagram shows gets its box where no box is: the first place is taken by
// CUSTOMER in the sample, and each new box keeps clear of the others as they
// are drawn when it comes, also of a box that grew since the last new one
// was placed (columns made in it), whether the window laid it out meanwhile
// or not yet. (A box that grows later may reach another: no place is kept
// free for growth.)
TEST_F(Tools, AnObjectMadeElsewhereGetsItsBoxWhereNoOtherBoxIs) {
    open();
    const std::size_t before = boxes().size();
    opf::object* root = currentModel()->as_object();
    opf::object* lastTable = nullptr;
    struct Step {
        const char* what;
        // An object made at the model's root, or 0: columns made in the
        // last table (its figure gets their figures), or 1: the last table
        // renamed (its box grows, and nothing of its figure changes).
        std::uint32_t kind;
        bool settled;  // the window laid out and painted afterwards
    };
    const Step steps[] = {
        {"a view", nbx::meta_type::view, true},
        {"a table", nbx::meta_type::table, true},
        {"a view beside it", nbx::meta_type::view, true},
        {"columns in the table, laid out", 0, true},
        {"a view clear of the grown table", nbx::meta_type::view, true},
        {"another table", nbx::meta_type::table, true},
        {"a view beside that one", nbx::meta_type::view, true},
        {"columns in that table, not laid out yet", 0, false},
        {"a view at once", nbx::meta_type::view, true},
        {"a third table", nbx::meta_type::table, true},
        {"a view beside the third", nbx::meta_type::view, true},
        {"the third renamed wider, laid out", 1, true},
        {"a view clear of the wider table", nbx::meta_type::view, true},
        {"the third renamed wider still, not laid out yet", 1, false},
        {"a view clear of it at once", nbx::meta_type::view, true},
    };
    std::size_t made = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        opf::object* o = nullptr;
        {
            opf::transaction_object change(currentModel(), "Create New Object");
            if (step.kind == 1) {
                ASSERT_NE(lastTable, nullptr);
                const std::string longer = opf::object_name(lastTable) + "_WITH_A_NAME_WIDER_THAN_ANY_BOX";
                ASSERT_TRUE(lastTable->set_property(opf::property_id::name, opf::string_property(longer)));
            } else if (step.kind != 0) {
                o = opf::framework::instance().create_object(step.kind, root);
                ASSERT_NE(o, nullptr);
                ++made;
                if (step.kind == nbx::meta_type::table) lastTable = o;
            } else {
                ASSERT_NE(lastTable, nullptr);
                for (int i = 0; i < 12; ++i)
                    ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::column, lastTable), nullptr);
            }
            ASSERT_TRUE(change.commit());
        }
        if (!step.settled) continue;
        settle();
        if (o == nullptr) continue;
        const std::vector<CnubixObjectComp*> shown = boxes();
        ASSERT_EQ(shown.size(), before + made);
        const auto box = std::find_if(shown.begin(), shown.end(),
                                      [o](const CnubixObjectComp* b) { return b->shownObject() == o; });
        ASSERT_NE(box, shown.end());
        const QRectF placed = (*box)->sceneBoundingRect();
        for (const CnubixObjectComp* other : shown)
            if (other != *box) {
                EXPECT_FALSE(placed.intersects(other->sceneBoundingRect()))
                    << opf::object_name(o) << " lands on " << opf::object_name(other->shownObject());
            }
    }
    diagramScreenshot("interaction-made-elsewhere-placed-apart");
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
