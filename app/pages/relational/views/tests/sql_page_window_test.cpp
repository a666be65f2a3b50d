// The SQL page in the real window: the SQL view shows what the object's
// create script generates, the script view the script; an edited script is
// the object's own in one undoable change, and the SQL follows undo and
// redo. A long generation shows its box, whose Cancel ends the worker
// before its last object. "&Apply To All" makes a table's own script the
// shared one in one step, only while the table has its own, and a refusal
// leaves both where they were.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "qm/automation/class_registry.h"
#include "qm/automation/dispatch_object.h"
#include "sql_control.h"
#include "sql_page.h"
#include "views_window_fixture.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

using widgets::CnubixSQLEdit;
namespace id = sql_page;

// A script that writes one line and nothing else.
constexpr const char* kEditedScript =
    "Sub Evaluate_OnLoad()\n"
    "    Dim Context\n"
    "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
    "    Context.ScriptDocument.Write \"SELECT 'edited';\" & vbCrLf\n"
    "End Sub\n";

// A script that writes its object's name and nothing else.
constexpr const char* kNameScript =
    "Sub Evaluate_OnLoad()\n"
    "    Dim Context\n"
    "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
    "    Context.ScriptDocument.Write Context.Object.Name & \";\"\n"
    "End Sub\n";

// The same, after it waited at the test's gate: the generation stands in
// that object's script for as long as the test wants, whatever the
// machine's speed or load, and then goes on.
constexpr const char* kGatedNameScript =
    "Sub Evaluate_OnLoad()\n"
    "    Dim Context\n"
    "    CreateObject(\"QuillmarshTest.GenerationGate\").Wait\n"
    "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
    "    Context.ScriptDocument.Write Context.Object.Name & \";\"\n"
    "End Sub\n";

// The gate a model's script waits at, on the generation's worker thread,
// until `opens` answers true; registered for the scripts of one case.
class GenerationGate final : public automation::DispatchObject {
public:
    explicit GenerationGate(std::function<bool()> opens) : DispatchObject(description()), opens_(std::move(opens)) {}

    static const automation::ClassDescription& description() {
        static const automation::ClassDescription members =
            automation::ClassBuilder<GenerationGate>("GenerationGate")
                .method("Wait", automation::Arity(0),
                        [](GenerationGate& self, automation::Arguments) {
                            while (!self.opens_()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                            return automation::Variant();
                        })
                .build();
        return members;
    }

    class Registration {
    public:
        explicit Registration(std::function<bool()> opens) {
            automation::ClassRegistry::global().registerClass(
                kProgId, 1, [opens] { return automation::makeDispatch<GenerationGate>(opens); },
                automation::ClassAccess::everyScript);
        }
        ~Registration() { automation::ClassRegistry::global().unregisterClass(kProgId); }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
    };

private:
    static constexpr const char* kProgId = "QuillmarshTest.GenerationGate";
    std::function<bool()> opens_;
};

class SqlPageTest : public testing::ViewsWindowTest {
protected:
    CnubixSQLPP* sqlPage() { return tab<CnubixSQLPP>("SQL"); }
    // Puts the focus into the widget as a click does, the window active.
    void focusInto(QWidget* widget) {
        activate();
        widget->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    static void press(CnubixBaseSQLPP& page, int commandId) {
        QAction* action = page.command(commandId);
        ASSERT_NE(action, nullptr) << commandId;
        ASSERT_TRUE(action->isEnabled()) << commandId;
        action->trigger();
        QApplication::processEvents();
    }
};

struct FamilyCase {
    const char* file;
    const char* table;
    const char* family;
};

class SqlPageFamilyTest : public SqlPageTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(SqlPageFamilyTest, TheSqlViewShowsTheGeneratedCreateAndTheScriptViewItsScript) {
    const FamilyCase& c = GetParam();
    start({examplePath(c.file)});
    click({"Tables", c.table});
    CnubixSQLPP* page = sqlPage();
    ASSERT_NE(page, nullptr);
    opf::object* table = page->firstObject();
    ASSERT_NE(table, nullptr);

    // It opens on the SQL view of the create script.
    auto* types = qobject_cast<QComboBox*>(page->control(id::scriptType));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), "Create Script");
    EXPECT_TRUE(page->isSqlView());
    EXPECT_TRUE(page->sqlEditor()->isVisible());
    EXPECT_FALSE(page->scriptEditor()->isVisible());
    EXPECT_TRUE(page->sqlEditor()->isReadOnly());
    EXPECT_NE(page->sqlEditor()->language(), CnubixSQLEdit::scriptLanguage);
    const QByteArray sql = page->sqlEditor()->script();
    EXPECT_TRUE(sql.contains(QByteArray("CREATE TABLE ")) && sql.contains(QByteArray(c.table))) << sql.toStdString();
    EXPECT_TRUE(page->command(id::executeScript)->isChecked());
    EXPECT_EQ(page->command(id::toggleGutter)->toolTip(), "Toggler Gutter");
    EXPECT_EQ(page->command(id::find)->toolTip(), "Find the specified text");
    auto* results = qobject_cast<QTreeWidget*>(page->control(id::results));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->headerItem()->text(0), "Command");
    EXPECT_EQ(results->headerItem()->text(1), "Execution Results");
    EXPECT_TRUE(page->sqlEditor()->hasLineMark(0, widgets::LineMark::executionStart));
    screenshot(QString("sql-page-sql-view-") + c.family);

    press(*page, id::editScript);
    EXPECT_FALSE(page->isSqlView());
    EXPECT_TRUE(page->scriptEditor()->isVisible());
    EXPECT_FALSE(page->sqlEditor()->isVisible());
    EXPECT_FALSE(page->results()->isVisible());
    EXPECT_EQ(page->scriptEditor()->language(), CnubixSQLEdit::scriptLanguage);
    EXPECT_EQ(page->scriptEditor()->script().toStdString(), nbx::NBXObject::stringProp(table, id::createScript));
    EXPECT_FALSE(page->scriptEditor()->isReadOnly());
    screenshot(QString("sql-page-script-view-") + c.family);

    // Back again: the same SQL, made once (nothing changed since).
    const int generations = page->generationsRun();
    press(*page, id::executeScript);
    EXPECT_TRUE(page->isSqlView());
    EXPECT_EQ(page->sqlEditor()->script(), sql);
    EXPECT_EQ(page->generationsRun(), generations);
}

INSTANTIATE_TEST_SUITE_P(Families, SqlPageFamilyTest,
                         ::testing::Values(FamilyCase{"orders-postgresql.nbx", "CUSTOMER", "postgresql"},
                                           FamilyCase{"orders-mysql.nbx", "CUSTOMER", "mysql"}),
                         [](const auto& info) { return std::string(info.param.family); });

TEST_F(SqlPageTest, AnEditedScriptIsTheTablesOwnAndTheSqlFollowsUndoAndRedo) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "CUSTOMER"});
    CnubixSQLPP* page = sqlPage();
    ASSERT_NE(page, nullptr);
    opf::object* table = page->firstObject();
    const QByteArray original = page->sqlEditor()->script();
    const std::string originalScript = nbx::NBXObject::stringProp(table, id::createScript);
    ASSERT_FALSE(table->has_local_property(id::createScript)) << "the sample's tables share their database's script";

    press(*page, id::editScript);
    CnubixSQLEdit* editor = page->scriptEditor();
    focusInto(editor);
    editor->selectAll();
    editor->replaceSelectedText(kEditedScript);
    EXPECT_TRUE(page->isEditing());
    // Leaving the editor stores the text.
    focusInto(page->control(id::scriptType));
    EXPECT_FALSE(page->isEditing());
    EXPECT_TRUE(table->has_local_property(id::createScript));
    EXPECT_EQ(nbx::NBXObject::stringProp(table, id::createScript), kEditedScript);
    EXPECT_EQ(lastUndoName(), "Change Create Script");

    press(*page, id::executeScript);
    EXPECT_EQ(page->sqlEditor()->script(), "SELECT 'edited';\r\n");
    screenshot("sql-page-edited-script");

    runFrameCommand(shell::command::editUndo);
    EXPECT_FALSE(table->has_local_property(id::createScript));
    EXPECT_EQ(page->sqlEditor()->script(), original) << "the page follows the undo";
    runFrameCommand(shell::command::editRedo);
    EXPECT_EQ(page->sqlEditor()->script(), "SELECT 'edited';\r\n");

    // An emptied script gives the table its database's script again.
    press(*page, id::editScript);
    focusInto(editor);
    editor->selectAll();
    editor->removeSelectedText();
    focusInto(page->control(id::scriptType));
    EXPECT_FALSE(table->has_local_property(id::createScript));
    EXPECT_EQ(nbx::NBXObject::stringProp(table, id::createScript), originalScript);
}

TEST_F(SqlPageTest, ACancelDuringALongGenerationEndsTheWorkerBeforeItsLastObject) {
    start({examplePath("orders-postgresql.nbx")});
    std::vector<opf::object*> tables;
    for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
        opf::object* table = tableNamed(name);
        ASSERT_NE(table, nullptr) << name;
        const char* script = std::string_view(name) == "ORDERS" ? kGatedNameScript : kNameScript;
        ASSERT_TRUE(nbx::NBXObjects::changeProp({table}, id::createScript, opf::string_property(script)));
        tables.push_back(table);
    }
    // The page of all three (the sheet offers it for one at a time).
    CnubixSQLPP page(&sheet());
    page.setObjects(tables);
    page.resize(600, 700);
    // ORDERS' script waits until the user has cancelled, or, in the second
    // run, until the box has shown.
    std::atomic<bool> secondBoxShown{false};
    const GenerationGate::Registration gate(
        [&page, &secondBoxShown] { return page.worker().stopRequested() || secondBoxShown.load(); });
    bool boxShown = false;
    answerNext([&](QDialog& box) {
        boxShown = box.objectName() == "sqlGenerationBox";
        EXPECT_TRUE(page.worker().running()) << "the box stands while the worker runs";
        auto* cancel = box.findChild<QPushButton*>("cancelGeneration");
        EXPECT_NE(cancel, nullptr);
        if (cancel != nullptr) QTest::mouseClick(cancel, Qt::LeftButton);
        return box.result();
    });
    // Shown and then built, as the sheet shows a tab: one generation.
    page.show();
    page.initialize();
    QApplication::processEvents();
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(page.worker().running()) << "the worker was joined";
    EXPECT_TRUE(page.lastGenerationCancelled());
    EXPECT_EQ(page.lastGeneration().text, "CUSTOMER;ORDERS;") << "stopped after the object it was in";
    EXPECT_TRUE(page.sqlEditor()->script().isEmpty()) << "a part of a script is not shown";
    auto* status = page.findChild<QLabel*>("generationStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "The generation was cancelled.");

    // Asked again and left to run, it makes all three; the box goes by itself.
    boxShown = false;
    answerNext([&](QDialog& box) {
        boxShown = box.objectName() == "sqlGenerationBox";
        secondBoxShown.store(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 120000)) << "the box closes when the worker ends";
        return box.result();
    });
    page.refreshView();
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(page.lastGenerationCancelled());
    EXPECT_EQ(page.sqlEditor()->script(), "CUSTOMER;ORDERS;PRODUCT;");
    EXPECT_TRUE(status->text().isEmpty());
}

// However long the machine takes, a generation nobody cancels ends whole:
// its box stands while the worker runs and goes by itself, and the page
// shows the SQL.
TEST_F(SqlPageTest, AGenerationThatOutlastsTheQuietWaitAndIsLeftAloneShowsItsWholeSql) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(nbx::NBXObjects::changeProp({table}, id::createScript, opf::string_property(kGatedNameScript)));
    // The gate opens once the box is on the screen, seen from the window's own thread.
    std::atomic<bool> boxShown{false};
    const GenerationGate::Registration gate([&boxShown] { return boxShown.load(); });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&boxShown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "sqlGenerationBox" && window->isVisible()) boxShown.store(true);
    });
    watch.start(10);
    CnubixSQLPP page(&sheet());
    page.setObjects({table});
    page.resize(600, 700);
    // Shown and then built, as the sheet shows a tab: one generation.
    page.show();
    page.initialize();
    QApplication::processEvents();
    EXPECT_TRUE(boxShown.load());
    EXPECT_FALSE(page.lastGenerationCancelled());
    EXPECT_EQ(page.sqlEditor()->script(), "ORDERS;");
    EXPECT_TRUE(shown().empty()) << "a progress box asks nothing";
}

TEST_F(SqlPageTest, AFailedScriptGeneratesNothingAndItsErrorIsShownOnThePage) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* table = tableNamed("CUSTOMER");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(nbx::NBXObjects::changeProp({table}, id::createScript,
                                            opf::string_property("Sub Evaluate_OnLoad()\n  Err.Raise 5\nEnd Sub\n")));
    click({"Tables", "CUSTOMER"});
    CnubixSQLPP* page = sqlPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->sqlEditor()->script().isEmpty()) << "a failed script generates nothing";
    auto* status = page->findChild<QLabel*>("generationStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains("Line:")) << status->text().toStdString();
    EXPECT_TRUE(messages().isEmpty()) << "no box from the worker: " << messages().join('|').toStdString();
}

// Refuses every new text of a script, as a model rule would.
class TextVeto : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != id::textProperty || !msg.flag_a();
    }
};

struct ApplyCase {
    const char* name;
    bool ownScript;   // the table has its own create script
    bool scriptView;  // the page shows the script view
    bool refused;     // the model refuses the shared script's new text
    bool shown;       // the button is shown
    bool enabled;     // and may be clicked
};

const ApplyCase kApplyCases[] = {
    {"OwnScriptInTheScriptView", true, true, false, true, true},
    {"InheritedScriptOnly", false, true, false, true, false},
    {"TheSqlViewHasNoButton", true, false, false, false, false},
    {"RefusedByTheModel", true, true, true, true, true},
};

class ApplyToAllTest : public SqlPageTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyToAllTest, MakesTheTablesOwnScriptTheSharedOneInOneStep) {
    const ApplyCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    opf::object* table = tableNamed("CUSTOMER");
    ASSERT_NE(table, nullptr);
    opf::object* shared = nbx::NBXScript::findDbScriptByProperty(currentModel(), table->type(), id::createScript);
    ASSERT_NE(shared, nullptr) << "the sample has the database's create script of tables";
    const std::string sharedBefore = nbx::NBXScript::text(shared);
    if (c.ownScript) {
        ASSERT_TRUE(nbx::NBXObjects::changeProp({table}, id::createScript, opf::string_property(kEditedScript)));
    }
    click({"Tables", "CUSTOMER"});
    CnubixSQLPP* page = sqlPage();
    ASSERT_NE(page, nullptr);
    if (c.scriptView) press(*page, id::editScript);
    auto* button = qobject_cast<QPushButton*>(page->control(id::actionButton));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Apply To All");
    EXPECT_EQ(button->isVisible(), c.shown);
    EXPECT_EQ(button->isEnabled(), c.enabled);
    screenshot(QString("sql-page-apply-to-all-") + c.name);
    if (!c.enabled) {
        EXPECT_FALSE(page->applyToAll()) << "nothing to apply";
        EXPECT_EQ(nbx::NBXScript::text(shared), sharedBefore);
        return;
    }

    TextVeto veto;
    if (c.refused) {
        ASSERT_TRUE(shared->attach(&veto));
    }
    const std::string undoBefore = lastUndoName();
    activate();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    if (c.refused) {
        ASSERT_TRUE(shared->detach(&veto));
        EXPECT_EQ(nbx::NBXScript::text(shared), sharedBefore);
        EXPECT_TRUE(table->has_local_property(id::createScript)) << "the table's own script is not lost";
        EXPECT_EQ(nbx::NBXObject::stringProp(table, id::createScript), kEditedScript);
        EXPECT_EQ(lastUndoName(), undoBefore) << "no step is left behind";
        EXPECT_EQ(messages().size(), 1) << messages().join('|').toStdString();
        EXPECT_TRUE(button->isEnabled()) << "it may be tried again";
        return;
    }
    EXPECT_EQ(lastUndoName(), "Apply Script To All");
    EXPECT_EQ(nbx::NBXScript::text(shared), kEditedScript);
    EXPECT_FALSE(table->has_local_property(id::createScript));
    EXPECT_EQ(page->scriptEditor()->script(), kEditedScript) << "the page shows the shared script";
    EXPECT_FALSE(button->isEnabled()) << "the table now only inherits it";
    // Every other table generates from it too.
    EXPECT_EQ(nbx::NBXObject::stringProp(tableNamed("ORDERS"), id::createScript), kEditedScript);

    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXScript::text(shared), sharedBefore);
    EXPECT_EQ(nbx::NBXObject::stringProp(table, id::createScript), kEditedScript);
    EXPECT_TRUE(table->has_local_property(id::createScript));
    EXPECT_TRUE(button->isEnabled());
    runFrameCommand(shell::command::editRedo);
    EXPECT_EQ(nbx::NBXScript::text(shared), kEditedScript);
    EXPECT_FALSE(table->has_local_property(id::createScript));
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyToAllTest, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page that embeds the editor and preview control on its table's create script.
class ControlHostPage : public CnubixPropPage {
public:
    explicit ControlHostPage(CnubixPropSheet* sheet)
        : CnubixPropPage(sheet, 568, "Host"), control_(*this, id::createScript) {}
    bool accepts(const opf::object* o) const override { return o != nullptr && o->type() == nbx::meta_type::table; }
    CnubixSQLControl& sqlControl() { return control_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override { return kForm; }
    void bindControls() override {
        CnubixPropPage::bindControls();
        auto* sections = findChild<QWidget*>("pageSections");
        auto* top = qobject_cast<QVBoxLayout*>(sections->parentWidget()->layout());
        auto* box = new QVBoxLayout;
        top->insertLayout(top->indexOf(sections), box, 1);
        control_.createWindows(*box);
    }

private:
    static constexpr std::array<widgets::FormControl, 1> kForm{
        {{1169, widgets::FormKind::label, "Create Script", widgets::DialogForm::outside, 0}}};
    CnubixSQLControl control_;
};

TEST_F(SqlPageTest, TheEditorAndPreviewControlShowsTheTemplateOrItsSqlAndStoresAnEditedTemplate) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* table = tableNamed("CUSTOMER");
    ASSERT_NE(table, nullptr);
    ControlHostPage page(&sheet());
    page.setObjects({table});
    CnubixSQLControl& control = page.sqlControl();
    control.setMode(CnubixSQLControl::Mode::preview);
    EXPECT_EQ(control.mode(), CnubixSQLControl::Mode::templateText) << "no mode is kept before the windows exist";
    page.resize(600, 600);
    page.initialize();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(control.hasWindows());

    control.setMode(CnubixSQLControl::Mode::templateText);
    EXPECT_EQ(control.editor()->script().toStdString(), nbx::NBXObject::stringProp(table, id::createScript));
    EXPECT_EQ(control.editor()->language(), CnubixSQLEdit::scriptLanguage);
    control.editor()->setCursorPosition(3, 2);
    control.setMode(CnubixSQLControl::Mode::templateText);
    int line = 0;
    int index = 0;
    control.editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 3) << "an unchanged template keeps the caret";

    control.setMode(CnubixSQLControl::Mode::preview);
    EXPECT_TRUE(control.editor()->isReadOnly());
    EXPECT_NE(control.editor()->language(), CnubixSQLEdit::scriptLanguage);
    EXPECT_TRUE(control.editor()->script().contains("CREATE TABLE CUSTOMER"));
    // A second preview is made again from the property as it is now.
    ASSERT_TRUE(nbx::NBXObjects::changeProp({table}, id::createScript, opf::string_property(kEditedScript)));
    control.setMode(CnubixSQLControl::Mode::preview);
    EXPECT_EQ(control.editor()->script(), "SELECT 'edited';\r\n");
    // The page stands on its own here: its own picture.
    EXPECT_TRUE(page.grab().save(QString(QM_SCREENSHOT_DIR) + "/sql-control-preview.png"));

    control.setMode(CnubixSQLControl::Mode::templateText);
    control.editor()->selectAll();
    control.editor()->replaceSelectedText("' mine\n");
    EXPECT_TRUE(control.applyEditedText());
    EXPECT_EQ(nbx::NBXObject::stringProp(table, id::createScript), "' mine\n");
    EXPECT_EQ(lastUndoName(), "Change Table Create Script") << "the framework's one-step edit of the first object";
    control.editor()->selectAll();
    control.editor()->removeSelectedText();
    EXPECT_TRUE(control.applyEditedText());
    EXPECT_EQ(nbx::NBXObject::stringProp(table, id::createScript), "' mine\n") << "an emptied template changes nothing";
    page.clearObjects();
}

}  // namespace
}  // namespace qm::pages
