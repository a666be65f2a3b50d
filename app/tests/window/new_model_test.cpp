// New asks the Model Type question: the kind of the new model (a database
// product version, logical or conceptual) and the template model it is made
// from. The model made is saved and read back by the outside client
// (qm-script), which sees its database and, from a template, its Model
// Source. Export > XML writes the model as an XML file the client reads.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "application/recent_files.h"
#include "widgets/dialog_form.h"
#include "dialogs/database_select_target.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "settings/settings_store.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using Target = CnubixDatabaseSelectTarget;

class NewModelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        useInstanceStarter({[this](const QString&, const QStringList& arguments) {
                                started_.push_back(arguments);
                                return true;
                            },
                            [](int) {}});
    }
    void TearDown() override {
        useInstanceStarter({});
        WindowTest::TearDown();
    }

    // A click on the button's label (its middle may lie past the text).
    static void clickRadio(QRadioButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static QPushButton* okButton(const Target& dialog) {
        return dialog.form().controlAs<QPushButton>(DialogForm::okId);
    }
    static void chooseDatabase(Target& dialog, std::uint32_t kind) {
        QComboBox* databases = dialog.combo(Target::databaseTypeId);
        const int index = databases->findData(kind);
        ASSERT_GE(index, 0) << kind;
        databases->setCurrentIndex(index);
    }
    static void saveDialogPicture(QDialog& dialog, const QString& name) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog.grab().save(folder + '/' + name + ".png"));
    }
    // The answer of a file dialog: the path typed and Open or Save pressed.
    static Answer chooseFile(const QString& objectName, const QString& path) {
        return [objectName, path](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), objectName);
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();
            return files.result();
        };
    }

    // What the outside client reads from the model file: its database, the
    // file of each Model Source and the tables, one line each.
    static QStringList readBack(const QString& path) {
        return scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set root = model.AsObject
WScript.Echo "database " & root.Property("Current Database").AsObject.TypeName
For Each s In root.Children("Model Source")
    WScript.Echo "source " & s.Property("File Location").AsString
Next
For Each t In root.ChildrenSortedByName("Table")
    WScript.Echo "table " & t.Name
Next
)",
                              path);
    }

    std::vector<QStringList> started_;
};

// Each answer makes the model it names, as the outside client reads it back
// from the saved file; the choice becomes the default of new models.
TEST_F(NewModelTest, EachAnswerOfTheModelTypeQuestionMakesTheModelItNames) {
    enum class Kind { physical, logical, conceptual };
    struct Case {
        const char* what;
        Kind kind;
        std::uint32_t database;  // chosen in the list for a physical model
        bool fromTemplate;       // orders-mysql.nbx, chosen through "..."
        std::uint32_t expected;  // the new model's database
        const char* typeName;    // as the client names it
        const char* tables;      // the explorer's category of the tables
    };
    const Case cases[] = {
        {"physical, Oracle 19c", Kind::physical, nbx::meta_type::oracle_19c, false, nbx::meta_type::oracle_19c,
         "Oracle 19c", "Tables"},
        {"physical, PostgreSQL 13", Kind::physical, nbx::meta_type::postgresql_13, false, nbx::meta_type::postgresql_13,
         "PostgreSQL 13", "Tables"},
        {"logical", Kind::logical, 0, false, 321, "Logical", "Entities"},
        {"conceptual", Kind::conceptual, 0, false, 322, "Conceptual", "Entities"},
        {"from a template, PostgreSQL 13", Kind::physical, nbx::meta_type::postgresql_13, true,
         nbx::meta_type::postgresql_13, "PostgreSQL 13", "Tables"},
        {"from a template, logical", Kind::logical, 0, true, 321, "Logical", "Entities"},
    };
    const QString templatePath = examplePath("orders-mysql.nbx");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (app_) app_->exitInstance();
        app_.reset();
        start();
        ASSERT_TRUE(frame().commands().run(command::fileClose));
        ASSERT_EQ(currentModel(), nullptr);
        answerNext([&](QDialog& shown) {
            auto& dialog = dynamic_cast<Target&>(shown);
            EXPECT_EQ(dialog.windowTitle(), "Model Type");
            if (c.fromTemplate) QTest::mouseClick(dialog.form().control(Target::browseId), Qt::LeftButton);
            switch (c.kind) {
            case Kind::physical:
                clickRadio(dialog.radio(Target::physicalId));
                chooseDatabase(dialog, c.database);
                break;
            case Kind::logical: clickRadio(dialog.radio(Target::logicalId)); break;
            case Kind::conceptual: clickRadio(dialog.radio(Target::conceptualId)); break;
            }
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            return dialog.result();
        });
        if (c.fromTemplate) answerNext(chooseFile("templateDialog", templatePath));
        ASSERT_TRUE(frame().commands().run(command::fileNew));
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        ASSERT_NE(currentModel(), nullptr);
        EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), c.expected);
        EXPECT_FALSE(currentModel()->can_undo()) << "making the model is no change to undo";
        EXPECT_EQ(settings().readInt("Database", "DefaultType"), static_cast<int>(c.expected));
        EXPECT_EQ(recentTemplates().entries(), c.fromTemplate ? QStringList{templatePath} : QStringList());
        if (c.fromTemplate) {
            EXPECT_EQ(categoryRows(c.tables), QStringList({"CUSTOMER", "ORDERS", "PRODUCT"}));
            screenshot(QString("new-model-from-template-%1").arg(n));
        }

        const QString saved = tempPath(QString("new-%1.nbx").arg(n++));
        ASSERT_TRUE(frame().saveModelAs(saved));
        QStringList expected{QString("database ") + c.typeName};
        if (c.fromTemplate)
            expected << "source " + templatePath << "table CUSTOMER"
                     << "table ORDERS"
                     << "table PRODUCT";
        EXPECT_EQ(readBack(saved), expected);
        recentTemplates().clear();
    }
}

// The question as the Part's controls give it: the database list serves a
// physical model only, OK waits for a database, and the template list holds
// "<None>", the recent templates and a way to forget them.
TEST_F(NewModelTest, TheModelTypeQuestionOffersTheDatabasesAndTheRecentTemplates) {
    start();
    const QString first = examplePath("orders-mysql.nbx");
    const QString second = examplePath("orders-oracle.nbx");
    recentTemplates().add(first);
    recentTemplates().add(second);
    nbx::NBXModel::m_defaultDatabaseType = nbx::meta_type::postgresql_13;
    const std::vector<std::uint32_t> before{nbx::NBXModel::databaseType(currentModel())};
    answerNext([&](QDialog& shown) {
        auto& dialog = dynamic_cast<Target&>(shown);
        QComboBox* databases = dialog.combo(Target::databaseTypeId);
        QComboBox* templates = dialog.combo(Target::templateListId);
        // As the default of new models is: physical, its database chosen.
        EXPECT_TRUE(dialog.radio(Target::physicalId)->isChecked());
        EXPECT_EQ(databases->currentData().toUInt(), nbx::meta_type::postgresql_13);
        EXPECT_EQ(dialog.radio(Target::physicalId)->text(), "&Physical");
        EXPECT_EQ(dialog.radio(Target::logicalId)->text(), "&Logical");
        EXPECT_EQ(dialog.radio(Target::conceptualId)->text(), "&Conceptual");
        QStringList items;
        for (int i = 0; i < templates->count(); ++i) items << templates->itemText(i);
        EXPECT_EQ(items, QStringList({"<None>",
                                      QDir::current().relativeFilePath(second).startsWith("..")
                                          ? QDir::toNativeSeparators(second)
                                          : QDir::current().relativeFilePath(second),
                                      QDir::current().relativeFilePath(first).startsWith("..")
                                          ? QDir::toNativeSeparators(first)
                                          : QDir::current().relativeFilePath(first),
                                      "<Clear Recently Used>"}));
        EXPECT_EQ(templates->currentIndex(), 0) << "no template unless chosen";
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        saveDialogPicture(dialog, "model-type-question");

        struct Step {
            int radio;
            bool listEnabled;
            bool okEnabled;
        };
        const Step steps[] = {
            {Target::logicalId, false, true}, {Target::physicalId, true, false}, {Target::conceptualId, false, true}};
        for (const Step& step : steps) {
            clickRadio(dialog.radio(step.radio));
            EXPECT_EQ(databases->isEnabled(), step.listEnabled) << step.radio;
            EXPECT_EQ(okButton(dialog)->isEnabled(), step.okEnabled) << step.radio;
            if (!step.listEnabled) {
                EXPECT_EQ(databases->currentIndex(), -1) << "a logical kind has no database";
            }
        }
        clickRadio(dialog.radio(Target::physicalId));
        chooseDatabase(dialog, nbx::meta_type::oracle_19c);
        EXPECT_TRUE(okButton(dialog)->isEnabled()) << "a database chosen";

        // Forgetting the recent templates leaves "<None>" alone.
        templates->activated(templates->count() - 1);
        EXPECT_TRUE(recentTemplates().entries().isEmpty());
        EXPECT_EQ(templates->count(), 1);
        EXPECT_EQ(templates->currentText(), "<None>");

        QTest::mouseClick(dialog.form().controlAs<QPushButton>(DialogForm::cancelId), Qt::LeftButton);
        return dialog.result();
    });
    opf::model* current = currentModel();
    ASSERT_TRUE(frame().commands().run(command::fileNew));
    EXPECT_TRUE(started_.empty()) << "Cancel makes no model";
    EXPECT_EQ(currentModel(), current);
    EXPECT_EQ(nbx::NBXModel::m_defaultDatabaseType, nbx::meta_type::postgresql_13) << "Cancel keeps the default";
}

// With a model current the new one is made by a program of its own, from the
// template when one was chosen.
TEST_F(NewModelTest, WithAModelCurrentTheNewProcessIsToldTheTemplate) {
    start({examplePath("orders-postgresql.nbx")});
    const QString templatePath = examplePath("orders-mysql.nbx");
    for (const bool withTemplate : {true, false}) {
        started_.clear();
        if (withTemplate) recentTemplates().add(templatePath);
        answerNext([&](QDialog& shown) {
            auto& dialog = dynamic_cast<Target&>(shown);
            if (withTemplate) dialog.combo(Target::templateListId)->setCurrentIndex(1);
            clickRadio(dialog.radio(Target::logicalId));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            return dialog.result();
        });
        opf::model* current = currentModel();
        ASSERT_TRUE(frame().commands().run(command::fileNew));
        ASSERT_EQ(started_.size(), 1u) << withTemplate;
        EXPECT_EQ(started_[0], withTemplate ? QStringList{"/template=" + templatePath} : QStringList()) << withTemplate;
        EXPECT_EQ(currentModel(), current) << "this program keeps its model";
        EXPECT_EQ(settings().readInt("Database", "DefaultType"), 321) << "the new process reads the default";
    }
}

// A template that cannot be read is told, and no model is made.
TEST_F(NewModelTest, ATemplateThatCannotBeReadMakesNoModel) {
    start();
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    const QString broken = tempPath("broken.nbx");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a model");
    file.close();
    const std::size_t open = opf::framework::instance().models().size();
    EXPECT_EQ(nubixSingleton::instance().newModel(broken), nullptr);
    EXPECT_EQ(currentModel(), nullptr);
    EXPECT_EQ(opf::framework::instance().models().size(), open) << "no half-read model stays open";
    EXPECT_FALSE(messages().isEmpty());
}

// Export > XML writes the current model as an XML file under the name
// chosen, its extension made ".xml"; the model keeps its own file.
TEST_F(NewModelTest, ExportXmlWritesTheModelAsAnXmlFileTheClientReads) {
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {{"x.report.xml", "x.report.xml"}, {"plain.txt", "plain.xml"}, {"bare", "bare.xml"}};
    const QString source = examplePath("orders-postgresql.nbx");
    start({source});
    ASSERT_TRUE(frame().commands().isEnabled(command::exportXml));
    const QString database =
        "database " +
        QString::fromStdString(nbx::NBXDatabase::databaseName(nbx::NBXModel::databaseType(currentModel())));
    currentModel()->begin_transaction("Create Table");
    opf::object* added = opf::framework::instance().create_object(nbx::meta_type::table, currentModel()->as_object());
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->set_property(opf::property_id::name, opf::string_property("AUDIT")));
    ASSERT_NE(currentModel()->end_transaction(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answerNext(chooseFile("exportXmlDialog", tempPath(c.typed)));
        ASSERT_TRUE(frame().commands().run(command::exportXml));
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        const QString written = tempPath(c.written);
        ASSERT_TRUE(QFileInfo::exists(written));
        QProcess lint;
        lint.start("xmllint", {"--noout", written});
        ASSERT_TRUE(lint.waitForFinished(10000)) << "xmllint did not run";
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        EXPECT_EQ(readBack(written),
                  QStringList({database, "table AUDIT", "table CUSTOMER", "table ORDERS", "table PRODUCT"}));
        EXPECT_EQ(nubixSingleton::instance().currentPath(), QFileInfo(source).absoluteFilePath());
        EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges()) << "an export saves nothing";
    }
    // Cancel writes nothing.
    answerNext([](QDialog& dialog) {
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    const QStringList before = QDir(tempPath("")).entryList(QDir::Files);
    ASSERT_TRUE(frame().commands().run(command::exportXml));
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files), before);

    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    ASSERT_EQ(currentModel(), nullptr);
    EXPECT_FALSE(frame().commands().isEnabled(command::exportXml)) << "nothing to export";
}

}  // namespace
}  // namespace qm::shell::testing
