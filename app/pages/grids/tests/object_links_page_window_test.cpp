// The Links page in the real window when the model refuses its change: a
// link that cannot be made (its owner is as deep as objects may nest) or a
// link deleted twice leaves no transaction open, no undo step and the page
// as it was.

#include <QApplication>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/object_links_page.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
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
    std::string lastUndoName() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1);
        return names.empty() ? std::string() : names.front().second;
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
    const QStringList before = testing::expandedTreeLines(*page->tree());
    ASSERT_EQ(lastUndoName(), "Deep Links");

    EXPECT_FALSE(page->createNewLink()) << "one level deeper is refused";
    EXPECT_EQ(linkCount(deepest), 0u);
    EXPECT_FALSE(currentModel()->in_transaction()) << "Create New Link closed its transaction";
    EXPECT_EQ(lastUndoName(), "Deep Links") << "nothing was committed";
    QApplication::processEvents();
    EXPECT_EQ(testing::expandedTreeLines(*page->tree()), before);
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

}  // namespace
}  // namespace qm::pages::grids
