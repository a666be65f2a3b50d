#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <sstream>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class SaveTest : public WindowTest {
protected:
    // Answers the Save As dialog with the path, typed into its name field.
    static Answer saveAsTo(const QString& path) {
        return [path](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();  // as the dialog's Save button does
            return files.result();
        };
    }

    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray librarySave(opf::model* m, bool xml) {
        std::stringstream stream;
        EXPECT_TRUE(nbx::NBXModel::save(m, false, false, stream, xml));
        const std::string text = stream.str();
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
};

TEST_F(SaveTest, SaveAsWritesWhatTheLibraryWritesAndReopensTheSame) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectRow("Tables", "PRODUCT");
    ASSERT_TRUE(frame().commands().run(command::deleteItem));
    QApplication::processEvents();

    for (const QString name : {"saved.nbx", "saved.xml"}) {
        const QString path = tempPath(name);
        answerNext(saveAsTo(path));
        ASSERT_TRUE(frame().commands().run(command::fileSaveAs));
        ASSERT_TRUE(QFile::exists(path)) << messages().join('\n').toStdString();
        EXPECT_EQ(nubixSingleton::instance().currentPath(), path);
        EXPECT_EQ(frame().windowTitle(), "Quillmarsh 4.1 Viewer - saved");
        EXPECT_FALSE(nubixSingleton::instance().hasUnsavedChanges());
        const bool xml = name.endsWith(".xml");
        EXPECT_EQ(fileBytes(path), librarySave(currentModel(), xml)) << name.toStdString();

        ASSERT_NE(frame().openModel(path), nullptr);
        EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS"}));
        EXPECT_EQ(fileBytes(path), librarySave(currentModel(), xml)) << "read back and written again: the same bytes";
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(SaveTest, SaveWithoutAFileAsksForOneAndCancelSavesNothing) {
    start();
    answerNext([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "saveAsDialog");
        dialog.reject();
        return dialog.result();
    });
    ASSERT_TRUE(frame().commands().run(command::fileSave));
    EXPECT_TRUE(nubixSingleton::instance().currentPath().isEmpty());
}

TEST_F(SaveTest, AnOpenChangeIsNotRolledBackButTheSaveWaits) {
    start({examplePath("orders-postgresql.nbx")});
    const QByteArray before = fileBytes(examplePath("orders-postgresql.nbx"));
    opf::model* m = currentModel();
    m->begin_transaction("Create Table");
    ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::table, m->as_object()), nullptr);
    EXPECT_FALSE(frame().saveModelAs(tempPath("guarded.nbx")));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("A change (Create Table) is still in progress")) << messages()[0].toStdString();
    EXPECT_TRUE(m->in_transaction()) << "the user's open work stays";
    EXPECT_FALSE(QFile::exists(tempPath("guarded.nbx")));
    ASSERT_NE(m->end_transaction(), nullptr);
    EXPECT_TRUE(frame().saveModelAs(tempPath("guarded.nbx")));
    EXPECT_EQ(fileBytes(examplePath("orders-postgresql.nbx")), before);
}

TEST_F(SaveTest, AFailedSaveIsToldAndTheModelKeepsItsFile) {
    start({examplePath("orders-postgresql.nbx")});
    const QString path = nubixSingleton::instance().currentPath();
    EXPECT_FALSE(frame().saveModelAs(tempPath("no/such/folder/x.nbx")));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Error writing model")) << messages()[0].toStdString();
    EXPECT_EQ(nubixSingleton::instance().currentPath(), path);
    EXPECT_EQ(frame().windowTitle(), "Quillmarsh 4.1 Viewer - orders-postgresql");
}

}  // namespace
}  // namespace qm::shell::testing
