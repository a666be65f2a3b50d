// "&Generate Database..." in the program's whole window, with every part the
// program installs: the sheet makes the sample model's DDL through the same
// plug-in and generator as quillmarsh-ddl, and the script the editor shows
// is quillmarsh-ddl's byte for byte; saved from the editor it builds the
// model's tables on a real server. A cancelled run and a run whose
// generator reports an error keep Next disabled and say why.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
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
#include <string>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "generate_database_sheet.h"
#include "relational_servers.h"
#include "generation_sheet_driving.h"
#include "quillmarsh_ddl_run.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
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
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

}  // namespace
}  // namespace qm::program
