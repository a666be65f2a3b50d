// The model's settings pages in the program's whole window, with every part
// the program installs: the Type page converts the PostgreSQL sample model to
// MySQL in one undoable change, and the converted model's script, written by
// quillmarsh-ddl from the saved file, builds its tables on a MariaDB server;
// the Notation page changes the ends of the diagram's relation lines, and
// undo and redo bring each state back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <map>

#include "application/nubix_singleton.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "link_item.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using shell::testing::WindowTest;

constexpr int kDatabaseCombo = 1000;

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

class ProgramModelSettingsTest : public WindowTest {
protected:
    CnubixPropPage* modelPage(const QString& caption) {
        frame().SelectObjects(shell::singleObjectRequest({currentModel()->as_object()}));
        QApplication::processEvents();
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        if (bar == nullptr) return nullptr;
        for (int i = 0; i < bar->sheet()->count(); ++i)
            if (bar->sheet()->tabText(i) == caption) {
                bar->sheet()->setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(bar->sheet()->widget(i));
            }
        ADD_FAILURE() << "the model has no page " << caption.toStdString();
        return nullptr;
    }
    CnubixView* diagramView() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    // The end styles of the diagram's relation lines, by line.
    std::map<const QGraphicsItem*, std::pair<int, int>> relationEnds() const {
        std::map<const QGraphicsItem*, std::pair<int, int>> ends;
        CnubixView* view = diagramView();
        if (view == nullptr) return ends;
        view->viewport()->repaint();
        for (QGraphicsItem* item : view->canvas().components())
            if (item->type() == diagram::links::LinkItem::kType) {
                const auto* line = static_cast<const diagram::links::LinkItem*>(item);
                ends[item] = {line->look().sourceEndStyle, line->look().targetEndStyle};
            }
        return ends;
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
};

// The newest MySQL version the database list offers.
int newestMySql(const QComboBox& databases) {
    int found = -1;
    for (int i = 0; i < databases.count(); ++i)
        if (nbx::NBXDatabaseMySQL::isMySQLDatabase(databases.itemData(i).toUInt()) &&
            databases.itemText(i).startsWith("MySQL"))
            found = i;
    return found;
}

TEST_F(ProgramModelSettingsTest, TheTypePageConvertsAPostgresqlModelWhoseScriptThenBuildsOnMariaDb) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    auto* databases = qobject_cast<QComboBox*>(page->control(kDatabaseCombo));
    ASSERT_NE(databases, nullptr);
    const std::uint32_t postgresql = nbx::NBXModel::databaseType(currentModel());
    ASSERT_TRUE(nbx::NBXDatabasePSQL::isPSQLDatabase(postgresql));
    const int mysqlRow = newestMySql(*databases);
    ASSERT_GE(mysqlRow, 0);
    const std::uint32_t mysql = databases->itemData(mysqlRow).toUInt();

    // Choosing the database it has already: nothing to undo, nothing unsaved.
    emit databases->activated(databases->findData(postgresql));
    QApplication::processEvents();
    EXPECT_FALSE(currentModel()->can_undo());
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges());

    databases->setCurrentIndex(mysqlRow);
    emit databases->activated(mysqlRow);
    QApplication::processEvents();
    ASSERT_EQ(nbx::NBXModel::databaseType(currentModel()), mysql) << messages().join('\n').toStdString();
    EXPECT_EQ(lastUndoName(), "Change Current Database");
    page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->control(1524)->isVisibleTo(page)) << "the MySQL defaults follow the conversion";
    EXPECT_FALSE(page->control(1593)->isVisibleTo(page)) << "PostgreSQL's default tablespace goes";
    screenshot("model-type-page-converted-to-mysql");

    undo();
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), postgresql);
    EXPECT_FALSE(currentModel()->can_undo()) << "the conversion was one change";
    redo();
    ASSERT_EQ(nbx::NBXModel::databaseType(currentModel()), mysql);

    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();
    QProcess ddl;
    const QString script = tempPath("converted.sql");
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", script});
    ASSERT_TRUE(ddl.waitForFinished(120000));
    ASSERT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string sql = file.readAll().toStdString();

    if (!mariadb().running()) {
        if (std::getenv("CI") != nullptr) FAIL() << "no MariaDB server: " << mariadb().why_not();
        GTEST_SKIP() << "no MariaDB server: " << mariadb().why_not();
    }
    const qm_testing::command_result built = mariadb().run_sql(
        "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql +
        "\nSELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME), CONSTRAINT_NAME = 'PRIMARY', LOWER(REFERENCED_TABLE_NAME) "
        "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1, 2;");
    ASSERT_EQ(built.exit_code, 0) << built.errors << "\n" << sql;
    EXPECT_EQ(built.output,
              "customer\tcustomer_id\t1\tNULL\n"
              "orders\tcustomer_customer_id\t0\tcustomer\n"
              "orders\torder_id\t1\tNULL\n"
              "product\tproduct_id\t1\tNULL\n")
        << sql;
}

TEST_F(ProgramModelSettingsTest, TheNotationPageChangesTheEndsOfTheDiagramsRelationLines) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(diagramView(), nullptr) << "the model's diagram is shown";
    const auto idef1x = relationEnds();
    ASSERT_FALSE(idef1x.empty()) << "the sample diagram draws its relation";
    CnubixPropPage* page = modelPage("Notation");
    ASSERT_NE(page, nullptr);
    auto* ie = qobject_cast<QRadioButton*>(page->control(1433));
    ASSERT_NE(ie, nullptr);
    QTest::mouseClick(ie, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(nbx::NBXModel::notation(currentModel()->as_object()), nbx::NBXModel::IE);
    const auto crowsFeet = relationEnds();
    ASSERT_EQ(crowsFeet.size(), idef1x.size());
    EXPECT_NE(crowsFeet, idef1x) << "the lines' ends are drawn in the new notation";
    screenshot("model-notation-ie-diagram");
    undo();
    EXPECT_EQ(relationEnds(), idef1x);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(1156))->isChecked()) << "IDEF1X is selected again";
    redo();
    EXPECT_EQ(relationEnds(), crowsFeet);
}

}  // namespace
}  // namespace qm::program
