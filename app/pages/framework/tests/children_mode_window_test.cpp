// Children mode in the real window: a selection that names one owner and a
// type of its children shows the one children page, reached through the
// sheet; the path button's type entries, a typed path and the history carry
// the mode, and an object-mode selection of the same object is a new one.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "explorer/explorer_path_button.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "support/window_fixture.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;
constexpr const char* childrenPageClass = "CObjectChildrenPropsPP";

// A children page as the sheet makes it: it lists the children of the
// plan's child type of the owners of the plan's owner type.
class ListedChildrenPage : public CnubixPropPage {
public:
    ListedChildrenPage(CnubixPropSheet* sheet, const PageSpec& spec)
        : CnubixPropPage(sheet, spec.dialogId, "Children"), ownerType(spec.ownerType), childType(spec.childType) {}
    bool accepts(const opf::object* o) const override { return o->type() == ownerType; }
    const std::uint32_t ownerType;
    const std::uint32_t childType;

protected:
    std::span<const widgets::FormControl> formTemplate() const override {
        static constexpr widgets::FormControl rows[] = {
            {1288, widgets::FormKind::label, "Children", widgets::DialogForm::outside, 0},
        };
        return rows;
    }
};

class ChildrenModeTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        // The children page of the program, where it has one; else this one.
        ownPage_ = !isPageClassRegistered(childrenPageClass);
        if (ownPage_)
            registerPageClass(childrenPageClass, [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
                return new ListedChildrenPage(sheet, spec);
            });
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        if (ownPage_) registerPageClass(childrenPageClass, {});
    }

    CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    CnubixPropSheet& sheet() const { return *bar().sheet(); }

    void select(opf::object* o, std::uint32_t childType) {
        const std::vector<opf::object*> objects{o};
        frame().SelectObjects(shell::singleObjectRequest(objects, childType));
        QApplication::processEvents();
    }
    void typePath(const QString& text) {
        QLineEdit* edit = bar().history()->lineEdit();
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The sheet shows the children page of the type over the object alone.
    void expectChildrenOf(const opf::object* owner, std::uint32_t childType) {
        EXPECT_TRUE(bar().isChildrenMode());
        EXPECT_EQ(bar().childType(), childType);
        EXPECT_EQ(sheet().childType(), childType);
        ASSERT_EQ(sheet().plan().size(), 1u);
        const PageSpec& spec = sheet().plan().front();
        EXPECT_EQ(spec.pageClass, childrenPageClass);
        EXPECT_EQ(spec.dialogId, dialog::children);
        EXPECT_EQ(spec.ownerType, owner->type());
        EXPECT_EQ(spec.childType, childType);
        ASSERT_EQ(sheet().pages().size(), 1u) << "the children page is the only page";
        CnubixPropPage* page = sheet().childrenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet().pages().front(), page);
        EXPECT_EQ(sheet().activePage(), page);
        EXPECT_EQ(page->objects(), selection{const_cast<opf::object*>(owner)});
        EXPECT_TRUE(sheet().isEnabled());
        if (auto* listed = dynamic_cast<ListedChildrenPage*>(page)) { EXPECT_EQ(listed->childType, childType); }
    }
    void expectObjectMode() {
        EXPECT_FALSE(bar().isChildrenMode());
        EXPECT_EQ(bar().childType(), 0u);
        EXPECT_EQ(sheet().childrenPage(), nullptr);
        for (const PageSpec& spec : sheet().plan()) EXPECT_NE(spec.dialogId, dialog::children);
    }

    bool ownPage_ = false;
};

TEST_F(ChildrenModeTest, ThePathButtonsTypeEntryListsTheObjectsChildrenOfThatType) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    select(orders, 0);
    expectObjectMode();
    ASSERT_EQ(bar().pathButtons().size(), 1u);
    auto* button = qobject_cast<shell::CExplorerButton*>(bar().pathButtons().front());
    ASSERT_NE(button, nullptr);
    chooseMenuEntry(button->menu(), "Column\tCtrl+Click (New)");
    expectChildrenOf(orders, nbx::meta_type::column);
    EXPECT_EQ(frame().observedSelection(), selection{orders}) << "the owner is the selected object";
    EXPECT_EQ(bar().history()->itemText(0), "ORDERS Columns");
    screenshot("editor-bar-children-mode");

    // The same object in object mode again is a new selection: its own pages.
    select(orders, 0);
    expectObjectMode();
    EXPECT_FALSE(sheet().plan().empty());
    EXPECT_EQ(bar().history()->itemText(0), "ORDERS");
}

TEST_F(ChildrenModeTest, ATypedPathAndTheHistoryCarryTheMode) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(customer, nullptr);
    struct Typed {
        const char* text;
        opf::object* selected;
        std::uint32_t childType;  // 0: object mode
    };
    const Typed typed[] = {
        {"ORDERS Columns", orders, nbx::meta_type::column},
        {"CUSTOMER", customer, 0},
        {"CUSTOMER Indexes", customer, nbx::meta_type::index},
        // The plural is compared with its case, and a word that names no
        // child type leaves the object in object mode.
        {"ORDERS columns", orders, 0},
        {"CUSTOMER Tables", customer, 0},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        typePath(QString::fromUtf8(t.text));
        EXPECT_EQ(frame().observedSelection(), selection{t.selected});
        if (t.childType != 0)
            expectChildrenOf(t.selected, t.childType);
        else
            expectObjectMode();
    }
    // The history's entries keep their mode: going back to "ORDERS Columns"
    // shows the children again.
    QComboBox* history = bar().history();
    int entry = -1;
    for (int i = 0; i < history->count(); ++i)
        if (history->itemText(i) == "ORDERS Columns") entry = i;
    ASSERT_GT(entry, 0);
    bar().chooseHistoryEntry(entry);
    QApplication::processEvents();
    expectChildrenOf(orders, nbx::meta_type::column);
    // Entering the current entry again changes nothing.
    const int entries = history->count();
    const QPointer<CnubixPropPage> shown(sheet().childrenPage());
    typePath("ORDERS Columns");
    EXPECT_EQ(history->count(), entries);
    EXPECT_EQ(sheet().childrenPage(), shown.data());
}

TEST_F(ChildrenModeTest, ReSendingTheSameChildrenSelectionKeepsThePageAndAnotherTypeRebuildsIt) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    select(orders, nbx::meta_type::column);
    const QPointer<CnubixPropPage> first(sheet().childrenPage());
    ASSERT_FALSE(first.isNull());
    const int entries = bar().history()->count();
    select(orders, nbx::meta_type::column);
    EXPECT_EQ(sheet().childrenPage(), first.data()) << "the same objects in the same mode touch nothing";
    EXPECT_EQ(bar().history()->count(), entries);

    select(orders, nbx::meta_type::index);
    expectChildrenOf(orders, nbx::meta_type::index);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the page of the other type is gone";

    // Another table in children mode does not keep the pages either.
    opf::object* customer = tableNamed("CUSTOMER");
    select(customer, nbx::meta_type::index);
    expectChildrenOf(customer, nbx::meta_type::index);
}

TEST_F(ChildrenModeTest, TheChildrenPageIsNeverRememberedAsTheTypesLastPage) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    select(orders, 0);
    ASSERT_TRUE(sheet().activatePage(dialog::comment));
    select(customer, nbx::meta_type::column);
    ASSERT_NE(sheet().childrenPage(), nullptr);
    EXPECT_EQ(lastPageByType()[orders->type()], dialog::comment) << "the page left in object mode is remembered";
    // Leaving children mode records nothing, so the table's remembered page shows.
    select(orders, 0);
    ASSERT_NE(sheet().activePage(), nullptr);
    EXPECT_EQ(sheet().activePage()->dialogId(), dialog::comment);
    EXPECT_EQ(lastPageByType()[orders->type()], dialog::comment);
}

TEST_F(ChildrenModeTest, DeletingTheOwnerReturnsTheBarToObjectMode) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    select(orders, nbx::meta_type::column);
    ASSERT_TRUE(bar().isChildrenMode());
    ASSERT_TRUE(nbx::NBXObjects::deleteObjs({orders}));
    QApplication::processEvents();
    expectObjectMode();
    EXPECT_TRUE(sheet().pages().empty());
    EXPECT_FALSE(sheet().isEnabled());
    // Undo brings the table back; the bar stays in object mode until the next selection.
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(bar().isChildrenMode());
}

}  // namespace
}  // namespace qm::pages
