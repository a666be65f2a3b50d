// The Model Explorer's display and sort options in the program's whole
// window: each one, chosen from the pane's menu, reshapes the trees at once,
// and choosing it again (or its opposite) brings back what they showed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <functional>

#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

namespace cmd = shell::explorer_command;
using shell::testing::WindowTest;

constexpr std::uint32_t kSchema = 54;
constexpr std::uint32_t kHasNote = 647;
constexpr std::uint32_t kIncludeSchemaName = 1176;

class ProgramExplorerOptionsTest : public WindowTest {
protected:
    opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::transaction_object change(currentModel(), "Create");
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(opf::property_id::name, opf::string_property(name)));
        EXPECT_TRUE(change.commit());
        return made;
    }
    void set(opf::object* object, std::uint32_t property, const opf::abstract_property& value) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(object, property, value));
    }
    opf::object* explorerList(const std::string& name) const {
        std::vector<opf::object*> lists;
        opf::children_by_type(currentModel()->as_object(), lists, nbx::meta_type::explorer_list);
        for (opf::object* list : lists)
            if (opf::object_name(list) == name) return list;
        return nullptr;
    }
    // The rows of the diagrams tree under the path (its top rows for none).
    QStringList diagramRows(const QStringList& path) const {
        const QAbstractItemModel& model = *frame().modelExplorer()->diagramsTree()->model();
        QModelIndex at;
        for (const QString& name : path) {
            QModelIndex next;
            for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row)
                if (model.index(row, 0, at).data().toString() == name) next = model.index(row, 0, at);
            if (!next.isValid()) return {"<no " + name + ">"};
            at = next;
        }
        QStringList rows;
        for (int row = 0; row < model.rowCount(at); ++row) rows << model.index(row, 0, at).data().toString();
        return rows;
    }
    // A model subset of its own name, its diagram's window the active one.
    void activateNewSubsetDiagram(const std::string& name) {
        ASSERT_NE(make(nbx::meta_type::model_subset, currentModel()->as_object(), name), nullptr);
        QApplication::processEvents();
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList())
            if (window->windowTitle().startsWith(QString::fromStdString(name) + '.'))
                frame().mdiArea()->setActiveSubWindow(window);
        QApplication::processEvents();
    }
    void run(int command) {
        frame().modelExplorer()->contextMenu()->run(command);
        QApplication::processEvents();
    }
};

TEST_F(ProgramExplorerOptionsTest, EachOptionReshapesTheTreesAtOnceAndBack) {
    start({examplePath("orders-postgresql.nbx")});
    struct Case {
        const char* option;
        std::function<void()> prepare;
        int choose;
        int chooseBack;
        std::function<QStringList()> shown;
        QStringList before;
        QStringList after;
    };
    const auto tables = [this] { return rowsUnder({"Table"}); };
    // The Template Explorer: the templates of its first category.
    QTreeView* templatesView = frame().templateExplorer()->templatesTree();
    const QModelIndex firstCategory = templatesView->model()->index(0, 0);
    ASSERT_GT(templatesView->model()->rowCount(firstCategory), 0);
    const QModelIndex firstTemplate = templatesView->model()->index(0, 0, firstCategory);
    // Asked anew each time: the tree makes its items again after a change.
    const auto templates = [templatesView] {
        const QAbstractItemModel& items = *templatesView->model();
        const QModelIndex category = items.index(0, 0);
        QStringList rows;
        for (int row = 0; row < items.rowCount(category); ++row) rows << items.index(row, 0, category).data().toString();
        return rows;
    };
    opf::object* noted = static_cast<opf::object*>(firstTemplate.data(shell::ExplorerTreeModel::ObjectRole).value<void*>());
    ASSERT_NE(noted, nullptr);
    QStringList templatesBefore = templates();
    QStringList templatesNoted = templatesBefore;
    templatesNoted[0] += " *";
    // The Script Explorer: its top rows, the first one given a note.
    QTreeView* scriptsView = frame().scriptExplorer()->scriptsTree();
    const auto scripts = [scriptsView] {
        const QAbstractItemModel& items = *scriptsView->model();
        QStringList rows;
        for (int row = 0; row < items.rowCount(); ++row) rows << items.index(row, 0).data().toString();
        return rows;
    };
    ASSERT_GT(scriptsView->model()->rowCount(), 0);
    const QModelIndex firstScriptRow = scriptsView->model()->index(0, 0);
    opf::object* notedScript =
        static_cast<opf::object*>(firstScriptRow.data(shell::ExplorerTreeModel::ObjectRole).value<void*>());
    ASSERT_NE(notedScript, nullptr);
    const QStringList scriptsBefore = scripts();
    QStringList scriptsNoted = scriptsBefore;
    scriptsNoted[0] += " *";
    const Case cases[] = {
        {"note hint", [this] { set(tableNamed("ORDERS"), kHasNote, opf::bool_property(true)); }, cmd::noteHint,
         cmd::noteHint, tables, {"CUSTOMER", "ORDERS", "PRODUCT"}, {"CUSTOMER", "ORDERS *", "PRODUCT"}},
        {"note hint in the Diagrams tree",
         [this] {
             set(opf::child_by_name(currentModel()->as_object(), "Model Subset 1", nbx::meta_type::model_subset),
                 kHasNote, opf::bool_property(true));
         },
         cmd::noteHint, cmd::noteHint, [this] { return diagramRows({"Model"}); }, {"Model Subset 1"},
         {"Model Subset 1 *"}},
        {"note hint in the Template Explorer", [this, noted] { set(noted, kHasNote, opf::bool_property(true)); },
         cmd::noteHint, cmd::noteHint, templates, templatesBefore, templatesNoted},
        {"note hint in the Script Explorer",
         [this, notedScript] { set(notedScript, kHasNote, opf::bool_property(true)); }, cmd::noteHint, cmd::noteHint,
         scripts, scriptsBefore, scriptsNoted},
        {"schema prefix",
         [this] {
             opf::object* sales = make(nbx::meta_type::schema, currentModel()->as_object(), "SALES");
             set(tableNamed("ORDERS"), kSchema, opf::reference_property(sales));
             // A list that leaves the schema out itself.
             set(explorerList("Table"), kIncludeSchemaName, opf::bool_property(false));
         },
         cmd::schemaPrefix, cmd::schemaPrefix, tables, {"CUSTOMER", "ORDERS", "PRODUCT"},
         {"CUSTOMER", "PRODUCT", "SALES.ORDERS"}},
        {"objects in generation order",
         [this] {
             make(nbx::meta_type::schema, currentModel()->as_object(), "ZSCH");
             make(nbx::meta_type::schema, currentModel()->as_object(), "ASCH");
         },
         cmd::sortObjectsGeneration, cmd::sortObjectsAlphabetical, [this] { return rowsUnder({"Security", "Schema"}); },
         {"ASCH", "pg_catalog", "SALES", "sys", "ZSCH"}, {"sys", "pg_catalog", "SALES", "ZSCH", "ASCH"}},
        {"columns alphabetical", {}, cmd::sortColumnsAlphabetical, cmd::sortColumnsAsOnDiagram,
         [this] { return rowsUnder({"Table", "ORDERS", "Columns"}); }, {"ORDER_ID", "ORDERED_ON", "CUSTOMER_CUSTOMER_ID"},
         {"CUSTOMER_CUSTOMER_ID", "ORDER_ID", "ORDERED_ON"}},
        {"categories alphabetical", {}, cmd::sortCategoriesAlphabetically, cmd::sortCategoriesAlphabetically,
         [this] { return rowsUnder({"Table", "ORDERS"}); },
         {"Columns", "Indexes", "Key Constraints", "Rules", "Relations", "Table Check Constraints", "Triggers"},
         {"Columns", "Indexes", "Key Constraints", "Relations", "Rules", "Table Check Constraints", "Triggers"}},
        {"qualified diagram names", {}, cmd::listDiagramsQualified, cmd::listDiagramsCategorized,
         [this] { return diagramRows({"Model"}); }, {"Model Subset 1"}, {"Model Subset 1.Diagram 1"}},
        {"graphic objects", {}, cmd::graphicObjects, cmd::graphicObjects,
         [this] { return diagramRows({"Model", "Model Subset 1", "Diagram 1"}); },
         {"Comment Only", "Default", "Name Only", "Schema"},
         {"Comment Only", "Default", "Name Only", "Schema", "CUSTOMER", "ORDERS", "ORDERS.Relation_1", "PRODUCT"}},
        {"active diagram objects only", [this] { activateNewSubsetDiagram("Nothing Shown"); },
         cmd::activeDiagramObjectsOnly, cmd::activeDiagramObjectsOnly, tables, {"CUSTOMER", "ORDERS", "PRODUCT"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        if (c.prepare) c.prepare();
        QApplication::processEvents();
        const QStringList before = c.shown();
        EXPECT_EQ(before.join(", ").toStdString(), c.before.join(", ").toStdString());
        run(c.choose);
        EXPECT_EQ(c.shown().join(", ").toStdString(), c.after.join(", ").toStdString()) << "at once";
        run(c.chooseBack);
        EXPECT_EQ(c.shown().join(", ").toStdString(), before.join(", ").toStdString()) << "and back";
        // The diagrams tree keeps open what the user opened.
        QTreeView* diagrams = frame().modelExplorer()->diagramsTree();
        EXPECT_TRUE(diagrams->isExpanded(diagrams->model()->index(0, 0))) << "the model's branch stays open";
    }
    screenshot("program-explorer-options");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// The same options set on the Options sheet's Model Explorer page reach the
// trees when the sheet is confirmed.
TEST_F(ProgramExplorerOptionsTest, TheOptionsSheetsExplorerOptionsReshapeTheTreesOnOk) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* sales = make(nbx::meta_type::schema, currentModel()->as_object(), "SALES");
    set(tableNamed("ORDERS"), kSchema, opf::reference_property(sales));
    set(explorerList("Table"), kIncludeSchemaName, opf::bool_property(false));
    ASSERT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
    activateNewSubsetDiagram("Nothing Shown");
    auto check = [](const QStringList& boxes) {
        return [boxes](QDialog& sheet) {
            for (const QString& name : boxes) {
                auto* box = sheet.findChild<QCheckBox*>(name);
                EXPECT_NE(box, nullptr) << name.toStdString();
                // On its mark, where the user clicks it.
                if (box != nullptr) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            }
            auto* buttons = sheet.findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return sheet.result();
        };
    };
    answerNext(check({"DisplaySchemaPrefix"}));
    ASSERT_TRUE(frame().commands().run(shell::command::options));
    EXPECT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "PRODUCT", "SALES.ORDERS"}));
    answerNext(check({"DisplayOnlyDiagramTables"}));
    ASSERT_TRUE(frame().commands().run(shell::command::options));
    EXPECT_EQ(rowsUnder({"Table"}), QStringList()) << "the active diagram shows no table";
    answerNext(check({"DisplayOnlyDiagramTables", "DisplaySchemaPrefix"}));
    ASSERT_TRUE(frame().commands().run(shell::command::options));
    EXPECT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
}

// While only the active diagram's objects are shown, the tree follows what
// that diagram's subset attaches and lets go, undo and redo included, and
// the limit goes with the subset.
TEST_F(ProgramExplorerOptionsTest, TheActiveDiagramsObjectsFollowWhatItsSubsetHolds) {
    start({examplePath("orders-postgresql.nbx")});
    activateNewSubsetDiagram("Sales");
    run(cmd::activeDiagramObjectsOnly);
    ASSERT_EQ(rowsUnder({"Table"}), QStringList());
    opf::object* sales = opf::child_by_name(currentModel()->as_object(), "Sales", nbx::meta_type::model_subset);
    ASSERT_NE(sales, nullptr);
    {
        opf::transaction_object change(currentModel(), "Add To Model Subset");
        ASSERT_TRUE(nbx::NBXModelSubsets::addObject(sales, tableNamed("ORDERS")));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    EXPECT_EQ(rowsUnder({"Table"}), QStringList{"ORDERS"});
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(rowsUnder({"Table"}), QStringList());
    ASSERT_TRUE(frame().commands().run(shell::command::editRedo));
    QApplication::processEvents();
    EXPECT_EQ(rowsUnder({"Table"}), QStringList{"ORDERS"});
    // A table made while the limit holds stands outside the subset.
    make(nbx::meta_type::table, currentModel()->as_object(), "NEWCOMER");
    EXPECT_EQ(rowsUnder({"Table"}), QStringList{"ORDERS"});
    // The subset deleted: every table again.
    {
        opf::transaction_object change(currentModel(), "Delete Model Subset");
        ASSERT_TRUE(nbx::NBXObjects::deleteObjs({sales}));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    EXPECT_EQ(rowsUnder({"Table"}), (QStringList{"CUSTOMER", "NEWCOMER", "ORDERS", "PRODUCT"}));
}

}  // namespace
}  // namespace qm::program
