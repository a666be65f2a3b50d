// The Used By page in the real window: the objects that refer to a table,
// grouped by type, following the model.

#include <QAction>
#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidgetItemIterator>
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
#include "nbx/grants.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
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
        // The cases before the candidates' own look at the users alone.
        shell::settings().writeInt("Settings", "UsedBySelOnly", 1);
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
        if (page != nullptr) { EXPECT_NE(page->tree(), nullptr); }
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
    // The group of that caption under the tree's object, or none.
    static shell::CUsedByTreeItem* groupNamed(const QTreeWidget& tree, const QString& caption) {
        QTreeWidgetItem* top = tree.topLevelItem(0);
        for (int i = 0; top != nullptr && i < top->childCount(); ++i)
            if (top->child(i)->text(0) == caption) return dynamic_cast<shell::CUsedByTreeItem*>(top->child(i));
        return nullptr;
    }
    // The object's Used By page, selected as the explorer selects it.
    CPPUsedBy* showUsedBy(opf::object* o) {
        frame().SelectObjects(shell::singleObjectRequest({}));
        QApplication::processEvents();
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
        EXPECT_TRUE(bar().sheet()->activatePage(dialog::usedBy)) << "the sheet shows Used By";
        QApplication::processEvents();
        return dynamic_cast<CPPUsedBy*>(bar().sheet()->activePage());
    }
    // A click on the item's box, as the user clicks it.
    static void clickBox(QTreeWidget& tree, QTreeWidgetItem* item) {
        tree.scrollToItem(item);
        const QRect row = tree.visualItemRect(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
        QApplication::processEvents();
    }
    static shell::CUsedByTreeItem* firstWithState(const std::vector<shell::CUsedByTreeItem*>& items,
                                                  Qt::CheckState state) {
        for (shell::CUsedByTreeItem* item : items)
            if (item->checkState(0) == state) return item;
        return nullptr;
    }
    // The object items of a group, in the order shown.
    static std::vector<shell::CUsedByTreeItem*> objectItemsOf(const QTreeWidgetItem* group) {
        std::vector<shell::CUsedByTreeItem*> out;
        for (int i = 0; group != nullptr && i < group->childCount(); ++i)
            if (auto* item = dynamic_cast<shell::CUsedByTreeItem*>(group->child(i));
                item != nullptr && item->kind() == shell::CUsedByTreeItem::objectItem)
                out.push_back(item);
        return out;
    }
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

// The columns of a column template made for the case: unchecking a column
// (its box, or "Uncheck All" over a selection) makes it stop inheriting
// from the template in one undoable change, and the tree follows.
TEST_F(UsedByPageTest, UncheckingAColumnEndsItsInheritanceInOneUndoableChange) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* pattern = nullptr;
    const std::vector<std::pair<std::string, std::string>> users = {
        {"CUSTOMER", "NAME"}, {"ORDERS", "ORDER_ID"}, {"PRODUCT", "TITLE"}};
    const auto column = [&](const std::pair<std::string, std::string>& at) -> opf::object* {
        for (opf::object* c : tableNamed(at.first)->children())
            if (c->type() == nbx::meta_type::column && opf::object_name(c) == at.second) return c;
        return nullptr;
    };
    {
        opf::transaction_object make(m, "Make Column Template");
        pattern = opf::framework::instance().create_object(nbx::meta_type::column_template, m->as_object());
        ASSERT_NE(pattern, nullptr);
        ASSERT_TRUE(pattern->set_property(opf::property_id::name, opf::string_property("KEPT")));
        for (const auto& at : users) {
            ASSERT_NE(column(at), nullptr) << at.second;
            ASSERT_TRUE(column(at)->add_inherits_from(pattern)) << at.second;
        }
        ASSERT_TRUE(make.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({pattern}));
    QApplication::processEvents();
    ASSERT_TRUE(bar().sheet()->activatePage(dialog::usedBy)) << "a template has its Used By page";
    QApplication::processEvents();
    auto* page = dynamic_cast<CPPUsedBy*>(bar().sheet()->activePage());
    ASSERT_NE(page, nullptr);
    QTreeWidget* tree = page->tree();
    const auto itemOf = [&](const std::pair<std::string, std::string>& at) -> shell::CUsedByTreeItem* {
        QTreeWidgetItemIterator it(tree);
        for (; *it != nullptr; ++it) {
            auto* item = dynamic_cast<shell::CUsedByTreeItem*>(*it);
            if (item != nullptr && item->parent() != nullptr && item->object() == column(at)) return item;
        }
        return nullptr;
    };
    const auto inherits = [&](const std::pair<std::string, std::string>& at) {
        return column(at)->inherits_from(pattern, false);
    };
    for (const auto& at : users) {
        shell::CUsedByTreeItem* item = itemOf(at);
        ASSERT_NE(item, nullptr) << at.second << "\n" << lines(*tree).join('\n').toStdString();
        EXPECT_EQ(item->checkState(0), Qt::Checked) << at.second << " inherits from the template";
    }
    screenshot("grids-used-by-template");

    // A click on the box of ORDERS.ORDER_ID.
    shell::CUsedByTreeItem* orderId = itemOf(users[1]);
    tree->scrollToItem(orderId);
    const QRect row = tree->visualItemRect(orderId);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    QApplication::processEvents();
    EXPECT_FALSE(inherits(users[1]));
    EXPECT_EQ(itemOf(users[1]), nullptr) << "no longer a user";
    EXPECT_TRUE(inherits(users[0]));
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(inherits(users[1]));
    ASSERT_NE(itemOf(users[1]), nullptr) << "undo lists it again";

    // Uncheck All over two selected columns: one change for both.
    tree->clearSelection();
    itemOf(users[0])->setSelected(true);
    itemOf(users[2])->setSelected(true);
    QApplication::processEvents();
    QAction* uncheckAll = page->command(33288);
    ASSERT_NE(uncheckAll, nullptr);
    ASSERT_TRUE(uncheckAll->isEnabled());
    uncheckAll->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(inherits(users[0]));
    EXPECT_FALSE(inherits(users[2]));
    EXPECT_TRUE(inherits(users[1])) << "not selected";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(inherits(users[0]));
    EXPECT_TRUE(inherits(users[2])) << "one undo for both";
}

// A schema's tables use it through their Schema: unchecking one takes it
// out of the schema, and undo puts it back.
TEST_F(UsedByPageTest, UncheckingATableTakesItOutOfTheSchema) {
    start({examplePath("orders-postgresql.nbx")});
    constexpr std::uint32_t schemaProperty = 54;
    opf::model* m = currentModel();
    opf::object* schema = nullptr;
    {
        opf::transaction_object make(m, "Make Schema");
        schema = opf::framework::instance().create_object(nbx::meta_type::schema, m->as_object());
        ASSERT_NE(schema, nullptr);
        ASSERT_TRUE(schema->set_property(opf::property_id::name, opf::string_property("SALES")));
        for (const char* table : {"CUSTOMER", "ORDERS"})
            ASSERT_TRUE(tableNamed(table)->set_property(schemaProperty, opf::reference_property(schema)));
        ASSERT_TRUE(make.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({schema}));
    QApplication::processEvents();
    ASSERT_TRUE(bar().sheet()->activatePage(dialog::usedBy)) << "a schema has its Used By page";
    QApplication::processEvents();
    auto* page = dynamic_cast<CPPUsedBy*>(bar().sheet()->activePage());
    ASSERT_NE(page, nullptr);
    shell::CUsedByTreeItem* orders = userOfGroup(*page, "Table");
    ASSERT_NE(orders, nullptr) << lines(*page->tree()).join('\n').toStdString();
    ASSERT_EQ(orders->checkState(0), Qt::Checked);
    opf::object* table = orders->object();
    QTreeWidget* tree = page->tree();
    const QRect row = tree->visualItemRect(orders);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, schemaProperty), nullptr);
    EXPECT_FALSE(lines(*tree).contains("    " + QString::fromStdString(opf::object_name(table))));
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, schemaProperty), schema);
    EXPECT_TRUE(lines(*tree).contains("    " + QString::fromStdString(opf::object_name(table))))
        << lines(*tree).join('\n').toStdString();
}

// What Max Items Displayed does with a typed text.
struct MaxItemsCase {
    const char* typed;
    int limit;  // the limit afterwards
    bool refused;
};
const MaxItemsCase kMaxItemsTexts[] = {
    {"abc", 2000, true}, {"0", 2000, true}, {"-3", 2000, true}, {"12abc", 2000, true}, {" 1 ", 1, false},
};

TEST_F(UsedByPageTest, MaxItemsDisplayedBoundsEachGroupAndRefusesWhatIsNotANumberAboveZero) {
    start({examplePath("orders-postgresql.nbx")});
    CPPUsedBy* page = open("CUSTOMER");
    ASSERT_NE(page, nullptr);
    QLineEdit* edit = page->maxItemsEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "2000");
    const auto largestGroup = [&] {
        int most = 0;
        QTreeWidgetItem* top = page->tree()->topLevelItem(0);
        for (int i = 0; top != nullptr && i < top->childCount(); ++i) {
            const QTreeWidgetItem* group = top->child(i);
            most = std::max(most, group->childCount() - (shell::CUsedByTree::prefixOptionOf(group) ? 1 : 0));
        }
        return most;
    };
    ASSERT_GT(largestGroup(), 1) << "the sample has a group of several users\n"
                                 << lines(*page->tree()).join('\n').toStdString();
    bool warned = false;
    for (const MaxItemsCase& c : kMaxItemsTexts) {
        SCOPED_TRACE(c.typed);
        // The warning about a cut group, answered with "Don't ask again".
        QTimer::singleShot(200, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                warned = box->objectName() == "usedByLimitWarning";
                if (auto* dontAsk = box->findChild<QCheckBox*>()) dontAsk->setChecked(true);
                box->reject();
            }
        });
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        QTest::qWait(300);
        EXPECT_EQ(page->tree()->maxItems(), c.limit);
        EXPECT_EQ(page->maxItemsMessage()->text().isEmpty(), !c.refused) << page->maxItemsMessage()->text().toStdString();
        if (!c.refused) {
            EXPECT_EQ(largestGroup(), c.limit) << lines(*page->tree()).join('\n').toStdString();
            EXPECT_TRUE(warned) << "a cut group is said";
            screenshot("grids-used-by-max-items");
        }
    }
    EXPECT_EQ(shell::settings().readInt("Dialogs", "DontWarnUsedByItems", 0), 1) << "not to be warned again";
    EXPECT_EQ(shell::settings().readInt("Settings", "UsedByMax", 2000), 1);
    shell::settings().writeInt("Settings", "UsedByMax", 2000);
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

// With "Show Only Selected" off the page lists every object that could use
// the edited one, its users checked: a template's candidates are what may
// inherit from it, a table's the model subsets. Checking a candidate makes
// it use the object; a group's box, checked partly, makes all of them use
// it in one change; "Show Only Selected" brings the users alone back.
TEST_F(UsedByPageTest, WithShowOnlySelectedOffCandidatesAreListedAndCheckingThemMakesThemUsers) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* pattern = nullptr;
    opf::object* subset = nullptr;
    opf::object* name = nullptr;
    for (opf::object* c : tableNamed("CUSTOMER")->children())
        if (c->type() == nbx::meta_type::column && opf::object_name(c) == "NAME") name = c;
    ASSERT_NE(name, nullptr);
    {
        opf::transaction_object make(m, "Make Template And Subset");
        pattern = opf::framework::instance().create_object(nbx::meta_type::column_template, m->as_object());
        ASSERT_NE(pattern, nullptr);
        ASSERT_TRUE(pattern->set_property(opf::property_id::name, opf::string_property("KEPT")));
        ASSERT_TRUE(name->add_inherits_from(pattern));
        subset = opf::framework::instance().create_object(nbx::meta_type::model_subset, m->as_object());
        ASSERT_NE(subset, nullptr);
        ASSERT_TRUE(subset->set_property(opf::property_id::name, opf::string_property("EMPTY_SUBSET")));
        ASSERT_TRUE(make.commit());
    }
    // Two roles, one of them granted every privilege on PRODUCT.
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    for (const char* roleName : {"CLERK", "AUDITOR"}) {
        opf::transaction_object make(m, "Make Role");
        opf::object* role = opf::framework::instance().create_object(nbx::meta_type::role, m->as_object());
        ASSERT_NE(role, nullptr) << roleName;
        ASSERT_TRUE(role->set_property(opf::property_id::name, opf::string_property(roleName)));
        if (std::string(roleName) == "CLERK") { ASSERT_TRUE(nbx::NBXGrants::grantAllObjPrivs(role, product)); }
        ASSERT_TRUE(make.commit());
    }
    const QString roleGroup = QString::fromStdString(
        nbx::NBXModel::metaNameObj(m, nbx::meta_type::role, nbx::NBXModel::databaseType(m)));
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, nbx::meta_type::model_subset);
    ASSERT_GE(subsets.size(), 2u) << "the sample's subsets and the new one";

    using Uses = std::function<bool(const opf::object*)>;
    struct Case {
        const char* what;
        opf::object* edited;
        QString group;
        Uses uses;
        const char* checkName;  // the undo text of making one candidate a user
    };
    const Case cases[] = {
        {"a column template", pattern, "Column", [&](const opf::object* o) { return o->inherits_from(pattern, false); },
         "Change Column Inheritance"},
        {"a table", product, "Model Subset",
         [&](const opf::object* o) { return nbx::NBXModelSubsets::containsObject(o, product); },
         "Add Table to Model Subset(s)"},
        {"a table's roles", product, roleGroup,
         [&](const opf::object* o) { return !nbx::NBXGrants::objPrivsOn(o, product).empty(); },
         "Grant All Privileges to Object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::settings().writeInt("Settings", "UsedBySelOnly", 1);
        frame().SelectObjects(shell::singleObjectRequest({c.edited}));
        QApplication::processEvents();
        ASSERT_TRUE(bar().sheet()->activatePage(dialog::usedBy));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPUsedBy*>(bar().sheet()->activePage());
        ASSERT_NE(page, nullptr);
        QAction* onlySelected = page->command(32890);
        ASSERT_NE(onlySelected, nullptr);
        ASSERT_TRUE(onlySelected->isChecked());
        onlySelected->trigger();
        QApplication::processEvents();
        EXPECT_EQ(shell::settings().readInt("Settings", "UsedBySelOnly", 1), 0) << "the choice is kept";
        QTreeWidget* tree = page->tree();
        const auto groupItem = [&] { return groupNamed(*tree, c.group); };
        const auto candidates = [&] { return objectItemsOf(groupItem()); };
        ASSERT_NE(groupItem(), nullptr) << lines(*tree).join('\n').toStdString();
        ASSERT_GE(candidates().size(), 2u) << lines(*tree).join('\n').toStdString();
        std::size_t users = 0;
        for (shell::CUsedByTreeItem* item : candidates()) {
            ASSERT_TRUE((item->flags() & Qt::ItemIsUserCheckable) != 0) << item->text(0).toStdString();
            EXPECT_EQ(item->checkState(0) == Qt::Checked, c.uses(item->object())) << item->text(0).toStdString();
            users += c.uses(item->object()) ? 1 : 0;
        }
        ASSERT_GE(users, 1u) << "a user among the candidates";
        ASSERT_LT(users, candidates().size()) << "and a candidate that is none";
        EXPECT_EQ(groupItem()->checkState(0), Qt::PartiallyChecked);
        tree->scrollToItem(candidates().back());
        QApplication::processEvents();
        screenshot(QString("grids-used-by-candidates-") +
                   (c.edited == pattern ? "template" : (c.group == roleGroup ? "roles" : "table")));

        // One unchecked candidate clicked becomes a user; undo takes it back.
        shell::CUsedByTreeItem* unchecked = firstWithState(candidates(), Qt::Unchecked);
        ASSERT_NE(unchecked, nullptr);
        opf::object* chosen = unchecked->object();
        clickBox(*tree, unchecked);
        EXPECT_TRUE(c.uses(chosen));
        EXPECT_EQ(lastUndoName(), c.checkName);
        m->undo();
        QApplication::processEvents();
        EXPECT_FALSE(c.uses(chosen)) << "undone";

        // The group's box, partly checked: every candidate becomes a user in one change.
        ASSERT_NE(groupItem(), nullptr);
        clickBox(*tree, groupItem());
        for (shell::CUsedByTreeItem* item : candidates()) EXPECT_TRUE(c.uses(item->object())) << item->text(0).toStdString();
        EXPECT_EQ(groupItem()->checkState(0), Qt::Checked);
        m->undo();
        QApplication::processEvents();
        EXPECT_FALSE(c.uses(chosen)) << "one undo for the whole group";
        EXPECT_EQ(groupItem()->checkState(0), Qt::PartiallyChecked);

        // The role granted everything unchecked: its privileges on the
        // table are revoked, all of them in one change.
        if (c.group == roleGroup) {
            shell::CUsedByTreeItem* granted = firstWithState(candidates(), Qt::Checked);
            ASSERT_NE(granted, nullptr);
            opf::object* holder = granted->object();
            clickBox(*tree, granted);
            EXPECT_FALSE(c.uses(holder)) << "revoked";
            EXPECT_EQ(lastUndoName(), "Revoke All Privileges to Object");
            m->undo();
            QApplication::processEvents();
            EXPECT_TRUE(c.uses(holder)) << "granted again by undo";
        }

        // The users alone again.
        page->command(32890)->trigger();
        QApplication::processEvents();
        for (shell::CUsedByTreeItem* item : candidates()) EXPECT_TRUE(c.uses(item->object())) << item->text(0).toStdString();
        EXPECT_EQ(shell::settings().readInt("Settings", "UsedBySelOnly", 0), 1);
        // A role uses the table through its privileges, no reference of its
        // own: it is listed among the users all the same.
        if (c.group == roleGroup) {
            EXPECT_EQ(candidates().size(), 1u) << lines(*tree).join('\n').toStdString();
        }
    }
}

// Users whose use the page cannot change are listed disabled: on a
// user-defined property's page every object it is added to, checked where
// the object has a value of its own; on a graphics template's page a figure
// that takes the model's default template first, partly checked when it
// takes this one too and unchecked when not. Clicking them, their group or
// the toolbar changes nothing.
TEST_F(UsedByPageTest, UsersThePageCannotChangeAreListedDisabledAndClicksChangeNothing) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    namespace type = nbx::meta_type;
    const std::uint32_t db = nbx::NBXModel::databaseType(m);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    // A user-defined property of tables, with a value on CUSTOMER only.
    opf::object* definition = nullptr;
    {
        opf::transaction_object make(m, "Define Flavour");
        definition = opf::framework::instance().create_object(opf::meta_type::user_defined_property, m->as_object());
        ASSERT_NE(definition, nullptr);
        ASSERT_TRUE(definition->set_property(opf::property_id::name, opf::string_property("Flavour")));
        ASSERT_TRUE(definition->append_vecprop_element(opf::property_id::udp_object_types,
                                                       opf::uint_property(type::table)));
        ASSERT_TRUE(make.commit());
    }
    const std::uint32_t flavour = usedByUseProperty(definition, customer).value_or(0);
    ASSERT_NE(flavour, 0u) << "the definition added its property to Table";
    {
        opf::transaction_object set(m, "Set Flavour");
        ASSERT_TRUE(customer->set_property(flavour, opf::string_property("Sweet")));
        ASSERT_TRUE(set.commit());
    }
    // A table graphics template that two figures take in place of the
    // model's default template; the third keeps the default.
    std::vector<opf::object*> figures;
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, type::model_subset);
    for (opf::object* subset : subsets)
        for (opf::object* diagram : subset->children())
            if (diagram->type() == type::diagram)
                for (opf::object* figure : diagram->children())
                    if (figure->type() == type::table_graphics) figures.push_back(figure);
    ASSERT_GE(figures.size(), 3u) << "the sample's diagram draws its tables";
    opf::object* fallback = nbx::NBXModel::defaultDomain(m, type::table_graphics);
    ASSERT_NE(fallback, nullptr) << "the model's default table graphics template";
    opf::object* blue = nullptr;
    {
        opf::transaction_object make(m, "Make Blue");
        blue = opf::framework::instance().create_object(type::table_graphics_template, m->as_object());
        ASSERT_NE(blue, nullptr);
        ASSERT_TRUE(blue->set_property(opf::property_id::name, opf::string_property("BLUE")));
        for (opf::object* figure : figures)
            if (figure->inherits_from_at(0) != fallback) { ASSERT_TRUE(figure->insert_inherits_from(fallback, 0)); }
        ASSERT_TRUE(figures[0]->replace_inherits_from(blue, 0u));
        ASSERT_TRUE(figures[1]->replace_inherits_from(blue, 0u));
        ASSERT_TRUE(make.commit());
    }

    using Locked = std::function<bool(const opf::object*)>;
    using Uses = std::function<bool(const opf::object*)>;
    struct Case {
        const char* what;
        opf::object* edited;
        std::uint32_t groupType;
        Locked locked;
        Uses uses;
        Qt::CheckState lockedUserState;  // how a locked user's box reads
        std::size_t lockedUsers, lockedOthers;
    };
    const Case cases[] = {
        {"a user-defined property", definition, type::table, [](const opf::object*) { return true; },
         [&](const opf::object* o) { return o->has_local_property(flavour); }, Qt::Checked, 1, 1},
        // The figure keeping the default is locked, not taking BLUE.
        {"a graphics template", blue, type::table_graphics,
         [&](const opf::object* o) { return o->inherits_from_at(0) == fallback; },
         [&](const opf::object* o) { return o->inherits_from(blue, false); }, Qt::PartiallyChecked, 0, 1},
        // The figure keeping the default is locked, taking it.
        {"the default graphics template", fallback, type::table_graphics,
         [&](const opf::object* o) { return o->inherits_from_at(0) == fallback; },
         [&](const opf::object* o) { return o->inherits_from(fallback, false); }, Qt::PartiallyChecked, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::settings().writeInt("Settings", "UsedBySelOnly", 0);
        CPPUsedBy* page = showUsedBy(c.edited);
        ASSERT_NE(page, nullptr);
        QTreeWidget* tree = page->tree();
        const QString groupName = QString::fromStdString(nbx::NBXModel::metaNameObj(m, c.groupType, db));
        // The tree is built anew after every change: the items are looked up again each time.
        const auto groupItem = [&] { return groupNamed(*tree, groupName); };
        const auto itemsOf = [&] { return objectItemsOf(groupItem()); };
        ASSERT_NE(groupItem(), nullptr) << lines(*tree).join('\n').toStdString();
        const std::vector<shell::CUsedByTreeItem*> items = itemsOf();
        ASSERT_GE(items.size(), 2u) << lines(*tree).join('\n').toStdString();
        std::size_t lockedUsers = 0;
        std::size_t lockedOthers = 0;
        shell::CUsedByTreeItem* lockedItem = nullptr;
        for (shell::CUsedByTreeItem* item : items) {
            const bool locked = c.locked(item->object());
            const bool uses = c.uses(item->object());
            EXPECT_EQ((item->flags() & Qt::ItemIsEnabled) == 0, locked) << item->text(0).toStdString();
            const Qt::CheckState expected = uses ? (locked ? c.lockedUserState : Qt::Checked) : Qt::Unchecked;
            EXPECT_EQ(item->checkState(0), expected) << item->text(0).toStdString();
            lockedUsers += locked && uses ? 1 : 0;
            lockedOthers += locked && !uses ? 1 : 0;
            if (locked && lockedItem == nullptr) lockedItem = item;
        }
        EXPECT_GE(lockedUsers, c.lockedUsers) << "locked users";
        EXPECT_GE(lockedOthers, c.lockedOthers) << "locked candidates that are no users";
        screenshot(QString("grids-used-by-locked-") +
                   (c.edited == definition ? "udp" : (c.edited == blue ? "graphics-template" : "default-template")));

        // Clicks on a locked box, on the group's box when every item is
        // locked, and the toolbar over the locked items change nothing.
        ASSERT_NE(lockedItem, nullptr);
        const opf::object* lockedObject = lockedItem->object();
        const std::string before = lastUndoName();
        const std::uint32_t depth = m->history_size();
        const auto lockedNow = [&]() -> QTreeWidgetItem* {
            for (shell::CUsedByTreeItem* item : itemsOf())
                if (item->object() == lockedObject) return item;
            return nullptr;
        };
        const bool allLocked = std::all_of(items.begin(), items.end(),
                                           [&](const shell::CUsedByTreeItem* item) { return c.locked(item->object()); });
        EXPECT_EQ((groupItem()->flags() & Qt::ItemIsUserCheckable) == 0, allLocked) << "the group's box";
        std::vector<std::function<QTreeWidgetItem*()>> clicks{lockedNow};
        if (allLocked) clicks.emplace_back([&]() -> QTreeWidgetItem* { return groupItem(); });
        for (const auto& clickedOf : clicks) {
            QTreeWidgetItem* clicked = clickedOf();
            ASSERT_NE(clicked, nullptr);
            clickBox(*tree, clicked);
        }
        tree->clearSelection();
        for (shell::CUsedByTreeItem* item : itemsOf()) item->setSelected(c.locked(item->object()));
        QApplication::processEvents();
        for (const int command : {33287, 33288}) {
            ASSERT_NE(page->command(command), nullptr);
            page->command(command)->trigger();
            QApplication::processEvents();
        }
        EXPECT_FALSE(page->checkSelected());
        EXPECT_FALSE(page->uncheckSelected());
        EXPECT_EQ(m->history_size(), depth) << "nothing was changed";
        EXPECT_EQ(lastUndoName(), before);
        if (c.edited == definition) {
            EXPECT_FALSE(page->command(33287)->isEnabled());
            EXPECT_FALSE(page->command(33288)->isEnabled());
            // With only the users shown: the objects with a value, still locked.
            page->command(32890)->trigger();
            QApplication::processEvents();
            const std::vector<shell::CUsedByTreeItem*> users = itemsOf();
            ASSERT_EQ(users.size(), 1u) << lines(*tree).join('\n').toStdString();
            EXPECT_EQ(users.front()->object(), customer);
            EXPECT_EQ(users.front()->checkState(0), Qt::Checked);
            EXPECT_EQ(users.front()->flags() & Qt::ItemIsEnabled, Qt::NoItemFlags);
        }
    }
}

}  // namespace
}  // namespace qm::pages::grids
