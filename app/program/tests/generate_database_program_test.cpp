// "&Generate Database..." in the program's whole window, with every part the
// program installs: the sheet makes the sample model's DDL through the same
// plug-in and generator as quillmarsh-ddl, and the script the editor shows
// is quillmarsh-ddl's byte for byte; saved from the editor it builds the
// model's tables on a real server. A cancelled run and a run whose
// generator reports an error keep Next disabled and say why. An option set
// made current on its page is the one the sheet starts from. An Oracle
// materialized view's refresh options and a log's options reach the script
// of the saved model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidgetItem>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "generate_database_sheet.h"
#include "relational_servers.h"
#include "run_context.h"
#include "generation_sheet_driving.h"
#include "quillmarsh_ddl_run.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "page_driving.h"
#include "schema_gen_options_tree.h"
#include "sql_script_editor.h"
#include "support/window_fixture.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using tools::GenerateDatabaseSheet;

using pages::relational_servers::mariadb;
using pages::relational_servers::postgres;

class GenerateDatabaseTest : public GenerationSheetTest {
protected:
    void runGenerate(const std::function<void(GenerateDatabaseSheet&)>& drive, const std::vector<Answer>& then = {}) {
        runSheetCommand(shell::command::generateDatabase, drive, then);
    }

    static void runGeneration(GenerateDatabaseSheet& sheet) { runSheetGeneration(sheet); }
    static QStringList logLines(GenerateDatabaseSheet& sheet) { return runLogLines(sheet); }

    // The script quillmarsh-ddl makes of the model once saved, with the
    // current option set and its given Boolean options turned on.
    std::string savedModelsScript(const QString& model, std::initializer_list<std::uint32_t> optionsOn) {
        opf::model* m = currentModel();
        opf::object* options = nbx::NBXModel::currentSchemaGenOptionSet(m, true);
        if (options == nullptr) {
            ADD_FAILURE() << "no option set";
            return {};
        }
        if (optionsOn.size() != 0) {
            opf::transaction_object change(m, "Set Options");
            for (const std::uint32_t option : optionsOn)
                EXPECT_TRUE(options->set_property(option, opf::bool_property(true))) << option;
            EXPECT_TRUE(change.commit());
        }
        EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
        const DdlRun ddl = quillmarshDdl(model, {"--option-set", QString::fromStdString(opf::object_name(options))});
        EXPECT_EQ(ddl.status, 0) << ddl.errors.toStdString();
        return ddl.script.toStdString();
    }
};

struct SampleCase {
    const char* file;
    const char* server;
    qm_testing::command_result (*build)(const std::string& script);  // runs the script and lists its keys
    const char* keys;
};

qm_testing::command_result buildOnPostgresql(const std::string& script) {
    return postgres().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + script +
                              "\nSELECT conrelid::regclass || ' ' || pg_get_constraintdef(oid) FROM "
                              "pg_constraint WHERE connamespace = 'public'::regnamespace ORDER BY 1;");
}

qm_testing::command_result buildOnMariadb(const std::string& script) {
    return mariadb().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script +
                             "\nSELECT TABLE_NAME, COLUMN_NAME, CONSTRAINT_NAME = 'PRIMARY', REFERENCED_TABLE_NAME, "
                             "REFERENCED_COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = "
                             "DATABASE() ORDER BY TABLE_NAME, COLUMN_NAME;");
}

const SampleCase kSamples[] = {
    {"orders-postgresql.nbx", "PostgreSQL", &buildOnPostgresql,
     "customer PRIMARY KEY (customer_id)\n"
     "orders FOREIGN KEY (customer_customer_id) REFERENCES customer(customer_id)\n"
     "orders PRIMARY KEY (order_id)\n"
     "product PRIMARY KEY (product_id)\n"},
    {"orders-mysql.nbx", "MariaDB", &buildOnMariadb,
     "CUSTOMER\tCUSTOMER_ID\t1\tNULL\tNULL\n"
     "ORDERS\tCUSTOMER_CUSTOMER_ID\t0\tCUSTOMER\tCUSTOMER_ID\n"
     "ORDERS\tORDER_ID\t1\tNULL\tNULL\n"
     "PRODUCT\tPRODUCT_ID\t1\tNULL\tNULL\n"},
};

class GenerateSampleTest : public GenerateDatabaseTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(GenerateSampleTest, TheScriptIsQuillmarshDdlsAndBuildsTheTablesOnTheServer) {
    const SampleCase& c = GetParam();
    const QString model = examplePath(c.file);
    const DdlRun expected = quillmarshDdl(model);
    ASSERT_EQ(expected.status, 0) << expected.errors.toStdString();
    ASSERT_FALSE(expected.script.isEmpty());
    start({model});

    const QString saved = tempPath(QString(c.server) + "-script.sql");
    QByteArray shown;
    runGenerate(
        [&](GenerateDatabaseSheet& sheet) {
            runGeneration(sheet);
            EXPECT_TRUE(sheet.progressPage()->succeeded()) << logLines(sheet).join('\n').toStdString();
            EXPECT_TRUE(sheet.nextButton()->isEnabled());
            EXPECT_EQ(sheet.progressPage()->runLog()->errorCount(), 0);
            saveSheetPicture(sheet, QString("generate-run-") + c.file);
            QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
            ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
            EXPECT_EQ(sheet.windowTitle(), "Generate Database - Generate Schema");
            QApplication::processEvents();
            shown = sheet.schemaPage()->editor()->script();
            saveSheetPicture(sheet, QString("generate-schema-") + c.file);
            EXPECT_TRUE(sheet.schemaPage()->saveScript());
            EXPECT_EQ(sheet.schemaPage()->status()->text(), "The script was saved to " + saved + ".");
            QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
        },
        {[&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            // No extension typed: the prompt's ".sql" is added.
            files.selectFile(saved.chopped(4));
            static_cast<QDialog&>(files).accept();
            return dialog.result();
        }});
    EXPECT_EQ(shown, expected.script) << "the previewed script is quillmarsh-ddl's, byte for byte";
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QByteArray written = file.readAll();
    EXPECT_EQ(written, expected.script);

    const bool postgresql = std::string(c.server) == "PostgreSQL";
    if (!(postgresql ? postgres().running() : mariadb().running())) {
        if (std::getenv("CI") != nullptr)
            FAIL() << "no " << c.server << " server: " << (postgresql ? postgres().why_not() : mariadb().why_not());
        GTEST_SKIP() << "no " << c.server << " server";
    }
    const qm_testing::command_result result = c.build(written.toStdString());
    ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << written.toStdString();
    EXPECT_EQ(result.output, c.keys) << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Samples, GenerateSampleTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                             return std::string(info.param.server);
                         });

TEST_F(GenerateDatabaseTest, TheScriptIsNeverSavedOverTheModelsOwnFile) {
    const QString model = examplePath("orders-postgresql.nbx");
    QFile before(model);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray modelBytes = before.readAll();
    before.close();
    start({model});
    runGenerate(
        [&](GenerateDatabaseSheet& sheet) {
            runGeneration(sheet);
            QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
            ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
            EXPECT_FALSE(sheet.schemaPage()->saveScript());
            EXPECT_EQ(sheet.schemaPage()->status()->text(), "The script was not saved.");
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        },
        {[&](QDialog& dialog) {
             auto& files = dynamic_cast<QFileDialog&>(dialog);
             // The user has said yes to replacing the existing file.
             files.setOption(QFileDialog::DontConfirmOverwrite, true);
             files.selectFile(model);
             static_cast<QDialog&>(files).accept();
             return dialog.result();
         },
         clickMessageButton(QMessageBox::Ok)});
    EXPECT_TRUE(messages().contains("The SQL script cannot be saved to " + model +
                                    ":\nit is the model's own file, which the script would replace."))
        << messages().join('|').toStdString();
    QFile after(model);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), modelBytes);
}

// What the refresh and log pages store reaches the Oracle script of the saved
// model: each refresh option and each log option in its clause.
TEST_F(GenerateDatabaseTest, AnOracleMaterializedViewsRefreshAndALogsOptionsAreInTheSavedModelsScript) {
    const QString model = examplePath("orders-oracle.nbx");
    start({model});
    opf::model* m = currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* name = opf::child_by_name(customer, "NAME", nbx::meta_type::column);
    ASSERT_NE(name, nullptr);
    {
        opf::transaction_object made(m, "Add Materialized View And Log");
        opf::object* timed = opf::framework::instance().create_object(nbx::meta_type::materialized_view, m->as_object());
        opf::object* log = opf::framework::instance().create_object(nbx::meta_type::materialized_view_log, customer);
        ASSERT_NE(timed, nullptr);
        ASSERT_NE(log, nullptr);
        // As the refresh page stores them: REFRESH first, then its options.
        ASSERT_TRUE(timed->set_property(1, opf::string_property("MV_TIMED")));
        ASSERT_TRUE(timed->set_property(446, opf::bool_property(true)));
        ASSERT_TRUE(timed->set_property(447, opf::short_property(0)));
        ASSERT_TRUE(timed->set_property(448, opf::bool_property(false)));
        ASSERT_TRUE(timed->set_property(449, opf::string_property("SYSDATE")));
        ASSERT_TRUE(timed->set_property(450, opf::string_property("SYSDATE + 1")));
        ASSERT_TRUE(timed->set_property(451, opf::bool_property(true)));
        // As the log page stores them.
        ASSERT_TRUE(log->set_property(462, opf::bool_property(true)));
        ASSERT_TRUE(log->append_vecprop_element(465, opf::reference_property(name)));
        ASSERT_TRUE(log->set_property(460, opf::bool_property(true)));
        ASSERT_TRUE(made.commit());
    }
    // The sample's option set leaves materialized views and their logs out.
    constexpr std::uint32_t kCreateMviews = 243;
    constexpr std::uint32_t kCreateMviewLogs = 458;
    const std::string script = savedModelsScript(model, {kCreateMviews, kCreateMviewLogs});
    for (const char* clause :
         {"CREATE MATERIALIZED VIEW MV_TIMED", "REFRESH FAST ON DEMAND", "START WITH SYSDATE", "NEXT SYSDATE + 1",
          "WITH ROWID", "CREATE MATERIALIZED VIEW LOG ON CUSTOMER", "WITH PRIMARY KEY (NAME)", "INCLUDING NEW VALUES"})
        EXPECT_NE(script.find(clause), std::string::npos) << clause << "\n" << script;
}

// A view that is never refreshed, one refreshed with enforced constraints on
// the master's default rollback segment, and a new one with no query yet,
// saved and run through quillmarsh-ddl: the first two in Oracle's refresh
// clauses, the third with no query rather than "AS SELECT FROM".
TEST_F(GenerateDatabaseTest, AnOracleViewNeverRefreshedOrUsingConstraintsAndSegmentIsInTheScriptAndAnEmptyOneIsNot) {
    const QString model = examplePath("orders-oracle.nbx");
    start({model});
    opf::model* m = currentModel();
    {
        opf::transaction_object made(m, "Add Materialized Views");
        const auto view = [m](const char* name, const char* sql) {
            opf::object* v = opf::framework::instance().create_object(nbx::meta_type::materialized_view, m->as_object());
            EXPECT_NE(v, nullptr);
            EXPECT_TRUE(v->set_property(1, opf::string_property(name)));
            if (sql != nullptr) {
                EXPECT_TRUE(v->set_property(609, opf::string_property(sql)));
            }
            return v;
        };
        opf::object* never = view("MV_NEVER", "SELECT NAME FROM CUSTOMER");
        ASSERT_TRUE(never->set_property(446, opf::bool_property(false)));
        opf::object* enforced = view("MV_ENFORCED", "SELECT NAME FROM CUSTOMER");
        ASSERT_TRUE(enforced->set_property(446, opf::bool_property(true)));
        ASSERT_TRUE(enforced->set_property(447, opf::short_property(1)));
        ASSERT_TRUE(enforced->set_property(452, opf::bool_property(false)));
        ASSERT_TRUE(enforced->set_property(454, opf::bool_property(true)));
        ASSERT_TRUE(enforced->set_property(455, opf::bool_property(true)));
        view("MV_EMPTY", nullptr);
        ASSERT_TRUE(made.commit());
    }
    constexpr std::uint32_t kCreateMviews = 243;
    const std::string script = savedModelsScript(model, {kCreateMviews});
    for (const char* clause :
         {"CREATE MATERIALIZED VIEW MV_NEVER\r\nNEVER REFRESH\r\nAS\r\nSELECT NAME FROM CUSTOMER;",
          "CREATE MATERIALIZED VIEW MV_ENFORCED\r\nREFRESH COMPLETE\r\n\tUSING DEFAULT MASTER ROLLBACK SEGMENT\r\n"
          "\tUSING ENFORCED CONSTRAINTS\r\nAS\r\nSELECT NAME FROM CUSTOMER;"})
        EXPECT_NE(script.find(clause), std::string::npos) << clause << "\n" << script;
    EXPECT_NE(script.find("CREATE MATERIALIZED VIEW MV_EMPTY\r\nAS\r\n;"), std::string::npos) << script;
    EXPECT_EQ(script.find("SELECT FROM"), std::string::npos) << script;
}

// A DB2 table organised by a key sequence and one by dimensions, as their
// physical page stores it, saved and run through quillmarsh-ddl.
TEST_F(GenerateDatabaseTest, ADb2TablesOrganizationIsInTheSavedModelsScript) {
    const QString model = examplePath("orders-db2.nbx");
    start({model});
    opf::model* m = currentModel();
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(customer, nullptr);
    opf::object* orderId = opf::child_by_name(orders, "ORDER_ID", nbx::meta_type::column);
    opf::object* customerId = opf::child_by_name(customer, "CUSTOMER_ID", nbx::meta_type::column);
    ASSERT_NE(orderId, nullptr);
    ASSERT_NE(customerId, nullptr);
    {
        opf::transaction_object made(m, "Organize Tables");
        opf::object* key = opf::framework::instance().create_object(nbx::meta_type::key_sequence, orders);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->set_property(882, opf::reference_property(orderId)));
        ASSERT_TRUE(key->set_property(883, opf::string_property("1")));
        ASSERT_TRUE(key->set_property(884, opf::string_property("1000000")));
        ASSERT_TRUE(orders->set_property(371, opf::short_property(6)));
        ASSERT_TRUE(orders->set_property(885, opf::bool_property(false)));
        ASSERT_TRUE(orders->set_property(145, opf::long_property(5)));
        opf::object* dimension = opf::framework::instance().create_object(nbx::meta_type::dimension, customer);
        ASSERT_NE(dimension, nullptr);
        ASSERT_TRUE(dimension->append_vecprop_element(312, opf::reference_property(customerId)));
        ASSERT_TRUE(customer->set_property(371, opf::short_property(5)));
        ASSERT_TRUE(made.commit());
    }
    const std::string script = savedModelsScript(model, {});
    for (const char* clause :
         {"\r\nORGANIZE BY KEY SEQUENCE (ORDER_ID STARTING FROM 1 ENDING AT 1000000)\r\nDISALLOW OVERFLOW\r\nPCTFREE 5",
          "\r\nORGANIZE BY DIMENSIONS (CUSTOMER_ID)"})
        EXPECT_NE(script.find(clause), std::string::npos) << clause << "\n" << script;
}

TEST_F(GenerateDatabaseTest, ACancelledRunKeepsNextDisabledAndBackOpen) {
    start({examplePath("orders-postgresql.nbx")});
    addManyTables(currentModel());
    runGenerate([&](GenerateDatabaseSheet& sheet) { runCancelledAtFirstLine(sheet); });
}

TEST_F(GenerateDatabaseTest, ARunWhoseGeneratorReportsAnErrorKeepsNextDisabledAndSaysWhy) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* root = m->as_object();
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(root->type());
    ASSERT_NE(meta, nullptr);
    const opf::meta_property* preScript = meta->property_by_name("Pre Script");
    ASSERT_NE(preScript, nullptr);
    // A model script that reaches for what model scripts may not have: the
    // generator refuses it with an error.
    m->begin_transaction("Pre Script");
    ASSERT_TRUE(root->set_property(preScript->id(),
                                   opf::string_property("Sub Evaluate_OnLoad()\n"
                                                        "  Set x = CreateObject(\"TPX.ScriptFramework\")\n"
                                                        "End Sub\n")));
    ASSERT_NE(m->end_transaction(), nullptr);
    runGenerate([&](GenerateDatabaseSheet& sheet) {
        runGeneration(sheet);
        saveSheetPicture(sheet, "generate-run-error");
        const QStringList lines = logLines(sheet);
        EXPECT_FALSE(sheet.progressPage()->succeeded());
        EXPECT_FALSE(sheet.nextButton()->isEnabled());
        EXPECT_TRUE(sheet.backButton()->isEnabled());
        EXPECT_GT(sheet.progressPage()->runLog()->errorCount(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Error: The generation reported errors; no script was made."))
            << lines.join('\n').toStdString();
        // The warnings and errors stand in their own box under its caption,
        // below the messages, the progress bar above both.
        wizards::RunLog& log = *sheet.progressPage()->runLog();
        const QStringList problems = runLogProblems(sheet);
        EXPECT_EQ(problems.size(), log.errorCount() + log.warningCount()) << problems.join('\n').toStdString();
        EXPECT_TRUE(problems.contains("Error: The generation reported errors; no script was made."));
        for (const QString& line : boxLines(log.lines()))
            EXPECT_FALSE(line.startsWith("Error: ") || line.startsWith("Warning: ")) << line.toStdString();
        const auto* caption = log.findChild<QLabel*>("runLogProblemsCaption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), "Schema Script Generation Warnings/Errors:");
        EXPECT_TRUE(caption->isVisible());
        const auto top = [&log](const QWidget* w) { return w->mapTo(&log, QPoint(0, 0)).y(); };
        EXPECT_LT(top(log.bar()), top(log.lines()));
        EXPECT_LT(top(log.lines()), top(caption));
        EXPECT_LT(top(caption), top(log.problems()));
        EXPECT_GT(log.problems()->height(), 40) << "room for its lines";
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// The model's forward option sets.
std::vector<opf::object*> forwardSetsOf(opf::model* m) {
    std::vector<opf::object*> sets;
    opf::children_by_type(m->as_object(), sets, nbx::meta_type::schema_gen_option_set);
    std::erase_if(sets, [](const opf::object* set) { return nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set); });
    return sets;
}

QString setName(const opf::object* set) { return QString::fromStdString(opf::object_name(set)); }

TEST_F(GenerateDatabaseTest, ANewOptionSetAndAChosenOneBecomeCurrentUndoablyAndTheScriptIsQuillmarshDdlsWithThatSet) {
    constexpr std::uint32_t kHeaderComments = 264;
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* original = nbx::NBXModel::currentSchemaGenOptionSet(m, true);
    ASSERT_NE(original, nullptr);
    const std::size_t setsBefore = forwardSetsOf(m).size();
    std::vector<opf::object*> made;
    QByteArray shown;
    bool optionClicked = false;
    runGenerate([&](GenerateDatabaseSheet& sheet) {
        QComboBox* sets = sheet.optionSetPage()->optionSets();
        tools::SchemaGenOptionsTree& tree = *sheet.optionSetPage()->optionsTree();
        EXPECT_EQ(sets->currentText(), setName(original)) << "the current set is shown first";
        EXPECT_EQ(tree.optionSet(), original);
        // "<New>" and the forward sets, sorted by name.
        QStringList entries;
        for (int i = 0; i < sets->count(); ++i) entries << sets->itemText(i);
        QStringList sorted = entries;
        sorted.sort();
        EXPECT_EQ(entries, sorted);
        EXPECT_EQ(entries.count("<New>"), 1);
        EXPECT_EQ(static_cast<std::size_t>(entries.size()), setsBefore + 1);

        // "<New>" twice: two sets, each current right after it is made.
        for (int round = 0; round < 2; ++round) {
            pages::testing::chooseItem(sets, "<New>");
            opf::object* current = nbx::NBXModel::currentSchemaGenOptionSet(m, true);
            ASSERT_NE(current, nullptr);
            EXPECT_TRUE(std::find(made.begin(), made.end(), current) == made.end() && current != original);
            made.push_back(current);
            EXPECT_FALSE(nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(current));
            EXPECT_EQ(forwardSetsOf(m).size(), setsBefore + made.size());
            EXPECT_EQ(lastUndoName(), "Create New Option Set");
            EXPECT_EQ(sets->currentText(), setName(current));
            EXPECT_EQ(sets->count(), static_cast<int>(setsBefore + 1 + made.size()));
            EXPECT_EQ(tree.optionSet(), current);
        }
        ASSERT_EQ(made.size(), 2u);
        ASSERT_FALSE(setName(made[0]).isEmpty());
        EXPECT_NE(setName(made[0]), setName(made[1]));
        saveSheetPicture(sheet, "generate-new-option-set");
        // An existing set chosen becomes current the same way.
        for (opf::object* chosen : {original, made[0]}) {
            pages::testing::chooseItem(sets, setName(chosen));
            EXPECT_EQ(nbx::NBXModel::currentSchemaGenOptionSet(m, true), chosen);
            EXPECT_EQ(lastUndoName(), "Create New Option Set");
            EXPECT_EQ(tree.optionSet(), chosen);
        }
        // The chosen set's options are the run's: header comments turned off in it.
        QTreeWidgetItem* headers = tree.optionRow(kHeaderComments);
        ASSERT_NE(headers, nullptr);
        optionClicked = tools::SchemaGenOptionsTree::isCheckedRow(headers);
        if (optionClicked) {
            tree.scrollToItem(headers);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.stateRect(headers).center());
        }
        EXPECT_FALSE(opf::value_of<bool>(*made[0], kHeaderComments, true));
        runGeneration(sheet);
        ASSERT_TRUE(sheet.progressPage()->succeeded()) << logLines(sheet).join('\n').toStdString();
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
        QApplication::processEvents();
        shown = sheet.schemaPage()->editor()->script();
        QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    });
    ASSERT_FALSE(shown.isEmpty());
    const QString saved = tempPath("new-option-set.nbx");
    std::string reason;
    ASSERT_TRUE(nbx::NBXModel::saveFile(m, QFile::encodeName(saved).toStdString(), false, false, &reason)) << reason;
    const DdlRun withSet = quillmarshDdl(saved, {"--option-set", setName(made[0])});
    ASSERT_EQ(withSet.status, 0) << withSet.errors.toStdString();
    EXPECT_EQ(shown, withSet.script) << "the window's script is quillmarsh-ddl's with that set";
    const DdlRun withCurrent = quillmarshDdl(saved);
    ASSERT_EQ(withCurrent.status, 0) << withCurrent.errors.toStdString();
    EXPECT_EQ(shown, withCurrent.script) << "the set chosen is the model's current one";
    const DdlRun withOriginal = quillmarshDdl(saved, {"--option-set", setName(original)});
    ASSERT_EQ(withOriginal.status, 0) << withOriginal.errors.toStdString();
    EXPECT_NE(shown, withOriginal.script) << "the set made a difference";

    // Each choice is one step back: the option first, then the choices in turn.
    if (optionClicked) m->undo();
    const opf::object* const currentAfterEachUndo[] = {original, made[1], made[0], original};
    for (const opf::object* expected : currentAfterEachUndo) {
        EXPECT_EQ(lastUndoName(), "Create New Option Set");
        m->undo();
        QApplication::processEvents();
        EXPECT_EQ(opf::value_of<opf::object*>(*m->as_object(), 265, nullptr), expected);
    }
    EXPECT_EQ(forwardSetsOf(m).size(), setsBefore) << "the sets made went with their changes";
}

// An option set selected in the explorer is made current on its page; the
// generation then starts from it, and Undo gives the former set back.
TEST_F(GenerateDatabaseTest, AnOptionSetMadeCurrentOnItsPageIsTheOneTheGenerationStartsFrom) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* original = nbx::NBXModel::currentSchemaGenOptionSet(m, true);
    ASSERT_NE(original, nullptr);
    m->begin_transaction("Make Option Set");
    opf::object* release = opf::framework::instance().create_object(nbx::meta_type::schema_gen_option_set, m->as_object());
    ASSERT_NE(release, nullptr);
    ASSERT_TRUE(release->set_property(1, opf::string_property("Release Options")));
    ASSERT_NE(m->end_transaction(), nullptr);
    ASSERT_TRUE(clickObject(release)) << "the explorer lists the option set";
    pages::CnubixPropPage* page = pages::testing::pageOf(frame(), "Schema Gen Options");
    ASSERT_NE(page, nullptr);
    auto* makeCurrent = qobject_cast<QCheckBox*>(page->control(1126));
    ASSERT_NE(makeCurrent, nullptr);
    EXPECT_FALSE(makeCurrent->isChecked());
    pages::testing::clickBox(makeCurrent);
    EXPECT_EQ(nbx::NBXModel::currentSchemaGenOptionSet(m, true), release);
    EXPECT_EQ(lastUndoName(), "Change Current Schema Gen Option Set");
    EXPECT_TRUE(makeCurrent->isChecked());
    EXPECT_FALSE(makeCurrent->isEnabled());
    screenshot("program-option-set-made-current");
    runGenerate([&](GenerateDatabaseSheet& sheet) {
        EXPECT_EQ(sheet.optionSetPage()->optionSets()->currentText(), "Release Options");
        EXPECT_EQ(sheet.optionSetPage()->optionsTree()->optionSet(), release);
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(lastUndoName(), "Change Current Schema Gen Option Set") << "opening the sheet changed nothing";
    m->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXModel::currentSchemaGenOptionSet(m, true), original);
    EXPECT_FALSE(makeCurrent->isChecked());
    EXPECT_TRUE(makeCurrent->isEnabled());
}

}  // namespace
}  // namespace qm::program
