// A new model or another model file while a model is worth keeping opens in
// a program of its own: the frame layout is written first, and "Auto Load"
// is off while the new process starts, so that it does not reopen the last
// model, and on again afterwards.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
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
    void TearDown() override {
        useInstanceStarter({});
        WindowTest::TearDown();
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

TEST_F(NewInstanceTest, AProcessThatDoesNotStartIsToldAndAutoLoadIsOnAgain) {
    start({examplePath("orders-postgresql.nbx")});
    settings().writeInt("Settings", "Auto Load", 1);
    startSucceeds_ = false;
    ASSERT_TRUE(frame().commands().run(command::fileNew));
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_TRUE(waits_.empty()) << "nothing started, nothing to wait for";
    EXPECT_EQ(settings().readInt("Settings", "Auto Load"), 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("Unable to start a new ")) << messages().front().toStdString();
}

}  // namespace
}  // namespace qm::shell::testing
