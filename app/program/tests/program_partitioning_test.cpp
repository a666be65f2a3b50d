// Partitioning through the program's whole window: a MySQL table is range
// partitioned on its Partitioning page, its partitions are made with the
// explorer's New and bounded on their Partition pages, the model is saved,
// and quillmarsh-ddl's create script builds the table on a MariaDB server,
// whose catalog lists the partitions with the bounds as they were typed.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTreeView>
#include <cstdlib>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/partitionable.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "page_driving.h"
#include "require_server.h"
#include "support/window_fixture.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

using pages::testing::chooseItem;
using pages::testing::controlOf;

class ProgramPartitioningTest : public WindowTest {
protected:
    pages::CnubixPropPage* page(const QString& caption) { return pages::testing::pageOf(frame(), caption); }
    void click(const QStringList& path) {
        clickObjectPath(path);
        QApplication::processEvents();
    }
    void typeInto(QLineEdit* edit, const QString& text) { pages::testing::typeText(frame(), edit, text); }
    // The explorer's New (Ctrl+Return) on the table's partitions.
    void newPartition(const QString& table, const QString& category) {
        click({"Table", table, category});
        QTreeView* tree = objectsTree();
        QTest::keyClick(tree, Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

TEST_F(ProgramPartitioningTest, ARangePartitionedTableMadeOnThePagesIsCreatedByMariaDb) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    const QString model = examplePath("orders-mysql.nbx");
    start({model});
    click({"Table", "PRODUCT"});
    pages::CnubixPropPage* partitioning = page("Partitioning");
    ASSERT_NE(partitioning, nullptr);
    chooseItem(controlOf<QComboBox>(partitioning, 1000), "RANGE");
    // The expression goes into the script as typed.
    const QString expression = "PRODUCT_ID DIV 10";
    typeInto(controlOf<QComboBox>(partitioning, 1296)->lineEdit(), expression);
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    ASSERT_NE(nbx::NBXPartitionable::partitionExpression(product), nullptr);
    screenshot("program-partitioning-mysql");

    const QStringList categories = rowsUnder({"Table", "PRODUCT"});
    QString partitions;
    for (const QString& c : categories)
        if (c.startsWith("Partition")) partitions = c;
    ASSERT_FALSE(partitions.isEmpty()) << categories.join(',').toStdString();
    struct Bound {
        const char* name;
        const char* value;
        bool picked;  // from the list rather than typed
    };
    const Bound bounds[] = {{"P_LOW", "100", false}, {"P_REST", "MAXVALUE", true}};
    for (const Bound& b : bounds) {
        const std::size_t before = static_cast<std::size_t>(opf::num_children_of_type(product, nbx::meta_type::partition));
        newPartition("PRODUCT", partitions);
        std::vector<opf::object*> made;
        opf::children_by_type(product, made, nbx::meta_type::partition);
        ASSERT_EQ(made.size(), before + 1) << messages().join('\n').toStdString();
        click({"Table", "PRODUCT", partitions, QString::fromStdString(opf::object_name(made.back()))});
        pages::CnubixPropPage* part = page("Partition");
        ASSERT_NE(part, nullptr);
        typeInto(controlOf<QLineEdit>(part, 1808), b.name);
        auto* value = controlOf<QComboBox>(part, 1471);
        ASSERT_NE(value, nullptr);
        ASSERT_TRUE(value->isVisibleTo(part));
        if (b.picked)
            chooseItem(value, b.value);
        else
            typeInto(value->lineEdit(), b.value);
        EXPECT_EQ(opf::object_name(made.back()), b.name);
    }
    screenshot("program-partition-mysql");
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();

    QProcess ddl;
    const QString scriptFile = tempPath("orders.sql");
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", scriptFile});
    ASSERT_TRUE(ddl.waitForFinished(120000));
    ASSERT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile file(scriptFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string script = file.readAll().toStdString();
    EXPECT_NE(script.find("PARTITION BY RANGE (" + expression.toStdString() + ")"), std::string::npos) << script;

    const qm_testing::command_result created =
        mariadb().run_sql("DROP DATABASE IF EXISTS qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << script;
    const qm_testing::command_result catalog = mariadb().run_sql(
        "SELECT PARTITION_NAME, PARTITION_METHOD, PARTITION_EXPRESSION, PARTITION_DESCRIPTION FROM "
        "information_schema.PARTITIONS WHERE TABLE_SCHEMA = 'qm_test' AND LOWER(TABLE_NAME) = 'product' "
        "ORDER BY PARTITION_ORDINAL_POSITION;");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("P_LOW\tRANGE\t"), std::string::npos) << catalog.output;
    EXPECT_NE(catalog.output.find("\t100\n"), std::string::npos) << catalog.output;
    EXPECT_NE(catalog.output.find("P_REST\tRANGE\t"), std::string::npos) << catalog.output;
    EXPECT_NE(catalog.output.find("\tMAXVALUE"), std::string::npos) << catalog.output;
    EXPECT_LT(catalog.output.find("P_LOW"), catalog.output.find("P_REST")) << catalog.output;
}

}  // namespace
}  // namespace qm::program
