// The "Children" group of See Also on the program's own pages: a table's
// Table page (and a SQL Server type's Type Table page) lists the object's
// child types, each with a link to its children and "(Create)"; opening a
// type's row lists its children, and "(Create)" makes one in a single
// undoable transaction, after which the group follows the model (undo
// included).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "hyperlink.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "prop_vis_rows.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"

namespace qm::program {
namespace {

using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::CPPPropVisHandler_Custom;
using pages::CPPPropVisHandler_CustomCategory;
using shell::testing::WindowTest;
namespace type = nbx::meta_type;

class ChildrenLinksTest : public WindowTest {
protected:
    CnubixPropEditControlBar& bar() const { return shell::testing::propertyEditorBar(frame()); }
    CnubixPropPage* tablePage(const std::string& table) { return firstPage(tableNamed(table)); }
    // The object selected as the explorer selects it; its first page, See
    // Also opened.
    CnubixPropPage* firstPage(opf::object* object) {
        const std::vector<opf::object*> selected{object};
        frame().SelectObjects(shell::singleObjectRequest(selected));
        QApplication::processEvents();
        if (bar().sheet()->pages().empty()) return nullptr;
        CnubixPropPage* page = bar().sheet()->pages().front();
        bar().sheet()->setCurrentWidget(page);
        QApplication::processEvents();
        if (auto* seeAlso = qobject_cast<widgets::FormCategory*>(page->control(1842)); seeAlso != nullptr) {
            if (!seeAlso->isExpanded()) QTest::mouseClick(seeAlso->header(), Qt::LeftButton);
            QApplication::processEvents();
        }
        return page;
    }
    // The Children group's row of the child type, null when it has none.
    static CPPPropVisHandler_CustomCategory* typeRow(CnubixPropPage& page, std::uint32_t childType) {
        if (page.childrenGroup() == nullptr) return nullptr;
        for (const auto& child : page.childrenGroup()->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_CustomCategory*>(child.get());
                row != nullptr && row->childType() == childType)
                return row;
        return nullptr;
    }
    static QStringList linkedNames(const CPPPropVisHandler_Custom& row) {
        QStringList names;
        for (const auto& child : row.children())
            if (auto* link = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); link && link->objectLink())
                names << link->objectLink()->text();
        return names;
    }
    // The names the table's Columns row lists once opened, on its Table page.
    QStringList shownColumns(const std::string& table) {
        CnubixPropPage* page = tablePage(table);
        CPPPropVisHandler_CustomCategory* row = page != nullptr ? typeRow(*page, type::column) : nullptr;
        if (row == nullptr || row->button() == nullptr) {
            ADD_FAILURE() << "no Columns row on the Table page of " << table;
            return {};
        }
        if (!row->isExpanded()) QTest::mouseClick(row->button(), Qt::LeftButton);
        QApplication::processEvents();
        return linkedNames(*row);
    }
    static QStringList sorted(QStringList names) {
        names.sort();
        return names;
    }
    static QStringList columnNames(const opf::object* table) {
        QStringList names;
        for (const opf::object* child : table->children())
            if (child->type() == type::column) names << QString::fromStdString(opf::object_name(child));
        return names;
    }
};

class ChildrenLinksProgramTest : public ChildrenLinksTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChildrenLinksProgramTest, TheTablePageListsAndCreatesTheTablesChildren) {
    start({examplePath(GetParam())});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    CnubixPropPage* page = tablePage("ORDERS");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(bar().sheet()->tabText(0), "Table");
    ASSERT_NE(page->childrenGroup(), nullptr) << "the Table page shows the Children group";
    EXPECT_EQ(page->childrenGroup()->name(), "Children");
    CPPPropVisHandler_CustomCategory* columns = typeRow(*page, type::column);
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(columns->nameLink(), nullptr);
    EXPECT_EQ(columns->nameLink()->text(), "Columns");
    EXPECT_EQ(columns->nameLink()->childCategoryType, type::column);
    ASSERT_NE(columns->actionLink(), nullptr);
    EXPECT_TRUE(columns->hasActionText("(Create)"));
    EXPECT_EQ(typeRow(*page, type::default_type), nullptr) << "Default gets no row";

    // Opened, the row lists the table's columns.
    ASSERT_NE(columns->button(), nullptr);
    if (!columns->isExpanded()) QTest::mouseClick(columns->button(), Qt::LeftButton);
    QApplication::processEvents();
    const QStringList before = columnNames(orders);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(sorted(linkedNames(*columns)), sorted(before));
    screenshot(QString("program-table-children-%1").arg(QString(GetParam()).section('.', 0, 0)));

    // "(Create)" makes a column of the table in one transaction, and shows it.
    QTest::mouseClick(&columns->actionLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Create Column");
    ASSERT_EQ(columnNames(orders).size(), before.size() + 1);
    const opf::object* made = nullptr;
    for (const opf::object* child : orders->children())
        if (child->type() == type::column && !before.contains(QString::fromStdString(opf::object_name(child))))
            made = child;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(selectedName(), opf::object_name(made)) << "the new column is shown";

    // Back on the table, the row follows the model, and Undo takes the column away.
    EXPECT_EQ(shownColumns("ORDERS").size(), before.size() + 1);
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(columnNames(orders), before);
    EXPECT_EQ(sorted(shownColumns("ORDERS")), sorted(before));
}

// The program's sheet for a table, one of its columns, then both: the pages
// each database's objects take, as the program builds them (by their page
// identities); two types together take none.
TEST_P(ChildrenLinksProgramTest, ATableAColumnAndBothGetThePagesOfTheirDatabase) {
    start({examplePath(GetParam())});
    const auto built = [this] {
        std::vector<int> ids;
        for (const CnubixPropPage* page : bar().sheet()->pages()) ids.push_back(page->dialogId());
        return ids;
    };
    const auto dump = [](const std::vector<int>& ids) {
        std::string text;
        for (int id : ids) text += std::to_string(id) + " ";
        return text;
    };
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* column = nullptr;
    for (opf::object* child : orders->children())
        if (child->type() == type::column && column == nullptr) column = child;
    ASSERT_NE(column, nullptr);
    const bool oracle = QString(GetParam()).contains("oracle");
    struct Step {
        std::vector<opf::object*> selected;
        std::vector<int> pages;
    };
    // Table (PostgreSQL 1737, Oracle 546 and its Physical page 599), Partitioning 605, Definition 541,
    // Comment 549, Note 607, SQL 568, Revisions 1777, Used By 1549, Reset 226, Links 237; the column
    // page (1765, 1598) in the table page's place.
    const Step steps[] = {
        {{orders},
         oracle ? std::vector<int>{546, 599, 605, 541, 549, 607, 568, 1777, 1549, 226, 237}
                : std::vector<int>{1737, 605, 541, 549, 607, 568, 1777, 1549, 226, 237}},
        {{column}, {oracle ? 1598 : 1765, 541, 549, 607, 568, 1777, 1549, 226, 237}},
        {{orders, column}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected.size());
        frame().SelectObjects(shell::singleObjectRequest(step.selected));
        QApplication::processEvents();
        EXPECT_EQ(built(), step.pages) << dump(built());
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ChildrenLinksProgramTest,
                         ::testing::Values("orders-postgresql.nbx", "orders-oracle.nbx"));

// A PostgreSQL function's page lists the function's child types with "(Create)".
TEST_F(ChildrenLinksTest, APostgreSqlFunctionPageListsItsChildTypes) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* function = nullptr;
    {
        opf::transaction_object change(currentModel(), "Make Function");
        function = opf::framework::instance().create_object(type::function, currentModel()->as_object());
        ASSERT_NE(function, nullptr);
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = firstPage(function);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->childrenGroup(), nullptr) << "the function page shows the Children group";
    ASSERT_FALSE(page->childrenGroup()->children().empty());
    for (const auto& child : page->childrenGroup()->children()) {
        auto* row = dynamic_cast<CPPPropVisHandler_CustomCategory*>(child.get());
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->hasActionText("(Create)")) << row->name().toStdString();
    }
}

// A SQL Server table type's Type Table page lists the columns of the type
// table and makes one.
TEST_F(ChildrenLinksTest, TheTypeTablePageListsAndCreatesItsColumns) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* typeTable = nullptr;
    {
        opf::transaction_object change(currentModel(), "Make Type");
        opf::object* userType =
            opf::framework::instance().create_object(type::type, currentModel()->as_object());
        ASSERT_NE(userType, nullptr);
        typeTable = opf::framework::instance().create_object(type::type_table, userType);
        ASSERT_NE(typeTable, nullptr);
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = firstPage(typeTable);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(bar().sheet()->tabText(0), "Type Table");
    ASSERT_NE(page->childrenGroup(), nullptr) << "the Type Table page shows the Children group";
    CPPPropVisHandler_CustomCategory* columns = typeRow(*page, type::column);
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(columns->actionLink(), nullptr);
    EXPECT_TRUE(columns->hasActionText("(Create)"));
    screenshot("program-type-table-children");
    QTest::mouseClick(&columns->actionLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Create Column");
    EXPECT_EQ(columnNames(typeTable).size(), 1);
}

}  // namespace
}  // namespace qm::program
