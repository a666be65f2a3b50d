// The sequence and function pages with every part the program installs: a
// PostgreSQL sequence made in the explorer takes the numbers typed on its
// page, refuses a text that is not a number, follows the frame's Undo and
// Redo, and the saved model's create script makes the same sequence on a
// PostgreSQL server; a function's result, language, behaviour, security and
// cost chosen on its page reach the server's catalog the same way.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/binding/list_box_editor.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/selection.h"
#include "application/nubix_singleton.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "require_server.h"
#include "routines/procedure_page.h"
#include "support/combo_list.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using shell::testing::WindowTest;

// A PostgreSQL sequence's numbers and the page's controls that show them.
constexpr std::uint32_t kMinValue = 907;
constexpr std::uint32_t kMaxValue = 908;
constexpr std::uint32_t kIncrementBy = 909;
constexpr std::uint32_t kCycle = 910;
constexpr std::uint32_t kCache = 911;
constexpr std::uint32_t kStartValue = 912;
// The option set's "Create PGSQL Sequences".
constexpr std::uint32_t kCreateSequences = 913;
constexpr std::uint32_t kCreateFunctions = 281;
constexpr std::uint32_t kFunctionBody = 167;
constexpr std::uint32_t kReturnCode = 627;
constexpr std::uint32_t kSecurityDefiner = 930;
constexpr int kReturnEdit = 1925;
constexpr int kLanguageCombo = 1939;
constexpr int kBehaviorCombo = 1924;
constexpr int kSecurityDefinerBox = 1936;
constexpr int kCostEdit = 1930;
constexpr int kNameEdit = 1808;
constexpr int kStartCombo = 1919;
constexpr int kIncrementEdit = 1914;
constexpr int kMinCombo = 1917;
constexpr int kMaxCombo = 1918;
constexpr int kCacheEdit = 1920;
constexpr int kCycleBox = 1921;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

std::optional<std::int64_t> wholeOf(const opf::object* o, std::uint32_t property) {
    const opf::value_ref value = o->read_property(property);
    const std::int64_t* whole = value.as<std::int64_t>();
    if (whole == nullptr) return std::nullopt;
    return *whole;
}

// The number the object holds itself (not its type's default).
std::optional<double> numberOf(const opf::object* o, std::uint32_t property) {
    if (!nbx::NBXObjects::hasLocalProperty({const_cast<opf::object*>(o)}, property)) return std::nullopt;
    const opf::value_ref value = o->read_property(property);
    const double* number = value.as<double>();
    if (number == nullptr) return std::nullopt;
    return *number;
}

class ProgramSequencePagesTest : public WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        return *bar->sheet();
    }
    void run(int command) {
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The explorer's path to the category of a kind of object ("Sequence"):
    // a root category or one inside a root folder.
    QStringList categoryPath(const QString& kind) const {
        QTreeView* tree = objectsTree();
        const QAbstractItemModel& rows = *tree->model();
        const auto names = [](const QString& text, const QString& kind) {
            return text.startsWith(kind) && !text.contains("Template");
        };
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex top = rows.index(row, 0);
            if (names(top.data().toString(), kind)) return {top.data().toString()};
            tree->expand(top);
            for (int inner = 0; inner < rows.rowCount(top); ++inner) {
                const QString text = rows.index(inner, 0, top).data().toString();
                if (names(text, kind)) return {top.data().toString(), text};
            }
        }
        return {};
    }
    // Makes an object as the user does (Ctrl+Enter on its category), selects
    // it and answers the page of the caption.
    CnubixPropPage* newObject(const QString& kind, const QString& caption) {
        const QStringList path = categoryPath(kind);
        EXPECT_FALSE(path.isEmpty()) << "the explorer lists the model's " << kind.toStdString();
        if (path.isEmpty()) return nullptr;
        clickObjectPath(path);
        const QStringList before = rowsUnder(path);
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        objectsTree()->expand(objectsTree()->currentIndex());
        const QStringList after = rowsUnder(path);
        EXPECT_EQ(after.size(), before.size() + 1) << after.join(", ").toStdString();
        QString made;
        for (const QString& row : after)
            if (!before.contains(row)) made = row;
        if (made.isEmpty()) return nullptr;
        clickObjectPath(path + QStringList{made});
        QApplication::processEvents();
        EXPECT_EQ(shell::testing::sheetTabs(sheet()).value(0), caption);
        return shell::testing::activateSheetTab(sheet(), caption);
    }
    CnubixPropPage* newSequence() { return newObject("Sequence", "Sequence"); }
    QLineEdit* editOf(CnubixPropPage* page, int id) const {
        if (auto* edit = qobject_cast<QLineEdit*>(page->control(id))) return edit;
        if (auto* combo = qobject_cast<QComboBox*>(page->control(id))) return combo->lineEdit();
        return nullptr;
    }
    // Clicks into the edit of the active window, as the user starts an edit.
    void focus(QLineEdit* edit) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
    }
    void typeInto(QLineEdit* edit, const QString& text) {
        focus(edit);
        if (HasFatalFailure()) return;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Pasted text passes the edits' character filters, as a typed letter does not.
    void pasteInto(QLineEdit* edit, const QString& text) {
        focus(edit);
        if (HasFatalFailure()) return;
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(edit->text(), text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Turns the option on in the model's current create option set (its page
    // is another family's) and answers the set.
    opf::object* createOptionsWith(std::uint32_t option) {
        opf::object* options = nbx::NBXModel::currentSchemaGenOptionSet(currentModel(), true);
        EXPECT_NE(options, nullptr);
        if (options == nullptr) return nullptr;
        opf::transaction_object change(currentModel(), "Set Option");
        EXPECT_TRUE(options->set_property(option, opf::bool_property(true)));
        EXPECT_TRUE(change.commit());
        return options;
    }
    // The saved model's create script, written by quillmarsh-ddl with the option set.
    std::string createScript(const QString& model, const opf::object* options) {
        QProcess ddl;
        const QString script = tempPath("orders.sql");
        ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl",
                  {model, "--option-set", QString::fromStdString(opf::object_name(options)), "-o", script});
        EXPECT_TRUE(ddl.waitForFinished(60000));
        EXPECT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // Picks the entry with the keys, as the user may.
    void choose(QComboBox* combo, const QString& item) {
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(item, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << item.toStdString() << " among " << combo->count();
        combo->setFocus();
        while (combo->currentIndex() != row)
            QTest::keyClick(combo, combo->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
};

void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QApplication::processEvents();
}

// What each edit of the page stores: the number typed, one transaction each.
struct NumberCase {
    int control;
    const char* typed;
    std::uint32_t property;
    std::int64_t stored;
};
const NumberCase kNumbers[] = {
    {kStartCombo, "100", kStartValue, 100}, {kIncrementEdit, "5", kIncrementBy, 5},
    {kMinCombo, "10", kMinValue, 10},       {kMaxCombo, "5000", kMaxValue, 5000},
    {kCacheEdit, "20", kCache, 20},
};

TEST_F(ProgramSequencePagesTest, ASequencesNumbersTypedOnItsPageAreStoredUndoneAndRedone) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->type(), nbx::meta_type::pgsql_sequence);
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.typed);
        const std::optional<std::int64_t> was = wholeOf(sequence, c.property);
        const int before = undoCount();
        typeInto(editOf(page, c.control), c.typed);
        EXPECT_EQ(wholeOf(sequence, c.property), c.stored);
        EXPECT_EQ(undoCount(), before + 1) << "one transaction per edit";
        run(shell::command::editUndo);
        EXPECT_EQ(wholeOf(sequence, c.property), was) << "the frame's Undo takes the number back";
        EXPECT_NE(editOf(page, c.control)->text(), c.typed) << "the page follows the Undo";
        run(shell::command::editRedo);
        EXPECT_EQ(wholeOf(sequence, c.property), c.stored);
        EXPECT_EQ(editOf(page, c.control)->text(), c.typed) << "the page follows the Redo";
    }
    screenshot("program-sequence-postgresql");
}

// Texts that are no number (pasted: the edits drop a typed letter) are
// refused with a message and change nothing; the page shows the stored
// number again.
TEST_F(ProgramSequencePagesTest, ATextThatIsNotANumberIsRefusedWithAMessage) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    typeInto(editOf(page, kIncrementEdit), "7");
    typeInto(editOf(page, kStartCombo), "40");
    struct Case {
        int control;
        const char* typed;
        std::uint32_t property;
        std::int64_t kept;
        const char* shown;
    };
    const Case cases[] = {
        {kIncrementEdit, "12abc", kIncrementBy, 7, "7"},
        {kIncrementEdit, "abc", kIncrementBy, 7, "7"},
        {kStartCombo, "MIN", kStartValue, 40, "40"},
        {kStartCombo, "1e", kStartValue, 40, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const qsizetype messagesBefore = messages().size();
        const int before = undoCount();
        pasteInto(editOf(page, c.control), c.typed);
        EXPECT_EQ(wholeOf(sequence, c.property), c.kept) << "never stored as 0";
        EXPECT_EQ(undoCount(), before) << "no transaction for a refused text";
        ASSERT_EQ(messages().size(), messagesBefore + 1);
        EXPECT_EQ(messages().back(), QString("\"%1\" is not a number.").arg(c.typed));
        EXPECT_EQ(editOf(page, c.control)->text(), c.shown);
    }
}

// The numbers and the name typed on the page, saved, written by
// quillmarsh-ddl and run on the server: pg_sequences shows them.
TEST_F(ProgramSequencePagesTest, TheSavedSequenceIsWhatAPostgreSqlServerCreates) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    typeInto(editOf(page, kNameEdit), "ORDER_NUMBERS");
    EXPECT_EQ(opf::object_name(sequence), "ORDER_NUMBERS");
    for (const NumberCase& c : kNumbers) typeInto(editOf(page, c.control), c.typed);
    auto* cycle = qobject_cast<QAbstractButton*>(page->control(kCycleBox));
    ASSERT_NE(cycle, nullptr);
    QTest::mouseClick(cycle, Qt::LeftButton, {}, QPoint(8, cycle->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*sequence, kCycle));
    // Sequences are created where the option set asks for them.
    opf::object* options = createOptionsWith(kCreateSequences);
    ASSERT_NE(options, nullptr);
    run(shell::command::fileSave);
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();

    const std::string sql = createScript(model, options);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result shown = postgres().run_sql(
        "SELECT start_value, increment_by, min_value, max_value, cache_size, cycle FROM pg_sequences "
        "WHERE lower(sequencename) = 'order_numbers';");
    ASSERT_EQ(shown.exit_code, 0) << shown.errors;
    EXPECT_NE(shown.output.find("100|5|10|5000|20|t"), std::string::npos)
        << shown.output << "\n" << sql;
}

// Oracle's sequence page is the page's own: a number typed is stored, the
// same number again or an empty edit over no number opens no transaction,
// emptying an edit deletes the number, and a typed text that is not a
// number is refused with a message (never read as 0).
TEST_F(ProgramSequencePagesTest, AnOracleSequencesNumbersAreStoredDeletedOrRefused) {
    start({examplePath("orders-oracle.nbx")});
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 239);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    constexpr int startWith = 1010, incrementBy = 1011, minValue = 1013;
    constexpr std::uint32_t start = 142, increment = 138, minimum = 136;
    struct Case {
        int control;
        const char* typed;
        std::uint32_t property;
        std::optional<double> stored;  // none: the sequence holds no number of its own
        int transactions;
        const char* shown;    // the edit's text afterwards (a default where none is held)
        const char* message;  // the message shown, empty for none
    };
    const Case cases[] = {
        {startWith, "100", start, 100.0, 1, "100", ""},
        {startWith, "100", start, 100.0, 0, "100", ""},
        {startWith, "-2.5", start, -2.5, 1, "-2.5", ""},
        {minValue, "", minimum, std::nullopt, 0, nullptr, ""},
        {minValue, "10", minimum, 10.0, 1, "10", ""},
        {minValue, "", minimum, std::nullopt, 1, nullptr, ""},
        {incrementBy, "abc", increment, std::nullopt, 0, nullptr, "\"abc\" is not a number."},
        {startWith, "5x", start, -2.5, 0, "-2.5", "\"5x\" is not a number."},
    };
    const QString minDefault = editOf(page, minValue)->text();
    const QString incrementDefault = editOf(page, incrementBy)->text();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " " + c.typed);
        const int before = undoCount();
        const qsizetype messagesBefore = messages().size();
        typeInto(editOf(page, c.control), c.typed);
        EXPECT_EQ(numberOf(sequence, c.property), c.stored);
        EXPECT_EQ(undoCount(), before + c.transactions);
        if (c.transactions > 0 && !c.stored) {
            EXPECT_TRUE(QString::fromStdString(lastUndoName()).startsWith("Delete ")) << lastUndoName();
        }
        const QString fallback = c.control == minValue ? minDefault : incrementDefault;
        EXPECT_EQ(editOf(page, c.control)->text(), c.shown != nullptr ? QString(c.shown) : fallback);
        if (*c.message == '\0') {
            EXPECT_EQ(messages().size(), messagesBefore) << messages().join('\n').toStdString();
        } else {
            ASSERT_EQ(messages().size(), messagesBefore + 1);
            EXPECT_EQ(messages().back(), c.message);
        }
    }
    run(shell::command::editUndo);
    EXPECT_EQ(numberOf(sequence, minimum), 10.0) << "Undo brings the deleted number back";
    EXPECT_EQ(editOf(page, minValue)->text(), "10");
    run(shell::command::editRedo);
    EXPECT_EQ(numberOf(sequence, minimum), std::nullopt);
    EXPECT_EQ(editOf(page, minValue)->text(), minDefault);
    auto* cycle = qobject_cast<QAbstractButton*>(page->control(1441));
    ASSERT_NE(cycle, nullptr);
    QTest::mouseClick(cycle, Qt::LeftButton, {}, QPoint(8, cycle->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*sequence, 139));
    screenshot("program-sequence-oracle");
}

// An Oracle sequence's schema and template chosen on its page, each one
// undoable edit: the sequence then inherits the template's numbers.
TEST_F(ProgramSequencePagesTest, AnOracleSequenceTakesItsSchemaAndTemplateFromThePage) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* root = currentModel()->as_object();
    opf::object* sales = nullptr;
    opf::object* pattern = nullptr;
    {
        opf::transaction_object making(currentModel(), "Make Schema And Template");
        sales = opf::framework::instance().create_object(nbx::meta_type::schema, root);
        ASSERT_NE(sales, nullptr);
        ASSERT_TRUE(sales->set_property(1, opf::string_property("SALES")));
        pattern = opf::framework::instance().create_object(nbx::meta_type::sequence_template, root);
        ASSERT_NE(pattern, nullptr);
        ASSERT_TRUE(pattern->set_property(1, opf::string_property("BIG_STEPS")));
        ASSERT_TRUE(pattern->set_property(138, opf::double_property(50)));
        ASSERT_TRUE(making.commit());
    }
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    const int before = undoCount();
    choose(qobject_cast<QComboBox*>(page->control(1018)), "SALES");
    EXPECT_EQ(opf::value_of<opf::object*>(*sequence, 54, nullptr), sales);
    EXPECT_EQ(undoCount(), before + 1);
    choose(qobject_cast<QComboBox*>(page->control(1877)), "BIG_STEPS");
    EXPECT_EQ(undoCount(), before + 2);
    EXPECT_EQ(opf::value_of<double>(*sequence, 138), 50.0) << "the template's increment is inherited";
    EXPECT_EQ(editOf(page, 1011)->text(), "50") << "and shown";
    screenshot("program-sequence-oracle-schema-template");
    run(shell::command::editUndo);
    EXPECT_NE(qobject_cast<QComboBox*>(page->control(1877))->currentText(), "BIG_STEPS");
    EXPECT_NE(editOf(page, 1011)->text(), "50") << "the page follows the frame's Undo";
    run(shell::command::editUndo);
    EXPECT_EQ(opf::value_of<opf::object*>(*sequence, 54, nullptr), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(page->control(1018))->currentText(), "SALES");
}

// DB2's and SQL Server's sequence pages: the Type chosen from the list of
// the database's integer and decimal Types, the numbers typed, Cycle
// clicked, each one undoable edit; a text that is not a number (on SQL
// Server also one that is not whole) is refused with a message and keeps
// the stored number. The saved model's create script holds what the page
// set. There is no DB2 or SQL Server server here, so the text is checked
// against each database's documented grammar:
//   DB2:        CREATE SEQUENCE name [AS data-type] [START WITH n] [INCREMENT BY n]
//               [MINVALUE n | NO MINVALUE] [MAXVALUE n | NO MAXVALUE] [CYCLE | NO CYCLE]
//               [CACHE n | NO CACHE] [ORDER | NO ORDER]; data-type SMALLINT, INTEGER,
//               BIGINT or DECIMAL(p) with a scale of 0.
//   SQL Server: CREATE SEQUENCE [schema.]name [AS {tinyint|smallint|int|bigint|
//               decimal(p, 0)|numeric(p, 0)}] [START WITH n] [INCREMENT BY n]
//               [MINVALUE n | NO MINVALUE] [MAXVALUE n | NO MAXVALUE] [CYCLE | NO CYCLE]
//               [CACHE [n] | NO CACHE]; the numbers are whole constants.
struct SequenceFormCase {
    const char* name;
    const char* model;
    int templateId;
    std::vector<QString> types;  // the Type list, in its order
    const char* chosen;          // the Type picked (not the one a new sequence has)
    std::uint32_t start, increment, minimum, maximum;
    bool order;                      // the form has Order
    std::vector<std::string> lines;  // the create script's clauses, in order
};

// The option set's "Create Sequences" of these databases.
constexpr std::uint32_t kCreateSqlServerOrDb2Sequences = 283;

class SequenceForm : public ProgramSequencePagesTest, public ::testing::WithParamInterface<SequenceFormCase> {};

std::optional<std::string> textOf(const opf::object* o, std::uint32_t property) {
    if (!nbx::NBXObjects::hasLocalProperty({const_cast<opf::object*>(o)}, property)) return std::nullopt;
    std::string text;
    if (!o->get_property_as_string(property, text)) return std::nullopt;
    return text;
}

TEST_P(SequenceForm, TypeNumbersAndCycleAreEachOneUndoableEditAndReachTheCreateScript) {
    const SequenceFormCase& c = GetParam();
    const QString model = examplePath(c.model);
    start({model});
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), c.templateId);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(page->control(1442) != nullptr, c.order);

    auto* types = qobject_cast<QComboBox*>(page->control(1042));
    ASSERT_NE(types, nullptr);
    std::vector<QString> listed;
    for (int row = 0; row < types->count(); ++row) listed.push_back(types->itemText(row));
    EXPECT_EQ(listed, c.types);
    int edits = undoCount();
    const auto chosen = std::find(c.types.begin(), c.types.end(), QString(c.chosen));
    ASSERT_NE(chosen, c.types.end());
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    ASSERT_TRUE(shell::testing::clickComboRow(*types, static_cast<int>(chosen - c.types.begin())));
    const opf::object* type = opf::value_of<opf::object*>(*sequence, 236, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(opf::object_name(type), c.chosen);
    EXPECT_EQ(undoCount(), ++edits);
    EXPECT_EQ(lastUndoName(), "Change Sequence's Type");

    struct Typed {
        int control;
        const char* text;
        std::uint32_t property;
        const char* stored;
    };
    const Typed numbers[] = {
        {1010, "100", c.start, "100"},
        {1011, "5", c.increment, "5"},
        {1013, "10", c.minimum, "10"},
        {1012, "5000", c.maximum, "5000"},
    };
    for (const Typed& n : numbers) {
        SCOPED_TRACE(n.text);
        typeInto(editOf(page, n.control), n.text);
        EXPECT_EQ(textOf(sequence, n.property), n.stored);
        EXPECT_EQ(undoCount(), ++edits) << "one transaction per edit";
        typeInto(editOf(page, n.control), n.text);
        EXPECT_EQ(undoCount(), edits) << "the same number again is no edit";
    }
    click(qobject_cast<QAbstractButton*>(page->control(1441)));
    EXPECT_TRUE(opf::value_of<bool>(*sequence, 139));
    EXPECT_EQ(undoCount(), ++edits);

    // Refused, whatever the form: never read as 0 nor cut at the letter.
    std::vector<std::string> refused = {"abc", "5x"};
    if (c.templateId == 1802) refused.push_back("2.5");
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        const qsizetype messagesBefore = messages().size();
        typeInto(editOf(page, 1011), QString::fromStdString(text));
        EXPECT_EQ(textOf(sequence, c.increment), "5");
        EXPECT_EQ(undoCount(), edits);
        ASSERT_EQ(messages().size(), messagesBefore + 1);
        const char* what = text == "2.5" ? "a whole number" : "a number";
        EXPECT_EQ(messages().back().toStdString(), "\"" + text + "\" is not " + what + ".");
        EXPECT_EQ(editOf(page, 1011)->text(), "5");
    }
    screenshot(QString("program-sequence-") + c.name);

    run(shell::command::editUndo);
    EXPECT_FALSE(opf::value_of<bool>(*sequence, 139)) << "Undo takes Cycle back";
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(page->control(1441))->isChecked()) << "and the page follows";
    run(shell::command::editRedo);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(page->control(1441))->isChecked());

    typeInto(editOf(page, kNameEdit), "ORDER_NUMBERS");
    // Sequences are created where the option set asks for them.
    opf::object* options = createOptionsWith(kCreateSqlServerOrDb2Sequences);
    ASSERT_NE(options, nullptr);
    run(shell::command::fileSave);
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();
    const std::string sql = createScript(model, options);
    const std::size_t at = sql.find("CREATE SEQUENCE");
    ASSERT_NE(at, std::string::npos) << sql;
    std::size_t from = at;
    for (const std::string& line : c.lines) {
        const std::size_t found = sql.find(line, from);
        EXPECT_NE(found, std::string::npos) << line << " after " << from << " in\n" << sql.substr(at);
        if (found != std::string::npos) from = found + line.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Databases, SequenceForm,
    ::testing::Values(
        SequenceFormCase{"sqlserver",
                         "orders-sqlserver.nbx",
                         1802,
                         {"tinyint", "smallint", "int", "bigint", "decimal", "numeric"},
                         "smallint",
                         1335,
                         1338,
                         1336,
                         1337,
                         false,
                         {"CREATE SEQUENCE", "ORDER_NUMBERS", "\tAS smallint", "\tSTART WITH 100", "\tINCREMENT BY 5",
                          "\tMINVALUE 10", "\tMAXVALUE 5000", "\tCYCLE"}},
        SequenceFormCase{"db2",
                         "orders-db2.nbx",
                         1727,
                         {"SMALLINT", "INTEGER", "INT", "BIGINT", "DECIMAL", "NUMERIC"},
                         "SMALLINT",
                         142,
                         138,
                         136,
                         137,
                         true,
                         {"CREATE SEQUENCE", "ORDER_NUMBERS", "\tAS SMALLINT", "\tSTART WITH 100", "\tINCREMENT BY 5",
                          "\tMINVALUE 10", "\tMAXVALUE 5000", "\tCYCLE"}}),
    [](const auto& info) { return std::string(info.param.name); });

// SQL Server's cache: unchecking "Cache" empties and disables its size edit
// and keeps the size; a decimal Type takes its precision on the page.
TEST_F(ProgramSequencePagesTest, ASqlServerSequencesCacheSwitchAndDecimalPrecision) {
    start({examplePath("orders-sqlserver.nbx")});
    CnubixPropPage* page = newSequence();
    ASSERT_NE(page, nullptr);
    opf::object* sequence = page->firstObject();
    ASSERT_NE(sequence, nullptr);
    auto* cache = qobject_cast<QAbstractButton*>(page->control(1660));
    ASSERT_NE(cache, nullptr);
    ASSERT_TRUE(cache->isChecked()) << "a SQL Server sequence caches unless told not to";
    typeInto(editOf(page, 1014), "50");
    EXPECT_EQ(textOf(sequence, 1339), "50");
    int edits = undoCount();
    click(cache);
    EXPECT_FALSE(opf::value_of<bool>(*sequence, 1355));
    EXPECT_EQ(undoCount(), ++edits);
    EXPECT_FALSE(editOf(page, 1014)->isEnabled());
    EXPECT_EQ(editOf(page, 1014)->text(), "");
    EXPECT_EQ(textOf(sequence, 1339), "50") << "the size is kept";
    click(cache);
    EXPECT_TRUE(editOf(page, 1014)->isEnabled());
    EXPECT_EQ(editOf(page, 1014)->text(), "50");

    QWidget* precision = page->control(1046);
    ASSERT_NE(precision, nullptr);
    auto* types = qobject_cast<QComboBox*>(page->control(1042));
    ASSERT_NE(types, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    ASSERT_TRUE(shell::testing::clickComboRow(*types, types->findText("int")));
    EXPECT_FALSE(precision->isVisible()) << "int takes no precision";
    ASSERT_TRUE(shell::testing::clickComboRow(*types, types->findText("decimal")));
    EXPECT_TRUE(precision->isVisible()) << "decimal does";
    edits = undoCount();
    typeInto(editOf(page, 1046), "12");
    EXPECT_EQ(textOf(sequence, 232), "12");
    EXPECT_EQ(undoCount(), ++edits);
    screenshot("program-sequence-sqlserver-decimal");
    run(shell::command::editUndo);
    EXPECT_NE(editOf(page, 1046)->text(), "12") << "the page follows the Undo";
}

// A function made in the explorer, its options chosen on its page (the body
// is the SQL text page's, another family's, so it is set on the model), saved
// and created on the server: pg_proc shows what the page chose.
TEST_F(ProgramSequencePagesTest, AFunctionsOptionsChosenOnItsPageReachAPostgreSqlServer) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    // The language the function is written in, made and named in the explorer.
    const QStringList languages = categoryPath("Language");
    ASSERT_FALSE(languages.isEmpty());
    clickObjectPath(languages);
    const QStringList before = rowsUnder(languages);
    QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    objectsTree()->expand(objectsTree()->currentIndex());
    QString language;
    for (const QString& row : rowsUnder(languages))
        if (!before.contains(row)) language = row;
    ASSERT_FALSE(language.isEmpty());
    clickObjectPath(languages + QStringList{language});
    QTest::keyClick(objectsTree(), Qt::Key_Return);
    auto* rename = objectsTree()->findChild<QLineEdit*>();
    ASSERT_NE(rename, nullptr);
    rename->selectAll();
    QTest::keyClicks(rename, "sql");
    QTest::keyClick(rename, Qt::Key_Return);
    QApplication::processEvents();

    CnubixPropPage* page = newObject("Function", "Function");
    ASSERT_NE(page, nullptr);
    opf::object* function = page->firstObject();
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->type(), nbx::meta_type::function);
    typeInto(editOf(page, kNameEdit), "ORDER_TOTAL");
    EXPECT_EQ(opf::object_name(function), "ORDER_TOTAL");
    typeInto(editOf(page, kReturnEdit), "integer");
    EXPECT_EQ(opf::value_of<std::string>(*function, kReturnCode), "integer");
    run(shell::command::editUndo);
    EXPECT_EQ(editOf(page, kReturnEdit)->text(), "") << "the page follows the frame's Undo";
    run(shell::command::editRedo);
    EXPECT_EQ(editOf(page, kReturnEdit)->text(), "integer");
    choose(qobject_cast<QComboBox*>(page->control(kLanguageCombo)), "sql");
    choose(qobject_cast<QComboBox*>(page->control(kBehaviorCombo)), "IMMUTABLE");
    auto* definer = qobject_cast<QAbstractButton*>(page->control(kSecurityDefinerBox));
    ASSERT_NE(definer, nullptr);
    EXPECT_FALSE(definer->isChecked());
    const int beforeClick = undoCount();
    QTest::mouseClick(definer, Qt::LeftButton, {}, QPoint(8, definer->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*function, kSecurityDefiner));
    EXPECT_EQ(undoCount(), beforeClick + 1) << lastUndoName();
    typeInto(editOf(page, kCostEdit), "5");
    pasteInto(editOf(page, kCostEdit), "cheap");
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "\"cheap\" is not a number.");
    screenshot("program-function-postgresql");
    {
        opf::transaction_object body(currentModel(), "Change Text");
        ASSERT_TRUE(function->set_property(kFunctionBody, opf::string_property("SELECT 42")));
        ASSERT_TRUE(body.commit());
    }
    const opf::object* options = createOptionsWith(kCreateFunctions);
    ASSERT_NE(options, nullptr);
    run(shell::command::fileSave);
    const std::string script = createScript(model, options);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + script);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << script;
    const qm_testing::command_result shown = postgres().run_sql(
        "SELECT p.prorettype::regtype, l.lanname, p.provolatile, p.prosecdef, p.procost FROM pg_proc p "
        "JOIN pg_language l ON l.oid = p.prolang WHERE lower(p.proname) = 'order_total';");
    ASSERT_EQ(shown.exit_code, 0) << shown.errors;
    EXPECT_NE(shown.output.find("integer|sql|i|t|5"), std::string::npos) << shown.output << "\n" << script;
}

// The general page of the routines of the databases without a form of their
// own, and of every package: the name, the schema, and on MySQL the definer
// (an emptied one keeps it); each text one undoable edit.
struct RoutineCase {
    const char* name;
    const char* model;
    const char* kind;  // the explorer's category and the page's caption
    bool definer;
};

class RoutinePage : public ProgramSequencePagesTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(RoutinePage, NamesTheRoutineItsSchemaAndOnMySqlItsDefiner) {
    const RoutineCase& c = GetParam();
    start({examplePath(c.model)});
    CnubixPropPage* page = newObject(c.kind, c.kind);
    ASSERT_NE(page, nullptr) << "the " << c.kind << " page is built";
    EXPECT_EQ(page->templateId(), 234);
    opf::object* routine = page->firstObject();
    ASSERT_NE(routine, nullptr);
    EXPECT_TRUE(page->control(1018) != nullptr && page->control(1018)->isVisible()) << "the schema combo";
    QWidget* definer = page->control(1007);
    ASSERT_NE(definer, nullptr);
    EXPECT_EQ(definer->isVisible(), c.definer);

    const int edits = undoCount();
    typeInto(editOf(page, kNameEdit), "LOG_ORDER");
    EXPECT_EQ(opf::object_name(routine), "LOG_ORDER");
    EXPECT_EQ(undoCount(), edits + 1);
    if (c.definer) {
        typeInto(editOf(page, 1007), "admin@localhost");
        EXPECT_EQ(opf::value_of<std::string>(*routine, 628), "admin@localhost");
        EXPECT_EQ(undoCount(), edits + 2);
        typeInto(editOf(page, 1007), "");
        EXPECT_EQ(opf::value_of<std::string>(*routine, 628), "admin@localhost") << "an emptied definer keeps it";
        EXPECT_EQ(editOf(page, 1007)->text(), "admin@localhost");
        EXPECT_EQ(undoCount(), edits + 2);
        run(shell::command::editUndo);
        EXPECT_EQ(editOf(page, 1007)->text(), "") << "the page follows the frame's Undo";
        run(shell::command::editRedo);
        EXPECT_EQ(editOf(page, 1007)->text(), "admin@localhost");
    }
    screenshot(QString("program-routine-") + c.name);
    run(shell::command::editUndo);
    if (c.definer) run(shell::command::editUndo);
    EXPECT_NE(opf::object_name(routine), "LOG_ORDER");
    EXPECT_EQ(editOf(page, kNameEdit)->text().toStdString(), opf::object_name(routine));
}

INSTANTIATE_TEST_SUITE_P(Databases, RoutinePage,
                         ::testing::Values(RoutineCase{"mysql_procedure", "orders-mysql.nbx", "Procedure", true},
                                           RoutineCase{"oracle_procedure", "orders-oracle.nbx", "Procedure", false},
                                           RoutineCase{"oracle_package", "orders-oracle.nbx", "Package", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- synonyms, clusters and types -----------------------------------------------------------

// The option set's "Create Synonyms".
constexpr std::uint32_t kCreateSynonyms = 269;

// SQL Server's procedure and function pages: the options of each kind as
// boxes, the texts (an emptied one removed), and the parameters, an entry
// typed in place; each one undoable edit of the routine.
struct SqlServerRoutineCase {
    const char* name;
    const char* kind;
    int templateId;
    int box;  // a box of the kind and the flag it sets
    std::uint32_t flag;
    int text;  // a text of the kind and the property it sets
    std::uint32_t textProperty;
    std::vector<int> absent;  // the other kind's controls
};

class SqlServerRoutinePage : public ProgramSequencePagesTest,
                             public ::testing::WithParamInterface<SqlServerRoutineCase> {};

TEST_P(SqlServerRoutinePage, OptionsTextsAndParametersAreEachOneUndoableEdit) {
    const SqlServerRoutineCase& c = GetParam();
    start({examplePath("orders-sqlserver.nbx")});
    auto* page = dynamic_cast<pages::CnubixProcedurePP*>(newObject(c.kind, c.kind));
    ASSERT_NE(page, nullptr) << "the " << c.kind << " page is built";
    EXPECT_EQ(page->templateId(), c.templateId);
    opf::object* routine = page->firstObject();
    ASSERT_NE(routine, nullptr);
    for (int id : c.absent) EXPECT_EQ(page->control(id), nullptr) << id;

    int edits = undoCount();
    auto* box = qobject_cast<QAbstractButton*>(page->control(c.box));
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isChecked());
    click(box);
    EXPECT_TRUE(opf::value_of<bool>(*routine, c.flag));
    EXPECT_EQ(undoCount(), ++edits);

    for (int id : {c.text, 1569}) {
        const std::uint32_t property = id == 1569 ? 744 : c.textProperty;
        typeInto(editOf(page, id), "dbo");
        EXPECT_EQ(opf::value_of<std::string>(*routine, property), "dbo") << id;
        EXPECT_EQ(undoCount(), ++edits);
        typeInto(editOf(page, id), "");
        EXPECT_FALSE(routine->has_local_property(property)) << "an emptied text removes it";
        EXPECT_EQ(undoCount(), ++edits);
    }

    pages::CnubixListBoxEditControl* parameters = page->parametersEditor();
    ASSERT_NE(parameters, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(parameters->addButton(), Qt::LeftButton);
    QApplication::processEvents();
    auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(typing, nullptr) << "the new entry is typed in place";
    QTest::keyClicks(typing, "@ORDER_ID INT");
    QTest::keyClick(typing, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(parameters->list()->count(), 1);
    EXPECT_EQ(parameters->list()->item(0)->text(), "@ORDER_ID INT");
    EXPECT_EQ(undoCount(), ++edits);
    screenshot(QString("program-routine-") + c.name);

    run(shell::command::editUndo);
    EXPECT_EQ(parameters->list()->count(), 0) << "the list follows the frame's Undo";
    run(shell::command::editRedo);
    EXPECT_EQ(parameters->list()->count(), 1);
    // The parameter, the texts typed and emptied, then the box.
    for (int i = 0; i < 6; ++i) run(shell::command::editUndo);
    EXPECT_FALSE(box->isChecked()) << "the box follows the Undo";
    EXPECT_FALSE(opf::value_of<bool>(*routine, c.flag));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlServerRoutinePage,
    ::testing::Values(SqlServerRoutineCase{"sqlserver_procedure", "Procedure", 1499, 1081, 751, 1584, 749, {1571, 1086}},
                      SqlServerRoutineCase{"sqlserver_function", "Function", 1541, 1086, 741, 1571, 765, {1584, 1081}}),
    [](const auto& info) { return std::string(info.param.name); });

// DB2 for z/OS's function and procedure pages, bound through the binding
// engine: the routine's kind as radio buttons, an option's box and the
// external name typed under "Other Options", each one undoable edit that the
// page follows.
struct ZosRoutineCase {
    const char* name;
    const char* kind;
    int templateId;
    int radio;  // a kind of routine and the value it stores
    std::uint32_t kindProperty;
    std::int16_t kindValue;
};

class ZosRoutinePage : public ProgramSequencePagesTest, public ::testing::WithParamInterface<ZosRoutineCase> {};

TEST_P(ZosRoutinePage, TheKindAndTheOptionsAreEachOneUndoableEdit) {
    const ZosRoutineCase& c = GetParam();
    start({examplePath("orders-db2zos.nbx")});
    CnubixPropPage* page = newObject(c.kind, c.kind);
    ASSERT_NE(page, nullptr) << "the " << c.kind << " page is built";
    EXPECT_EQ(page->templateId(), c.templateId);
    opf::object* routine = page->firstObject();
    ASSERT_NE(routine, nullptr);
    const int before = undoCount();
    auto* radio = qobject_cast<QAbstractButton*>(page->control(c.radio));
    ASSERT_NE(radio, nullptr);
    click(radio);
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(opf::value_of<std::int16_t>(*routine, c.kindProperty), c.kindValue);
    EXPECT_EQ(undoCount(), before + 1);
    // The options are folded: the user opens "Other Options" first.
    auto* options = page->findChild<widgets::FormCategory*>("control1822");
    ASSERT_NE(options, nullptr);
    if (!options->isExpanded()) click(options->header());
    auto* deterministic = qobject_cast<QAbstractButton*>(page->control(1994));
    ASSERT_NE(deterministic, nullptr);
    ASSERT_TRUE(deterministic->isVisible()) << "Other Options opened";
    click(deterministic);
    EXPECT_TRUE(opf::value_of<bool>(*routine, 1055));
    typeInto(editOf(page, 1986), "ORDPROC");
    EXPECT_EQ(opf::value_of<std::string>(*routine, 1052), "ORDPROC");
    EXPECT_EQ(undoCount(), before + 3);
    screenshot(QString("program-routine-") + c.name);
    run(shell::command::editUndo);
    EXPECT_EQ(editOf(page, 1986)->text(), "") << "the page follows the frame's Undo";
    run(shell::command::editUndo);
    EXPECT_FALSE(deterministic->isChecked());
    run(shell::command::editUndo);
    EXPECT_FALSE(radio->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZosRoutinePage,
                         ::testing::Values(ZosRoutineCase{"db2zos_function", "Function", 1759, 1981, 1051, 1},
                                           ZosRoutineCase{"db2zos_procedure", "Procedure", 1761, 2029, 1085, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A synonym made in the explorer names a table typed on its page and is
// public; Undo and Redo follow; the saved model's create script says so.
TEST_F(ProgramSequencePagesTest, ASynonymTypedOnItsPageIsWhatTheCreateScriptNames) {
    const QString model = examplePath("orders-oracle.nbx");
    start({model});
    opf::object* table = nullptr;
    for (opf::object* child : currentModel()->as_object()->children())
        if (child->type() == nbx::meta_type::table && table == nullptr) table = child;
    ASSERT_NE(table, nullptr);
    CnubixPropPage* page = newObject("Synonym", "Synonym");
    ASSERT_NE(page, nullptr);
    opf::object* synonym = page->firstObject();
    ASSERT_EQ(synonym->type(), nbx::meta_type::synonym);
    typeInto(editOf(page, kNameEdit), "ORDERS_ALIAS");
    // Typed in lower case: the table is found all the same.
    typeInto(editOf(page, 1450), QString::fromStdString(opf::object_name(table)).toLower());
    EXPECT_EQ(opf::value_of<opf::object*>(*synonym, 135, nullptr), table);
    run(shell::command::editUndo);
    EXPECT_EQ(opf::value_of<opf::object*>(*synonym, 135, nullptr), nullptr);
    EXPECT_EQ(editOf(page, 1450)->text(), "") << "the page follows the frame's Undo";
    run(shell::command::editRedo);
    EXPECT_EQ(opf::value_of<opf::object*>(*synonym, 135, nullptr), table);
    click(qobject_cast<QAbstractButton*>(page->control(1449)));
    EXPECT_TRUE(opf::value_of<bool>(*synonym, 554));
    screenshot("program-synonym-oracle");
    const opf::object* options = createOptionsWith(kCreateSynonyms);
    ASSERT_NE(options, nullptr);
    run(shell::command::fileSave);
    const std::string script = createScript(model, options);
    EXPECT_NE(script.find("PUBLIC SYNONYM ORDERS_ALIAS"), std::string::npos) << script;
    EXPECT_NE(script.find("FOR " + opf::object_name(table)), std::string::npos) << script;
}

// A cluster made in the explorer takes a size with a modifier, the hash
// kind, hash keys and Single Table from its page; Undo and Redo follow.
TEST_F(ProgramSequencePagesTest, AClustersSizeKindAndHashKeysAreEditedOnItsPage) {
    start({examplePath("orders-oracle.nbx")});
    CnubixPropPage* page = newObject("Cluster", "Cluster");
    ASSERT_NE(page, nullptr);
    opf::object* cluster = page->firstObject();
    ASSERT_EQ(cluster->type(), nbx::meta_type::cluster);
    typeInto(editOf(page, kNameEdit), "ORDER_CLUSTER");
    typeInto(editOf(page, 1010), "8K");
    bool differs = false;
    bool has = false;
    EXPECT_EQ(nbx::NBXObjects::numericPropString({cluster}, 155, differs, has, true), "8K");
    // A new cluster is an index cluster; its hash keys are a hash cluster's.
    click(qobject_cast<QAbstractButton*>(page->control(1290)));
    EXPECT_EQ(lastUndoName(), "Change Cluster Type");
    typeInto(editOf(page, 1254), "100");
    EXPECT_EQ(lastUndoName().rfind("Change ", 0), 0U) << lastUndoName();
    run(shell::command::editUndo);
    EXPECT_EQ(editOf(page, 1254)->text(), "");
    run(shell::command::editRedo);
    EXPECT_EQ(editOf(page, 1254)->text(), "100");
    click(qobject_cast<QAbstractButton*>(page->control(1291)));
    EXPECT_TRUE(opf::value_of<bool>(*cluster, 154));
    screenshot("program-cluster-oracle");
}

// A Type made in the explorer becomes an object Type on its page: its
// supertype and flags show, Final is cleared in one change, Undo and Redo
// follow; back to an alias, the flags go.
TEST_F(ProgramSequencePagesTest, ATypeBecomesAnObjectTypeAndItsFlagsFollowUndo) {
    start({examplePath("orders-oracle.nbx")});
    CnubixPropPage* page = newObject("Type", "Type");
    ASSERT_NE(page, nullptr);
    opf::object* type = page->firstObject();
    ASSERT_EQ(type->type(), nbx::meta_type::type);
    auto* kinds = qobject_cast<QComboBox*>(page->control(1052));
    ASSERT_NE(kinds, nullptr);
    choose(kinds, "Object");
    EXPECT_EQ(opf::value_of<std::int32_t>(*type, 227), 2);
    EXPECT_EQ(lastUndoName(), "Change Type Type");
    auto* finalBox = qobject_cast<QAbstractButton*>(page->control(1175));
    ASSERT_NE(finalBox, nullptr);
    EXPECT_TRUE(finalBox->isVisibleTo(page));
    EXPECT_TRUE(finalBox->isChecked()) << "an unset Final reads as final";
    click(finalBox);
    EXPECT_FALSE(opf::value_of<bool>(*type, 229, true));
    EXPECT_EQ(lastUndoName(), "Change Final Property");
    run(shell::command::editUndo);
    EXPECT_TRUE(finalBox->isChecked());
    run(shell::command::editRedo);
    EXPECT_FALSE(finalBox->isChecked());
    screenshot("program-type-object-oracle");
    choose(kinds, "Varray");
    EXPECT_EQ(opf::value_of<std::int32_t>(*type, 227), 3) << messages().join('|').toStdString();
    EXPECT_FALSE(finalBox->isVisibleTo(page));
    EXPECT_TRUE(page->control(1010)->isVisibleTo(page)) << "a varray has a size";
    run(shell::command::editUndo);
    EXPECT_EQ(opf::value_of<std::int32_t>(*type, 227), 2);
    EXPECT_TRUE(finalBox->isVisibleTo(page));
}

}  // namespace
}  // namespace qm::program
