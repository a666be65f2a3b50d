// The Shortcuts pane: its default groups from the table, the first open;
// an item runs its command and is enabled as the command is; the Window
// command shows and hides the pane.

#include <QDockWidget>
#include <QTest>
#include <QToolButton>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/task_panel.h"
#include "results/model_validation.h"
#include "results/result_panes.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class TaskPanelTest : public WindowTest {
protected:
    QDockWidget& pane() const { return *frame().findChild<QDockWidget*>("taskPanelPane"); }
    TaskPanel& panel() const { return *frame().findChild<TaskPanel*>("taskPanel"); }
    void showPane() const {
        pane().show();
        pane().raise();
        QApplication::processEvents();
    }
};

TEST_F(TaskPanelTest, TheDefaultGroupsShowTheirItemsWithCaptionAndTip) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    ASSERT_EQ(panel().groupCount(), 4);
    const QStringList titles{"Modeling", "Graphics", "Database", "Modeling"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel().groupHeader(i)->text(), titles[i]);
        EXPECT_EQ(panel().groupHeader(i)->isChecked(), i == 0) << "only the first group starts open";
    }
    struct Item {
        int group;
        int id;
        const char* caption;
        const char* tip;
    };
    const Item items[] = {
        {0, command::task::validateModel, "Validate Model", "Validate Model"},
        {1, command::task::autoLayoutDiagram, "Auto Re-Arrange All Tables in Diagram", "Auto-Layout Diagram"},
        {2, command::task::compareWithDatabase, "Compare Current Model With Database", "Compare With Database"},
        {2, command::task::targetDatabase, "Target Database", "Select Target Database"},
        {3, command::task::createEntity, "Create Entity", "Create Entity"},
    };
    for (const Item& item : items) {
        const QToolButton* link = panel().item(item.group, item.id);
        ASSERT_NE(link, nullptr) << item.id;
        EXPECT_EQ(link->text(), item.caption);
        EXPECT_EQ(link->toolTip(), item.tip);
    }
    // Every group lists its items in the table's order.
    for (std::size_t g = 0; g < defaultTaskGroups().size(); ++g)
        for (int id : defaultTaskGroups()[g].items)
            EXPECT_NE(panel().item(static_cast<int>(g), id), nullptr) << g << " " << id;
    // Opening a group by its header shows its items.
    QTest::mouseClick(panel().groupHeader(2), Qt::LeftButton);
    EXPECT_TRUE(panel().item(2, command::task::targetDatabase)->isVisible());
    screenshot("task-panel");
}

TEST_F(TaskPanelTest, AnItemRunsItsCommandAndFollowsItsState) {
    start({examplePath("orders-postgresql.nbx")});
    showPane();
    QToolButton* validate = panel().item(0, command::task::validateModel);
    ASSERT_TRUE(validate->isEnabled());
    QTest::mouseClick(validate, Qt::LeftButton);
    ASSERT_NE(frame().resultPanes().validationDialog(), nullptr);
    EXPECT_TRUE(frame().resultPanes().validationDialog()->isVisible());
    frame().resultPanes().validationDialog()->close();

    QTest::mouseClick(panel().groupHeader(2), Qt::LeftButton);
    QTest::mouseClick(panel().item(2, command::task::targetDatabase), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].title, "Model Type");

    // What waits for windows the program does not have is shown disabled.
    for (int id : {command::task::createTable, command::task::editNamingOptions, command::task::compareModels})
        EXPECT_FALSE(panel().item(0, id)->isEnabled()) << id;

    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_FALSE(validate->isEnabled()) << "no model";
    EXPECT_FALSE(panel().item(2, command::task::targetDatabase)->isEnabled());
}

TEST_F(TaskPanelTest, TheWindowCommandShowsAndHidesThePane) {
    start();
    CommandRegistry& commands = frame().commands();
    commands.updateStates();
    EXPECT_TRUE(pane().isHidden()) << "closed until asked for";
    EXPECT_FALSE(commands.action(command::toggleTaskPanel)->isChecked());
    ASSERT_TRUE(commands.run(command::toggleTaskPanel));
    EXPECT_FALSE(pane().isHidden());
    EXPECT_TRUE(commands.action(command::toggleTaskPanel)->isChecked());
    ASSERT_TRUE(commands.run(command::toggleTaskPanel));
    EXPECT_TRUE(pane().isHidden());
    EXPECT_FALSE(commands.action(command::toggleTaskPanel)->isChecked());
}

}  // namespace
}  // namespace qm::shell::testing
