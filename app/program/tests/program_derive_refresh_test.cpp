// Derive and refresh with every part the program installs: "&Derive New
// Model..." makes a MySQL model of the PostgreSQL sample, the sample gains a
// table, and the derived model, opened with "Auto Refresh" on its Model
// Source, shows that table on its diagram.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "model_source_refresh.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "support/window_fixture.h"
#include "wizard_answers.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t kSaveUndoStack = 1341;
constexpr std::uint32_t kAutoRefresh = 1349;

class ProgramDeriveRefreshTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        shell::useInstanceStarter({[this](const QString&, const QStringList& arguments) {
                                       started.push_back(arguments);
                                       return true;
                                   },
                                   [](int) {}});
    }
    void TearDown() override {
        shell::useInstanceStarter({});
        WindowTest::TearDown();
    }
    // The tables the active diagram window shows as boxes, by name.
    QStringList boxesShown() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        auto* view = window != nullptr ? qobject_cast<diagram::CnubixView*>(window->widget()) : nullptr;
        QStringList names;
        if (view == nullptr) return names;
        view->viewport()->repaint();
        for (QGraphicsItem* item : view->canvas().components())
            if (const opf::object* o =
                    nbx::diagrams::NBXDiagramFigures::modelObject(view->canvas().drawableForComponent(item));
                o != nullptr && o->type() == nbx::meta_type::table)
                names << QString::fromStdString(opf::object_name(o));
        return names;
    }

    std::vector<QStringList> started;
};

TEST_F(ProgramDeriveRefreshTest, ATableAddedToTheSourceReachesTheDerivedModelsDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    const QString sourcePath = shell::nubixSingleton::instance().currentPath();
    opf::model* source = currentModel();
    source->begin_transaction("Keep History");
    ASSERT_TRUE(source->as_object()->set_property(kSaveUndoStack, opf::bool_property(true)));
    ASSERT_NE(source->end_transaction(), nullptr);
    ASSERT_TRUE(frame().saveModel());

    const QString derivedPath = tempPath("orders-mysql.nbx");
    answerNext(shell::testing::deriveFor("MySQL"));
    answerNext(shell::testing::chooseFile(derivedPath));
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::deriveNewModel));
    ASSERT_EQ(started.size(), 1u);

    source->begin_transaction("Add Table");
    opf::object* added = opf::framework::instance().create_object(nbx::meta_type::table, source->as_object());
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->set_property(1, opf::string_property("INVOICE")));
    ASSERT_NE(source->end_transaction(), nullptr);
    ASSERT_TRUE(boxesShown().contains("INVOICE")) << boxesShown().join(", ").toStdString();
    ASSERT_TRUE(frame().saveModel());

    // The Model Source's "Auto Refresh", as its page's check box sets it.
    opf::model* derived = nbx::NBXModel::readModel(QFile::encodeName(derivedPath).toStdString());
    ASSERT_NE(derived, nullptr);
    std::vector<opf::object*> links;
    opf::children_by_type(derived->as_object(), links, nbx::meta_type::model_source);
    ASSERT_EQ(links.size(), 1u);
    derived->begin_transaction("Auto Refresh");
    ASSERT_TRUE(links.front()->set_property(kAutoRefresh, opf::bool_property(true)));
    ASSERT_NE(derived->end_transaction(), nullptr);
    ASSERT_TRUE(nbx::NBXModel::saveFile(derived, QFile::encodeName(derivedPath).toStdString(), false, true));
    ASSERT_TRUE(opf::framework::instance().delete_object(derived->as_object()));

    bool refreshed = false;
    answerNext([&](QDialog& dialog) {
        auto* refresh = dynamic_cast<wizards::RefreshModelSourceProgressPage*>(&dialog);
        EXPECT_NE(refresh, nullptr) << dialog.metaObject()->className();
        if (refresh == nullptr) return dialog.result();
        for (int waited = 0; waited < 600 && !refresh->finished(); ++waited) QTest::qWait(20);
        refreshed = refresh->okButton()->isEnabled();
        QTest::mouseClick(refresh->okButton(), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_NE(frame().openModel(derivedPath), nullptr);
    EXPECT_TRUE(refreshed);
    QTest::qWait(100);
    EXPECT_TRUE(boxesShown().contains("INVOICE")) << boxesShown().join(", ").toStdString();
    screenshot("program-refreshed-derived-model");
}

}  // namespace
}  // namespace qm::program
