// The table and column pages in the real window: the explorer's selection
// shows them in the Property Browser with the rows of the model's database,
// an edit changes every selected object in one named transaction, undo and
// redo refresh the page, a refused edit rolls back and is shown back.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <functional>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/selection.h"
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
#include "page_driving.h"
#include "relational/relational_pages.h"
#include "page_driving.h"
#include "require_server.h"
#include "support/window_fixture.h"
#include "relational_servers.h"
#include "support/combo_list.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t kNotNull = 38;
constexpr std::uint32_t kLength = 874;
constexpr int kNameEdit = 1808;
constexpr int kNotNullBox = 1193;
constexpr int kLengthEdit = 1044;

class RelationalPagesTest : public testing::LeaveWaysTest<WindowTest> {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        WindowTest::SetUp();
    }

    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    QStringList tabs() const {
        QStringList out;
        for (int i = 0; i < sheet().count(); ++i) out << sheet().tabText(i);
        return out;
    }
    void click(const QStringList& path, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath(path, keys);
        QApplication::processEvents();
    }
    // The page of the tab with that caption, made active.
    CnubixPropPage* page(const QString& caption) {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no tab " << caption.toStdString() << " among " << tabs().join(',').toStdString();
        return nullptr;
    }
    template <typename W>
    W* controlOf(CnubixPropPage* p, int id) {
        W* found = p != nullptr ? qobject_cast<W*>(p->control(id)) : nullptr;
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    // Of the ids, those the page shows.
    static std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids)
            if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
        return out;
    }
    // Types the text as the user does, replacing the edit's, and ends it with Return.
    void typeInto(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Opens the combo's list and clicks the item, as the user does.
    void choose(QComboBox* combo, const QString& item) {
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(item, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << item.toStdString();
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row)) << item.toStdString();
    }
    void undo() { testing::undoStep(*currentModel()); }
    void redo() { testing::redoStep(*currentModel()); }
    int undoCount() const { return testing::undoSteps(*currentModel()); }
    // The Column page of two of ORDERS' columns, both selected in the explorer.
    CnubixPropPage* columnPageOfOrders(const QString& first, const QString& second) {
        click({"Tables", "ORDERS", "Columns", first});
        click({"Tables", "ORDERS", "Columns", second}, Qt::ControlModifier);
        return page("Column");
    }
    opf::object* column(const std::string& table, const std::string& name) const {
        opf::object* t = tableNamed(table);
        return t != nullptr ? opf::child_by_name(t, name, 7) : nullptr;
    }
    static bool notNull(const opf::object* o) { return opf::value_of<bool>(*o, kNotNull); }
    // The stored length as a number, "(none)" without one.
    static std::string lengthOf(const opf::object* o) {
        if (!o->read_property(kLength)) return "(none)";
        return std::to_string(opf::value_of<std::int64_t>(*o, kLength));
    }
    void editAndWriteScript(const QString& model, std::string& sql);
};

// A model's database refuses a change of one property.
using Veto = testing::PropertyVeto;

// Per database: the template of its table and column pages, the owner's
// label, and the option rows the pages show of those the families differ in.
struct FamilyCase {
    const char* file;
    int tableTemplate;
    const char* ownerLabel;
    std::vector<int> tableOptionsShown;
    int columnTemplate;
    std::vector<int> columnOptionsShown;
};

// Table options: 1905 owner, 2201 type, 1289 column order sync; column
// options: 2044 the owned sequence, 1603 CHAR semantics.
const std::vector<int> kTableOptions = {1905, 2201, 1289};
const std::vector<int> kColumnOptions = {2044, 1603};

const FamilyCase kFamilies[] = {
    {"orders-postgresql.nbx", 1737, "&Schema:", {1905, 2201, 1289}, 1765, {2044}},
    {"orders-mysql.nbx", 1640, "&Database:", {1289}, 1441, {}},
    {"orders-oracle.nbx", 546, "&Schema:", {1289}, 1598, {1603}},
    {"orders-sqlserver.nbx", 1494, "&Schema:", {1289}, 1481, {}},
};

TEST_F(RelationalPagesTest, TheExplorersSelectionShowsTheTableAndColumnPagesOfTheDatabase) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        const QString family = QString(c.file).section('.', 0, 0);
        click({"Tables", "ORDERS"});
        CnubixPropPage* table = page("Table");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->dialogId(), c.tableTemplate);
        EXPECT_EQ(controlOf<QLineEdit>(table, kNameEdit)->text(), "ORDERS");
        EXPECT_EQ(controlOf<QLabel>(table, 1217)->text(), c.ownerLabel);
        EXPECT_TRUE(controlOf<QComboBox>(table, 1877)->isVisibleTo(table)) << "the template row";
        EXPECT_EQ(shownOf(table, kTableOptions), c.tableOptionsShown);
        screenshot("relational-table-" + family);

        click({"Tables", "ORDERS", "Columns", "ORDER_ID"});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->dialogId(), c.columnTemplate);
        EXPECT_EQ(controlOf<QLineEdit>(col, kNameEdit)->text(), "ORDER_ID");
        EXPECT_EQ(controlOf<QCheckBox>(col, kNotNullBox)->checkState(), Qt::Checked);
        EXPECT_EQ(controlOf<QCheckBox>(col, 1048)->checkState(), Qt::Checked) << "in the primary key";
        EXPECT_EQ(shownOf(col, kColumnOptions), c.columnOptionsShown);
        screenshot("relational-column-" + family);
        TearDown();
        SetUp();
    }
}

TEST_F(RelationalPagesTest, NotNullChangesEverySelectedColumnInOneTransactionAndUndoRefreshesThePage) {
    for (const char* file : {"orders-postgresql.nbx", "orders-mysql.nbx", "orders-oracle.nbx"}) {
        SCOPED_TRACE(file);
        start({examplePath(file)});
        opf::object* on = column("ORDERS", "ORDERED_ON");
        opf::object* customer = column("ORDERS", "CUSTOMER_CUSTOMER_ID");
        ASSERT_NE(on, nullptr);
        ASSERT_NE(customer, nullptr);
        click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
        click({"Tables", "ORDERS", "Columns", "CUSTOMER_CUSTOMER_ID"}, Qt::ControlModifier);
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        ASSERT_EQ(col->objects().size(), 2u);
        EXPECT_EQ(controlOf<QLineEdit>(col, kNameEdit)->text(), "<multiple>");
        auto* box = controlOf<QCheckBox>(col, kNotNullBox);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->checkState(), Qt::Unchecked);

        const int before = undoCount();
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(notNull(on));
        EXPECT_TRUE(notNull(customer));
        EXPECT_EQ(undoCount(), before + 1) << "one transaction for both columns";
        EXPECT_FALSE(lastUndoName().empty());
        undo();
        EXPECT_FALSE(notNull(on));
        EXPECT_EQ(box->checkState(), Qt::Unchecked) << "undo refreshes the page";
        redo();
        EXPECT_EQ(box->checkState(), Qt::Checked) << "redo refreshes the page";
        undo();

        // The second column refuses: the first one's change is rolled back.
        Veto veto(kNotNull);
        ASSERT_TRUE(customer->attach(&veto));
        const int atRefusal = undoCount();
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(notNull(on));
        EXPECT_FALSE(notNull(customer));
        EXPECT_EQ(undoCount(), atRefusal);
        EXPECT_EQ(box->checkState(), Qt::Unchecked) << "the stored value is shown back";
        ASSERT_TRUE(customer->detach(&veto));
        TearDown();
        SetUp();
    }
}

TEST_F(RelationalPagesTest, ATypedLengthChangesEverySelectedColumnAndANegativeOneIsRefused) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* name = column("CUSTOMER", "NAME");
    opf::object* title = column("PRODUCT", "TITLE");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(title, nullptr);
    click({"Tables", "CUSTOMER", "Columns", "NAME"});
    click({"Tables", "PRODUCT", "Columns", "TITLE"}, Qt::ControlModifier);
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* length = controlOf<QLineEdit>(col, kLengthEdit);
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(length->isVisibleTo(col)) << "varchar takes a length";
    EXPECT_EQ(length->text(), "<multiple>") << "80 and 200";

    const int before = undoCount();
    typeInto(length, "120");
    EXPECT_EQ(lengthOf(name), "120");
    EXPECT_EQ(lengthOf(title), "120");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(length->text(), "120");
    undo();
    EXPECT_EQ(lengthOf(name), "80");
    EXPECT_EQ(length->text(), "<multiple>") << "undo refreshes the page";
    redo();
    EXPECT_EQ(length->text(), "120");
    screenshot("relational-column-length-postgresql");

    answerNext(clickMessageButton(QMessageBox::Ok));
    const int atRefusal = undoCount();
    typeInto(length, "-5");
    EXPECT_EQ(lengthOf(name), "120");
    EXPECT_EQ(lengthOf(title), "120");
    EXPECT_EQ(undoCount(), atRefusal);
    EXPECT_EQ(length->text(), "120") << "the stored length is shown back";
    EXPECT_EQ(messages().size(), 1) << messages().join('|').toStdString();
}

TEST_F(RelationalPagesTest, ADb2LengthTakesSizeLettersAndAnEmptyOneIsNeverStoredAsMinusOne) {
    start({examplePath("orders-db2.nbx")});
    opf::object* name = column("CUSTOMER", "NAME");
    ASSERT_NE(name, nullptr);
    click({"Tables", "CUSTOMER", "Columns", "NAME"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* length = controlOf<QLineEdit>(col, kLengthEdit);
    ASSERT_NE(length, nullptr);
    typeInto(length, "2K");
    EXPECT_EQ(lengthOf(name), "2048");
    typeInto(length, "");
    EXPECT_NE(lengthOf(name), "-1") << "an empty length is never stored as -1";
    // DB2's varchar needs its length: the stored one stays and shows again.
    EXPECT_EQ(lengthOf(name), "2048");
    EXPECT_EQ(length->text(), "2K");
}

TEST_F(RelationalPagesTest, TheNamePagesRenameOneObjectAndNeverCopyANameOntoSeveral) {
    start({examplePath("orders-oracle.nbx")});
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* name = controlOf<QLineEdit>(col, kNameEdit);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->maxLength(), 128) << "an Oracle column's name limit";
    typeInto(name, "PLACED_ON");
    EXPECT_NE(column("ORDERS", "PLACED_ON"), nullptr);
    EXPECT_EQ(column("ORDERS", "ORDERED_ON"), nullptr);
    undo();
    EXPECT_EQ(name->text(), "ORDERED_ON") << "undo refreshes the page";

    click({"Tables", "ORDERS"});
    CnubixPropPage* table = page("Table");
    ASSERT_NE(table, nullptr);
    typeInto(controlOf<QLineEdit>(table, kNameEdit), "PURCHASES");
    EXPECT_NE(tableNamed("PURCHASES"), nullptr);

    // Two tables, and two columns: the name edit says the names differ and
    // takes no typing; neither is renamed.
    click({"Tables", "CUSTOMER"});
    click({"Tables", "PRODUCT"}, Qt::ControlModifier);
    table = page("Table");
    ASSERT_NE(table, nullptr);
    auto* names = controlOf<QLineEdit>(table, kNameEdit);
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isVisibleTo(table));
    EXPECT_FALSE(names->isEnabled()) << "a name is given to one object at a time";
    EXPECT_TRUE(names->text().startsWith("<multiple")) << names->text().toStdString();
    QTest::mouseClick(names, Qt::LeftButton);
    QTest::keyClicks(names, "SAME");
    QTest::keyClick(names, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(tableNamed("SAME"), nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    click({"Tables", "PURCHASES", "Columns", "ORDERED_ON"});
    click({"Tables", "PURCHASES", "Columns", "ORDER_ID"}, Qt::ControlModifier);
    col = page("Column");
    ASSERT_NE(col, nullptr);
    EXPECT_FALSE(controlOf<QLineEdit>(col, kNameEdit)->isEnabled());
    // One column again: the edit takes its name.
    click({"Tables", "PURCHASES", "Columns", "ORDER_ID"});
    col = page("Column");
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(controlOf<QLineEdit>(col, kNameEdit)->isEnabled());
    EXPECT_NE(tableNamed("CUSTOMER"), nullptr);
    EXPECT_NE(tableNamed("PRODUCT"), nullptr);
}

// A name typed on the Table page and a length typed on the Column page are
// applied however the field is left, and the saved file holds them.
TEST_F(RelationalPagesTest, ATypedNameOrLengthIsAppliedHoweverItsFieldIsLeft) {
    const std::vector<testing::TypedField> fields = {
        {"a table's name", "PURCHASE_LOG",
         [this]() -> QWidget* {
             click({"Tables", "ORDERS"});
             CnubixPropPage* table = page("Table");
             return table != nullptr ? controlOf<QLineEdit>(table, kNameEdit) : nullptr;
         },
         [](opf::model& m) {
             return std::string(testing::tableIn(m, "PURCHASE_LOG") != nullptr ? "PURCHASE_LOG" : "<not renamed>");
         },
         ""},
        {"a column's length", "173",
         [this]() -> QWidget* {
             click({"Tables", "CUSTOMER", "Columns", "NAME"});
             CnubixPropPage* col = page("Column");
             return col != nullptr ? controlOf<QLineEdit>(col, kLengthEdit) : nullptr;
         },
         [](opf::model& m) {
             opf::object* customer = testing::tableIn(m, "CUSTOMER");
             opf::object* name = customer != nullptr ? opf::child_by_name(customer, "NAME", 7) : nullptr;
             return name != nullptr ? lengthOf(name) : std::string("<no column>");
         },
         ""},
    };
    testing::expectEveryLeaveApplies(leaveSession("orders-postgresql.nbx"), fields);
}

// Per database: the key page's template and the status rows it shows.
struct KeyCase {
    const char* file;
    int keyTemplate;
    std::vector<int> statusShown;
};
const std::vector<int> kStatusRows = {1447, 1448, 1449, 1450, 1451};
const KeyCase kKeys[] = {
    {"orders-postgresql.nbx", 1747, {1448, 1450}},
    {"orders-oracle.nbx", 1544, {1447, 1448, 1449, 1450, 1451}},
    {"orders-mysql.nbx", 1448, {}},
    {"orders-sqlserver.nbx", 1488, {}},
};

TEST_F(RelationalPagesTest, TheKeyPageShowsTheKeysTypeAndTheStatusRowsOfTheDatabase) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        const QStringList keys = rowsUnder({"Tables", "ORDERS", "Key Constraints"});
        ASSERT_FALSE(keys.isEmpty());
        click({"Tables", "ORDERS", "Key Constraints", keys.front()});
        CnubixPropPage* key = page("Key");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->dialogId(), c.keyTemplate);
        EXPECT_TRUE(controlOf<QAbstractButton>(key, 1221)->isChecked()) << "the primary key";
        EXPECT_FALSE(controlOf<QAbstractButton>(key, 1220)->isChecked());
        EXPECT_EQ(shownOf(key, kStatusRows), c.statusShown);
        screenshot("relational-key-" + QString(c.file).section('.', 0, 0));
        TearDown();
        SetUp();
    }
}

TEST_F(RelationalPagesTest, TheKeyTypeAndOraclesStatusChangeTheKeyAndFollowUndo) {
    start({examplePath("orders-oracle.nbx")});
    const QStringList keys = rowsUnder({"Tables", "ORDERS", "Key Constraints"});
    ASSERT_FALSE(keys.isEmpty());
    click({"Tables", "ORDERS", "Key Constraints", keys.front()});
    CnubixPropPage* page = this->page("Key");
    ASSERT_NE(page, nullptr);
    opf::object* key = page->firstObject();
    ASSERT_NE(key, nullptr);
    auto* unique = controlOf<QAbstractButton>(page, 1220);
    ASSERT_NE(unique, nullptr);
    const int before = undoCount();
    QTest::mouseClick(unique, Qt::LeftButton, {}, QPoint(8, unique->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*key, 311), 0) << "a unique key now";
    EXPECT_EQ(undoCount(), before + 1);
    undo();
    EXPECT_EQ(opf::value_of<std::int16_t>(*key, 311), 1);
    EXPECT_TRUE(controlOf<QAbstractButton>(page, 1221)->isChecked()) << "undo refreshes the page";

    const auto stored = [key](std::uint32_t property) { return nbx::NBXObjects::hasLocalProperty({key}, property); };
    // Status flags: stored where they leave their default, deleted back.
    struct StatusCase {
        int box;
        std::uint32_t property;
        bool stored;
    };
    for (const StatusCase& s :
         {StatusCase{1447, 197, false}, StatusCase{1449, 200, false}, StatusCase{1451, 203, true}}) {
        SCOPED_TRACE(s.box);
        auto* box = controlOf<QCheckBox>(page, s.box);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(stored(s.property)) << "the default, not stored";
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(stored(s.property));
        EXPECT_EQ(opf::value_of<bool>(*key, s.property), s.stored);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
        EXPECT_FALSE(stored(s.property)) << "back to the default";
        undo();
        EXPECT_TRUE(stored(s.property));
        EXPECT_EQ(box->isChecked(), s.box != 1449) << "undo refreshes the box";
        undo();
    }
}

// Per database: the option boxes its column page shows for an integer and
// for a date column, of those the databases' column pages hold.
struct OptionCase {
    const char* file;
    std::vector<int> integerShown;
    std::vector<int> dateShown;
};
const std::vector<int> kOptionBoxes = {1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1124, 1129, 1548, 1549};
// The sample models' database versions have no identity columns on Oracle
// and no hidden columns on SQL Server.
const OptionCase kOptions[] = {
    {"orders-mysql.nbx", {1113, 1114, 1116}, {}},
    {"orders-sqlserver.nbx", {1116, 1119, 1548, 1549}, {1119, 1548, 1549}},
    {"orders-oracle.nbx", {1119}, {1119}},
    {"orders-postgresql.nbx", {}, {}},
};

TEST_F(RelationalPagesTest, TheColumnPageShowsTheOptionsOfTheDatabaseThatTheColumnTakes) {
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        click({"Tables", "ORDERS", "Columns", "ORDER_ID"});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(shownOf(col, kOptionBoxes), c.integerShown);
        screenshot("relational-column-options-" + QString(c.file).section('.', 0, 0));
        click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
        col = page("Column");
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(shownOf(col, kOptionBoxes), c.dateShown);
        TearDown();
        SetUp();
    }
}

// Per database: an option box clicked on two columns sets the option on
// both in one transaction, undo shows them as before.
struct OptionEditCase {
    const char* file;
    const char* first;
    int box;
    std::uint32_t property;
};
// A key column is never sparse: SQL Server's case takes the other two.
const OptionEditCase kOptionEdits[] = {
    {"orders-mysql.nbx", "ORDER_ID", 1113, 600},
    {"orders-sqlserver.nbx", "ORDERED_ON", 1548, 1238},
    {"orders-oracle.nbx", "ORDER_ID", 1119, 685},
};

TEST_F(RelationalPagesTest, AnOptionBoxChangesEverySelectedColumnInOneTransaction) {
    for (const OptionEditCase& c : kOptionEdits) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* id = column("ORDERS", c.first);
        opf::object* customer = column("ORDERS", "CUSTOMER_CUSTOMER_ID");
        click({"Tables", "ORDERS", "Columns", c.first});
        click({"Tables", "ORDERS", "Columns", "CUSTOMER_CUSTOMER_ID"}, Qt::ControlModifier);
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        auto* box = controlOf<QCheckBox>(col, c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisibleTo(col));
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        const int before = undoCount();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(opf::value_of<bool>(*id, c.property));
        EXPECT_TRUE(opf::value_of<bool>(*customer, c.property));
        EXPECT_EQ(undoCount(), before + 1) << "one transaction for both columns";
        // One column set again alone: the box shows the mix.
        undo();
        EXPECT_EQ(box->checkState(), Qt::Unchecked) << "undo refreshes the page";
        ASSERT_TRUE(nbx::NBXObjects::setBoolProp({id}, c.property, true, false, false));
        QApplication::processEvents();
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        TearDown();
        SetUp();
    }
}

// The Check row shows where the first column may have a new check
// constraint: a column may, computed or not ("Computed", Oracle's
// "Virtual"); the Quote box stands and goes with the Default row.
const char* const kComputingFamilies[] = {"orders-sqlserver.nbx", "orders-oracle.nbx"};

TEST_F(RelationalPagesTest, TheCheckRowFollowsWhetherTheColumnMayHaveANewCheckAndQuoteGoesWithTheDefault) {
    for (const char* file : kComputingFamilies) {
        SCOPED_TRACE(file);
        start({examplePath(file)});
        click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(shownOf(col, {1638, 1656}), (std::vector<int>{1638, 1656}));
        EXPECT_EQ(col->control(1630)->isVisibleTo(col), col->control(1878)->isVisibleTo(col));
        EXPECT_TRUE(col->control(1630)->isEnabled()) << "the quote flag may be set where a default may";
        auto* computed = controlOf<QCheckBox>(col, 1119);
        ASSERT_NE(computed, nullptr);
        QTest::mouseClick(computed, Qt::LeftButton, {}, QPoint(8, computed->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(opf::value_of<bool>(*column("ORDERS", "ORDERED_ON"), 685));
        EXPECT_EQ(shownOf(col, {1638, 1656}), (std::vector<int>{1638, 1656}))
            << "a computed column may still have a check constraint";
        screenshot("relational-column-computed-" + QString(file).section('.', 0, 0));
        TearDown();
        SetUp();
    }
}

// MySQL: a column made ENUM shows the values row; the list chosen there is
// its Enum Values in one step, the label leads to it, undo takes it back;
// a datatype without a list of values shows no such row.
TEST_F(RelationalPagesTest, AMySqlEnumColumnTakesItsValuesFromTheListChosenOnItsPage) {
    start({examplePath("orders-mysql.nbx")});
    opf::object* sizes = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Fixture List");
        sizes = opf::framework::instance().create_object(44, currentModel()->as_object());
        ASSERT_NE(sizes, nullptr);
        ASSERT_TRUE(sizes->set_property(1, opf::string_property("SIZES")));
        ASSERT_TRUE(transaction.commit());
    }
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(shownOf(col, {1471, 1472}).empty()) << "a date takes no list";
    choose(controlOf<QComboBox>(col, 1042), "enum");
    ASSERT_EQ(shownOf(col, {1471, 1472}), (std::vector<int>{1471, 1472})) << "ENUM takes its values from a list";
    opf::object* placed = column("ORDERS", "ORDERED_ON");
    const int steps = undoCount();
    choose(controlOf<QComboBox>(col, 1471), "SIZES");
    EXPECT_EQ(opf::value_of<opf::object*>(*placed, 603, nullptr), sizes);
    EXPECT_EQ(undoCount(), steps + 1);
    CnubixHyperlink* link = CnubixHyperlink::attachTo(col->control(1472));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), sizes);
    screenshot("relational-column-enum-values-mysql");
    undo();
    EXPECT_EQ(opf::value_of<opf::object*>(*placed, 603, nullptr), nullptr);
    EXPECT_EQ(link->targetObject(), nullptr) << "undo follows";
    EXPECT_EQ(controlOf<QComboBox>(col, 1471)->currentIndex(), -1);
    undo();
    EXPECT_TRUE(shownOf(col, {1471, 1472}).empty()) << "the date again";
}

// The NOT NULL constraint of a column, where the database keeps one.
opf::object* notNullOf(opf::object* column) {
    for (opf::object* child : column->children())
        if (child->type() == 300) return child;
    return nullptr;
}

TEST_F(RelationalPagesTest, TheNotNullPageShowsOraclesStatusAndSetsIt) {
    for (const char* file : {"orders-oracle.nbx", "orders-postgresql.nbx"}) {
        SCOPED_TRACE(file);
        start({examplePath(file)});
        opf::object* id = column("ORDERS", "ORDER_ID");
        ASSERT_NE(id, nullptr);
        opf::object* constraint = notNullOf(id);
        if (constraint == nullptr) {
            // The column's NOT NULL made on the column page brings its constraint.
            ASSERT_TRUE(nbx::NBXObjects::setBoolProp({column("ORDERS", "ORDERED_ON")}, kNotNull, true, false, false));
            constraint = notNullOf(column("ORDERS", "ORDERED_ON"));
        }
        ASSERT_NE(constraint, nullptr) << "a NOT NULL column holds its constraint";
        const QString owner = QString::fromStdString(opf::object_name(constraint->owner()));
        click({"Tables", "ORDERS", "Columns", owner, "Not Null Constraints",
               QString::fromStdString(opf::object_name(constraint))});
        CnubixPropPage* page = this->page("Not Null");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dialogId(), 1780);
        const bool oracle = QString(file).contains("oracle");
        EXPECT_EQ(controlOf<QWidget>(page, 1475)->isVisibleTo(page), oracle) << "the status is Oracle's";
        EXPECT_FALSE(controlOf<QWidget>(page, 1877)->isVisibleTo(page)) << "not inherited: no template";
        screenshot("relational-not-null-" + QString(file).section('.', 0, 0));
        if (oracle) {
            auto* deferrable = controlOf<QCheckBox>(page, 1448);
            auto* rely = controlOf<QCheckBox>(page, 1451);
            ASSERT_NE(deferrable, nullptr);
            ASSERT_NE(rely, nullptr);
            EXPECT_FALSE(rely->isEnabled()) << "Rely follows Deferrable";
            QTest::mouseClick(deferrable, Qt::LeftButton, {}, QPoint(8, deferrable->height() / 2));
            QApplication::processEvents();
            EXPECT_TRUE(opf::value_of<bool>(*constraint, 198));
            EXPECT_TRUE(rely->isEnabled());
            auto* disabled = controlOf<QCheckBox>(page, 1447);
            QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(8, disabled->height() / 2));
            QApplication::processEvents();
            EXPECT_FALSE(opf::value_of<bool>(*constraint, 197)) << "Disabled: Oracle's Enable off";
            undo();
            EXPECT_FALSE(disabled->isChecked()) << "undo refreshes the page";
            undo();
            EXPECT_FALSE(opf::value_of<bool>(*constraint, 198)) << "one change for one click";
            EXPECT_FALSE(rely->isEnabled());
        }
        TearDown();
        SetUp();
    }
}

// Per database: a built-in default keyword its default combo offers.
struct DefaultCheckCase {
    const char* file;
    const char* keyword;
};
const DefaultCheckCase kDefaultChecks[] = {
    {"orders-postgresql.nbx", "current_date"},
    {"orders-mysql.nbx", "NULL"},
    {"orders-oracle.nbx", "SYSDATE"},
    {"orders-sqlserver.nbx", "GETDATE()"},
};
constexpr std::uint32_t kDefaultValue = 811;
constexpr std::uint32_t kCondition = 196;
constexpr int kDefaultCombo = 1878;
constexpr int kCheckEdit = 1656;

opf::object* defaultObjectOf(const opf::object* column) { return column->child_at(206, 0); }
opf::object* checkOf(const opf::object* column) { return column->child_at(47, 0); }
std::string defaultOf(const opf::object* column) { return opf::value_of<std::string>(*column, kDefaultValue); }
std::string conditionOf(const opf::object* column) {
    const opf::object* check = checkOf(column);
    return check != nullptr ? opf::value_of<std::string>(*check, kCondition) : "(no check)";
}

TEST_F(RelationalPagesTest, TheDefaultAndTheCheckConditionChangeEverySelectedColumnInOneTransaction) {
    for (const DefaultCheckCase& c : kDefaultChecks) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* id = column("ORDERS", "ORDER_ID");
        opf::object* customer = column("ORDERS", "CUSTOMER_CUSTOMER_ID");
        ASSERT_NE(id, nullptr);
        ASSERT_NE(customer, nullptr);
        ASSERT_EQ(checkOf(id), nullptr);
        ASSERT_EQ(checkOf(customer), nullptr);
        CnubixPropPage* col = columnPageOfOrders("ORDER_ID", "CUSTOMER_CUSTOMER_ID");
        ASSERT_NE(col, nullptr);
        ASSERT_EQ(col->objects().size(), 2u);
        auto* combo = controlOf<QComboBox>(col, kDefaultCombo);
        auto* check = controlOf<QLineEdit>(col, kCheckEdit);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(combo->isVisibleTo(col));
        EXPECT_TRUE(check->isVisibleTo(col));
        EXPECT_EQ(combo->itemText(0), "<None>");
        EXPECT_GE(combo->findText(c.keyword), 1) << "the database's built-in defaults";
        const std::string before = defaultOf(id);

        // A typed default: both columns, one step, undone and redone on the page.
        int steps = undoCount();
        typeInto(combo->lineEdit(), "7");
        EXPECT_EQ(defaultOf(id), "7");
        EXPECT_EQ(defaultOf(customer), "7");
        EXPECT_TRUE(id->has_local_property(808)) << "the default as the DDL writes it, kept by the column";
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_EQ(lastUndoName(), "Change Column Default");
        undo();
        EXPECT_EQ(defaultOf(id), before);
        EXPECT_EQ(combo->currentText().toStdString(), before) << "undo refreshes the page";
        redo();
        EXPECT_EQ(combo->currentText(), "7") << "redo refreshes the page";
        // Emptied: the columns' defaults go, in one step.
        steps = undoCount();
        typeInto(combo->lineEdit(), "");
        EXPECT_EQ(defaultObjectOf(id), nullptr);
        EXPECT_EQ(defaultObjectOf(customer), nullptr);
        EXPECT_FALSE(id->has_local_property(808));
        EXPECT_EQ(undoCount(), steps + 1);
        // A built-in keyword chosen from the list.
        choose(combo, c.keyword);
        EXPECT_EQ(defaultOf(id), c.keyword);
        EXPECT_EQ(defaultOf(customer), c.keyword);

        // A condition typed for columns without check constraints makes them.
        steps = undoCount();
        typeInto(check, "VAL > 0");
        EXPECT_EQ(conditionOf(id), "VAL > 0");
        EXPECT_EQ(conditionOf(customer), "VAL > 0");
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_EQ(lastUndoName(), "Change Column Check Constraint");
        screenshot("relational-column-default-check-" + QString(c.file).section('.', 0, 0));
        undo();
        EXPECT_EQ(checkOf(id), nullptr);
        EXPECT_EQ(checkOf(customer), nullptr);
        EXPECT_EQ(check->text(), "") << "undo refreshes the page";
        redo();
        EXPECT_EQ(check->text(), "VAL > 0") << "redo refreshes the page";
        // Conditions that differ show as such; "<multiple>" typed back is never stored.
        ASSERT_TRUE(nbx::NBXObjects::changeProp({checkOf(customer)}, kCondition, opf::string_property("VAL < 9")));
        QApplication::processEvents();
        EXPECT_EQ(check->text(), "<multiple>");
        steps = undoCount();
        typeInto(check, "<multiple>");
        EXPECT_EQ(conditionOf(id), "VAL > 0");
        EXPECT_EQ(conditionOf(customer), "VAL < 9");
        EXPECT_EQ(undoCount(), steps);
        // Emptied: both first check constraints are deleted in one step.
        typeInto(check, "");
        EXPECT_EQ(checkOf(id), nullptr);
        EXPECT_EQ(checkOf(customer), nullptr);
        EXPECT_EQ(undoCount(), steps + 1);
        TearDown();
        SetUp();
    }
}

TEST_F(RelationalPagesTest, ARefusedDefaultOrConditionRollsBackEveryColumnAndShowsTheStoredOne) {
    for (const char* file : {"orders-postgresql.nbx", "orders-sqlserver.nbx"}) {
        SCOPED_TRACE(file);
        start({examplePath(file)});
        opf::object* id = column("ORDERS", "ORDER_ID");
        opf::object* customer = column("ORDERS", "CUSTOMER_CUSTOMER_ID");
        ASSERT_NE(id, nullptr);
        ASSERT_NE(customer, nullptr);
        CnubixPropPage* col = columnPageOfOrders("ORDER_ID", "CUSTOMER_CUSTOMER_ID");
        ASSERT_NE(col, nullptr);
        auto* combo = controlOf<QComboBox>(col, kDefaultCombo);
        auto* check = controlOf<QLineEdit>(col, kCheckEdit);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(check, nullptr);
        typeInto(check, "VAL > 0");
        ASSERT_EQ(conditionOf(customer), "VAL > 0");

        // The second column's check constraint refuses a new condition.
        Veto vetoCondition(kCondition);
        ASSERT_TRUE(checkOf(customer)->attach(&vetoCondition));
        int steps = undoCount();
        typeInto(check, "VAL > 1");
        EXPECT_EQ(conditionOf(id), "VAL > 0");
        EXPECT_EQ(conditionOf(customer), "VAL > 0");
        EXPECT_EQ(undoCount(), steps);
        EXPECT_EQ(check->text(), "VAL > 0") << "the stored condition is shown back";
        ASSERT_TRUE(checkOf(customer)->detach(&vetoCondition));

        // The second column refuses a default: neither keeps one.
        const std::string before = defaultOf(id);
        Veto vetoDefault(kDefaultValue);
        ASSERT_TRUE(customer->attach(&vetoDefault));
        steps = undoCount();
        typeInto(combo->lineEdit(), "42");
        EXPECT_EQ(defaultOf(id), before);
        EXPECT_NE(defaultOf(customer), "42");
        EXPECT_EQ(undoCount(), steps);
        EXPECT_EQ(combo->currentText().toStdString(), before) << "the stored default is shown back";
        ASSERT_TRUE(customer->detach(&vetoDefault));
        TearDown();
        SetUp();
    }
}

// Through the pages only, on ORDERS.ORDERED_ON: renamed PLACED_ON, made
// varchar(120), NOT NULL, with the default n/a and a check condition; then
// the model is saved and the program's generator writes the create script
// of the saved file.
void RelationalPagesTest::editAndWriteScript(const QString& model, std::string& sql) {
    start({model});
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    typeInto(controlOf<QLineEdit>(col, kNameEdit), "PLACED_ON");
    choose(controlOf<QComboBox>(col, 1042), "varchar");
    auto* length = controlOf<QLineEdit>(col, kLengthEdit);
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(length->isVisibleTo(col)) << "varchar takes a length";
    typeInto(length, "120");
    QTest::mouseClick(controlOf<QCheckBox>(col, kNotNullBox), Qt::LeftButton);
    QApplication::processEvents();
    auto* combo = controlOf<QComboBox>(col, 1878);
    ASSERT_NE(combo, nullptr);
    typeInto(combo->lineEdit(), "n/a");
    typeInto(controlOf<QLineEdit>(col, 1656), "PLACED_ON <> 'none'");
    opf::object* placed = column("ORDERS", "PLACED_ON");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(defaultOf(placed), "n/a");
    EXPECT_EQ(conditionOf(placed), "PLACED_ON <> 'none'");
    EXPECT_EQ(opf::value_of<std::string>(*placed, 808), "'n/a'") << "the default as the DDL writes it";
    screenshot("relational-column-end-to-end-" + QFileInfo(model).completeBaseName().section('-', 1));
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();

    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
}

using relational_servers::mariadb;
using relational_servers::postgres;

// The edits reach the catalog of a PostgreSQL server that runs the script.
TEST_F(RelationalPagesTest, ColumnEditsMadeOnThePageReachTheCatalogOfAServer) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    std::string sql;
    editAndWriteScript(examplePath("orders-postgresql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = postgres().run_sql(
        "SELECT column_name, data_type, character_maximum_length, is_nullable, column_default "
        "FROM information_schema.columns WHERE table_name = 'orders' ORDER BY ordinal_position;");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("placed_on|character varying|120|NO|'n/a'::character varying"), std::string::npos)
        << catalog.output << "\n" << sql;
    EXPECT_EQ(catalog.output.find("ordered_on"), std::string::npos) << catalog.output;
    const qm_testing::command_result checks = postgres().run_sql(
        "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 'orders'::regclass AND contype = 'c';");
    ASSERT_EQ(checks.exit_code, 0) << checks.errors;
    EXPECT_NE(checks.output.find("placed_on)::text <> 'none'::text"), std::string::npos) << checks.output;
}

// The same edits reach the catalog of a MariaDB server that runs the script.
TEST_F(RelationalPagesTest, ColumnEditsMadeOnThePageReachTheCatalogOfAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    std::string sql;
    editAndWriteScript(examplePath("orders-mysql.nbx"), sql);
    if (HasFatalFailure()) return;
    // The server serves every case of the program: its database starts empty for this one.
    const qm_testing::command_result created =
        mariadb().run_sql("DROP DATABASE IF EXISTS qm_test; CREATE DATABASE qm_test; USE qm_test;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = mariadb().run_sql(
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE, COLUMN_DEFAULT "
        "FROM information_schema.COLUMNS WHERE LOWER(TABLE_NAME) = 'orders' ORDER BY ORDINAL_POSITION;");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("PLACED_ON\tvarchar\t120\tNO\t'n/a'"), std::string::npos)
        << catalog.output << "\n" << sql;
    EXPECT_EQ(catalog.output.find("ORDERED_ON"), std::string::npos) << catalog.output;
    const qm_testing::command_result checks = mariadb().run_sql(
        "SELECT CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS WHERE LOWER(TABLE_NAME) = 'orders';");
    ASSERT_EQ(checks.exit_code, 0) << checks.errors;
    EXPECT_NE(checks.output.find("<> 'none'"), std::string::npos) << checks.output << "\n" << sql;
}

}  // namespace
}  // namespace qm::pages
