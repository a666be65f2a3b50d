#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <string>
#include <vector>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class ModelOpenTest : public WindowTest {
protected:
    // The sample model saved by the library in its XML form.
    QString writeXmlCopy() {
        const QString xml = tempPath("orders.xml");
        opf::model* m = nbx::NBXModel::readModel(examplePath("orders-postgresql.nbx").toStdString());
        EXPECT_NE(m, nullptr);
        EXPECT_TRUE(nbx::NBXModel::saveFile(m, xml.toStdString(), false, false));
        EXPECT_TRUE(opf::framework::instance().delete_object(m->as_object()));
        return xml;
    }
};

TEST_F(ModelOpenTest, BinaryAndXmlModelsOpenWithTheirTablesAndTitle) {
    start();
    const QString xml = writeXmlCopy();
    const QString binary = tempPath("orders.nbx");
    ASSERT_TRUE(QFile::copy(examplePath("orders-postgresql.nbx"), binary));
    for (const QString& path : {binary, xml}) {
        ASSERT_NE(frame().openModel(path), nullptr) << path.toStdString();
        EXPECT_EQ(nubixSingleton::instance().currentPath(), path);
        EXPECT_EQ(frame().windowTitle(), "Quillmarsh 4.1 Viewer - orders");
        EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS", "PRODUCT"})) << path.toStdString();
        EXPECT_TRUE(QFile::exists(path + "1")) << "the backup copy of the opened file";
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(ModelOpenTest, AFileThatCannotBeOpenedIsToldAndTheCurrentModelStays) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* before = currentModel();
    const QString damaged = tempPath("damaged.nbx");
    {
        QFile source(examplePath("orders-postgresql.nbx"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile target(damaged);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(source.read(source.size() / 2));
    }
    const QString foreign = tempPath("notes.txt");
    {
        QFile notes(foreign);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a model");
    }
    const QString missing = tempPath("missing.nbx");
    const QString notAModel = tempPath("text.nbx");
    {
        QFile text(notAModel);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("hello, this is plain text and no model at all");
    }
    struct Case {
        QString path;
        QString messageStart;
    };
    const Case cases[] = {
        {damaged, "Error reading file " + damaged},
        {missing, "Unable to open file " + missing},
        {foreign,
         "Attempting to use an unsupported file type:\n\nQuillmarsh 4.1 Viewer only reads files with a "
         ".nbx extension."},
        {notAModel, "Error reading file " + notAModel},
    };
    for (const Case& c : cases) {
        shown_.clear();
        EXPECT_EQ(frame().openModel(c.path), nullptr) << c.path.toStdString();
        ASSERT_EQ(messages().size(), 1) << c.path.toStdString();
        EXPECT_TRUE(messages()[0].startsWith(c.messageStart)) << messages()[0].toStdString();
        EXPECT_EQ(currentModel(), before) << "the program goes on with the model it had";
        EXPECT_TRUE(frame().isVisible());
        EXPECT_EQ(categoryRows("Tables").size(), 3);
    }
}

// A folder given to open, on the command line or to the frame, is told as a
// folder, whatever its name: not as a missing file, nor as a file of a kind
// the program does not read.
TEST_F(ModelOpenTest, AFolderIsToldAsAFolderAndNothingOpens) {
    const QString named = tempPath("models.nbx");
    const QString plain = tempPath("models");
    ASSERT_TRUE(QDir().mkpath(named));
    ASSERT_TRUE(QDir().mkpath(plain));
    const QString folderText = " is a folder, not a model file: open a model file (.nbx or .xml) inside it.";
    start({named});
    ASSERT_EQ(messages(), QStringList({named + folderText}));
    opf::model* before = currentModel();
    ASSERT_NE(before, nullptr);
    for (const QString& path : {named, plain, plain + '/'}) {
        shown_.clear();
        EXPECT_EQ(frame().openModel(path), nullptr) << path.toStdString();
        ASSERT_EQ(messages().size(), 1) << path.toStdString();
        EXPECT_TRUE(messages()[0].endsWith(folderText)) << messages()[0].toStdString();
        EXPECT_EQ(shown_.front().icon, QMessageBox::Warning);
        EXPECT_EQ(currentModel(), before);
    }
}

// Reading a large model shows in the status bar how far it has come, and the
// window is painted meanwhile; once the model is open the bar is gone.
TEST_F(ModelOpenTest, ALargeModelShowsTheProgressOfItsReading) {
    start();
    // 3,000 tables of three columns: 12,000 objects.
    const QString binary = tempPath("large.nbx");
    const QString xml = tempPath("large.xml");
    {
        opf::framework& fw = opf::framework::instance();
        opf::object* root = fw.create_object(1, nullptr);
        opf::model* m = root->model();
        m->begin_transaction("Build");
        for (int t = 0; t < 3000; ++t) {
            opf::object* table = fw.create_object(nbx::meta_type::table, root);
            ASSERT_TRUE(table->set_property(1, opf::string_property("T" + std::to_string(t))));
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(fw.create_object(nbx::meta_type::column, table)
                                ->set_property(1, opf::string_property("C" + std::to_string(c))));
        }
        m->end_transaction();
        ASSERT_TRUE(nbx::NBXModel::saveFile(m, binary.toStdString(), false, true));
        ASSERT_TRUE(nbx::NBXModel::saveFile(m, xml.toStdString(), false, true));
        ASSERT_TRUE(fw.delete_object(root));
    }
    for (const QString& path : {binary, xml}) {
        SCOPED_TRACE(path.toStdString());
        struct Seen {
            QString message;
            int value;
            int maximum;
        };
        std::vector<Seen> seen;
        // Timers run while the window is painted during the read.
        QTimer look;
        look.setInterval(0);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* bar = frame().statusBar()->findChild<QProgressBar*>("readProgress");
            if (bar == nullptr || !bar->isVisible()) return;
            if (seen.empty() || seen.back().value != bar->value()) {
                seen.push_back({frame().statusBar()->currentMessage(), bar->value(), bar->maximum()});
                if (seen.size() == 1) screenshot("reading-a-large-model-" + QFileInfo(path).suffix());
            }
        });
        look.start();
        ASSERT_NE(frame().openModel(path), nullptr);
        look.stop();
        ASSERT_GE(seen.size(), 2u) << "the bar moved on while the model was read";
        for (const Seen& s : seen) {
            EXPECT_EQ(s.message, "Reading " + QFileInfo(path).fileName());
            EXPECT_GT(s.value, 0);
            EXPECT_LE(s.value, s.maximum);
            EXPECT_GE(s.maximum, 12000) << "the ids the file holds";
        }
        EXPECT_LT(seen.front().value, seen.back().value);
        EXPECT_EQ(frame().statusBar()->findChild<QProgressBar*>("readProgress"), nullptr) << "gone once read";
        EXPECT_EQ(categoryRows("Tables").size(), 3000);
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(ModelOpenTest, OpeningOverUnsavedChangesAsksAndCancelKeepsThem) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectRow("Tables", "PRODUCT");
    ASSERT_TRUE(frame().commands().run(command::deleteItem));
    QApplication::processEvents();
    opf::model* edited = currentModel();
    ASSERT_TRUE(edited->can_undo());

    answerNext(clickMessageButton(QMessageBox::Cancel));
    EXPECT_EQ(frame().openModel(examplePath("orders-postgresql.nbx")), nullptr);
    EXPECT_EQ(currentModel(), edited);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Save changes to orders-postgresql?");

    answerNext(clickMessageButton(QMessageBox::Discard));
    EXPECT_NE(frame().openModel(examplePath("orders-postgresql.nbx")), nullptr);
    EXPECT_EQ(categoryRows("Tables").size(), 3);
}

}  // namespace
}  // namespace qm::shell::testing
