// The partitioning and partition pages in the real window: the explorer's
// selection shows them in the Property Browser; the method chosen shows the
// groups of its database; every edit is one named transaction that undo and
// redo restore; a refused edit rolls back and is shown back; the lists move
// their items as the model changes; the bounds go into the model as typed.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "selection/selection_request.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/table_organization.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "key_entry_page.h"
#include "partition_lists.h"
#include "partition_page.h"
#include "partition_physical_page.h"
#include "partitioning_page.h"
#include "partitioning_pages.h"
#include "page_driving.h"
#include "support/window_fixture.h"

namespace qm::pages::partitioning {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t kType = 381;
constexpr std::uint32_t kQuantity = 388;
constexpr std::uint32_t kDistributeBy = 895;
constexpr std::uint32_t kDistributionKey = 896;
constexpr std::uint32_t kSqlDdl = 191;

using testing::chooseItem;
using testing::clickBox;
using testing::controlOf;

class PartitioningPagesTest : public testing::LeaveWaysTest<WindowTest> {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerPartitioningPages();
        WindowTest::SetUp();
    }

    void click(const QStringList& path) {
        clickObjectPath(path);
        QApplication::processEvents();
    }
    template <class Page>
    Page* page(const QString& caption) {
        return testing::pageOf<Page>(frame(), caption);
    }
    COracleTablePartitionPP* partitioningOf(const QString& table) {
        click({"Tables", table});
        return page<COracleTablePartitionPP>("Partitioning");
    }
    static std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids)
            if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
        return out;
    }
    static void choose(QComboBox* combo, const QString& item) { chooseItem(combo, item); }
    static QStringList comboItems(QComboBox* combo) { return testing::itemsOf(combo); }
    void typeInto(QLineEdit* edit, const QString& text) { testing::typeText(frame(), edit, text); }
    // Clicks the item of the list with that text, then the button.
    static void pickAndPress(QTreeWidget* list, const QString& text, QAbstractButton* button) {
        ASSERT_NE(list, nullptr);
        ASSERT_NE(button, nullptr);
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        QApplication::processEvents();
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static QStringList itemsOf(QTreeWidget* list) {
        QStringList out;
        for (int i = 0; list != nullptr && i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    // Opens the cell's editor as a double click does; the combo it shows.
    static QComboBox* cellEditor(QTableWidget* grid, int row, int column) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last cell's editor goes
        if (row >= 0) grid->editItem(grid->item(row, column));
        for (QComboBox* editor : grid->findChildren<QComboBox*>())
            if (editor->isVisible()) return editor;
        return nullptr;
    }
    // Types the text into the open cell editor and ends it with Return.
    static void typeCell(QComboBox* editor, const QString& text) {
        ASSERT_NE(editor, nullptr);
        editor->setEditText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    static QStringList names(const std::vector<opf::object*>& objects) {
        QStringList out;
        for (const opf::object* o : objects) out << QString::fromStdString(opf::object_name(o));
        return out;
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
    static std::int16_t typeOf(const opf::object* t) { return nbx::NBXPartitionable::partitionType(t); }
    opf::object* column(const std::string& table, const std::string& name) const {
        return opf::child_by_name(tableNamed(table), name, nbx::meta_type::column);
    }
    // The table partitioned by the method, with a new partition shown on its page.
    CPPPartition* newPartitionPage(const char* method, bool withKeyColumn);

};

// The model refuses the changes the rule names, as a hook of its would.
class Veto : public opf::observer {
public:
    explicit Veto(std::function<bool(const opf::message&)> refuses) : refuses_(std::move(refuses)) {}
    bool notify(opf::subject&, const opf::message& msg) override { return !msg.flag_a() || !refuses_(msg); }

private:
    std::function<bool(const opf::message&)> refuses_;
};

bool changesProperty(const opf::message& msg, std::uint32_t id) {
    const opf::property_change_message* change = msg.as_property_change();
    return change != nullptr && change->property_id() == id;
}

bool addsChildOfType(const opf::message& msg, std::uint32_t type) {
    const opf::child_add_message* added = msg.as_child_add();
    return added != nullptr && added->child() != nullptr && added->child()->type() == type;
}

// Per database and method: the controls the page must show and those it
// must hide once the method is chosen.
struct MethodCase {
    const char* file;
    const char* table;
    const char* method;
    const char* submethod;  // null: none chosen
    int templateId;
    std::vector<int> shown;
    std::vector<int> hidden;
};

// 1296 key column or expression, 1248/1249 key lists, 1001 subpartition
// type, 1007 its quantity, 1299 by quantity, 1006 quantity, 1126 LINEAR,
// 1300 subpartition expression, 1252 STORE IN, 1255 OVERFLOW, 1710 DB2
// tablespaces, 1714 distribute by hash, 1250 distribution key.
const MethodCase kMethods[] = {
    {"orders-mysql.nbx", "PRODUCT", "RANGE", nullptr, 1444, {1296, 1001}, {1248, 1249, 1006, 1007, 1126, 1299, 1300}},
    {"orders-mysql.nbx", "PRODUCT", "RANGE", "HASH", 1444, {1296, 1001, 1007, 1127, 1300}, {1248, 1254, 1126}},
    {"orders-mysql.nbx", "PRODUCT", "LIST", "KEY", 1444, {1296, 1001, 1007, 1127, 1254, 1256}, {1248, 1300}},
    {"orders-mysql.nbx", "PRODUCT", "KEY", nullptr, 1444, {1248, 1249, 1126, 1299}, {1001, 1006}},
    {"orders-mysql.nbx", "PRODUCT", "HASH", nullptr, 1444, {1296, 1126, 1299}, {1248, 1001, 1006}},
    {"orders-oracle.nbx", "ORDERS", "RANGE", nullptr, 605, {1248, 1249, 1001}, {1126, 1006, 1299, 1300}},
    {"orders-oracle.nbx", "ORDERS", "RANGE", "HASH", 605, {1248, 1001, 1254, 1256, 1007}, {1006, 1299}},
    {"orders-oracle.nbx", "ORDERS", "LIST", nullptr, 605, {1001}, {1248, 1249, 1126, 1299}},
    {"orders-oracle.nbx", "ORDERS", "HASH", nullptr, 605, {1248, 1249, 1299}, {1001, 1006}},
    // The distribution key waits for DISTRIBUTE BY HASH.
    {"orders-db2.nbx", "ORDERS", "RANGE", nullptr, 1570, {1248, 1249, 1710, 1709, 1714, 1711}, {1250, 1251}},
};

TEST_F(PartitioningPagesTest, TheMethodChosenShowsTheGroupsOfItsDatabase) {
    for (const MethodCase& c : kMethods) {
        SCOPED_TRACE(std::string(c.file) + " " + c.method + " " + (c.submethod != nullptr ? c.submethod : ""));
        start({examplePath(c.file)});
        COracleTablePartitionPP* p = partitioningOf(c.table);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->dialogId(), 605);
        EXPECT_EQ(p->templateId(), c.templateId);
        choose(controlOf<QComboBox>(p, 1000), c.method);
        EXPECT_EQ(controlOf<QComboBox>(p, 1000)->currentText().toStdString(), c.method);
        if (c.submethod != nullptr) choose(controlOf<QComboBox>(p, 1001), c.submethod);
        EXPECT_EQ(shownOf(p, c.shown), c.shown);
        EXPECT_EQ(shownOf(p, c.hidden), std::vector<int>{});
        screenshot(QString("partitioning-%1-%2%3")
                       .arg(QString(c.file).section('.', 0, 0), c.method, c.submethod != nullptr ? c.submethod : ""));
    }
}

TEST_F(PartitioningPagesTest, TheTypeComboOffersTheMethodsOfTheDatabase) {
    struct Case {
        const char* file;
        QStringList methods;
    };
    const Case cases[] = {
        {"orders-mysql.nbx", {"<None>", "RANGE", "LIST", "HASH", "KEY"}},
        {"orders-oracle.nbx", {"<None>", "RANGE", "LIST", "HASH"}},
        {"orders-db2.nbx", {"<None>", "RANGE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        COracleTablePartitionPP* p = partitioningOf("ORDERS");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(comboItems(controlOf<QComboBox>(p, 1000)), c.methods);
    }
    // DB2 for z/OS: the method is fixed (its tablespaces partition), the interval edit hidden.
    start({examplePath("orders-db2zos.nbx")});
    COracleTablePartitionPP* zOS = partitioningOf("ORDERS");
    ASSERT_NE(zOS, nullptr);
    EXPECT_EQ(zOS->templateId(), 1732);
    EXPECT_EQ(comboItems(controlOf<QComboBox>(zOS, 1000)), (QStringList{"<None>", "RANGE", "SIZE"}));
    EXPECT_FALSE(controlOf<QComboBox>(zOS, 1000)->isEnabled());
    EXPECT_TRUE(shownOf(zOS, {1704, 1670}).empty());
    // SQL Server partitions a table through its partition scheme, not on this page.
    start({examplePath("orders-sqlserver.nbx")});
    click({"Tables", "ORDERS"});
    CnubixPropSheet* sheet = testing::sheetOf(frame());
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(testing::tabsOf(*sheet).contains("Partitioning")) << testing::tabsOf(*sheet).join(',').toStdString();
}

TEST_F(PartitioningPagesTest, AMethodIsOneEditThatUndoAndRedoRestore) {
    start({examplePath("orders-mysql.nbx")});
    COracleTablePartitionPP* p = partitioningOf("PRODUCT");
    ASSERT_NE(p, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    auto* type = controlOf<QComboBox>(p, 1000);
    choose(type, "HASH");
    EXPECT_EQ(typeOf(product), 3);
    EXPECT_EQ(lastUndoName(), "Change Partitioning Type");
    // Quantity shows once By Quantity is checked; the number is stored.
    EXPECT_TRUE(shownOf(p, {1006}).empty());
    clickBox(controlOf<QCheckBox>(p, 1299));
    EXPECT_EQ(shownOf(p, {1006}), std::vector<int>{1006});
    typeInto(controlOf<QLineEdit>(p, 1006), "4x2");  // the letter is not taken
    EXPECT_EQ(nbx::NBXObject::longProp(product, kQuantity), 42);
    undo();
    EXPECT_FALSE(product->read_property(kQuantity));
    EXPECT_EQ(controlOf<QLineEdit>(p, 1006)->text(), "");
    undo();
    EXPECT_TRUE(shownOf(p, {1006}).empty());
    undo();
    EXPECT_EQ(typeOf(product), 0);
    EXPECT_EQ(type->currentIndex(), -1);
    redo();
    EXPECT_EQ(typeOf(product), 3);
    EXPECT_EQ(type->currentText(), "HASH");
    // "<None>" removes the method.
    choose(type, "<None>");
    EXPECT_EQ(typeOf(product), 0);
    EXPECT_FALSE(currentModel()->in_transaction());
}

TEST_F(PartitioningPagesTest, ARefusedEditRollsBackAndShowsTheModelsValue) {
    start({examplePath("orders-mysql.nbx")});
    COracleTablePartitionPP* p = partitioningOf("PRODUCT");
    ASSERT_NE(p, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    choose(controlOf<QComboBox>(p, 1000), "RANGE");
    const std::string before = lastUndoName();
    struct Case {
        const char* name;
        std::function<bool(const opf::message&)> refuses;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"the method", [](const opf::message& m) { return changesProperty(m, kType); },
         [&] { choose(controlOf<QComboBox>(p, 1000), "LIST"); }},
        {"the expression's child",
         [](const opf::message& m) { return addsChildOfType(m, nbx::meta_type::table_partition_expression); },
         [&] { typeInto(controlOf<QComboBox>(p, 1296)->lineEdit(), "PRODUCT_ID DIV 5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Veto veto(c.refuses);
        opf::object* guarded = product;
        ASSERT_TRUE(guarded->attach(&veto));
        c.edit();
        EXPECT_TRUE(guarded->detach(&veto));
        EXPECT_FALSE(currentModel()->in_transaction()) << "the refused edit left its transaction open";
        EXPECT_EQ(lastUndoName(), before);
        EXPECT_EQ(typeOf(product), 1);
        EXPECT_EQ(controlOf<QComboBox>(p, 1000)->currentText(), "RANGE");
        EXPECT_EQ(nbx::NBXPartitionable::partitionExpression(product), nullptr);
    }
}

TEST_F(PartitioningPagesTest, ATypedExpressionIsKeptAsTypedAndAPickedColumnIsTheKey) {
    start({examplePath("orders-mysql.nbx")});
    COracleTablePartitionPP* p = partitioningOf("PRODUCT");
    ASSERT_NE(p, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    choose(controlOf<QComboBox>(p, 1000), "RANGE");
    QComboBox* expression = controlOf<QComboBox>(p, 1296);
    EXPECT_EQ(comboItems(expression), (QStringList{"PRODUCT_ID", "TITLE"}));
    const QString typed = "PRODUCT_ID  DIV 10";
    typeInto(expression->lineEdit(), typed);
    const opf::object* child = nbx::NBXPartitionable::partitionExpression(product);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*child, kSqlDdl), typed.toStdString());
    EXPECT_EQ(lastUndoName(), "Change Partition Expression");
    undo();
    EXPECT_EQ(nbx::NBXPartitionable::partitionExpression(product), nullptr);
    EXPECT_EQ(expression->currentText(), "");
    redo();
    EXPECT_EQ(expression->currentText(), typed);
    choose(expression, "PRODUCT_ID");
    EXPECT_EQ(nbx::NBXPartitionable::partitioningKeyColumn(product), column("PRODUCT", "PRODUCT_ID"));
    EXPECT_EQ(expression->currentText(), "PRODUCT_ID");
}

TEST_F(PartitioningPagesTest, KeyColumnsMoveBetweenTheListsAndUndoPutsThemBack) {
    start({examplePath("orders-oracle.nbx")});
    COracleTablePartitionPP* p = partitioningOf("ORDERS");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tabImage(), 61) << "the partitioning picture on its tab";
    {
        CnubixPropSheet* tabs = pages::testing::sheetOf(frame());
        ASSERT_NE(tabs, nullptr);
        EXPECT_FALSE(tabs->tabIcon(tabs->indexOf(p)).isNull()) << "the tab shows its picture";
    }
    opf::object* orders = tableNamed("ORDERS");
    choose(controlOf<QComboBox>(p, 1000), "RANGE");
    auto* available = controlOf<QTreeWidget>(p, 1248);
    auto* chosen = controlOf<QTreeWidget>(p, 1249);
    const QStringList allColumns = itemsOf(available);
    ASSERT_GE(allColumns.size(), 3) << allColumns.join(',').toStdString();
    const QString first = allColumns[0], second = allColumns[1];
    pickAndPress(available, second, controlOf<QAbstractButton>(p, 1078));
    EXPECT_EQ(lastUndoName(), "Add Column to Partition Key");
    // The added column stays selected once the lists have followed the
    // change, and Remove acts on it.
    const auto selectedIn = [](QTreeWidget* list) {
        QStringList out;
        for (const QTreeWidgetItem* item : list->selectedItems()) out << item->text(0);
        return out;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return itemsOf(chosen) == QStringList{second}; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedIn(chosen), (QStringList{second}));
    EXPECT_TRUE(controlOf<QAbstractButton>(p, 2126)->isEnabled());
    pickAndPress(available, first, controlOf<QAbstractButton>(p, 1078));
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedIn(chosen), (QStringList{first}));
    EXPECT_TRUE(controlOf<QAbstractButton>(p, 2126)->isEnabled());
    EXPECT_EQ(itemsOf(chosen), (QStringList{second, first}));
    EXPECT_EQ(names(nbx::NBXPartitionable::partitionKeyColumns(orders)), (QStringList{second, first}));
    EXPECT_FALSE(itemsOf(available).contains(first));
    // The selected last entry moves up; Up is off for the first.
    pickAndPress(chosen, first, controlOf<QAbstractButton>(p, 2127));
    EXPECT_EQ(lastUndoName(), "Move Partition Key Column Up");
    EXPECT_EQ(names(nbx::NBXPartitionable::partitionKeyColumns(orders)), (QStringList{first, second}));
    EXPECT_EQ(itemsOf(chosen), (QStringList{first, second}));
    EXPECT_FALSE(controlOf<QAbstractButton>(p, 2127)->isEnabled());
    undo();
    EXPECT_EQ(itemsOf(chosen), (QStringList{second, first}));
    undo();
    // Back at its place in column order.
    EXPECT_EQ(itemsOf(chosen), (QStringList{second}));
    EXPECT_EQ(itemsOf(available).indexOf(first), 0);
    redo();
    EXPECT_EQ(itemsOf(chosen), (QStringList{second, first}));
    pickAndPress(chosen, second, controlOf<QAbstractButton>(p, 2126));
    EXPECT_EQ(lastUndoName(), "Remove Column from Partition Key");
    EXPECT_EQ(itemsOf(chosen), (QStringList{first}));
    EXPECT_EQ(itemsOf(available).indexOf(second), 0);
    // A refused Add rolls back: no entry, no open transaction, the lists as they were.
    Veto veto([](const opf::message& m) { return addsChildOfType(m, nbx::meta_type::partitioning_key_column); });
    ASSERT_TRUE(orders->attach(&veto));
    const QStringList availableBefore = itemsOf(available);
    pickAndPress(available, second, controlOf<QAbstractButton>(p, 1078));
    EXPECT_TRUE(orders->detach(&veto));
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(lastUndoName(), "Remove Column from Partition Key");
    EXPECT_EQ(names(nbx::NBXPartitionable::partitionKeyColumns(orders)), (QStringList{first}));
    EXPECT_EQ(itemsOf(chosen), (QStringList{first}));
    EXPECT_EQ(itemsOf(available), availableBefore);
    screenshot("partitioning-oracle-key-lists");
}

TEST_F(PartitioningPagesTest, Db2DistributesByHashOverItsKeyColumns) {
    start({examplePath("orders-db2.nbx")});
    COracleTablePartitionPP* p = partitioningOf("ORDERS");
    ASSERT_NE(p, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    EXPECT_TRUE(shownOf(p, {1250, 1251}).empty());
    clickBox(controlOf<QCheckBox>(p, 1714));
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, kDistributeBy), 1);
    EXPECT_EQ(shownOf(p, {1250, 1251}), (std::vector<int>{1250, 1251}));
    auto* available = controlOf<QTreeWidget>(p, 1250);
    const QStringList columns = itemsOf(available);
    ASSERT_FALSE(columns.empty());
    pickAndPress(available, columns.front(), controlOf<QAbstractButton>(p, 1715));
    EXPECT_EQ(lastUndoName(), "Add Distribution Key Column");
    const opf::value_ref key = orders->read_property(kDistributionKey);
    ASSERT_NE(key.as_vector(), nullptr);
    EXPECT_EQ(key.as_vector()->size(), 1u);
    EXPECT_EQ(itemsOf(controlOf<QTreeWidget>(p, 1251)).size(), 1);
    undo();
    EXPECT_EQ(itemsOf(controlOf<QTreeWidget>(p, 1251)).size(), 0);
    EXPECT_EQ(itemsOf(available), columns);
    // Unchecking Hash removes the choice.
    clickBox(controlOf<QCheckBox>(p, 1714));
    EXPECT_FALSE(orders->read_property(kDistributeBy));
    screenshot("partitioning-db2");
}

// A partition of the table, made as the explorer's New makes it.
opf::object* newPartition(opf::object* table) {
    opf::transaction_object transaction(table->model(), "Create New Partition");
    opf::object* made = opf::framework::instance().create_object(nbx::meta_type::partition, table);
    return made != nullptr && transaction.commit() ? made : nullptr;
}

CPPPartition* PartitioningPagesTest::newPartitionPage(const char* method, bool withKeyColumn) {
    start({examplePath("orders-oracle.nbx")});
    COracleTablePartitionPP* p = partitioningOf("ORDERS");
    if (p == nullptr) return nullptr;
    choose(controlOf<QComboBox>(p, 1000), method);
    if (withKeyColumn) {
        const QStringList columns = itemsOf(controlOf<QTreeWidget>(p, 1248));
        if (columns.empty()) return nullptr;
        pickAndPress(controlOf<QTreeWidget>(p, 1248), columns.front(), controlOf<QAbstractButton>(p, 1078));
    }
    opf::object* partition = newPartition(tableNamed("ORDERS"));
    if (partition == nullptr) return nullptr;
    click({"Tables", "ORDERS", "Partitions", QString::fromStdString(opf::object_name(partition))});
    return page<CPPPartition>("Partition");
}

// The text typed in a MySQL partition expression or a partition's "Value:"
// is applied however the field is left, and the saved file holds it.
TEST_F(PartitioningPagesTest, ATypedExpressionOrBoundIsAppliedHoweverItsFieldIsLeft) {
    const std::vector<testing::TypedField> fields = {
        {"the partition expression", "PRODUCT_ID DIV 7",
         [this]() -> QWidget* {
             COracleTablePartitionPP* p = partitioningOf("PRODUCT");
             if (p == nullptr) return nullptr;
             choose(controlOf<QComboBox>(p, 1000), "RANGE");
             return controlOf<QComboBox>(p, 1296);
         },
         [](opf::model& m) {
             const opf::object* e = nbx::NBXPartitionable::partitionExpression(testing::tableIn(m, "PRODUCT"));
             return e != nullptr ? opf::value_of<std::string>(*e, kSqlDdl) : std::string("<none>");
         },
         "Change Partition Expression"},
        {"a partition's Value:", "271828",
         [this]() -> QWidget* {
             COracleTablePartitionPP* p = partitioningOf("PRODUCT");
             if (p == nullptr) return nullptr;
             choose(controlOf<QComboBox>(p, 1000), "RANGE");
             opf::object* partition = newPartition(tableNamed("PRODUCT"));
             if (partition == nullptr) return nullptr;
             click({"Tables", "PRODUCT", "Partitions", QString::fromStdString(opf::object_name(partition))});
             auto* shown = page<CPPPartition>("Partition");
             return shown != nullptr ? controlOf<QComboBox>(shown, 1471) : nullptr;
         },
         [](opf::model& m) {
             std::vector<opf::object*> partitions;
             opf::object* product = testing::tableIn(m, "PRODUCT");
             if (product != nullptr) opf::children_by_type(product, partitions, nbx::meta_type::partition);
             return partitions.empty() ? std::string("<none>") : opf::value_of<std::string>(*partitions.back(), 472);
         },
         "Change Range Value"},
    };
    testing::expectEveryLeaveApplies(leaveSession("orders-mysql.nbx"), fields);
}

// Escape alone discards the expression typed: the field shows the model's
// text again, and leaving it then changes nothing.
TEST_F(PartitioningPagesTest, EscapeDiscardsATypedExpression) {
    start({examplePath("orders-mysql.nbx")});
    COracleTablePartitionPP* p = partitioningOf("PRODUCT");
    ASSERT_NE(p, nullptr);
    choose(controlOf<QComboBox>(p, 1000), "RANGE");
    const std::string before = lastUndoName();
    QComboBox* expression = controlOf<QComboBox>(p, 1296);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(expression->lineEdit(), Qt::LeftButton);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClicks(keys, "PRODUCT_ID DIV 3");
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_EQ(expression->currentText(), "") << "the model's text again";
    QTest::keyClick(keys, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXPartitionable::partitionExpression(tableNamed("PRODUCT")), nullptr);
    EXPECT_EQ(lastUndoName(), before);
}

TEST_F(PartitioningPagesTest, TheBoundsOfAPartitionAreKeptAsTyped) {
    auto* page = newPartitionPage("RANGE", true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tabImage(), 61) << "the partition's picture on its tab";
    opf::object* partition = page->firstObject();
    const QStringList columns = names(nbx::NBXPartitionable::partitionKeyColumns(tableNamed("ORDERS")));
    ASSERT_EQ(columns.size(), 1);
    auto* grid = controlOf<QTableWidget>(page, 1295);
    ASSERT_TRUE(grid->isVisibleTo(page));
    EXPECT_TRUE(shownOf(page, {1284, 1471}).empty());
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), columns.front());
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Range Value");
    EXPECT_NEAR(grid->columnWidth(1), 2 * grid->columnWidth(0), 1) << "the bound is twice as wide as the key";
    // Typed text goes in as typed; the keyword is offered.
    const QString bound = "TO_DATE('2024-01-01', 'YYYY-MM-DD')";
    QComboBox* editor = cellEditor(grid, 0, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(comboItems(editor), QStringList{"MAXVALUE"});
    typeCell(editor, bound);
    EXPECT_EQ(lastUndoName(), "Change Range Value");
    const opf::value_ref values = partition->read_property(384);
    ASSERT_NE(values.as_vector(), nullptr);
    ASSERT_EQ(values.as_vector()->size(), 1u);
    EXPECT_EQ(opf::value_as<opf::string_property>(values.as_vector()->element_at(0))->value(), bound.toStdString());
    undo();
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    redo();
    EXPECT_EQ(grid->item(0, 1)->text(), bound);
    screenshot("partition-oracle-range");
    // Wider or narrower, the bound stays twice as wide as the key column.
    for (int width : {360, 620}) {
        grid->resize(width, grid->height());
        QApplication::processEvents();
        EXPECT_NEAR(grid->columnWidth(1), 2 * grid->columnWidth(0), 1) << width;
    }
}

TEST_F(PartitioningPagesTest, ListValuesAreAddedTypedAndMoved) {
    auto* page = newPartitionPage("LIST", false);
    ASSERT_NE(page, nullptr);
    opf::object* partition = page->firstObject();
    auto* grid = controlOf<QTableWidget>(page, 1284);
    ASSERT_TRUE(grid->isVisibleTo(page));
    EXPECT_TRUE(shownOf(page, {1295}).empty());
    const auto listValues = [&] {
        QStringList out;
        const opf::value_ref v = partition->read_property(386);
        if (const opf::vector_property* vector = v.as_vector())
            for (const opf::abstract_property* e : vector->elements())
                out << QString::fromStdString(opf::value_as<opf::string_property>(e)->value());
        return out;
    };
    for (const QString& value : {QString("'NORTH'"), QString("NULL")}) {
        QTest::mouseClick(controlOf<QAbstractButton>(page, 32938), Qt::LeftButton);
        QApplication::processEvents();
        QComboBox* editor = cellEditor(grid, -1, 0);
        ASSERT_NE(editor, nullptr) << "the new value's cell opens for typing";
        typeCell(editor, value);
    }
    EXPECT_EQ(listValues(), (QStringList{"'NORTH'", "NULL"}));
    // The second row moves up.
    grid->setCurrentCell(1, 0);
    grid->clearSelection();
    grid->item(1, 0)->setSelected(true);
    QApplication::processEvents();
    ASSERT_TRUE(controlOf<QAbstractButton>(page, 2127)->isEnabled());
    QTest::mouseClick(controlOf<QAbstractButton>(page, 2127), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Move List Value Up");
    EXPECT_EQ(listValues(), (QStringList{"NULL", "'NORTH'"}));
    EXPECT_EQ(grid->item(0, 0)->text(), "NULL");
    undo();
    EXPECT_EQ(grid->item(0, 0)->text(), "'NORTH'");
    // Remove takes the selected value.
    grid->setCurrentCell(0, 0);
    QTest::mouseClick(controlOf<QAbstractButton>(page, 32939), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Remove List Value");
    EXPECT_EQ(listValues(), QStringList{"NULL"});
    EXPECT_EQ(grid->rowCount(), 1);
    screenshot("partition-oracle-list");
}

// The table range partitioned by key entries naming its first two columns,
// made as the partitioning page makes them.
std::vector<opf::object*> newKeyEntries(opf::object* table) {
    opf::transaction_object transaction(table->model(), "Add Column to Partition Key");
    std::vector<opf::object*> entries;
    if (!table->set_property(kType, opf::short_property(1))) return {};
    const std::vector<opf::object*> columns = nbx::NBXPartitionable::leafColumns(table);
    for (std::size_t i = 0; i < 2 && i < columns.size(); ++i) {
        opf::object* entry =
            opf::framework::instance().create_object(nbx::meta_type::partitioning_key_column, table);
        if (entry == nullptr || !nbx::NBXPartitionable::setColumnOfEntry(entry, columns[i])) return {};
        entries.push_back(entry);
    }
    return transaction.commit() ? entries : std::vector<opf::object*>{};
}

// Per database: the groups the key entry page shows beside the link, and
// what each choice sets (on the first entry only, or on both selected).
TEST_F(PartitioningPagesTest, AKeyEntrysPageSetsItsNullOrderingAndSortOrder) {
    struct Click {
        int control;
        std::uint32_t property;
        bool value;
        bool firstOnly;
        const char* undoName;
    };
    struct Case {
        const char* file;
        std::vector<int> shown;
        std::vector<int> hidden;
        std::vector<Click> clicks;
    };
    const Case cases[] = {
        {"orders-oracle.nbx", {1699}, {1700, 1934, 1703}, {}},
        {"orders-db2.nbx",
         {1699, 1700, 1701, 1702},
         {1934, 1703},
         {{1702, 887, true, true, "Set Nulls Last"}, {1701, 887, false, true, "Set Nulls First"}}},
        {"orders-db2zos.nbx",
         {1699, 1934, 1703, 1704, 1705},
         {1700},
         {{1934, 887, true, false, "Change Partitioning Key Column Nulls Last"},
          {1705, 67, true, false, "Change Partitioning Key Column Descending"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* orders = tableNamed("ORDERS");
        const std::vector<opf::object*> entries = newKeyEntries(orders);
        ASSERT_EQ(entries.size(), 2u);
        // Both entries selected, as a link to them selects them.
        shell::SelectionRequest request;
        request.objects = &entries;
        frame().SelectObjects(request);
        QApplication::processEvents();
        auto* p = page<CPPPartitioningKeyColumn>("Partitioning Key Column");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->objects().size(), 2u);
        EXPECT_EQ(shownOf(p, c.shown), c.shown);
        EXPECT_EQ(shownOf(p, c.hidden), std::vector<int>{});
        EXPECT_TRUE(controlOf<QLabel>(p, 1699)->text().contains(
            QString::fromStdString(opf::object_name(nbx::NBXPartitionable::columnOfEntry(p->firstObject())))));
        for (const Click& k : c.clicks) {
            SCOPED_TRACE(k.control);
            const bool before = opf::value_of<bool>(*p->firstObject(), k.property);
            QWidget* w = controlOf<QWidget>(p, k.control);
            if (auto* box = qobject_cast<QCheckBox*>(w))
                clickBox(box);
            else if (auto* radio = qobject_cast<QAbstractButton*>(w)) {
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
                QApplication::processEvents();
            }
            EXPECT_EQ(lastUndoName(), k.undoName);
            opf::object* other = p->firstObject() == entries[0] ? entries[1] : entries[0];
            EXPECT_EQ(opf::value_of<bool>(*p->firstObject(), k.property), k.value);
            // The other entry keeps its value where only the first is set.
            EXPECT_EQ(opf::value_of<bool>(*other, k.property), k.firstOnly ? false : k.value);
            undo();
            EXPECT_EQ(opf::value_of<bool>(*p->firstObject(), k.property), before);
            redo();
        }
        screenshot(QString("partitioning-key-entry-%1").arg(QString(c.file).section('.', 0, 0)));
        // The link goes to the first entry's column.
        const opf::object* column = nbx::NBXPartitionable::columnOfEntry(p->firstObject());
        auto* link = controlOf<QLabel>(p, 1699);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(selectedName(), opf::object_name(column));
    }
}

// A partition's Physical page: Oracle's segment, physical-attribute and
// storage categories, MySQL's partition options; none for DB2 for z/OS.
TEST_F(PartitioningPagesTest, APartitionsPhysicalPageHoldsTheStorageOfItsDatabase) {
    struct Case {
        const char* file;
        const char* table;
        QStringList categories;  // empty: no Physical page
    };
    const Case cases[] = {
        {"orders-oracle.nbx", "ORDERS", {"Segment Attributes", "Physical Attributes", "Storage"}},
        {"orders-mysql.nbx", "PRODUCT", {"Physical Properties"}},
        {"orders-db2zos.nbx", "ORDERS", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* table = tableNamed(c.table);
        {
            opf::transaction_object transaction(currentModel(), "Change Partitioning Type");
            ASSERT_TRUE(table->set_property(kType, opf::short_property(1)));
            ASSERT_TRUE(transaction.commit());
        }
        opf::object* partition = newPartition(table);
        ASSERT_NE(partition, nullptr);
        const std::vector<opf::object*> one{partition};
        shell::SelectionRequest request;
        request.objects = &one;
        frame().SelectObjects(request);
        QApplication::processEvents();
        CnubixPropSheet* sheet = testing::sheetOf(frame());
        ASSERT_NE(sheet, nullptr);
        if (c.categories.isEmpty()) {
            EXPECT_FALSE(testing::tabsOf(*sheet).contains("Physical")) << testing::tabsOf(*sheet).join(',').toStdString();
            continue;
        }
        auto* physical = page<CPPOraclePartitionPhysProps>("Physical");
        ASSERT_NE(physical, nullptr);
        for (const QString& category : c.categories)
            EXPECT_NE(physical->rows().findCategory(category.toStdString()), -1) << category.toStdString();
        screenshot(QString("partition-physical-%1").arg(QString(c.file).section('.', 0, 0)));
    }
}

// A partition of an index-organised table: its overflow clause and its
// index partitions' compression instead of the segment categories; OVERFLOW
// shows the link to its overflow segment, named as the segment is.
TEST_F(PartitioningPagesTest, AnIotPartitionShowsItsOverflowClauseAndLinksToItsSegment) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    {
        opf::transaction_object transaction(currentModel(), "Set By Test");
        ASSERT_TRUE(table->set_property(371, opf::short_property(2)));
        ASSERT_TRUE(table->set_property(kType, opf::short_property(1)));
        ASSERT_TRUE(transaction.commit());
    }
    opf::object* partition = newPartition(table);
    ASSERT_NE(partition, nullptr);
    click({"Tables", "ORDERS", "Partitions", QString::fromStdString(opf::object_name(partition))});
    auto* physical = page<CPPOraclePartitionPhysProps>("Physical");
    ASSERT_NE(physical, nullptr);
    EXPECT_NE(physical->rows().findCategory("Index Org Partition Clause"), -1);
    EXPECT_NE(physical->rows().indexOfProperty(434), -1) << "OVERFLOW";
    for (const char* segmentCategory : {"Segment Attributes", "Physical Attributes"})
        EXPECT_EQ(physical->rows().findCategory(segmentCategory), -1) << segmentCategory;
    const std::vector<opf::object*> indexPartitions =
        nbx::NBXTableOrganization::associatedIndexPartitions({partition});
    EXPECT_EQ(physical->rows().findCategory("IOT - Index Properties") != -1, !indexPartitions.empty());
    auto* link = controlOf<QLabel>(physical, CPPOraclePartitionPhysProps::overflowLink);
    EXPECT_FALSE(link->isVisibleTo(physical)) << "no OVERFLOW, no link";
    {
        opf::transaction_object transaction(currentModel(), "Set By Test");
        ASSERT_TRUE(partition->set_property(434, opf::bool_property(true)));
        ASSERT_TRUE(transaction.commit());
    }
    QApplication::processEvents();
    EXPECT_TRUE(link->isVisibleTo(physical)) << "OVERFLOW shows the link";
    opf::object* segment = nbx::NBXTableOrganization::overflowStorage(partition);
    if (segment == nullptr) {
        opf::transaction_object transaction(currentModel(), "Add Overflow Storage");
        segment = opf::framework::instance().create_object(nbx::meta_type::overflow_storage, partition);
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(transaction.commit());
        QApplication::processEvents();
    }
    EXPECT_EQ(link->text().toStdString(), opf::object_name(segment));
    screenshot("partition-physical-oracle-iot");
}

// An Oracle partition of a RANGE-HASH table: its hash subpartitions' number
// and the tablespaces they are stored in.
TEST_F(PartitioningPagesTest, ACompositePartitionStoresItsHashSubpartitionsInTheChosenTablespaces) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* root = currentModel()->as_object();
    for (const char* name : {"TS_SLOW", "ts_fast"}) {
        opf::transaction_object transaction(currentModel(), "Create New Tablespace");
        opf::object* tablespace = opf::framework::instance().create_object(nbx::meta_type::tablespace, root);
        ASSERT_NE(tablespace, nullptr);
        ASSERT_TRUE(tablespace->set_property(1, opf::string_property(name)));
        ASSERT_TRUE(transaction.commit());
    }
    COracleTablePartitionPP* p = partitioningOf("ORDERS");
    ASSERT_NE(p, nullptr);
    choose(controlOf<QComboBox>(p, 1000), "RANGE");
    choose(controlOf<QComboBox>(p, 1001), "HASH");
    opf::object* partition = newPartition(tableNamed("ORDERS"));
    ASSERT_NE(partition, nullptr);
    click({"Tables", "ORDERS", "Partitions", QString::fromStdString(opf::object_name(partition))});
    auto* page = this->page<CPPPartition>("Partition");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->templateId(), 1446);
    auto* available = controlOf<QTreeWidget>(page, 1252);
    auto* chosen = controlOf<QTreeWidget>(page, 1253);
    // By name without regard to case.
    EXPECT_EQ(itemsOf(available), (QStringList{"ts_fast", "TS_SLOW"}));
    pickAndPress(available, "TS_SLOW", controlOf<QAbstractButton>(page, 1107));
    EXPECT_EQ(lastUndoName(), "Add Store In Tablespace");
    EXPECT_EQ(itemsOf(chosen), QStringList{"TS_SLOW"});
    EXPECT_EQ(itemsOf(available), QStringList{"ts_fast"});
    const opf::value_ref stored = partition->read_property(613);
    ASSERT_NE(stored.as_vector(), nullptr);
    EXPECT_EQ(stored.as_vector()->size(), 1u);
    undo();
    EXPECT_TRUE(itemsOf(chosen).isEmpty());
    EXPECT_EQ(itemsOf(available), (QStringList{"ts_fast", "TS_SLOW"}));
    typeInto(controlOf<QLineEdit>(page, 1007), "4");
    EXPECT_EQ(nbx::NBXObject::longProp(partition, 649), 4);
    screenshot("partition-oracle-composite");
}

// DB2's interval: applied when typed, only digits taken, nothing applied
// when the edit is merely entered and left.
TEST_F(PartitioningPagesTest, Db2sEveryAppliesOnlyWhenTypedAndTakesOnlyDigits) {
    start({examplePath("orders-db2.nbx")});
    COracleTablePartitionPP* p = partitioningOf("ORDERS");
    ASSERT_NE(p, nullptr);
    choose(controlOf<QComboBox>(p, 1000), "RANGE");
    // An interval needs one numeric or date key column.
    pickAndPress(controlOf<QTreeWidget>(p, 1248), "ORDER_ID", controlOf<QAbstractButton>(p, 1078));
    opf::object* partition = newPartition(tableNamed("ORDERS"));
    ASSERT_NE(partition, nullptr);
    click({"Tables", "ORDERS", "Partitions", QString::fromStdString(opf::object_name(partition))});
    auto* page = this->page<CPPPartition>("Partition");
    ASSERT_NE(page, nullptr);
    auto* every = controlOf<QLineEdit>(page, 1670);
    ASSERT_TRUE(every->isVisibleTo(page)) << "a DB2 partition takes an interval";
    EXPECT_FALSE(controlOf<QComboBox>(page, 1633)->isEnabled()) << "a duration follows an interval";
    const std::string before = lastUndoName();
    // Entered and left without typing: nothing changes.
    QTest::mouseClick(every, Qt::LeftButton);
    every->setFocus();
    controlOf<QLineEdit>(page, 1808)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), before);
    EXPECT_FALSE(partition->read_property(891));
    typeInto(every, "3 months");  // only the digit is taken
    EXPECT_EQ(opf::value_of<std::string>(*partition, 891), "3");
    EXPECT_EQ(lastUndoName(), "Change Every");
    // Entered and left again with a value: still nothing recorded.
    const std::uint32_t recorded = currentModel()->history_size();
    every->setFocus();
    controlOf<QLineEdit>(page, 1808)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(currentModel()->history_size(), recorded);
    choose(controlOf<QComboBox>(page, 1633), "MONTHS");
    EXPECT_EQ(opf::value_of<std::string>(*partition, 892), "MONTHS");
    // The empty first item deletes the duration.
    choose(controlOf<QComboBox>(page, 1633), "");
    EXPECT_FALSE(partition->read_property(892));
}

// A DB2 for z/OS tablespace's partition takes its USING, FREE and GBPCACHE
// storage on its page, bound by the binding engine; until it has its own it
// shows its tablespace's; each edit is one change that undo takes back.
TEST_F(PartitioningPagesTest, AZosPartitionsStorageIsSetOnItsPageAndFollowsUndo) {
    start({examplePath("orders-db2zos.nbx")});
    opf::object* root = currentModel()->as_object();
    opf::object* tablespace = nullptr;
    opf::object* group = nullptr;
    opf::object* partition = nullptr;
    {
        opf::transaction_object make(currentModel(), "Make By Test");
        tablespace = opf::framework::instance().create_object(nbx::meta_type::tablespace, root);
        ASSERT_NE(tablespace, nullptr);
        ASSERT_TRUE(tablespace->set_property(1, opf::string_property("TS_PARTED")));
        ASSERT_TRUE(tablespace->set_property(996, opf::short_property(10)));
        ASSERT_TRUE(tablespace->set_property(990, opf::short_property(0)));  // no USING clause
        group = opf::framework::instance().create_object(238, root);
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->set_property(1, opf::string_property("SG_PART")));
        partition = opf::framework::instance().create_object(nbx::meta_type::partition, tablespace);
        ASSERT_NE(partition, nullptr);
        ASSERT_TRUE(make.commit());
    }
    QApplication::processEvents();
    ASSERT_TRUE(clickObject(partition)) << "the tree shows the tablespace's partition";
    auto* page = this->page<CPPPartition>("Partition");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->templateId(), 1734);
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1808)->isEnabled()) << "a tablespace's partition is not renamed here";
    auto* freepage = controlOf<QLineEdit>(page, 1782);
    EXPECT_EQ(freepage->text(), "10") << "the tablespace's FREEPAGE until the partition has its own";
    EXPECT_FALSE(page->control(1736)->isVisibleTo(page)) << "no USING clause, as its tablespace";
    clickBox(controlOf<QCheckBox>(page, 1774));
    EXPECT_EQ(opf::value_of<std::int16_t>(*partition, 990, 0), 2) << "Using is STOGROUP";
    EXPECT_TRUE(page->control(1738)->isVisibleTo(page));
    EXPECT_FALSE(page->control(1737)->isVisibleTo(page)) << "no catalog for STOGROUP";
    choose(controlOf<QComboBox>(page, 1738), "SG_PART");
    EXPECT_EQ(nbx::NBXObject::referenceProp(partition, 992), group);
    typeInto(controlOf<QLineEdit>(page, 1777), "720");
    EXPECT_EQ(nbx::NBXObject::longProp(partition, 993), 720);
    typeInto(freepage, "20");
    EXPECT_EQ(opf::value_of<std::int16_t>(*partition, 996, 0), 20);
    EXPECT_EQ(lastUndoName(), "Change FREEPAGE");
    choose(controlOf<QComboBox>(page, 1786), "GBPCACHE NONE");
    EXPECT_EQ(opf::value_of<std::int16_t>(*partition, 997, 0), 3);
    screenshot("partition-db2zos-storage");
    // Past its limit: refused with the numeric setter's message.
    const int steps = testing::undoSteps(*currentModel());
    const qsizetype shown = messages().size();
    typeInto(freepage, "256");
    EXPECT_EQ(opf::value_of<std::int16_t>(*partition, 996, 0), 20);
    EXPECT_EQ(testing::undoSteps(*currentModel()), steps);
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_TRUE(messages().back().startsWith("The value for Partition FREEPAGE must be")) << messages().back().toStdString();
    EXPECT_EQ(freepage->text(), "20");
    for (int i = 0; i < 5; ++i) undo();
    EXPECT_FALSE(partition->has_local_property(990));
    EXPECT_FALSE(partition->has_local_property(992));
    EXPECT_FALSE(partition->has_local_property(996));
    EXPECT_EQ(freepage->text(), "10") << "the page follows undo";
    EXPECT_FALSE(controlOf<QCheckBox>(page, 1774)->isChecked());
    EXPECT_FALSE(page->control(1736)->isVisibleTo(page));
}

// The model saved, and quillmarsh-ddl's create script of it, with plain line ends.
std::string createScriptOf(const QString& model, const QString& scriptFile, shell::CMainFrame& frame) {
    EXPECT_TRUE(frame.commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges());
    QProcess ddl;
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", scriptFile});
    EXPECT_TRUE(ddl.waitForFinished(120000));
    EXPECT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).replace("\r\n", "\n").toStdString();
}

QString golden(const QString& name) {
    QFile file(QString(QM_PARTITIONING_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The bounds of one partition as typed into its page: its name, then the
// value cells of its range grid's one row.
struct Bound {
    const char* name;
    std::vector<const char*> cells;  // columns 1, 2 of the grid
};

struct ScriptCase {
    const char* file;
    const char* method;
    std::vector<Bound> bounds;
    bool distributeByHash;  // DB2: DISTRIBUTE BY HASH on the first column
    const char* golden;
};

// The table partitioned on the pages: the method, the first column as the
// key, the partitions with their bounds; the create script holds the
// clauses, as the golden files (checked against each database's grammar) say.
TEST_F(PartitioningPagesTest, TheCreateScriptsHoldTheClausesTypedOnThePages) {
    const ScriptCase cases[] = {
        {"orders-oracle.nbx", "RANGE", {{"P_LOW", {"100"}}, {"P_REST", {"MAXVALUE"}}}, false, "oracle-range.sql"},
        {"orders-db2.nbx", "RANGE", {{"P_FIRST", {"1", "1000"}}, {"P_NEXT", {"1001", "MAXVALUE"}}}, true,
         "db2-range.sql"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QString model = examplePath(c.file);
        start({model});
        COracleTablePartitionPP* p = partitioningOf("ORDERS");
        ASSERT_NE(p, nullptr);
        choose(controlOf<QComboBox>(p, 1000), c.method);
        const QStringList columns = itemsOf(controlOf<QTreeWidget>(p, 1248));
        ASSERT_FALSE(columns.empty());
        pickAndPress(controlOf<QTreeWidget>(p, 1248), columns.front(), controlOf<QAbstractButton>(p, 1078));
        if (c.distributeByHash) {
            clickBox(controlOf<QCheckBox>(p, 1714));
            pickAndPress(controlOf<QTreeWidget>(p, 1250), columns.front(), controlOf<QAbstractButton>(p, 1715));
        }
        for (const Bound& b : c.bounds) {
            opf::object* partition = newPartition(tableNamed("ORDERS"));
            ASSERT_NE(partition, nullptr);
            click({"Tables", "ORDERS", "Partitions", QString::fromStdString(opf::object_name(partition))});
            auto* page = this->page<CPPPartition>("Partition");
            ASSERT_NE(page, nullptr);
            typeInto(controlOf<QLineEdit>(page, 1808), b.name);
            auto* grid = controlOf<QTableWidget>(page, 1295);
            ASSERT_EQ(grid->rowCount(), 1);
            for (std::size_t cell = 0; cell < b.cells.size(); ++cell) {
                typeCell(cellEditor(grid, 0, static_cast<int>(cell) + 1), b.cells[cell]);
                EXPECT_EQ(grid->item(0, static_cast<int>(cell) + 1)->text().toStdString(), b.cells[cell]);
            }
        }
        const std::string script = createScriptOf(model, tempPath("create.sql"), frame());
        const std::string expected = golden(c.golden).toStdString();
        EXPECT_NE(script.find(expected), std::string::npos) << "expected:\n" << expected << "\nin:\n" << script;
    }
}

}  // namespace
}  // namespace qm::pages::partitioning
