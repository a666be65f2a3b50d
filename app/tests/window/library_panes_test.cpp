// The Template Explorer and Script Explorer panes: their trees show the
// current model's templates and scripts, and their selections go through
// the selection broadcast like the model explorer's.

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QTreeView>

#include "dialogs/options_dialog.h"
#include "explorer/library_explorers.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class LibraryPanesTest : public WindowTest {
protected:
    // Opens the templates tree's branches down to the template of that name and clicks it.
    void clickTemplate(const QString& name) {
        QTreeView* tree = frame().templateExplorer()->templatesTree();
        QAbstractItemModel& items = *tree->model();
        for (int row = 0; row < items.rowCount(); ++row) {
            const QModelIndex category = items.index(row, 0);
            tree->expand(category);
            for (int member = 0; member < items.rowCount(category); ++member) {
                const QModelIndex at = items.index(member, 0, category);
                if (at.data().toString() != name) continue;
                tree->scrollTo(at);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(at).center());
                return;
            }
        }
        ADD_FAILURE() << "no template " << name.toStdString();
    }
    std::string selectedName() const {
        const auto& selection = frame().observedSelection();
        return selection.size() == 1 ? opf::object_name(selection.front()) : std::string("<not one object>");
    }
};

TEST_F(LibraryPanesTest, ATemplateShowsInTheTemplateExplorerAndSelectsThroughTheBroadcast) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(frame().templateExplorerPane(), nullptr);
    ASSERT_NE(frame().scriptExplorerPane(), nullptr);
    opf::model* m = currentModel();
    m->begin_transaction("Add Template");
    opf::object* made = opf::framework::instance().create_object(nbx::meta_type::column_template, m->as_object());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->set_property(1, opf::string_property("MONEY_T")));
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();

    frame().templateExplorerPane()->show();
    frame().templateExplorerPane()->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame().templateExplorer()->templatesTree()));
    clickTemplate("MONEY_T");
    EXPECT_EQ(selectedName(), "MONEY_T");
    EXPECT_FALSE(objectsTree()->selectionModel()->hasSelection()) << "a template is not a model object of the explorer";
    screenshot("template-explorer");

    // A table chosen in the model explorer leaves nothing selected among the templates.
    frame().modelExplorerPane()->raise();
    clickObjectRow("Tables", "ORDERS");
    EXPECT_EQ(selectedName(), "ORDERS");
    EXPECT_FALSE(frame().templateExplorer()->templatesTree()->selectionModel()->hasSelection());

    // The panes' commands show and hide them.
    CommandRegistry& commands = frame().commands();
    const bool hidden = frame().scriptExplorerPane()->isHidden();
    ASSERT_TRUE(commands.run(command::toggleScriptExplorer));
    EXPECT_EQ(frame().scriptExplorerPane()->isHidden(), !hidden);
    EXPECT_EQ(commands.action(command::toggleScriptExplorer)->isChecked(), hidden);
    ASSERT_TRUE(commands.run(command::toggleScriptExplorer));
    EXPECT_EQ(frame().scriptExplorerPane()->isHidden(), hidden);
}

TEST_F(LibraryPanesTest, TheTemplateExplorersMenuOpensTheOptionsOnTheTooltipsPage) {
    start({examplePath("orders-postgresql.nbx")});
    int page = -1;
    answerNext([&page](QDialog& dialog) {
        if (auto* options = qobject_cast<OptionsDialog*>(&dialog)) page = options->currentPage();
        dialog.reject();
        return dialog.result();
    });
    chooseMenuEntry(frame().templateExplorer()->contextMenu(), "&Tooltips...");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(page, OptionsDialog::TooltipsPage);
}

}  // namespace
}  // namespace qm::shell::testing
