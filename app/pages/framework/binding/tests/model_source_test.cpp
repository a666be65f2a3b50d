// A model source's page: the model file is chosen in a file dialog; the
// source is opened in a new process of the program only when its file
// exists and the user agreed, the path an argument of its own; Sync,
// Refresh and Update hand the source to the program's compare and refresh
// dialogs only when there is something they can do; and a long value is set
// over a selection only where it differs.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "application/model_files.h"
#include "create_prop_vis.h"
#include "host/modal_runner.h"
#include "model_sources/auto_refresh.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "page_driver.h"
#include "prop_vis_model_source.h"

namespace qm::pages::testing {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace type = nbx::meta_type;
constexpr std::uint32_t kSourceFile = 1251;
constexpr std::uint32_t kLastTargetTransaction = 1345;

const FormControl kModelSourcePage[] = {
    {2211, FormKind::label, "&Model File:", widgets::DialogForm::noGroup, 0},
    {2213, FormKind::label, "", widgets::DialogForm::noGroup, 0},
    {2214, FormKind::button, "Browse...", widgets::DialogForm::noGroup, 0},
    {2222, FormKind::button, "&Open...", widgets::DialogForm::noGroup, 1},
    {2221, FormKind::button, "&Sync...", widgets::DialogForm::noGroup, 1},
    {2479, FormKind::button, "&Refresh...", widgets::DialogForm::noGroup, 2},
    {2480, FormKind::button, "&Update...", widgets::DialogForm::noGroup, 2},
};

TEST(DescriptorFactory, ModelSourceControls) {
    const std::unique_ptr<CPPPropVis> file = CreatePropVis(2214, 0);
    ASSERT_NE(dynamic_cast<CPPPropVis_LibraryFile*>(file.get()), nullptr);
    EXPECT_EQ(file->propertyId, kSourceFile);
    const std::unique_ptr<CPPPropVis> opening = CreatePropVis(2222, 0);
    ASSERT_NE(dynamic_cast<CPPPropVis_OpenModelSource*>(opening.get()), nullptr);
    EXPECT_EQ(opening->propertyId, 0u);
    const std::unique_ptr<CPPPropVis> sync = CreatePropVis(2221, 0);
    ASSERT_NE(dynamic_cast<CPPPropVis_SyncModelSource*>(sync.get()), nullptr);
    const std::unique_ptr<CPPPropVis> refresh = CreatePropVis(2479, 0);
    ASSERT_NE(dynamic_cast<CPPPropVis_RefreshModelSource*>(refresh.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CPPPropVis_UpdateModelSource*>(refresh.get()), nullptr);
    const std::unique_ptr<CPPPropVis> update = CreatePropVis(2480, 0);
    ASSERT_NE(dynamic_cast<CPPPropVis_UpdateModelSource*>(update.get()), nullptr);
    for (const CPPPropVis* made : {sync.get(), refresh.get(), update.get()}) EXPECT_EQ(made->propertyId, 0u);
}

class ModelSourcePage : public ::testing::Test, public PageDriver {
protected:
    ModelSourcePage() {
        m.useDatabase(type::postgresql_13);
        source = m.create(type::model_source, nullptr, "Source");
        m.commit();
        existing = folder.filePath("source model.nbx");
        QFile file(existing);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("model");
        shell::useInstanceStarter({[this](const QString& program, const QStringList& arguments) {
                                       started.push_back(arguments);
                                       return !program.isEmpty();
                                   },
                                   [](int) {}});
        setModelFileOpener([](const QString& path) { return shell::startNewInstance(path, {}); });
    }
    ~ModelSourcePage() override {
        close();
        shell::useInstanceStarter({});
        setModelFileOpener({});
        setModelSourceComparer({});
        shell::registerModelSourceRefresher({});
    }
    // The program's compare and refresh dialogs, recording what they were given.
    void installDialogs() {
        setModelSourceComparer([this](opf::object* compared) { compares.push_back(compared); });
        shell::registerModelSourceRefresher(
            [this](opf::model* home, const std::vector<opf::object*>& sources, shell::ModelSourceDirection direction) {
                EXPECT_EQ(home, &m.model());
                runs.push_back({sources, direction});
            });
    }
    void record(const QString& path) {
        if (path.isEmpty()) {
            if (source->has_local_property(kSourceFile)) { ASSERT_TRUE(source->delete_property(kSourceFile)); }
        } else {
            ASSERT_TRUE(m.set(source, kSourceFile, opf::string_property(path.toStdString())));
        }
        m.commit();
    }
    // Answers the next dialogs: a message box with `button`, a file dialog
    // with `file` (Cancel when empty).
    void answer(QMessageBox::StandardButton button, const QString& file = {}) {
        shell::setModalRunner([this, button, file](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                messages << box->text();
                return static_cast<int>(button);
            }
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                if (file.isEmpty()) return static_cast<int>(QDialog::Rejected);
                files->selectFile(file);
                return static_cast<int>(QDialog::Accepted);
            }
            return static_cast<int>(QDialog::Rejected);
        });
    }

    nbx_test::object_test_model m;
    opf::object* source;
    QTemporaryDir folder;
    QString existing;
    std::vector<QStringList> started;
    std::vector<opf::object*> compares;
    std::vector<std::pair<std::vector<opf::object*>, shell::ModelSourceDirection>> runs;
};

TEST_F(ModelSourcePage, OpensOnlyAnExistingFileTheUserAgreedTo) {
    struct Case {
        const char* what;
        QString file;
        bool enabled;
    };
    const Case cases[] = {
        {"no file", QString(), false},
        {"a file that does not exist", folder.filePath("gone.nbx"), false},
        {"an existing file", existing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record(c.file);
        open(kModelSourcePage, 1792, {source});
        EXPECT_EQ(control<QPushButton>(2222)->isEnabled(), c.enabled);
        close();
    }
    open(kModelSourcePage, 1792, {source});
    EXPECT_EQ(control<QLabel>(2213)->text(), existing);
    // Asked first; No opens nothing.
    answer(QMessageBox::No);
    click(control<QPushButton>(2222));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(existing)) << messages.front().toStdString();
    EXPECT_TRUE(started.empty());
    // Yes: a new process of the program, the path one argument of its own.
    answer(QMessageBox::Yes);
    click(control<QPushButton>(2222));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started.front().contains(existing)) << started.front().join('|').toStdString();
}

TEST_F(ModelSourcePage, SyncRefreshAndUpdateAreOfferedOnlyWhenTheyCanRun) {
    struct Case {
        const char* what;
        bool existingFile;
        bool synchronised;  // the source records where its last synchronisation ended
        bool dialogs;       // the program has its compare and refresh dialogs
        bool sync, refresh, update;
    };
    const Case cases[] = {
        {"a file that does not exist", false, true, true, false, false, false},
        {"a file, never synchronised", true, false, true, true, false, true},
        {"a file, synchronised", true, true, true, true, true, true},
        {"no dialogs to run", true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record(c.existingFile ? existing : folder.filePath("gone.nbx"));
        if (c.synchronised) {
            ASSERT_TRUE(m.set(source, kLastTargetTransaction, opf::long_property(3)));
        } else if (source->has_local_property(kLastTargetTransaction)) {
            ASSERT_TRUE(source->delete_property(kLastTargetTransaction));
        }
        m.commit();
        if (c.dialogs) {
            installDialogs();
        } else {
            setModelSourceComparer({});
            shell::registerModelSourceRefresher({});
        }
        open(kModelSourcePage, 1792, {source});
        EXPECT_EQ(control<QPushButton>(2221)->isEnabled(), c.sync);
        EXPECT_EQ(control<QPushButton>(2479)->isEnabled(), c.refresh);
        EXPECT_EQ(control<QPushButton>(2480)->isEnabled(), c.update);
        EXPECT_FALSE(control<QPushButton>(2479)->isHidden()) << "Refresh shows even when it cannot run";
        EXPECT_FALSE(control<QPushButton>(2480)->isHidden());
        close();
    }
}

TEST_F(ModelSourcePage, EachButtonHandsTheSourceToItsDialog) {
    record(existing);
    ASSERT_TRUE(m.set(source, kLastTargetTransaction, opf::long_property(3)));
    m.commit();
    installDialogs();
    open(kModelSourcePage, 1792, {source});
    const int before = history(m.model());
    click(control<QPushButton>(2479));
    click(control<QPushButton>(2480));
    click(control<QPushButton>(2221));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, std::vector<opf::object*>{source});
    EXPECT_EQ(runs[0].second, shell::ModelSourceDirection::refresh);
    EXPECT_EQ(runs[1].first, std::vector<opf::object*>{source});
    EXPECT_EQ(runs[1].second, shell::ModelSourceDirection::update);
    EXPECT_EQ(compares, std::vector<opf::object*>{source});
    EXPECT_EQ(history(m.model()), before) << "the buttons themselves change nothing";
}

TEST_F(ModelSourcePage, TheModelFileIsChosenInAFileDialog) {
    open(kModelSourcePage, 1792, {source});
    const int before = history(m.model());
    answer(QMessageBox::Ok);  // the file dialog cancelled
    click(control<QPushButton>(2214));
    EXPECT_EQ(history(m.model()), before) << "Cancel changes nothing";
    answer(QMessageBox::Ok, existing);
    click(control<QPushButton>(2214));
    EXPECT_EQ(nbx::NBXObject::stringProp(source, kSourceFile), existing.toStdString());
    EXPECT_EQ(control<QLabel>(2213)->text(), existing);
    EXPECT_EQ(history(m.model()), before + 1);
    settle();
    EXPECT_TRUE(control<QPushButton>(2222)->isEnabled()) << "the file exists: it can be opened";
}

TEST_F(ModelSourcePage, ALongValueIsSetOnlyWhereItDiffers) {
    constexpr std::uint32_t inlineLength = 856;
    opf::object* first = m.create(type::type, nullptr, "T1");
    opf::object* second = m.create(type::type, nullptr, "T2");
    ASSERT_TRUE(m.set(first, inlineLength, opf::long_property(5)));
    m.commit();
    struct Case {
        std::int32_t value;
        std::int32_t assumed;
        int transactions;
    };
    const Case cases[] = {
        {5, 5, 0},  // the first has it, the second is assumed to: nothing changes
        {7, 5, 1},  // both change in one step
        {7, 0, 0},  // both have it now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int before = history(m.model());
        EXPECT_TRUE(setLongPropOnAll({first, second}, inlineLength, c.value, c.assumed));
        EXPECT_EQ(history(m.model()), before + c.transactions);
    }
    EXPECT_EQ(static_cast<std::int32_t>(opf::value_of<opf::long_int>(*second, inlineLength)), 7);
}

}  // namespace
}  // namespace qm::pages::testing
