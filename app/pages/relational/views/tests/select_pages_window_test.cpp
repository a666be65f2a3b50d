// The pages of a view's SELECT in the real window, reached from the view
// page's go-to cell: FROM items added, aliased, ordered and removed; the
// select list built from their columns, ordered, aliased, re-qualified and
// removed, each edit undone and redone through the frame; a SELECT * the
// model refuses on two FROM items leaves nothing open; a clause typed on its
// page is created and emptied away again; a text the model refuses stays
// typed, modified, and says why.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "frame/command_ids.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "selection/selection_request.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "selects/select_column_page.h"
#include "selects/select_columns_page.h"
#include "selects/select_expression_page.h"
#include "selects/select_from_page.h"
#include "selects/select_from_relation_page.h"
#include "selects/select_grids.h"
#include "selects/select_pages.h"
#include "view_page.h"
#include "views_window_fixture.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/expression_edit/new_expression_dialogs.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

namespace sc = select_columns_page;
namespace sf = select_from_page;
using testing::chooseItem;
using testing::typeText;
constexpr std::uint32_t kSqlDdl = 191;
constexpr std::uint32_t kSelectIsStar = 456;
constexpr std::uint32_t kDatatype = 236;

std::vector<opf::object*> childrenOfType(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> out;
    if (owner != nullptr)
        for (opf::object* child : owner->children())
            if (child->type() == type) out.push_back(child);
    return out;
}

std::vector<std::string> texts(const std::vector<opf::object*>& objects, std::uint32_t property) {
    std::vector<std::string> out;
    for (const opf::object* o : objects) out.push_back(nbx::NBXObject::stringProp(o, property));
    return out;
}


class SelectPagesTest : public testing::ViewsWindowTest {
protected:
    void SetUp() override {
        registerSelectPages();
        ViewsWindowTest::SetUp();
    }
    // A modelled view (its one select made by the model), shown, and its
    // select reached through the view page's go-to cell.
    opf::object* openSelectOfNewView(const std::string& name) {
        opf::model* m = currentModel();
        opf::object* view = nullptr;
        {
            opf::transaction_object transaction(m, "Add View");
            view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
            EXPECT_NE(view, nullptr);
            if (view == nullptr) return nullptr;
            EXPECT_TRUE(view->set_property(1, opf::string_property(name)));
            EXPECT_TRUE(transaction.commit());
        }
        clickObjectPath({"Views", QString::fromStdString(name)});
        QApplication::processEvents();
        auto* page = tab<CnubixViewPP>("View");
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        CnubixViewSelectsGridWnd* grid = page->selectsGrid();
        EXPECT_EQ(grid->rowCount(), 1);
        opf::object* select = grid->selectOf(0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 2)).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return tabsOf(sheet()).contains("From"); }, 3000))
            << tabsOf(sheet()).join(',').toStdString();
        return select;
    }
    static QStringList tabsOf(const CnubixPropSheet& s) {
        QStringList out;
        for (int i = 0; i < s.count(); ++i) out << s.tabText(i);
        return out;
    }
    // Adds the tables as FROM items of the shown select on its "From" page.
    void addFromItems(const QStringList& tables) {
        auto* from = tab<CnubixSelectFromPP>("From");
        ASSERT_NE(from, nullptr);
        std::vector<int> rows;
        for (const QString& table : tables) rows.push_back(rowNamed(from->availableGrid(), table));
        chooseRows(from->availableGrid(), rows);
        clickButton(*from, sf::add);
    }
    // Clicks the rows' text cells, Control held after the first.
    void chooseRows(SelectPageGrid* grid, const std::vector<int>& rows) {
        ASSERT_NE(grid, nullptr);
        activate();
        bool first = true;
        for (int row : rows) {
            ASSERT_LT(row, grid->rowCount());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers{} : Qt::ControlModifier,
                              grid->visualItemRect(grid->item(row, grid->textColumn())).center());
            first = false;
        }
        QApplication::processEvents();
    }
    int rowNamed(SelectPageGrid* grid, const QString& text) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, grid->textColumn())->text() == text) return row;
        ADD_FAILURE() << "no row " << text.toStdString();
        return 0;
    }
    void clickButton(CnubixPropPage& page, int id) {
        auto* button = qobject_cast<QPushButton*>(page.control(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static bool enabled(CnubixPropPage& page, int id) { return page.control(id) != nullptr && page.control(id)->isEnabled(); }
    // Types the cell's text in its editor, as the user does: a click on the
    // cell, F2, the text and Return.
    void editCell(SelectPageGrid* grid, int row, int column, const QString& text) {
        activate();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, grid) << "no cell editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Double-clicks the tree's item of that text, as the user does.
    static void doubleClickColumn(QTreeWidget* tree, const QString& text) {
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        tree->scrollToItem(found.front());
        const QPoint at = tree->visualItemRect(found.front()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void undo() { runFrameCommand(shell::command::editUndo); }
    void redo() { runFrameCommand(shell::command::editRedo); }
};

TEST_F(SelectPagesTest, FromItemsAreAddedAliasedOrderedAndRemovedWithUndoAndRedo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_FROM");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(tabsOf(sheet()).mid(0, 6), QStringList({"Select", "From", "Where", "Group By", "Having", "Order By"}))
        << tabsOf(sheet()).join(',').toStdString();
    EXPECT_FALSE(tabsOf(sheet()).contains("Connect By")) << "PostgreSQL has no CONNECT BY";
    auto* page = tab<CnubixSelectFromPP>("From");
    ASSERT_NE(page, nullptr);
    SelectPageGrid* available = page->availableGrid();
    QStringList offered;
    for (int row = 0; row < available->rowCount(); ++row) offered << available->item(row, 1)->text();
    EXPECT_FALSE(offered.contains("V_FROM")) << "the select's own view is never offered";
    ASSERT_TRUE(offered.contains("CUSTOMER") && offered.contains("ORDERS")) << offered.join(',').toStdString();

    chooseRows(available, {rowNamed(available, "ORDERS"), rowNamed(available, "CUSTOMER")});
    clickButton(*page, sf::add);
    EXPECT_EQ(lastUndoName(), "Add Select From");
    const std::vector<opf::object*> items = childrenOfType(select, nbx::meta_type::select_from);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(page->fromList()->rowCount(), 2);
    EXPECT_EQ(page->fromList()->selectionModel()->selectedRows().size(), 2) << "the new items are selected";
    EXPECT_FALSE(enabled(*page, sf::up)) << "two rows chosen";
    EXPECT_FALSE(enabled(*page, sf::down));

    // The alias, as typed in its cell; the same text again makes no change.
    editCell(page->fromList(), 0, 2, "C1");
    EXPECT_EQ(opf::object_name(items[0]), "C1");
    EXPECT_EQ(lastUndoName(), "Change Select From Name");
    editCell(page->fromList(), 0, 2, "C1");
    EXPECT_EQ(lastUndoName(), "Change Select From Name");

    chooseRows(page->fromList(), {1});
    EXPECT_TRUE(enabled(*page, sf::up));
    EXPECT_FALSE(enabled(*page, sf::down)) << "the last row";
    const std::string secondTable = opf::object_name(nbx::NBXObject::referenceProp(items[1], 57));
    clickButton(*page, sf::up);
    EXPECT_EQ(lastUndoName(), "Move Select From Up");
    EXPECT_EQ(page->fromList()->item(0, 1)->text().toStdString(), secondTable);
    undo();
    EXPECT_EQ(page->fromList()->item(1, 1)->text().toStdString(), secondTable) << "undo restores the order";
    redo();
    EXPECT_EQ(page->fromList()->item(0, 1)->text().toStdString(), secondTable);
    screenshot("select-from-page");

    // Removing an item selects its table among the available ones.
    chooseRows(page->fromList(), {0});
    clickButton(*page, sf::remove);
    EXPECT_EQ(lastUndoName(), "Remove Select From");
    EXPECT_EQ(childrenOfType(select, nbx::meta_type::select_from).size(), 1u);
    ASSERT_EQ(available->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(available->item(available->selectionModel()->selectedRows().front().row(), 1)->text().toStdString(),
              secondTable);
    undo();
    EXPECT_EQ(page->fromList()->rowCount(), 2) << "undo brings the item back to the list";
}

TEST_F(SelectPagesTest, ATableInASchemaIsWrittenWithItsSchemaAsIncludeSchemaSays) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    {
        opf::transaction_object transaction(m, "Add Schema");
        opf::object* schema = opf::framework::instance().create_object(nbx::meta_type::schema, m->as_object());
        ASSERT_NE(schema, nullptr);
        ASSERT_TRUE(schema->set_property(1, opf::string_property("SALES")));
        ASSERT_TRUE(tableNamed("CUSTOMER")->set_property(54, opf::reference_property(schema)));
        ASSERT_TRUE(transaction.commit());
    }
    opf::object* select = openSelectOfNewView("V_SCHEMA");
    ASSERT_NE(select, nullptr);
    auto* from = tab<CnubixSelectFromPP>("From");
    ASSERT_NE(from, nullptr);
    int customer = -1;
    for (int row = 0; row < from->availableGrid()->rowCount(); ++row)
        if (from->availableGrid()->item(row, from->availableGrid()->textColumn())->text().endsWith("CUSTOMER"))
            customer = row;
    ASSERT_GE(customer, 0);
    chooseRows(from->availableGrid(), {customer});
    clickButton(*from, sf::add);
    auto* page = tab<CnubixSelectColumnsPP>("Select");
    ASSERT_NE(page, nullptr);
    SelectPageGrid* available = page->availableGrid();
    chooseRows(available, {rowNamed(available, "SALES.CUSTOMER.NAME")});
    clickButton(*page, sc::add);
    const auto text = [&] {
        const std::vector<opf::object*> columns = childrenOfType(select, nbx::meta_type::expression_column);
        return columns.size() == 1 ? nbx::NBXObject::stringProp(columns.front(), kSqlDdl) : std::string("?");
    };
    EXPECT_EQ(text(), "SALES.CUSTOMER.NAME") << "both boxes checked: schema, table and column";
    // Each click rewrites the reference; the two-dot text finds its FROM item again.
    struct Toggle {
        int box;
        const char* written;
        bool schemaEnabled;
    };
    for (const Toggle& t : {Toggle{sc::includeSchema, "CUSTOMER.NAME", true}, Toggle{sc::includeSchema, "SALES.CUSTOMER.NAME", true},
                            Toggle{sc::includeTable, "NAME", false}, Toggle{sc::includeTable, "CUSTOMER.NAME", true},
                            Toggle{sc::includeSchema, "SALES.CUSTOMER.NAME", true}}) {
        SCOPED_TRACE(t.written);
        auto* box = qobject_cast<QCheckBox*>(page->control(t.box));
        ASSERT_NE(box, nullptr);
        testing::clickBox(box);
        EXPECT_EQ(text(), t.written);
        EXPECT_EQ(page->control(sc::includeSchema)->isEnabled(), t.schemaEnabled);
        EXPECT_FALSE(m->in_transaction());
    }
    EXPECT_EQ(lastUndoName(), "Revaluate Simple Expressions");
    undo();
    EXPECT_EQ(text(), "CUSTOMER.NAME") << "one step undone";
}

TEST_F(SelectPagesTest, TheSelectListIsBuiltOrderedAliasedRequalifiedAndRemoved) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_LIST");
    ASSERT_NE(select, nullptr);
    addFromItems({"CUSTOMER"});
    auto* page = tab<CnubixSelectColumnsPP>("Select");
    ASSERT_NE(page, nullptr);
    SelectPageGrid* available = page->availableGrid();
    ASSERT_GE(available->rowCount(), 3) << "New Expression... and the table's columns";
    EXPECT_EQ(available->item(0, 1)->text(), "New Expression...");
    EXPECT_TRUE(checked(*page, sc::includeTable));
    EXPECT_TRUE(checked(*page, sc::includeSchema));

    chooseRows(available, {rowNamed(available, "CUSTOMER.NAME"), rowNamed(available, "CUSTOMER.CUSTOMER_ID")});
    clickButton(*page, sc::add);
    EXPECT_EQ(lastUndoName(), "Add Select Column");
    std::vector<opf::object*> columns = childrenOfType(select, nbx::meta_type::expression_column);
    ASSERT_EQ(columns.size(), 2u);
    // In the order the available grid lists them.
    EXPECT_EQ(texts(columns, kSqlDdl), (std::vector<std::string>{"CUSTOMER.CUSTOMER_ID", "CUSTOMER.NAME"}));
    EXPECT_EQ(page->selectList()->rowCount(), 2);
    undo();
    EXPECT_EQ(page->selectList()->rowCount(), 0) << "undo empties the list";
    redo();
    ASSERT_EQ(page->selectList()->rowCount(), 2);
    columns = childrenOfType(select, nbx::meta_type::expression_column);

    chooseRows(page->selectList(), {1});
    EXPECT_FALSE(enabled(*page, sc::down));
    clickButton(*page, sc::up);
    EXPECT_EQ(lastUndoName(), "Move Select Column Up");
    EXPECT_EQ(texts(childrenOfType(select, nbx::meta_type::expression_column), kSqlDdl),
              (std::vector<std::string>{"CUSTOMER.NAME", "CUSTOMER.CUSTOMER_ID"}));
    EXPECT_EQ(page->selectList()->item(0, 1)->text(), "CUSTOMER.NAME");

    editCell(page->selectList(), 0, 2, "CID");
    EXPECT_EQ(lastUndoName(), "Change Select Column Alias");
    EXPECT_EQ(opf::object_name(columns[1]), "CID");
    undo();
    EXPECT_EQ(page->selectList()->item(0, 2)->text().toStdString(), opf::object_name(columns[1]));
    EXPECT_NE(opf::object_name(columns[1]), "CID");

    // Without the table every simple reference is the bare column, and back.
    clickBox(*page, sc::includeTable);
    EXPECT_FALSE(checked(*page, sc::includeSchema));
    EXPECT_FALSE(page->control(sc::includeSchema)->isEnabled());
    EXPECT_EQ(lastUndoName(), "Revaluate Simple Expressions");
    EXPECT_EQ(texts(childrenOfType(select, nbx::meta_type::expression_column), kSqlDdl),
              (std::vector<std::string>{"NAME", "CUSTOMER_ID"}));
    EXPECT_EQ(page->selectList()->item(0, 1)->text(), "NAME");
    clickBox(*page, sc::includeTable);
    EXPECT_EQ(texts(childrenOfType(select, nbx::meta_type::expression_column), kSqlDdl),
              (std::vector<std::string>{"CUSTOMER.NAME", "CUSTOMER.CUSTOMER_ID"}));
    screenshot("select-columns-page");

    // Removing a column selects its source column among the available ones.
    chooseRows(page->selectList(), {1});
    clickButton(*page, sc::remove);
    EXPECT_EQ(lastUndoName(), "Remove Select Column");
    EXPECT_EQ(page->selectList()->rowCount(), 1);
    ASSERT_EQ(available->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(available->item(available->selectionModel()->selectedRows().front().row(), 1)->text(),
              "CUSTOMER.CUSTOMER_ID");
}

TEST_F(SelectPagesTest, SelectStarOverTwoFromItemsIsRefusedAndLeavesNothingOpen) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_STAR");
    ASSERT_NE(select, nullptr);
    addFromItems({"CUSTOMER", "ORDERS"});
    auto* page = tab<CnubixSelectColumnsPP>("Select");
    ASSERT_NE(page, nullptr);
    const std::string before = lastUndoName();
    clickBox(*page, sc::starSelect);
    EXPECT_FALSE(nbx::NBXObject::boolProp(select, kSelectIsStar, false));
    EXPECT_FALSE(checked(*page, sc::starSelect)) << "the box shows what the model kept";
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(lastUndoName(), before);
    EXPECT_TRUE(childrenOfType(select, nbx::meta_type::expression_column).empty());
}

struct ClauseCase {
    const char* tab;
    std::uint32_t type;
    const char* text;
};

class SelectClauseTest : public SelectPagesTest, public ::testing::WithParamInterface<ClauseCase> {};

TEST_P(SelectClauseTest, AClauseTypedOnItsPageIsMadeAndEmptiedAway) {
    const ClauseCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_CLAUSE");
    ASSERT_NE(select, nullptr);
    addFromItems({"ORDERS"});
    auto* page = tab<CnubixSelectExpressionPP>(c.tab);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->columnTree()->topLevelItemCount(), 1) << "the FROM item with its columns";
    EXPECT_GT(page->columnTree()->topLevelItem(0)->childCount(), 0);
    widgets::CnubixSQLEdit* editor = page->editor();
    ASSERT_NE(editor, nullptr);
    activate();
    editor->setFocus();
    QTest::keyClicks(editor, c.text);
    // Leaving the tab applies the text.
    ASSERT_NE(tab<CnubixSelectColumnsPP>("Select"), nullptr);
    EXPECT_EQ(lastUndoName(), "Change Expression");
    std::vector<opf::object*> clauses = childrenOfType(select, c.type);
    ASSERT_EQ(clauses.size(), 1u);
    EXPECT_EQ(nbx::NBXObject::stringProp(clauses.front(), kSqlDdl), c.text);
    undo();
    EXPECT_TRUE(childrenOfType(select, c.type).empty());
    redo();
    ASSERT_EQ(childrenOfType(select, c.type).size(), 1u);
    page = tab<CnubixSelectExpressionPP>(c.tab);
    EXPECT_EQ(page->editor()->script().toStdString(), c.text);
    screenshot(QString("select-clause-") + c.tab);

    // Emptied, the clause goes.
    activate();
    page->editor()->setFocus();
    page->editor()->selectAll();
    QTest::keyClick(page->editor(), Qt::Key_Delete);
    ASSERT_NE(tab<CnubixSelectColumnsPP>("Select"), nullptr);
    EXPECT_EQ(lastUndoName(), "Remove Select Clause");
    EXPECT_TRUE(childrenOfType(select, c.type).empty());
}

INSTANTIATE_TEST_SUITE_P(Clauses, SelectClauseTest,
                         ::testing::Values(ClauseCase{"Where", nbx::meta_type::where, "ORDERS.ORDER_ID > 10"},
                                           ClauseCase{"Order By", nbx::meta_type::order_by, "ORDERS.ORDER_ID"},
                                           ClauseCase{"Group By", nbx::meta_type::group_by,
                                                      "ORDERS.CUSTOMER_CUSTOMER_ID"}),
                         [](const auto& info) {
                             std::string name = info.param.tab;
                             std::erase(name, ' ');
                             return name;
                         });


// A refused text is not lost: it stays in the editor, marked modified so
// that the next apply tries it again, the line below says why, and the
// model keeps its own text with nothing recorded; once the model takes it,
// the same text is stored. Over a clause and a table expression.
TEST_F(SelectPagesTest, ARefusedTextStaysTypedAndMarkedModifiedAndSaysWhy) {
    struct RefusalCase {
        const char* name;
        const char* stored;
        const char* added;
    };
    for (const RefusalCase& c : {RefusalCase{"where clause", "ORDERS.ORDER_ID > 10", " AND ORDERS.ORDER_ID < 20"},
                                 RefusalCase{"table expression", "ORDER_ID > 0", " AND ORDER_ID < 5"}}) {
        SCOPED_TRACE(c.name);
        start({examplePath("orders-postgresql.nbx")});
        opf::model* m = currentModel();
        const bool clause = std::string(c.name) == "where clause";
        opf::object* expression = nullptr;
        CnubixSelectExpressionPP* page = nullptr;
        if (clause) {
            opf::object* select = openSelectOfNewView("V_REFUSED");
            ASSERT_NE(select, nullptr);
            addFromItems({"ORDERS"});
            page = tab<CnubixSelectExpressionPP>("Where");
            ASSERT_NE(page, nullptr);
            // Typed with the column double-clicked in under its FROM item;
            // the FROM item itself types nothing.
            activate();
            page->editor()->setFocus();
            QTest::keyClicks(page->editor(), "ORDERS.");
            doubleClickColumn(page->columnTree(), "ORDERS");
            doubleClickColumn(page->columnTree(), "ORDER_ID");
            EXPECT_EQ(page->editor()->text(), "ORDERS.ORDER_ID");
            QTest::keyClicks(page->editor(), " > 10");
            ASSERT_NE(tab<CnubixSelectColumnsPP>("Select"), nullptr);
            const std::vector<opf::object*> clauses = childrenOfType(select, nbx::meta_type::where);
            ASSERT_EQ(clauses.size(), 1u);
            expression = clauses.front();
            page = tab<CnubixSelectExpressionPP>("Where");
        } else {
            opf::transaction_object transaction(m, "Add Check");
            opf::object* check = opf::framework::instance().create_object(nbx::meta_type::table_check_constraint,
                                                                          tableNamed("ORDERS"));
            ASSERT_NE(check, nullptr);
            expression = check->child_at(nbx::meta_type::table_based_expression, 0);
            if (expression == nullptr)
                expression = opf::framework::instance().create_object(nbx::meta_type::table_based_expression, check);
            ASSERT_NE(expression, nullptr);
            ASSERT_TRUE(expression->set_property(kSqlDdl, opf::string_property(c.stored)));
            ASSERT_TRUE(transaction.commit());
            frame().SelectObjects(shell::singleObjectRequest({expression}));
            QApplication::processEvents();
            page = tab<CnubixTableExpressionPP>("Expression");
        }
        ASSERT_NE(page, nullptr);
        widgets::ExpressionEdit* edit = page->expression().edit();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text().toStdString(), c.stored);
        testing::PropertyVeto veto(kSqlDdl);
        ASSERT_TRUE(expression->attach(&veto));
        const int steps = testing::undoSteps(*m);
        activate();
        edit->editor()->setFocus();
        edit->editor()->setCursorPosition(0, static_cast<int>(edit->text().size()));
        QTest::keyClicks(edit->editor(), c.added);
        const QString typed = QString(c.stored) + c.added;
        // Leaving the editor and its tree applies the text.
        sheet().tabBar()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(nbx::NBXObject::stringProp(expression, kSqlDdl), c.stored) << "the model kept its text";
        EXPECT_EQ(testing::undoSteps(*m), steps) << "nothing recorded";
        EXPECT_FALSE(m->in_transaction());
        EXPECT_EQ(edit->text(), typed) << "the typed text is not lost";
        EXPECT_TRUE(edit->isModified()) << "so the next apply tries it again";
        EXPECT_TRUE(edit->refusalLine()->isVisibleTo(page));
        EXPECT_TRUE(edit->refusal().contains("refused")) << edit->refusal().toStdString();
        screenshot(QString("select-refused-") + (clause ? "clause" : "table-expression"));

        ASSERT_TRUE(expression->detach(&veto));
        edit->editor()->setFocus();
        sheet().tabBar()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(nbx::NBXObject::stringProp(expression, kSqlDdl), typed.toStdString());
        EXPECT_EQ(lastUndoName(), "Change Expression");
        EXPECT_FALSE(edit->isModified());
        EXPECT_FALSE(edit->refusalLine()->isVisibleTo(page));
        TearDown();
        SetUp();
    }
}

TEST_F(SelectPagesTest, AFromItemsPageChoosesOrTypesWhatItReadsAndEditsItsPhrases) {
    namespace sr = select_from_relation_page;
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_ITEM");
    ASSERT_NE(select, nullptr);
    addFromItems({"CUSTOMER"});
    const std::vector<opf::object*> items = childrenOfType(select, nbx::meta_type::select_from);
    ASSERT_EQ(items.size(), 1u);
    opf::object* item = items.front();
    // The list's go-to cell selects the item, whose own page follows.
    auto* from = tab<CnubixSelectFromPP>("From");
    ASSERT_NE(from, nullptr);
    SelectPageGrid* list = from->fromList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 3)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == opf::object_name(item); }, 3000)) << selectedName();
    auto* page = tab<CnubixSelectFromRelationPP>("From");
    ASSERT_NE(page, nullptr);
    auto* child = qobject_cast<QComboBox*>(page->control(sr::child));
    auto* parent = qobject_cast<QComboBox*>(page->control(sr::parent));
    ASSERT_NE(child, nullptr);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(child->currentText().toStdString(), opf::object_name(select)) << "the select the item belongs to";
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(parent->currentText(), "CUSTOMER");
    EXPECT_EQ(parent->findText("V_ITEM"), -1) << "the item's own view is never offered";
    // The labels are links to what the combos show.
    CnubixHyperlink* parentLink = CnubixHyperlink::attachTo(page->control(sr::parentLabel));
    CnubixHyperlink* childLink = CnubixHyperlink::attachTo(page->control(sr::childLabel));
    ASSERT_NE(parentLink, nullptr);
    ASSERT_NE(childLink, nullptr);
    EXPECT_EQ(parentLink->targetObject(), tableNamed("CUSTOMER"));
    EXPECT_EQ(childLink->targetObject(), select);

    chooseItem(parent, "ORDERS");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(item, 57)), "ORDERS");
    EXPECT_EQ(parentLink->targetObject(), tableNamed("ORDERS"));
    undo();
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(item, 57)), "CUSTOMER");
    EXPECT_EQ(parent->currentText(), "CUSTOMER") << "the page follows the undo";
    EXPECT_EQ(parentLink->targetObject(), tableNamed("CUSTOMER"));

    // Typed: a name is found ignoring case; one that matches nothing is kept
    // as the text the model resolves later, and the item reads no table meanwhile.
    struct Typed {
        const char* text;
        const char* parent;  // the table read afterwards, empty for none
        bool keptAsText;
    };
    for (const Typed& typed : {Typed{"orders", "ORDERS", false}, Typed{"NO_SUCH_TABLE", "", true}}) {
        typeText(frame(), parent->lineEdit(), typed.text);
        EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(item, 57)), typed.parent) << typed.text;
        if (typed.keptAsText) { EXPECT_EQ(nbx::NBXObject::stringProp(item, 565), typed.text); }
    }
    EXPECT_EQ(parent->currentText(), "NO_SUCH_TABLE") << "the kept text shows";

    // A phrase is stored, also when emptied; an emptied name keeps the old one.
    auto* phrase = qobject_cast<QLineEdit*>(page->control(sr::parentToChild));
    typeText(frame(), phrase, "is read by");
    EXPECT_EQ(nbx::NBXObject::stringProp(item, 337), "is read by");
    typeText(frame(), phrase, "");
    EXPECT_EQ(nbx::NBXObject::stringProp(item, 337), "");
    const std::string name = opf::object_name(item);
    typeText(frame(), qobject_cast<QLineEdit*>(page->control(sr::name)), "");
    EXPECT_EQ(opf::object_name(item), name);
    EXPECT_EQ(parentLink->targetObject(), nullptr) << "a name kept as text has no table to go to";
    screenshot("select-from-relation-page");

    // Followed, the Parent link selects the table the item reads.
    typeText(frame(), parent->lineEdit(), "ORDERS");
    ASSERT_EQ(parentLink->targetObject(), tableNamed("ORDERS"));
    QTest::mouseClick(&parentLink->label(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == "ORDERS"; }, 3000)) << selectedName();
}

TEST_F(SelectPagesTest, ATableExpressionIsEditedBesideItsTablesColumnsAndGoesWhenEmptied) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* expression = nullptr;
    {
        opf::transaction_object transaction(m, "Add Check");
        opf::object* check =
            opf::framework::instance().create_object(nbx::meta_type::table_check_constraint, tableNamed("ORDERS"));
        ASSERT_NE(check, nullptr);
        for (opf::object* child : check->children())
            if (child->type() == nbx::meta_type::table_based_expression) expression = child;
        if (expression == nullptr)
            expression = opf::framework::instance().create_object(nbx::meta_type::table_based_expression, check);
        ASSERT_NE(expression, nullptr);
        ASSERT_TRUE(expression->set_property(kSqlDdl, opf::string_property("ORDER_ID > 0")));
        ASSERT_TRUE(transaction.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({expression}));
    QApplication::processEvents();
    auto* page = tab<CnubixTableExpressionPP>("Expression");
    ASSERT_NE(page, nullptr);
    QStringList columns;
    for (int i = 0; i < page->columnTree()->topLevelItemCount(); ++i)
        columns << page->columnTree()->topLevelItem(i)->text(0);
    EXPECT_TRUE(columns.contains("ORDER_ID")) << columns.join(',').toStdString();
    EXPECT_EQ(page->editor()->script(), "ORDER_ID > 0");
    activate();
    page->editor()->setFocus();
    page->editor()->selectAll();
    QTest::keyClicks(page->editor(), "ORDER_ID > 1");
    // Leaving the editor and its tree applies the text (going to the tree
    // to type a column continues the edit).
    sheet().tabBar()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Change Expression");
    EXPECT_EQ(nbx::NBXObject::stringProp(expression, kSqlDdl), "ORDER_ID > 1");
    screenshot("table-expression-page");

    const std::uint32_t id = expression->id();
    page->editor()->setFocus();
    page->editor()->selectAll();
    QTest::keyClick(page->editor(), Qt::Key_Delete);
    sheet().tabBar()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Remove Expression");
    EXPECT_EQ(m->find_object(id), nullptr);
    EXPECT_FALSE(tabsOf(sheet()).contains("Expression")) << "the page goes with its expression";
    undo();
    ASSERT_NE(m->find_object(id), nullptr);
    EXPECT_EQ(nbx::NBXObject::stringProp(m->find_object(id), kSqlDdl), "ORDER_ID > 1");
}

TEST_F(SelectPagesTest, ANewExpressionColumnIsTypedInItsDialogAndEditedOnItsColumnPage) {
    namespace sk = select_column_page;
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_EXPR");
    ASSERT_NE(select, nullptr);
    addFromItems({"ORDERS"});
    auto* page = tab<CnubixSelectColumnsPP>("Select");
    ASSERT_NE(page, nullptr);
    // "New Expression..." and a column of the table, added in one click.
    QString title;
    QString language;
    answerNext([&](QDialog& shownDialog) {
        auto* dialog = qobject_cast<widgets::CnubixNewExpressionColumnDlg*>(&shownDialog);
        if (dialog == nullptr || dialog->nameEdit() == nullptr) return int(QDialog::Rejected);
        title = dialog->windowTitle();
        language = dialog->editor()->language();
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog)) return int(QDialog::Rejected);
        QTest::keyClicks(dialog->nameEdit(), "NEXT_ID");
        QTest::keyClicks(dialog->editor(), "ORDERS.ORDER_ID + 1");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        return dialog->result();
    });
    chooseRows(page->availableGrid(), {0, rowNamed(page->availableGrid(), "ORDERS.ORDER_ID")});
    clickButton(*page, sc::add);
    ASSERT_EQ(shown().size(), 1u) << "the New Select Expression dialog";
    EXPECT_EQ(title, "New Select Expression");
    EXPECT_TRUE(language.startsWith("PostgreSQL")) << "the editor colours the model's SQL: " << language.toStdString();
    EXPECT_EQ(lastUndoName(), "Add Select Column");
    const std::vector<opf::object*> columns = childrenOfType(select, nbx::meta_type::expression_column);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(texts(columns, kSqlDdl), (std::vector<std::string>{"ORDERS.ORDER_ID + 1", "ORDERS.ORDER_ID"}));
    EXPECT_EQ(opf::object_name(columns[0]), "NEXT_ID");
    EXPECT_EQ(page->selectList()->selectionModel()->selectedRows().size(), 2) << "what was made is selected";
    EXPECT_EQ(page->selectList()->item(0, 0)->text(), "fx");

    // The expression's own page: its datatype is its own; a simple column's
    // datatype and NOT NULL are its column's, only its name is edited.
    struct ColumnCase {
        int row;
        bool editable;
    };
    for (const ColumnCase& c : {ColumnCase{0, true}, ColumnCase{1, false}}) {
        SCOPED_TRACE(c.row);
        frame().SelectObjects(shell::singleObjectRequest({select}));
        QApplication::processEvents();
        page = tab<CnubixSelectColumnsPP>("Select");
        ASSERT_NE(page, nullptr);
        SelectPageGrid* list = page->selectList();
        opf::object* column = list->rowObject(currentModel(), c.row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.row, 3)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == opf::object_name(column); }, 3000));
        auto* columnPage = tab<CnubixSelectColumnPP>("Column");
        ASSERT_NE(columnPage, nullptr);
        EXPECT_TRUE(tabsOf(sheet()).size() > 1 && tabsOf(sheet())[1] != "Definition")
            << "the column's expression page follows: " << tabsOf(sheet()).join(',').toStdString();
        auto* notNull = qobject_cast<QCheckBox*>(columnPage->control(sk::notNull));
        ASSERT_NE(notNull, nullptr);
        // NOT NULL as far as the model lets an expression have it; never on a simple column.
        EXPECT_EQ(notNull->isEnabled(),
                  c.editable && nbx::NBXObjects::allowsPropToBeSet({column}, 38, nullptr));
        EXPECT_EQ(columnPage->control(sk::type)->isEnabled(), c.editable);
        EXPECT_EQ(columnPage->control(sk::name)->isEnabled(), true);
        if (c.editable) {
            // Another type chosen: the column's own, in one undoable step.
            auto* types = qobject_cast<QComboBox*>(columnPage->control(sk::type));
            ASSERT_NE(types, nullptr);
            const opf::object* before = nbx::NBXObject::referenceProp(column, kDatatype);
            int pick = -1;
            for (int i = 0; i < types->count() && pick < 0; ++i)
                if (comboItemObject(*types, i) != nullptr && comboItemObject(*types, i) != before) pick = i;
            ASSERT_GE(pick, 0);
            opf::object* chosen = comboItemObject(*types, pick);
            chooseItem(types, types->itemText(pick));
            EXPECT_EQ(lastUndoName(), "Change Column's Type");
            EXPECT_EQ(nbx::NBXObject::referenceProp(column, kDatatype), chosen);
            EXPECT_FALSE(currentModel()->in_transaction());
            undo();
            EXPECT_EQ(nbx::NBXObject::referenceProp(column, kDatatype), before);
        }
        typeText(frame(), qobject_cast<QLineEdit*>(columnPage->control(sk::name)), "RENAMED_" + QString::number(c.row));
        EXPECT_EQ(opf::object_name(column), "RENAMED_" + std::to_string(c.row));
    }
    screenshot("select-column-page");
}

TEST_F(SelectPagesTest, ANameTypedIntoAColumnWithoutTextBecomesItsColumnReference) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_NAMED");
    ASSERT_NE(select, nullptr);
    addFromItems({"ORDERS"});
    opf::object* column = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Add Item");
        column = opf::framework::instance().create_object(nbx::meta_type::expression_column, select);
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({column}));
    QApplication::processEvents();
    auto* page = tab<CnubixSelectColumnPP>("Column");
    ASSERT_NE(page, nullptr);
    typeText(frame(), qobject_cast<QLineEdit*>(page->control(select_column_page::name)), "ORDER_ID");
    EXPECT_EQ(lastUndoName(), "Change Expression Name");
    EXPECT_EQ(nbx::NBXObject::stringProp(column, kSqlDdl), "ORDER_ID");
    EXPECT_FALSE(column->has_local_property(1)) << "the name follows the expression";
    // With a text, a name is a name.
    typeText(frame(), qobject_cast<QLineEdit*>(page->control(select_column_page::name)), "ORDERED_ON");
    EXPECT_EQ(opf::object_name(column), "ORDERED_ON");
    EXPECT_EQ(nbx::NBXObject::stringProp(column, kSqlDdl), "ORDER_ID");
}

// The Column page offers the model's Types by name without the internal
// ones, except the column's own datatype when that one is internal; choosing
// another type takes the internal one out of the list, and undo brings it back.
TEST_F(SelectPagesTest, TheColumnPageListsAnInternalTypeOnlyForTheColumnThatHasIt) {
    namespace sk = select_column_page;
    constexpr std::uint32_t kInternal = 362;
    start({examplePath("orders-postgresql.nbx")});
    opf::object* select = openSelectOfNewView("V_TYPES");
    ASSERT_NE(select, nullptr);
    addFromItems({"ORDERS"});
    // Three Types of the model: the column's own and another made internal,
    // a third left as it is.
    std::vector<opf::object*> types;
    for (opf::object* child : currentModel()->as_object()->children())
        if (child->type() == 55 && !nbx::NBXObject::boolProp(child, kInternal, false) && types.size() < 3)
            types.push_back(child);
    ASSERT_EQ(types.size(), 3u);
    opf::object* own = types[0];
    opf::object* otherInternal = types[1];
    opf::object* plain = types[2];
    opf::object* column = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Fixture");
        for (opf::object* t : {own, otherInternal}) ASSERT_TRUE(t->set_property(kInternal, opf::bool_property(true)));
        column = opf::framework::instance().create_object(nbx::meta_type::expression_column, select);
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(column->set_property(1, opf::string_property("TOTAL")));
        ASSERT_TRUE(column->set_property(kSqlDdl, opf::string_property("ORDERS.ORDER_ID * 2")));
        ASSERT_TRUE(column->set_property(kDatatype, opf::reference_property(own)));
        ASSERT_TRUE(transaction.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({column}));
    QApplication::processEvents();
    auto* page = tab<CnubixSelectColumnPP>("Column");
    ASSERT_NE(page, nullptr);
    auto* combo = qobject_cast<QComboBox*>(page->control(sk::type));
    ASSERT_NE(combo, nullptr);
    const auto listed = [&](const opf::object* t) { return findComboItemByData(*combo, t) >= 0; };
    struct TypeCase {
        const char* what;
        const opf::object* type;
        bool offered;
    };
    const TypeCase cases[] = {
        {"the column's own internal type", own, true},
        {"another internal type", otherInternal, false},
        {"a type of the model", plain, true},
    };
    for (const TypeCase& c : cases) EXPECT_EQ(listed(c.type), c.offered) << c.what;
    EXPECT_EQ(comboItemObject(*combo, combo->currentIndex()), own) << "the combo shows the column's type";
    // By name ignoring case, each with the Type picture.
    for (int i = 1; i < combo->count(); ++i) {
        EXPECT_LE(combo->itemText(i - 1).compare(combo->itemText(i), Qt::CaseInsensitive), 0)
            << combo->itemText(i - 1).toStdString() << " before " << combo->itemText(i).toStdString();
        EXPECT_FALSE(combo->itemIcon(i).isNull()) << combo->itemText(i).toStdString();
    }
    screenshot("select-column-internal-type");

    chooseItem(combo, combo->itemText(findComboItemByData(*combo, plain)));
    EXPECT_EQ(nbx::NBXObject::referenceProp(column, kDatatype), plain);
    EXPECT_EQ(lastUndoName(), "Change Column's Type");
    QApplication::processEvents();
    EXPECT_FALSE(listed(own)) << "an internal type the column no longer has";
    undo();
    EXPECT_EQ(nbx::NBXObject::referenceProp(column, kDatatype), own);
    EXPECT_TRUE(listed(own));
    EXPECT_EQ(comboItemObject(*combo, combo->currentIndex()), own);
}

TEST_F(SelectPagesTest, AnOracleSelectHasItsConnectByPage) {
    start({examplePath("orders-oracle.nbx")});
    ASSERT_NE(openSelectOfNewView("V_TREE"), nullptr);
    EXPECT_TRUE(tabsOf(sheet()).contains("Connect By")) << tabsOf(sheet()).join(',').toStdString();
}

}  // namespace
}  // namespace qm::pages
