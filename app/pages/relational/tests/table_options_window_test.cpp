// The table options of the table page in the real window: a MySQL table
// made temporary (the script run on the MariaDB server makes a temporary
// table), Oracle's relational or object table with its object identifier
// and its temporary duration, the kind fixed by foreign keys, DB2's
// hierarchy name, object identifier column and supertable, and the key
// page's index; each read back by qm-script from the
// saved file.

#include <QComboBox>
#include <QTest>

#include "framework/binding/hyperlink.h"
#include "nbx/column_keys.h"
#include "nbx/index_edits.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "option_page_fixture.h"
#include "relational_servers.h"
#include "require_server.h"

namespace qm::pages {
namespace {

using testing::Leave;

class TableOptionsTest : public testing::OptionPageTest {
protected:
    CnubixPropPage* tablePage(const QString& name) { return pageAt({"Tables", name}, "Table"); }
    QStringList saveAndReadBack(const QString& model, const char* table, const QStringList& properties) {
        return OptionPageTest::saveAndReadBack(model, table, nullptr, properties);
    }
};

// A MySQL table made temporary on its page is a temporary table on the
// server; Permanent takes the setting away again.
TEST_F(TableOptionsTest, AMySqlTableMadeTemporaryIsATemporaryTableOnAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(relational_servers::mariadb(), "MariaDB");
    const QString model = examplePath("orders-mysql.nbx");
    start({model});
    CnubixPropPage* p = tablePage("PRODUCT");
    ASSERT_NE(p, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(shown(p, 1220));
    EXPECT_TRUE(checked(p, 1176)) << "a table is permanent";
    press(p, 1204);
    EXPECT_EQ(text(product, 530), "Session");
    EXPECT_EQ(lastUndoName(), "Change Table Temporary");
    EXPECT_FALSE(checked(p, 1176));
    press(p, 1176);
    EXPECT_FALSE(product->has_local_property(530));
    testing::undoStep(*currentModel());
    EXPECT_TRUE(checked(p, 1204)) << "the page follows the undo";
    screenshot("table-mysql-temporary");

    EXPECT_EQ(saveAndReadBack(model, "PRODUCT", {"Temporary"}), (QStringList{"Temporary=Session"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    // A temporary table lives as long as the session that made it.
    const qm_testing::command_result created = relational_servers::mariadb().run_sql(
        "DROP DATABASE IF EXISTS qm_test; CREATE DATABASE qm_test; USE qm_test;\n" + sql +
        "\nSHOW CREATE TABLE PRODUCT;\nSELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'qm_test' "
        "AND TABLE_NAME = 'PRODUCT' AND TABLE_TYPE = 'BASE TABLE';");
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    EXPECT_NE(created.output.find("CREATE TEMPORARY TABLE `PRODUCT`"), std::string::npos) << created.output << sql;
    EXPECT_NE(created.output.find("\n0\n"), std::string::npos) << "no permanent PRODUCT: " << created.output;
}

// Oracle: a table is relational or an object table; only an object table
// has a Type and an object identifier. A temporary table keeps its rows for
// the session or the transaction.
TEST_F(TableOptionsTest, AnOracleTablesTypeObjectIdentifierAndDuration) {
    const QString model = examplePath("orders-oracle.nbx");
    start({model});
    CnubixPropPage* p = tablePage("PRODUCT");
    ASSERT_NE(p, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(shown(p, 1219));
    EXPECT_TRUE(checked(p, 1613)) << "relational";
    EXPECT_FALSE(shown(p, 1285)) << "a relational table has no Type";
    EXPECT_FALSE(shown(p, 1246));

    // Duration: the combo says how long a temporary table's rows stay.
    auto* duration = testing::controlOf<QComboBox>(p, 1448);
    ASSERT_NE(duration, nullptr);
    EXPECT_FALSE(duration->isEnabled()) << "a permanent table has no duration";
    press(p, 1204);
    EXPECT_EQ(text(product, 530), "Session");
    EXPECT_TRUE(duration->isEnabled());
    EXPECT_EQ(duration->currentText(), "Session");
    testing::chooseItem(duration, "Transaction");
    EXPECT_EQ(text(product, 530), "Transaction");
    press(p, 1204);
    EXPECT_EQ(text(product, 530), "Transaction") << "Temporary again keeps the duration";
    EXPECT_TRUE(checked(p, 1204));

    press(p, 1203);
    EXPECT_EQ(text(product, 304), "Object");
    EXPECT_TRUE(shown(p, 1285)) << "an object table has its Type";
    ASSERT_TRUE(shown(p, 1246));
    EXPECT_TRUE(checked(p, 1244)) << "a system-generated identifier";
    // The object table's columns come from its Type: its key went with its
    // own columns, and a new key lets the key identify its rows.
    EXPECT_FALSE(at<QWidget>(p, 1245)->isEnabled()) << "no key to identify the rows";
    opf::object* key = testing::makeNamed(*currentModel(), 7, "PRODUCT_KEY", product);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(nbx::NBXColumnKeys::setIsPk({key}, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return at<QWidget>(p, 1245)->isEnabled(); }));
    press(p, 1245);
    EXPECT_EQ(text(product, 365), "True");
    screenshot("table-oracle-object-temporary");
    const QStringList read = saveAndReadBack(model, "PRODUCT", {"Temporary", "PK Is Object Identifier"});
    EXPECT_EQ(read, (QStringList{"Temporary=Transaction", "PK Is Object Identifier=True"}));
    press(p, 1613);
    EXPECT_FALSE(shown(p, 1246)) << "relational again";
}

// DB2: the typed table's hierarchy name and object identifier column are
// typed, each applied however the edit is left; an emptied one is removed.
TEST_F(TableOptionsTest, Db2HierarchyNameAndOidColumnNameAreTyped) {
    const QString model = examplePath("orders-db2.nbx");
    start({model});
    CnubixPropPage* p = tablePage("PRODUCT");
    ASSERT_NE(p, nullptr);
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    EXPECT_FALSE(shown(p, 1664)) << "a table without a Type has no hierarchy";
    // Ctrl+click on the Type link makes an object type the table is typed by.
    ASSERT_TRUE(shown(p, 1218));
    QWidget* link = p->control(1218);
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    opf::object* made = opf::value_of<opf::object*>(*product, 236, nullptr);
    ASSERT_NE(made, nullptr) << "the link made a Type for the table";
    EXPECT_EQ(text(made, 227), "Object") << "an object type";
    p = tablePage("PRODUCT");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(testing::controlOf<QComboBox>(p, 1285)->currentText().toStdString(), opf::object_name(made));
    ASSERT_TRUE(shown(p, 1664)) << "a typed table has its hierarchy";
    ASSERT_TRUE(shown(p, 1665));
    type(p, 1664, "PRODUCTS_H", Leave::tab);
    EXPECT_EQ(text(product, 865), "PRODUCTS_H");
    type(p, 1665, "OID", Leave::click);
    EXPECT_EQ(text(product, 867), "OID");
    type(p, 1664, "", Leave::returnKey);
    EXPECT_FALSE(product->has_local_property(865));
    type(p, 1664, "H2", Leave::shiftTab);
    screenshot("table-db2-typed");
    EXPECT_EQ(saveAndReadBack(model, "PRODUCT", {"Hierarchy Name", "OID Column Name"}),
              (QStringList{"Hierarchy Name=H2", "OID Column Name=OID"}));
}

// Oracle: a table with foreign-key columns keeps its kind, so its whole
// Type group is disabled; an object table without a primary key has a
// system-generated identifier only.
TEST_F(TableOptionsTest, AnOracleTablesKindIsFixedByItsForeignKeysAndItsIdentifierByItsKey) {
    const QString model = examplePath("orders-oracle.nbx");
    start({model});
    CnubixPropPage* p = tablePage("ORDERS");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(shown(p, 1219));
    EXPECT_FALSE(at<QWidget>(p, 1219)->isEnabled()) << "ORDERS refers to CUSTOMER";
    EXPECT_FALSE(at<QWidget>(p, 1203)->isEnabled());
    EXPECT_TRUE(checked(p, 1613)) << "still shows its kind";
    screenshot("table-oracle-kind-fixed");

    // A table made as the explorer makes one has no key.
    opf::object* notes = testing::makeNamed(*currentModel(), 6, "NOTES");
    ASSERT_NE(notes, nullptr);
    p = tablePage("NOTES");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(at<QWidget>(p, 1219)->isEnabled());
    press(p, 1203);
    EXPECT_EQ(text(notes, 304), "Object");
    ASSERT_TRUE(shown(p, 1245));
    EXPECT_FALSE(at<QWidget>(p, 1245)->isEnabled()) << "no primary key to identify its rows";
    EXPECT_TRUE(at<QWidget>(p, 1244)->isEnabled());
    EXPECT_TRUE(checked(p, 1244));
    EXPECT_TRUE(at<QWidget>(p, 1285)->isEnabled()) << "an object table chooses its Type";
    // A key column made while the page shows (as the column page makes one):
    // the identifier may be the key now.
    opf::object* id = testing::makeNamed(*currentModel(), 7, "NOTE_ID", notes);
    ASSERT_NE(id, nullptr);
    ASSERT_TRUE(nbx::NBXColumnKeys::setIsPk({id}, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return at<QWidget>(p, 1245)->isEnabled(); }));
    press(p, 1245);
    EXPECT_EQ(text(notes, 365), "True");
    screenshot("table-oracle-object-keyed");
    EXPECT_EQ(saveAndReadBack(model, "NOTES", {"Type", "PK Is Object Identifier"}),
              (QStringList{"Type=Object", "PK Is Object Identifier=True"}));
}

// DB2: a typed table sits under a table typed by its Type's supertype,
// chosen in the Under list, which offers exactly those tables.
TEST_F(TableOptionsTest, ADb2TypedTableIsPutUnderATableOfItsSupertype) {
    const QString model = examplePath("orders-db2.nbx");
    start({model});
    // Two object types, one extending the other, as the Type pages make them.
    opf::object* party = testing::makeNamed(*currentModel(), 55, "PARTY_T");
    opf::object* person = testing::makeNamed(*currentModel(), 55, "PERSON_T");
    ASSERT_NE(party, nullptr);
    ASSERT_NE(person, nullptr);
    {
        opf::transaction_object types(currentModel(), "Make Types");
        for (opf::object* t : {party, person}) ASSERT_TRUE(t->set_property(227, opf::int_property(2)));
        ASSERT_TRUE(person->set_property(239, opf::reference_property(party)));
        ASSERT_TRUE(types.commit());
    }
    CnubixPropPage* p = tablePage("CUSTOMER");
    ASSERT_NE(p, nullptr);
    choose(p, 1285, "PARTY_T");
    EXPECT_EQ(opf::value_of<opf::object*>(*tableNamed("CUSTOMER"), 236, nullptr), party);
    p = tablePage("PRODUCT");
    ASSERT_NE(p, nullptr);
    choose(p, 1285, "PERSON_T");
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_EQ(opf::value_of<opf::object*>(*product, 236, nullptr), person);
    ASSERT_TRUE(shown(p, 1286));
    ASSERT_TRUE(shown(p, 1667));
    auto* under = at<QComboBox>(p, 1286);
    ASSERT_NE(under, nullptr);
    QStringList items;
    for (int i = 0; i < under->count(); ++i) items << under->itemText(i);
    EXPECT_EQ(items, (QStringList{"<None>", "CUSTOMER"})) << "the tables of the supertype";
    choose(p, 1286, "CUSTOMER");
    EXPECT_EQ(opf::value_of<opf::object*>(*product, 866, nullptr), tableNamed("CUSTOMER"));
    EXPECT_EQ(lastUndoName(), "Change Table Under Table");
    EXPECT_EQ(CnubixHyperlink::attachTo(p->control(1667))->targetObject(), tableNamed("CUSTOMER"));
    choose(p, 1286, "<None>");
    EXPECT_FALSE(product->has_local_property(866));
    testing::undoStep(*currentModel());
    EXPECT_EQ(under->currentText(), "CUSTOMER") << "the page follows the undo";
    screenshot("table-db2-under");
    EXPECT_EQ(saveAndReadBack(model, "PRODUCT", {"Datatype", "Under Table"}),
              (QStringList{"Datatype=PERSON_T", "Under Table=CUSTOMER"}));
}

// The key page's index: the table's indexes with exactly the key's columns
// are offered; choosing one makes it the key's index in one step, after
// which the key itself is offered too, and choosing it gives the key its
// own index again.
TEST_F(TableOptionsTest, TheKeysIndexIsChosenAmongTheIndexesWithItsColumns) {
    const QString model = examplePath("orders-oracle.nbx");
    start({model});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* id = opf::child_by_name(orders, "ORDER_ID", 7);
    opf::object* placed = opf::child_by_name(orders, "ORDERED_ON", 7);
    ASSERT_NE(id, nullptr);
    ASSERT_NE(placed, nullptr);
    // An index of the key's column, and one of another column.
    opf::object* same = testing::makeNamed(*currentModel(), 11, "ORDERS_ID_IX", orders);
    opf::object* other = testing::makeNamed(*currentModel(), 11, "ORDERS_PLACED_IX", orders);
    ASSERT_NE(same, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(nbx::NBXIndexEdits::addMember(same, id), nullptr);
    ASSERT_NE(nbx::NBXIndexEdits::addMember(other, placed), nullptr);
    const QStringList keys = rowsUnder({"Tables", "ORDERS", "Key Constraints"});
    ASSERT_FALSE(keys.isEmpty());
    CnubixPropPage* p = pageAt({"Tables", "ORDERS", "Key Constraints", keys.front()}, "Key");
    ASSERT_NE(p, nullptr);
    opf::object* key = p->firstObject();
    ASSERT_NE(key, nullptr);
    auto* combo = at<QComboBox>(p, 1222);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(shown(p, 1222));
    ASSERT_TRUE(shown(p, 1223));
    const auto items = [combo] {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    };
    EXPECT_TRUE(items().contains("ORDERS_ID_IX")) << items().join(',').toStdString();
    EXPECT_FALSE(items().contains("ORDERS_PLACED_IX")) << "another column's index is not offered";
    choose(p, 1222, "ORDERS_ID_IX");
    EXPECT_EQ(opf::value_of<opf::object*>(*key, 308, nullptr), same);
    EXPECT_EQ(lastUndoName(), "Change Key's Index");
    EXPECT_EQ(items().back().toStdString(), opf::object_name(key)) << "the key itself, last";
    EXPECT_EQ(CnubixHyperlink::attachTo(p->control(1223))->targetObject(), same);
    screenshot("key-index");
    choose(p, 1222, QString::fromStdString(opf::object_name(key)));
    EXPECT_NE(opf::value_of<opf::object*>(*key, 308, nullptr), same) << "the key's own index again";
    testing::undoStep(*currentModel());
    EXPECT_EQ(opf::value_of<opf::object*>(*key, 308, nullptr), same);
    EXPECT_EQ(combo->currentText(), "ORDERS_ID_IX") << "the page follows the undo";
    EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
    const QStringList read = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set t = model.AsObject.ChildByName("Table", "ORDERS")
For Each k In t.Children("Key Constraint")
    WScript.Echo k.Name & " " & k.Property("Index").AsObject.Name
Next
)",
                                                            model);
    EXPECT_EQ(read, (QStringList{QString::fromStdString(opf::object_name(key)) + " ORDERS_ID_IX"}));
}

}  // namespace
}  // namespace qm::pages
