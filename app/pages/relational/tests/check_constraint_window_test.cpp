// The check constraint page in the real window: checks made on the column
// page and in the explorer show their page with the rows of the model's
// database; the expression editor beside the table's columns types a
// double-clicked column at the caret and applies the text in one named
// transaction; a rename, a kind, a status box change the constraints as
// the user expects over a selection; undo and redo refresh the page.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "constraints/check_constraint_page.h"
#include "framework/binding/hyperlink.h"
#include "constraints/constraint_pages.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "selection/selection_request.h"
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
#include "support/window_fixture.h"
#include "table_objects/table_object_pages.h"
#include "views/sql_control.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/hyperlink_label.h"
#include "widgets/expression_edit/new_expression_dialogs.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages::check_tests {
namespace {

using namespace qm::pages::testing;
using shell::testing::WindowTest;

constexpr std::uint32_t kColumnCheckType = 47;
constexpr std::uint32_t kSqlDdl = 191;
constexpr std::uint32_t kKind = 567;
constexpr int kNameEdit = 1808;
constexpr int kCheckEdit = 1656;

class CheckConstraintPageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerConstraintPages();
        WindowTest::SetUp();
    }
    void click(const QStringList& path, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath(path, keys);
        QApplication::processEvents();
    }
    opf::object* column(const std::string& name) const {
        opf::object* t = tableNamed("ORDERS");
        return t != nullptr ? opf::child_by_name(t, name, 7) : nullptr;
    }
    void undo() { testing::undoStep(*currentModel()); }
    void redo() { testing::redoStep(*currentModel()); }
    int undoCount() const { return testing::undoSteps(*currentModel()); }
};

// Of the ids, those the page shows.
std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids)
        if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
    return out;
}

// The rows the families differ in: 1475 Oracle's status, 1448 Deferrable,
// 1545 NOT FOR REPLICATION, 1126 Generate as RULE, 1953 DB2's query
// optimisation, 1156 the range kind (column checks only).
const std::vector<int> kOptionRows = {1475, 1448, 1545, 1126, 1953, 1156};

struct FamilyCase {
    const char* file;
    int columnTemplate;
    std::vector<int> columnRows;
    int tableTemplate;
    std::vector<int> tableRows;
    // How a double click types the column ORDER (a reserved word).
    const char* quotedName;
};
const FamilyCase kFamilies[] = {
    {"orders-postgresql.nbx", 1748, {1448, 1156}, 1749, {1448}, "\"ORDER\""},
    {"orders-mysql.nbx", 240, {1156}, 1434, {}, "`ORDER`"},
    {"orders-oracle.nbx", 240, {1475, 1448, 1156}, 1434, {1475, 1448}, "\"ORDER\""},
    {"orders-sqlserver.nbx", 1486, {1545, 1156}, 1434, {1545}, "[ORDER]"},
};

// A window test of the check constraint page over ORDERS: column checks
// made as the user makes them, on the column page's Check row.
class CheckPageTest : public CheckConstraintPageTest {
protected:
    // Selects the columns in the explorer and types the condition on their Column page.
    void typeColumnCheck(const QStringList& columns, const QString& condition) {
        for (int i = 0; i < columns.size(); ++i)
            click({"Tables", "ORDERS", "Columns", columns[i]}, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        CnubixPropPage* col = pageOf(frame(), "Column");
        ASSERT_NE(col, nullptr);
        typeText(frame(), controlOf<QLineEdit>(col, kCheckEdit), condition);
    }
    static opf::object* checkOf(const opf::object* column) {
        return column != nullptr ? column->child_at(kColumnCheckType, 0) : nullptr;
    }
    static std::string textOf(const opf::object* check) {
        const opf::object* expression = check != nullptr ? check->child_at(40, 0) : nullptr;
        return expression != nullptr ? opf::value_of<std::string>(*expression, kSqlDdl) : "(no expression)";
    }
    // Selects the columns' check constraints in the explorer; their page.
    CnubixCheckConstraintPP* checkPage(const QStringList& columns) {
        for (int i = 0; i < columns.size(); ++i) {
            const opf::object* check = checkOf(column(columns[i].toStdString()));
            EXPECT_NE(check, nullptr) << columns[i].toStdString();
            if (check == nullptr) return nullptr;
            click({"Tables", "ORDERS", "Columns", columns[i], "Column Check Constraints",
                   QString::fromStdString(opf::object_name(check))},
                  i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
        return pageOf<CnubixCheckConstraintPP>(frame(), "Check Constraint");
    }
    // Puts the caret at the end of the editor's text, as a click there does.
    static void caretToEnd(widgets::CnubixSQLEdit* editor) {
        const int line = editor->lines() - 1;
        editor->setFocus();
        editor->setCursorPosition(line, editor->text(line).size());
    }
    void doubleClickColumn(widgets::ExpressionEdit* edit, const QString& name) {
        const QList<QTreeWidgetItem*> found = edit->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTreeWidget* tree = edit->tree();
        tree->scrollToItem(found.front());
        const QPoint at = tree->visualItemRect(found.front()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Leaves the editor as the user does, for the name edit.
    void leaveEditor(CnubixPropPage* p) {
        auto* name = controlOf<QLineEdit>(p, kNameEdit);
        ASSERT_NE(name, nullptr);
        QTest::mouseClick(name, Qt::LeftButton);
        name->setFocus();
        QApplication::processEvents();
    }
    // A table check constraint on ORDERS (no page makes one yet).
    opf::object* makeTableCheck(const std::string& condition) {
        opf::object* orders = tableNamed("ORDERS");
        opf::transaction_object transaction(currentModel(), "Create Check Constraint");
        opf::object* check = opf::framework::instance().create_object(46, orders);
        EXPECT_NE(check, nullptr);
        EXPECT_TRUE(check != nullptr && check->set_property(196, opf::string_property(condition)));
        EXPECT_TRUE(transaction.commit());
        QApplication::processEvents();
        return check;
    }
};

TEST_F(CheckPageTest, AColumnAndATableCheckShowTheRowsOfTheirDatabase) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        const QString family = QString(c.file).section('.', 0, 0);
        typeColumnCheck({"ORDER_ID"}, "ORDER_ID > 0");
        CnubixCheckConstraintPP* page = checkPage({"ORDER_ID"});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dialogId(), c.columnTemplate);
        EXPECT_EQ(shownOf(page, kOptionRows), c.columnRows);
        EXPECT_TRUE(controlOf<QRadioButton>(page, 1154)->isChecked()) << "an expression";
        widgets::ExpressionEdit* edit = page->expression().edit();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isVisibleTo(page));
        EXPECT_EQ(edit->text(), "ORDER_ID > 0");
        EXPECT_EQ(edit->tree()->headerItem()->text(0), "Available Columns");
        QStringList columns;
        for (int i = 0; i < edit->tree()->topLevelItemCount(); ++i) columns << edit->tree()->topLevelItem(i)->text(0);
        EXPECT_EQ(columns, (QStringList{"ORDER_ID", "ORDERED_ON", "CUSTOMER_CUSTOMER_ID"}));
        screenshot("check-constraint-column-" + family);

        opf::object* tableCheck = makeTableCheck("ORDER_ID < 99");
        ASSERT_NE(tableCheck, nullptr);
        click({"Tables", "ORDERS"});
        const QStringList folders = rowsUnder({"Tables", "ORDERS"});
        const QString folder = folders.filter("Check").value(0);
        ASSERT_FALSE(folder.isEmpty()) << folders.join('|').toStdString();
        click({"Tables", "ORDERS", folder, QString::fromStdString(opf::object_name(tableCheck))});
        page = pageOf<CnubixCheckConstraintPP>(frame(), "Check Constraint");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dialogId(), c.tableTemplate);
        EXPECT_EQ(shownOf(page, kOptionRows), c.tableRows);
        EXPECT_EQ(page->expression().edit()->text(), "ORDER_ID < 99");
        screenshot("check-constraint-table-" + family);
        TearDown();
        SetUp();
    }
}

TEST_F(CheckPageTest, ADoubleClickedColumnIsTypedAtTheCaretAndTheTextAppliedInOneStep) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        // A reserved word: the server reads it as a name only quoted.
        click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
        typeText(frame(), controlOf<QLineEdit>(pageOf(frame(), "Column"), kNameEdit), "ORDER");
        ASSERT_NE(column("ORDER"), nullptr) << opf::object_name(tableNamed("ORDERS")->child_at(7, 1));
        typeColumnCheck({"ORDER_ID"}, "ORDER_ID > 0");
        CnubixCheckConstraintPP* page = checkPage({"ORDER_ID"});
        ASSERT_NE(page, nullptr);
        widgets::ExpressionEdit* edit = page->expression().edit();
        ASSERT_NE(edit, nullptr);
        opf::object* check = checkOf(column("ORDER_ID"));

        const int steps = undoCount();
        caretToEnd(edit->editor());
        QTest::keyClicks(edit->editor(), " OR ");
        doubleClickColumn(edit, "ORDER");
        const QString typed = QString("ORDER_ID > 0 OR %1").arg(c.quotedName);
        EXPECT_EQ(edit->text(), typed);
        EXPECT_TRUE(edit->isModified());
        EXPECT_TRUE(edit->editor()->hasFocus()) << "the editor takes the keys again";
        QTest::keyClicks(edit->editor(), " IS NULL");
        EXPECT_EQ(textOf(check), "ORDER_ID > 0") << "nothing is applied while typing";
        leaveEditor(page);
        EXPECT_EQ(textOf(check), (typed + " IS NULL").toStdString());
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_EQ(lastUndoName(), "Change Expression");
        EXPECT_FALSE(edit->isModified());
        screenshot("check-constraint-expression-" + QString(c.file).section('.', 0, 0));

        // Leaving it again unchanged records nothing.
        edit->editor()->setFocus();
        leaveEditor(page);
        EXPECT_EQ(undoCount(), steps + 1);
        undo();
        EXPECT_EQ(edit->text(), "ORDER_ID > 0") << "undo refreshes the editor";
        redo();
        EXPECT_EQ(edit->text(), typed + " IS NULL") << "redo refreshes the editor";
        TearDown();
        SetUp();
    }
}

// The model refuses any new text of the expression.
class Veto : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != kSqlDdl || !msg.flag_a();
    }
};

TEST_F(CheckPageTest, ARefusedExpressionStaysTypedAndMarkedModifiedAndSaysWhy) {
    start({examplePath("orders-postgresql.nbx")});
    typeColumnCheck({"ORDER_ID"}, "ORDER_ID > 0");
    CnubixCheckConstraintPP* page = checkPage({"ORDER_ID"});
    ASSERT_NE(page, nullptr);
    widgets::ExpressionEdit* edit = page->expression().edit();
    opf::object* check = checkOf(column("ORDER_ID"));
    opf::object* expression = check->child_at(40, 0);
    ASSERT_NE(expression, nullptr);
    Veto veto;
    ASSERT_TRUE(expression->attach(&veto));
    const int steps = undoCount();
    caretToEnd(edit->editor());
    QTest::keyClicks(edit->editor(), " AND ORDER_ID < 5");
    leaveEditor(page);
    EXPECT_EQ(textOf(check), "ORDER_ID > 0") << "the model kept its text";
    EXPECT_EQ(undoCount(), steps) << "rolled back";
    EXPECT_EQ(edit->text(), "ORDER_ID > 0 AND ORDER_ID < 5") << "the typed text is not lost";
    EXPECT_TRUE(edit->isModified()) << "so the next apply tries it again";
    EXPECT_TRUE(edit->refusalLine()->isVisibleTo(page));
    EXPECT_TRUE(edit->refusal().contains("refused")) << edit->refusal().toStdString();
    screenshot("check-constraint-refused");

    // Once the model takes it, the same text is stored and the line goes.
    ASSERT_TRUE(expression->detach(&veto));
    edit->editor()->setFocus();
    leaveEditor(page);
    EXPECT_EQ(textOf(check), "ORDER_ID > 0 AND ORDER_ID < 5");
    EXPECT_FALSE(edit->isModified());
    EXPECT_FALSE(edit->refusalLine()->isVisibleTo(page));
}

TEST_F(CheckPageTest, ANameIsNeverCopiedOntoSeveralAndOneRenameIsOneStep) {
    start({examplePath("orders-oracle.nbx")});
    typeColumnCheck({"ORDER_ID", "CUSTOMER_CUSTOMER_ID"}, "VAL > 0");
    opf::object* first = checkOf(column("ORDER_ID"));
    opf::object* second = checkOf(column("CUSTOMER_CUSTOMER_ID"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::string firstName = opf::object_name(first);
    const std::string secondName = opf::object_name(second);
    CnubixCheckConstraintPP* page = checkPage({"ORDER_ID", "CUSTOMER_CUSTOMER_ID"});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->objects().size(), 2u);
    auto* name = controlOf<QLineEdit>(page, kNameEdit);
    const QString shown = firstName == secondName ? QString::fromStdString(firstName) : QString("<multiple>");
    EXPECT_EQ(name->text(), shown);
    int steps = undoCount();
    typeText(frame(), name, "CK_SAME");
    EXPECT_EQ(opf::object_name(first), firstName);
    EXPECT_EQ(opf::object_name(second), secondName);
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(name->text(), shown) << "the stored names are shown again";

    page = checkPage({"ORDER_ID"});
    ASSERT_NE(page, nullptr);
    name = controlOf<QLineEdit>(page, kNameEdit);
    steps = undoCount();
    typeText(frame(), name, "CK_ORDER_ID");
    EXPECT_EQ(opf::object_name(first), "CK_ORDER_ID");
    EXPECT_TRUE(opf::value_of<bool>(*first, 117)) << "the given name is generated";
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Set Name");
    undo();
    EXPECT_EQ(opf::object_name(first), firstName);
    EXPECT_EQ(name->text().toStdString(), firstName) << "undo refreshes the page";
}

// A box of the page over two selected constraints: the property it sets and
// the value each constraint then holds.
struct SelectionEditCase {
    const char* file;
    int control;
    std::uint32_t property;
    bool value;
};
const SelectionEditCase kSelectionEdits[] = {
    {"orders-oracle.nbx", 1447, 197, false},  // Disabled: Oracle's Enable off
    {"orders-oracle.nbx", 1449, 200, false},  // Validate off
    {"orders-oracle.nbx", 1448, 198, true},   // Deferrable
    {"orders-postgresql.nbx", 1448, 198, true},
    {"orders-sqlserver.nbx", 1545, 684, true},  // NOT FOR REPLICATION
};

TEST_F(CheckPageTest, AStatusBoxChangesEverySelectedConstraintInOneStep) {
    for (const SelectionEditCase& c : kSelectionEdits) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.control));
        start({examplePath(c.file)});
        typeColumnCheck({"ORDER_ID", "CUSTOMER_CUSTOMER_ID"}, "VAL > 0");
        opf::object* first = checkOf(column("ORDER_ID"));
        opf::object* second = checkOf(column("CUSTOMER_CUSTOMER_ID"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        CnubixCheckConstraintPP* page = checkPage({"ORDER_ID", "CUSTOMER_CUSTOMER_ID"});
        ASSERT_NE(page, nullptr);
        auto* box = controlOf<QCheckBox>(page, c.control);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisibleTo(page));
        const bool before = opf::value_of<bool>(*second, c.property, !c.value);
        const int steps = undoCount();
        clickBox(box);
        EXPECT_EQ(opf::value_of<bool>(*first, c.property, !c.value), c.value);
        EXPECT_EQ(opf::value_of<bool>(*second, c.property, !c.value), c.value) << "the second constraint too";
        EXPECT_EQ(undoCount(), steps + 1);
        const Qt::CheckState shown = box->checkState();
        undo();
        EXPECT_EQ(opf::value_of<bool>(*second, c.property, !c.value), before);
        EXPECT_NE(box->checkState(), shown) << "undo refreshes the page";
        redo();
        EXPECT_EQ(box->checkState(), shown) << "redo refreshes the page";
        TearDown();
        SetUp();
    }
}

TEST_F(CheckPageTest, AKindChangesEverySelectedConstraintAndShowsItsRows) {
    start({examplePath("orders-mysql.nbx")});
    typeColumnCheck({"ORDER_ID", "CUSTOMER_CUSTOMER_ID"}, "VAL > 0");
    opf::object* first = checkOf(column("ORDER_ID"));
    opf::object* second = checkOf(column("CUSTOMER_CUSTOMER_ID"));
    CnubixCheckConstraintPP* page = checkPage({"ORDER_ID", "CUSTOMER_CUSTOMER_ID"});
    ASSERT_NE(page, nullptr);
    const int steps = undoCount();
    QTest::mouseClick(controlOf<QRadioButton>(page, 1156), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int32_t>(*first, kKind), 2);
    EXPECT_EQ(opf::value_of<std::int32_t>(*second, kKind), 2);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(shownOf(page, {1010, 1011, 1471}), (std::vector<int>{1010, 1011})) << "the range rows";
    EXPECT_FALSE(page->expression().edit()->isVisibleTo(page));
    typeText(frame(), controlOf<QLineEdit>(page, 1010), "5");
    EXPECT_EQ(opf::value_of<std::string>(*first, 568), "5");
    EXPECT_EQ(opf::value_of<std::string>(*second, 568), "5");
    screenshot("check-constraint-min-max");
    undo();
    undo();
    EXPECT_EQ(opf::value_of<std::int32_t>(*second, kKind), 0);
    EXPECT_TRUE(page->expression().edit()->isVisibleTo(page)) << "undo shows the expression again";
    EXPECT_EQ(textOf(second), "VAL > 0");
}

// The column page's "&Check:" leads to the column's check constraint and its
// page; Ctrl+click on a column without one makes it, in one step.
TEST_F(CheckPageTest, TheColumnPagesCheckLinkLeadsToTheCheckAndCtrlClickMakesOne) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
    CnubixPropPage* col = pageOf(frame(), "Column");
    ASSERT_NE(col, nullptr);
    auto* label = controlOf<widgets::HyperlinkLabel>(col, 1638);
    ASSERT_NE(label, nullptr);
    CnubixHyperlink* link = CnubixHyperlink::attachTo(label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), nullptr) << "no check yet";
    const int steps = undoCount();
    link->follow(Qt::ControlModifier);
    QApplication::processEvents();
    opf::object* check = checkOf(column("ORDERED_ON"));
    ASSERT_NE(check, nullptr) << "made by the Ctrl+click";
    EXPECT_EQ(undoCount(), steps + 1);
    CnubixPropPage* shown = pageOf(frame(), "Check Constraint");
    ASSERT_NE(shown, nullptr) << "the new check's page";
    EXPECT_TRUE(shown->containsObject(check));

    typeColumnCheck({"ORDER_ID"}, "ORDER_ID > 0");
    col = pageOf(frame(), "Column");
    link = CnubixHyperlink::attachTo(col->control(1638));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), checkOf(column("ORDER_ID")));
    link->follow({});
    QApplication::processEvents();
    CnubixPropPage* followed = pageOf(frame(), "Check Constraint");
    ASSERT_NE(followed, nullptr);
    EXPECT_TRUE(followed->containsObject(checkOf(column("ORDER_ID"))));
}

// The labels of the template and the valid-values list are links: to the
// template and the list the constraint has, and Ctrl+click makes one for
// it in one step. "&Create New..." makes a list for the check in one step
// and selects it, so the sheet shows the list's page.
TEST_F(CheckPageTest, TheTemplateAndValidValuesLabelsLinkAndCreateNewSelectsTheNewList) {
    registerTableObjectPages();
    start({examplePath("orders-mysql.nbx")});
    typeColumnCheck({"ORDER_ID"}, "ORDER_ID > 0");
    opf::object* check = checkOf(column("ORDER_ID"));
    CnubixCheckConstraintPP* page = checkPage({"ORDER_ID"});
    ASSERT_NE(page, nullptr);
    auto* templateLabel = controlOf<widgets::HyperlinkLabel>(page, 1317);
    ASSERT_NE(templateLabel, nullptr);
    CnubixHyperlink* templateLink = CnubixHyperlink::attachTo(templateLabel);
    ASSERT_NE(templateLink, nullptr);
    const opf::object* inherited = nbx::NBXObjects::domain({check}, nullptr);
    EXPECT_EQ(templateLink->targetObject(), inherited) << "the link leads to the template the check has";
    int steps = undoCount();
    frame().activateWindow();
    QTest::mouseClick(templateLabel, Qt::LeftButton, Qt::ControlModifier, QPoint(4, templateLabel->height() / 2));
    QApplication::processEvents();
    const opf::object* made = nbx::NBXObjects::domain({check}, nullptr);
    ASSERT_NE(made, nullptr) << "Ctrl+click made the check's template";
    EXPECT_NE(made, inherited);
    EXPECT_EQ(made->type(), 190u) << "a column check's template";
    EXPECT_EQ(undoCount(), steps + 1);

    page = checkPage({"ORDER_ID"});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CnubixHyperlink::attachTo(page->control(1317))->targetObject(), made) << "the link leads to it";
    QTest::mouseClick(controlOf<QRadioButton>(page, 1155), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    auto* listLabel = controlOf<widgets::HyperlinkLabel>(page, 1472);
    ASSERT_NE(listLabel, nullptr);
    ASSERT_TRUE(listLabel->isVisibleTo(page));
    EXPECT_EQ(CnubixHyperlink::attachTo(listLabel)->targetObject(), nullptr) << "no list yet";
    steps = undoCount();
    QTest::mouseClick(controlOf<QPushButton>(page, 1473), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    auto* list = opf::value_of<opf::object*>(*check, 573, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type(), 44u);
    EXPECT_EQ(undoCount(), steps + 1) << "made and attached in one step";
    CnubixPropPage* listPage = pageOf(frame(), "Valid Value List");
    ASSERT_NE(listPage, nullptr) << "the new list is selected: " << tabsOf(*sheetOf(frame())).join(',').toStdString();
    EXPECT_TRUE(listPage->containsObject(list));
    screenshot("check-constraint-new-list-selected");

    page = checkPage({"ORDER_ID"});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CnubixHyperlink::attachTo(page->control(1472))->targetObject(), list);
    undo();
    EXPECT_EQ(opf::value_of<opf::object*>(*check, 573, nullptr), nullptr);
    EXPECT_EQ(CnubixHyperlink::attachTo(page->control(1472))->targetObject(), nullptr) << "undo follows";
}

// A script check: its kind shows the script's tool bar and editor in place
// of the expression; the typed script is the check's Search Condition,
// applied when the editor is left; "Execute the Script" shows, read-only,
// the SQL it makes.
TEST_F(CheckPageTest, AScriptChecksScriptIsTypedInItsEditorAndItsSqlShown) {
    start({examplePath("orders-postgresql.nbx")});
    typeColumnCheck({"ORDER_ID"}, "ORDER_ID > 0");
    opf::object* check = checkOf(column("ORDER_ID"));
    CnubixCheckConstraintPP* page = checkPage({"ORDER_ID"});
    ASSERT_NE(page, nullptr);
    widgets::CnubixSQLEdit* editor = page->script().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisibleTo(page)) << "an expression check has no script";
    QTest::mouseClick(controlOf<QRadioButton>(page, 1153), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int32_t>(*check, kKind), 1);
    ASSERT_TRUE(editor->isVisibleTo(page));
    ASSERT_TRUE(page->script().toolbar()->isVisibleTo(page));
    EXPECT_FALSE(page->expression().edit()->isVisibleTo(page));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Document.Write \"ORDER_ID < 100\"");
    const int steps = undoCount();
    QTest::mouseClick(controlOf<QLineEdit>(page, kNameEdit), Qt::LeftButton);
    controlOf<QLineEdit>(page, kNameEdit)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::string>(*check, 574), "Document.Write \"ORDER_ID < 100\"");
    EXPECT_EQ(undoCount(), steps + 1);
    screenshot("check-constraint-script");
    QAction* execute = page->script().toolbar()->findChild<QAction*>("command1137");
    ASSERT_NE(execute, nullptr);
    execute->trigger();
    QApplication::processEvents();
    EXPECT_EQ(page->script().mode(), CnubixSQLControl::Mode::preview);
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_NE(editor->text().indexOf("ORDER_ID < 100"), -1) << editor->text().toStdString();
    undo();
    EXPECT_FALSE(check->has_local_property(574));
}

// A rule or a parameter made under an object of the model (no page makes
// them), then selected as the explorer selects it.
class BoundPagesTest : public CheckConstraintPageTest {
protected:
    opf::object* makeAndSelect(std::uint32_t type, opf::object* owner) {
        opf::transaction_object transaction(currentModel(), "Create");
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(transaction.commit());
        if (made != nullptr) frame().SelectObjects(shell::singleObjectRequest({made}));
        QApplication::processEvents();
        return made;
    }
    static int eventOf(const opf::object* rule) { return opf::value_of<std::int32_t>(*rule, 1015); }
};

// The rule's event buttons write the event codes, not their order on the page.
struct RuleEventCase {
    int button;
    int event;
};
const RuleEventCase kRuleEvents[] = {{1894, 1}, {1895, 3}, {1896, 2}, {1897, 4}};

TEST_F(BoundPagesTest, TheRulesEventButtonsWriteTheEventCodesAndDoInsteadItsFlag) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* rule = makeAndSelect(240, tableNamed("ORDERS"));
    ASSERT_NE(rule, nullptr);
    CnubixPropPage* page = pageOf(frame(), "Rule");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 1742);
    for (const RuleEventCase& c : kRuleEvents) {
        SCOPED_TRACE(c.button);
        auto* radio = controlOf<QRadioButton>(page, c.button);
        ASSERT_NE(radio, nullptr);
        const int steps = undoCount();
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, 6));
        QApplication::processEvents();
        EXPECT_EQ(eventOf(rule), c.event);
        EXPECT_EQ(undoCount(), steps + 1);
        for (const RuleEventCase& other : kRuleEvents)
            EXPECT_EQ(controlOf<QRadioButton>(page, other.button)->isChecked(), other.button == c.button);
    }
    for (auto [button, instead] : {std::pair{1901, true}, {1900, false}}) {
        QTest::mouseClick(controlOf<QRadioButton>(page, button), Qt::LeftButton, {}, QPoint(6, 6));
        QApplication::processEvents();
        EXPECT_EQ(opf::value_of<bool>(*rule, 1017, !instead), instead);
    }
    screenshot("rule-page-postgresql");
    undo();
    EXPECT_TRUE(controlOf<QRadioButton>(page, 1901)->isChecked()) << "undo refreshes the page";
}

// The parameter page's rows by database: DB2 for z/OS has Table Like
// instead of Array and Default.
struct ParamCase {
    const char* file;
    int dialogId;
    std::vector<int> shown;
};
const ParamCase kParams[] = {
    {"orders-postgresql.nbx", 1744, {1938, 2198}},
    {"orders-db2zos.nbx", 1760, {2022}},
};

TEST_F(BoundPagesTest, AParametersPageShowsTheRowsOfItsDatabase) {
    for (const ParamCase& c : kParams) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* routine = nullptr;
        {
            opf::transaction_object transaction(currentModel(), "Create Function");
            routine = opf::framework::instance().create_object(nbx::meta_type::function, currentModel()->as_object());
            ASSERT_NE(routine, nullptr);
            ASSERT_TRUE(transaction.commit());
        }
        opf::object* param = makeAndSelect(nbx::meta_type::param, routine);
        ASSERT_NE(param, nullptr);
        CnubixPropPage* page = pageOf(frame(), "Param");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dialogId(), 1744);
        EXPECT_EQ(page->templateId(), c.dialogId);
        EXPECT_EQ(shownOf(page, {1938, 2198, 2022}), c.shown);
        // Bound by the engine: a typed name reaches the parameter.
        typeText(frame(), controlOf<QLineEdit>(page, kNameEdit), "P_AMOUNT");
        EXPECT_EQ(opf::object_name(param), "P_AMOUNT");
        screenshot("param-page-" + QString(c.file).section('.', 0, 0));
        TearDown();
        SetUp();
    }
}

// SQL Server's column check template: "Generate as RULE" turns NOT FOR
// REPLICATION off and lets the rule have a schema.
TEST_F(BoundPagesTest, GenerateAsRuleDisablesNotForReplicationAndEnablesTheSchema) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* checkTemplate = makeAndSelect(190, currentModel()->as_object());
    ASSERT_NE(checkTemplate, nullptr);
    CnubixPropPage* page = pageOf(frame(), "Check Constraint");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 1487);
    auto* rule = controlOf<QCheckBox>(page, 1126);
    auto* replication = controlOf<QCheckBox>(page, 1545);
    ASSERT_NE(rule, nullptr);
    ASSERT_NE(replication, nullptr);
    EXPECT_EQ(replication->text(), "NOT FOR REPLICATION");
    EXPECT_TRUE(replication->isEnabled());
    EXPECT_FALSE(page->control(1018)->isEnabled()) << "no schema while not a rule";
    clickBox(rule);
    EXPECT_TRUE(opf::value_of<bool>(*checkTemplate, 722));
    EXPECT_FALSE(replication->isEnabled());
    EXPECT_TRUE(page->control(1018)->isEnabled());
    screenshot("check-constraint-template-sqlserver");
    clickBox(rule);
    EXPECT_FALSE(checkTemplate->has_local_property(722)) << "off resets the flag rather than storing false";
    EXPECT_TRUE(replication->isEnabled());
}

// The dialogs that ask for a new expression: the expression alone cannot be
// confirmed empty; the name and expression dialog can, with either empty.
TEST_F(CheckConstraintPageTest, TheNewExpressionDialogsTakeTheirTextsOnlyOnOk) {
    start({examplePath("orders-postgresql.nbx")});
    {
        widgets::CnubixNewExpressionOnlyDlg dialog("PostgreSQL", &frame());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "New Expression");
        EXPECT_EQ(dialog.editor()->language(), "PostgreSQL") << "coloured as the model's SQL";
        ASSERT_NE(dialog.okButton(), nullptr);
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no expression yet";
        QTest::keyClicks(dialog.editor(), "lower(NAME)");
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        // The dialog is a window of its own: its picture, not the main window's.
        QDir().mkpath(QM_SCREENSHOT_DIR);
        EXPECT_TRUE(dialog.grab().save(QString(QM_SCREENSHOT_DIR) + "/new-expression-dialog.png"));
        QTest::keyClick(dialog.editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.editor(), Qt::Key_Delete);
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "emptied again";
        QTest::keyClicks(dialog.editor(), "upper(NAME)");
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.expression(), "upper(NAME)");
    }
    {
        widgets::CnubixNewExpressionColumnDlg dialog("PostgreSQL", &frame());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "New Select Expression");
        EXPECT_TRUE(dialog.okButton()->isEnabled()) << "a name and an expression may both stay empty";
        QTest::keyClicks(dialog.nameEdit(), "TOTAL");
        QTest::keyClicks(dialog.editor(), "PRICE * 2");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.name(), "") << "Cancel leaves the results empty";
        EXPECT_EQ(dialog.expression(), "");
    }
    widgets::CnubixNewExpressionColumnDlg dialog("PostgreSQL", &frame());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.editor(), "PRICE * 2");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), "");
    EXPECT_EQ(dialog.expression(), "PRICE * 2");
}

}  // namespace
}  // namespace qm::pages::check_tests
