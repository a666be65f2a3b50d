// The Used By page in the real window: the objects that refer to a table,
// grouped by type, following the model.

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "explorer/used_by_options.h"
#include "explorer/used_by_tree.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/used_by_page.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "support/tree_lines.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

class UsedByPageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
    }
    CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    CPPUsedBy* open(const QString& table) {
        clickObjectPath({"Tables", table});
        QApplication::processEvents();
        EXPECT_TRUE(bar().sheet()->activatePage(dialog::usedBy));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPUsedBy*>(bar().sheet()->activePage());
        EXPECT_NE(page, nullptr) << "a table's sheet shows its Used By page";
        if (page != nullptr) EXPECT_NE(page->tree(), nullptr);
        return page;
    }
    // The first user listed under the group of that type.
    static shell::CUsedByTreeItem* userOfGroup(const CPPUsedBy& page, const QString& group) {
        QTreeWidgetItem* top = page.tree()->topLevelItem(0);
        for (int i = 0; top != nullptr && i < top->childCount(); ++i)
            if (top->child(i)->text(0) == group && top->child(i)->childCount() > 0)
                return dynamic_cast<shell::CUsedByTreeItem*>(
                    top->child(i)->child(shell::CUsedByTree::prefixOptionOf(top->child(i)) != nullptr ? 1 : 0));
        return nullptr;
    }
    // How a user reads with "Prefix Table Name" off: after its table when a
    // table owns it, else by its full path.
    static QString listedAs(const opf::object* o) {
        const opf::object* owner = o->owner();
        if (owner != nullptr && owner->type() == nbx::meta_type::table)
            return QString::fromStdString(opf::object_name(o) + " (" + opf::object_name(owner) + ")");
        return QString::fromStdString(opf::object_full_path_name(o));
    }
    static QStringList lines(const QTreeWidget& tree) { return qm::testing::expandedTreeLines(tree); }
};

TEST_F(UsedByPageTest, ListsTheObjectsThatReferToTheTableByTypeAndFollowsTheirDeletion) {
    start({examplePath("orders-postgresql.nbx")});
    CPPUsedBy* page = open("CUSTOMER");
    ASSERT_NE(page, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const QStringList shown = lines(*page->tree());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), "CUSTOMER");
    // Every object that refers to the table is listed, under a group.
    std::vector<opf::object*> users;
    for (opf::object* o : customer->referencing_objects())
        if (o->state() == opf::state_normal) users.push_back(o);
    ASSERT_FALSE(users.empty()) << "the sample's relation refers to CUSTOMER";
    for (opf::object* o : users)
        EXPECT_TRUE(shown.contains("    " + listedAs(o)))
            << opf::object_full_path_name(o) << " in\n"
            << shown.join('\n').toStdString();
    screenshot("grids-used-by-customer");

    // A user deleted in the model leaves the tree once the change is over.
    shell::CUsedByTreeItem* relation = userOfGroup(*page, "Relation");
    ASSERT_NE(relation, nullptr) << "ORDERS' relation to CUSTOMER is listed";
    opf::object* gone = relation->object();
    const QString goneLine = "    " + listedAs(gone);
    ASSERT_TRUE(nbx::NBXObjects::deleteObjs({gone}));
    QApplication::processEvents();
    EXPECT_FALSE(lines(*page->tree()).contains(goneLine));
    // Undo lists it again when the tree is shown anew (a new selection).
    currentModel()->undo();
    QApplication::processEvents();
    page = open("ORDERS");
    ASSERT_NE(page, nullptr);
    page = open("CUSTOMER");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(lines(*page->tree()).contains(goneLine));
}

TEST_F(UsedByPageTest, PrefixTableNameSwitchesTheTableOwnedItemsAndIsKeptForTheType) {
    start({examplePath("orders-postgresql.nbx")});
    shell::UsedByOptions::instance().clear();
    clickObjectPath({"Tables", "CUSTOMER", "Columns", "CUSTOMER_ID"});
    QApplication::processEvents();
    ASSERT_TRUE(bar().sheet()->activatePage(dialog::usedBy)) << "a column has its Used By page";
    QApplication::processEvents();
    auto* page = dynamic_cast<CPPUsedBy*>(bar().sheet()->activePage());
    ASSERT_NE(page, nullptr);
    // The primary key, owned by its table, comes with the option.
    QTreeWidgetItem* top = page->tree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    shell::CUsedByTreeItem* option = nullptr;
    for (int i = 0; i < top->childCount() && option == nullptr; ++i)
        if (top->child(i)->text(0) == "Key Constraint") option = shell::CUsedByTree::prefixOptionOf(top->child(i));
    ASSERT_NE(option, nullptr) << lines(*page->tree()).join('\n').toStdString();
    EXPECT_EQ(option->text(0), "Prefix Table Name");
    EXPECT_EQ(option->checkState(0), Qt::Unchecked);
    QTreeWidgetItem* group = option->parent();
    const auto texts = [&] {
        QStringList out;
        for (int i = 1; i < group->childCount(); ++i) out << group->child(i)->text(0);
        return out;
    };
    EXPECT_TRUE(texts().contains("PK_CUSTOMER (CUSTOMER)")) << lines(*page->tree()).join('\n').toStdString();
    QTreeWidget* tree = page->tree();
    tree->scrollToItem(option);
    const QRect row = tree->visualItemRect(option);
    // The check box sits at the start of the row, after the indentation.
    const QPoint box(row.left() + 10, row.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box);
    QApplication::processEvents();
    ASSERT_EQ(option->checkState(0), Qt::Checked);
    EXPECT_TRUE(texts().contains("CUSTOMER.PK_CUSTOMER")) << texts().join(',').toStdString();
    screenshot("grids-used-by-prefix-table-name");
    const auto* column = dynamic_cast<shell::CUsedByTreeItem*>(top);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(shell::UsedByOptions::instance().option(column->metaType(), option->metaType(),
                                                      shell::kPrefixTableNameOption),
              1)
        << "kept for every column";
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box);
    QApplication::processEvents();
    EXPECT_TRUE(texts().contains("PK_CUSTOMER (CUSTOMER)"));
    shell::UsedByOptions::instance().clear();
}

TEST_F(UsedByPageTest, ADoubleClickSelectsTheUser) {
    start({examplePath("orders-postgresql.nbx")});
    CPPUsedBy* page = open("CUSTOMER");
    ASSERT_NE(page, nullptr);
    shell::CUsedByTreeItem* item = userOfGroup(*page, "Relation");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->object(), nullptr);
    const std::string expected = opf::object_name(item->object());
    QTreeWidget* tree = page->tree();
    tree->scrollToItem(item);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QTest::qWait(50);
    EXPECT_EQ(selectedName(), expected);
}

}  // namespace
}  // namespace qm::pages::grids
