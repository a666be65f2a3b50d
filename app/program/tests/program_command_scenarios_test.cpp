// The commands of the window's menus that the other window tests do not
// reach, each chosen from its menu as the user chooses it, against a table
// of what must follow: the dialog it opens (by its class and title), or the
// pane it shows and hides again, its menu entry ticked while the pane shows.
// "E&xit" closes the window, after asking about unsaved changes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <string>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "results/result_panes.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

class ProgramCommandScenariosTest : public shell::testing::WindowTest {
protected:
    QMenu* topMenu(const QString& title) const {
        for (QAction* top : frame().menuBar()->actions())
            if (top->text() == title) return top->menu();
        return nullptr;
    }
    bool ticked(int id) const {
        frame().commands().updateStates();
        return frame().commands().action(id)->isChecked();
    }
};

TEST_F(ProgramCommandScenariosTest, EachMenuCommandDoesWhatItSays) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(currentModel(), nullptr);
    struct Case {
        const char* menu;
        const char* entry;
        // A dialog opens: its class and title (answered by closing it).
        const char* dialogKind;
        QString dialogTitle;
        // Or a pane is shown, and hidden by the same entry again.
        std::function<QDockWidget*()> pane;
        int command;
    };
    const std::vector<Case> cases = {
        {"&Help", "&About...", "qm::shell::HtmlAboutDialog", "About Quillmarsh 4.1 Viewer", {}, 0},
        {"&Help", "Send &Feedback...", "qm::shell::HTMLFeedbackDialog", "Send Feedback on Quillmarsh 4.1 Viewer", {}, 0},
        {"&Window", "&Find Results", nullptr, {}, [this] { return frame().resultPanes().findPane(); },
         shell::command::toggleFindResults},
        {"&Window", "&Validation Results", nullptr, {}, [this] { return frame().resultPanes().validationPane(); },
         shell::command::toggleValidationResults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + "/" + c.entry);
        QMenu* menu = topMenu(c.menu);
        ASSERT_NE(menu, nullptr);
        if (c.dialogKind != nullptr) {
            const std::size_t before = shown().size();
            ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(menu, c.entry));
            ASSERT_EQ(shown().size(), before + 1) << "one dialog";
            EXPECT_EQ(shown().back().kind, c.dialogKind);
            EXPECT_EQ(shown().back().title, c.dialogTitle);
            continue;
        }
        QDockWidget* pane = c.pane();
        ASSERT_NE(pane, nullptr);
        const bool shownBefore = pane->isVisible();
        EXPECT_EQ(ticked(c.command), shownBefore);
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(menu, c.entry));
        ASSERT_TRUE(QTest::qWaitFor([&] { return (pane->isVisible()) == (!shownBefore); }));
        EXPECT_EQ(ticked(c.command), !shownBefore);
        screenshot(QString("command-scenario-%1").arg(c.command));
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(menu, c.entry));
        ASSERT_TRUE(QTest::qWaitFor([&] { return (pane->isVisible()) == (shownBefore); }));
        EXPECT_EQ(ticked(c.command), shownBefore);
    }
}

// "E&xit" with an unsaved change asks whether to save it: Cancel keeps the
// window and the model; "Discard" lets the window close, the model unsaved.
TEST_F(ProgramCommandScenariosTest, ExitAsksAboutUnsavedChangesThenClosesTheWindow) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    model->begin_transaction("Add Table");
    opf::object* added = opf::framework::instance().create_object(6, model->as_object());
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->set_property(1, opf::string_property("EXIT_CHECK")));
    ASSERT_NE(model->end_transaction(), nullptr);
    QMenu* file = topMenu("&File");
    ASSERT_NE(file, nullptr);

    answerNext(clickMessageButton(QMessageBox::Cancel));
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(file, "E&xit"));
    ASSERT_FALSE(messages().isEmpty()) << "the user is asked";
    EXPECT_EQ(messages().back(), "Save changes to orders-postgresql?");
    EXPECT_TRUE(frame().isVisible()) << "Cancel keeps the window";
    EXPECT_EQ(currentModel(), model);

    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(file, "E&xit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame().isVisible(); }));
}

}  // namespace
}  // namespace qm::program
