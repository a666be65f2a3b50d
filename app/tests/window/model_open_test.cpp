#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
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
