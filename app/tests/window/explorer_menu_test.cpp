// The model explorer's context menu: its entries as the model and the
// options make them, and what its commands change in the settings, the
// trees and the model.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTreeView>
#include <algorithm>

#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

namespace menu_cmd = explorer_command;

QStringList entryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            texts << "-";
        } else {
            texts << entry->text() + (entry->isChecked() ? " [x]" : "");
        }
    }
    return texts;
}

class ExplorerMenuTest : public WindowTest {
protected:
    ExplorerContextMenu& menus() const { return *frame().modelExplorer()->contextMenu(); }
    std::unique_ptr<QMenu> objectsMenu() const { return menus().buildMenu(frame().modelExplorer()->objectsTree()); }
    int explorerSetting(const char* name) const { return settings().readInt("Explorer", name); }
};

TEST_F(ExplorerMenuTest, TheObjectsTreeMenuFollowsTheModelAndTheOptions) {
    start({examplePath("orders-postgresql.nbx")});
    std::unique_ptr<QMenu> menu = objectsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entryTexts(*menu),
              QStringList({"New Explorer &List", "&New Explorer Folder", "-", "Auto &Go To In Diagram", "-",
                           "Display &Active Diagram Objects Only", "Display &Note Hint", "Prefix with Schema Name",
                           "Sort Objects", "-", "Sort &Column", "-", "Sort Categories &Alphabetically"}));
    const auto* columns = menu->findChild<QMenu*>("sortColumnsMenu");
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(entryTexts(*columns),
              QStringList({"&Sync w/Active Diagram [x]", "&PK/non-PK", "&Generation Order", "&Alphabetical"}));

    std::unique_ptr<QMenu> diagrams = menus().buildMenu(frame().modelExplorer()->diagramsTree());
    ASSERT_NE(diagrams, nullptr);
    EXPECT_EQ(entryTexts(*diagrams), QStringList({"&Create Model Subset", "Create &Model Source", "-", "&List Diagrams",
                                                  "-", "Display &Graphic Objects"}));
    EXPECT_EQ(menus().buildMenu(nullptr), nullptr) << "a request from elsewhere shows no menu";

    // Without a model: no schema entry, and the column submenu says "Column".
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    menu = objectsMenu();
    EXPECT_FALSE(entryTexts(*menu).join(',').contains("Prefix with"));
    EXPECT_TRUE(entryTexts(*menu).contains("Sort &Column"));
}

TEST_F(ExplorerMenuTest, TheSortCommandsOrderTheTreeAndAreRemembered) {
    start({examplePath("orders-postgresql.nbx")});
    const QStringList columns = {"Tables", "ORDERS", "Columns"};
    menus().run(menu_cmd::sortColumnsAlphabetical);
    EXPECT_EQ(explorerSetting("SortColumns"), 0);
    QStringList names = rowsUnder(columns);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);

    menus().run(menu_cmd::sortColumnsPrimaryKeyFirst);
    EXPECT_EQ(explorerSetting("SortColumns"), 3);
    names = rowsUnder(columns);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.front(), "ORDER_ID") << names.join(',').toStdString();

    // Generation order: a table after the tables it refers to; the model's explorer list follows, undoably.
    menus().run(menu_cmd::sortObjectsGeneration);
    EXPECT_EQ(explorerSetting("SortObjects"), 1);
    const QStringList tables = categoryRows("Tables");
    EXPECT_LT(tables.indexOf("CUSTOMER"), tables.indexOf("ORDERS")) << tables.join(',').toStdString();
    EXPECT_EQ(frame().modelExplorer()->objectsModel()->sortOptions().objectSort, 1);
    ASSERT_EQ(frame().undoRedoQuery(true).size(), 1);
    EXPECT_EQ(frame().undoRedoQuery(true)[0], "Change Explorer List Template Sort Option");

    menus().run(menu_cmd::sortCategoriesAlphabetically);
    EXPECT_EQ(explorerSetting("SortCategoriesAlpha"), 1);
    QStringList categories;
    for (int row = 0; row < objectsTree()->model()->rowCount(); ++row)
        categories << objectsTree()->model()->index(row, 0).data().toString();
    QStringList alphabetical = categories;
    std::sort(alphabetical.begin(), alphabetical.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(categories, alphabetical);
}

TEST_F(ExplorerMenuTest, TheDisplayOptionsAreToggledAndWritten) {
    start({examplePath("orders-postgresql.nbx")});
    struct Case {
        int command;
        const char* setting;
    };
    const Case cases[] = {{menu_cmd::noteHint, "DisplayNoteHint"},
                          {menu_cmd::schemaPrefix, "DisplaySchemaPrefix"},
                          {menu_cmd::graphicObjects, "DisplayGraphicObjects"},
                          {menu_cmd::activeDiagramObjectsOnly, "DisplayOnlyDiagramTables"}};
    for (const Case& c : cases) {
        EXPECT_EQ(explorerSetting(c.setting), 0) << c.setting;
        menus().run(c.command);
        EXPECT_EQ(explorerSetting(c.setting), 1) << c.setting;
        menus().run(c.command);
        EXPECT_EQ(explorerSetting(c.setting), 0) << c.setting;
    }
    // Auto go-to is an option of its own: what the tree lists stays as it was, either way.
    for (const bool listsActiveOnly : {false, true}) {
        if (listsActiveOnly) menus().run(menu_cmd::activeDiagramObjectsOnly);
        menus().run(menu_cmd::autoGoTo);
        EXPECT_EQ(explorerSetting("AutoGoto"), 1);
        EXPECT_TRUE(menus().autoGoesToDiagram());
        EXPECT_EQ(menus().showsActiveDiagramObjectsOnly(), listsActiveOnly);
        EXPECT_EQ(explorerSetting("DisplayOnlyDiagramTables"), listsActiveOnly ? 1 : 0);
        menus().run(menu_cmd::autoGoTo);
        EXPECT_EQ(explorerSetting("AutoGoto"), 0);
        EXPECT_EQ(menus().showsActiveDiagramObjectsOnly(), listsActiveOnly);
        if (listsActiveOnly) menus().run(menu_cmd::activeDiagramObjectsOnly);
    }
    EXPECT_FALSE(menus().showsActiveDiagramObjectsOnly());
    EXPECT_EQ(categoryRows("Tables").size(), 3) << "no diagram is active: the tree shows every table";

    menus().run(menu_cmd::listDiagramsQualified);
    EXPECT_EQ(settings().readInt("Explorer", "QualDiagNames"), 1);
    menus().run(menu_cmd::listDiagramsCategorized);
    EXPECT_EQ(settings().readInt("Explorer", "QualDiagNames"), 0);
}

TEST_F(ExplorerMenuTest, NewFoldersListsAndSubsetsAreMadeUnderTheModelAsOneStepEach) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    struct Case {
        int command;
        std::uint32_t type;
    };
    const Case cases[] = {{menu_cmd::newExplorerFolder, nbx::meta_type::explorer_folder},
                          {menu_cmd::newExplorerList, nbx::meta_type::explorer_list},
                          {menu_cmd::createModelSubset, nbx::meta_type::model_subset}};
    for (const Case& c : cases) {
        const int before = opf::num_children_of_type(m->as_object(), c.type);
        menus().run(c.command);
        EXPECT_EQ(opf::num_children_of_type(m->as_object(), c.type), before + 1) << c.type;
        ASSERT_FALSE(frame().undoRedoQuery(true).isEmpty());
        EXPECT_TRUE(frame().undoRedoQuery(true)[0].startsWith("Create New "))
            << frame().undoRedoQuery(true)[0].toStdString();
    }
    // Without a model nothing is made and nothing fails.
    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    menus().run(menu_cmd::newExplorerFolder);
    EXPECT_EQ(currentModel(), nullptr);
}

}  // namespace
}  // namespace qm::shell::testing
