// The trigger page with every part the program installs: the selection of a
// PostgreSQL trigger shows its Trigger page; its events list stores the
// checked events, its column lists the UPDATE OF columns in their order,
// each edit one undoable transaction of the trigger's model, and a refresh
// never drops an event the list does not offer. The other databases' forms
// (Oracle, MySQL, SQL Server's table and database triggers, DB2) show what
// each database adds; triggers made on the pages are created by the
// PostgreSQL and MariaDB servers the tests start.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <optional>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "require_server.h"
#include "selection/selection_request.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "trigger_pages_server.h"
#include "triggers/trigger_edits.h"
#include "triggers/trigger_page.h"

namespace qm::program {
namespace {

using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::triggers::CPPTrigger;
using pages::triggers::triggeringEvents;
using pages::triggers::updateColumns;
using shell::testing::WindowTest;

constexpr std::uint32_t kTrigger = 13;
constexpr std::uint32_t kColumn = 7;
constexpr std::uint32_t kEvents = 171;
constexpr std::uint32_t kFunctionType = 18;
constexpr std::uint32_t kFunctionRef = 969;
constexpr std::uint32_t kGenerate = 76;
constexpr int kLevelCombo = 1296;
constexpr int kAdd = 2204;
constexpr int kUp = 2206;
constexpr int kDown = 2207;

qm_testing::mariadb_server& triggerPagesMariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

class ProgramTriggerPagesTest : public WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        return *bar->sheet();
    }
    // A trigger of ORDERS, made as the model's own edit.
    opf::object* makeTrigger(const std::vector<std::string>& events = {}) {
        opf::object* orders = tableNamed("ORDERS");
        EXPECT_NE(orders, nullptr);
        opf::transaction_object make(currentModel(), "Make Trigger");
        opf::object* trigger = opf::framework::instance().create_object(kTrigger, orders);
        EXPECT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->set_property(1, opf::string_property("ORDERS_AUDIT")));
        if (!events.empty()) {
            opf::vector_property value;
            for (const std::string& e : events) value.push_back(new opf::string_property(e));
            EXPECT_TRUE(trigger->set_property(kEvents, value));
        }
        EXPECT_TRUE(make.commit());
        return trigger;
    }
    CPPTrigger* triggerPage(opf::object* trigger) {
        frame().SelectObjects(shell::singleObjectRequest({trigger}));
        QApplication::processEvents();
        EXPECT_TRUE(shell::testing::sheetTabs(sheet()).contains("Trigger"))
            << shell::testing::sheetTabs(sheet()).join(',').toStdString();
        return dynamic_cast<CPPTrigger*>(shell::testing::activateSheetTab(sheet(), "Trigger"));
    }
    static QListWidgetItem* itemNamed(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    static QStringList texts(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static QStringList checkedTexts(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
        return out;
    }
    // The user clicks the mark of the event's row.
    void toggleEvent(CPPTrigger* page, const QString& event) {
        QListWidget* list = page->eventsList();
        QListWidgetItem* item = itemNamed(list, event);
        ASSERT_NE(item, nullptr) << event.toStdString();
        list->scrollToItem(item);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect mark = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, mark.center());
        QApplication::processEvents();
    }
    void pick(QListWidget* list, const QString& text) {
        QListWidgetItem* item = itemNamed(list, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QApplication::processEvents();
    }
    void click(CnubixPropPage* page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(page->control(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
    void choose(CnubixPropPage* page, int comboId, const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(page->control(comboId));
        ASSERT_NE(combo, nullptr) << comboId;
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        combo->setFocus();
        while (combo->currentIndex() != row)
            QTest::keyClick(combo, combo->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    // Types the text over the edit's content and leaves it, as a click on
    // the sheet's tabs does.
    void typeInto(QLineEdit* edit, const QString& text) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        sheet().setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    std::size_t undoCount() const {
        opf::transaction_names undoNames;
        currentModel()->undo_names(undoNames, -1);
        return undoNames.size();
    }
    // The saved model's create script, as quillmarsh-ddl writes it; none
    // when it failed (said as a failure).
    std::optional<std::string> createScriptOf(const QString& model) {
        QProcess ddl;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QM_PLUGIN_DIR", QM_PROGRAM_PLUGIN_FOLDER);
        ddl.setProcessEnvironment(environment);
        ddl.start(QM_DDL_PATH, {model});
        if (!ddl.waitForFinished(120000) || ddl.exitCode() != 0) {
            ADD_FAILURE() << "quillmarsh-ddl: " << ddl.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return ddl.readAllStandardOutput().toStdString();
    }
    static std::vector<std::string> names(const std::vector<opf::object*>& objects) {
        std::vector<std::string> out;
        for (const opf::object* o : objects) out.push_back(opf::object_name(o));
        return out;
    }
};

// Clicks on the events list, in order, and the events the trigger stores
// after each: list order, whatever the order of the clicks; the last mark
// taken away deletes the property rather than storing an empty list (the
// trigger then fires on its default event, INSERT).
struct EventClick {
    const char* event;
    std::vector<std::string> stored;  // empty: no events of its own
};
const EventClick kEventClicks[] = {
    {"UPDATE", {"UPDATE", "DELETE"}},
    {"INSERT", {"INSERT", "UPDATE", "DELETE"}},
    {"UPDATE", {"INSERT", "DELETE"}},
    {"INSERT", {"DELETE"}},
    {"DELETE", {}},
};

TEST_F(ProgramTriggerPagesTest, TheEventsListStoresTheCheckedEventsInListOrderEachAsOneUndoableEdit) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* trigger = makeTrigger({"DELETE"});
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 1741);
    EXPECT_EQ(texts(page->eventsList()).mid(0, 3), (QStringList{"INSERT", "UPDATE", "DELETE"}));
    const auto shows = [page](const std::vector<std::string>& events) {
        QStringList marks;
        for (const std::string& e : events) marks << QString::fromStdString(e);
        return checkedTexts(page->eventsList()) == marks;
    };
    const auto expectStored = [trigger](const std::vector<std::string>& stored) {
        EXPECT_EQ(trigger->has_local_property(kEvents), !stored.empty());
        EXPECT_EQ(triggeringEvents(trigger), stored.empty() ? std::vector<std::string>{"INSERT"} : stored);
    };
    std::vector<std::vector<std::string>> history{{"DELETE"}};
    for (const EventClick& c : kEventClicks) {
        SCOPED_TRACE(c.event);
        toggleEvent(page, c.event);
        expectStored(c.stored);
        EXPECT_TRUE(shows(triggeringEvents(trigger)));
        EXPECT_EQ(lastUndoName(), "Change Triggering Events");
        history.push_back(c.stored);
    }
    // Undo walks back through every state, the marks following the model.
    for (auto state = history.rbegin() + 1; state != history.rend(); ++state) {
        undo();
        expectStored(*state);
        EXPECT_TRUE(shows(*state));
    }
    redo();
    expectStored(history[1]);
    EXPECT_TRUE(shows(history[1]));
}

TEST_F(ProgramTriggerPagesTest, UpdateOfColumnsAreAddedAndMovedOnlyWhileTheTriggerFiresOnUpdate) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* trigger = makeTrigger({"INSERT"});
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_GE(orders->num_children_of_type(kColumn), 2U);
    const QString first = QString::fromStdString(opf::object_name(orders->child_at(kColumn, 0)));
    const QString second = QString::fromStdString(opf::object_name(orders->child_at(kColumn, 1)));
    // Without UPDATE there is nothing to choose.
    EXPECT_FALSE(page->availableColumnsList()->isEnabled());
    toggleEvent(page, "UPDATE");
    ASSERT_TRUE(page->availableColumnsList()->isEnabled());

    for (const QString& column : {second, first}) {
        pick(page->availableColumnsList(), column);
        click(page, kAdd);
        EXPECT_EQ(lastUndoName(), "Add Column to Update Columns");
    }
    EXPECT_EQ(names(updateColumns(trigger)), (std::vector<std::string>{second.toStdString(), first.toStdString()}));
    EXPECT_EQ(texts(page->updateColumnsList()), (QStringList{second, first}));
    EXPECT_EQ(itemNamed(page->availableColumnsList(), first), nullptr) << "a chosen column is no longer offered";

    // The last column goes up; at the top Up is closed and Down open.
    pick(page->updateColumnsList(), first);
    click(page, kUp);
    EXPECT_EQ(lastUndoName(), "Move Update Column Up");
    EXPECT_EQ(names(updateColumns(trigger)), (std::vector<std::string>{first.toStdString(), second.toStdString()}));
    EXPECT_EQ(texts(page->updateColumnsList()), (QStringList{first, second}));
    EXPECT_FALSE(page->control(kUp)->isEnabled());
    EXPECT_TRUE(page->control(kDown)->isEnabled());
    screenshot("trigger-update-columns-postgresql");

    undo();
    EXPECT_EQ(texts(page->updateColumnsList()), (QStringList{second, first}));
    redo();
    EXPECT_EQ(texts(page->updateColumnsList()), (QStringList{first, second}));
    click(page, kDown);
    EXPECT_EQ(lastUndoName(), "Move Update Column Down");
    EXPECT_EQ(names(updateColumns(trigger)), (std::vector<std::string>{second.toStdString(), first.toStdString()}));
}

// An event of another scope (a server-level event) that the list does not
// offer: shown marked and kept through a refresh inside an unrelated edit,
// and through the user's next click.
TEST_F(ProgramTriggerPagesTest, AnEventTheListDoesNotOfferSurvivesRefreshesAndClicks) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* trigger = makeTrigger({"UPDATE", "ALTER_INSTANCE"});
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(checkedTexts(page->eventsList()), (QStringList{"UPDATE", "ALTER_INSTANCE"}));

    // A column of the owner table renamed: the page, which shows the
    // table's columns, refreshes while that transaction is open.
    opf::object* column = tableNamed("ORDERS")->child_at(kColumn, 0);
    {
        opf::transaction_object rename(currentModel(), "Rename Column");
        ASSERT_TRUE(column->set_property(1, opf::string_property("RENAMED_FOR_TRIGGER")));
        ASSERT_TRUE(rename.commit());
    }
    QApplication::processEvents();
    EXPECT_NE(itemNamed(page->availableColumnsList(), "RENAMED_FOR_TRIGGER"), nullptr) << "the page did refresh";
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"UPDATE", "ALTER_INSTANCE"}));

    toggleEvent(page, "INSERT");
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"INSERT", "UPDATE", "ALTER_INSTANCE"}));
    screenshot("trigger-events-postgresql");
}

// The Trigger page of the databases without a form of their own, and SQL
// Server's page of a table's trigger: name, schema, type and events as on
// PostgreSQL, and what each database adds: Oracle names the old and new rows
// and its UPDATE OF columns, MySQL gives the trigger its definer (an emptied
// one keeps it), SQL Server the user it executes as and its options. Each
// text and box is one undoable edit of the trigger.
struct OtherTriggerCase {
    const char* name;
    const char* model;
    int templateId;
    bool definer;      // "&Definer:" shown
    bool referencing;  // the "Referencing" group shown
    bool columns;      // the UPDATE OF column lists shown
    int typedInto;     // the edit the case types into
    std::uint32_t property;
    const char* typed;
    bool emptiedKeeps;  // an emptied edit keeps the stored text
    int box;            // a box of the form and the flag it sets; 0: none
    std::uint32_t flag;
    const char* windowText;  // the page's window names the database's trigger
    const char* types;       // the Type combo's choices, as the model translates them
    const char* offered;     // the events the list offers: the database's own
};

const OtherTriggerCase kOtherTriggerCases[] = {
    {"oracle_new_as", "orders-oracle.nbx", 233, false, true, true, 1671, 943, "NEWROW", false, 0, 0, "Oracle19c Trigger", "BEFORE|AFTER",
     "INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|TRUNCATE|ANALYZE|RENAME|COMMENT|GRANT|REVOKE|AUDIT|NOAUDIT|ASSOCIATE_STATISTICS|DIASSOCIATE_STATISTICS|DDL"},
    {"oracle_old_as", "orders-oracle.nbx", 233, false, true, true, 1670, 942, "OLDROW", false, 0, 0, "Oracle19c Trigger", "BEFORE|AFTER",
     "INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|TRUNCATE|ANALYZE|RENAME|COMMENT|GRANT|REVOKE|AUDIT|NOAUDIT|ASSOCIATE_STATISTICS|DIASSOCIATE_STATISTICS|DDL"},
    {"mysql_definer", "orders-mysql.nbx", 233, true, false, false, 1007, 628, "admin@localhost", true, 0, 0, "MySQL 8.0 Trigger", "BEFORE|AFTER",
     "INSERT|UPDATE|DELETE"},
    {"sqlserver_execute_as", "orders-sqlserver.nbx", 1497, false, false, false, 1569, 744, "dbo", false, 1080, 740, "SQL Server 2019 Trigger", "AFTER|INSTEAD OF",
     "INSERT|UPDATE|DELETE"},
    {"sqlserver_external_name", "orders-sqlserver.nbx", 1497, false, false, false, 1254, 745, "Audit.Triggers.Log",
     false, 1081, 684, "SQL Server 2019 Trigger", "AFTER|INSTEAD OF",
     "INSERT|UPDATE|DELETE"},
};

class OtherTriggerPage : public ProgramTriggerPagesTest, public testing::WithParamInterface<OtherTriggerCase> {};

TEST_P(OtherTriggerPage, ShowsWhatItsDatabaseHasAndEachTextIsOneUndoableEdit) {
    const OtherTriggerCase& c = GetParam();
    start({examplePath(c.model)});
    opf::object* trigger = makeTrigger({"UPDATE"});
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr) << "the Trigger page is built for " << c.model;
    EXPECT_EQ(page->templateId(), c.templateId);
    EXPECT_EQ(page->helpContextId(), 450);
    EXPECT_EQ(page->tabImage(), 56);
    EXPECT_EQ(page->windowTitle().toStdString(), c.windowText);
    if (auto* types = qobject_cast<QComboBox*>(page->control(1432))) {
        QStringList listed;
        for (int row = 0; row < types->count(); ++row) listed << types->itemText(row);
        EXPECT_EQ(listed.join('|').toStdString(), c.types);
    } else {
        ADD_FAILURE() << "the form has its Type combo";
    }
    EXPECT_EQ(checkedTexts(page->eventsList()), (QStringList{"UPDATE"}));
    const auto shown = [page](int id) { return page->control(id) != nullptr && page->control(id)->isVisible(); };
    if (c.box != 0) {
        auto* box = qobject_cast<QAbstractButton*>(page->control(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        const std::size_t clicks = undoCount();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(opf::value_of<bool>(*trigger, c.flag));
        EXPECT_EQ(undoCount(), clicks + 1);
        undo();
        EXPECT_FALSE(opf::value_of<bool>(*trigger, c.flag));
        EXPECT_FALSE(box->isChecked()) << "the box follows the undo";
    }
    EXPECT_EQ(shown(1007), c.definer);
    EXPECT_EQ(shown(1744), c.referencing);
    EXPECT_EQ(shown(2202), c.columns);
    EXPECT_TRUE(shown(1018)) << "the schema combo";
    auto* ownerLink = page->control(1217);
    ASSERT_NE(ownerLink, nullptr);

    // The list opens on the trigger's own events; the box shows them all.
    auto* onlySelected = qobject_cast<QAbstractButton*>(page->control(1437));
    ASSERT_NE(onlySelected, nullptr);
    EXPECT_TRUE(onlySelected->isChecked());
    EXPECT_EQ(texts(page->eventsList()), (QStringList{"UPDATE"}));
    QTest::mouseClick(onlySelected, Qt::LeftButton, {}, QPoint(8, onlySelected->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(onlySelected->isChecked());
    // Only the database's own events: no other's system or DDL events.
    EXPECT_EQ(texts(page->eventsList()).join('|').toStdString(), c.offered);
    // Events are stored as on every database.
    toggleEvent(page, "INSERT");
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"INSERT", "UPDATE"}));

    auto* edit = qobject_cast<QLineEdit*>(page->control(c.typedInto));
    ASSERT_NE(edit, nullptr);
    // What the trigger shows without a text of its own (a default, or nothing).
    const std::string inherited = opf::value_of<std::string>(*trigger, c.property);
    EXPECT_EQ(edit->text().toStdString(), inherited);
    const std::size_t before = undoCount();
    typeInto(edit, c.typed);
    EXPECT_EQ(opf::value_of<std::string>(*trigger, c.property), c.typed);
    EXPECT_EQ(undoCount(), before + 1) << "one edit";
    screenshot(QString("trigger-page-") + c.name);

    typeInto(edit, "");
    if (c.emptiedKeeps) {
        EXPECT_EQ(opf::value_of<std::string>(*trigger, c.property), c.typed) << "an emptied text keeps the old one";
        EXPECT_EQ(edit->text(), c.typed);
        EXPECT_EQ(undoCount(), before + 1);
    } else {
        EXPECT_FALSE(trigger->has_local_property(c.property)) << "an emptied text removes its own";
        EXPECT_EQ(edit->text().toStdString(), inherited);
        undo();
    }
    undo();
    EXPECT_FALSE(trigger->has_local_property(c.property));
    EXPECT_EQ(edit->text().toStdString(), inherited) << "the page follows the undo";
    redo();
    EXPECT_EQ(edit->text(), c.typed) << "and the redo";
}

INSTANTIATE_TEST_SUITE_P(Databases, OtherTriggerPage, testing::ValuesIn(kOtherTriggerCases),
                         [](const testing::TestParamInfo<OtherTriggerCase>& info) {
                             return std::string(info.param.name);
                         });

// DB2's Trigger page: the time, the one event and the level are radio
// buttons, each click one undoable edit that the buttons follow; UPDATE opens
// the column lists; the old and new tables are named beside the rows.
TEST_F(ProgramTriggerPagesTest, ADb2TriggersTimeEventAndLevelAreRadioButtons) {
    start({examplePath("orders-db2.nbx")});
    opf::object* trigger = makeTrigger({"INSERT"});
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr) << "the Trigger page is built for DB2";
    EXPECT_EQ(page->templateId(), 1722);
    const auto radio = [page](int id) { return qobject_cast<QAbstractButton*>(page->control(id)); };
    ASSERT_NE(radio(1737), nullptr);
    EXPECT_TRUE(radio(1737)->isChecked()) << "INSERT";
    EXPECT_FALSE(page->availableColumnsList()->isEnabled());
    struct Click {
        int control;
        std::uint32_t property;
        std::int32_t value;  // the number stored; for the event, 0
        const char* event;
    };
    const Click clicks[] = {
        {1735, 169, 2, nullptr}, {1739, 171, 0, "UPDATE"}, {1741, 535, 1, nullptr}, {1734, 169, 1, nullptr}};
    opf::transaction_names before;
    currentModel()->undo_names(before, -1);
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.control);
        QTest::mouseClick(radio(c.control), Qt::LeftButton, {}, QPoint(8, radio(c.control)->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(radio(c.control)->isChecked());
        if (c.event != nullptr) {
            EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{c.event}));
        } else {
            EXPECT_EQ(opf::value_of<std::int32_t>(*trigger, c.property), c.value);
        }
    }
    opf::transaction_names after;
    currentModel()->undo_names(after, -1);
    EXPECT_EQ(after.size(), before.size() + 4) << "each click one edit";
    EXPECT_TRUE(page->availableColumnsList()->isEnabled()) << "an UPDATE trigger chooses its columns";
    screenshot("trigger-page-db2");
    // The old and new tables are named by an AFTER trigger only.
    auto* oldTable = qobject_cast<QLineEdit*>(page->control(1672));
    ASSERT_NE(oldTable, nullptr);
    EXPECT_FALSE(oldTable->isVisible()) << "a BEFORE trigger names no tables";
    QTest::mouseClick(radio(1735), Qt::LeftButton, {}, QPoint(8, radio(1735)->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(oldTable->isVisible()) << "an AFTER trigger names them";
    if (auto* scroll = page->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(oldTable);
    typeInto(oldTable, "OLD_ORDERS");
    EXPECT_EQ(opf::value_of<std::string>(*trigger, 944), "OLD_ORDERS");
    screenshot("trigger-page-db2-referencing");
    undo();
    EXPECT_EQ(oldTable->text(), "");
    undo();
    EXPECT_TRUE(radio(1734)->isChecked());
    undo();
    EXPECT_TRUE(radio(1735)->isChecked()) << "the buttons follow the undo";
    EXPECT_FALSE(radio(1734)->isChecked());
    undo();
    undo();
    EXPECT_TRUE(radio(1737)->isChecked());
    EXPECT_FALSE(radio(1739)->isChecked());
    EXPECT_FALSE(page->availableColumnsList()->isEnabled());
}

// SQL Server's database trigger: the events of its scope as a tree, a mark
// adding the event (a group's name for a group) and a mark taken removing
// it, each one undoable edit; a server-level event survives refreshes in the
// database scope until the user switches the scope to "Database", which
// takes it away in the same "Change Trigger Scope".
TEST_F(ProgramTriggerPagesTest, ASqlServerDatabaseTriggersEventsAreATreeOfItsScope) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* trigger = nullptr;
    {
        // A database trigger (its owner the model) that already fires on a
        // server-level event.
        opf::transaction_object make(currentModel(), "Make Trigger");
        trigger = opf::framework::instance().create_object(kTrigger, currentModel()->as_object());
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->set_property(1, opf::string_property("AUDIT_DDL")));
        opf::vector_property events;
        events.push_back(new opf::string_property("CREATE_LOGIN"));
        ASSERT_TRUE(trigger->set_property(kEvents, events));
        ASSERT_TRUE(make.commit());
    }
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr) << "the Trigger page is built for a SQL Server database trigger";
    EXPECT_EQ(page->templateId(), 1498);
    QTreeWidget* tree = page->eventsTree();
    ASSERT_NE(tree, nullptr);
    auto* onlySelected = qobject_cast<QAbstractButton*>(page->control(1437));
    ASSERT_NE(onlySelected, nullptr);
    ASSERT_TRUE(onlySelected->isChecked()) << "the trigger's own events first";
    QTest::mouseClick(onlySelected, Qt::LeftButton, {}, QPoint(8, onlySelected->height() / 2));
    QApplication::processEvents();
    const auto radio = [page](int id) { return qobject_cast<QAbstractButton*>(page->control(id)); };
    ASSERT_NE(radio(1152), nullptr);
    EXPECT_TRUE(radio(1152)->isChecked()) << "Database";
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "DDL_DATABASE_LEVEL_EVENTS");
    const auto itemOf = [tree](const QString& text) -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    };
    ASSERT_NE(itemOf("CREATE_LOGIN"), nullptr) << "a server event of the database scope is shown";
    EXPECT_EQ(itemOf("CREATE_LOGIN")->checkState(0), Qt::Checked);

    // The user clicks the mark of an item, its groups opened on the way.
    const auto clickMark = [tree](QTreeWidgetItem* item) {
        for (QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent())
            above->setExpanded(true);
        tree->scrollToItem(item);
        QApplication::processEvents();
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.rect = tree->visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect mark = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, mark.center());
        QApplication::processEvents();
        QApplication::processEvents();
    };
    QTreeWidgetItem* tables = itemOf("DDL_TABLE_EVENTS");
    ASSERT_NE(tables, nullptr);
    clickMark(tables);
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"CREATE_LOGIN", "DDL_TABLE_EVENTS"}))
        << "a group's name is one event";
    EXPECT_EQ(lastUndoName(), "Add Triggering Event");

    // An unrelated change of the trigger refreshes the page inside its
    // transaction: the server event stays.
    typeInto(qobject_cast<QLineEdit*>(page->control(1808)), "AUDIT_SCHEMA");
    EXPECT_EQ(opf::object_name(trigger), "AUDIT_SCHEMA");
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"CREATE_LOGIN", "DDL_TABLE_EVENTS"}));

    QTest::mouseClick(radio(1153), Qt::LeftButton, {}, QPoint(8, radio(1153)->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Change Trigger Scope");
    EXPECT_EQ(opf::value_of<std::int16_t>(*trigger, 747), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "DDL_SERVER_LEVEL_EVENTS") << "the server's events first";
    screenshot("trigger-page-sqlserver-database");

    QTest::mouseClick(radio(1152), Qt::LeftButton, {}, QPoint(8, radio(1152)->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Change Trigger Scope");
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"DDL_TABLE_EVENTS"}))
        << "the database scope takes the server's events away";
    EXPECT_EQ(itemOf("CREATE_LOGIN"), nullptr);
    undo();
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"CREATE_LOGIN", "DDL_TABLE_EVENTS"}))
        << "and the undo brings them back, in one step with the scope";
    EXPECT_TRUE(radio(1153)->isChecked());

    clickMark(itemOf("DDL_TABLE_EVENTS"));
    EXPECT_EQ(lastUndoName(), "Remove Triggering Event");
    EXPECT_EQ(triggeringEvents(trigger), (std::vector<std::string>{"CREATE_LOGIN"}));
    clickMark(itemOf("CREATE_LOGIN"));
    EXPECT_FALSE(trigger->has_local_property(kEvents)) << "the last event taken leaves the trigger none of its own";
}

// A MySQL trigger made on its page: BEFORE, fired on UPDATE (its only event,
// chosen on the list), with a body of its own; saved and generated by
// quillmarsh-ddl, the MariaDB server the tests start creates it and its
// catalog shows the timing and the event, and the body runs.
TEST_F(ProgramTriggerPagesTest, AMySqlTriggerMadeOnThePageIsCreatedByAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(triggerPagesMariadb(), "MariaDB");
    const QString model = examplePath("orders-mysql.nbx");
    start({model});
    opf::object* trigger = makeTrigger({"INSERT"});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::string column = opf::object_name(orders->child_at(kColumn, 0));
    {
        // The body is the Body page's (its own tests type it there).
        opf::transaction_object body(currentModel(), "Give Body");
        ASSERT_TRUE(trigger->set_property(176, opf::string_property("SET NEW." + column + " = NEW." + column + " + 100;")));
        ASSERT_TRUE(body.commit());
    }
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr);
    choose(page, 1432, "BEFORE");
    EXPECT_EQ(opf::value_of<std::int32_t>(*trigger, 169), 1);
    auto* onlySelected = qobject_cast<QAbstractButton*>(page->control(1437));
    ASSERT_NE(onlySelected, nullptr);
    QTest::mouseClick(onlySelected, Qt::LeftButton, {}, QPoint(8, onlySelected->height() / 2));
    QApplication::processEvents();
    toggleEvent(page, "UPDATE");
    toggleEvent(page, "INSERT");
    ASSERT_EQ(triggeringEvents(trigger), std::vector<std::string>{"UPDATE"});
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));

    const std::optional<std::string> script = createScriptOf(model);
    ASSERT_TRUE(script.has_value());
    const std::string& sql = *script;
    const qm_testing::command_result created = triggerPagesMariadb().run_sql(
        "DROP DATABASE IF EXISTS qm_triggers; CREATE DATABASE qm_triggers; USE qm_triggers;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result shown = triggerPagesMariadb().run_sql(
        "SELECT CONCAT(TRIGGER_NAME, ':', ACTION_TIMING, ':', EVENT_MANIPULATION) FROM information_schema.TRIGGERS "
        "WHERE TRIGGER_SCHEMA = 'qm_triggers';");
    ASSERT_EQ(shown.exit_code, 0) << shown.errors;
    EXPECT_EQ(shown.output, "ORDERS_AUDIT:BEFORE:UPDATE\n") << sql;
    // The body runs on the update, not on the insert.
    const qm_testing::command_result ran = triggerPagesMariadb().run_sql(
        "USE qm_triggers;\nINSERT INTO CUSTOMER (CUSTOMER_ID, NAME) VALUES (1, 'Ann');\n"
        "INSERT INTO ORDERS (" + column + ", CUSTOMER_CUSTOMER_ID) VALUES (10, 1);\n"
        "SELECT CONCAT('inserted:', " + column + ") FROM ORDERS;\n"
        "UPDATE ORDERS SET CUSTOMER_CUSTOMER_ID = 1;\nSELECT CONCAT('updated:', " + column + ") FROM ORDERS;");
    ASSERT_EQ(ran.exit_code, 0) << ran.errors << "\n" << sql;
    EXPECT_EQ(ran.output, "inserted:10\nupdated:110\n");
}

// A row trigger firing on UPDATE OF two columns, made on the page, saved
// and generated by quillmarsh-ddl: the PostgreSQL server the tests start
// creates it, and its catalog shows the events, the columns in their order
// and the level. The trigger's function is the model's, created on the
// server beside the script (its body is no concern of this page).
TEST_F(ProgramTriggerPagesTest, ATriggerMadeOnThePageIsCreatedByAPostgreSqlServer) {
    QM_REQUIRE_TEST_SERVER(test_support::triggerPagesPostgres(), "PostgreSQL");
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    opf::object* trigger = makeTrigger({"INSERT"});
    {
        opf::transaction_object make(currentModel(), "Make Function");
        opf::object* function = opf::framework::instance().create_object(kFunctionType, currentModel()->as_object());
        ASSERT_NE(function, nullptr);
        ASSERT_TRUE(function->set_property(1, opf::string_property("orders_audit_fn")));
        ASSERT_TRUE(function->set_property(kGenerate, opf::bool_property(false)));
        ASSERT_TRUE(trigger->set_property(kFunctionRef, opf::reference_property(function)));
        ASSERT_TRUE(make.commit());
    }
    CPPTrigger* page = triggerPage(trigger);
    ASSERT_NE(page, nullptr);
    choose(page, kLevelCombo, "FOR EACH ROW");
    EXPECT_EQ(lastUndoName(), "Change Trigger Level");
    toggleEvent(page, "UPDATE");
    toggleEvent(page, "INSERT");
    ASSERT_EQ(triggeringEvents(trigger), std::vector<std::string>{"UPDATE"});
    opf::object* orders = tableNamed("ORDERS");
    const QString first = QString::fromStdString(opf::object_name(orders->child_at(kColumn, 0)));
    const QString second = QString::fromStdString(opf::object_name(orders->child_at(kColumn, 1)));
    for (const QString& column : {second, first}) {
        pick(page->availableColumnsList(), column);
        click(page, kAdd);
    }
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();

    const std::optional<std::string> script = createScriptOf(model);
    ASSERT_TRUE(script.has_value());
    const std::string& sql = *script;
    const qm_testing::command_result created = test_support::triggerPagesPostgres().run_sql(
        "DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n"
        "CREATE FUNCTION orders_audit_fn() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$;\n" +
        sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result shown =
        test_support::triggerPagesPostgres().run_sql("SELECT tgname, pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal;");
    ASSERT_EQ(shown.exit_code, 0) << shown.errors;
    const std::string columns = second.toLower().toStdString() + ", " + first.toLower().toStdString();
    EXPECT_NE(shown.output.find("orders_audit"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("AFTER UPDATE OF " + columns + " ON"), std::string::npos) << shown.output << "\n"
                                                                                          << sql;
    EXPECT_NE(shown.output.find("FOR EACH ROW"), std::string::npos) << shown.output;
}

}  // namespace
}  // namespace qm::program
