// A Model Source's page in the real window: the sheet makes it for a Model
// Source alone; it shows the source's name and file, and its options and
// buttons; each option is one undoable change that the page follows either
// way; a file is recorded only when the user chose one and the model took
// it; and Refresh and Update hand the source to the program's dialog.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/model_source_page.h"
#include "model_sources/auto_refresh.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;
using testing::PropertyVeto;

constexpr std::uint32_t kFileLocation = 1251;
constexpr std::uint32_t kStoreSmartCompareInfo = 1278;
constexpr std::uint32_t kAutoRefresh = 1349;
constexpr std::uint32_t kLastTargetTransaction = 1345;

class ModelSourcePageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        registerModelSourcePage();
        // The program's refresh dialog, recording what it was given.
        shell::registerModelSourceRefresher(
            [this](opf::model* m, const std::vector<opf::object*>& sources, shell::ModelSourceDirection direction) {
                home = m;
                for (opf::object* s : sources) runs.emplace_back(s, direction);
            });
        WindowTest::SetUp();
    }
    void TearDown() override {
        shell::registerModelSourceRefresher({});
        WindowTest::TearDown();
    }
    CnubixPropSheet& sheet() const { return *testing::sheetOf(frame()); }
    // A Model Source of the current model, recording `file` when not empty.
    opf::object* makeSource(const std::string& name, const QString& file = {}) {
        opf::transaction_object change(currentModel(), "Make " + name);
        opf::object* made =
            opf::framework::instance().create_object(nbx::meta_type::model_source, currentModel()->as_object());
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        if (!file.isEmpty()) {
            EXPECT_TRUE(made->set_property(kFileLocation, opf::string_property(file.toStdString())));
        }
        EXPECT_TRUE(change.commit());
        return made;
    }
    template <class Value>
    void set(opf::object* o, std::uint32_t property, const Value& value) {
        opf::transaction_object change(o->model(), "Set");
        ASSERT_TRUE(o->set_property(property, value));
        ASSERT_TRUE(change.commit());
        QApplication::processEvents();
    }
    CPPModelSource* pageOf(opf::object* o) {
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPModelSource::dialog)) << "the sheet shows the Model Source page";
        QApplication::processEvents();
        return dynamic_cast<CPPModelSource*>(sheet().activePage());
    }
    QString existingFile(const QString& name) {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("model");
        return path;
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    static void click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }

    std::vector<std::pair<opf::object*, shell::ModelSourceDirection>> runs;
    opf::model* home = nullptr;
};

TEST_F(ModelSourcePageTest, TheSheetShowsTheSourcesNameFileOptionsAndButtons) {
    start({examplePath("orders-postgresql.nbx")});
    const QString file = existingFile("source model.nbx");
    opf::object* source = makeSource("Orders Source", file);
    set(source, kLastTargetTransaction, opf::long_property(4));
    CPPModelSource* page = pageOf(source);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sheet().tabText(sheet().indexOf(page)), "Model Source");
    EXPECT_EQ(page->helpContextId(), 455);
    EXPECT_FALSE(sheet().tabIcon(sheet().indexOf(page)).isNull()) << "the tab shows the type's icon";
    struct Row {
        int id;
        const char* text;  // the control's own text; null: the source's
        bool enabled;
    };
    const Row rows[] = {
        {control::name, nullptr, true},
        {2211, "&Model File:", true},
        {2213, nullptr, true},
        {2214, "Browse...", true},
        {2235, "Store Smart Compare Info", true},
        {2236, "Auto Refresh", true},
        {2479, "&Refresh...", true},
        {2480, "&Update...", true},
        {2222, "&Open...", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        QWidget* shown = page->control(row.id);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->isEnabled(), row.enabled);
        if (row.text == nullptr) continue;
        const auto* button = qobject_cast<QAbstractButton*>(shown);
        const auto* label = qobject_cast<QLabel*>(shown);
        EXPECT_EQ(button != nullptr ? button->text() : label != nullptr ? label->text() : QString(), row.text);
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->control(control::name))->text(), "Orders Source");
    EXPECT_EQ(qobject_cast<QLabel*>(page->control(2213))->text(), file);
    screenshot("model-source-page");

    // Another kind of object in the selection: no Model Source page.
    frame().SelectObjects(shell::singleObjectRequest({source, tableNamed("ORDERS")}));
    QApplication::processEvents();
    EXPECT_FALSE(sheet().activatePage(CPPModelSource::dialog));
}

TEST_F(ModelSourcePageTest, EachOptionIsOneUndoableChangeThePageFollows) {
    struct Case {
        int box;
        std::uint32_t property;
        const char* change;
    };
    const Case cases[] = {
        {2235, kStoreSmartCompareInfo, "Store Smart Model Compare Info"},
        {2236, kAutoRefresh, "Auto Refresh"},
    };
    start({examplePath("orders-postgresql.nbx")});
    opf::object* source = makeSource("Source");
    CPPModelSource* page = pageOf(source);
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = qobject_cast<QCheckBox*>(page->control(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        const int before = undoCount();
        click(box);
        EXPECT_TRUE(nbx::NBXObject::boolProp(source, c.property, false));
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_NE(QString::fromStdString(lastUndoName()).indexOf(c.change), -1) << lastUndoName();
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_FALSE(nbx::NBXObject::boolProp(source, c.property, false));
        EXPECT_FALSE(box->isChecked()) << "the page follows undo";
        currentModel()->redo();
        QApplication::processEvents();
        EXPECT_TRUE(box->isChecked()) << "and redo";
        // Changed elsewhere: the page follows too.
        set(source, c.property, opf::bool_property(false));
        EXPECT_FALSE(box->isChecked());
    }
}

TEST_F(ModelSourcePageTest, AFileIsRecordedOnlyWhenChosenAndTaken) {
    struct Case {
        const char* what;
        bool chosen;
        bool refused;
        bool recorded;
    };
    const Case cases[] = {
        {"the dialog cancelled", false, false, false},
        {"a file the model refuses", true, true, false},
        {"a file chosen", true, false, true},
    };
    start({examplePath("orders-postgresql.nbx")});
    const QString old = existingFile("old.nbx");
    const QString chosen = existingFile("chosen.nbx");
    opf::object* source = makeSource("Source", old);
    CPPModelSource* page = pageOf(source);
    ASSERT_NE(page, nullptr);
    auto* shownFile = qobject_cast<QLabel*>(page->control(2213));
    ASSERT_NE(shownFile, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerNext([&c, chosen](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (files == nullptr || !c.chosen) return int(QDialog::Rejected);
            files->selectFile(chosen);
            return int(QDialog::Accepted);
        });
        PropertyVeto refuse(kFileLocation);
        if (c.refused) {
            ASSERT_TRUE(source->attach(&refuse));
        }
        const int before = undoCount();
        click(page->control(2214));
        if (c.refused) {
            EXPECT_TRUE(source->detach(&refuse));
        }
        QApplication::processEvents();
        EXPECT_FALSE(currentModel()->in_transaction()) << "no change left open";
        EXPECT_EQ(undoCount(), before + (c.recorded ? 1 : 0));
        const QString recorded = QString::fromStdString(nbx::NBXObject::stringProp(source, kFileLocation));
        EXPECT_EQ(recorded, c.recorded ? chosen : old);
        EXPECT_EQ(shownFile->text(), recorded) << "the page shows what the model holds";
    }
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(shownFile->text(), old) << "undo takes the file back";
}

TEST_F(ModelSourcePageTest, RefreshAndUpdateHandTheSourceToTheProgramsDialog) {
    struct Case {
        int button;
        shell::ModelSourceDirection direction;
    };
    const Case cases[] = {
        {2479, shell::ModelSourceDirection::refresh},
        {2480, shell::ModelSourceDirection::update},
    };
    start({examplePath("orders-postgresql.nbx")});
    opf::object* source = makeSource("Source", existingFile("source.nbx"));
    set(source, kLastTargetTransaction, opf::long_property(4));
    CPPModelSource* page = pageOf(source);
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        runs.clear();
        const int before = undoCount();
        click(page->control(c.button));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs.front().first, source);
        EXPECT_EQ(runs.front().second, c.direction);
        EXPECT_EQ(home, currentModel());
        EXPECT_EQ(undoCount(), before) << "the button itself changes nothing";
    }
    // The file gone: neither can run, and both stay on the page.
    set(source, kFileLocation, opf::string_property(tempPath("gone.nbx").toStdString()));
    for (const Case& c : cases) {
        EXPECT_TRUE(page->control(c.button)->isVisible());
        EXPECT_FALSE(page->control(c.button)->isEnabled());
    }
    EXPECT_FALSE(page->control(2222)->isVisible()) << "nothing to open";
}

}  // namespace
}  // namespace qm::pages::grids
