// The program's whole window, with every part the program installs (the same
// function its main calls): a sample model opened as a user opens it shows
// its diagram, and what the user selects on the diagram or in the explorer
// reaches the Property Browser's pages of its family.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <cmath>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <map>
#include <memory>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_view.h"
#include "drop_target.h"
#include "documents/document_manager.h"
#include "explorer/library_explorers.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_files.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::CnubixPropSheet;
using shell::testing::WindowTest;

constexpr int kNameEdit = 1808;

class ProgramWindowTest : public WindowTest {
protected:
    CnubixView* diagramView() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    CnubixPropSheet* sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        return bar != nullptr ? bar->sheet() : nullptr;
    }
    // The name its page of that caption shows, or "<no page>".
    QString nameOnPage(const QString& caption) const {
        CnubixPropSheet* pages = sheet();
        if (pages == nullptr) return "<no sheet>";
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabText(i) != caption) continue;
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            auto* page = qobject_cast<CnubixPropPage*>(pages->widget(i));
            auto* name = page != nullptr ? qobject_cast<QLineEdit*>(page->control(kNameEdit)) : nullptr;
            return name != nullptr ? name->text() : "<no name edit>";
        }
        return "<no page>";
    }
    // The components of the diagram by the model object they show.
    std::multimap<const opf::object*, QGraphicsItem*> componentsByObject(const CnubixView& view) const {
        std::multimap<const opf::object*, QGraphicsItem*> shown;
        for (QGraphicsItem* item : view.canvas().components())
            if (const opf::object* o =
                    nbx::diagrams::NBXDiagramFigures::modelObject(view.canvas().drawableForComponent(item)))
                shown.emplace(o, item);
        return shown;
    }
    // The model's file as the window would save it now.
    QByteArray savedBytes(const QString& name) const {
        const QString path = tempPath(name);
        std::string reason;
        EXPECT_TRUE(nbx::saveModelFile(currentModel(), path.toStdString(), false, false, true, &reason)) << reason;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Drags the data over the viewport point of the view and lets it go there;
    // answers whether the view took the drop.
    static bool dropOnto(QWidget* viewport, const QMimeData& data, const QPoint& at, bool copy = false) {
        const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
        if (!move.isAccepted()) return false;
        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
};

TEST_F(ProgramWindowTest, TheSampleModelShowsEachTableAsABoxAndItsRelationAsALine) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr) << "the model's diagram window shows a diagram view";
    view->viewport()->repaint();
    const auto shown = componentsByObject(*view);
    for (const char* table : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
        SCOPED_TRACE(table);
        opf::object* o = tableNamed(table);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(shown.count(o), 1u) << "one box";
    }
    int lines = 0;
    for (const auto& [o, item] : shown) lines += o->type() == nbx::meta_type::relation ? 1 : 0;
    EXPECT_EQ(lines, 1) << "the relation between ORDERS and CUSTOMER";
    screenshot("program-sample-diagram");
}

TEST_F(ProgramWindowTest, ATableClickedOnTheDiagramShowsItsTablePage) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(orders);
    ASSERT_NE(box, shown.end());
    view->ensureVisible(box->second);
    QApplication::processEvents();
    // On the box's name band, as a user picks a table.
    const QRectF bounds = box->second->sceneBoundingRect();
    const QPoint at = view->mapFromScene(QPointF(bounds.center().x(), bounds.top() + 8));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(box->second->isSelected());
    EXPECT_EQ(selectedName(), "ORDERS") << "the frame's selection is the diagram's";
    EXPECT_EQ(nameOnPage("Table"), "ORDERS");
    screenshot("program-table-picked-on-diagram");
}

TEST_F(ProgramWindowTest, AColumnClickedInTheExplorerShowsItsColumnPage) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Table", ".ORDERS", "Columns", "ORDERED_ON"});
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "ORDERED_ON");
    EXPECT_EQ(nameOnPage("Column"), "ORDERED_ON");
    screenshot("program-column-picked-in-explorer");
}

// The program's own diagram window answers the pointer and the keys: a table
// dragged on the diagram moves as one change, Enter opens its name for
// typing, and undo takes each change back.
TEST_F(ProgramWindowTest, ATableIsDraggedAndRenamedOnTheDiagramAndUndoTakesBothBack) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    view->viewport()->repaint();
    QApplication::processEvents();
    opf::object* product = tableNamed("PRODUCT");
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(product);
    ASSERT_NE(box, shown.end());
    QGraphicsItem* symbol = box->second;
    const QPointF start = symbol->pos();
    const QPoint grip = view->mapFromScene(symbol->sceneBoundingRect().topLeft() + QPointF(30, 8));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 5; ++step) {
        const QPoint to = grip + QPoint(20 * step, 30 * step);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, grip + QPoint(100, 150));
    QApplication::processEvents();
    EXPECT_EQ(symbol->pos(), start + QPointF(100, 150));
    EXPECT_EQ(lastUndoName(), "Move Graphics");

    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
    auto* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("inPlaceEditor"));
    ASSERT_NE(editor, nullptr) << "Enter on the selected table opens its name";
    EXPECT_EQ(editor->text(), "PRODUCT");
    editor->selectAll();
    QTest::keyClicks(editor, "ARTICLE");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(product), "ARTICLE");
    EXPECT_EQ(lastUndoName(), "Change Table Name");
    EXPECT_EQ(nameOnPage("Table"), "ARTICLE") << "the Table page follows";
    screenshot("program-table-dragged-and-renamed");

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(product), "PRODUCT");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(symbol->pos(), start) << "undo puts the table back";
}

// The diagram's own menu and grid, as the user reaches them: a right click on
// the empty canvas offers "&Auto Layout", whose options dialog takes the
// compaction factor and lays the diagram out in one "Auto-Layout"; while the
// diagram snaps to its grid a dragged table lands on a grid point.
TEST_F(ProgramWindowTest, TheCanvasMenuLaysTheDiagramOutAndDragsLandOnTheGrid) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    QApplication::processEvents();
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(tableNamed("CUSTOMER"));
    ASSERT_NE(box, shown.end());
    QGraphicsItem* symbol = box->second;
    const QPointF start = symbol->pos();

    const QPoint empty = view->mapFromScene(QPointF(900, 700));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, empty, view->viewport()->mapToGlobal(empty));
    QApplication::sendEvent(view->viewport(), &rightClick);
    auto* menu = view->findChild<QMenu*>("diagramMenu");
    ASSERT_NE(menu, nullptr) << "the canvas has a menu";
    QString factorShown;
    answerNext([&factorShown](QDialog& dialog) {
        auto* factor = dialog.findChild<QLineEdit*>("compactionFactor");
        factorShown = factor->text();
        factor->setText("30");
        QTest::keyClick(factor, Qt::Key_Return);
        return dialog.result();
    });
    chooseMenuEntry(menu, "&Auto Layout");
    QApplication::processEvents();
    EXPECT_EQ(factorShown, "50");
    EXPECT_EQ(lastUndoName(), "Auto-Layout");
    EXPECT_NE(symbol->pos(), start) << "the table was laid out anew";
    screenshot("program-canvas-menu-auto-layout");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(symbol->pos(), start) << "undo puts the layout back";

    {
        opf::transaction_object snap(currentModel(), "Snap To Grid");
        ASSERT_TRUE(view->modelView()->set_property(diagram::diagram_prop::snap_to_grid, opf::bool_property(true)));
        ASSERT_TRUE(view->modelView()->set_property(diagram::diagram_prop::horizontal_grid_spacing,
                                                    opf::int_property(25)));
        ASSERT_TRUE(
            view->modelView()->set_property(diagram::diagram_prop::vertical_grid_spacing, opf::int_property(25)));
        ASSERT_TRUE(snap.commit());
    }
    QApplication::processEvents();
    const QPoint grip = view->mapFromScene(symbol->sceneBoundingRect().topLeft() + QPointF(30, 8));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = grip + QPoint(30 * step, 20 * step);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, grip + QPoint(120, 80));
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Move Graphics");
    const QPointF landed = symbol->pos();
    EXPECT_EQ(std::fmod(landed.x(), 25.0), 0.0) << landed.x();
    EXPECT_EQ(std::fmod(landed.y(), 25.0), 0.0) << landed.y();
    EXPECT_LT(std::abs(landed.x() - (start.x() + 120)), 12.6) << "the grid point closest to where it was let go";
    EXPECT_LT(std::abs(landed.y() - (start.y() + 80)), 12.6);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A table dragged from the Model Objects tree onto a diagram that does not
// show it: one named change puts its box where it was let go and selects it;
// undo and redo give back the very bytes of the file before and after.
TEST_F(ProgramWindowTest, ATableDraggedFromTheExplorerOntoADiagramShowsItsBoxWhereItWasLetGo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    opf::framework& fw = opf::framework::instance();
    opf::object* diagram = nullptr;
    model->begin_transaction("Add Subset");
    opf::object* subset = fw.create_object(nbx::meta_type::model_subset, model->as_object());
    ASSERT_NE(subset, nullptr);
    ASSERT_TRUE(subset->set_property(1, opf::string_property("SALES")));
    std::vector<opf::object*> diagrams;
    opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);
    diagram = diagrams.empty() ? fw.create_object(nbx::meta_type::diagram, subset) : diagrams.front();
    ASSERT_NE(diagram, nullptr);
    ASSERT_NE(model->end_transaction(), nullptr);
    QApplication::processEvents();
    ASSERT_NE(frame().documents().showModelViewDiagram(diagram), nullptr);
    QApplication::processEvents();
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->modelView(), diagram) << "the new diagram's window is the active one";
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    ASSERT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, customer));
    const QByteArray before = savedBytes("before.nbx");
    const std::uint32_t lastIdBefore = model->last_id();

    clickObjectPath({"Table", ".CUSTOMER"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    const QPoint at(120, 90);
    ASSERT_TRUE(dropOnto(view->viewport(), *data, at));
    EXPECT_EQ(lastUndoName(), "Add Table to Diagram");
    EXPECT_TRUE(nbx::NBXModel::modelSubsetContainsObject(subset, customer));
    view->viewport()->repaint();
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(customer);
    ASSERT_NE(box, shown.end()) << "the table's box is on the diagram";
    const QPointF letGo = view->mapToScene(at);
    EXPECT_NEAR(box->second->pos().x(), letGo.x(), 1.0);
    EXPECT_NEAR(box->second->pos().y(), letGo.y(), 1.0);
    EXPECT_EQ(selectedName(), "CUSTOMER") << "the dropped table is selected";
    screenshot("program-table-dropped-on-diagram");
    const QByteArray after = savedBytes("after.nbx");
    EXPECT_NE(after, before);
    EXPECT_FALSE(dropOnto(view->viewport(), *data, QPoint(300, 200))) << "a table the diagram shows is not moved in again";

    shell::CommandRegistry& commands = frame().commands();
    ASSERT_TRUE(commands.run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, customer));
    EXPECT_EQ(componentsByObject(*view).count(customer), 0u) << "undo takes the box away";
    // The file is the one before, but for the model's last id: ids given out
    // are never given out again.
    const std::uint32_t lastIdAfter = model->last_id();
    EXPECT_GT(lastIdAfter, lastIdBefore) << "the drop made the box's figures";
    QByteArray expected = before;
    const auto idBytes = [](std::uint32_t id) { return QByteArray(reinterpret_cast<const char*>(&id), sizeof id); };
    const qsizetype lastIdAt = expected.indexOf(idBytes(lastIdBefore));
    ASSERT_GE(lastIdAt, 0);
    expected.replace(lastIdAt, sizeof lastIdBefore, idBytes(lastIdAfter));
    EXPECT_EQ(savedBytes("undone.nbx"), expected);
    ASSERT_TRUE(commands.run(shell::command::editRedo));
    QApplication::processEvents();
    EXPECT_EQ(componentsByObject(*view).count(customer), 1u);
    EXPECT_EQ(savedBytes("redone.nbx"), after);
}

// With Ctrl a table the diagram shows already is copied: the copy's box
// stands where it was let go, in one change.
TEST_F(ProgramWindowTest, ATableCopiedOntoTheDiagramShowsItsCopyWhereItWasLetGo) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::model* model = currentModel();
    const std::size_t tables = model->as_object()->num_children_of_type(nbx::meta_type::table);
    clickObjectPath({"Table", ".PRODUCT"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    // An empty spot below the boxes.
    const QRectF used = view->canvas().itemsBoundingRect();
    view->ensureVisible(QRectF(used.left(), used.bottom() + 20, 10, 10));
    QApplication::processEvents();
    const QPoint at = view->mapFromScene(QPointF(used.left() + 10, used.bottom() + 30));
    ASSERT_EQ(view->canvas().itemAt(view->mapToScene(at), QTransform()), nullptr) << "an empty spot";
    EXPECT_FALSE(dropOnto(view->viewport(), *data, at)) << "moved: the diagram shows it already";
    ASSERT_TRUE(dropOnto(view->viewport(), *data, at, true));
    EXPECT_EQ(lastUndoName(), "Add Table to Diagram");
    ASSERT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables + 1);
    opf::object* copy = nullptr;
    for (std::size_t i = 0; i < tables + 1; ++i) {
        opf::object* t = model->as_object()->child_at(nbx::meta_type::table, static_cast<std::uint32_t>(i));
        if (t != tableNamed("PRODUCT") && t != tableNamed("CUSTOMER") && t != tableNamed("ORDERS")) copy = t;
    }
    ASSERT_NE(copy, nullptr);
    view->viewport()->repaint();
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(copy);
    ASSERT_NE(box, shown.end()) << "the copy's box is on the diagram";
    const QPointF letGo = view->mapToScene(at);
    EXPECT_NEAR(box->second->pos().x(), letGo.x(), 1.0);
    EXPECT_NEAR(box->second->pos().y(), letGo.y(), 1.0);
    EXPECT_EQ(selectedName(), opf::object_name(copy));
    screenshot("program-table-copied-onto-diagram");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables) << "one change undone";
}

// While the diagram snaps to its grid a table let go on it lands on the
// closest grid point, whichever side of it the pointer was.
TEST_F(ProgramWindowTest, ATableDroppedOnADiagramThatSnapsLandsOnTheClosestGridPoint) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::model* model = currentModel();
    model->begin_transaction("Grid");
    ASSERT_TRUE(view->modelView()->set_property(577, opf::bool_property(true)));      // snap to grid
    ASSERT_TRUE(view->modelView()->set_property(578, opf::int_property(40)));         // vertical spacing
    ASSERT_TRUE(view->modelView()->set_property(579, opf::int_property(40)));         // horizontal spacing
    ASSERT_NE(model->end_transaction(), nullptr);
    QApplication::processEvents();
    clickObjectPath({"Table", ".PRODUCT"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    const QRectF used = view->canvas().itemsBoundingRect();
    struct Case {
        const char* what;
        QPointF offGrid;  // from a grid point below the boxes
        QPointF lands;    // from the same grid point
    };
    const QPointF base(std::ceil(used.left() / 40) * 40 + 80, std::ceil(used.bottom() / 40) * 40 + 80);
    const Case cases[] = {
        {"just past a grid point", {7, 9}, {0, 0}},
        {"just before the next one", {33, 31}, {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->ensureVisible(QRectF(base + c.offGrid, QSizeF(10, 10)));
        QApplication::processEvents();
        const QPoint at = view->mapFromScene(base + c.offGrid);
        const QPointF letGo = view->mapToScene(at);
        ASSERT_EQ(view->canvas().itemAt(letGo, QTransform()), nullptr) << "an empty spot";
        const std::size_t tables = model->as_object()->num_children_of_type(nbx::meta_type::table);
        ASSERT_TRUE(dropOnto(view->viewport(), *data, at, true));
        ASSERT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables + 1);
        opf::object* copy = model->as_object()->child_at(nbx::meta_type::table, static_cast<std::uint32_t>(tables));
        view->viewport()->repaint();
        const auto shown = componentsByObject(*view);
        const auto box = shown.find(copy);
        ASSERT_NE(box, shown.end()) << "the copy's box is on the diagram";
        const QPointF expected = base + c.lands;
        EXPECT_NEAR(box->second->pos().x(), expected.x(), 1.0);
        EXPECT_NEAR(box->second->pos().y(), expected.y(), 1.0);
        screenshot("program-table-dropped-on-grid");
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
    }
}

// A column dragged over a table's box frames that box; let go there, it
// moves into that table ("Create Column"); a drag that leaves takes the
// frame away.
TEST_F(ProgramWindowTest, AColumnDraggedOntoATablesBoxMovesIntoThatTable) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    auto* target = view->findChild<diagram::DiagramDropTarget*>();
    ASSERT_NE(target, nullptr) << "the window has its drop target";
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(customer);
    ASSERT_NE(box, shown.end());
    view->ensureVisible(box->second);
    QApplication::processEvents();
    const QPoint at = view->mapFromScene(box->second->sceneBoundingRect().center());
    clickObjectPath({"Table", ".ORDERS", "Columns", "ORDERED_ON"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    ASSERT_NE(target->highlight(), nullptr) << "the box is framed";
    EXPECT_TRUE(target->highlight()->rect().contains(box->second->sceneBoundingRect()));
    view->viewport()->repaint();
    screenshot("program-column-dragged-over-box");
    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_EQ(target->highlight(), nullptr) << "the frame goes with the drag";

    ASSERT_TRUE(dropOnto(view->viewport(), *data, at));
    EXPECT_EQ(target->highlight(), nullptr);
    EXPECT_EQ(lastUndoName(), "Create Column");
    auto hasColumn = [](const opf::object* table, const std::string& name) {
        for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            if (opf::object_name(table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i))) == name)
                return true;
        return false;
    };
    EXPECT_TRUE(hasColumn(customer, "ORDERED_ON"));
    EXPECT_FALSE(hasColumn(orders, "ORDERED_ON"));
    EXPECT_EQ(selectedName(), "ORDERED_ON") << "the moved column is selected";
}

// The program's own install gives the frame its model browsers and the
// Script Explorer its tree of script categories.
TEST_F(ProgramWindowTest, TheProgramHasItsModelBrowsersAndItsScriptExplorer) {
    start({examplePath("orders-postgresql.nbx")});
    shell::CommandRegistry& commands = frame().commands();
    commands.updateStates();
    EXPECT_TRUE(commands.isEnabled(shell::command::modelBrowser));
    EXPECT_TRUE(commands.isEnabled(shell::command::metaModelBrowser));
    QString title;
    int rows = 0;
    answerNext([&](QDialog& dialog) {
        title = dialog.windowTitle();
        if (auto* tree = dialog.findChild<QTreeWidget*>("modelBrowserTree")) rows = tree->topLevelItemCount();
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(commands.run(shell::command::modelBrowser));
    EXPECT_EQ(title, "Model Browser");
    EXPECT_EQ(rows, 1) << "the model's item";
    QTreeView* scripts = frame().scriptExplorer()->scriptsTree();
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(scripts->model()->index(0, 0).data().toString(), "User Defined");
    EXPECT_EQ(scripts->model()->headerData(0, Qt::Horizontal).toString(), "Scripts");
}

// Printing, the pictures of a diagram and its auto-layout, as the program
// installs them: the File menu's Print writes the sample diagram to a PDF
// file, its Export as EMF a metafile, and the task panel lays it out in one
// transaction.
TEST_F(ProgramWindowTest, TheSampleDiagramPrintsExportsAndLaysOut) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    shell::CommandRegistry& commands = frame().commands();
    commands.updateStates();
    for (int id : {shell::command::filePrint, shell::command::filePrintPreview, shell::command::exportJpg,
                   shell::command::exportDib, shell::command::exportEmf, shell::command::task::autoLayoutDiagram})
        EXPECT_TRUE(commands.isEnabled(id)) << id << " with a diagram window open";

    const QString pdf = tempPath("sample.pdf");
    answerNext([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("printToFile")->setChecked(true);
        QTest::keyClick(dialog.findChild<QLineEdit*>("headerBox"), Qt::Key_Return);
        return dialog.result();
    });
    auto chooseFile = [](const QString& path) {
        return [path](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();
            return files.result();
        };
    };
    answerNext(chooseFile(pdf));
    ASSERT_TRUE(commands.run(shell::command::filePrint));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << "the diagram went to the PDF file";
    EXPECT_TRUE(printed.read(5) == "%PDF-");

    const QString emf = tempPath("sample.emf");
    answerNext(chooseFile(emf));
    ASSERT_TRUE(commands.run(shell::command::exportEmf));
    QFile picture(emf);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll().mid(40, 4), QByteArray(" EMF"));

    ASSERT_TRUE(commands.run(shell::command::task::autoLayoutDiagram));
    EXPECT_EQ(lastUndoName(), "Auto-Layout");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A model subset made from the Diagrams tree's menu, as the user makes one,
// opens its diagram's window showing the diagram; undo closes it again.
TEST_F(ProgramWindowTest, ANewModelSubsetOpensItsDiagramsWindow) {
    start({examplePath("orders-postgresql.nbx")});
    auto titles = [this] {
        QStringList shown;
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList())
            if (qobject_cast<CnubixView*>(window->widget()) != nullptr) shown << window->windowTitle();
        shown.sort();
        return shown.join(" | ").toStdString();
    };
    ASSERT_EQ(titles(), "Model Subset 1.Diagram 1");
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSubset);
    QApplication::processEvents();
    EXPECT_EQ(titles(), "Model Subset 1.Diagram 1 | Model Subset 2.Diagram 1") << "a diagram view of its own";
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(titles(), "Model Subset 1.Diagram 1");
    ASSERT_TRUE(frame().commands().run(shell::command::editRedo));
    QApplication::processEvents();
    EXPECT_EQ(titles(), "Model Subset 1.Diagram 1 | Model Subset 2.Diagram 1");
    screenshot("program-new-model-subset");
}

TEST_F(ProgramWindowTest, AMySqlTablesPhysicalPageStoresANumberTypedIntoItsPropertyGrid) {
    start({examplePath("orders-mysql.nbx")});
    clickObjectPath({"Table", ".ORDERS"});
    QApplication::processEvents();
    CnubixPropSheet* pages = sheet();
    ASSERT_NE(pages, nullptr);
    int physical = -1;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == "Physical") physical = i;
    ASSERT_GE(physical, 0) << "a MySQL table's sheet has its Physical page";
    pages->setCurrentIndex(physical);
    QApplication::processEvents();
    auto* grid = pages->widget(physical)->findChild<QTreeWidget*>("physicalGrid");
    ASSERT_NE(grid, nullptr);
    const QList<QTreeWidgetItem*> rows = grid->findItems("Min Rows", Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_EQ(rows.size(), 1);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->setCurrentItem(rows.front(), 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << "the row's edit has the focus";
    QTest::keyClicks(edit, "64");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    std::string stored;
    ASSERT_TRUE(tableNamed("ORDERS")->get_property_as_string(645, stored));
    EXPECT_EQ(stored, "64");
    EXPECT_EQ(lastUndoName(), "Change Min Rows");
    screenshot("program-mysql-physical-grid");
}

TEST_F(ProgramWindowTest, ATablesColumnsInChildrenModeFillTheColumnGridAndTheStarRowCreatesOne) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::vector<opf::object*> objects{orders};
    frame().SelectObjects(shell::singleObjectRequest(objects, nbx::meta_type::column));
    QApplication::processEvents();
    CnubixPropSheet* pages = sheet();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->childrenPage(), nullptr) << "children mode shows the children page";
    auto* grid = pages->childrenPage()->findChild<QTableWidget*>("childrenGrid");
    ASSERT_NE(grid, nullptr);
    std::vector<opf::object*> columns;
    opf::children_by_type(orders, columns, nbx::meta_type::column);
    ASSERT_EQ(grid->rowCount(), static_cast<int>(columns.size()) + 1) << "a row per column and the star row";
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(grid->item(static_cast<int>(i), 0)->text().toStdString(), opf::object_name(columns[i]));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    const int star = grid->rowCount() - 1;
    grid->setCurrentCell(star, 0);
    grid->editItem(grid->item(star, 0));
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << "the star row's name cell is being edited";
    QTest::keyClicks(edit, "SHIPPED_ON");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    columns.clear();
    opf::children_by_type(orders, columns, nbx::meta_type::column);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(opf::object_name(columns.back()), "SHIPPED_ON");
    EXPECT_EQ(grid->rowCount(), static_cast<int>(columns.size()) + 1);
    screenshot("program-children-grid");
}

}  // namespace
}  // namespace qm::program
