// The Used By and Links pages with every part the program installs: a
// column's Used By tree lists what refers to it and follows the model (a view
// made over the column appears, and goes again on undo), and its "Prefix
// Table Name" choice holds at the next start; the Links page of a table
// creates, follows and deletes shortcut links, each one undoable step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QPushButton>
#include <functional>

#include "explorer/used_by_options.h"
#include "explorer/used_by_tree.h"
#include "frame/main_frame.h"
#include "selection/selection_request.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/object_links_page.h"
#include "grids/used_by_page.h"
#include "layout/frame_layout.h"
#include "layout/layout_xml.h"
#include "model_browser_answers.h"
#include "nbx/meta_type_ids.h"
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
#include "support/window_fixture.h"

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
