// The pages of the objects of tables and columns in the real window: a
// key's members added, removed and ordered on its Members page, a default
// template's page, a valid-values list's page, the Comment page with the
// limits of its database, and the foreign-key column conflict dialog. Each
// edit is one named transaction that undo and redo show on the page; a
// refused edit leaves the model as it was. End to end, a unique key of two
// members in a chosen order and a column default made from a default
// template reach the catalogs of the PostgreSQL and MariaDB servers.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "page_driving.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "host/modal_runner.h"
#include "nbx/column_keys.h"
#include "nbx/exception_handlers.h"
#include "nbx/key_constraint_members.h"
#include "nbx/object.h"
#include "nbx/relation_edits.h"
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
#include "relational/relational_pages.h"
#include "require_server.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"
#include "table_objects/fk_conflict_dialog.h"
#include "table_objects/key_members_page.h"
#include "table_objects/table_object_pages.h"
#include "relational_servers.h"

namespace qm::pages::table_object_tests {
namespace {

using namespace qm::pages::testing;
using nbx::NBXKeyConstraintMembers;
using shell::testing::WindowTest;

constexpr std::uint32_t kKeyType = 65;
constexpr std::uint32_t kKeyKind = 311;
constexpr std::uint32_t kDefaultTemplateType = 73;
constexpr std::uint32_t kValidValuesListType = 44;
constexpr std::uint32_t kValidValueType = 38;
constexpr std::uint32_t kDefaultValue = 55;
constexpr std::uint32_t kQuote = 572;
constexpr std::uint32_t kComment = 39;

class TableObjectPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerTableObjectPages();
        WindowTest::SetUp();
    }

    void select(opf::object* o) {
        const std::vector<opf::object*> objects{o};
        frame().SelectObjects(shell::singleObjectRequest(objects));
        QApplication::processEvents();
    }
    void click(const QStringList& path, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath(path, keys);
        QApplication::processEvents();
    }
    CnubixPropPage* page(const QString& caption) { return pageOf(frame(), caption); }
    QStringList tabs() const { return tabsOf(*sheetOf(frame())); }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    opf::object* column(const std::string& table, const std::string& name) const {
        opf::object* t = tableNamed(table);
        return t != nullptr ? opf::child_by_name(t, name, 7) : nullptr;
    }
    // The table's primary key (kind 1), or its first unique key.
    static opf::object* keyOf(const opf::object* table, bool primary) {
        for (std::uint32_t i = 0; table != nullptr && i < table->num_children_of_type(kKeyType); ++i) {
            opf::object* key = table->child_at(kKeyType, i);
            if ((opf::value_of<std::int16_t>(*key, kKeyKind) == 1) == primary) return key;
        }
        return nullptr;
    }
    static std::vector<std::string> memberNames(const opf::object* key) {
        std::vector<std::string> out;
        for (const opf::object* c : NBXKeyConstraintMembers::members(key)) out.push_back(opf::object_name(c));
        return out;
    }
    static QStringList rowsOf(const QTableWidget* grid) {
        QStringList out;
        for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row)
            out << (grid->item(row, 1) != nullptr ? grid->item(row, 1)->text() : QString());
        return out;
    }
    // Clicks the grid's row of that text, as the user does (twice: a double click).
    static void clickRow(QTableWidget* grid, const QString& text, bool twice = false) {
        ASSERT_NE(grid, nullptr);
        const QList<QTableWidgetItem*> found = grid->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        const QRect cell = grid->visualItemRect(found.front());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    static void press(CnubixPropPage* p, int id) {
        auto* button = controlOf<QAbstractButton>(p, id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << "button " << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static bool enabled(CnubixPropPage* p, int id) {
        QWidget* w = p->control(id);
        return w != nullptr && w->isEnabled();
    }
    // A model object made for the case, named, under the model's root.
    opf::object* makeUnderRoot(std::uint32_t type, const std::string& name, opf::object* owner = nullptr) {
        opf::transaction_object transaction(currentModel(), "Fixture");
        opf::object* made =
            opf::framework::instance().create_object(type, owner != nullptr ? owner : currentModel()->as_object());
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(transaction.commit());
        return made;
    }
    void endToEnd(const QString& file, std::string& sql);
};

constexpr int kAvailable = 1013;
constexpr int kMembers = 1077;
constexpr int kAdd = 1078;
constexpr int kRemove = 2126;
constexpr int kUp = 2127;
constexpr int kDown = 2128;

const char* const kFamilies[] = {"orders-postgresql.nbx", "orders-mysql.nbx", "orders-oracle.nbx",
                                 "orders-sqlserver.nbx"};

// The key of each kind on each family: its table's other columns listed,
// members added, ordered and removed, each step one named transaction that
// undo and redo show in the grids.
TEST_F(TableObjectPagesTest, AKeysMembersAreAddedOrderedAndRemovedOnItsMembersPage) {
    for (const char* file : kFamilies) {
        for (const bool primary : {true, false}) {
            SCOPED_TRACE(std::string(file) + (primary ? " primary" : " unique"));
            start({examplePath(file)});
            opf::object* orders = tableNamed("ORDERS");
            ASSERT_NE(orders, nullptr);
            if (!primary) { ASSERT_TRUE(nbx::NBXColumnKeys::setIsAk({column("ORDERS", "ORDERED_ON")}, true)); }
            opf::object* key = keyOf(orders, primary);
            ASSERT_NE(key, nullptr);
            const std::vector<std::string> before = memberNames(key);
            ASSERT_EQ(before.size(), 1u);
            const std::string first = before.front();
            const std::string added = primary ? "ORDERED_ON" : "ORDER_ID";
            select(key);
            EXPECT_EQ(tabs().mid(0, 2), (QStringList{"Key", "Members"}));
            auto* members = dynamic_cast<CnubixConstraintMembersPP*>(page("Members"));
            ASSERT_NE(members, nullptr);
            QTableWidget* available = members->availableGrid();
            QTableWidget* chosen = members->membersGrid();
            ASSERT_NE(available, nullptr);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(available->horizontalHeaderItem(1)->text(), "Available Columns");
            EXPECT_EQ(rowsOf(chosen), QStringList{QString::fromStdString(first)});
            EXPECT_FALSE(rowsOf(available).contains(QString::fromStdString(first))) << "a member is not available";
            EXPECT_TRUE(rowsOf(available).contains(QString::fromStdString(added)));
            // Nothing chosen: no button acts.
            for (int id : {kAdd, kRemove, kUp, kDown}) EXPECT_FALSE(enabled(members, id)) << id;

            int steps = undoCount();
            clickRow(available, QString::fromStdString(added));
            EXPECT_TRUE(enabled(members, kAdd));
            press(members, kAdd);
            EXPECT_EQ(memberNames(key), (std::vector<std::string>{first, added}));
            EXPECT_EQ(undoCount(), steps + 1);
            EXPECT_EQ(lastUndoName(), "Add Key Constraint Member");
            EXPECT_EQ(rowsOf(chosen), (QStringList{QString::fromStdString(first), QString::fromStdString(added)}));
            EXPECT_FALSE(rowsOf(available).contains(QString::fromStdString(added)));
            // The new member is the one selected: last, so Up and not Down.
            EXPECT_TRUE(enabled(members, kUp));
            EXPECT_FALSE(enabled(members, kDown));
            EXPECT_FALSE(enabled(members, kAdd)) << "the available grid let go of its selection";

            press(members, kUp);
            EXPECT_EQ(memberNames(key), (std::vector<std::string>{added, first}));
            EXPECT_EQ(lastUndoName(), "Move Key Member Up");
            EXPECT_EQ(rowsOf(chosen), (QStringList{QString::fromStdString(added), QString::fromStdString(first)}));
            EXPECT_FALSE(enabled(members, kUp)) << "the first member goes no higher";
            EXPECT_TRUE(enabled(members, kDown));
            screenshot("table-objects-key-members-" + QString(file).section('.', 0, 0) + (primary ? "-pk" : "-ak"));
            undo();
            EXPECT_EQ(rowsOf(chosen), (QStringList{QString::fromStdString(first), QString::fromStdString(added)}))
                << "undo rebuilds the grids";
            redo();
            EXPECT_EQ(rowsOf(chosen), (QStringList{QString::fromStdString(added), QString::fromStdString(first)}));
            clickRow(chosen, QString::fromStdString(added));
            press(members, kDown);
            EXPECT_EQ(lastUndoName(), "Move Key Member Down");
            EXPECT_EQ(memberNames(key), (std::vector<std::string>{first, added}));

            // A click in the members grid lets go of the available one.
            clickRow(available, QString::fromStdString(rowsOf(available).value(0).toStdString()));
            EXPECT_TRUE(enabled(members, kAdd));
            clickRow(chosen, QString::fromStdString(added));
            EXPECT_FALSE(enabled(members, kAdd));
            EXPECT_TRUE(available->selectedItems().isEmpty());

            // A double click takes the member out.
            steps = undoCount();
            clickRow(chosen, QString::fromStdString(added), true);
            EXPECT_EQ(memberNames(key), std::vector<std::string>{first});
            EXPECT_EQ(lastUndoName(), "Remove Key Constraint Member");
            EXPECT_EQ(undoCount(), steps + 1);
            EXPECT_TRUE(rowsOf(available).contains(QString::fromStdString(added)));

            // A refused change leaves the members and the grids as they were, and no step.
            PropertyVeto veto(312);
            ASSERT_TRUE(key->attach(&veto));
            steps = undoCount();
            clickRow(available, QString::fromStdString(added), true);
            EXPECT_EQ(memberNames(key), std::vector<std::string>{first});
            EXPECT_EQ(undoCount(), steps);
            EXPECT_EQ(rowsOf(chosen), QStringList{QString::fromStdString(first)});
            ASSERT_TRUE(key->detach(&veto));
            TearDown();
            SetUp();
        }
    }
}

// A primary-key member an identifying relation brought stays: Remove is
// disabled for it and a double click on it does nothing.
TEST_F(TableObjectPagesTest, AKeyMemberThatAnIdentifyingRelationBroughtCannotBeRemoved) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* relation = orders->child_at(12, 0);
    ASSERT_NE(relation, nullptr);
    {
        opf::transaction_object transaction(currentModel(), "Fixture");
        ASSERT_TRUE(nbx::NBXRelationEdits::setIdentifying(relation, true));
        ASSERT_TRUE(transaction.commit());
    }
    opf::object* key = keyOf(orders, true);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(memberNames(key), (std::vector<std::string>{"ORDER_ID", "CUSTOMER_CUSTOMER_ID"}));
    select(key);
    auto* members = dynamic_cast<CnubixConstraintMembersPP*>(page("Members"));
    ASSERT_NE(members, nullptr);
    clickRow(members->membersGrid(), "CUSTOMER_CUSTOMER_ID");
    EXPECT_FALSE(enabled(members, kRemove));
    const int steps = undoCount();
    clickRow(members->membersGrid(), "CUSTOMER_CUSTOMER_ID", true);
    EXPECT_EQ(memberNames(key), (std::vector<std::string>{"ORDER_ID", "CUSTOMER_CUSTOMER_ID"}));
    EXPECT_EQ(undoCount(), steps);
    clickRow(members->membersGrid(), "ORDER_ID");
    EXPECT_TRUE(enabled(members, kRemove)) << "the table's own member may go";
}

// A default template's page by database: SQL Server's shows the schema and
// Generate as DEFAULT; the value and the quote flag change in one step each,
// an empty value is refused with the model's reason.
struct DefaultCase {
    const char* file;
    int dialogId;
    bool schemaShown;
};
const DefaultCase kDefaultCases[] = {
    {"orders-postgresql.nbx", 1485, false},
    {"orders-mysql.nbx", 1485, false},
    {"orders-oracle.nbx", 1485, false},
    {"orders-sqlserver.nbx", 1581, true},
};

TEST_F(TableObjectPagesTest, ADefaultTemplatesPageEditsItsValueAndQuoteAndRefusesAnEmptyValue) {
    for (const DefaultCase& c : kDefaultCases) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* unknown = makeUnderRoot(kDefaultTemplateType, "UNKNOWN");
        ASSERT_NE(unknown, nullptr);
        select(unknown);
        CnubixPropPage* p = page("Default");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->dialogId(), c.dialogId);
        QWidget* schema = p->control(1018);
        EXPECT_EQ(schema != nullptr && schema->isVisibleTo(p), c.schemaShown);
        EXPECT_EQ(p->control(1556) != nullptr, c.schemaShown) << "Generate as DEFAULT";
        auto* name = controlOf<QLineEdit>(p, 1808);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "UNKNOWN");

        int steps = undoCount();
        typeText(frame(), controlOf<QLineEdit>(p, 1554), "n/a");
        EXPECT_EQ(opf::value_of<std::string>(*unknown, kDefaultValue), "n/a");
        EXPECT_EQ(undoCount(), steps + 1);
        clickBox(controlOf<QCheckBox>(p, 1630));
        EXPECT_TRUE(opf::value_of<bool>(*unknown, kQuote));
        EXPECT_EQ(undoCount(), steps + 2);
        screenshot("table-objects-default-" + QString(c.file).section('.', 0, 0));
        undo();
        EXPECT_EQ(controlOf<QCheckBox>(p, 1630)->checkState(), Qt::Unchecked) << "undo refreshes the page";
        undo();
        EXPECT_EQ(controlOf<QLineEdit>(p, 1554)->text(), "") << "undo refreshes the page";
        redo();
        EXPECT_EQ(controlOf<QLineEdit>(p, 1554)->text(), "n/a") << "redo refreshes the page";

        // Emptied: refused, with the reason, and the stored value comes back.
        steps = undoCount();
        typeText(frame(), controlOf<QLineEdit>(p, 1554), "");
        EXPECT_EQ(opf::value_of<std::string>(*unknown, kDefaultValue), "n/a");
        EXPECT_EQ(undoCount(), steps);
        EXPECT_TRUE(messages().join('\n').contains("property is not allowed to be empty"))
            << messages().join('\n').toStdString();
        EXPECT_EQ(controlOf<QLineEdit>(p, 1554)->text(), "n/a");
        TearDown();
        SetUp();
    }
}

// The Column page's "Default:" link leads to the column's own Default object,
// whose page (SQL Server's own form for it) edits the column's default.
struct DefaultObjectCase {
    const char* file;
    int dialogId;
};
const DefaultObjectCase kDefaultObjects[] = {{"orders-postgresql.nbx", 1485}, {"orders-sqlserver.nbx", 1567}};

TEST_F(TableObjectPagesTest, TheColumnPagesDefaultLinkLeadsToTheColumnsDefaultObjectOnItsPage) {
    for (const DefaultObjectCase& c : kDefaultObjects) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* id = column("ORDERS", "ORDER_ID");
        ASSERT_NE(id, nullptr);
        click({"Tables", "ORDERS", "Columns", "ORDER_ID"});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        auto* combo = controlOf<QComboBox>(col, 1878);
        ASSERT_NE(combo, nullptr);
        typeText(frame(), combo->lineEdit(), "7");
        opf::object* own = id->child_at(206, 0);
        ASSERT_NE(own, nullptr) << "the default lives in the column's Default object";
        auto* link = controlOf<QLabel>(col, 1008);
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
        QApplication::processEvents();
        CnubixPropPage* p = page("Default");
        ASSERT_NE(p, nullptr) << tabs().join(',').toStdString();
        EXPECT_EQ(p->firstObject(), own);
        EXPECT_EQ(p->dialogId(), c.dialogId);
        auto* value = controlOf<QLineEdit>(p, 1554);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), "7");
        typeText(frame(), value, "8");
        EXPECT_EQ(opf::value_of<std::string>(*id, 811), "8") << "the column reads its Default object";
        EXPECT_EQ(opf::value_of<std::string>(*id, 808), "8") << "and writes it so in its DDL";
        TearDown();
        SetUp();
    }
}

// A valid-values list: its quote flag in one step, its link at the list.
TEST_F(TableObjectPagesTest, AValidValuesListsPageSetsItsQuoteFlagAndLinksToItsValues) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* list = makeUnderRoot(kValidValuesListType, "STATES");
    ASSERT_NE(list, nullptr);
    opf::object* value = makeUnderRoot(kValidValueType, "OPEN", list);
    ASSERT_NE(value, nullptr);
    select(list);
    CnubixPropPage* p = page("Valid Value List");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(controlOf<QLineEdit>(p, 1808)->text(), "STATES");
    const int steps = undoCount();
    clickBox(controlOf<QCheckBox>(p, 1469));
    EXPECT_TRUE(opf::value_of<bool>(*list, kQuote));
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Change Valid Values List Quote Values");
    undo();
    EXPECT_EQ(controlOf<QCheckBox>(p, 1469)->checkState(), Qt::Unchecked);
    auto* link = controlOf<QLabel>(p, 1474);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->toolTip().contains("Category Page")) << link->toolTip().toStdString();
    screenshot("table-objects-valid-value-list");

    select(value);
    CnubixPropPage* v = page("Valid Value");
    ASSERT_NE(v, nullptr);
    typeText(frame(), controlOf<QLineEdit>(v, 1808), "CLOSED");
    EXPECT_EQ(opf::object_name(value), "CLOSED");
}

// A column restricted to a valid-values list offers the list's values as
// defaults; one chosen is the default text, with the list's quoting, in one step.
TEST_F(TableObjectPagesTest, AValueOfTheColumnsValidValuesListIsChosenAsItsDefault) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* name = column("CUSTOMER", "NAME");
    ASSERT_NE(name, nullptr);
    opf::object* list = makeUnderRoot(kValidValuesListType, "KINDS");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(makeUnderRoot(kValidValueType, "RETAIL", list), nullptr);
    ASSERT_NE(makeUnderRoot(kValidValueType, "BULK", list), nullptr);
    {
        opf::transaction_object transaction(currentModel(), "Fixture");
        ASSERT_TRUE(list->set_property(kQuote, opf::bool_property(false)));
        opf::object* check = opf::framework::instance().create_object(47, name);
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->set_property(567, opf::int_property(3)));
        ASSERT_TRUE(check->set_property(573, opf::reference_property(list)));
        ASSERT_TRUE(transaction.commit());
    }
    click({"Tables", "CUSTOMER", "Columns", "NAME"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* combo = controlOf<QComboBox>(col, 1878);
    ASSERT_NE(combo, nullptr);
    const QStringList items = itemsOf(combo);
    const int bulk = static_cast<int>(items.indexOf("BULK"));
    ASSERT_GE(bulk, 1) << items.join(',').toStdString();
    EXPECT_EQ(items.value(bulk + 1), "RETAIL") << "the list's values by name";
    const int steps = undoCount();
    chooseItem(combo, "RETAIL");
    EXPECT_EQ(opf::value_of<std::string>(*name, 811), "RETAIL");
    EXPECT_FALSE(opf::value_of<bool>(*name, 813)) << "the list's quoting: its values are not quoted";
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Set Default to Valid Value");
    undo();
    EXPECT_NE(opf::value_of<std::string>(*name, 811), "RETAIL");
}

// The Comment page takes no more than the database allows: MySQL (5.5 on)
// 2048 for a table and 1024 for a column, nothing for PostgreSQL.
struct CommentCase {
    const char* file;
    bool table;
    int limit;
};
const CommentCase kCommentCases[] = {
    {"orders-mysql.nbx", true, 2048},
    {"orders-mysql.nbx", false, 1024},
    {"orders-postgresql.nbx", true, 0},
    {"orders-sqlserver.nbx", false, 2000},
};

TEST_F(TableObjectPagesTest, TheCommentPageKeepsToTheDatabasesLimitAndDeletesAWhiteSpaceComment) {
    for (const CommentCase& c : kCommentCases) {
        SCOPED_TRACE(std::string(c.file) + (c.table ? " table" : " column"));
        start({examplePath(c.file)});
        opf::object* object = c.table ? tableNamed("ORDERS") : column("ORDERS", "ORDERED_ON");
        ASSERT_NE(object, nullptr);
        select(object);
        CnubixPropPage* p = page("Comment");
        ASSERT_NE(p, nullptr);
        auto* edit = controlOf<QPlainTextEdit>(p, 1048);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isEnabled());
        const int typed = c.limit == 0 ? 300 : c.limit + 5;
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus();
        QTest::keyClicks(edit, QString(typed, 'x'));
        EXPECT_EQ(edit->toPlainText().size(), c.limit == 0 ? typed : c.limit);
        // Leaving the page applies it, in one step.
        const int steps = undoCount();
        page(tabs().front() == "Comment" ? tabs().value(1) : tabs().front());
        EXPECT_EQ(opf::value_of<std::string>(*object, kComment).size(),
                  static_cast<std::size_t>(c.limit == 0 ? typed : c.limit));
        EXPECT_EQ(undoCount(), steps + 1);

        // White space only deletes the comment.
        p = page("Comment");
        edit = controlOf<QPlainTextEdit>(p, 1048);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "   ");
        page(tabs().front() == "Comment" ? tabs().value(1) : tabs().front());
        EXPECT_FALSE(object->has_local_property(kComment));
        TearDown();
        SetUp();
    }
}

// A comment a script wrote with bare line feeds shows as lines, and is not
// rewritten unless edited; two objects show nothing and take nothing.
TEST_F(TableObjectPagesTest, TheCommentPageShowsLinesAndEditsOneObjectOnly) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* placed = column("ORDERS", "ORDERED_ON");
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(nbx::NBXObjects::changeProp({placed}, kComment, opf::string_property("one\ntwo")));
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* p = page("Comment");
    ASSERT_NE(p, nullptr);
    auto* edit = controlOf<QPlainTextEdit>(p, 1048);
    EXPECT_EQ(edit->blockCount(), 2);
    const int steps = undoCount();
    page("Column");
    EXPECT_EQ(undoCount(), steps) << "shown, not rewritten";
    EXPECT_EQ(opf::value_of<std::string>(*placed, kComment), "one\ntwo");

    click({"Tables", "ORDERS", "Columns", "ORDER_ID"}, Qt::ControlModifier);
    p = page("Comment");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->objects().size(), 2u);
    edit = controlOf<QPlainTextEdit>(p, 1048);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->toPlainText(), "");
}

// The conflict dialog: its prompt names the column, where it comes from and
// the table that holds the name; the rename options ask for a name; Cancel
// always answers cancel.
struct ConflictCase {
    const char* name;
    bool replaceAllowed;
    bool deleteAllowed;
    int option;          // the radio clicked (0: the one checked at first)
    const char* typed;   // typed into the option's edit
    std::int32_t answer; // after OK (or Cancel when okEnabled is false)
    bool okEnabled;
    bool deleteOld;
};
const ConflictCase kConflicts[] = {
    {"replace", true, false, 0, nullptr, 4, true, false},
    {"use existing by default", false, true, 0, nullptr, 8, true, true},
    {"rename existing", true, true, 1160, "OLD_ID", 5, true, true},
    {"rolename", true, false, 1161, "BUYER_ID", 6, true, false},
    {"rolename without a name", true, false, 1161, "", 7, false, false},
};

TEST_F(TableObjectPagesTest, TheConflictDialogFillsItsPromptAndAnswersTheChosenOption) {
    start({examplePath("orders-postgresql.nbx")});
    for (const ConflictCase& c : kConflicts) {
        SCOPED_TRACE(c.name);
        nbx::NBXException::NBXFKReplaceException question("ORDERS", "CUSTOMER", "CUSTOMER_CUSTOMER_ID", "ORDERED_ON",
                                                          c.replaceAllowed, c.deleteAllowed);
        CnubixFKExceptionDlg dialog(question, &frame());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* prompt = qobject_cast<QLabel*>(dialog.control(1163));
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->text().toStdString(),
                  "Migrating column ORDERED_ON from CUSTOMER to ORDERS:  Table ORDERS already has a non-FK column "
                  "with the same name.  Would you like to:");
        auto* replace = qobject_cast<QRadioButton*>(dialog.control(1135));
        auto* use = qobject_cast<QRadioButton*>(dialog.control(1136));
        ASSERT_NE(replace, nullptr);
        ASSERT_NE(use, nullptr);
        EXPECT_EQ(replace->isChecked(), c.replaceAllowed);
        EXPECT_EQ(use->isChecked(), !c.replaceAllowed);
        EXPECT_EQ(replace->isEnabled(), c.replaceAllowed);
        EXPECT_EQ(dialog.control(1126)->isVisibleTo(&dialog), c.deleteAllowed);
        auto* existingName = qobject_cast<QLineEdit*>(dialog.control(1006));
        auto* migratingName = qobject_cast<QLineEdit*>(dialog.control(1010));
        EXPECT_FALSE(existingName->isEnabled());
        EXPECT_FALSE(migratingName->isEnabled());
        if (c.option != 0) {
            auto* radio = qobject_cast<QRadioButton*>(dialog.control(c.option));
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            auto* edit = c.option == 1160 ? existingName : migratingName;
            EXPECT_TRUE(edit->isEnabled());
            QTest::keyClicks(edit, c.typed);
        }
        if (c.deleteAllowed) clickBox(qobject_cast<QCheckBox*>(dialog.control(1126)));
        QWidget* ok = dialog.control(1);
        QWidget* cancel = dialog.control(2);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->isEnabled(), c.okEnabled);
        EXPECT_TRUE(cancel->isEnabled()) << "Cancel is always there";
        QTest::mouseClick(c.okEnabled ? ok : cancel, Qt::LeftButton);
        EXPECT_EQ(dialog.answer(), c.answer);
        if (c.typed != nullptr && c.okEnabled) { EXPECT_EQ(question.newName(), c.typed); }
        EXPECT_EQ(question.deleteOld(), c.deleteOld);
    }
}

TEST_F(TableObjectPagesTest, ChoosingAnotherOptionClearsTheNameTypedForTheFirst) {
    start({examplePath("orders-postgresql.nbx")});
    nbx::NBXException::NBXFKReplaceException question("ORDERS", "CUSTOMER", "CUSTOMER_ID", "CUSTOMER_ID", true, false);
    CnubixFKExceptionDlg dialog(question, &frame());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto choose = [&](int id) {
        auto* radio = qobject_cast<QRadioButton*>(dialog.control(id));
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    };
    auto* existingName = qobject_cast<QLineEdit*>(dialog.control(1006));
    choose(1160);
    QTest::keyClicks(existingName, "OLD_ID");
    choose(1161);
    EXPECT_EQ(existingName->text(), "") << "the first option's name is cleared";
    EXPECT_FALSE(existingName->isEnabled());
    choose(1136);
    EXPECT_TRUE(dialog.control(1)->isEnabled());
    dialog.grab().save(QString(QM_SCREENSHOT_DIR) + "/table-objects-fk-conflict-dialog.png");
}

// Oracle's REF group: shown for REF columns only; the REF constraint and its
// kind change every selected column in one step, switched off as well.
TEST_F(TableObjectPagesTest, TheRefConstraintOfSelectedOracleColumnsIsSwitchedOnAndOffForAllOfThem) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* placed = column("ORDERS", "ORDERED_ON");
    opf::object* customer = column("ORDERS", "CUSTOMER_CUSTOMER_ID");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(customer, nullptr);
    click({"Tables", "ORDERS", "Columns", "ORDER_ID"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    ASSERT_NE(col->control(1214), nullptr);
    EXPECT_FALSE(col->control(1214)->isVisibleTo(col)) << "no REF group for a number";

    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    click({"Tables", "ORDERS", "Columns", "CUSTOMER_CUSTOMER_ID"}, Qt::ControlModifier);
    col = page("Column");
    ASSERT_NE(col, nullptr);
    ASSERT_EQ(col->objects().size(), 2u);
    chooseItem(controlOf<QComboBox>(col, 1042), "REF");
    EXPECT_TRUE(col->control(1214)->isVisibleTo(col)) << "the REF group of REF columns";
    constexpr std::uint32_t kRefConstraint = 302;
    const auto kindOf = [](const opf::object* c) {
        return c->has_local_property(kRefConstraint) ? opf::value_of<std::int16_t>(*c, kRefConstraint) : -1;
    };
    auto* constraint = controlOf<QCheckBox>(col, 1668);
    ASSERT_NE(constraint, nullptr);
    int steps = undoCount();
    clickBox(constraint);
    EXPECT_EQ(kindOf(placed), 1) << "on is WITH ROWID";
    EXPECT_EQ(kindOf(customer), 1);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_TRUE(controlOf<QRadioButton>(col, 1266)->isChecked());
    auto* scope = controlOf<QRadioButton>(col, 1614);
    QTest::mouseClick(scope, Qt::LeftButton, {}, QPoint(6, scope->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(kindOf(placed), 0);
    EXPECT_EQ(kindOf(customer), 0);
    screenshot("table-objects-ref-group-oracle");

    // Off: every selected column's constraint goes, in one step.
    steps = undoCount();
    clickBox(constraint);
    EXPECT_EQ(kindOf(placed), -1);
    EXPECT_EQ(kindOf(customer), -1) << "not the first column only";
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_FALSE(constraint->isChecked());
    EXPECT_FALSE(scope->isEnabled());
    undo();
    EXPECT_EQ(kindOf(customer), 0);
    EXPECT_TRUE(constraint->isChecked()) << "undo refreshes the group";
    EXPECT_TRUE(scope->isChecked());
}

// DB2's Inline Length of a column of an object type: shown for it only, the
// typed number set in one step, a text that is no number refused, an empty
// one removing the value.
TEST_F(TableObjectPagesTest, ADb2ColumnOfAnObjectTypeTakesTheInlineLengthTypedAndRefusesAText) {
    start({examplePath("orders-db2.nbx")});
    opf::object* address = makeUnderRoot(55, "ADDRESS");
    ASSERT_NE(address, nullptr);
    {
        opf::transaction_object transaction(currentModel(), "Fixture");
        ASSERT_TRUE(address->set_property(227, opf::int_property(2))) << "an object type";
        ASSERT_TRUE(transaction.commit());
    }
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    ASSERT_EQ(col->dialogId(), 1568);
    auto* inline_ = controlOf<QLineEdit>(col, 1655);
    ASSERT_NE(inline_, nullptr);
    EXPECT_FALSE(inline_->isVisibleTo(col)) << "a date has no inline length";
    chooseItem(controlOf<QComboBox>(col, 1042), "ADDRESS");
    opf::object* placed = column("ORDERS", "ORDERED_ON");
    ASSERT_TRUE(inline_->isVisibleTo(col)) << "a column of an object type";
    constexpr std::uint32_t kInlineLength = 856;
    int steps = undoCount();
    typeText(frame(), inline_, "300");
    ASSERT_TRUE(placed->has_local_property(kInlineLength));
    EXPECT_EQ(static_cast<std::int32_t>(opf::value_of<opf::long_int>(*placed, kInlineLength)), 300);
    EXPECT_EQ(undoCount(), steps + 1);
    steps = undoCount();
    typeText(frame(), inline_, "3x");
    EXPECT_EQ(static_cast<std::int32_t>(opf::value_of<opf::long_int>(*placed, kInlineLength)), 300) << "refused, unchanged";
    EXPECT_EQ(undoCount(), steps);
    EXPECT_FALSE(messages().isEmpty()) << "the refusal is told";
    EXPECT_EQ(inline_->text(), "300") << "the stored value shows again";
    typeText(frame(), inline_, "");
    EXPECT_FALSE(placed->has_local_property(kInlineLength));
    undo();
    EXPECT_EQ(inline_->text(), "300") << "undo refreshes the edit";
}

// SQL Server's NOT FOR REPLICATION: offered for an identity column only, set in one step.
TEST_F(TableObjectPagesTest, NotForReplicationIsOfferedForASqlServerIdentityColumnAndSetInOneStep) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* id = column("ORDERS", "ORDER_ID");
    ASSERT_NE(id, nullptr);
    click({"Tables", "ORDERS", "Columns", "ORDER_ID"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* replication = controlOf<QCheckBox>(col, 1545);
    ASSERT_NE(replication, nullptr);
    EXPECT_FALSE(replication->isVisibleTo(col)) << "not for a column without identity";
    clickBox(controlOf<QCheckBox>(col, 1116));
    ASSERT_TRUE(opf::value_of<bool>(*id, 599));
    ASSERT_TRUE(replication->isVisibleTo(col)) << "an identity column";
    const int steps = undoCount();
    clickBox(replication);
    EXPECT_TRUE(opf::value_of<bool>(*id, 684));
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Set Not For Replication");
    undo();
    EXPECT_FALSE(opf::value_of<bool>(*id, 684));
    EXPECT_EQ(replication->checkState(), Qt::Unchecked) << "undo refreshes the box";
}

// A LOB column's storage reached from its Column page: its page names the
// column, and Generate Name is set on it in one step.
TEST_F(TableObjectPagesTest, ALobColumnsStorageIsReachedFromItsColumnPageAndSetOnItsOwnPage) {
    start({examplePath("orders-oracle.nbx")});
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* lob = controlOf<QLabel>(col, 1247);
    ASSERT_NE(lob, nullptr);
    EXPECT_FALSE(lob->isVisibleTo(col)) << "a date has no LOB storage";
    chooseItem(controlOf<QComboBox>(col, 1042), "CLOB");
    opf::object* placed = column("ORDERS", "ORDERED_ON");
    ASSERT_NE(placed, nullptr);
    opf::object* storage = placed->child_at(64, 0);
    ASSERT_NE(storage, nullptr) << "a CLOB column has its LOB storage";
    ASSERT_TRUE(lob->isVisibleTo(col));
    QTest::mouseClick(lob, Qt::LeftButton, {}, QPoint(4, lob->height() / 2));
    QApplication::processEvents();
    CnubixPropPage* p = page("Lob Storage");
    ASSERT_NE(p, nullptr) << tabs().join(',').toStdString();
    ASSERT_EQ(p->firstObject(), storage);
    auto* item = controlOf<QLabel>(p, 1305);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisibleTo(p));
    EXPECT_EQ(item->text(), "ORDERED_ON");
    const int steps = undoCount();
    auto* generateName = controlOf<QCheckBox>(p, 1073);
    const bool before = generateName->isChecked();
    clickBox(generateName);
    EXPECT_EQ(opf::value_of<bool>(*storage, 117), !before);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Set Generate Name");
    screenshot("table-objects-lob-storage-oracle");
    undo();
    EXPECT_EQ(generateName->isChecked(), before) << "undo refreshes the page";
}

// "Same As" of a LOB clause offers the clauses of the table's other LOB
// columns; the choice is one step that undo and redo show, and "<None>"
// takes the reference away again.
TEST_F(TableObjectPagesTest, ALobClausesSameAsOffersTheTablesOtherClausesAndTakesTheChoiceInOneStep) {
    start({examplePath("orders-oracle.nbx")});
    // A second column of ORDERS for a second clause; both become CLOBs on their pages.
    ASSERT_NE(makeUnderRoot(7, "NOTES", tableNamed("ORDERS")), nullptr);
    for (const char* name : {"ORDERED_ON", "NOTES"}) {
        click({"Tables", "ORDERS", "Columns", name});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        chooseItem(controlOf<QComboBox>(col, 1042), "CLOB");
    }
    opf::object* ordered = column("ORDERS", "ORDERED_ON")->child_at(64, 0);
    opf::object* id = column("ORDERS", "NOTES")->child_at(64, 0);
    ASSERT_NE(ordered, nullptr);
    ASSERT_NE(id, nullptr);
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    auto* lob = controlOf<QLabel>(page("Column"), 1247);
    ASSERT_NE(lob, nullptr);
    QTest::mouseClick(lob, Qt::LeftButton, {}, QPoint(4, lob->height() / 2));
    QApplication::processEvents();
    CnubixPropPage* p = page("Lob Storage");
    ASSERT_NE(p, nullptr) << tabs().join(',').toStdString();
    ASSERT_EQ(p->firstObject(), ordered);
    auto* sameAs = controlOf<QComboBox>(p, 1296);
    ASSERT_NE(sameAs, nullptr);
    ASSERT_TRUE(sameAs->isVisibleTo(p));
    QStringList offered;
    for (int i = 0; i < sameAs->count(); ++i) offered << sameAs->itemText(i);
    const QString other = "NOTES." + QString::fromStdString(opf::object_name(id));
    EXPECT_EQ(offered, (QStringList{"<None>", other})) << "the other column's clause, never its own";
    EXPECT_EQ(sameAs->currentText(), "<None>");

    const int steps = undoCount();
    chooseItem(sameAs, other);
    EXPECT_EQ(nbx::NBXObject::referenceProp(ordered, 399), id);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Change Same As");
    screenshot("table-objects-lob-same-as-oracle");
    undo();
    EXPECT_EQ(nbx::NBXObject::referenceProp(ordered, 399), nullptr);
    EXPECT_EQ(sameAs->currentText(), "<None>") << "undo refreshes the choice";
    redo();
    EXPECT_EQ(sameAs->currentText(), other) << "redo too";
    chooseItem(sameAs, "<None>");
    EXPECT_EQ(nbx::NBXObject::referenceProp(ordered, 399), nullptr);
    EXPECT_EQ(undoCount(), steps + 2);
}

using relational_servers::mariadb;
using relational_servers::postgres;

// Through the pages only: ORDERED_ON made unique on its Column page, the
// new key given CUSTOMER_CUSTOMER_ID as a second member moved first on its
// Members page; a default template made with the Column page's "Default:"
// link, given its value on its Default page and bound to ORDERED_ON. Then
// the model is saved and the program's generator writes its create script.
void TableObjectPagesTest::endToEnd(const QString& file, std::string& sql) {
    start({file});
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = page("Column");
    ASSERT_NE(col, nullptr);
    clickBox(controlOf<QCheckBox>(col, 1088));
    opf::object* key = keyOf(tableNamed("ORDERS"), false);
    ASSERT_NE(key, nullptr) << "the Unique box made the key";
    // The key in the explorer: under its category of ORDERS.
    QString category;
    for (const QString& label : rowsUnder({"Tables", "ORDERS"}))
        if (rowsUnder({"Tables", "ORDERS", label}).contains(QString::fromStdString(opf::object_name(key))))
            category = label;
    ASSERT_FALSE(category.isEmpty());
    click({"Tables", "ORDERS", category, QString::fromStdString(opf::object_name(key))});
    auto* members = dynamic_cast<CnubixConstraintMembersPP*>(page("Members"));
    ASSERT_NE(members, nullptr);
    clickRow(members->availableGrid(), "CUSTOMER_CUSTOMER_ID", true);
    clickRow(members->membersGrid(), "CUSTOMER_CUSTOMER_ID");
    press(members, kUp);
    ASSERT_EQ(memberNames(key), (std::vector<std::string>{"CUSTOMER_CUSTOMER_ID", "ORDERED_ON"}));

    // The default template: made by the link, valued on its own page, chosen for the column.
    click({"Tables", "ORDERS", "Columns", "ORDER_ID"});
    col = page("Column");
    ASSERT_NE(col, nullptr);
    auto* link = controlOf<QLabel>(col, 1008);
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    CnubixPropPage* made = page("Default");
    ASSERT_NE(made, nullptr) << tabs().join(',').toStdString();
    typeText(frame(), controlOf<QLineEdit>(made, 1808), "ZERO");
    typeText(frame(), controlOf<QLineEdit>(made, 1554), "0");
    screenshot("table-objects-end-to-end-default-" + QFileInfo(file).completeBaseName().section('-', 1));
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));

    relational_servers::writeCreateScript(file, tempPath("orders.sql"), sql);
}

TEST_F(TableObjectPagesTest, AUniqueKeyInTheChosenOrderAndATemplatesDefaultReachThePostgreSqlCatalog) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    std::string sql;
    endToEnd(examplePath("orders-postgresql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result keys = postgres().run_sql(
        "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 'orders'::regclass AND contype = 'u';");
    ASSERT_EQ(keys.exit_code, 0) << keys.errors;
    EXPECT_NE(keys.output.find("UNIQUE (customer_customer_id, ordered_on)"), std::string::npos)
        << keys.output << "\n" << sql;
    const qm_testing::command_result defaults = postgres().run_sql(
        "SELECT column_default FROM information_schema.columns WHERE table_name = 'orders' AND column_name = "
        "'order_id';");
    ASSERT_EQ(defaults.exit_code, 0) << defaults.errors;
    EXPECT_EQ(QString::fromStdString(defaults.output).trimmed(), "0") << defaults.output << "\n" << sql;
}

TEST_F(TableObjectPagesTest, AUniqueKeyInTheChosenOrderAndATemplatesDefaultReachTheMariaDbCatalog) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    std::string sql;
    endToEnd(examplePath("orders-mysql.nbx"), sql);
    if (HasFatalFailure()) return;
    // The server serves every case of the program: its database starts empty for this one.
    const qm_testing::command_result created =
        mariadb().run_sql("DROP DATABASE IF EXISTS qm_test; CREATE DATABASE qm_test; USE qm_test;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result keys = mariadb().run_sql(
        "SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE LOWER(TABLE_NAME) = 'orders' AND NON_UNIQUE = 0 "
        "AND INDEX_NAME <> 'PRIMARY' ORDER BY SEQ_IN_INDEX;");
    ASSERT_EQ(keys.exit_code, 0) << keys.errors;
    EXPECT_NE(keys.output.find("CUSTOMER_CUSTOMER_ID\nORDERED_ON"), std::string::npos) << keys.output << "\n" << sql;
    const qm_testing::command_result defaults = mariadb().run_sql(
        "SELECT COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE LOWER(TABLE_NAME) = 'orders' AND COLUMN_NAME = "
        "'ORDER_ID';");
    ASSERT_EQ(defaults.exit_code, 0) << defaults.errors;
    EXPECT_EQ(QString::fromStdString(defaults.output).trimmed(), "0") << defaults.output << "\n" << sql;
}

}  // namespace
}  // namespace qm::pages::table_object_tests
