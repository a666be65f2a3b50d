// The property editor bar's object commands in the real window: in children
// mode Create New Object makes a column after the current row ("Insert Item
// After") and Delete Selected Object(s) deletes the current row's column;
// Move Object Up and Down move a column in the table's logical order while
// the window lists columns key columns first, among its siblings otherwise,
// and a drawable in its owner's child order ("Change Child Order"). Two
// drawables shown on the same Graphics page keep the pages, with their tab.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include "documents/document_manager.h"
#include "settings/settings_store.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/page_factory.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "grids/children_page.h"
#include "grids/column_children_grid.h"
#include "grids/grid_pages.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "column_orders_read_back.h"
#include "diagram_column_options.h"
#include "framework/column_sort.h"
#include "nbx/display_definition.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;
namespace command = shell::command;

// Every drawable of the model, depth first.
void collectDrawables(opf::object* o, std::vector<opf::object*>& out) {
    for (opf::object* child : o->children()) {
        if (nbx::diagrams::NBXDrawableTypes::isDrawable(child)) out.push_back(child);
        collectDrawables(child, out);
    }
}

class EditorBarCommandsTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
        modelPath_ = examplePath("orders-postgresql.nbx");
    }
    void open(int columnSort) {
        shell::settings().writeInt("Explorer", "SortColumns", columnSort);
        start({modelPath_});
        frame().documents().closeAllDocuments();
        QApplication::processEvents();
        orders_ = tableNamed("ORDERS");
        ASSERT_NE(orders_, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    CnubixPropEditControlBar& bar() const { return *dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser()); }
    void select(opf::object* o, std::uint32_t childType = 0) {
        const std::vector<opf::object*> objects{o};
        frame().SelectObjects(shell::singleObjectRequest(objects, childType));
        QApplication::processEvents();
    }
    // Clicks the command's button on the editor bar's tool bar.
    void click(int id) {
        QAction* action = frame().commands().action(id);
        ASSERT_NE(action, nullptr);
        QWidget* button = bar().toolBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr) << id;
        frame().commands().updateStates();
        ASSERT_TRUE(action->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    bool enabled(int id) const {
        frame().commands().updateStates();
        return frame().commands().isEnabled(id);
    }
    CColumnChildrenGrid* grid() const {
        auto* page = dynamic_cast<CObjectChildrenPropsPP*>(bar().sheet()->childrenPage());
        return page != nullptr ? dynamic_cast<CColumnChildrenGrid*>(page->grid()) : nullptr;
    }
    QStringList columnNames() const {
        std::vector<opf::object*> columns;
        opf::children_by_type(orders_, columns, nbx::meta_type::column);
        QStringList out;
        for (const opf::object* c : columns) out << QString::fromStdString(opf::object_name(c));
        return out;
    }
    // The logical order of ORDERS as qm-script reads it from the saved file.
    QStringList savedLogicalOrder() {
        QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(currentModel()->is_modified());
        return columnOrdersReadBack(modelPath_, "ORDERS");
    }

    QString modelPath_;
    opf::object* orders_ = nullptr;
};

TEST_F(EditorBarCommandsTest, CreateAndDeleteActOnTheChildrenGridsCurrentRow) {
    open(1);
    if (HasFatalFailure()) return;
    // Object mode: one table may take the keys, nothing to delete.
    select(orders_);
    EXPECT_TRUE(enabled(command::createNewObject));
    EXPECT_FALSE(enabled(command::deleteSelectedObjects)) << "no children page";

    select(orders_, nbx::meta_type::column);
    CColumnChildrenGrid* columns = grid();
    ASSERT_NE(columns, nullptr);
    const QStringList before = columnNames();
    columns->setFocus();
    columns->selectCell(0, columns->nameColumn());
    ASSERT_TRUE(enabled(command::deleteSelectedObjects));
    click(command::createNewObject);
    const QStringList after = columnNames();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_FALSE(before.contains(after[1])) << "the new column comes right after the current one";
    EXPECT_EQ(lastUndoName(), "Insert Item After");
    EXPECT_EQ(columns->currentRow(), 1) << "the cursor is on the new column";
    screenshot("grids-editor-bar-insert-after");

    // Delete takes the current row's column, one undoable step.
    click(command::deleteSelectedObjects);
    EXPECT_EQ(columnNames(), before);
    EXPECT_FALSE(currentModel()->in_transaction());
    ASSERT_TRUE(frame().commands().run(command::editUndo));
    EXPECT_EQ(columnNames().size(), before.size() + 1);
    // The star row: Delete has nothing to delete, Create fills the grid again.
    columns->selectCell(columns->newChildRow(), columns->nameColumn());
    const QStringList now = columnNames();
    click(command::createNewObject);
    EXPECT_EQ(columnNames(), now) << "no current child: nothing is created";
    EXPECT_EQ(grid()->newChildRow(), now.size());
}

// Move Up on the first column outside the key: with columns listed key
// columns first it joins the key at its place in the logical order (the
// stored order stays); in generation order it changes places in the stored
// order, which the logical order and so the key follow.
TEST_F(EditorBarCommandsTest, MoveUpFollowsTheOrderTheWindowListsColumnsIn) {
    const struct {
        int columnSort;
        QStringList logical;
        QStringList stored;
        QStringList key;
    } cases[] = {
        {3,
         {"ORDER_ID", "ORDERED_ON", "CUSTOMER_CUSTOMER_ID"},
         {"ORDER_ID", "ORDERED_ON", "CUSTOMER_CUSTOMER_ID"},
         {"ORDER_ID", "ORDERED_ON"}},
        {1,
         {"ORDERED_ON", "ORDER_ID", "CUSTOMER_CUSTOMER_ID"},
         {"ORDERED_ON", "ORDER_ID", "CUSTOMER_CUSTOMER_ID"},
         {"ORDERED_ON", "ORDER_ID"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columnSort);
        open(c.columnSort);
        if (HasFatalFailure()) return;
        opf::object* orderedOn = nullptr;
        opf::object* orderId = nullptr;
        for (opf::object* o : orders_->children()) {
            if (opf::object_name(o) == "ORDERED_ON") orderedOn = o;
            if (opf::object_name(o) == "ORDER_ID") orderId = o;
        }
        ASSERT_NE(orderedOn, nullptr);
        // In the logical order the first column goes no higher; among its
        // siblings the move itself refuses a step past the end.
        select(orderId);
        EXPECT_EQ(enabled(command::moveObjectUp), c.columnSort != 3);
        select(orderedOn);
        click(command::moveObjectUp);
        EXPECT_EQ(lastUndoName(), "Move Column Up");
        EXPECT_EQ(savedLogicalOrder().join("/").toStdString(),
                  (c.logical.join(' ') + " /" + c.stored.join(' ') + " /" + c.key.join(' ') + ' ').toStdString());
        WindowTest::TearDown();
        WindowTest::SetUp();
    }
}

// With a diagram open that shows the columns by their leaf order lists, Move
// Up moves the column in the list of the diagram's order ("Logical Order"
// for key columns first), read back from the saved file.
TEST_F(EditorBarCommandsTest, MoveUpWithTheDiagramOpenMovesTheColumnInTheDiagramsLeafOrder) {
    shell::settings().writeInt("Explorer", "SortColumns", 1);
    start({modelPath_});
    QApplication::processEvents();
    ASSERT_NE(activeDiagram(), nullptr) << "the sample opens its diagram";
    {
        // The Perspective page's "Top Level Only" of the columns inside
        // tables turned off: the diagram shows the leaf order lists.
        using nbx::diagrams::NBXDisplayDefinition;
        opf::object* columns = diagramColumnOptions(activeDiagram());
        ASSERT_NE(columns, nullptr);
        opf::transaction_object transaction(currentModel(), "Change Top Level Only");
        ASSERT_TRUE(columns->set_property(NBXDisplayDefinition::top_level_only, opf::bool_property(false)));
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_TRUE(nbx::diagrams::NBXDisplayDefinition::displayLeafOrder(activeDiagram()));
    ASSERT_TRUE(isLogicalColumnOrder()) << "the diagram lists key columns first";
    orders_ = tableNamed("ORDERS");
    ASSERT_NE(orders_, nullptr);
    opf::object* orderedOn = nullptr;
    for (opf::object* o : orders_->children())
        if (opf::object_name(o) == "ORDERED_ON") orderedOn = o;
    ASSERT_NE(orderedOn, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    select(orderedOn);
    click(command::moveObjectUp);
    EXPECT_EQ(lastUndoName(), "Move Column Up");
    EXPECT_EQ(savedLogicalOrder().size(), 3);
    const QStringList leaf = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each t In model.AsObject.Children("Table")
  If t.Name = "ORDERS" Then
    s = ""
    For Each c In t.Property("Logical Order").AsVector
      s = s & c.AsObject.Name & " "
    Next
    WScript.Echo s
  End If
Next
)",
                                                            modelPath_);
    EXPECT_EQ(leaf.join("/").toStdString(), "ORDERED_ON ORDER_ID CUSTOMER_CUSTOMER_ID ");
}

// Drawables alone move in their owner's child order, one change.
TEST_F(EditorBarCommandsTest, MovingADrawableChangesItsChildOrder) {
    open(1);
    if (HasFatalFailure()) return;
    std::vector<opf::object*> drawables;
    collectDrawables(currentModel()->as_object(), drawables);
    opf::object* moved = nullptr;
    for (opf::object* d : drawables)
        if (d->owner() != nullptr && d->owner()->child_position(d) == 0 &&
            d->owner()->num_children_of_type(d->type()) > 1)
            moved = d;
    ASSERT_NE(moved, nullptr) << "the sample has a diagram with two figures of a kind";
    select(moved);
    ASSERT_TRUE(bar().commandTargets().empty()) << "a drawable is no command target";
    click(command::moveObjectDown);
    EXPECT_EQ(moved->owner()->child_position(moved), 1);
    EXPECT_EQ(lastUndoName(), "Change Child Order");
    ASSERT_TRUE(frame().commands().run(command::editUndo));
    EXPECT_EQ(moved->owner()->child_position(moved), 0);
}

// Two drawables on the same Graphics page keep the pages and the tab; a
// drawable on another Graphics page rebuilds them.
TEST_F(EditorBarCommandsTest, DrawablesOnTheSameGraphicsPageKeepThePagesAndTheirTab) {
    open(1);
    if (HasFatalFailure()) return;
    std::vector<opf::object*> drawables;
    collectDrawables(currentModel()->as_object(), drawables);
    std::vector<opf::object*> tables;
    opf::object* other = nullptr;
    for (opf::object* d : drawables) {
        const int page = graphicsDialogFor(d->type());
        if (page == 185) tables.push_back(d);
        if (page != 185 && page != 0 && other == nullptr) other = d;
    }
    ASSERT_GE(tables.size(), 2u);
    select(tables[0]);
    CnubixPropSheet& sheet = *bar().sheet();
    ASSERT_GE(sheet.count(), 1);
    sheet.setCurrentIndex(sheet.count() - 1);
    const std::vector<CnubixPropPage*> pages = sheet.pages();
    const QPointer<CnubixPropPage> first(pages.front());
    select(tables[1]);
    EXPECT_EQ(sheet.pages(), pages) << "the pages stay";
    EXPECT_EQ(sheet.currentIndex(), sheet.count() - 1) << "and so does the tab";
    ASSERT_NE(other, nullptr);
    select(other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "another Graphics page: new pages";
}

}  // namespace
}  // namespace qm::pages::grids
