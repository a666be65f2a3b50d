// The Used By and Links pages with every part the program installs: a
// column's Used By tree lists what refers to it and follows the model (a view
// made over the column appears, and goes again on undo), and its "Prefix
// Table Name" choice holds at the next start; the Links page of a table
// creates, follows and deletes shortcut links, each one undoable step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QPushButton>
#include <QScrollArea>
#include <functional>

#include "explorer/used_by_options.h"
#include "explorer/used_by_tree.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "framework/prop_page.h"
#include "selection/selection_request.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/object_links_page.h"
#include "grids/used_by_page.h"
#include "layout/frame_layout.h"
#include "layout/layout_xml.h"
#include "model_browser_answers.h"
#include "nbx/grants.h"
#include "nbx/key_members.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "nbx/user_defined_views.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/tree_lines.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"

namespace qm::program {
namespace {

using pages::CnubixPropEditControlBar;
using pages::grids::CPPModelObjectLinks;
using pages::grids::CPPUsedBy;
using shell::testing::WindowTest;

constexpr std::uint32_t userDefinedView = 195;
constexpr std::uint32_t userDefinedSql = 609;
constexpr std::uint32_t linkReference = 802;

class UsedByAndLinksProgramTest : public WindowTest {
protected:
    CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr) << "the program installs the editor bar";
        return *found;
    }
    // The object selected as the explorer selects it.
    void select(opf::object* o) {
        ASSERT_NE(o, nullptr);
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
    }
    opf::object* columnNamed(const std::string& table, const std::string& column) const {
        opf::object* t = tableNamed(table);
        for (opf::object* c : t != nullptr ? t->children() : std::vector<opf::object*>{})
            if (c->type() == nbx::meta_type::column && opf::object_name(c) == column) return c;
        return nullptr;
    }
    template <typename Page>
    Page* activate(int dialogId) {
        EXPECT_TRUE(bar().sheet()->activatePage(dialogId)) << dialogId;
        QApplication::processEvents();
        return dynamic_cast<Page*>(bar().sheet()->activePage());
    }
    static QStringList lines(const QTreeWidget& tree) { return qm::testing::expandedTreeLines(tree); }
    static bool anyLineHas(const QStringList& shown, const QString& part) {
        return std::any_of(shown.begin(), shown.end(), [&](const QString& l) { return l.contains(part); });
    }
    opf::object* makeView(const std::string& name, const std::string& sql) {
        opf::model* m = currentModel();
        opf::transaction_object transaction(m, "Add View");
        opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return nullptr;
        EXPECT_TRUE(view->set_property(opf::property_id::name, opf::string_property(name)));
        EXPECT_TRUE(view->set_property(userDefinedView, opf::bool_property(true)));
        EXPECT_TRUE(view->set_property(userDefinedSql, opf::string_property(sql)));
        EXPECT_TRUE(transaction.commit());
        return view;
    }
    static std::vector<opf::object*> linksOf(const opf::object* o) {
        std::vector<opf::object*> out;
        for (opf::object* child : o->children())
            if (child->type() == nbx::meta_type::shortcut_link) out.push_back(child);
        return out;
    }
    static void trigger(CPPModelObjectLinks& page, int command) {
        QAction* act = page.command(command);
        ASSERT_NE(act, nullptr) << command;
        ASSERT_TRUE(act->isEnabled()) << act->text().toStdString();
        act->trigger();
        QApplication::processEvents();
    }
};

TEST_F(UsedByAndLinksProgramTest, AColumnsUsedByListsItsUsersAndFollowsAViewMadeOverItAndItsUndo) {
    start({examplePath("orders-postgresql.nbx")});
    select(columnNamed("CUSTOMER", "CUSTOMER_ID"));
    auto* page = activate<CPPUsedBy>(pages::dialog::usedBy);
    ASSERT_NE(page, nullptr) << "a column's sheet shows its Used By page";
    const opf::object* column = page->firstObject();
    ASSERT_NE(column, nullptr);
    QStringList shown = lines(*page->tree());
    // Every object that refers to the column (its key's member, the
    // relation's pair, ...) is listed under its type.
    std::size_t users = 0;
    for (const opf::object* o : column->referencing_objects()) {
        if (o->state() != opf::state_normal) continue;
        ++users;
        EXPECT_TRUE(anyLineHas(shown, QString::fromStdString(opf::object_name(o))))
            << opf::object_full_path_name(o) << " in\n"
            << shown.join('\n').toStdString();
    }
    ASSERT_GT(users, 0u) << "the sample's primary key and relation use CUSTOMER_ID";
    ASSERT_FALSE(anyLineHas(shown, "V_USES_ID"));

    opf::object* view = makeView("V_USES_ID", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view));
    QApplication::processEvents();
    shown = lines(*page->tree());
    EXPECT_TRUE(anyLineHas(shown, "V_USES_ID")) << "the view's column refers to CUSTOMER_ID:\n"
                                                << shown.join('\n').toStdString();
    screenshot("program-used-by-column");

    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    shown = lines(*page->tree());
    EXPECT_FALSE(anyLineHas(shown, "V_USES_ID")) << shown.join('\n').toStdString();
    currentModel()->redo();
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_TRUE(anyLineHas(lines(*page->tree()), "V_USES_ID"));
}

// "Show Only Selected" off, as the program starts: a table's Used By page
// lists every model subset and every role, those holding it (or privileges
// on it) checked; checking another adds the table to it, or grants it every
// privilege on the table, one undoable change.
TEST_F(UsedByAndLinksProgramTest, WithShowOnlySelectedOffATablesSubsetsAndRolesAreListedAndCheckingOneUsesIt) {
    shell::settings().writeInt("Settings", "UsedBySelOnly", 0);
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* product = tableNamed("PRODUCT");
    ASSERT_NE(product, nullptr);
    const auto makeNamed = [m](std::uint32_t type, const char* name, const char* change) -> opf::object* {
        opf::transaction_object make(m, change);
        opf::object* made = opf::framework::instance().create_object(type, m->as_object());
        EXPECT_NE(made, nullptr) << name;
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(opf::property_id::name, opf::string_property(name)));
        EXPECT_TRUE(make.commit());
        return made;
    };
    opf::object* spare = makeNamed(nbx::meta_type::model_subset, "SPARE", "Add Model Subset");
    opf::object* granted = makeNamed(nbx::meta_type::role, "CLERK", "Add Role");
    opf::object* clerkless = makeNamed(nbx::meta_type::role, "AUDITOR", "Add Role");
    ASSERT_TRUE(spare != nullptr && granted != nullptr && clerkless != nullptr);
    {
        opf::transaction_object grant(m, "Grant");
        ASSERT_TRUE(nbx::NBXGrants::grantAllObjPrivs(granted, product));
        ASSERT_TRUE(grant.commit());
    }
    using Uses = std::function<bool(const opf::object*)>;
    struct Case {
        const char* what;
        opf::object* candidate;
        Uses uses;
        const char* undoName;
    };
    const Case cases[] = {
        {"a model subset", spare, [&](const opf::object* o) { return nbx::NBXModelSubsets::containsObject(o, product); },
         "Add Table to Model Subset(s)"},
        {"a role", clerkless, [&](const opf::object* o) { return !nbx::NBXGrants::objPrivsOn(o, product).empty(); },
         "Grant All Privileges to Object"},
    };
    select(product);
    auto* page = activate<CPPUsedBy>(pages::dialog::usedBy);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->command(32890), nullptr);
    EXPECT_FALSE(page->command(32890)->isChecked());
    QTreeWidget* tree = page->tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto itemOf = [&]() -> shell::CUsedByTreeItem* {
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
                if (auto* item = dynamic_cast<shell::CUsedByTreeItem*>(*it);
                    item != nullptr && item->object() == c.candidate)
                    return item;
            return nullptr;
        };
        ASSERT_NE(itemOf(), nullptr) << "a candidate that does not use the table\n"
                                     << lines(*tree).join('\n').toStdString();
        EXPECT_EQ(itemOf()->checkState(0), Qt::Unchecked);
        auto* group = dynamic_cast<shell::CUsedByTreeItem*>(itemOf()->parent());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->checkState(0), Qt::PartiallyChecked) << "the sample's subset holds it; CLERK is granted";
        tree->scrollToItem(itemOf());
        const QRect row = tree->visualItemRect(itemOf());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
        QApplication::processEvents();
        EXPECT_TRUE(c.uses(c.candidate));
        EXPECT_EQ(lastUndoName(), c.undoName);
        ASSERT_NE(itemOf(), nullptr);
        EXPECT_EQ(itemOf()->checkState(0), Qt::Checked);
        tree->scrollToItem(itemOf());
        QApplication::processEvents();
        screenshot(QString("program-used-by-candidates-") + (c.candidate == spare ? "subset" : "role"));
        m->undo();
        QApplication::processEvents();
        EXPECT_FALSE(c.uses(c.candidate));
        ASSERT_NE(itemOf(), nullptr) << "still a candidate";
        EXPECT_EQ(itemOf()->checkState(0), Qt::Unchecked);
    }
}

// A column's See Also lists the parent column its key came from; a click on
// the link shows that column.
TEST_F(UsedByAndLinksProgramTest, AColumnsSeeAlsoLeadsToItsParentColumnAndFollowsAKeyMadeAndUndone) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* foreign = columnNamed("ORDERS", "CUSTOMER_CUSTOMER_ID");
    opf::object* parent = columnNamed("CUSTOMER", "CUSTOMER_ID");
    ASSERT_TRUE(foreign != nullptr && parent != nullptr) << "the sample's migrated column and its parent";
    select(foreign);
    pages::CnubixPropPage* page = bar().sheet()->pages().empty() ? nullptr : bar().sheet()->pages().front();
    ASSERT_NE(page, nullptr);
    bar().sheet()->setCurrentWidget(page);
    QApplication::processEvents();
    auto* seeAlso = qobject_cast<widgets::FormCategory*>(page->control(1842));
    ASSERT_NE(seeAlso, nullptr) << "the column page has See Also";
    if (!seeAlso->isExpanded()) QTest::mouseClick(seeAlso->header(), Qt::LeftButton);
    QApplication::processEvents();
    pages::CPPPropVisHandler_Custom* group = nullptr;
    QStringList groups;
    for (const auto& row : page->seeAlso()->children())
        if (auto* custom = dynamic_cast<pages::CPPPropVisHandler_Custom*>(row.get())) {
            groups << custom->name();
            if (custom->name() == "Parent Columns") group = custom;
        }
    ASSERT_NE(group, nullptr) << groups.join(", ").toStdString();
    EXPECT_TRUE(groups.contains("Key Constraint Member") && groups.contains("Parent Relations"))
        << groups.join(", ").toStdString();
    if (!group->isExpanded()) QTest::mouseClick(group->button(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(group->children().empty());
    auto* link = dynamic_cast<pages::CPPPropVisHandler_Custom*>(group->children().front().get());
    ASSERT_TRUE(link != nullptr && link->objectLink() != nullptr);
    ASSERT_EQ(link->linkedObject(), parent);
    ASSERT_TRUE(link->objectLink()->label().isVisible());
    // Scrolled to, as the user does on a short bar.
    for (QWidget* up = link->objectLink()->label().parentWidget(); up != nullptr; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(&link->objectLink()->label());
            break;
        }
    QApplication::processEvents();

    // A key holding the column, made while the page shows: listed at once,
    // and gone again with its undo.
    const auto keysListed = [&] {
        QStringList names;
        for (const auto& row : page->seeAlso()->children())
            if (auto* custom = dynamic_cast<pages::CPPPropVisHandler_Custom*>(row.get());
                custom != nullptr && custom->name() == "Key Constraint Member")
                for (const auto& child : custom->children())
                    if (auto* key = dynamic_cast<pages::CPPPropVisHandler_Custom*>(child.get());
                        key != nullptr && key->objectLink() != nullptr)
                        names << QString::fromStdString(opf::object_name(key->linkedObject()));
        return names;
    };
    const QStringList keysBefore = keysListed();
    ASSERT_FALSE(keysBefore.contains("AK_ORDERS_CUSTOMER"));
    {
        opf::transaction_object make(currentModel(), "Make Key");
        opf::object* key =
            opf::framework::instance().create_object(nbx::meta_type::key_constraint, foreign->owner());
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->set_property(opf::property_id::name, opf::string_property("AK_ORDERS_CUSTOMER")));
        ASSERT_TRUE(nbx::NBXKeyMembers::addKeyMember(key, foreign));
        ASSERT_TRUE(make.commit());
    }
    QApplication::processEvents();
    ASSERT_EQ(bar().sheet()->pages().front(), page) << "the same page follows";
    EXPECT_EQ(keysListed(), keysBefore + QStringList{"AK_ORDERS_CUSTOMER"});
    screenshot("program-column-see-also");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(keysListed(), keysBefore) << "undone";

    QTest::mouseClick(&link->objectLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(frame().observedSelection().size(), 1u);
    EXPECT_EQ(frame().observedSelection().front(), parent) << "the link shows the parent column";
}

TEST_F(UsedByAndLinksProgramTest, TheLinksPageCreatesFollowsAndDeletesLinksEachOneUndoableStep) {
    start({examplePath("orders-postgresql.nbx")});
    select(tableNamed("CUSTOMER"));
    auto* page = activate<CPPModelObjectLinks>(pages::dialog::links);
    ASSERT_NE(page, nullptr) << "a table's sheet shows its Links page";
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    QStringList shown = lines(*page->tree());
    // ORDERS refers to CUSTOMER through its relation.
    EXPECT_TRUE(shown.contains("Child Tables")) << shown.join('\n').toStdString();
    EXPECT_TRUE(anyLineHas(shown, ": ORDERS")) << shown.join('\n').toStdString();
    EXPECT_FALSE(shown.contains("Shortcut Links"));

    // An empty link: no name of its own, shown by its type.
    trigger(*page, 33299);
    ASSERT_EQ(linksOf(customer).size(), 1u);
    opf::object* made = linksOf(customer).front();
    EXPECT_FALSE(made->has_local_property(opf::property_id::name));
    EXPECT_EQ(page->selectedLink(), made) << "the new link is selected";
    shown = lines(*page->tree());
    ASSERT_TRUE(shown.contains("Shortcut Links")) << shown.join('\n').toStdString();
    EXPECT_TRUE(anyLineHas(shown, " : <no name>")) << shown.join('\n').toStdString();
    EXPECT_FALSE(currentModel()->in_transaction()) << "Create New Link closed its transaction";
    screenshot("program-links-page");

    // Undo takes the link and its item away; redo brings both back.
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(linksOf(customer).empty());
    EXPECT_FALSE(lines(*page->tree()).contains("Shortcut Links"));
    currentModel()->redo();
    QApplication::processEvents();
    ASSERT_EQ(linksOf(customer).size(), 1u);
    EXPECT_TRUE(lines(*page->tree()).contains("Shortcut Links"));

    // A link to a table listed in the tree points at it.
    auto* orders = page->tree()->findObjectItem(tableNamed("ORDERS"));
    ASSERT_NE(orders, nullptr);
    page->tree()->setCurrentItem(orders);
    QApplication::processEvents();
    trigger(*page, 33303);
    ASSERT_EQ(linksOf(customer).size(), 2u);
    opf::object* toOrders = page->selectedLink();
    ASSERT_NE(toOrders, nullptr);
    EXPECT_EQ(nbx::NBXObject::referenceProp(toOrders, linkReference), tableNamed("ORDERS"));

    // Deleting the selected link is one undoable step.
    trigger(*page, 33300);
    EXPECT_EQ(linksOf(customer).size(), 1u);
    EXPECT_EQ(page->tree()->findObjectItem(toOrders), nullptr);
    EXPECT_FALSE(currentModel()->in_transaction()) << "Delete Link closed its transaction";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(linksOf(customer).size(), 2u);
    EXPECT_NE(page->tree()->findObjectItem(toOrders), nullptr);

    // Browse on the link to ORDERS opens the model browser with ORDERS
    // selected; CUSTOMER picked there is one step that Undo takes back.
    page->tree()->setCurrentItem(page->tree()->findObjectItem(toOrders));
    QApplication::processEvents();
    ASSERT_EQ(page->selectedLink(), toOrders);
    ASSERT_TRUE(page->browseButton()->isEnabled());
    QString asked;
    QString preselected;
    answerNext([&](QDialog& dialog) {
        if (auto* tree = dialog.findChild<QTreeWidget*>("modelBrowserTree"); tree && tree->currentItem())
            preselected = tree->currentItem()->text(0);
        return program::test_support::pickTableInModelBrowser(dialog, "CUSTOMER", asked);
    });
    QTest::mouseClick(page->browseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(asked, "modelBrowser");
    EXPECT_TRUE(preselected.startsWith("ORDERS")) << preselected.toStdString();
    EXPECT_EQ(nbx::NBXObject::referenceProp(toOrders, linkReference), customer);
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(toOrders, linkReference), tableNamed("ORDERS"));
}

// "Prefix Table Name" chosen on a column's page holds at the next start, as
// the frame layout file keeps it; a damaged "UsedByInfo" in that file is
// dropped and the window starts with the options off.
TEST_F(UsedByAndLinksProgramTest, PrefixTableNameHoldsAtTheNextStartAndADamagedStreamIsDropped) {
    start({examplePath("orders-postgresql.nbx")});
    shell::UsedByOptions::instance().clear();
    const auto keyGroupOption = [&]() -> shell::CUsedByTreeItem* {
        select(columnNamed("CUSTOMER", "CUSTOMER_ID"));
        auto* page = activate<CPPUsedBy>(pages::dialog::usedBy);
        QTreeWidgetItem* top = page != nullptr ? page->tree()->topLevelItem(0) : nullptr;
        for (int i = 0; top != nullptr && i < top->childCount(); ++i)
            if (top->child(i)->text(0) == "Key Constraint") return shell::CUsedByTree::prefixOptionOf(top->child(i));
        return nullptr;
    };
    shell::CUsedByTreeItem* option = keyGroupOption();
    ASSERT_NE(option, nullptr);
    option->setCheckState(0, Qt::Checked);
    QApplication::processEvents();
    ASSERT_TRUE(frame().close());
    const QString layout = shell::frameLayoutPathOf(shell::frameLayoutProgramPath(), false);
    shell::LayoutSection root;
    ASSERT_TRUE(shell::readLayoutFile(layout, root)) << layout.toStdString();
    const QByteArray saved = root.blob("UsedByInfo");
    ASSERT_FALSE(saved.isEmpty()) << "the layout file keeps the options";

    // A new run of the program: the list is read from the file.
    const auto restart = [&] {
        app_->exitInstance();
        app_.reset();
        shell::UsedByOptions::instance().clear();
        start({examplePath("orders-postgresql.nbx")});
    };
    restart();
    option = keyGroupOption();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->checkState(0), Qt::Checked) << "the choice came back";
    ASSERT_GT(option->parent()->childCount(), 1);
    EXPECT_EQ(option->parent()->child(1)->text(0), "CUSTOMER.PK_CUSTOMER");
    ASSERT_TRUE(frame().close());

    // The stream cut short in the file: dropped, the window starts.
    ASSERT_TRUE(shell::readLayoutFile(layout, root));
    root.setBlob("UsedByInfo", saved.left(saved.size() - 3));
    ASSERT_TRUE(shell::writeLayoutFile(layout, root));
    restart();
    EXPECT_TRUE(shell::UsedByOptions::instance().empty());
    option = keyGroupOption();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->checkState(0), Qt::Unchecked);
    shell::UsedByOptions::instance().clear();
}

}  // namespace
}  // namespace qm::program
