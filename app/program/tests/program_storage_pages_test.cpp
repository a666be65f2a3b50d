// The storage pages through the program's whole window, with every part the
// program installs: a MySQL table's options set on its "Physical" page are
// held by the model, undone and redone, saved, written by the program's
// generator into the table's create script and built by a real MariaDB
// server, whose catalog shows them; a logfile group set on its own page
// holds what was typed, in bytes; an Oracle table made index organised on its
// "Physical" page is one undoable change and is written so, and so is an
// Oracle index made a reverse-key index on its "Physical" page; a DB2 table
// organised and stored on its "Physical" page holds it, follows undo, and its
// create script carries the storage options set there.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QProcess>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/binding/list_box_editor.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_edit.h"
#include "grids/physical_props_page.h"
#include "item_menu_driving.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "relational/table_page.h"
#include "require_server.h"
#include "storage/db2_table_physical_page.h"
#include "nbx/index_edits.h"
#include "storage/db2zos_database_page.h"
#include "storage/index_physical_pages.h"
#include "storage/logfile_group_page.h"
#include "storage/oracle_table_physical_page.h"
#include "storage/partition_function_page.h"
#include "storage/profile_page.h"
#include "storage/sql_server_storage_pages.h"
#include "storage/tablespace_page.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "widgets/dialog_form.h"
#include "widgets/hyperlink_label.h"
#include "support/combo_list.h"

namespace qm::program {
namespace {

using pages::grids::CGridEdit;
using pages::grids::CPropEditGrid2;
using pages::grids::CPPMySQLTablePhysical;
using pages::storage::COracleIndexPhysicalPP;
using pages::storage::CPPDB2zOSDatabase;
using pages::storage::CPPMySQLLogfileGroup;
using pages::storage::CPPOracleProfile;
using pages::storage::CPPOracleTablePhysicalPP;
using pages::storage::CPPSQSPartitionFunction;
using pages::storage::CPPSQSPartitionScheme;
using pages::storage::CPPTablespace;

constexpr int physicalDialog = 601;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t autoIncrement = 623;
constexpr std::uint32_t averageRowLength = 624;
constexpr std::uint32_t checkSum = 625;
constexpr std::uint32_t maxRows = 626;
constexpr std::uint32_t minRows = 645;
constexpr std::uint32_t rowFormat = 622;

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

class StoragePagesProgramTest : public shell::testing::WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    CPPMySQLTablePhysical* openPhysical(const QString& table) {
        // The program's tree names a table below its (empty) owner.
        clickObjectPath({"Table", table});
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(physicalDialog));
        QApplication::processEvents();
        grid_ = nullptr;
        auto* page = dynamic_cast<CPPMySQLTablePhysical*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "the program's sheet shows a MySQL table's Physical page";
        if (page != nullptr) grid_ = page->grid();
        return page;
    }
    QTreeWidgetItem* row(std::uint32_t propertyId) const { return grid_->findItemByPropId(propertyId); }
    QWidget* openEditor(std::uint32_t propertyId) {
        frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTreeWidgetItem* item = row(propertyId);
        EXPECT_NE(item, nullptr) << propertyId;
        if (item == nullptr) return nullptr;
        grid_->scrollToItem(item);
        grid_->setCurrentItem(item, CPropEditGrid2::valueColumn);
        QTest::keyClick(grid_, Qt::Key_F2);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    void typeIntoRow(std::uint32_t propertyId, const QString& keys) {
        auto* edit = qobject_cast<CGridEdit*>(openEditor(propertyId));
        ASSERT_NE(edit, nullptr) << "row " << propertyId << " opens its edit";
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void clickEntry(QComboBox* combo, const QString& entry) {
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, at));
    }
    void chooseInRow(std::uint32_t propertyId, const QString& entry) {
        clickEntry(qobject_cast<QComboBox*>(openEditor(propertyId)), entry);
    }
    void tickRow(std::uint32_t propertyId) {
        QTreeWidgetItem* item = row(propertyId);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->isHidden()) << propertyId;
        grid_->scrollToItem(item);
        grid_->setCurrentItem(item, CPropEditGrid2::valueColumn);
        QTest::keyClick(grid_, Qt::Key_Space);
        QApplication::processEvents();
    }
    static std::string shown(const opf::object* table, std::uint32_t propertyId) {
        bool differs = false;
        return nbx::NBXObjects::propertyAsString({const_cast<opf::object*>(table)}, propertyId, &differs);
    }

    // Saves the model and writes its create script with the program's generator.
    std::string saveAndGenerate() {
        EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
        EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();
        QProcess ddl;
        const QString script = tempPath("storage.sql");
        ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model_, "-o", script});
        EXPECT_TRUE(ddl.waitForFinished(60000));
        EXPECT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    opf::object* makeInRoot(std::uint32_t type, const char* name) {
        opf::property_list values;
        values.emplace_back(1, std::make_unique<opf::string_property>(name));
        return opf::framework::instance().create_object_in_transaction(type, currentModel()->as_object(),
                                                                       std::move(values));
    }
    CPPTablespace* openTablespace(const char* name) {
        clickObjectPath({"Storage", "Tablespace", name});
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPTablespace::otherTemplate));
        auto* page = dynamic_cast<CPPTablespace*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "the program registers the tablespace page";
        if (page != nullptr) grid_ = page->grid();
        return page;
    }
    // The model's root objects of the type.
    std::vector<opf::object*> rootObjects(std::uint32_t type) const {
        std::vector<opf::object*> out;
        nbx::NBXObject::childObjs(currentModel()->as_object(), out, type);
        return out;
    }
    // New in the item's menu of the explorer, as the user makes an object;
    // the object it made, or null.
    opf::object* newInExplorer(const QStringList& path, std::uint32_t type) {
        QTreeView* tree = objectsTree();
        QModelIndex at;
        for (const QString& name : path) {
            if (at.isValid()) tree->expand(at);
            QModelIndex found;
            for (int row = 0; row < tree->model()->rowCount(at) && !found.isValid(); ++row)
                if (tree->model()->index(row, 0, at).data().toString() == name) found = tree->model()->index(row, 0, at);
            EXPECT_TRUE(found.isValid()) << name.toStdString() << " among " << rowsUnder(path.mid(0, 1)).join(", ").toStdString();
            if (!found.isValid()) return nullptr;
            at = found;
        }
        const std::vector<opf::object*> before = rootObjects(type);
        const QString entry = "&New " + QString::fromStdString(nbx::NBXModel::metaNameObj(
                                            currentModel(), type, nbx::NBXModel::databaseType(currentModel()))) +
                              "\tCtrl+Enter";
        const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(tree, at, entry);
        EXPECT_TRUE(menu.chosen) << entry.toStdString() << " in " << menu.entries.join(", ").toStdString();
        for (opf::object* o : rootObjects(type))
            if (std::find(before.begin(), before.end(), o) == before.end()) return o;
        return nullptr;
    }
    // The page of the object, its row clicked in the explorer.
    template <typename Page>
    Page* openPageOf(opf::object* o, int dialog) {
        EXPECT_TRUE(clickObject(o)) << "the explorer shows " << opf::object_name(o);
        EXPECT_TRUE(sheet().activatePage(dialog)) << dialog;
        QApplication::processEvents();
        return dynamic_cast<Page*>(sheet().activePage());
    }
    // Replaces the edit's text with the keys, then Return.
    void typeInto(QLineEdit* edit, const QString& keys) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // New in the boundary list, the value typed in place.
    void addBoundary(CPPSQSPartitionFunction* page, const QString& value) {
        pages::CnubixListBoxEditControl* editor = page->boundaries();
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->addButton(), Qt::LeftButton);
        QApplication::processEvents();
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(typing, nullptr);
        QTest::keyClicks(typing, value);
        QTest::keyClick(typing, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QString model_;
    CPropEditGrid2* grid_ = nullptr;
};

// What the page sets, as the model shows it afterwards.
struct OptionCase {
    std::uint32_t propertyId;
    const char* shown;
};
const OptionCase kOptions[] = {
    {engine, "MyISAM"},  {autoIncrement, "1000"}, {averageRowLength, "120"}, {checkSum, "True"},
    {minRows, "10"},     {maxRows, "5000"},      {rowFormat, "DYNAMIC"},
};

// The create script's option lines of the table, in the generator's order,
// as MySQL's CREATE TABLE grammar writes table options ("ENGINE [=] name",
// "AUTO_INCREMENT [=] value", "CHECKSUM [=] {0 | 1}", "ROW_FORMAT [=] ...").
constexpr const char* kOrdersOptions =
    "\tENGINE = MyISAM\r\n"
    "\tAUTO_INCREMENT = 1000\r\n"
    "\tAVG_ROW_LENGTH = 120\r\n";
constexpr const char* kOrdersLimits =
    "\tMIN_ROWS = 10\r\n"
    "\tMAX_ROWS = 5000\r\n"
    "\tROW_FORMAT = DYNAMIC";

TEST_F(StoragePagesProgramTest, TableOptionsSetOnThePhysicalPageReachTheCatalogOfAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    model_ = examplePath("orders-mysql.nbx");
    start({model_});
    ASSERT_NE(openPhysical("ORDERS"), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    chooseInRow(engine, "MyISAM");
    typeIntoRow(autoIncrement, "1000");
    typeIntoRow(averageRowLength, "120");
    tickRow(checkSum);
    typeIntoRow(minRows, "10");
    typeIntoRow(maxRows, "5000");
    chooseInRow(rowFormat, "DYNAMIC");
    for (const OptionCase& c : kOptions) EXPECT_EQ(shown(orders, c.propertyId), c.shown) << c.propertyId;
    screenshot("program-storage-mysql-table-physical");

    // Each edit was one step: undone to the sample's values, redone to the page's.
    for (std::size_t i = 0; i < std::size(kOptions); ++i) currentModel()->undo();
    QApplication::processEvents();
    EXPECT_NE(shown(orders, engine), "MyISAM");
    EXPECT_FALSE(orders->has_local_property(minRows));
    EXPECT_NE(row(engine)->text(CPropEditGrid2::valueColumn), "MyISAM") << "the grid follows undo";
    for (std::size_t i = 0; i < std::size(kOptions); ++i) currentModel()->redo();
    QApplication::processEvents();
    for (const OptionCase& c : kOptions) EXPECT_EQ(shown(orders, c.propertyId), c.shown) << c.propertyId;
    EXPECT_EQ(row(maxRows)->text(CPropEditGrid2::valueColumn), "5000") << "the grid follows redo";

    const std::string sql = saveAndGenerate();
    if (HasFailure()) return;
    EXPECT_NE(sql.find(kOrdersOptions), std::string::npos) << sql;
    EXPECT_NE(sql.find("\tCHECKSUM = 1\r\n"), std::string::npos) << sql;
    EXPECT_NE(sql.find(kOrdersLimits), std::string::npos) << sql;

    const qm_testing::command_result created =
        mariadb().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = mariadb().run_sql(
        "SELECT ENGINE, ROW_FORMAT, AUTO_INCREMENT, CREATE_OPTIONS FROM information_schema.TABLES "
        "WHERE TABLE_SCHEMA = 'qm_test' AND LOWER(TABLE_NAME) = 'orders';");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    // The table has no AUTO_INCREMENT column: the server keeps no counter to show.
    EXPECT_NE(catalog.output.find("MyISAM\tDynamic\t"), std::string::npos) << catalog.output;
    for (const char* option : {"min_rows=10", "max_rows=5000", "avg_row_length=120", "checksum=1",
                               "row_format=DYNAMIC"})
        EXPECT_NE(catalog.output.find(option), std::string::npos) << option << " in " << catalog.output;
}

TEST_F(StoragePagesProgramTest, ALogfileGroupSetOnItsPageHoldsItsSizesInBytesAndFollowsUndo) {
    model_ = examplePath("orders-mysql.nbx");
    start({model_});
    opf::property_list values;
    values.emplace_back(1, std::make_unique<opf::string_property>("LG_UNDO"));
    opf::object* group =
        opf::framework::instance().create_object_in_transaction(175, currentModel()->as_object(), std::move(values));
    ASSERT_NE(group, nullptr);
    clickObjectPath({"Storage", "Logfile Group", "LG_UNDO"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPMySQLLogfileGroup::dialog));
    auto* page = dynamic_cast<CPPMySQLLogfileGroup*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "the program registers the logfile group page";
    typeInto(qobject_cast<QLineEdit*>(page->control(CPPMySQLLogfileGroup::undoFileEdit)), "undo_1.log");
    typeInto(qobject_cast<QLineEdit*>(page->control(CPPMySQLLogfileGroup::initialSizeEdit)), "16M");
    typeInto(qobject_cast<QLineEdit*>(page->control(CPPMySQLLogfileGroup::undoSizeEdit)), "2M");
    clickEntry(qobject_cast<QComboBox*>(page->control(CPPMySQLLogfileGroup::engineCombo)), "NDBCLUSTER");
    screenshot("program-storage-logfile-group");
    // The values the MySQL front end's reviewed storage script is made of
    // (its logfile groups are written on their own, not in the tables'
    // create script): what the page typed, in bytes.
    const std::pair<std::uint32_t, const char*> held[] = {
        {630, "undo_1.log"}, {633, "16777216"}, {635, "2097152"}, {597, "NDBCLUSTER"}};
    for (const auto& [propertyId, text] : held) {
        std::string value = shown(group, propertyId);
        if (propertyId == 633 || propertyId == 635)
            value = std::to_string(opf::value_of<opf::long_int>(*group, propertyId).v);
        EXPECT_EQ(value, text) << propertyId;
    }
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(group->has_local_property(597));
    EXPECT_EQ(qobject_cast<QComboBox*>(page->control(CPPMySQLLogfileGroup::engineCombo))->currentText().toStdString(),
              shown(group, 597))
        << "the page follows undo of the engine";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<QComboBox*>(page->control(CPPMySQLLogfileGroup::engineCombo))->currentText(), "NDBCLUSTER");
}


// A SQL Server partition scheme built on its page: its function picked, its
// filegroups added and one moved from the place picked; the create script
// lists them in that order, as SQL Server's grammar has it:
// CREATE PARTITION SCHEME name AS PARTITION function [ALL] TO (filegroup [, ...]).
TEST_F(StoragePagesProgramTest, APartitionSchemeBuiltOnItsPageIsWrittenInTheOrderPicked) {
    model_ = examplePath("orders-sqlserver.nbx");
    start({model_});
    const auto make = [this](std::uint32_t type, const char* name) {
        opf::property_list values;
        values.emplace_back(1, std::make_unique<opf::string_property>(name));
        return opf::framework::instance().create_object_in_transaction(type, currentModel()->as_object(),
                                                                       std::move(values));
    };
    for (const char* name : {"FG_A", "FG_B"}) ASSERT_NE(make(192, name), nullptr);
    ASSERT_NE(make(186, "PF_1"), nullptr);
    opf::object* scheme = make(187, "PS_1");
    ASSERT_NE(scheme, nullptr);
    clickObjectPath({"Storage", "Partition Scheme", "PS_1"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPSQSPartitionScheme::dialog));
    auto* page = dynamic_cast<CPPSQSPartitionScheme*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "the program registers the partition scheme page";
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    auto* functions = qobject_cast<QComboBox*>(page->control(CPPSQSPartitionScheme::functionCombo));
    ASSERT_NE(functions, nullptr);
    functions->setFocus();
    QTest::keyClick(functions, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(functions->currentText(), "PF_1");
    const auto pick = [](QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no " << text.toStdString();
    };
    const auto click = [page](int id) {
        QTest::mouseClick(page->findChild<QPushButton*>(QString("control%1").arg(id)), Qt::LeftButton);
        QApplication::processEvents();
    };
    for (const char* name : {"FG_A", "FG_B", "FG_A"}) {
        pick(page->available(), name);
        click(CPPSQSPartitionScheme::addButton);
    }
    QTest::mouseClick(page->members()->viewport(), Qt::LeftButton, {},
                      page->members()->visualItemRect(page->members()->item(2)).center());
    QApplication::processEvents();
    click(CPPSQSPartitionScheme::upButton);
    QStringList members;
    for (int i = 0; i < page->members()->count(); ++i) members << page->members()->item(i)->text();
    EXPECT_EQ(members, QStringList({"FG_A", "FG_A", "FG_B"}));
    screenshot("program-storage-partition-scheme");
    const std::string sql = saveAndGenerate();
    if (HasFailure()) return;
    EXPECT_NE(sql.find("CREATE PARTITION SCHEME PS_1\r\n"
                       "\tAS PARTITION PF_1\r\n"
                       "\tTO\r\n"
                       "\t(\r\n"
                       "\t\tFG_A, \r\n"
                       "\t\tFG_A, \r\n"
                       "\t\tFG_B\r\n"
                       "\t)"),
              std::string::npos)
        << sql;
}


// A partitioned SQL Server table as the user makes one: the partition
// function and scheme made with New in the explorer and set up on their
// pages, the table placed on the scheme by its column on its own page. The
// model holds what was typed, undo and redo take the placement back and
// forth, and the saved model's create script, written by quillmarsh-ddl,
// holds the three clauses as SQL Server's grammar has them:
//   CREATE PARTITION FUNCTION name (type) AS RANGE [LEFT | RIGHT] FOR VALUES (boundary [, ...])
//   CREATE PARTITION SCHEME name AS PARTITION function [ALL] TO (filegroup [, ...])
//   CREATE TABLE ... ON scheme (column)
TEST_F(StoragePagesProgramTest, APartitionedTableMadeInTheExplorerAndOnItsPagesIsWrittenWithItsClauses) {
    model_ = examplePath("orders-sqlserver.nbx");
    start({model_});
    opf::object* function = newInExplorer({"Storage", "Partition Function"}, 186);
    ASSERT_NE(function, nullptr) << "New in the partition functions' menu makes one";
    auto* functionPage = openPageOf<CPPSQSPartitionFunction>(function, CPPSQSPartitionFunction::dialog);
    ASSERT_NE(functionPage, nullptr) << "the program registers the partition function page";
    typeInto(qobject_cast<QLineEdit*>(functionPage->control(1808)), "PF_YEARS");
    clickEntry(qobject_cast<QComboBox*>(functionPage->control(CPPSQSPartitionFunction::typeCombo)), "int");
    auto* right = qobject_cast<QRadioButton*>(functionPage->control(CPPSQSPartitionFunction::rightButton));
    ASSERT_NE(right, nullptr);
    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(6, right->height() / 2));
    QApplication::processEvents();
    for (const char* boundary : {"2020", "2021"}) addBoundary(functionPage, boundary);
    EXPECT_EQ(opf::object_name(function), "PF_YEARS");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(function, 236)), "int");
    EXPECT_TRUE(opf::value_of<bool>(*function, 701));
    screenshot("program-storage-partition-function");

    opf::object* scheme = newInExplorer({"Storage", "Partition Scheme"}, 187);
    ASSERT_NE(scheme, nullptr);
    auto* schemePage = openPageOf<CPPSQSPartitionScheme>(scheme, CPPSQSPartitionScheme::dialog);
    ASSERT_NE(schemePage, nullptr);
    typeInto(qobject_cast<QLineEdit*>(schemePage->control(1808)), "PS_YEARS");
    clickEntry(qobject_cast<QComboBox*>(schemePage->control(CPPSQSPartitionScheme::functionCombo)), "PF_YEARS");
    auto* allTo = qobject_cast<QCheckBox*>(schemePage->control(CPPSQSPartitionScheme::allToBox));
    ASSERT_NE(allTo, nullptr);
    QTest::mouseClick(allTo, Qt::LeftButton, {}, QPoint(6, allTo->height() / 2));
    QApplication::processEvents();
    const QList<QListWidgetItem*> primary = schemePage->available()->findItems("PRIMARY", Qt::MatchExactly);
    ASSERT_EQ(primary.size(), 1);
    QTest::mouseClick(schemePage->available()->viewport(), Qt::LeftButton, {},
                      schemePage->available()->visualItemRect(primary.front()).center());
    QTest::mouseClick(schemePage->findChild<QPushButton*>(QString("control%1").arg(CPPSQSPartitionScheme::addButton)),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(scheme, 703), function);

    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    auto* tablePage = openPageOf<pages::CPPTable>(orders, 1494);
    ASSERT_NE(tablePage, nullptr);
    clickEntry(qobject_cast<QComboBox*>(tablePage->control(pages::CPPTable::dataspaceCombo)), "PS_YEARS");
    clickEntry(qobject_cast<QComboBox*>(tablePage->control(pages::CPPTable::partitionColumnCombo)), "ORDER_ID");
    EXPECT_EQ(nbx::NBXObject::referenceProp(orders, 737), scheme);
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(orders, 385)), "ORDER_ID");
    screenshot("program-storage-table-on-scheme");
    // Two steps: the scheme, then its column.
    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(orders->has_local_property(737));
    EXPECT_FALSE(orders->has_local_property(385));
    currentModel()->redo();
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(orders, 737), scheme);
    EXPECT_EQ(qobject_cast<QComboBox*>(tablePage->control(pages::CPPTable::partitionColumnCombo))->currentText(),
              "ORDER_ID")
        << "the page follows redo";

    const std::string sql = saveAndGenerate();
    if (HasFailure()) return;
    const std::size_t functionAt = sql.find(
        "CREATE PARTITION FUNCTION PF_YEARS (int)\r\n\tAS RANGE RIGHT\r\n\tFOR VALUES\r\n\t(\r\n\t\t2020, \r\n\t\t2021\r\n\t)");
    const std::size_t schemeAt = sql.find(
        "CREATE PARTITION SCHEME PS_YEARS\r\n\tAS PARTITION PF_YEARS\r\n\tALL TO\r\n\t(\r\n\t\t[PRIMARY]\r\n\t)");
    const std::size_t tableAt = sql.find("\r\nON PS_YEARS (ORDER_ID)");
    EXPECT_NE(functionAt, std::string::npos) << sql;
    EXPECT_NE(schemeAt, std::string::npos) << sql;
    EXPECT_NE(tableAt, std::string::npos) << sql;
    // Each is created before what stands on it.
    EXPECT_LT(functionAt, schemeAt);
    EXPECT_LT(schemeAt, tableAt);
}


// A SQL Server table's text, image and filestream data placed, its data
// compression and system versioning set on its page in the program: each
// one change, and the saved model's create script, written by
// quillmarsh-ddl, holds them as SQL Server's grammar has them:
//   CREATE TABLE ... [ON ...] [TEXTIMAGE_ON filegroup] [FILESTREAM_ON filegroup]
//     [WITH (DATA_COMPRESSION = {NONE | ROW | PAGE}, SYSTEM_VERSIONING = ON [(HISTORY_TABLE = schema.name)])]
TEST_F(StoragePagesProgramTest, ASqlServerTablesStorageOptionsSetOnItsPageAreWrittenSo) {
    model_ = examplePath("orders-sqlserver.nbx");
    start({model_});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* lobs = makeInRoot(192, "FG_LOBS");
    opf::object* stream = makeInRoot(192, "FG_STREAM");
    ASSERT_NE(lobs, nullptr);
    ASSERT_NE(stream, nullptr);
    {
        // A text column and a filestream column: only then does the table
        // keep such data apart.
        opf::transaction_object fixture(currentModel(), "Fixture Columns");
        ASSERT_TRUE(stream->set_property(756, opf::bool_property(true)));
        opf::object* text = nullptr;
        opf::object* binary = nullptr;
        for (opf::object* candidate : currentModel()->as_object()->children()) {
            if (candidate->type() == 55 && opf::object_name(candidate) == "text") text = candidate;
            if (candidate->type() == 55 && opf::object_name(candidate) == "varbinary") binary = candidate;
        }
        ASSERT_NE(text, nullptr);
        ASSERT_NE(binary, nullptr);
        opf::object* notes = opf::framework::instance().create_object(7, orders);
        ASSERT_TRUE(notes->set_property(1, opf::string_property("NOTES")));
        ASSERT_TRUE(notes->set_property(236, opf::reference_property(text)));
        opf::object* scan = opf::framework::instance().create_object(7, orders);
        ASSERT_TRUE(scan->set_property(1, opf::string_property("SCAN")));
        ASSERT_TRUE(scan->set_property(236, opf::reference_property(binary)));
        ASSERT_TRUE(scan->set_property(874, opf::long_long_property(-1)));
        ASSERT_TRUE(scan->set_property(761, opf::bool_property(true)));
        ASSERT_TRUE(fixture.commit());
    }
    auto* page = openPageOf<pages::CPPTable>(orders, 1494);
    ASSERT_NE(page, nullptr);
    clickEntry(qobject_cast<QComboBox*>(page->control(pages::CPPTable::textImageCombo)), "FG_LOBS");
    clickEntry(qobject_cast<QComboBox*>(page->control(pages::CPPTable::filestreamCombo)), "FG_STREAM");
    EXPECT_EQ(nbx::NBXObject::referenceProp(orders, 738), lobs);
    EXPECT_EQ(nbx::NBXObject::referenceProp(orders, 757), stream);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    auto* page2 = qobject_cast<QRadioButton*>(page->control(pages::CPPTable::compressionPage));
    ASSERT_NE(page2, nullptr);
    QTest::mouseClick(page2, Qt::LeftButton, {}, QPoint(8, page2->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, 1350, -1), 2);
    auto* versioned = qobject_cast<QCheckBox*>(page->control(pages::CPPTable::systemVersionedBox));
    ASSERT_NE(versioned, nullptr);
    QTest::mouseClick(versioned, Qt::LeftButton, {}, QPoint(8, versioned->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(opf::value_of<bool>(*orders, 1385, false));
    screenshot("program-storage-sqlserver-table-options");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(versioned->checkState(), Qt::Unchecked) << "the page follows undo";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(versioned->checkState(), Qt::Checked) << "and redo";

    const std::string sql = saveAndGenerate();
    if (HasFailure()) return;
    const std::size_t create = sql.find("CREATE TABLE ORDERS");
    ASSERT_NE(create, std::string::npos) << sql;
    const std::size_t end = sql.find("\r\ngo", create);
    const std::string statement = sql.substr(create, end == std::string::npos ? std::string::npos : end - create);
    EXPECT_NE(statement.find("\r\nTEXTIMAGE_ON FG_LOBS"), std::string::npos) << statement;
    EXPECT_NE(statement.find("\r\nFILESTREAM_ON FG_STREAM"), std::string::npos) << statement;
    EXPECT_NE(statement.find("DATA_COMPRESSION = PAGE"), std::string::npos) << statement;
    EXPECT_NE(statement.find("SYSTEM_VERSIONING = ON"), std::string::npos) << statement;
}

// The tablespace page in the program for DB2 and Oracle: a bufferpool picked
// in the grid is one change, applied once; a type is one change the rows
// follow. (The forward script leaves tablespaces to an option set; their
// create texts are the front ends' reviewed goldens.)
TEST_F(StoragePagesProgramTest, ABufferpoolPickedOnTheDb2TablespacePageIsOneChange) {
    model_ = examplePath("orders-db2.nbx");
    start({model_});
    opf::object* pool = makeInRoot(19, "BP_8K");
    opf::object* space = makeInRoot(37, "TS_DB2");
    ASSERT_NE(space, nullptr);
    ASSERT_NE(openTablespace("TS_DB2"), nullptr);
    opf::transaction_names before;
    currentModel()->undo_names(before, 1000);
    chooseInRow(951, "BP_8K");
    opf::transaction_names after;
    currentModel()->undo_names(after, 1000);
    EXPECT_EQ(after.size(), before.size() + 1) << "set once";
    EXPECT_EQ(lastUndoName(), "Change Bufferpool");
    EXPECT_EQ(nbx::NBXObject::referenceProp(space, 951), pool);
    screenshot("program-storage-db2-tablespace");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(space->has_local_property(951));
    EXPECT_NE(row(951)->text(CPropEditGrid2::valueColumn), "BP_8K") << "the grid follows undo";
}

TEST_F(StoragePagesProgramTest, AnOracleTablespaceMadeTemporaryOnItsPageShowsItsGroupRow) {
    model_ = examplePath("orders-oracle.nbx");
    start({model_});
    opf::object* space = makeInRoot(37, "TS_TEMP");
    ASSERT_NE(space, nullptr);
    CPPTablespace* page = openTablespace("TS_TEMP");
    ASSERT_NE(page, nullptr);
    auto* temporary = qobject_cast<QRadioButton*>(page->control(CPPTablespace::temporaryButton));
    ASSERT_NE(temporary, nullptr);
    QTest::mouseClick(temporary, Qt::LeftButton, {}, QPoint(6, temporary->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Change Tablespace Type");
    EXPECT_EQ(opf::value_of<std::int32_t>(*space, 126, 0), 1);
    EXPECT_FALSE(row(748)->isHidden()) << "a temporary tablespace's GROUP";
    EXPECT_TRUE(row(127)->isHidden()) << "and no LOGGING";
}


// INDEX on an Oracle table's Physical page: one change, which the page's
// IOT rows follow through undo and redo; saved, the program's generator
// writes the table index organised (CREATE TABLE ... ORGANIZATION INDEX).
TEST_F(StoragePagesProgramTest, AnOracleTableMadeIndexOrganizedOnItsPhysicalPageIsWrittenSo) {
    model_ = examplePath("orders-oracle.nbx");
    start({model_});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    auto* page = openPageOf<CPPOracleTablePhysicalPP>(orders, CPPOracleTablePhysicalPP::dialog);
    ASSERT_NE(page, nullptr) << "the program registers the Oracle table's Physical page";
    grid_ = page->grid();
    EXPECT_EQ(row(432), nullptr) << "a heap table has no IOT rows";
    auto* index = qobject_cast<QRadioButton*>(page->control(CPPOracleTablePhysicalPP::indexButton));
    ASSERT_NE(index, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(index, Qt::LeftButton, {}, QPoint(6, index->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Change Table ORGANIZATION");
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, 371, 0), 2);
    EXPECT_NE(row(432), nullptr) << "MAPPING TABLE, of the IOT's own rows";
    EXPECT_NE(row(185), nullptr) << "PCTTHRESHOLD, of its primary-key index";
    screenshot("program-storage-oracle-table-iot");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_NE(opf::value_of<std::int16_t>(*orders, 371, 0), 2);
    EXPECT_EQ(row(432), nullptr) << "the page follows undo";
    EXPECT_FALSE(index->isChecked());
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, 371, 0), 2);
    EXPECT_NE(row(432), nullptr) << "and redo";
    EXPECT_TRUE(index->isChecked());

    const std::string sql = saveAndGenerate();
    if (HasFailure()) return;
    const std::size_t create = sql.find("CREATE TABLE ORDERS");
    ASSERT_NE(create, std::string::npos) << sql;
    const std::size_t end = sql.find(';', create);
    EXPECT_NE(sql.substr(create, end - create).find("\r\nORGANIZATION INDEX"), std::string::npos) << sql.substr(create, end - create);
}

// REVERSE ticked on an Oracle index's Physical page: one change that undo
// and redo take back and forth; saved, the program's generator writes the
// index's create statement with the clause (CREATE INDEX ... REVERSE).
TEST_F(StoragePagesProgramTest, AnOracleIndexMadeReverseKeyOnItsPhysicalPageIsWrittenSo) {
    model_ = examplePath("orders-oracle.nbx");
    start({model_});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* index = nullptr;
    {
        opf::transaction_object fixture(currentModel(), "Fixture Index");
        index = opf::framework::instance().create_object(11, orders);
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(index->set_property(1, opf::string_property("ORDERS_BY_DAY")));
        ASSERT_NE(nbx::NBXIndexEdits::addMember(index, opf::child_by_name(orders, "ORDERED_ON", 7)), nullptr);
        ASSERT_TRUE(fixture.commit());
    }
    auto* page = openPageOf<COracleIndexPhysicalPP>(index, physicalDialog);
    ASSERT_NE(page, nullptr) << "the program registers the Oracle index's Physical page";
    grid_ = page->grid();
    ASSERT_NE(row(182), nullptr) << "REVERSE";
    ASSERT_TRUE(grid_->isItemEditable(row(182)));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    // The category clicked is described in the pane below the grid.
    QTreeWidgetItem* category = grid_->topLevelItem(0);
    ASSERT_NE(category, nullptr);
    const QRect at = grid_->visualItemRect(category);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, QPoint(at.left() + 30, at.center().y()));
    QApplication::processEvents();
    ASSERT_NE(page->descriptionPane(), nullptr);
    QTextDocument described;
    described.setHtml(page->descriptionPane()->text());
    EXPECT_EQ(described.toPlainText().toStdString(),
              "Physical Properties\nrelate to the treatment of extents and segments and to the storage "
              "characteristics of the index");
    tickRow(182);
    EXPECT_EQ(lastUndoName(), "Set REVERSE");
    EXPECT_TRUE(opf::value_of<bool>(*index, 182, false));
    screenshot("program-storage-oracle-index-reverse");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(index->has_local_property(182)) << "undo takes the change back";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*index, 182, false)) << "and redo makes it again";

    const std::string sql = saveAndGenerate();
    if (HasFailure()) return;
    const std::size_t create = sql.find("INDEX ORDERS_BY_DAY ON");
    ASSERT_NE(create, std::string::npos) << sql;
    const std::size_t end = sql.find(';', create);
    // Oracle's CREATE INDEX grammar puts REVERSE among the index attributes,
    // after the column list.
    EXPECT_NE(sql.substr(create, end - create).find(")\r\nREVERSE"), std::string::npos)
        << sql.substr(create, end - create);
}

TEST_F(StoragePagesProgramTest, APostgreSqlTablespacesOwnerPickedOnItsPageIsOneUndoableChange) {
    model_ = examplePath("orders-postgresql.nbx");
    start({model_});
    opf::object* owner = makeInRoot(193, "ts_owner");
    ASSERT_NE(owner, nullptr);
    opf::object* space = makeInRoot(37, "TS_PG");
    ASSERT_NE(space, nullptr);
    CPPTablespace* page = openTablespace("TS_PG");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->templateId(), CPPTablespace::postgreSqlTemplate);
    auto* owners = qobject_cast<QComboBox*>(page->control(CPPTablespace::ownerCombo));
    ASSERT_NE(owners, nullptr) << "a PostgreSQL tablespace's page has its Owner";
    clickEntry(owners, "ts_owner");
    EXPECT_EQ(nbx::NBXObject::referenceProp(space, 928), owner);
    const std::string changed = lastUndoName();
    EXPECT_FALSE(changed.empty());
    screenshot("program-storage-postgresql-tablespace");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(space, 928), nullptr);
    EXPECT_NE(owners->currentText(), "ts_owner") << "the page follows undo";
    EXPECT_NE(lastUndoName(), changed) << "one step undid it";
}

TEST_F(StoragePagesProgramTest, AnOracleProfilesLimitPickedOnItsPageIsStoredAsItsText) {
    model_ = examplePath("orders-oracle.nbx");
    start({model_});
    opf::object* profile = makeInRoot(345, "P_APP");
    ASSERT_NE(profile, nullptr);
    clickObjectPath({"Security", "Profile", "P_APP"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPOracleProfile::dialog));
    auto* page = dynamic_cast<CPPOracleProfile*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "the program registers the profile page";
    auto* lifeTime = qobject_cast<QComboBox*>(page->control(2495));
    ASSERT_NE(lifeTime, nullptr);
    const int at = lifeTime->findText("UNLIMITED");
    ASSERT_GE(at, 0);
    lifeTime->setCurrentIndex(at);
    emit lifeTime->activated(at);
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::string>(*profile, 1366), "UNLIMITED");
    EXPECT_EQ(lastUndoName(), "Change PASSWORD_LIFE_TIME");
}


TEST_F(StoragePagesProgramTest, ADb2zOSDatabasesBufferpoolPickedOnItsPageIsSet) {
    model_ = examplePath("orders-db2zos.nbx");
    start({model_});
    opf::object* pool = makeInRoot(19, "BP8K0");
    opf::object* database = makeInRoot(236, "DB_SALES");
    ASSERT_NE(database, nullptr);
    clickObjectPath({"Storage", "Database", "DB_SALES"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPDB2zOSDatabase::dialog));
    auto* page = dynamic_cast<CPPDB2zOSDatabase*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "the program registers the DB2 for z/OS database page";
    auto* pools = qobject_cast<QComboBox*>(page->control(1770));
    ASSERT_NE(pools, nullptr);
    const int at = pools->findText("BP8K0");
    ASSERT_GE(at, 0);
    pools->setCurrentIndex(at);
    emit pools->activated(at);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(database, 951), pool);
}


// The DB2 table page in the program: Organize By and a storage row set on
// the table's "Physical" page, each one change that undo and redo follow;
// the saved model's create script writes the row's clause, as DB2's CREATE
// TABLE grammar places it after the column list ("VALUE COMPRESSION").
TEST_F(StoragePagesProgramTest, ADb2TableOrganisedAndStoredOnItsPhysicalPageIsScriptedWithIt) {
    model_ = examplePath("orders-db2.nbx");
    start({model_});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(clickObject(orders));
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(pages::storage::CPPDB2TablePhysical::dialog));
    QApplication::processEvents();
    auto* page = dynamic_cast<pages::storage::CPPDB2TablePhysical*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "the program registers the DB2 table's Physical page";
    grid_ = page->grid();
    ASSERT_NE(grid_, nullptr);

    auto* byKey = qobject_cast<QRadioButton*>(page->control(pages::storage::CPPDB2TablePhysical::keySequenceButton));
    ASSERT_NE(byKey, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    // A radio button takes a click on its mark and caption.
    QTest::mouseClick(byKey, Qt::LeftButton, {}, QPoint(8, byKey->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, 371, 0), 6);
    EXPECT_EQ(lastUndoName(), "Change Table ORGANIZATION");
    EXPECT_TRUE(page->control(pages::storage::CPPDB2TablePhysical::overflowGroup)->isVisibleTo(page));
    screenshot("program-storage-db2-table-physical");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, 371, 0), 1) << "a table's own default: no organisation";
    EXPECT_FALSE(byKey->isChecked()) << "the page follows undo";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_TRUE(byKey->isChecked()) << "and redo";

    tickRow(898);
    EXPECT_EQ(shown(orders, 898), "True");
    const std::string script = saveAndGenerate();
    const std::size_t create = script.find("CREATE TABLE ORDERS");
    ASSERT_NE(create, std::string::npos) << script;
    const std::size_t end = script.find(';', create);
    const std::string statement = script.substr(create, end == std::string::npos ? std::string::npos : end - create);
    EXPECT_NE(statement.find("\r\nVALUE COMPRESSION"), std::string::npos) << statement;
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(row(898)->checkState(CPropEditGrid2::valueColumn), Qt::Unchecked) << "the grid follows undo";
}

// The DB2 for z/OS tablespace page in the program: a number typed, VCAT
// chosen in place of the model's default STOGROUP and a catalog picked are
// each one change; undo takes them back and the page follows, redo brings
// them again.
TEST_F(StoragePagesProgramTest, ADb2zOSTablespacesPartitionsAndUsingClauseAreEditedOnItsPageAndUndone) {
    model_ = examplePath("orders-db2zos.nbx");
    start({model_});
    opf::object* catalog = makeInRoot(237, "CAT_ZOS");
    opf::object* space = makeInRoot(37, "TS_ZOS");
    ASSERT_NE(space, nullptr);
    auto* page = openPageOf<CPPTablespace>(space, CPPTablespace::otherTemplate);
    ASSERT_NE(page, nullptr) << "the program registers the z/OS tablespace page";
    EXPECT_EQ(page->templateId(), CPPTablespace::db2zOSTemplate);
    auto* partitions = qobject_cast<QLineEdit*>(page->control(1876));
    ASSERT_NE(partitions, nullptr) << "Num Partitions";
    typeInto(partitions, "12");
    EXPECT_EQ(opf::value_of<std::int16_t>(*space, 1009, 0), 12);
    EXPECT_EQ(lastUndoName(), "Change Num Partitions");
    auto* stogroup = qobject_cast<QRadioButton*>(page->control(1696));
    auto* vcat = qobject_cast<QRadioButton*>(page->control(1775));
    auto* catalogs = qobject_cast<QComboBox*>(page->control(1737));
    auto* groups = qobject_cast<QComboBox*>(page->control(1738));
    ASSERT_TRUE(stogroup != nullptr && vcat != nullptr && catalogs != nullptr && groups != nullptr);
    EXPECT_TRUE(stogroup->isChecked()) << "the model's default USING STOGROUP";
    QTest::mouseClick(vcat, Qt::LeftButton, {}, QPoint(6, vcat->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*space, 990, 0), 1) << "VCAT";
    EXPECT_TRUE(catalogs->isVisible());
    EXPECT_FALSE(groups->isVisible());
    clickEntry(catalogs, "CAT_ZOS");
    EXPECT_EQ(nbx::NBXObject::referenceProp(space, 991), catalog);
    screenshot("program-storage-db2zos-tablespace");
    for (int i = 0; i < 3; ++i) currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(space->has_local_property(991));
    EXPECT_FALSE(space->has_local_property(990));
    EXPECT_FALSE(space->has_local_property(1009));
    EXPECT_TRUE(stogroup->isChecked()) << "the page follows undo";
    EXPECT_TRUE(groups->isVisible());
    EXPECT_FALSE(catalogs->isVisible());
    EXPECT_EQ(partitions->text(), "");
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(partitions->text(), "12") << "and redo";
    // See Also leads to the model's default database parameters.
    widgets::HyperlinkLabel* parameters = nullptr;
    for (auto* link : page->findChildren<widgets::HyperlinkLabel*>())
        if (link->text().contains("Default Database Parameters")) parameters = link;
    ASSERT_NE(parameters, nullptr) << "the link to the default database parameters";
    for (auto* category : page->findChildren<widgets::FormCategory*>())
        if (category->isAncestorOf(parameters) && !category->isExpanded()) category->header()->click();
    QApplication::processEvents();
    ASSERT_TRUE(parameters->isVisible());
    if (auto* scroll = page->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(parameters);
    screenshot("program-storage-db2zos-see-also");
    QTest::mouseClick(parameters, Qt::LeftButton, {}, QPoint(4, parameters->height() / 2));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(frame().observedSelection(), std::vector<opf::object*>{currentModel()->as_object()});
    ASSERT_NE(sheet().activePage(), nullptr);
    EXPECT_EQ(sheet().activePage()->templateId(), 550) << "the model's database page";
}

}  // namespace
}  // namespace qm::program
