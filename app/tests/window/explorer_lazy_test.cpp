// A model of thousands of tables shown in the model explorer: the window makes
// the items of what it shows, and the rows of the tables only when their
// category opens.

#include <QApplication>
#include <QTreeView>

#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr int kTables = 3000;  // the benchmark times 10,000

TEST_F(WindowTest, TheExplorerMakesTheTablesOfALargeModelOnlyWhenTheirCategoryOpens) {
    start();
    std::vector<std::string> names;
    for (int t = 0; t < kTables; ++t) names.push_back("T" + std::to_string(t));
    ASSERT_TRUE(showModelOfTables(names));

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
