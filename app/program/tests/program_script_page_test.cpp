// The page of a script of the script library, reached as the user reaches
// it: the script clicked in the Script Explorer shows its "Script" page in
// the property editor bar. Its text and name typed there are one named edit
// each that the frame's Undo and Redo take back and give again; running the
// scripts shows what each wrote; undoing a text change while the output is
// shown brings the text back into view.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "explorer/library_explorers.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_sheet.h"
#include "images/icon_set.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "sql_text/script_page.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using pages::CnubixScriptPP;
using shell::testing::WindowTest;

// A script that writes the text when it runs.
std::string scriptWriting(const std::string& text) {
    return "Sub Evaluate_OnLoad()\nCreateObject(\"TPX.ScriptContext\").ScriptDocument.Write \"" + text + "\"\nEnd Sub";
}

class ProgramScriptPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
        QDockWidget* pane = frame().scriptExplorerPane();
        ASSERT_NE(pane, nullptr);
        pane->show();
        QApplication::processEvents();
    }
    pages::CnubixPropSheet& sheet() const { return *shell::testing::propertyEditorBar(frame()).sheet(); }
    QTreeView* scripts() const { return frame().scriptExplorer()->scriptsTree(); }

    opf::object* makeScript(const std::string& name, const std::string& text, bool builtin = false) {
        opf::object* category = nbx::NBXModel::userDefinedScriptsCategory(currentModel());
        EXPECT_NE(category, nullptr);
        opf::transaction_object making(currentModel(), "Make Script");
        opf::object* made = opf::framework::instance().create_object(nbx::meta_type::script, category);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(nbx::NBXScript::setText(made, text));
        if (builtin) { EXPECT_TRUE(nbx::NBXObject::setBuiltin(made, true)); }
        EXPECT_TRUE(making.commit());
        QApplication::processEvents();
        return made;
    }
    // The Script Explorer's item of the script, its branches opened on the way.
    QModelIndex itemOf(const opf::object* script) const {
        QAbstractItemModel* items = scripts()->model();
        std::vector<QModelIndex> pending{QModelIndex()};
        while (!pending.empty()) {
            const QModelIndex at = pending.back();
            pending.pop_back();
            if (at.isValid()) scripts()->expand(at);
            for (int row = 0; row < items->rowCount(at); ++row) {
                const QModelIndex child = items->index(row, 0, at);
                if (child.data().toString().toStdString() == opf::object_name(script)) return child;
                pending.push_back(child);
            }
        }
        return {};
    }
    // Clicks the script's item (with Control: adds it to the selection).
    void clickScript(const opf::object* script, Qt::KeyboardModifiers keys = {}) {
        const QModelIndex item = itemOf(script);
        ASSERT_TRUE(item.isValid()) << "the Script Explorer shows " << opf::object_name(script);
        scripts()->scrollTo(item);
        QApplication::processEvents();
        QTest::mouseClick(scripts()->viewport(), Qt::LeftButton, keys, scripts()->visualRect(item).center());
        QApplication::processEvents();
    }
    CnubixScriptPP* scriptPage() {
        auto* page = dynamic_cast<CnubixScriptPP*>(shell::testing::activateSheetTab(sheet(), "Script"));
        EXPECT_NE(page, nullptr);
        return page;
    }
    QLineEdit* nameEdit(CnubixScriptPP& page) const {
        auto* edit = qobject_cast<QLineEdit*>(page.control(pages::control::name));
        EXPECT_NE(edit, nullptr);
        return edit;
    }
    // Gives the control the focus, types the text over its content, then
    // leaves it for the sheet's tabs, as a click there does.
    void typeInto(QWidget* control, const QString& text) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(control, Qt::Key_Delete);
        const QStringList lines = text.split('\n');
        for (qsizetype i = 0; i < lines.size() && !text.isEmpty(); ++i) {
            if (i > 0) QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClicks(control, lines[i]);
        }
        QApplication::processEvents();
        sheet().setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    void runFrame(int command) {
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
    }
    void runPage(CnubixScriptPP& page, int command) {
        QAction* action = page.command(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }
    std::size_t undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, -1);
        return names.size();
    }
};

// Typed text and name, each one named edit; the output of the run; Undo
// while the output shows brings the text back; a cleared name is kept.
TEST_F(ProgramScriptPageTest, TextAndNameAreEditsOfTheirOwnAndUndoShowsTheText) {
    const std::string before = scriptWriting("first output");
    opf::object* script = makeScript("Order Notes", before);
    clickScript(script);
    EXPECT_EQ(shell::testing::sheetTabs(sheet()).value(0), "Script") << "the script's own page comes first";
    CnubixScriptPP* page = scriptPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isSqlView()) << "the page opens on the script's text";
    EXPECT_EQ(page->scriptEditor()->script().toStdString(), before);
    EXPECT_EQ(nameEdit(*page)->text(), "Order Notes");
    EXPECT_TRUE(nameEdit(*page)->isEnabled());
    // The script's own picture on the tab, and the SQL pages' help topic.
    EXPECT_EQ(page->tabImage(), 37);
    EXPECT_EQ(sheet().tabIcon(sheet().indexOf(page)).pixmap(16, 16).toImage(),
              shell::TypeImage(37).pixmap(16, 16).toImage());
    EXPECT_EQ(page->helpContextId(), 201);

    const std::string after = scriptWriting("second output");
    typeInto(page->scriptEditor(), QString::fromStdString(after));
    EXPECT_EQ(nbx::NBXScript::text(script), after);
    EXPECT_EQ(lastUndoName(), "Change Text");
    screenshot("script-page-text");

    runPage(*page, pages::sql_page::executeScript);
    EXPECT_TRUE(page->isSqlView());
    EXPECT_EQ(page->sqlEditor()->script(), "second output") << "the output of the edited text";
    screenshot("script-page-output");

    runFrame(shell::command::editUndo);
    EXPECT_FALSE(page->isSqlView()) << "undoing the text shows the text, not the output";
    EXPECT_EQ(page->scriptEditor()->script().toStdString(), before);
    runPage(*page, pages::sql_page::executeScript);
    EXPECT_EQ(page->sqlEditor()->script(), "first output");
    runFrame(shell::command::editRedo);
    EXPECT_FALSE(page->isSqlView()) << "and so does redoing it";
    EXPECT_EQ(page->scriptEditor()->script().toStdString(), after);

    typeInto(nameEdit(*page), "Customer Notes");
    EXPECT_EQ(opf::object_name(script), "Customer Notes");
    EXPECT_EQ(lastUndoName(), "Change Script Name") << "named as the model names a script's name";
    const std::size_t edits = undoCount();
    typeInto(nameEdit(*page), "");
    EXPECT_EQ(opf::object_name(script), "Customer Notes") << "a cleared name keeps the old one";
    EXPECT_EQ(undoCount(), edits) << "and records nothing";
    EXPECT_EQ(nameEdit(*page)->text(), "Customer Notes");
    runFrame(shell::command::editUndo);
    EXPECT_EQ(opf::object_name(script), "Order Notes");
    EXPECT_EQ(nameEdit(*page)->text(), "Order Notes") << "the page follows the undo of the name";
}

// Which scripts a name may be typed for, and what running several shows.
TEST_F(ProgramScriptPageTest, OnlyOneScriptThatIsNotBuiltInIsRenamedAndSeveralRunInTurn) {
    opf::object* first = makeScript("Alpha Script", scriptWriting("alpha"));
    opf::object* second = makeScript("Beta Script", scriptWriting("beta"));
    opf::object* builtin = makeScript("Gamma Script", scriptWriting("gamma"), true);
    struct Case {
        std::vector<opf::object*> clicked;
        const char* shownName;
        bool renamable;
    };
    const Case cases[] = {
        {{first}, "Alpha Script", true},
        {{builtin}, "Gamma Script", false},
        {{first, second}, "multiple names", false},
    };
    for (const Case& c : cases) {
        clickScript(c.clicked.front());
        for (std::size_t i = 1; i < c.clicked.size(); ++i) clickScript(c.clicked[i], Qt::ControlModifier);
        CnubixScriptPP* page = scriptPage();
        ASSERT_NE(page, nullptr) << c.shownName;
        EXPECT_EQ(page->objects().size(), c.clicked.size()) << c.shownName;
        EXPECT_EQ(nameEdit(*page)->text().toStdString(), c.shownName);
        EXPECT_EQ(nameEdit(*page)->isEnabled(), c.renamable) << c.shownName;
    }
    CnubixScriptPP* page = scriptPage();
    ASSERT_NE(page, nullptr);
    runPage(*page, pages::sql_page::executeScript);
    EXPECT_EQ(page->sqlEditor()->script(), "alphabeta") << "each script's output, one after the other";
    screenshot("script-page-two-outputs");
}

}  // namespace
}  // namespace qm::program
