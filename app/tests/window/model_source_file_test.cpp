// The library opens a model source's file only after the user chose it: the
// program asks in a file dialog that names the model source and starts at
// the file the source records. Declining opens nothing and changes nothing;
// another file the user picks becomes the source's file.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_source_files.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using nbx::models::NBXModelSourceFiles;

constexpr std::uint32_t kFileLocation = 1251;

struct AskedFile {
    QString title;
    QString folder;
    QStringList selected;
};

class ModelSourceFileTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
    }
    // A model source of the current model, named, recording the file.
    opf::object* addModelSource(const std::string& name, const QString& file) {
        opf::model* m = currentModel();
        opf::transaction_object transaction(m, "Create Model Source");
        opf::object* source = opf::framework::instance().create_object(nbx::meta_type::model_source, m->as_object());
        EXPECT_NE(source, nullptr);
        if (source == nullptr) return nullptr;
        EXPECT_TRUE(source->set_property(opf::property_id::name, opf::string_property(name)));
        EXPECT_TRUE(source->set_property(kFileLocation, opf::string_property(QFile::encodeName(file).toStdString())));
        EXPECT_TRUE(transaction.commit());
        return source;
    }
    // Answers the file dialog: notes what it offers, then opens the offered
    // file with Enter, or picks another one.
    Answer pickFile(AskedFile& asked, const QString& file = {}) {
        return [&asked, file](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            asked = {files.windowTitle(), QDir(files.directory()).absolutePath(), files.selectedFiles()};
            QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
            EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/model-source-file-dialog.png"));
            if (file.isEmpty()) {
                QTest::keyClick(&dialog, Qt::Key_Return);
                return dialog.result();
            }
            files.selectFile(file);
            static_cast<QDialog&>(files).accept();  // as the dialog's Open button does
            return files.result();
        };
    }
    // The database kind of the model in the file.
    static std::uint32_t kindOfFile(const QString& path) {
        opf::model* m = nbx::NBXModel::load(QFile::encodeName(path).constData());
        EXPECT_NE(m, nullptr) << path.toStdString();
        if (m == nullptr) return 0;
        const std::uint32_t kind = nbx::NBXModel::databaseType(m);
        EXPECT_TRUE(opf::framework::instance().delete_object(m->as_object()));
        return kind;
    }
};

TEST_F(ModelSourceFileTest, TheDialogNamesTheSourceAndStartsAtTheRecordedFile) {
    const QString recorded = examplePath("orders-oracle.nbx");
    opf::object* source = addModelSource("Orders in Oracle", recorded);
    ASSERT_NE(source, nullptr);
    AskedFile asked;
    answerNext(pickFile(asked));
    opf::model* loaded = NBXModelSourceFiles::loadModelSource(source);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().kind, "QFileDialog");
    EXPECT_TRUE(asked.title.contains("\"Orders in Oracle\"")) << asked.title.toStdString();
    EXPECT_EQ(asked.folder, QFileInfo(recorded).absolutePath());
    EXPECT_EQ(asked.selected, QStringList{QFileInfo(recorded).absoluteFilePath()});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(loaded), kindOfFile(recorded));
    EXPECT_NE(loaded, currentModel());
    EXPECT_EQ(NBXModelSourceFiles::loadedModel(source), loaded);
    EXPECT_EQ(currentModel()->undo_name(), "Load Model Source");
}

TEST_F(ModelSourceFileTest, DecliningOpensNothingAndChangesNothing) {
    opf::object* source = addModelSource("Orders in Oracle", examplePath("orders-oracle.nbx"));
    ASSERT_NE(source, nullptr);
    const std::size_t open = opf::framework::instance().models().size();
    const std::uint32_t history = currentModel()->history_size();
    // No answer queued: the dialog is closed with Escape.
    EXPECT_EQ(NBXModelSourceFiles::loadModelSource(source), nullptr);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().kind, "QFileDialog");
    EXPECT_EQ(opf::framework::instance().models().size(), open);
    EXPECT_EQ(currentModel()->history_size(), history);
    EXPECT_EQ(NBXModelSourceFiles::loadedModel(source), nullptr);
}

TEST_F(ModelSourceFileTest, AnotherFileTheUserPicksBecomesTheSourcesFile) {
    const QString recorded = examplePath("orders-oracle.nbx");
    const QString picked = examplePath("orders-mysql.nbx");
    opf::object* source = addModelSource("Orders", recorded);
    ASSERT_NE(source, nullptr);
    AskedFile asked;
    answerNext(pickFile(asked, picked));
    opf::model* loaded = NBXModelSourceFiles::loadModelSource(source);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(asked.title.contains("\"Orders\"")) << asked.title.toStdString();
    EXPECT_EQ(nbx::NBXModel::databaseType(loaded), kindOfFile(picked));
    EXPECT_EQ(QFile::decodeName(opf::value_of<std::string>(*source, kFileLocation, "").c_str()),
              QFileInfo(picked).absoluteFilePath());
}

}  // namespace
}  // namespace qm::shell::testing
