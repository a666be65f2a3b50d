// A model of thousands of tables shown in the model explorer: the window makes
// the items of what it shows, and the rows of the tables only when their
// category opens.

#include <QApplication>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr int kTables = 3000;  // the benchmark times 10,000

TEST_F(WindowTest, TheExplorerMakesTheTablesOfALargeModelOnlyWhenTheirCategoryOpens) {
    start();
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    ASSERT_NE(root, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    for (int t = 0; t < kTables; ++t) {
        opf::object* table = fw.create_object(nbx::meta_type::table, root);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->set_property(1, opf::string_property("T" + std::to_string(t))));
    }
    ASSERT_NE(m->end_transaction(), nullptr);
    m->clear_history();
    nubixSingleton::instance().setCurrentModel(m, {});
    QApplication::processEvents();  // the window lays out and paints what it shows

    const ExplorerTreeModel& items = *frame().modelExplorer()->objectsModel();
    EXPECT_LT(items.madeItemCount(), 100u) << "only the categories the window shows";
    QTreeView* tree = objectsTree();
    QModelIndex tables;
    for (int row = 0; row < tree->model()->rowCount(); ++row)
        if (tree->model()->index(row, 0).data().toString() == "Tables") tables = tree->model()->index(row, 0);
    ASSERT_TRUE(tables.isValid());
    tree->expand(tables);
    QApplication::processEvents();
    EXPECT_GE(items.madeItemCount(), static_cast<std::size_t>(kTables));
    EXPECT_EQ(categoryRows("Tables").size(), kTables);
    screenshot("large-model-explorer");
}

}  // namespace
}  // namespace qm::shell::testing
