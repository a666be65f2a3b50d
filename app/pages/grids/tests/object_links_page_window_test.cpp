// The Links page in the real window: a link the model refuses (its owner is
// as deep as objects may nest) leaves no transaction open, no undo step and
// the page as it was; a link's type and path, its order among the links,
// and the tree's expansion into an object's own links.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/object_links_page.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "support/tree_lines.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

class ObjectLinksPageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        registerObjectLinksPage();
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
    }
    CPPModelObjectLinks* linksPageOf(opf::object* o) {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        if (bar == nullptr || o == nullptr) return nullptr;
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
        if (!bar->sheet()->activatePage(dialog::links)) return nullptr;
        QApplication::processEvents();
        return dynamic_cast<CPPModelObjectLinks*>(bar->sheet()->activePage());
    }
    static std::size_t linkCount(const opf::object* o) {
        std::size_t n = 0;
        for (const opf::object* child : o->children()) n += child->type() == nbx::meta_type::shortcut_link ? 1 : 0;
        return n;
    }
};

TEST_F(ObjectLinksPageTest, ALinkTheModelRefusesLeavesNoTransactionNoUndoStepAndThePageAsItWas) {
    // Links under links down to the deepest place an object may have.
    opf::object* deepest = tableNamed("CUSTOMER");
    ASSERT_NE(deepest, nullptr);
    {
        opf::transaction_object chain(currentModel(), "Deep Links");
        for (std::size_t depth = 2; depth <= opf::max_object_depth; ++depth) {
            opf::object* next = opf::framework::instance().create_object(nbx::meta_type::shortcut_link, deepest);
            ASSERT_NE(next, nullptr) << "a link owns links: depth " << depth;
            deepest = next;
        }
        ASSERT_TRUE(chain.commit());
    }
    CPPModelObjectLinks* page = linksPageOf(deepest);
    ASSERT_NE(page, nullptr) << "a link's sheet shows its Links page";
    const QStringList before = ::qm::testing::expandedTreeLines(*page->tree());
    ASSERT_EQ(lastUndoName(), "Deep Links");

    EXPECT_FALSE(page->createNewLink()) << "one level deeper is refused";
    EXPECT_EQ(linkCount(deepest), 0u);
    EXPECT_FALSE(currentModel()->in_transaction()) << "Create New Link closed its transaction";
    EXPECT_EQ(lastUndoName(), "Deep Links") << "nothing was committed";
    QApplication::processEvents();
    EXPECT_EQ(::qm::testing::expandedTreeLines(*page->tree()), before);
}

TEST_F(ObjectLinksPageTest, DeleteLinkWithoutASelectedLinkChangesNothingAndADeletedLinkIsOneUndoStep) {
    opf::object* customer = tableNamed("CUSTOMER");
    CPPModelObjectLinks* page = linksPageOf(customer);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->createNewLink());
    ASSERT_EQ(linkCount(customer), 1u);
    EXPECT_EQ(lastUndoName(), "Create New Link");
    // A category selected, not a link: nothing to delete.
    page->tree()->setCurrentItem(page->tree()->topLevelItem(0));
    EXPECT_FALSE(page->command(33300)->isEnabled());
    EXPECT_FALSE(page->deleteLink());
    EXPECT_EQ(linkCount(customer), 1u);
    EXPECT_EQ(lastUndoName(), "Create New Link");
    page->tree()->setCurrentItem(page->tree()->topLevelItem(0)->child(0));
    ASSERT_NE(page->selectedLink(), nullptr);
    EXPECT_TRUE(page->deleteLink());
    EXPECT_EQ(linkCount(customer), 0u);
    EXPECT_EQ(lastUndoName(), "Delete Link");
    EXPECT_FALSE(currentModel()->in_transaction());
}

// Choosing a type in the list: what the link then shows and stores.
struct LinkKindRow {
    int index;
    const char* text;
    bool pathShown;
};
const LinkKindRow kLinkKindRows[] = {{3, "URL", true}, {2, "File", true}, {1, "Model Object", false}, {0, "<None>", false}};

TEST_F(ObjectLinksPageTest, ALinksTypeAndPathAreEditedAsOneChangeEachAndAnEmptyPathIsDeleted) {
    opf::object* customer = tableNamed("CUSTOMER");
    CPPModelObjectLinks* page = linksPageOf(customer);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->createNewLink());
    opf::object* made = page->selectedLink();
    ASSERT_NE(made, nullptr);
    QComboBox* types = page->linkTypeList();
    QLineEdit* path = page->linkPathEdit();
    EXPECT_EQ(types->currentIndex(), -1) << "a new link has no type";
    EXPECT_FALSE(path->isVisible());
    for (const LinkKindRow& c : kLinkKindRows) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(types->itemText(c.index), c.text);
        types->setFocus();
        types->setCurrentIndex(c.index);
        emit types->activated(c.index);
        QApplication::processEvents();
        EXPECT_EQ(nbx::NBXObject::shortProp(made, 800, -1), c.index);
        EXPECT_EQ(types->currentIndex(), c.index) << "the list shows the model's value";
        EXPECT_EQ(path->isVisible(), c.pathShown);
    }
    // A URL's address typed into the path edit, stored when it is left.
    types->setCurrentIndex(3);
    emit types->activated(3);
    QApplication::processEvents();
    ASSERT_TRUE(path->isVisible());
    for (const char* typed : {"https://example.org/orders", ""}) {
        SCOPED_TRACE(typed);
        path->setFocus();
        path->selectAll();
        QTest::keyClick(path, Qt::Key_Delete);
        QTest::keyClicks(path, typed);
        QTest::keyClick(path, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(made->has_local_property(801), *typed != 0) << "an empty path is deleted, not stored empty";
        EXPECT_EQ(nbx::NBXObject::stringProp(made, 801), typed);
    }
    screenshot("grids-links-url");
    EXPECT_FALSE(currentModel()->in_transaction());
}

// Browse follows the link's type: shown for every typed link, usable for a
// model object or a file, whose target is asked for at once when the type is
// chosen; choosing the target the link already has changes nothing.
struct BrowseRow {
    int type;
    bool shown;
    bool enabled;
    const char* asks;  // the title of the dialog the type opens at once, or null
};
const BrowseRow kBrowseRows[] = {
    {3, true, false, nullptr}, {2, true, true, "Link to File"}, {1, true, true, "Link to Object"}, {0, false, false, nullptr}};

TEST_F(ObjectLinksPageTest, BrowseAsksForALinksTargetAsItsTypeSaysAndTheSameTargetChangesNothing) {
    opf::object* customer = tableNamed("CUSTOMER");
    CPPModelObjectLinks* page = linksPageOf(customer);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->createNewLink());
    opf::object* made = page->selectedLink();
    ASSERT_NE(made, nullptr);
    QComboBox* types = page->linkTypeList();
    QPushButton* browse = page->browseButton();
    ASSERT_NE(browse, nullptr);
    const auto chooseType = [&](int type) {
        types->setCurrentIndex(type);
        emit types->activated(type);
        QApplication::processEvents();
    };
    for (const BrowseRow& row : kBrowseRows) {
        SCOPED_TRACE(row.type);
        const std::size_t before = shown().size();
        chooseType(row.type);  // an unanswered dialog is cancelled
        EXPECT_EQ(browse->isVisible(), row.shown);
        EXPECT_EQ(browse->isEnabled(), row.enabled);
        if (row.asks == nullptr) {
            EXPECT_EQ(shown().size(), before);
        } else {
            ASSERT_EQ(shown().size(), before + 1);
            EXPECT_EQ(shown().back().title, row.asks);
        }
    }
    EXPECT_FALSE(made->has_local_property(801));
    EXPECT_FALSE(made->has_local_property(802));

    // A file: the path stored as one change, the same file again none.
    const QString file = tempPath("orders.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("orders");
    }
    const auto pickFile = [file](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr) return int(QDialog::Rejected);
        files->selectFile(file);
        dialog.accept();
        return int(QDialog::Accepted);
    };
    answerNext(pickFile);
    chooseType(2);
    EXPECT_EQ(nbx::NBXObject::stringProp(made, 801), file.toStdString());
    const std::string fileChange = lastUndoName();
    EXPECT_FALSE(fileChange.empty());
    answerNext(pickFile);
    QTest::mouseClick(browse, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), fileChange) << "the same file again: no change";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(made->has_local_property(801)) << "one undo takes the path back";

    // A model object, from the list the pages offer without the program's browser.
    answerNext([](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>("linkObjectList");
        if (list == nullptr) return int(QDialog::Rejected);
        list->setCurrentIndex(list->findText("ORDERS", Qt::MatchEndsWith));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    chooseType(1);
    EXPECT_EQ(nbx::NBXObject::referenceProp(made, 802), tableNamed("ORDERS"));
    EXPECT_FALSE(currentModel()->in_transaction());
}

TEST_F(ObjectLinksPageTest, LinksMoveUpAndDownInTheirOrderAndTheEndsCannotMoveFurther) {
    opf::object* customer = tableNamed("CUSTOMER");
    CPPModelObjectLinks* page = linksPageOf(customer);
    ASSERT_NE(page, nullptr);
    std::vector<opf::object*> made;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(page->createNewLink());
        made.push_back(page->selectedLink());
    }
    const auto order = [&] {
        std::vector<opf::object*> out;
        for (opf::object* child : customer->children())
            if (child->type() == nbx::meta_type::shortcut_link) out.push_back(child);
        return out;
    };
    const auto shownOrder = [&] {
        std::vector<std::uint32_t> ids;
        const QTreeWidgetItem* links = page->tree()->findCategoryItem(LinkCategory::shortcutLinks);
        for (int i = 0; links != nullptr && i < links->childCount(); ++i)
            ids.push_back(static_cast<const CPPModelObjectLinksTreeItem*>(links->child(i))->objectId());
        return ids;
    };
    const auto ids = [](const std::vector<opf::object*>& objects) {
        std::vector<std::uint32_t> out;
        for (const opf::object* o : objects) out.push_back(o->id());
        return out;
    };
    ASSERT_EQ(order(), made);
    // The last link is selected: it cannot go down, it goes up.
    EXPECT_FALSE(page->command(33302)->isEnabled());
    ASSERT_TRUE(page->command(33301)->isEnabled());
    EXPECT_TRUE(page->moveLink(-1));
    QApplication::processEvents();
    EXPECT_EQ(order(), (std::vector<opf::object*>{made[0], made[2], made[1]}));
    EXPECT_EQ(shownOrder(), ids(order())) << "the tree lists them in their new order";
    EXPECT_EQ(page->selectedLink(), made[2]) << "the moved link stays selected";
    EXPECT_TRUE(page->moveLink(-1));
    QApplication::processEvents();
    EXPECT_EQ(order(), (std::vector<opf::object*>{made[2], made[0], made[1]}));
    EXPECT_FALSE(page->command(33301)->isEnabled()) << "the first cannot go up";
    EXPECT_FALSE(page->moveLink(-1));
    EXPECT_EQ(lastUndoName(), "Move Link Up");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(order(), (std::vector<opf::object*>{made[0], made[2], made[1]}));
    EXPECT_EQ(shownOrder(), ids(order()));
}

TEST_F(ObjectLinksPageTest, ExpandingAnObjectListsItsOwnLinksOnce) {
    CPPModelObjectLinks* page = linksPageOf(tableNamed("CUSTOMER"));
    ASSERT_NE(page, nullptr);
    CPPModelObjectLinksTreeItem* orders = page->tree()->findObjectItem(tableNamed("ORDERS"));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->childCount(), 0) << "filled on its first expansion";
    orders->setExpanded(true);
    QApplication::processEvents();
    QStringList categories;
    for (int i = 0; i < orders->childCount(); ++i) categories << orders->child(i)->text(0);
    EXPECT_TRUE(categories.contains("Children")) << categories.join(',').toStdString();
    EXPECT_FALSE(categories.contains("Parent Tables")) << "its one parent is the page's own table, never listed";
    const int filled = orders->childCount();
    orders->setExpanded(false);
    orders->setExpanded(true);
    QApplication::processEvents();
    EXPECT_EQ(orders->childCount(), filled) << "expanding again adds nothing";
}

// The column lineage of tables and their columns: the parent columns of the
// foreign keys, the columns a key migrates into other tables, and for a
// column the relations at either end, in the order the categories are filled.
TEST_F(ObjectLinksPageTest, TablesAndColumnsListTheColumnsAndRelationsTheirKeysMigrateThrough) {
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(orders, nullptr);
    opf::object* relation = orders->child_at(nbx::meta_type::relation, 0);
    ASSERT_NE(relation, nullptr);
    const auto columnOf = [](opf::object* table, const std::string& name) -> opf::object* {
        for (std::size_t i = 0; i < table->num_children_of_type(nbx::meta_type::column); ++i)
            if (opf::object_name(table->child_at(nbx::meta_type::column, i)) == name)
                return table->child_at(nbx::meta_type::column, i);
        return nullptr;
    };
    opf::object* key = columnOf(customer, "CUSTOMER_ID");
    opf::object* foreign = columnOf(orders, "CUSTOMER_CUSTOMER_ID");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(foreign, nullptr);

    using objects = std::vector<const opf::object*>;
    struct Case {
        const char* what;
        opf::object* root;
        QString parentColumnsCaption;
        objects parentColumns;   // empty: the category is absent
        objects childColumns;
        objects parentRelations;
        objects childRelations;
    };
    const Case cases[] = {
        {"the parent table", customer, "Parent Columns to FK", {}, {foreign}, {}, {relation}},
        {"the key column", key, "Parent Columns to Table FKs", {}, {foreign}, {}, {relation}},
        {"the foreign key column", foreign, "Parent Columns to Table FKs", {key}, {}, {relation}, {}},
    };
    // The fill order of the categories the cases look at.
    const QStringList order{"Shortcut Links", "Parent Columns to FK", "Parent Columns to Table FKs",
                            "FK Columns Migrated to Other Tables", "Parent Tables", "Child Tables",
                            "Parent Relations", "Child Relations", "Children"};
    for (const Case& c : cases) {
        CPPModelObjectLinks* page = linksPageOf(c.root);
        ASSERT_NE(page, nullptr) << c.what;
        QTreeWidget* tree = page->tree();
        const auto listed = [&](const QString& caption) {
            objects out;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                auto* item = static_cast<CPPModelObjectLinksTreeItem*>(tree->topLevelItem(i));
                if (item->text(0) != caption) continue;
                for (int j = 0; j < item->childCount(); ++j)
                    out.push_back(static_cast<CPPModelObjectLinksTreeItem*>(item->child(j))->object(currentModel()));
            }
            return out;
        };
        EXPECT_EQ(listed(c.parentColumnsCaption), c.parentColumns) << c.what;
        EXPECT_EQ(listed("FK Columns Migrated to Other Tables"), c.childColumns) << c.what;
        EXPECT_EQ(listed("Parent Relations"), c.parentRelations) << c.what;
        EXPECT_EQ(listed("Child Relations"), c.childRelations) << c.what;
        int last = -1;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const int at = order.indexOf(tree->topLevelItem(i)->text(0));
            if (at < 0) continue;
            EXPECT_GT(at, last) << c.what << ": " << tree->topLevelItem(i)->text(0).toStdString() << " in fill order";
            last = at;
        }
        if (c.root == foreign) screenshot("links-page-foreign-key-column");
    }
}

}  // namespace
}  // namespace qm::pages::grids
