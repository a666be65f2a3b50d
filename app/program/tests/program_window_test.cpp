// The program's whole window, with every part the program installs (the same
// function its main calls): a sample model opened as a user opens it shows
// its diagram, and what the user selects on the diagram or in the explorer
// reaches the Property Browser's pages of its family.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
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
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QImage>
#include <cstdlib>
#include <QToolBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "box_content.h"
#include "display_tree.h"
#include "displayed_items.h"
#include "on_diagram_rows.h"
#include "sql_render.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "core/diagram_ids.h"
#include "clipboard/clipboard_paste.h"
#include "diagram_view.h"
#include "drag_outlines.h"
#include "drop_target.h"
#include "link_components.h"
#include "relation_labels.h"
#include "widgets/drag_edge_scroller.h"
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
#include "contents/check_tree.h"
#include "contents/displayed_contents_tree.h"
#include "contents/perspective_page.h"
#include "explorer/explorer_sorting.h"
#include "explorer/explorer_tree_model.h"
#include "nbx/column_drop_keys.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "object_drops.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_files.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::CnubixPropSheet;
using shell::testing::WindowTest;

// A press at `grip`, `steps` moves of `step` each with the button held, and
// the release where the last move ended, as a user drags on the diagram.
// A right click at the viewport point as the display gives it: through the
// window, which turns the press into the context-menu request too.
void rightClickOn(QWidget* viewport, QPoint at) {
    QWidget* top = viewport->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, viewport->mapTo(top, at));
    QApplication::processEvents();
}

void dragWithTheMouse(CnubixView& view, QPoint grip, QPoint step, int steps) {
    QWidget* viewport = view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, grip);
    for (int i = 1; i <= steps; ++i) {
        const QPoint to = grip + step * i;
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, grip + step * steps);
}

// A press (with Ctrl unless told) on the symbol at `grip` and a drag out of the diagram
// as data: the program's drag loop runs until the button is let go at the
// screen point `to`; the pointer passes over the way there with `keys`
// held, and `over` runs while it waits at `to`. Answers whether the drag's
// loop ran.
bool dragOutOfTheDiagram(CnubixView& view, QPoint grip, QPoint to, Qt::KeyboardModifiers keys,
                         const std::function<void()>& over = {},
                         Qt::KeyboardModifiers pressKeys = Qt::ControlModifier) {
    QWidget* viewport = view.viewport();
    bool looped = false;
    // The drag's own loop moves on the pointer's moves wherever they are sent.
    QTimer::singleShot(0, viewport, [&] {
        looped = true;
        const QPoint from = viewport->mapToGlobal(grip);
        for (int i = 1; i <= 5; ++i) {
            // The last step twice, one point aside first: a move waits for the
            // target's answer to the one before, which comes through the display.
            const QPoint at = i < 5 ? from + (to - from) * i / 4 : to;
            const QPoint aside = i == 4 ? QPoint(1, 0) : QPoint();
            QMouseEvent move(QEvent::MouseMove, viewport->mapFromGlobal(at + aside), at + aside, Qt::NoButton,
                             Qt::LeftButton, keys);
            QApplication::sendEvent(viewport, &move);
            QTest::qWait(50);
        }
        if (over) over();
        QMouseEvent release(QEvent::MouseButtonRelease, viewport->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                            keys);
        QApplication::sendEvent(viewport, &release);
    });
    QMouseEvent press(QEvent::MouseButtonPress, grip, viewport->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      pressKeys);
    QApplication::sendEvent(viewport, &press);
    const QPoint start = grip + QPoint(QApplication::startDragDistance() + 2, 0);
    QMouseEvent move(QEvent::MouseMove, start, viewport->mapToGlobal(start), Qt::NoButton, Qt::LeftButton, pressKeys);
    QApplication::sendEvent(viewport, &move);  // the drag's loop runs in here
    const bool ran = looped;
    QApplication::processEvents();
    return ran;
}

// What the display shows at a point of the view's viewport, for a message.
std::string describeWidgetAt(const CnubixView& view, QPoint p) {
    QWidget* there = QApplication::widgetAt(view.viewport()->mapToGlobal(p));
    if (there == nullptr) return "nothing";
    return there->metaObject()->className() + std::string(" \"") + there->objectName().toStdString() + "\" in " +
           there->window()->metaObject()->className() + " \"" + there->window()->windowTitle().toStdString() + "\"";
}

constexpr int kNameEdit = 1808;

class ProgramWindowTest : public WindowTest {
protected:
    // The answer to the question a copy of a table raises in its own schema,
    // which holds one table of a name: the name typed, and OK.
    static Answer nameTheCopy(const QString& name) {
        return [name](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("name");
            EXPECT_NE(edit, nullptr) << dialog.metaObject()->className();
            if (edit == nullptr) return int(QDialog::Rejected);
            edit->setText(name);
            dialog.accept();
            return dialog.result();
        };
    }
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
    // The SQL cell among the top-level rows of the object's box; null when none.
    const diagram::rows::COnDiagramDisplayedSQLStringProperty* sqlCellOf(const CnubixView& view,
                                                                          const opf::object* o) const {
        for (const auto& [shown, item] : componentsByObject(view)) {
            auto* box = shown == o ? dynamic_cast<diagram::CnubixObjectComp*>(item) : nullptr;
            auto* content = box != nullptr ? dynamic_cast<diagram::rows::RowsBoxContent*>(box->content()) : nullptr;
            if (content == nullptr) continue;
            for (const auto& entry : content->area().root()->children())
                if (auto* prop = dynamic_cast<diagram::rows::COnDiagramTopLevelProp*>(entry->row()))
                    if (auto* cell = dynamic_cast<diagram::rows::COnDiagramDisplayedSQLStringProperty*>(prop->cell()))
                        return cell;
        }
        return nullptr;
    }
    // Whether the laid-out text holds the word in the SQL editor's keyword colour.
    static bool keywordColoured(const QTextDocument& document, const QString& word) {
        const QColor keyword =
            diagram::rows::CnubixSqlRenderControl::sqlRenderControl().colourOf(diagram::rows::SqlToken::keyword);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().text() == word && it.fragment().charFormat().foreground().color() == keyword)
                    return true;
        return false;
    }
    // The model's file as the window would save it now.
    QByteArray savedBytes(const QString& name) const {
        const QString path = tempPath(name);
        std::string reason;
        EXPECT_TRUE(nbx::saveModelFile(currentModel(), path.toStdString(), false, false, true, &reason)) << reason;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Drags the data into the viewport (at `entered`, by default a little
    // off the point, as a drag comes in from the window's edge), over to the
    // point and lets it go there; answers whether the view took the drop.
    static bool dropOnto(QWidget* viewport, const QMimeData& data, const QPoint& at, bool copy = false,
                         std::optional<QPoint> entered = std::nullopt) {
        const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(entered.value_or(at + QPoint(6, 4)), actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
        if (!move.isAccepted()) return false;
        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
    // A new model subset of that name (one change), its diagram shown in a
    // window of its own, which is the active one; the subset's diagram.
    opf::object* showNewSubsetDiagram(const std::string& name) const {
        opf::model* model = currentModel();
        opf::framework& fw = opf::framework::instance();
        model->begin_transaction("Add Subset");
        opf::object* subset = fw.create_object(nbx::meta_type::model_subset, model->as_object());
        if (subset == nullptr || !subset->set_property(1, opf::string_property(name))) {
            model->rollback_transaction();
            return nullptr;
        }
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);
        opf::object* diagram = diagrams.empty() ? fw.create_object(nbx::meta_type::diagram, subset) : diagrams.front();
        if (model->end_transaction() == nullptr || diagram == nullptr) return nullptr;
        QApplication::processEvents();
        if (frame().documents().showModelViewDiagram(diagram) == nullptr) return nullptr;
        QApplication::processEvents();
        return diagram;
    }
    // The item of the model subset of that name in the Diagrams tree, shown.
    QModelIndex subsetItem(const QString& name) const {
        QTreeView* tree = frame().modelExplorer()->diagramsTree();
        const QModelIndex modelItem = tree->model()->index(0, 0);
        tree->expand(modelItem);
        for (int row = 0; row < tree->model()->rowCount(modelItem); ++row)
            if (const QModelIndex at = tree->model()->index(row, 0, modelItem); at.data().toString() == name) {
                tree->scrollTo(at);
                return at;
            }
        return {};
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
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDERED_ON"});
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
    dragWithTheMouse(*view, grip, QPoint(20, 30), 5);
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
    dragWithTheMouse(*view, grip, QPoint(30, 20), 4);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Move Graphics");
    const QPointF landed = symbol->pos();
    EXPECT_EQ(std::fmod(landed.x(), 25.0), 0.0) << landed.x();
    EXPECT_EQ(std::fmod(landed.y(), 25.0), 0.0) << landed.y();
    EXPECT_LT(std::abs(landed.x() - (start.x() + 120)), 12.6) << "the grid point closest to where it was let go";
    EXPECT_LT(std::abs(landed.y() - (start.y() + 80)), 12.6);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A right click on a table's box offers "&Displayed Contents": the property
// browser shows the diagram's perspective on its Perspective page, its tree
// open at the table type; the columns' header and a column's row open it
// at the column type under the table.
TEST_F(ProgramWindowTest, ABoxsDisplayedContentsOpensThePerspectiveAtItsType) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    QApplication::processEvents();
    view->viewport()->repaint();
    const auto boxes = componentsByObject(*view);
    const auto box = boxes.find(tableNamed("CUSTOMER"));
    ASSERT_NE(box, boxes.end());
    auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* what;
        QPointF offset;  // from the box's top left, in diagram units
        QStringList treePath;
    };
    const Case cases[] = {
        {"the box's name", {30, 8}, {"Table"}},
        {"the columns' header", {30, 30}, {"Table", "Column"}},
        {"a column's row", {30, 54}, {"Table", "Column"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame().propertyBrowserPane()->hide();
        const QPoint point = view->mapFromScene(box->second->sceneBoundingRect().topLeft() + c.offset);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &rightClick);
        auto* menu = view->findChild<QMenu*>("diagramMenu");
        ASSERT_NE(menu, nullptr);
        chooseMenuEntry(menu, "&Displayed Contents");
        QApplication::processEvents();
        EXPECT_TRUE(frame().propertyBrowserPane()->isVisible());
        pages::CnubixPropSheet& sheet = *bar->sheet();
        int perspective = -1;
        for (int i = 0; i < sheet.count(); ++i)
            if (sheet.tabText(i) == "Perspective") perspective = i;
        ASSERT_GE(perspective, 0) << "the perspective is in the browser";
        sheet.setCurrentIndex(perspective);
        QApplication::processEvents();
        auto* page = qobject_cast<pages::settings::CPPDisplayedContents*>(sheet.widget(perspective));
        ASSERT_NE(page, nullptr);
        QStringList path;
        for (const pages::settings::TreeRow* row = page->tree()->selectedRow(); row != nullptr; row = row->parentRow())
            path.prepend(row->text(0));
        EXPECT_EQ(path, c.treePath);
        screenshot(QString("program-box-menu-displayed-contents-%1").arg(c.offset.y()));
    }

    // The canvas's "&Go To Table (Ctrl+G)" opens the Go To In Diagram dialog.
    const QPoint empty = view->mapFromScene(QPointF(900, 700));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, empty, view->viewport()->mapToGlobal(empty));
    QApplication::sendEvent(view->viewport(), &rightClick);
    auto* canvasMenu = view->findChild<QMenu*>("diagramMenu");
    ASSERT_NE(canvasMenu, nullptr);
    const std::size_t dialogsBefore = shown().size();
    answerNext([](QDialog&) { return int(QDialog::Rejected); });
    chooseMenuEntry(canvasMenu, "&Go To Table (Ctrl+G)");
    QApplication::processEvents();
    ASSERT_EQ(shown().size(), dialogsBefore + 1) << "a dialog was shown";
    EXPECT_EQ(shown().back().kind, "qm::diagram::GoToInDiagram");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// The canvas menu's display entries as the user reaches them: "Display
// &Relation" > "&Name" puts the relations' names on their lines in one
// change, checked the next time the menu opens, taken back by undo; its
// "&Properties" opens the property browser on the diagram's relation page,
// and the menu's last "&Properties" shows the diagram there too.
TEST_F(ProgramWindowTest, TheCanvasMenuSwitchesRelationNamesAndOpensTheDiagramInThePropertyBrowser) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    QApplication::processEvents();
    auto names = [view] {
        int shown = 0;
        for (QGraphicsItem* item : view->canvas().components())
            if (auto* line = dynamic_cast<diagram::links::LinkComponent*>(item))
                if (!line->labelText(diagram::links::LabelKind::Name).isEmpty()) ++shown;
        return shown;
    };
    auto canvasMenu = [view] {
        const QPoint empty = view->mapFromScene(QPointF(900, 700));
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, empty, view->viewport()->mapToGlobal(empty));
        QApplication::sendEvent(view->viewport(), &rightClick);
        auto* menu = view->findChild<QMenu*>("diagramMenu");
        if (menu != nullptr) menu->hide();
        return menu;
    };
    auto entryOf = [](QMenu* popup, const QString& text) -> QAction* {
        for (QAction* action : popup != nullptr ? popup->actions() : QList<QAction*>{})
            if (action->text() == text) return action;
        return nullptr;
    };
    ASSERT_EQ(names(), 0);
    QMenu* relations = canvasMenu()->findChild<QMenu*>("displayRelationMenu");
    ASSERT_NE(relations, nullptr);
    ASSERT_NE(entryOf(relations, "&Name"), nullptr);
    EXPECT_FALSE(entryOf(relations, "&Name")->isChecked());
    chooseMenuEntry(relations, "&Name");
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Change Diagram Display Rel Name");
    EXPECT_GT(names(), 0) << "the lines show their relations' names";
    screenshot("program-canvas-menu-relation-names");
    relations = canvasMenu()->findChild<QMenu*>("displayRelationMenu");
    ASSERT_NE(entryOf(relations, "&Name"), nullptr);
    EXPECT_TRUE(entryOf(relations, "&Name")->isChecked());

    frame().propertyBrowserPane()->hide();
    chooseMenuEntry(relations, "&Properties");
    QApplication::processEvents();
    EXPECT_TRUE(frame().propertyBrowserPane()->isVisible());
    EXPECT_EQ(selectedName(), opf::object_name(view->modelView()));
    auto* sheet = frame().propertyBrowserPane()->findChild<QTabWidget*>("propertySheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentWidget()->objectName(), "page1755") << "the relations' page is in front";
    screenshot("program-canvas-menu-relation-properties");

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(names(), 0) << "undo takes the names off the lines";

    frame().propertyBrowserPane()->hide();
    ASSERT_TRUE(frame().commands().run(shell::command::drawingProperties));
    QApplication::processEvents();
    EXPECT_TRUE(frame().propertyBrowserPane()->isVisible()) << "Properties... shows the pane";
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

    clickObjectPath({"Table", "CUSTOMER"});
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
    const QStringList messagesBefore = messages();
    EXPECT_FALSE(dropOnto(view->viewport(), *data, QPoint(300, 200))) << "a table the diagram shows is not moved in again";
    EXPECT_EQ(savedBytes("refused.nbx"), after) << "the refused drop changed nothing";
    ASSERT_EQ(messages().size(), messagesBefore.size() + 1) << "the window says why";
    EXPECT_EQ(messages().back(), "\"CUSTOMER\" is shown on this diagram already.");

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

// A drag let go at the very point where it came into the diagram's window
// drops nothing; let go anywhere else, the same data is dropped.
TEST_F(ProgramWindowTest, ADropWhereTheDragEnteredTheWindowDropsNothing) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* diagram = showNewSubsetDiagram("SALES");
    ASSERT_NE(diagram, nullptr);
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    clickObjectPath({"Table", "CUSTOMER"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    const std::string undoBefore = lastUndoName();
    const QByteArray before = savedBytes("before.nbx");
    struct Case {
        const char* what;
        QPoint entered;
        QPoint letGo;
        bool dropped;
    };
    const Case cases[] = {
        {"where it entered", QPoint(150, 120), QPoint(150, 120), false},
        {"one pixel on", QPoint(150, 120), QPoint(151, 120), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dropOnto(view->viewport(), *data, c.letGo, false, c.entered), c.dropped);
        EXPECT_EQ(componentsByObject(*view).count(customer), c.dropped ? 1u : 0u);
        if (c.dropped) continue;
        EXPECT_EQ(lastUndoName(), undoBefore) << "nothing was done";
        EXPECT_EQ(savedBytes("after.nbx"), before);
        EXPECT_EQ(view->findChild<diagram::DiagramDropTarget*>()->highlight(), nullptr);
    }
    EXPECT_EQ(lastUndoName(), "Add Table to Diagram");
}

// A relation's name label dragged with the mouse keeps its new place in one
// "Move Label"; then it has a menu of its own, and undo puts it back.
TEST_F(ProgramWindowTest, ARelationsLabelIsDraggedWithTheMouseAndUndoPutsItBack) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    QApplication::processEvents();
    diagram::links::LinkComponent* line = nullptr;
    for (QGraphicsItem* item : view->canvas().components())
        if (auto* link = dynamic_cast<diagram::links::LinkComponent*>(item); link != nullptr && link->relation())
            line = link;
    ASSERT_NE(line, nullptr);
    {
        opf::transaction_object names(currentModel(), "Show Names");
        ASSERT_TRUE(view->modelView()->set_property(diagram::diagram_prop::display_rel_name, opf::bool_property(true)));
        if (opf::object_name(line->relation()).empty()) {
            ASSERT_TRUE(line->relation()->set_property(1, opf::string_property("places")));
        }
        ASSERT_TRUE(names.commit());
    }
    QApplication::processEvents();
    opf::object* figure = view->canvas().drawableForComponent(line);
    const auto rect = line->labelRect(diagram::links::LabelKind::Name);
    ASSERT_TRUE(rect.has_value()) << "the relation's name is shown";
    const QPointF centre = line->mapToScene(QPointF(rect->center()));
    view->ensureVisible(QRectF(centre, QSizeF(1, 1)), 200, 200);
    QApplication::processEvents();
    const QPoint grip = view->mapFromScene(centre);
    ASSERT_FALSE(figure->has_local_property(548));

    dragWithTheMouse(*view, grip, QPoint(10, 8), 5);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Move Label");
    ASSERT_TRUE(figure->has_local_property(548));
    const QPointF moved = view->mapToScene(grip + QPoint(50, 40)) - view->mapToScene(grip);
    const QPointF now = line->mapToScene(QPointF(line->labelRect(diagram::links::LabelKind::Name)->center()));
    EXPECT_LT(QLineF(now, centre + moved).length(), 1.5) << "the label stands where it was let go";
    view->viewport()->repaint();
    screenshot("program-relation-label-dragged");

    // Dragged, the label has a menu of its own.
    const QPoint onLabel = view->mapFromScene(now);
    rightClickOn(view->viewport(), onLabel);
    auto* menu = view->findChild<QMenu*>("diagramMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text();
    EXPECT_EQ(entries, QStringList({"&Reset Offset", "&Go To"}));
    menu->close();

    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_FALSE(figure->has_local_property(548)) << "undo puts the label back";
    const QPointF back = line->mapToScene(QPointF(line->labelRect(diagram::links::LabelKind::Name)->center()));
    EXPECT_LT(QLineF(back, centre).length(), 1.0);
    ASSERT_TRUE(frame().commands().run(shell::command::editRedo));
    QApplication::processEvents();
    EXPECT_TRUE(figure->has_local_property(548));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A right click on a column's row offers "New Diagram &Note": chosen with
// the mouse, a note of the row's own figure stands beside the row's table,
// its text (the column's note) edited at once; undo takes it away.
TEST_F(ProgramWindowTest, ARightClickOnAColumnsRowAddsADiagramNoteToIt) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    QApplication::processEvents();
    opf::object* orders = tableNamed("ORDERS");
    opf::object* column = nullptr;
    for (std::size_t i = 0; i < orders->num_children_of_type(nbx::meta_type::column); ++i)
        if (opf::object* c = orders->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i));
            opf::object_name(c) == "ORDERED_ON")
            column = c;
    ASSERT_NE(column, nullptr);
    view->canvas().layoutPendingBoxes();
    QGraphicsItem* box = componentsByObject(*view).find(orders)->second;
    view->ensureVisible(box);
    QApplication::processEvents();
    const auto* target = view->findChild<diagram::DiagramDropTarget*>();
    QPoint row;
    const QRect boxInWindow = view->mapFromScene(box->sceneBoundingRect()).boundingRect();
    for (int y = boxInWindow.top(); y < boxInWindow.bottom() && row.isNull(); y += 2)
        if (const QPoint p(boxInWindow.left() + 40, y); target->targetAt(p) == column) row = p + QPoint(0, 2);
    ASSERT_FALSE(row.isNull()) << "the box shows the column's row";
    const std::string undoBefore = lastUndoName();

    rightClickOn(view->viewport(), row);
    auto* menu = view->findChild<QMenu*>("diagramMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "New Diagram &Note") entry = action;
    ASSERT_NE(entry, nullptr) << "the row's menu offers a note";
    EXPECT_EQ(menu->actions().indexOf(entry), menu->actions().size() - 1) << "last, after a separator";
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    EXPECT_TRUE(menu->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-row-menu.png"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Add Diagram Note");
    opf::object* boxFigure = view->canvas().drawableForComponent(box);
    opf::object* rowFigure = nullptr;
    for (opf::object* child : boxFigure->children())
        if (nbx::NBXObject::referenceProp(child, 36) == column) rowFigure = child;
    ASSERT_NE(rowFigure, nullptr) << "the box draws the row from a figure of its own";
    std::vector<opf::object*> notes;
    opf::children_by_type(rowFigure, notes, nbx::meta_type::diagram_note);
    ASSERT_EQ(notes.size(), 1u) << "the note belongs to the row's figure";
    QGraphicsItem* noteBox = view->canvas().componentForDrawable(notes.front());
    ASSERT_NE(noteBox, nullptr) << "and is drawn at once";
    EXPECT_TRUE(noteBox->isSelected());
    auto* editor = view->viewport()->findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr) << "its text is edited at once";
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "Orders by day");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::stringProp(column, 647), "Orders by day") << "the column's note";
    view->viewport()->repaint();
    screenshot("program-row-note");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    notes.clear();
    opf::children_by_type(rowFigure, notes, nbx::meta_type::diagram_note);
    EXPECT_TRUE(notes.empty()) << "undo takes the note away";
    EXPECT_EQ(lastUndoName(), undoBefore);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// With Ctrl a table the diagram shows already is copied: the copy's box
// stands where it was let go, in one change.
TEST_F(ProgramWindowTest, ATableCopiedOntoTheDiagramShowsItsCopyWhereItWasLetGo) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::model* model = currentModel();
    const std::size_t tables = model->as_object()->num_children_of_type(nbx::meta_type::table);
    clickObjectPath({"Table", "PRODUCT"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    // An empty spot below the boxes.
    const QRectF used = view->canvas().itemsBoundingRect();
    view->ensureVisible(QRectF(used.left(), used.bottom() + 20, 10, 10));
    QApplication::processEvents();
    const QPoint at = view->mapFromScene(QPointF(used.left() + 10, used.bottom() + 30));
    ASSERT_EQ(view->canvas().itemAt(view->mapToScene(at), QTransform()), nullptr) << "an empty spot";
    EXPECT_FALSE(dropOnto(view->viewport(), *data, at)) << "moved: the diagram shows it already";
    answerNext(nameTheCopy("PRODUCT_COPY"));
    ASSERT_TRUE(dropOnto(view->viewport(), *data, at, true));
    EXPECT_EQ(lastUndoName(), "Add Table to Diagram");
    ASSERT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables + 1);
    opf::object* copy = nullptr;
    for (std::size_t i = 0; i < tables + 1; ++i) {
        opf::object* t = model->as_object()->child_at(nbx::meta_type::table, static_cast<std::uint32_t>(i));
        if (t != tableNamed("PRODUCT") && t != tableNamed("CUSTOMER") && t != tableNamed("ORDERS")) copy = t;
    }
    ASSERT_NE(copy, nullptr);
    // Not under the name of the table it copies, which its schema holds: the
    // user was asked for another.
    EXPECT_EQ(opf::object_name(copy), "PRODUCT_COPY");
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
    clickObjectPath({"Table", "PRODUCT"});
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
        answerNext(nameTheCopy(QString("PRODUCT_%1").arg(tables)));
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
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDERED_ON"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    ASSERT_NE(target->highlight(), nullptr) << "the box is framed";
    // The box, or (its columns shown key area above non-key area) the area under the pointer.
    EXPECT_TRUE(box->second->sceneBoundingRect().adjusted(-4, -4, 4, 4).contains(target->highlight()->rect()));
    EXPECT_TRUE(target->highlight()->rect().contains(view->mapToScene(at)));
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

// A column let go in a table box's key area joins the table's primary key,
// and in its non-key area leaves it; while it is dragged over the box, the
// area under the pointer is framed. Each case starts where the one before
// left the model; every drop is one change, and undo takes it back.
TEST_F(ProgramWindowTest, AColumnLetGoInABoxsKeyAreaJoinsThePrimaryKeyAndInItsNonKeyAreaLeavesIt) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    auto* target = view->findChild<diagram::DiagramDropTarget*>();
    ASSERT_NE(target, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(orders, nullptr);
    const auto shown = componentsByObject(*view);
    const auto found = shown.find(customer);
    ASSERT_NE(found, shown.end());
    auto* box = dynamic_cast<diagram::CnubixObjectComp*>(found->second);
    auto* rows = box != nullptr ? dynamic_cast<diagram::rows::RowsBoxContent*>(box->content()) : nullptr;
    ASSERT_NE(rows, nullptr) << "the table's box shows rows";
    using Area = diagram::rows::RowsBoxContent::ColumnArea;
    auto columnOf = [](const opf::object* table, const std::string& name) -> opf::object* {
        for (std::uint32_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            if (opf::object* c = table->child_at(nbx::meta_type::column, i); opf::object_name(c) == name) return c;
        return nullptr;
    };
    struct Case {
        const char* what;
        QStringList dragged;
        Area area;
        std::string column;  // in CUSTOMER afterwards
        bool inKey;
        std::string undoName;
    };
    const std::vector<Case> cases{
        {"its own column into the key area", {"Table", "CUSTOMER", "Columns", "NAME"}, Area::Key, "NAME", true,
         "Reorder Column"},
        {"and out again in the non-key area", {"Table", "CUSTOMER", "Columns", "NAME"}, Area::NonKey, "NAME", false,
         "Reorder Column"},
        {"another table's column into the key area", {"Table", "ORDERS", "Columns", "ORDERED_ON"}, Area::Key,
         "ORDERED_ON", true, "Create Column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->ensureVisible(box);
        view->viewport()->repaint();
        QApplication::processEvents();
        const QRectF area = rows->columnAreaRect(c.area);
        ASSERT_FALSE(area.isEmpty());
        // Inside the area below its last row: the drop's target is the table itself.
        const QPoint at = view->mapFromScene(QPointF(area.center().x(), area.bottom() - 1.0));
        ASSERT_EQ(rows->columnAreaAt(view->mapToScene(at)), c.area);
        ASSERT_EQ(target->targetAt(at), customer);
        clickObjectPath(c.dragged);
        std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
        ASSERT_NE(data, nullptr);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        ASSERT_TRUE(move.isAccepted());
        ASSERT_NE(target->highlight(), nullptr);
        EXPECT_EQ(target->highlight()->rect(), area.adjusted(3, 3, -3, -3)) << "the area is framed";
        if (c.area == Area::Key && c.undoName == "Create Column") {
            view->viewport()->repaint();
            screenshot("program-column-over-key-area");
        }
        ASSERT_TRUE(dropOnto(view->viewport(), *data, at));
        EXPECT_EQ(lastUndoName(), c.undoName);
        const opf::object* column = columnOf(customer, c.column);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(nbx::NBXColumnDropKeys::isPrimaryKeyColumn(customer, column), c.inKey);
    }
    EXPECT_EQ(columnOf(orders, "ORDERED_ON"), nullptr) << "moved, not copied";
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(columnOf(customer, "ORDERED_ON"), nullptr);
    EXPECT_NE(columnOf(orders, "ORDERED_ON"), nullptr);
}

// The explorer lists columns as the active diagram does (its default): a
// column dropped on another column of its table in the tree takes that
// column's key membership while the diagram lists key columns first, and
// only its place while it lists them in generation order.
TEST_F(ProgramWindowTest, AColumnDroppedInTheTreeFollowsTheActiveDiagramsColumnOrder) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::model* model = currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(frame().modelExplorer()->objectsModel()->sortOptions().columnSort,
              shell::ExplorerSortOptions::ColumnsAsOnDiagram);
    using Definition = nbx::diagrams::NBXDisplayDefinition;
    opf::object* tables = Definition::displayedType(Definition::currentPerspective(view->modelView()),
                                                    nbx::meta_type::table);
    opf::object* columns = tables != nullptr ? Definition::displayedType(tables, nbx::meta_type::column) : nullptr;
    ASSERT_NE(columns, nullptr) << "the diagram shows the columns of tables";
    struct Case {
        std::int16_t columnOrder;
        bool nameInKey;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.columnOrder);
        {
            opf::transaction_object change(model, "Column Order");
            ASSERT_TRUE(columns->set_property(Definition::column_order, opf::short_property(c.columnOrder)));
            ASSERT_TRUE(change.commit());
        }
        QApplication::processEvents();
        ASSERT_EQ(Definition::logicalColumnSort(view->modelView()), c.columnOrder == 0);
        clickObjectPath({"Table", "CUSTOMER", "Columns", "NAME"});
        std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
        ASSERT_NE(data, nullptr);
        const QModelIndex columnsItem = objectsTree()->currentIndex().parent();
        QModelIndex keyColumn;
        for (int row = 0; row < objectsTree()->model()->rowCount(columnsItem); ++row)
            if (const QModelIndex at = objectsTree()->model()->index(row, 0, columnsItem);
                at.data().toString() == "CUSTOMER_ID")
                keyColumn = at;
        ASSERT_EQ(keyColumn.data().toString(), "CUSTOMER_ID");
        objectsTree()->scrollTo(keyColumn);
        ASSERT_TRUE(dropOnto(objectsTree()->viewport(), *data, objectsTree()->visualRect(keyColumn).center()));
        EXPECT_EQ(lastUndoName(), "Reorder Column");
        const opf::object* name = nullptr;
        for (std::uint32_t i = 0; i < customer->num_children_of_type(nbx::meta_type::column); ++i)
            if (opf::object* col = customer->child_at(nbx::meta_type::column, i); opf::object_name(col) == "NAME")
                name = col;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(nbx::NBXColumnDropKeys::isPrimaryKeyColumn(customer, name), c.nameInKey);
        EXPECT_EQ(customer->child_at(nbx::meta_type::column, 0), name) << "in CUSTOMER_ID's place";
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        EXPECT_FALSE(nbx::NBXColumnDropKeys::isPrimaryKeyColumn(customer, name));
    }
}

// While a drag from the explorer waits near an edge of the diagram window,
// the diagram scrolls that way, whether or not the spot takes the drop; it
// stands again once the drag leaves.
TEST_F(ProgramWindowTest, ADragWaitingNearTheDiagramWindowsEdgeScrollsTheDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    auto* target = view->findChild<diagram::DiagramDropTarget*>();
    ASSERT_NE(target, nullptr);
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDERED_ON"});
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData({objectsTree()->currentIndex()}));
    ASSERT_NE(data, nullptr);
    QScrollBar* horizontal = view->horizontalScrollBar();
    QScrollBar* vertical = view->verticalScrollBar();
    ASSERT_GT(horizontal->maximum(), horizontal->minimum());
    ASSERT_GT(vertical->maximum(), vertical->minimum());
    const QSize size = view->viewport()->size();
    struct Case {
        const char* edge;
        QPoint at;
        QScrollBar* bar;
        int direction;
    };
    const std::vector<Case> cases{
        {"right", {size.width() - 3, size.height() / 2}, horizontal, 1},
        {"left", {2, size.height() / 2}, horizontal, -1},
        {"bottom", {size.width() / 2, size.height() - 3}, vertical, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        c.bar->setValue(c.direction > 0 ? c.bar->minimum() : c.bar->maximum());
        const int before = c.bar->value();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(c.at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "taken in, to move on to a box that takes it";
        QDragMoveEvent move(c.at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        EXPECT_FALSE(move.isAccepted()) << "a column is not dropped on the bare diagram";
        QTest::qWait(400);
        EXPECT_EQ(c.bar->value() > before + 1, c.direction > 0);
        EXPECT_EQ(c.bar->value() < before - 1, c.direction < 0);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view->viewport(), &leave);
        EXPECT_FALSE(target->scroller()->scrolling());
        const int left = c.bar->value();
        QTest::qWait(200);
        EXPECT_EQ(c.bar->value(), left);
    }
}

// Tables dropped on a model subset's item in the Diagrams tree have no
// place of their own: on the subset's diagram, active in its window, they
// are laid out side by side from the top-left corner of what the window
// shows, in the drop's one change.
TEST_F(ProgramWindowTest, TablesDroppedOnASubsetsItemAreLaidOutOnItsActiveDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* diagram = showNewSubsetDiagram("SALES");
    ASSERT_NE(diagram, nullptr);
    opf::object* subset = diagram->owner();
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->modelView(), diagram);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum() + 200);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum() + 150);
    QApplication::processEvents();
    const QPointF origin = view->mapToScene(QPoint(0, 0));

    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    clickObjectPath({"Table", "CUSTOMER"});
    clickObjectPath({"Table", "ORDERS"}, Qt::ControlModifier);
    const QModelIndexList dragged = objectsTree()->selectionModel()->selectedIndexes();
    ASSERT_EQ(dragged.size(), 2);
    std::unique_ptr<QMimeData> data(objectsTree()->model()->mimeData(dragged));
    ASSERT_NE(data, nullptr);
    QTreeView* diagramsTree = frame().modelExplorer()->diagramsTree();
    const QModelIndex sales = subsetItem("SALES");
    ASSERT_TRUE(sales.isValid());
    ASSERT_TRUE(dropOnto(diagramsTree->viewport(), *data, diagramsTree->visualRect(sales).center()));
    EXPECT_EQ(lastUndoName(), "Add Table to Model Subset");
    view->viewport()->repaint();
    QApplication::processEvents();
    const auto shown = componentsByObject(*view);
    ASSERT_EQ(shown.count(customer), 1u);
    ASSERT_EQ(shown.count(orders), 1u);
    const QRectF first = shown.find(customer)->second->sceneBoundingRect();
    const QRectF second = shown.find(orders)->second->sceneBoundingRect();
    EXPECT_FALSE(first.intersects(second)) << "laid out side by side";
    const QPointF corner(std::min(first.left(), second.left()), std::min(first.top(), second.top()));
    EXPECT_NEAR(corner.x(), origin.x(), 20.0) << "from the corner the window shows";
    EXPECT_NEAR(corner.y(), origin.y(), 20.0);
    screenshot("program-tables-laid-out-in-subset");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, customer));
    EXPECT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, orders));
}

// A table dragged from another model (another window of the program) onto
// the diagram is copied into this model and its copy shown on the diagram
// where it was let go, in one change.
TEST_F(ProgramWindowTest, ATableFromAnotherModelDroppedOnTheDiagramIsCopiedAndShownThere) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::model* model = currentModel();
    std::string reason;
    opf::model* other = nbx::NBXModel::load(examplePath("orders-postgresql.nbx").toStdString().c_str(), &reason);
    ASSERT_NE(other, nullptr) << reason;
    opf::object* archived = nullptr;
    {
        opf::transaction_object change(other, "Add");
        archived = opf::framework::instance().create_object(nbx::meta_type::table, other->as_object());
        ASSERT_NE(archived, nullptr);
        ASSERT_TRUE(archived->set_property(1, opf::string_property("ARCHIVED")));
        ASSERT_TRUE(change.commit());
    }
    std::unique_ptr<QMimeData> data(explorer::makeDragData(other, {archived}));
    ASSERT_NE(data, nullptr);
    const std::size_t tables = model->as_object()->num_children_of_type(nbx::meta_type::table);
    const QPoint at(140, 300);
    ASSERT_TRUE(dropOnto(view->viewport(), *data, at));
    EXPECT_EQ(lastUndoName(), "Add Table to Diagram");
    ASSERT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables + 1);
    opf::object* copy = tableNamed("ARCHIVED");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->model(), other);
    opf::object* subset = view->modelView()->owner(nbx::meta_type::model_subset);
    EXPECT_TRUE(nbx::NBXModel::modelSubsetContainsObject(subset, copy));
    view->viewport()->repaint();
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(copy);
    ASSERT_NE(box, shown.end()) << "the copy's box is on the diagram";
    const QPointF letGo = view->mapToScene(at);
    EXPECT_NEAR(box->second->pos().x(), letGo.x(), 1.0);
    EXPECT_NEAR(box->second->pos().y(), letGo.y(), 1.0);
    EXPECT_EQ(selectedName(), "ARCHIVED");
    screenshot("program-table-from-another-model");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables);
    EXPECT_TRUE(opf::framework::instance().delete_object(other->as_object()));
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

// While the File menu's Print runs, from its dialog to the last page, the
// property bar stands still (it is not repainted with what the dialog
// changes); it repaints again however the print ends: printed, cancelled,
// or refused because its file cannot be written.
TEST_F(ProgramWindowTest, ThePropertyBarStandsStillWhileADiagramPrints) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(diagramView(), nullptr);
    QWidget* bar = frame().propertyBrowser();
    ASSERT_NE(bar, nullptr);
    shell::CommandRegistry& commands = frame().commands();
    struct Case {
        const char* name;
        bool print;          // OK in the dialog (else Cancel)
        const char* file;    // the PDF file chosen, under the case's folder
        bool written;
    };
    const Case cases[] = {
        {"printed to a file", true, "still.pdf", true},
        {"cancelled", false, nullptr, false},
        {"a file that cannot be written", true, "no such folder/still.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = c.file != nullptr ? tempPath(c.file) : QString();
        std::optional<bool> stillInDialog;
        answerNext([&](QDialog& dialog) {
            stillInDialog = !bar->updatesEnabled();
            if (std::string(c.name) == "printed to a file") screenshot("program-printing-property-bar-still");
            if (!c.print) return static_cast<int>(QDialog::Rejected);
            dialog.findChild<QCheckBox*>("printToFile")->setChecked(true);
            QTest::keyClick(dialog.findChild<QLineEdit*>("headerBox"), Qt::Key_Return);
            return dialog.result();
        });
        if (c.print)
            answerNext([pdf](QDialog& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                files.selectFile(pdf);
                static_cast<QDialog&>(files).accept();
                return files.result();
            });
        (void)commands.run(shell::command::filePrint);
        ASSERT_TRUE(stillInDialog.has_value()) << "the print dialog was shown";
        EXPECT_TRUE(*stillInDialog) << "the bar stands still while the dialog is open";
        EXPECT_TRUE(bar->updatesEnabled()) << "and repaints once the print has ended";
        EXPECT_EQ(!pdf.isEmpty() && QFile::exists(pdf), c.written);
    }
}

// A table's box under the diagram's "Schema" perspective shows its create
// script as the program's script engine makes it, drawn as the SQL editor
// colours SQL: its keywords in the editor's keyword colour.
TEST_F(ProgramWindowTest, ATablesCreateScriptIsDrawnInItsBoxAsTheSqlEditorColoursIt) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::object* diagramObject = view->modelView();
    opf::object* schema = nullptr;
    std::vector<opf::object*> perspectives;
    opf::children_by_type(diagramObject, perspectives, nbx::meta_type::perspective);
    for (opf::object* p : perspectives)
        if (opf::object_name(p) == "Schema") schema = p;
    ASSERT_NE(schema, nullptr) << "the diagram has its Schema perspective";
    ASSERT_TRUE(nbx::NBXObject::changeProp(diagramObject, 1180, opf::reference_property(schema)));
    QApplication::processEvents();
    view->viewport()->repaint();
    QApplication::processEvents();

    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const auto shown = componentsByObject(*view);
    const auto at = shown.find(customer);
    ASSERT_NE(at, shown.end());
    QGraphicsItem* box = at->second;
    const diagram::rows::COnDiagramDisplayedSQLStringProperty* sql = sqlCellOf(*view, customer);
    ASSERT_NE(sql, nullptr) << "the create script shows in an SQL cell";
    EXPECT_NE(sql->shownText().find("CREATE TABLE"), std::string::npos) << sql->shownText();
    EXPECT_EQ(sql->shownText().find(';'), std::string::npos) << "only the first statement";
    ASSERT_NE(sql->document(), nullptr);
    EXPECT_TRUE(keywordColoured(*sql->document(), "CREATE")) << "CREATE takes the editor's keyword colour";
    const QColor keyword =
        diagram::rows::CnubixSqlRenderControl::sqlRenderControl().colourOf(diagram::rows::SqlToken::keyword);

    view->centerOn(box->sceneBoundingRect().center());
    QApplication::processEvents();
    view->viewport()->repaint();
    const QRect onScreen = view->mapFromScene(box->sceneBoundingRect()).boundingRect() & view->viewport()->rect();
    const QImage drawn = view->viewport()->grab(onScreen).toImage();
    int keywordPixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor at = drawn.pixelColor(x, y);
            if (std::abs(at.red() - keyword.red()) < 48 && std::abs(at.green() - keyword.green()) < 48 &&
                std::abs(at.blue() - keyword.blue()) < 48)
                ++keywordPixels;
        }
    EXPECT_GT(keywordPixels, 20) << "the box draws the keywords in their colour";
    screenshot("program-create-script-in-its-box");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A view of the user's own SQL shows that SQL in its box once its display
// entry shows the Evaluated Create Script: the statement the program's
// script makes, line by line, its keywords in the SQL editor's colour.
TEST_F(ProgramWindowTest, AViewsSqlIsDrawnInItsBox) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::model* m = currentModel();
    opf::object* made = nullptr;
    {
        opf::transaction_object add(m, "Add View");
        made = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->set_property(1, opf::string_property("V_ORDERS")));
        ASSERT_TRUE(made->set_property(195, opf::bool_property(true)));
        ASSERT_TRUE(made->set_property(609, opf::string_property("SELECT O.ORDER_ID\nFROM ORDERS O\nWHERE O.ORDER_ID > 10")));
        ASSERT_TRUE(add.commit());
    }
    QApplication::processEvents();
    const opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(view->modelView(), made);
    ASSERT_NE(figure, nullptr) << "the new view has its box on the diagram";
    {
        opf::object* entry = nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(figure);
        ASSERT_NE(entry, nullptr);
        opf::transaction_object change(m, "Display View SQL");
        opf::object* shown = opf::framework::instance().create_object(nbx::meta_type::displayed_property, entry);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->set_property(1115, opf::int_property(427)));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    view->viewport()->repaint();
    QApplication::processEvents();
    const diagram::rows::COnDiagramDisplayedSQLStringProperty* sql = sqlCellOf(*view, made);
    ASSERT_NE(sql, nullptr) << "the view's SQL shows in an SQL cell";
    EXPECT_NE(sql->shownText().find("ORDER_ID > 10"), std::string::npos) << sql->shownText();
    ASSERT_NE(sql->document(), nullptr);
    EXPECT_GE(sql->document()->blockCount(), 3) << "its lines kept: " << sql->shownText();
    EXPECT_TRUE(keywordColoured(*sql->document(), "WHERE"));
    view->centerOn(view->canvas().componentForDrawable(figure)->sceneBoundingRect().center());
    QApplication::processEvents();
    screenshot("program-view-sql-in-its-box");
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
    shell::settings().writeInt("Dialogs", "MdlSbstWzrd", 0);  // the bare subset, without its wizard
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
    clickObjectPath({"Table", "ORDERS"});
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

// The Structure bar's "&Move to Front" and the Drawing bar's "&Text" as the
// user reaches them: the table clicked at the back of the diagram comes to
// the front in one "Move to Front", drawn above the others at once; the Text
// tool places a note where the canvas is clicked and opens its text. A line
// added to the note's text on its page in the Property Browser grows the
// drawn box; Undo and Redo give back each box, and take the note away and
// bring it back where it stood.
TEST_F(ProgramWindowTest, TheStructureBarBringsATableToTheFrontAndTheTextToolPlacesANote) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    QApplication::processEvents();
    std::vector<QGraphicsItem*> tables;
    for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
        const auto shown = componentsByObject(*view);
        const auto box = shown.find(tableNamed(name));
        ASSERT_NE(box, shown.end()) << name;
        tables.push_back(box->second);
    }
    auto byDepth = [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->zValue() < b->zValue(); };
    QGraphicsItem* back = *std::min_element(tables.begin(), tables.end(), byDepth);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->mapFromScene(back->sceneBoundingRect().topLeft() + QPointF(30, 8)));
    QApplication::processEvents();
    ASSERT_TRUE(back->isSelected());

    auto button = [this](const char* bar, const QString& text) -> QWidget* {
        auto* tools = frame().findChild<QToolBar*>(bar);
        if (tools == nullptr) return nullptr;
        tools->show();
        frame().commands().updateStates();
        for (QAction* action : tools->actions())
            if (action->text() == text && action->isEnabled()) return tools->widgetForAction(action);
        return nullptr;
    };
    QWidget* toFront = button("Structure", "&Move to Front");
    ASSERT_NE(toFront, nullptr) << "enabled for a table on the diagram";
    QTest::mouseClick(toFront, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Move to Front");
    EXPECT_EQ(*std::max_element(tables.begin(), tables.end(), byDepth), back) << "drawn in front of the others";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(*std::min_element(tables.begin(), tables.end(), byDepth), back) << "undo puts it back";

    QWidget* text = button("Drawing", "&Text");
    ASSERT_NE(text, nullptr) << "the Text tool works on the active diagram";
    QTest::mouseClick(text, Qt::LeftButton);
    QApplication::processEvents();
    const QPointF place(560, 470);
    view->ensureVisible(QRectF(place, QSizeF(220, 60)));
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(place));
    QApplication::processEvents();
    auto* editor = view->viewport()->findChild<QTextEdit*>("noteEditor");
    ASSERT_NE(editor, nullptr) << "the new note's text is edited at once";
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "Deliveries leave at noon");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    QGraphicsItem* note = nullptr;
    for (QGraphicsItem* item : view->canvas().components())
        if (const opf::object* figure = view->canvas().drawableForComponent(item);
            figure != nullptr && figure->type() == nbx::meta_type::diagram_note)
            note = item;
    ASSERT_NE(note, nullptr) << "the note is drawn";
    EXPECT_EQ(note->pos().toPoint(), place.toPoint());
    EXPECT_EQ(lastUndoName(), "Change Diagram Note Display Text");
    view->centerOn(note);
    QApplication::processEvents();
    EXPECT_TRUE(view->viewport()->rect().contains(view->mapFromScene(note->sceneBoundingRect().center())));
    screenshot("program-text-tool-note");
    auto drawnNote = [view]() -> diagram::links::NoteComponent* {
        for (QGraphicsItem* item : view->canvas().components())
            if (const opf::object* figure = view->canvas().drawableForComponent(item);
                figure != nullptr && figure->type() == nbx::meta_type::diagram_note)
                return dynamic_cast<diagram::links::NoteComponent*>(item);
        return nullptr;
    };
    auto drawnBox = [view, &drawnNote] {
        view->canvas().layoutPendingBoxes();
        diagram::links::NoteComponent* shown = drawnNote();
        return shown != nullptr ? shown->boxRect() : QRectF();
    };
    const QRectF oneLine = drawnBox();

    // A second line typed on the note's page, in the property browser: the
    // drawn box grows to hold it, and Undo and Redo shrink and grow it again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(oneLine.center()));
    QApplication::processEvents();
    auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
    ASSERT_NE(bar, nullptr);
    CnubixPropSheet* pages = bar->sheet();
    ASSERT_NE(pages, nullptr);
    QWidget* notePage = nullptr;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == "Diagram Note") {
            pages->setCurrentIndex(i);
            notePage = pages->widget(i);
        }
    ASSERT_NE(notePage, nullptr) << "the clicked note's page";
    QApplication::processEvents();
    auto* pageEditor = notePage->findChild<QTextEdit*>();
    ASSERT_NE(pageEditor, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(pageEditor->viewport(), Qt::LeftButton);
    QTest::keyClick(pageEditor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pageEditor, Qt::Key_Return);
    QTest::keyClicks(pageEditor, "and again at four");
    QApplication::processEvents();
    QWidget* commit = bar->toolBar()->widgetForAction(bar->commitAction());
    ASSERT_NE(commit, nullptr);
    QTest::mouseClick(commit, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(drawnNote(), nullptr);
    EXPECT_EQ(drawnNote()->plainText(), "Deliveries leave at noon\nand again at four");
    const QRectF twoLines = drawnBox();
    EXPECT_EQ(twoLines.topLeft(), oneLine.topLeft()) << "the note stays where it was placed";
    EXPECT_GT(twoLines.height(), oneLine.height()) << "the drawn box holds the second line";
    view->viewport()->repaint();
    screenshot("program-text-tool-note-two-lines");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(drawnBox(), oneLine) << "undo gives the one-line box back";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(drawnBox(), twoLines) << "redo the two-line one";

    // Undo takes both texts and then the placed note away; Redo brings the
    // note back, drawn where it stood with its text.
    for (int i = 0; i < 3; ++i) currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(drawnNote(), nullptr) << "undo takes the note away";
    for (int i = 0; i < 3; ++i) currentModel()->redo();
    QApplication::processEvents();
    diagram::links::NoteComponent* again = drawnNote();
    ASSERT_NE(again, nullptr) << "redo draws it again";
    EXPECT_EQ(again->pos().toPoint(), place.toPoint());
    EXPECT_EQ(again->plainText(), "Deliveries leave at noon\nand again at four");
    EXPECT_EQ(drawnBox(), twoLines);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A table dragged out of one diagram as data (Ctrl held as the drag
// begins) goes where it is let go: onto a second diagram it is shown there
// where it landed, onto a model subset's item it joins the subset, copied
// onto the Model Objects tree it is pasted into the model, each in one
// change that one undo takes back; let go nowhere, nothing changes. The
// diagram it came from keeps its box where it stood, and no drop rules
// outlive the drag.
TEST_F(ProgramWindowTest, ATableDraggedOutOfADiagramLandsWhereItIsLetGoInOneChange) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    CnubixView* source = diagramView();
    ASSERT_NE(source, nullptr);
    opf::object* diagram = showNewSubsetDiagram("SALES");
    ASSERT_NE(diagram, nullptr);
    opf::object* subset = diagram->owner();
    CnubixView* second = diagramView();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, source);
    frame().mdiArea()->tileSubWindows();
    QApplication::processEvents();

    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    QGraphicsItem* box = componentsByObject(*source).find(customer)->second;
    const QPointF boxAt = box->pos();
    // On the box's name: a press there takes the box, not one of its rows.
    const QPoint grip = source->mapFromScene(box->sceneBoundingRect().topLeft() + QPointF(30, 8));
    ASSERT_TRUE(source->viewport()->rect().contains(grip)) << "the box shows in its window";

    QTreeView* diagramsTree = frame().modelExplorer()->diagramsTree();
    const QModelIndex sales = subsetItem("SALES");
    ASSERT_TRUE(sales.isValid());
    // Below the items the tree stands for the model.
    QTreeView* objects = objectsTree();
    const QPoint belowTheItems(30, objects->viewport()->height() - 8);
    ASSERT_FALSE(objects->indexAt(belowTheItems).isValid());
    QApplication::processEvents();

    const std::size_t tables = model->as_object()->num_children_of_type(nbx::meta_type::table);
    const QPoint onSecond(120, 90);
    struct Case {
        const char* name;
        QPoint to;  // on the screen
        const QWidget* over;  // what shows there; null: nothing that takes drops
        Qt::KeyboardModifiers keys;
        std::string change;  // the one undoable change; empty: nothing changes
        bool inSubset;       // the table joins the second diagram's subset
        std::size_t tables;  // tables in the model afterwards
    };
    const std::vector<Case> cases{
        {"onto the second diagram", second->viewport()->mapToGlobal(onSecond), second->viewport(), {},
         "Add Table to Diagram", true, tables},
        {"onto the subset's item", diagramsTree->viewport()->mapToGlobal(diagramsTree->visualRect(sales).center()),
         diagramsTree->viewport(), {}, "Add Table to Model Subset", true, tables},
        {"copied onto the Model Objects tree", objects->viewport()->mapToGlobal(belowTheItems), objects->viewport(),
         Qt::ControlModifier, "*", false, tables + 1},
        {"nowhere", frame().menuBar()->mapToGlobal(frame().menuBar()->rect().bottomRight() - QPoint(4, 4)), nullptr,
         {}, "", false, tables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.over != nullptr) {
            ASSERT_EQ(QApplication::widgetAt(c.to), c.over) << "the spot shows on the screen";
        }
        source->canvas().clearSelection();
        const std::string before = lastUndoName();
        const QByteArray bytesBefore = savedBytes("before.nbx");
        bool rulesWhileDragging = false;
        if (c.tables > tables) answerNext(nameTheCopy("CUSTOMER_COPY"));
        ASSERT_TRUE(dragOutOfTheDiagram(*source, grip, c.to, c.keys, [&] {
            rulesWhileDragging = shell::clipboardDropRulesCached();
            if (c.to == second->viewport()->mapToGlobal(onSecond)) {
                const auto* target = second->findChild<diagram::DiagramDropTarget*>();
                ASSERT_NE(target, nullptr);
                const std::vector<QRectF> outlines = target->outlines().shown();
                ASSERT_EQ(outlines.size(), 1u) << "the dragged box's outline where it would land";
                EXPECT_NEAR(outlines.front().left(), second->mapToScene(onSecond).x(), 1.0);
                EXPECT_NEAR(outlines.front().top(), second->mapToScene(onSecond).y(), 1.0);
                EXPECT_NEAR(outlines.front().width(), box->sceneBoundingRect().width(), 1.0);
                screenshot("program-table-dragged-out-over-another-diagram");
            }
        })) << "the drag ran";
        EXPECT_TRUE(rulesWhileDragging) << "the drag's drop rules are made once for it";
        EXPECT_FALSE(shell::clipboardDropRulesCached()) << "and freed when it ends";
        EXPECT_EQ(box->pos(), boxAt) << "the box stays where it stood";
        EXPECT_EQ(nbx::NBXModel::modelSubsetContainsObject(subset, customer), c.inSubset);
        EXPECT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), c.tables);
        if (c.change.empty()) {
            EXPECT_EQ(lastUndoName(), before);
            EXPECT_EQ(savedBytes("after.nbx"), bytesBefore) << "let go nowhere, nothing changes";
            continue;
        }
        ASSERT_NE(lastUndoName(), before) << "the drop made one change";
        if (c.change != "*") {
            EXPECT_EQ(lastUndoName(), c.change);
        }
        if (c.to == second->viewport()->mapToGlobal(onSecond)) {
            second->viewport()->repaint();
            const auto shown = componentsByObject(*second);
            const auto landed = shown.find(customer);
            ASSERT_NE(landed, shown.end()) << "the table's box is on the second diagram";
            EXPECT_NEAR(landed->second->pos().x(), second->mapToScene(onSecond).x(), 1.0);
            EXPECT_NEAR(landed->second->pos().y(), second->mapToScene(onSecond).y(), 1.0);
            screenshot("program-table-dragged-out-onto-another-diagram");
        }
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        EXPECT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset, customer)) << "one undo takes it back";
        EXPECT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), tables);
        EXPECT_EQ(lastUndoName(), before);
    }
    // The press is over: a plain drag moves the box again.
    source->canvas().clearSelection();
    dragWithTheMouse(*source, grip, QPoint(10, 0), 4);
    EXPECT_EQ(lastUndoName(), "Move Graphics");
    EXPECT_NEAR(box->pos().x(), boxAt.x() + source->mapToScene(grip + QPoint(40, 0)).x() - source->mapToScene(grip).x(),
                1.0);
}

// With Ctrl held over their own diagram, dragged symbols are copied there:
// their outlines follow the pointer from where the boxes stand (along the
// larger direction only with Shift), and the copies land where the outlines
// stood, in one change.
TEST_F(ProgramWindowTest, SymbolsCopiedOnTheirOwnDiagramLandWhereTheirOutlinesStood) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    const auto* target = view->findChild<diagram::DiagramDropTarget*>();
    ASSERT_NE(target, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    QGraphicsItem* box = componentsByObject(*view).find(product)->second;
    const QPoint grip = view->mapFromScene(box->sceneBoundingRect().topLeft() + QPointF(30, 8));
    ASSERT_TRUE(view->viewport()->rect().contains(grip));
    // Spots of bare diagram the window shows, away from the box: one where
    // the box's corner would stay on the canvas, and one where it would go
    // past the canvas's left edge.
    const auto cornerAt = [&](QPoint at) { return box->pos() + view->mapToScene(at) - view->mapToScene(grip); };
    QPoint bare;
    QPoint pastTheEdge;
    const QRect shows = view->viewport()->rect().adjusted(10, 10, -20, -20);
    for (int y = shows.top(); y < shows.bottom(); y += 10)
        for (int x = shows.left(); x < shows.right(); x += 10) {
            const QPoint at(x, y);
            bool free = (at - grip).manhattanLength() > 80;
            for (const QPoint& p : {at, at + QPoint(8, 8)})
                free = free && QApplication::widgetAt(view->viewport()->mapToGlobal(p)) == view->viewport() &&
                       target->targetAt(p) == view->modelView();
            if (free && bare.isNull() && cornerAt(at).x() > 10 && cornerAt(at).y() > 10) bare = at;
            if (free && pastTheEdge.isNull() && cornerAt(at).x() < -5 && cornerAt(at).y() > 10) pastTheEdge = at;
        }
    ASSERT_FALSE(bare.isNull()) << "the window shows bare diagram";
    ASSERT_FALSE(pastTheEdge.isNull());
    std::vector<opf::object*> before;
    opf::children_by_type(model->as_object(), before, nbx::meta_type::table);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        QPoint to;  // in the window
        bool shift;
    };
    const std::vector<Case> cases{
        {"where the pointer goes", Qt::ControlModifier, bare, false},
        {"Shift keeps the larger direction", Qt::ControlModifier | Qt::ShiftModifier, bare + QPoint(8, 8), true},
        {"stopped at the canvas's left edge", Qt::ControlModifier, pastTheEdge, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->canvas().clearSelection();
        QRectF outline;
        answerNext(nameTheCopy(QString("COPY_%1").arg(&c - cases.data())));
        ASSERT_TRUE(dragOutOfTheDiagram(*view, grip, view->viewport()->mapToGlobal(c.to), c.keys, [&] {
            const std::vector<QRectF> shown = target->outlines().shown();
            ASSERT_EQ(shown.size(), 1u) << "the dragged box's outline";
            outline = shown.front();
            screenshot(QString("program-symbols-copied-outline-%1").arg(c.shift ? "shift" : "plain"));
        }));
        QPointF moved = view->mapToScene(c.to) - view->mapToScene(grip);
        // With Shift only the larger direction (the vertical one of two equal).
        if (c.shift && std::abs(moved.x()) > std::abs(moved.y())) moved.setY(0);
        else if (c.shift) moved.setX(0);
        moved.setX(std::max(moved.x(), -box->pos().x()));
        EXPECT_NEAR(outline.left(), box->pos().x() + moved.x(), 1.0) << "the box's outline moved with the pointer";
        EXPECT_NEAR(outline.top(), box->pos().y() + moved.y(), 1.0);
        std::vector<opf::object*> after;
        opf::children_by_type(model->as_object(), after, nbx::meta_type::table);
        ASSERT_EQ(after.size(), before.size() + 1) << "copied";
        opf::object* copy = nullptr;
        for (opf::object* t : after)
            if (std::find(before.begin(), before.end(), t) == before.end()) copy = t;
        view->viewport()->repaint();
        const auto shown = componentsByObject(*view);
        ASSERT_NE(shown.find(copy), shown.end()) << "the copy's box is on the diagram";
        EXPECT_NEAR(shown.find(copy)->second->pos().x(), outline.left(), 1.0) << "where its outline stood";
        EXPECT_NEAR(shown.find(copy)->second->pos().y(), outline.top(), 1.0);
        EXPECT_TRUE(target->outlines().shown().empty()) << "no outline is left behind";
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        EXPECT_EQ(model->as_object()->num_children_of_type(nbx::meta_type::table), before.size()) << "one change";
    }
}

// A press on a row of a box that drags on takes the row's column out as
// data, no key held: let go on another table's box, the column moves into
// that table in one change, which one undo takes back: the column stands
// again where it stood among its table's columns and its box's rows, a key
// column (whose key the child tables' foreign keys follow) as well as another.
TEST_F(ProgramWindowTest, AColumnRowDraggedOntoAnotherTablesBoxMovesTheColumnThere) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    const auto columnOf = [](const opf::object* table, const std::string& name) -> opf::object* {
        for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            if (opf::object* c = table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i));
                opf::object_name(c) == name)
                return c;
        return nullptr;
    };
    const auto firstKeyColumn = [](const opf::object* table) -> std::string {
        for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            if (const opf::object* c = table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i));
                nbx::NBXColumnDropKeys::isPrimaryKeyColumn(table, c))
                return opf::object_name(c);
        return {};
    };
    const auto columnNames = [](const opf::object* table) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            names.push_back(opf::object_name(table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i))));
        return names;
    };
    const auto boxRows = [&](const opf::object* table) {
        const auto now = componentsByObject(*view);
        const auto found = now.find(table);
        auto* box = found != now.end() ? dynamic_cast<diagram::CnubixObjectComp*>(found->second) : nullptr;
        return box != nullptr && box->content() != nullptr ? box->content()->shownRows() : std::vector<std::string>{};
    };
    // Every table's columns, rows and explorer rows: a key column's move reaches the child tables too.
    const auto everything = [&] {
        std::vector<opf::object*> tables;
        opf::children_by_type(currentModel()->as_object(), tables, nbx::meta_type::table);
        std::vector<std::vector<std::string>> out;
        for (const opf::object* t : tables) {
            out.push_back(columnNames(t));
            out.push_back(boxRows(t));
            std::vector<std::string> listed;
            const QString name = QString::fromStdString(opf::object_name(t));
            for (const QString& row : rowsUnder({"Table", name, "Columns"})) listed.push_back(row.toStdString());
            out.push_back(listed);
        }
        return out;
    };
    struct Case {
        const char* what;
        const char* from;
        const char* column;  // empty: the first key column
        const char* onto;
    };
    const Case cases[] = {
        {"a plain column", "ORDERS", "ORDERED_ON", "CUSTOMER"},
        {"a key column whose key other tables refer to", "PRODUCT", "", "ORDERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* from = tableNamed(c.from);
        opf::object* onto = tableNamed(c.onto);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(onto, nullptr);
        const std::string name = *c.column != 0 ? std::string(c.column) : firstKeyColumn(from);
        opf::object* column = columnOf(from, name);
        ASSERT_NE(column, nullptr) << name;
        view->canvas().layoutPendingBoxes();
        view->viewport()->repaint();
        const auto shown = componentsByObject(*view);
        QGraphicsItem* fromBox = shown.find(from)->second;
        QGraphicsItem* ontoBox = shown.find(onto)->second;
        // Both boxes in view: the row dragged and the box it is let go on.
        view->ensureVisible(fromBox->sceneBoundingRect().united(ontoBox->sceneBoundingRect()), 10, 10);
        QApplication::processEvents();
        // The column's row: where a drop would land on the column.
        const auto* target = view->findChild<diagram::DiagramDropTarget*>();
        ASSERT_NE(target, nullptr);
        QPoint grip;
        QPoint onBox;
        const auto findPoints = [&] {
            grip = {};
            const QRect boxInWindow = view->mapFromScene(fromBox->sceneBoundingRect()).boundingRect();
            for (int y = boxInWindow.top(); y < boxInWindow.bottom() && grip.isNull(); y += 2)
                if (const QPoint p(boxInWindow.left() + 40, y); target->targetAt(p) == column) grip = p + QPoint(0, 2);
            onBox = view->mapFromScene(ontoBox->sceneBoundingRect().center());
        };
        // The display shows the viewport at both points once the window has
        // taken its place and nothing stands over it.
        const auto shownThere = [&](QPoint p) {
            return view->viewport()->rect().contains(p) &&
                   QApplication::widgetAt(view->viewport()->mapToGlobal(p)) == view->viewport();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] {
            findPoints();
            return !grip.isNull() && shownThere(grip) && shownThere(onBox);
        })) << "the viewport shows the column's row and the other box; at the row: " << describeWidgetAt(*view, grip)
            << "; on the box: " << describeWidgetAt(*view, onBox);
        ASSERT_EQ(target->targetAt(grip), column);
        const std::string before = lastUndoName();
        const auto was = everything();
        ASSERT_TRUE(dragOutOfTheDiagram(*view, grip, view->viewport()->mapToGlobal(onBox), {}, {}, Qt::NoModifier));
        EXPECT_EQ(lastUndoName(), "Create Column");
        EXPECT_NE(columnOf(onto, name), nullptr) << "the column moved into the table it was let go on";
        EXPECT_EQ(columnOf(from, name), nullptr);
        EXPECT_FALSE(shell::clipboardDropRulesCached());
        view->viewport()->repaint();
        screenshot(QString("program-column-row-dragged-onto-another-box-%1").arg(c.from));
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        EXPECT_NE(columnOf(from, name), nullptr) << "one undo takes it back";
        EXPECT_EQ(columnOf(onto, name), nullptr);
        EXPECT_EQ(lastUndoName(), before);
        view->canvas().layoutPendingBoxes();
        view->viewport()->repaint();
        QApplication::processEvents();
        EXPECT_EQ(everything(), was) << "every table's columns and rows back in their order";
        // The explorer lists a table's columns in the order the table holds them (as the diagram does).
        EXPECT_EQ(rowsUnder({"Table", QString() + c.from, "Columns"}).join(' ').toStdString(),
                  [&] {
                      std::string joined;
                      for (const std::string& n : columnNames(from)) joined += (joined.empty() ? "" : " ") + n;
                      return joined;
                  }());
        screenshot(QString("program-column-row-drag-undone-%1").arg(c.from));
    }
}

}  // namespace
}  // namespace qm::program
