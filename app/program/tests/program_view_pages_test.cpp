// The SQL page in the program's whole window, with every part the program
// installs: a table's SQL view is its create statement as quillmarsh-ddl
// writes it, byte for byte.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "frame/main_frame.h"
#include "quillmarsh_ddl_run.h"
#include "support/window_fixture.h"
#include "views/sql_page.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

class ProgramViewPagesTest : public WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    pages::CnubixPropPage* tab(const QString& caption) {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<pages::CnubixPropPage*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return nullptr;
    }
};

struct TableCase {
    const char* file;
    const char* table;
    const char* next;  // the table whose statement follows in the script
};

class ProgramSqlPageTest : public ProgramViewPagesTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ProgramSqlPageTest, TheTablesSqlIsItsCreateStatementAsQuillmarshDdlWritesIt) {
    const TableCase& c = GetParam();
    const QString model = examplePath(c.file);
    const DdlRun ddl = quillmarshDdl(model);
    ASSERT_EQ(ddl.status, 0) << ddl.errors.toStdString();
    start({model});
    clickObjectPath({"Table", QString(".") + c.table});
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CnubixSQLPP*>(tab("SQL"));
    ASSERT_NE(page, nullptr) << "the program makes the SQL page";
    const QByteArray shown = page->sqlEditor()->script();
    ASSERT_FALSE(shown.isEmpty());
    const qsizetype at = ddl.script.indexOf(shown);
    ASSERT_GE(at, 0) << "not in quillmarsh-ddl's script, byte for byte:\n" << shown.toStdString();
    // The whole statement: the script goes on with the next object's.
    const QByteArray after = ddl.script.mid(at + shown.size());
    EXPECT_TRUE(after.isEmpty() || after.contains(QByteArray(c.next))) << after.left(200).toStdString();
    EXPECT_TRUE(shown.contains(QByteArray("CREATE TABLE"))) << shown.toStdString();
    screenshot(QString("program-sql-page-") + c.file);
}

INSTANTIATE_TEST_SUITE_P(Samples, ProgramSqlPageTest,
                         ::testing::Values(TableCase{"orders-postgresql.nbx", "CUSTOMER", "ORDERS"},
                                           TableCase{"orders-mysql.nbx", "ORDERS", "PRODUCT"}));

}  // namespace
}  // namespace qm::program
