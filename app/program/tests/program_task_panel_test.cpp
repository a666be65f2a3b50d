// The task panel's items in the program's whole window: each one clicked as
// the user clicks it, in the state it needs (a model, a diagram window),
// makes what it names or opens the settings it names in the property
// browser, on the page it names.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagram_view.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/objects_bar.h"
#include "frame/task_panel.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "program_commands_driving.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

namespace task = shell::command::task;
using pages::CnubixPropEditControlBar;

class ProgramTaskPanelTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
        showTaskPanel(frame());
    }

    CnubixPropEditControlBar* browser() const {
        return dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
    }
    // The dialog id of the page in front of the property browser's sheet, or 0.
    int frontPage() const {
        const QWidget* page = browser() != nullptr ? browser()->sheet()->currentWidget() : nullptr;
        return page != nullptr && page->objectName().startsWith("page") ? page->objectName().mid(4).toInt() : 0;
    }
    std::vector<opf::object*> tablesOfModel() const {
        std::vector<opf::object*> tables;
        opf::children_by_type(currentModel()->as_object(), tables, nbx::meta_type::table);
        return tables;
    }
};

TEST_F(ProgramTaskPanelTest, SettingsItemsShowTheirObjectInThePropertyBrowserOnTheirPage) {
    opf::model* model = currentModel();
    opf::object* diagram = openSomeDiagram(frame());
    ASSERT_NE(diagram, nullptr);
    opf::object* createScript = nullptr;
    ASSERT_TRUE(nbx::NBXDatabaseScriptInfo::databaseScript(model, nbx::meta_type::table, 242, createScript));
    struct Case {
        const char* name;
        int item;
        std::function<const opf::object*()> shows;
        int page;  // 0: the sheet's first
    };
    const Case cases[] = {
        {"naming", task::editNamingOptions, [model] { return model->as_object(); }, 551},
        {"notation", task::notation, [model] { return model->as_object(); }, 552},
        {"diagram", task::diagramProperties, [diagram] { return diagram; }, 0},
        {"relation options", task::diagramRelationOptions, [diagram] { return diagram; }, 1755},
        {"table options", task::diagramTableOptions,
         [diagram] { return nbx::diagrams::NBXDisplayDefinition::currentPerspective(diagram); }, 0},
        {"column options", task::diagramColumnOptions,
         [diagram] { return nbx::diagrams::NBXDisplayDefinition::currentPerspective(diagram); }, 0},
        {"table graphics", task::defaultTableGraphics,
         [model] { return nbx::NBXModel::defaultDomain(model, nbx::meta_type::table_graphics_template); }, 0},
        {"column graphics", task::defaultColumnGraphics,
         [model] { return nbx::NBXModel::defaultDomain(model, nbx::meta_type::column_graphics_template); }, 0},
        {"relation graphics", task::defaultRelationGraphics,
         [model] { return nbx::NBXModel::defaultDomain(model, nbx::meta_type::relation_graphics_template); }, 0},
        {"create table script", task::editCreateTableScript, [createScript] { return createScript; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pane is closed before: the item shows it again.
        frame().propertyBrowserPane()->hide();
        const opf::object* expected = c.shows();
        ASSERT_NE(expected, nullptr);
        ASSERT_TRUE(clickTaskItem(frame(), c.item));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame().propertyBrowserPane()->isVisible(); }));
        ASSERT_NE(browser(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (browser()->editedObjects()) == (std::vector<opf::object*>{const_cast<opf::object*>(expected)});
        }));
        if (c.page != 0) {
            EXPECT_EQ(frontPage(), c.page);
        }
    }
    screenshot("task-panel-create-table-script");
    EXPECT_FALSE(model->can_undo()) << "no item of them changed the model";
}

TEST_F(ProgramTaskPanelTest, DiagramItemsWithoutADiagramWindow) {
    opf::model* model = currentModel();
    frame().mdiArea()->closeAllSubWindows();
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagram::CnubixView::activeIn(&frame()) == nullptr; }));
    // The diagram options need a diagram window; the diagram's own settings
    // are then the model's default diagram's.
    EXPECT_FALSE(taskItem(frame(), task::diagramTableOptions)->isEnabled());
    EXPECT_FALSE(taskItem(frame(), task::diagramColumnOptions)->isEnabled());
    EXPECT_FALSE(taskItem(frame(), task::autoLayoutDiagram)->isEnabled());
    ASSERT_TRUE(clickTaskItem(frame(), task::diagramProperties));
    opf::object* defaultDiagram = nbx::NBXModel::defaultDomain(model, nbx::meta_type::diagram);
    ASSERT_NE(defaultDiagram, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (browser()->editedObjects()) == (std::vector<opf::object*>{defaultDiagram}); }));
}

TEST_F(ProgramTaskPanelTest, CreateTableWithoutADiagramMakesATableShownInTheBrowser) {
    frame().mdiArea()->closeAllSubWindows();
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagram::CnubixView::activeIn(&frame()) == nullptr; }));
    const std::size_t before = tablesOfModel().size();
    ASSERT_TRUE(clickTaskItem(frame(), task::createTable));
    ASSERT_EQ(tablesOfModel().size(), before + 1);
    EXPECT_EQ(lastUndoName(), "Create New " + nbx::NBXModel::metaNameObj(currentModel(), nbx::meta_type::table, 0));
    ASSERT_EQ(browser()->editedObjects().size(), 1U);
    const opf::object* made = browser()->editedObjects().front();
    EXPECT_EQ(made->type(), nbx::meta_type::table);
    frame().modelExplorerPane()->raise();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return categoryRows("Table").contains(QString::fromStdString(opf::object_name(made)));
    })) << qPrintable(categoryRows("Table").join(", "));
    screenshot("task-panel-create-table");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    EXPECT_EQ(tablesOfModel().size(), before) << "one change, undone at once";
}

// On a diagram each item takes up the Objects bar's tool of its kind, whose
// click on the canvas places the new symbol: nothing is made before.
struct ToolTaskCase {
    const char* name;
    int item;
    shell::ObjectToolFamily family;
    std::uint32_t type;
};
const ToolTaskCase kToolTasks[] = {
    {"table", task::createTable, shell::ObjectToolFamily::table, nbx::meta_type::table},
    {"view", task::createView, shell::ObjectToolFamily::view, nbx::meta_type::view},
};

TEST_F(ProgramTaskPanelTest, CreateTableOrViewOnADiagramTakesUpTheObjectsBarsTool) {
    ASSERT_NE(openSomeDiagram(frame()), nullptr);
    for (const ToolTaskCase& c : kToolTasks) {
        SCOPED_TRACE(c.name);
        std::vector<opf::object*> before;
        opf::children_by_type(currentModel()->as_object(), before, c.type);
        QAction* tool = frame().objectsBar()->tool(c.family);
        ASSERT_NE(tool, nullptr);
        ASSERT_FALSE(tool->isChecked());
        ASSERT_TRUE(clickTaskItem(frame(), c.item));
        EXPECT_TRUE(tool->isChecked()) << "the tool waits for its click on the canvas";
        std::vector<opf::object*> after;
        opf::children_by_type(currentModel()->as_object(), after, c.type);
        EXPECT_EQ(after.size(), before.size()) << "nothing made before the canvas is clicked";
        screenshot(QString("task-panel-create-%1-on-diagram").arg(c.name));
    }
}

// Without a diagram the view is made in the model and shown in the browser.
TEST_F(ProgramTaskPanelTest, CreateViewWithoutADiagramMakesAViewShownInTheBrowser) {
    frame().mdiArea()->closeAllSubWindows();
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagram::CnubixView::activeIn(&frame()) == nullptr; }));
    ASSERT_TRUE(clickTaskItem(frame(), task::createView));
    EXPECT_EQ(lastUndoName(), "Create New " + nbx::NBXModel::metaNameObj(currentModel(), nbx::meta_type::view, 0));
    ASSERT_EQ(browser()->editedObjects().size(), 1U);
    EXPECT_EQ(browser()->editedObjects().front()->type(), nbx::meta_type::view);
}

TEST_F(ProgramTaskPanelTest, CreateDiagramOpensTheNewDiagramInItsWindow) {
    const std::vector<opf::object*> before = diagramsOf(currentModel());
    ASSERT_TRUE(clickTaskItem(frame(), task::createDiagram));
    const std::vector<opf::object*> after = diagramsOf(currentModel());
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(lastUndoName(), "Create New " + nbx::NBXModel::metaNameObj(currentModel(), nbx::meta_type::diagram, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagram::CnubixView::activeIn(&frame()) != nullptr; }));
    const opf::object* shown = diagram::CnubixView::activeIn(&frame())->modelView();
    EXPECT_EQ(std::count(before.begin(), before.end(), shown), 0) << "the new diagram's window is the active one";
    screenshot("task-panel-create-diagram");
}

TEST_F(ProgramTaskPanelTest, CreateModelSubsetAndRunReportsOpenTheirWindows) {
    ASSERT_TRUE(clickTaskItem(frame(), task::createModelSubset));
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].kind, "qm::wizards::ModelSubsetWizard") << shown()[0].title.toStdString();
    ASSERT_TRUE(clickTaskItem(frame(), task::runReports));
    ASSERT_EQ(shown().size(), 2U);
    EXPECT_EQ(shown()[1].title, "Reports");
}

}  // namespace
}  // namespace qm::program
