// "Generate Change &Script..." in the program's whole window: the alter
// script of the last changes made to a sample model is quillmarsh-ddl
// --alter's byte for byte (the model saved with its history), and takes a
// database built from the first state to the next with its rows kept, on the
// servers the tests start. The options tree writes the option set the script
// follows; Cancel stops an alter run with no script made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "change_script_scope.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "generate_database_sheet.h"
#include "relational_servers.h"
#include "generation_sheet_driving.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "quillmarsh_ddl_run.h"
#include "schema_gen_options_tree.h"
#include "settings/settings_store.h"
#include "sql_script_editor.h"
#include "support/window_fixture.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using tools::GenerateDatabaseSheet;
using tools::SchemaGenOptionsTree;

namespace type = nbx::meta_type;

// The servers every generation test shares.
qm_testing::postgres_server& alterPostgres() { return pages::relational_servers::postgres(); }
qm_testing::mariadb_server& alterMariadb() { return pages::relational_servers::mariadb(); }

std::uint32_t propertyId(const opf::object* o, const char* name) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    const opf::meta_property* property = meta != nullptr ? meta->property_by_name(name) : nullptr;
    EXPECT_NE(property, nullptr) << name;
    return property != nullptr ? property->id() : 0;
}

bool setValue(opf::object* o, const char* name, const opf::abstract_property& value) {
    return o->set_property(propertyId(o, name), value);
}

// Header comments on and off: the option the tree's test switches.
constexpr std::uint32_t kHeaderComments = 264;

class ChangeScriptTest : public GenerationSheetTest {
protected:
    // The model keeps its history in its file, and an alter option set that
    // ends each statement as the forward sets do is its current one: one
    // transaction before the changes the scripts cover.
    opf::object* prepareModel(bool headers = true, const char* name = "Alter Options") {
        opf::model* m = currentModel();
        m->begin_transaction("Prepare Alter Options");
        opf::object* root = m->as_object();
        EXPECT_TRUE(setValue(root, "Save Undo Stack", opf::bool_property(true)));
        opf::object* set = opf::framework::instance().create_object(type::schema_gen_option_set, root);
        EXPECT_NE(set, nullptr);
        EXPECT_TRUE(set->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(setValue(set, "Is Alter Script Schema Generation", opf::bool_property(true)));
        EXPECT_TRUE(setValue(set, "Delim", opf::string_property(";\\n")));
        EXPECT_TRUE(set->set_property(kHeaderComments, opf::bool_property(headers)));
        EXPECT_TRUE(setValue(root, "Current Alter Script Schema Gen Options", opf::reference_property(set)));
        EXPECT_NE(m->end_transaction(), nullptr);
        return set;
    }

    // A new column typed as `like` is, in the family's own type.
    opf::object* addColumn(opf::object* table, const char* name, const opf::object* like) {
        opf::object* column = opf::framework::instance().create_object(type::column, table);
        EXPECT_NE(column, nullptr);
        EXPECT_TRUE(column->set_property(1, opf::string_property(name)));
        for (const char* property : {"Datatype", "Datatype Length"}) {
            const std::uint32_t id = propertyId(like, property);
            if (const std::shared_ptr<opf::abstract_property> value = like->get_local_property(id)) {
                EXPECT_TRUE(column->set_property(id, *value)) << property;
            }
        }
        return column;
    }

    // The three changes the script covers: a column added, one renamed, a table added.
    void makeThreeChanges() {
        opf::model* m = currentModel();
        opf::object* customer = tableNamed("CUSTOMER");
        opf::object* product = tableNamed("PRODUCT");
        ASSERT_NE(customer, nullptr);
        ASSERT_NE(product, nullptr);
        const opf::object* name = opf::child_by_name(customer, "NAME", type::column);
        const opf::object* id = opf::child_by_name(customer, "CUSTOMER_ID", type::column);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(id, nullptr);
        m->begin_transaction("Create Column");
        addColumn(customer, "EMAIL", name);
        ASSERT_NE(m->end_transaction(), nullptr);
        opf::object* title = opf::child_by_name(product, "TITLE", type::column);
        ASSERT_NE(title, nullptr);
        m->begin_transaction("Change Column Name");
        ASSERT_TRUE(title->set_property(1, opf::string_property("LABEL")));
        ASSERT_NE(m->end_transaction(), nullptr);
        m->begin_transaction("Create Table");
        opf::object* notes = opf::framework::instance().create_object(type::table, m->as_object());
        ASSERT_NE(notes, nullptr);
        ASSERT_TRUE(notes->set_property(1, opf::string_property("NOTES")));
        addColumn(notes, "NOTE_ID", id);
        ASSERT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
    }

    void runChangeScript(const std::function<void(GenerateDatabaseSheet&)>& drive,
                         const std::vector<Answer>& then = {}) {
        runSheetCommand(shell::command::generateChangeScript, drive, then);
    }

    static void chooseLastChanges(GenerateDatabaseSheet& sheet, int count) {
        tools::ChangeScriptScopeBox* scope = sheet.optionSetPage()->scope();
        ASSERT_NE(scope, nullptr);
        QTest::mouseClick(scope->lastChanges(), Qt::LeftButton);
        ASSERT_TRUE(scope->count()->isVisible());
        EXPECT_FALSE(scope->changes()->isVisible());
        scope->count()->setFocus();
        scope->count()->selectAll();
        QTest::keyClicks(scope->count(), QString::number(count));
        QTest::keyClick(scope->count(), Qt::Key_Return);
    }

    static void runGeneration(GenerateDatabaseSheet& sheet) { runSheetGeneration(sheet); }
    static QString logText(GenerateDatabaseSheet& sheet) { return runLogLines(sheet).join('\n'); }

    // The script of the last `count` changes, as the sheet shows it.
    QByteArray alterScriptInWindow(int count, const QString& picture = {}) {
        QByteArray shown;
        runChangeScript([&](GenerateDatabaseSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "Generate Change Script - Schema Generation Options");
            chooseLastChanges(sheet, count);
            if (!picture.isEmpty()) saveSheetPicture(sheet, picture + "-options");
            runGeneration(sheet);
            EXPECT_TRUE(sheet.progressPage()->succeeded()) << logText(sheet).toStdString();
            ASSERT_TRUE(sheet.nextButton()->isEnabled());
            QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
            ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
            QApplication::processEvents();
            shown = sheet.schemaPage()->editor()->script();
            if (!picture.isEmpty()) saveSheetPicture(sheet, picture + "-script");
            QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
        });
        return shown;
    }

    QString saveModel(const QString& name) {
        const QString path = tempPath(name);
        std::string reason;
        EXPECT_TRUE(nbx::NBXModel::saveFile(currentModel(), QFile::encodeName(path).toStdString(), false, false,
                                            &reason))
            << reason;
        return path;
    }

    static void clickState(SchemaGenOptionsTree& tree, QTreeWidgetItem* row) {
        ASSERT_NE(row, nullptr);
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.stateRect(row).center());
    }

};

// One family's sample, its first state with rows in it, the alter script
// run after, and what is read back.
struct AlterCase {
    const char* file;
    const char* server;
    const char* rows;     // put in the first state
    const char* readBack;
    const char* expected;
};

const AlterCase kAlterCases[] = {
    {"orders-postgresql.nbx", "PostgreSQL",
     "INSERT INTO customer (customer_id, name) VALUES (1, 'Ann'), (2, 'Bo');\n"
     "INSERT INTO product (product_id, title) VALUES (7, 'Lamp');\n",
     "SELECT customer_id, name, email IS NULL FROM customer ORDER BY 1;\n"
     "SELECT product_id, label FROM product;\n"
     "SELECT count(*), count(note_id) FROM notes;\n",
     "1|Ann|t\n2|Bo|t\n7|Lamp\n0|0\n"},
    {"orders-mysql.nbx", "MariaDB",
     "INSERT INTO CUSTOMER (CUSTOMER_ID, NAME) VALUES (1, 'Ann'), (2, 'Bo');\n"
     "INSERT INTO PRODUCT (PRODUCT_ID, TITLE) VALUES (7, 'Lamp');\n",
     "SELECT CUSTOMER_ID, NAME, EMAIL IS NULL FROM CUSTOMER ORDER BY 1;\n"
     "SELECT PRODUCT_ID, LABEL FROM PRODUCT;\n"
     "SELECT count(*), count(NOTE_ID) FROM NOTES;\n",
     "1\tAnn\t1\n2\tBo\t1\n7\tLamp\n0\t0\n"},
};

class ChangeScriptSampleTest : public ChangeScriptTest, public ::testing::WithParamInterface<AlterCase> {};

TEST_P(ChangeScriptSampleTest, TheLastThreeChangesAreQuillmarshDdlsScriptAndKeepTheRows) {
    const AlterCase& c = GetParam();
    const QString sample = examplePath(c.file);
    const DdlRun first = quillmarshDdl(sample);
    ASSERT_EQ(first.status, 0) << first.errors.toStdString();
    start({sample});
    frame().commands().updateStates();
    EXPECT_FALSE(frame().commands().action(shell::command::generateChangeScript)->isEnabled())
        << "nothing to script before a change";
    prepareModel();
    makeThreeChanges();
    const QByteArray shown = alterScriptInWindow(3, QString("change-script-") + c.server);
    ASSERT_FALSE(shown.isEmpty());

    const DdlRun expected = quillmarshDdl(saveModel("changed.nbx"), {"--alter", "--last", "3"});
    ASSERT_EQ(expected.status, 0) << expected.errors.toStdString();
    EXPECT_EQ(shown, expected.script) << "the window's alter script is quillmarsh-ddl's, byte for byte";

    const bool postgresql = std::string(c.server) == "PostgreSQL";
    if (!(postgresql ? alterPostgres().running() : alterMariadb().running())) {
        if (std::getenv("CI") != nullptr)
            FAIL() << "no " << c.server << " server: "
                   << (postgresql ? alterPostgres().why_not() : alterMariadb().why_not());
        GTEST_SKIP() << "no " << c.server << " server";
    }
    const std::string reset = postgresql ? "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n"
                                         : "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n";
    const std::string sql =
        reset + first.script.toStdString() + c.rows + shown.toStdString() + "\n" + c.readBack;
    const qm_testing::command_result result =
        postgresql ? alterPostgres().run_sql(sql) : alterMariadb().run_sql(sql);
    ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << shown.toStdString();
    EXPECT_EQ(result.output, c.expected) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Samples, ChangeScriptSampleTest, ::testing::ValuesIn(kAlterCases),
                         [](const ::testing::TestParamInfo<AlterCase>& info) {
                             return std::string(info.param.server);
                         });

TEST_F(ChangeScriptTest, AnOptionUntickedInTheTreeChangesTheScriptAsQuillmarshDdlDoes) {
    start({examplePath("orders-postgresql.nbx")});
    // The same options with headers kept, for quillmarsh-ddl to set beside;
    // the set made last is the current one.
    prepareModel(true, "Headers Kept");
    opf::object* set = prepareModel(true);
    opf::model* m = currentModel();
    runChangeScript([&](GenerateDatabaseSheet& sheet) {
        SchemaGenOptionsTree& tree = *sheet.optionSetPage()->optionsTree();
        EXPECT_EQ(tree.optionSet(), set);
        ASSERT_NE(tree.rowNamed("Alter Options"), nullptr) << "an alter set shows its alter options";
        QTreeWidgetItem* headers = tree.optionRow(kHeaderComments);
        ASSERT_NE(headers, nullptr);
        EXPECT_TRUE(SchemaGenOptionsTree::isCheckedRow(headers));
        clickState(tree, headers);
        EXPECT_FALSE(opf::value_of<bool>(*set, kHeaderComments, true));
        EXPECT_EQ(lastUndoName(), "Set Option Set Property");
        EXPECT_FALSE(SchemaGenOptionsTree::isCheckedRow(headers)) << "the row follows the set";
        // Undo and redo reach the row through the set's messages.
        m->undo();
        EXPECT_TRUE(SchemaGenOptionsTree::isCheckedRow(headers));
        m->redo();
        EXPECT_FALSE(SchemaGenOptionsTree::isCheckedRow(headers));
        saveSheetPicture(sheet, "change-script-options-unticked");
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    makeThreeChanges();
    const QByteArray shown = alterScriptInWindow(3);
    const QString saved = saveModel("unticked.nbx");
    const DdlRun unticked = quillmarshDdl(saved, {"--alter", "--last", "3"});
    ASSERT_EQ(unticked.status, 0) << unticked.errors.toStdString();
    EXPECT_EQ(shown, unticked.script);
    const DdlRun ticked = quillmarshDdl(saved, {"--alter", "--last", "3", "--option-set", "Headers Kept"});
    ASSERT_EQ(ticked.status, 0) << ticked.errors.toStdString();
    EXPECT_NE(ticked.script, shown) << "the option ticked changes the script";
}

// Each click on the row writes the option; the rows that depend on it follow.
struct DependencyCase {
    const char* name;
    std::uint32_t clicked;
    std::vector<std::pair<std::uint32_t, int>> dependents;  // property and radio value (-1: a check box)
};

const DependencyCase kDependencies[] = {
    {"CreateTable", 244, {{245, 0}, {245, 1}, {253, -1}}},
    {"CreateIndex", 254, {}},
};

TEST_F(ChangeScriptTest, TheTreesRowsFollowTheSetShownAndTheirDependencies) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* alterSet = prepareModel();
    opf::object* forwardSet = nbx::NBXModel::currentSchemaGenOptionSet(currentModel(), true);
    ASSERT_NE(forwardSet, nullptr);
    SchemaGenOptionsTree tree;
    tree.resize(400, 700);
    tree.show();
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    // The rows are those of the set shown, alter options included.
    for (opf::object* set : {forwardSet, alterSet, forwardSet}) {
        tree.setOptionSet(set);
        EXPECT_EQ(tree.rowNamed("Alter Options") != nullptr, set == alterSet) << opf::object_name(set);
        EXPECT_NE(tree.rowNamed("Miscellaneous"), nullptr);
    }
    for (const DependencyCase& c : kDependencies) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem* row = tree.optionRow(c.clicked);
        ASSERT_NE(row, nullptr);
        const bool before = SchemaGenOptionsTree::isCheckedRow(row);
        for (bool expectOn : {!before, before}) {
            clickState(tree, row);
            EXPECT_EQ(opf::value_of<bool>(*forwardSet, c.clicked, !expectOn), expectOn);
            EXPECT_EQ(SchemaGenOptionsTree::isCheckedRow(row), expectOn);
            for (const auto& [property, value] : c.dependents) {
                QTreeWidgetItem* dependent = tree.optionRow(property, value);
                ASSERT_NE(dependent, nullptr) << property;
                EXPECT_EQ(SchemaGenOptionsTree::isEnabledRow(dependent), expectOn) << property << " " << value;
            }
        }
    }
    // "Alphabetical" stores true, "Dependency" deletes the option again.
    clickState(tree, tree.optionRow(245, 1));
    EXPECT_TRUE(opf::value_of<bool>(*forwardSet, 245, false));
    clickState(tree, tree.optionRow(245, 0));
    EXPECT_FALSE(forwardSet->has_local_property(245));
    // A click on what is stored writes nothing.
    const std::string undo = lastUndoName();
    const std::uint32_t size = currentModel()->history_size();
    clickState(tree, tree.optionRow(245, 0));
    EXPECT_EQ(currentModel()->history_size(), size);
    EXPECT_EQ(lastUndoName(), undo);
    // The database has no materialized view logs; its triggers have their own row.
    EXPECT_EQ(tree.rowNamed("MView Log"), nullptr);
    EXPECT_NE(tree.optionRow(1392), nullptr) << "Create Table Triggers At End";
    // The delimiter is typed in place and written in its own transaction.
    QTreeWidgetItem* delimiter = tree.optionRow(803);
    ASSERT_NE(delimiter, nullptr);
    tree.scrollToItem(delimiter);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(delimiter).center());
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the delimiter row opens its editor";
    editor->selectAll();
    QTest::keyClicks(editor, "GO");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor is closed from a queued call
    EXPECT_EQ(opf::value_of<std::string>(*forwardSet, 803, ""), "GO");
    EXPECT_EQ(lastUndoName(), "Set Option Set Delim");
    EXPECT_EQ(delimiter->text(0), "Delimiter: GO");
    saveSheetPicture(tree, "schema-gen-options-tree");

    // A key's details wait for its option to have a value; a stored false
    // still counts.
    opf::model* m = currentModel();
    m->begin_transaction("Create Option Set");
    opf::object* fresh = opf::framework::instance().create_object(type::schema_gen_option_set, m->as_object());
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(fresh->set_property(1, opf::string_property("Fresh Options")));
    // A new set comes with the option; without it is how older sets are.
    ASSERT_TRUE(fresh->delete_property(246));
    ASSERT_NE(m->end_transaction(), nullptr);
    ASSERT_FALSE(fresh->has_property(246));
    tree.setOptionSet(fresh);
    QTreeWidgetItem* primaryKeys = tree.optionRow(246);
    ASSERT_NE(primaryKeys, nullptr);
    for (int click = 0; click <= 2; ++click) {
        const std::vector<std::pair<std::uint32_t, int>> details{{247, -1}, {331, -1}, {248, 0}, {248, 1}};
        for (const auto& [property, value] : details)
            EXPECT_EQ(SchemaGenOptionsTree::isEnabledRow(tree.optionRow(property, value)), click > 0)
                << "after " << click << " clicks, " << property << " " << value;
        clickState(tree, primaryKeys);
    }

    // In an alter set the options an alter script needs cannot be switched.
    tree.setOptionSet(alterSet);
    QTreeWidgetItem* createTables = tree.optionRow(244);
    ASSERT_NE(createTables, nullptr);
    EXPECT_FALSE(SchemaGenOptionsTree::isEnabledRow(createTables));
    const bool created = SchemaGenOptionsTree::isCheckedRow(createTables);
    const std::uint32_t before = currentModel()->history_size();
    clickState(tree, createTables);
    EXPECT_EQ(currentModel()->history_size(), before);
    EXPECT_EQ(SchemaGenOptionsTree::isCheckedRow(createTables), created);
}

TEST_F(ChangeScriptTest, CancelOfAnAlterRunLeavesNothingWritten) {
    start({examplePath("orders-postgresql.nbx")});
    prepareModel();
    opf::model* m = currentModel();
    addManyTables(m);
    const std::uint32_t history = m->history_size();
    runChangeScript([&](GenerateDatabaseSheet& sheet) {
        QTest::mouseClick(sheet.optionSetPage()->scope()->allChanges(), Qt::LeftButton);
        runCancelledAtFirstLine(sheet, "change-script-cancelled");
    });
    EXPECT_EQ(m->history_size(), history) << "the run wrote nothing into the model";
}

TEST_F(ChangeScriptTest, TheScriptPageTakesTheSizeTheUserLeftItIn) {
    for (const char* value : {"ViewScriptSizeMaximized", "ViewScriptSizeX", "ViewScriptSizeY", "ViewScriptSizeCX",
                              "ViewScriptSizeCY"})
        shell::settings().writeInt("Dialogs", value, 0);
    start({examplePath("orders-postgresql.nbx")});
    prepareModel();
    makeThreeChanges();
    auto toScript = [](GenerateDatabaseSheet& sheet) {
        runGeneration(sheet);
        ASSERT_TRUE(sheet.nextButton()->isEnabled()) << logText(sheet).toStdString();
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
        QApplication::processEvents();
    };
    const QString saved = tempPath("changes.sql");
    runChangeScript(
        [&](GenerateDatabaseSheet& sheet) {
            const QPoint place = sheet.geometry().topLeft();
            toScript(sheet);
            // Nothing kept yet: 800 by 800 where the sheet stood.
            EXPECT_EQ(sheet.geometry(), QRect(place, QSize(800, 800)));
            // Ctrl+S saves from the editor, which has the focus.
            sheet.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(sheet.schemaPage()->editor()->isAncestorOf(focus)) << focus->objectName().toStdString();
            QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(sheet.schemaPage()->status()->text(), "The script was saved to " + saved + ".");
            sheet.setGeometry(QRect(place, QSize(1000, 700)));
            QTest::mouseClick(sheet.backButton(), Qt::LeftButton);
            EXPECT_EQ(sheet.size(), QSize(640, 480)) << "Back gives the sheet its earlier size";
            EXPECT_EQ(sheet.currentPage(), sheet.optionSetPage()) << "Back passes over the finished run";
            toScript(sheet);
            EXPECT_EQ(sheet.size(), QSize(1000, 700));
            sheet.setGeometry(QRect(place, QSize(900, 600)));
            QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
        },
        {[&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(saved.chopped(4));  // ".sql" is added
            static_cast<QDialog&>(files).accept();
            return dialog.result();
        }});
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(shell::settings().readInt("Dialogs", "ViewScriptSizeCX", 0), 1000) << "Finish keeps nothing";
    EXPECT_EQ(shell::settings().readInt("Dialogs", "ViewScriptSizeCY", 0), 700);
    // Left maximized by Cancel, the page opens maximized the next time.
    for (bool maximize : {true, false}) {
        runChangeScript([&](GenerateDatabaseSheet& sheet) {
            toScript(sheet);
            // Maximized the second time, as the first left it.
            EXPECT_EQ(sheet.isMaximized(), !maximize);
            if (maximize) sheet.showMaximized();
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(shell::settings().readInt("Dialogs", "ViewScriptSizeMaximized", -1), 1);
    }
}

// Which of five changes, one table made by each, a scope's script covers.
struct ScopeCase {
    const char* name;
    const char* scope;
    int count;
    std::vector<const char*> covered;
};

const ScopeCase kScopes[] = {
    {"LastTwo", tools::kLastNChanges, 2, {"TX_4", "TX_5"}},
    {"LastOne", tools::kLastNChanges, 1, {"TX_5"}},
    {"MoreThanThereAre", tools::kLastNChanges, 10, {"TX_1", "TX_2", "TX_3", "TX_4", "TX_5"}},
    {"LastNoughtIsAll", tools::kLastNChanges, 0, {"TX_1", "TX_2", "TX_3", "TX_4", "TX_5"}},
    {"AllChanges", tools::kAllChanges, 0, {"TX_1", "TX_2", "TX_3", "TX_4", "TX_5"}},
};

TEST_F(ChangeScriptTest, TheScopeChoosesTheChangesTheScriptCovers) {
    start({examplePath("orders-postgresql.nbx")});
    prepareModel();
    opf::model* m = currentModel();
    const opf::object* id = opf::child_by_name(tableNamed("CUSTOMER"), "CUSTOMER_ID", type::column);
    ASSERT_NE(id, nullptr);
    for (int n = 1; n <= 5; ++n) {
        m->begin_transaction("Create Table");
        opf::object* t = opf::framework::instance().create_object(type::table, m->as_object());
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->set_property(1, opf::string_property("TX_" + std::to_string(n))));
        addColumn(t, "ID", id);
        ASSERT_NE(m->end_transaction(), nullptr);
    }
    for (const ScopeCase& c : kScopes) {
        SCOPED_TRACE(c.name);
        QString script;
        runChangeScript([&](GenerateDatabaseSheet& sheet) {
            if (std::string(c.scope) == tools::kLastNChanges)
                chooseLastChanges(sheet, c.count);
            else
                QTest::mouseClick(sheet.optionSetPage()->scope()->allChanges(), Qt::LeftButton);
            runGeneration(sheet);
            EXPECT_TRUE(sheet.progressPage()->succeeded()) << logText(sheet).toStdString();
            script = QString::fromUtf8(sheet.script).toUpper();
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        });
        for (int n = 1; n <= 5; ++n) {
            const std::string table = "TX_" + std::to_string(n);
            const bool wanted = std::find_if(c.covered.begin(), c.covered.end(), [&](const char* name) {
                                    return table == name;
                                }) != c.covered.end();
            EXPECT_EQ(script.contains(QString::fromStdString("TABLE " + table)), wanted) << table << "\n"
                                                                                        << script.toStdString();
        }
    }
}

TEST_F(ChangeScriptTest, FromAChangeThatWasDroppedTheScopeIsClearedAndNoScriptMade) {
    start({examplePath("orders-postgresql.nbx")});
    prepareModel();
    makeThreeChanges();
    opf::model* m = currentModel();
    runChangeScript([&](GenerateDatabaseSheet& sheet) {
        tools::ChangeScriptScopeBox* scope = sheet.optionSetPage()->scope();
        QTest::mouseClick(scope->fromChange(), Qt::LeftButton);
        EXPECT_TRUE(scope->changes()->isVisible());
        EXPECT_FALSE(sheet.nextButton()->isEnabled()) << "no change chosen yet";
        ASSERT_GE(scope->changes()->count(), 3);
        EXPECT_EQ(scope->changes()->itemText(0), "Create Table") << "the newest change first";
        // The newest change is chosen, then undone and dropped by a new one.
        scope->changes()->setCurrentIndex(0);
        emit scope->changes()->activated(0);
        EXPECT_TRUE(sheet.nextButton()->isEnabled());
        m->undo();
        m->begin_transaction("Rename Table");
        ASSERT_TRUE(tableNamed("ORDERS")->set_property(1, opf::string_property("SALES")));
        ASSERT_NE(m->end_transaction(), nullptr);
        runGeneration(sheet);
        EXPECT_TRUE(sheet.script.isEmpty());
        EXPECT_TRUE(logText(sheet).contains("no longer in the model's history")) << logText(sheet).toStdString();
        const tools::AlterScope after = tools::ChangeScriptScopeBox::programScope();
        EXPECT_EQ(after.name, "");
        EXPECT_EQ(after.fromChange, 0U);
        // Back on the options page the cleared choice shows no scope.
        QTest::mouseClick(sheet.backButton(), Qt::LeftButton);
        ASSERT_EQ(sheet.currentPage(), sheet.optionSetPage());
        for (QRadioButton* button : {scope->allChanges(), scope->lastChanges(), scope->fromChange()})
            EXPECT_FALSE(button->isChecked()) << button->text().toStdString();
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

}  // namespace
}  // namespace qm::program
