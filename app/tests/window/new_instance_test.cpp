// A new model or another model file while a model is worth keeping opens in
// a program of its own (the window tests' starter only records the start): the frame layout is written first, and "Auto
// Load" is off while the new process starts, so that it does not reopen the last model, and on again afterwards.

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "application/recent_files.h"
#include "documents/document_manager.h"
#include "documents/document_template.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class NewInstanceTest : public WindowTest {
protected:
    struct Started {
        QString program;
        QStringList arguments;
        int autoLoad;      // "Auto Load" as the new process would read it
        bool layoutFound;  // the frame layout file was written before
    };
    void SetUp() override {
        WindowTest::SetUp();
        useInstanceStarter({[this](const QString& program, const QStringList& arguments) {
                                started_.push_back({program, arguments, settings().readInt("Settings", "Auto Load"),
                                                    QFileInfo::exists(tempPath("QuillmarshViewer.nbs"))});
                                return startSucceeds_;
                            },
                            [this](int milliseconds) {
                                waits_.push_back(milliseconds);
                                autoLoadWhileWaiting_ = settings().readInt("Settings", "Auto Load");
                            }});
    }

    std::vector<Started> started_;
    std::vector<int> waits_;
    int autoLoadWhileWaiting_ = -1;
    bool startSucceeds_ = true;
};

TEST_F(NewInstanceTest, NewModelWhileAModelIsCurrentStartsAProgramOfItsOwnWithAutoLoadOffForFiveSeconds) {
    struct Case {
        int autoLoad;  // -1: never stored
        std::vector<int> waits;
    };
    const Case cases[] = {{-1, {}}, {1, {5000}}, {0, {}}};
    start({examplePath("orders-postgresql.nbx")});
    opf::model* current = currentModel();
    for (const Case& c : cases) {
        started_.clear();
        waits_.clear();
        if (c.autoLoad >= 0) settings().writeInt("Settings", "Auto Load", c.autoLoad);
        QFile::remove(tempPath("QuillmarshViewer.nbs"));
        answerNext(clickButtonNamed("control1"));  // the Model Type question's OK
        ASSERT_TRUE(frame().commands().run(command::fileNew));
        ASSERT_EQ(started_.size(), 1u) << c.autoLoad;
        EXPECT_EQ(started_[0].program, QCoreApplication::applicationFilePath());
        EXPECT_TRUE(started_[0].arguments.isEmpty()) << "no file and no template";
        EXPECT_EQ(started_[0].autoLoad, 0) << c.autoLoad;
        EXPECT_TRUE(started_[0].layoutFound) << "the layout is written before the start";
        EXPECT_EQ(waits_, c.waits) << c.autoLoad;
        if (c.autoLoad == 1) {
            EXPECT_EQ(autoLoadWhileWaiting_, 0);
        }
        if (c.autoLoad < 0) {
            EXPECT_FALSE(settings().contains("Settings", "Auto Load")) << "off, it is not written at all";
        } else {
            EXPECT_EQ(settings().readInt("Settings", "Auto Load"), c.autoLoad) << "as it was, after the wait";
        }
        EXPECT_EQ(currentModel(), current) << "this program keeps its model";
    }
}

TEST_F(NewInstanceTest, AModelFileOverAChangedModelOpensInAProgramOfItsOwnAndNoWindowHere) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* current = currentModel();
    current->begin_transaction("Change");
    ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::table, current->as_object()), nullptr);
    ASSERT_NE(current->end_transaction(), nullptr);
    const QString other = examplePath("orders-mysql.nbx");
    const std::size_t windows = frame().documents().openDocuments().size();
    EXPECT_EQ(frame().documents().templates()[1]->openDocumentFile(other, true), nullptr);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].arguments, QStringList({other})) << "the path is one argument, blanks and all";
    EXPECT_TRUE(started_[0].layoutFound);
    EXPECT_EQ(currentModel(), current);
    EXPECT_EQ(frame().documents().openDocuments().size(), windows) << "no window opened here";
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(NewInstanceTest, AModelFileTheUserOpensReplacesNoModelOrTheUntouchedBlankOneElseOpensInANewProcess) {
    enum class Before { noModel, blankModel, changedBlankModel, modelFromFile };
    enum class Opener { openDialog, recentFile };
    struct Case {
        Before before;
        const char* what;
        bool opensHere;
    };
    const Case cases[] = {
        {Before::noModel, "no model current", true},
        {Before::blankModel, "the blank model unchanged", true},
        {Before::changedBlankModel, "the blank model changed", false},
        {Before::modelFromFile, "a model read from a file", false},
    };
    const QString path = examplePath("orders-mysql.nbx");
    const QString fromFile = examplePath("orders-postgresql.nbx");
    for (const Opener opener : {Opener::openDialog, Opener::recentFile}) {
        for (const Case& c : cases) {
            const bool byDialog = opener == Opener::openDialog;
            SCOPED_TRACE(std::string(byDialog ? "File > Open, " : "recent file, ") + c.what);
            if (app_) app_->exitInstance();
            started_.clear();
            shown_.clear();
            start(c.before == Before::modelFromFile ? QStringList({fromFile}) : QStringList());
            nubixSingleton& state = nubixSingleton::instance();
            if (c.before == Before::noModel) {
                ASSERT_TRUE(frame().commands().run(command::fileClose));
            }
            if (c.before == Before::changedBlankModel) {
                opf::model* blank = currentModel();
                blank->begin_transaction("Create Table");
                ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::table, blank->as_object()), nullptr);
                ASSERT_NE(blank->end_transaction(), nullptr);
            }
            opf::model* before = currentModel();
            ASSERT_EQ(before == nullptr, c.before == Before::noModel);
            const QString pathBefore = state.currentPath();
            const QString titleBefore = frame().windowTitle();
            const QStringList tablesBefore = before != nullptr ? categoryRows("Tables") : QStringList();
            const bool modifiedBefore = before != nullptr && before->is_modified();

            QFile::remove(tempPath("QuillmarshViewer.nbs"));
            if (byDialog) {
                answerNext([path](QDialog& dialog) {
                    EXPECT_EQ(dialog.objectName(), "openDialog");
                    auto& files = dynamic_cast<QFileDialog&>(dialog);
                    files.selectFile(path);
                    static_cast<QDialog&>(files).accept();  // as the dialog's Open button does
                    return files.result();
                });
                ASSERT_TRUE(frame().commands().run(command::fileOpen));
            } else {
                RecentFiles::add(path);
                chooseMenuEntry(frame().findChild<QMenu*>("recentFilesMenu"), "&1 " + path);
            }

            EXPECT_TRUE(messages().isEmpty())
                << "nothing asked, nothing failed: " << messages().join('\n').toStdString();
            if (c.opensHere) {
                EXPECT_TRUE(started_.empty());
                EXPECT_NE(currentModel(), nullptr);
                EXPECT_NE(currentModel(), before) << "the blank model gave way";
                EXPECT_EQ(state.currentPath(), path);
                EXPECT_EQ(frame().windowTitle(), "Quillmarsh 4.1 Viewer - orders-mysql");
                EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS", "PRODUCT"}));
                if (byDialog && c.before == Before::blankModel) {
                    clickObjectRow("Tables", "ORDERS");
                    screenshot("open-over-blank-model");
                }
            } else {
                EXPECT_EQ(started_.size(), 1u);
                if (started_.size() == 1u) {
                    EXPECT_EQ(started_[0].program, QCoreApplication::applicationFilePath());
                    EXPECT_EQ(started_[0].arguments, QStringList({path})) << "exactly the path, one argument";
                    EXPECT_TRUE(started_[0].layoutFound) << "the layout is written before the start";
                }
                EXPECT_EQ(currentModel(), before) << "this window keeps its model";
                EXPECT_EQ(state.currentPath(), pathBefore);
                EXPECT_EQ(frame().windowTitle(), titleBefore);
                EXPECT_EQ(currentModel() != nullptr && currentModel()->is_modified(), modifiedBefore);
                EXPECT_EQ(categoryRows("Tables"), tablesBefore);
            }
        }
    }
}

TEST_F(NewInstanceTest, AProcessThatDoesNotStartIsToldAndAutoLoadIsOnAgain) {
    start({examplePath("orders-postgresql.nbx")});
    settings().writeInt("Settings", "Auto Load", 1);
    startSucceeds_ = false;
    answerNext(clickButtonNamed("control1"));  // the Model Type question's OK
    ASSERT_TRUE(frame().commands().run(command::fileNew));
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_TRUE(waits_.empty()) << "nothing started, nothing to wait for";
    EXPECT_EQ(settings().readInt("Settings", "Auto Load"), 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("Unable to start a new ")) << messages().front().toStdString();

    // A model file the same way: told with its path, and this window keeps its model.
    opf::model* current = currentModel();
    const QString other = examplePath("orders-mysql.nbx");
    RecentFiles::add(other);
    EXPECT_EQ(frame().openRecentFile(0), CMainFrame::ModelFileOpening::notOpened);
    ASSERT_EQ(started_.size(), 2u);
    EXPECT_EQ(settings().readInt("Settings", "Auto Load"), 1);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().back(), "Unable to start a new Quillmarsh 4.1 Viewer for " + other);
    EXPECT_EQ(currentModel(), current);
}

}  // namespace
}  // namespace qm::shell::testing
