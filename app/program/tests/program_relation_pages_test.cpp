// The relation pages with every part the program installs: the explorer's
// selection of a relation shows its Relation, Integrity and Migrate pages,
// and their edits migrate the parent key as the relation rules say, undone
// with the frame's Undo; the general page's See Also leads to the foreign
// key's column.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "nbx/column_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/selection.h"
#include "nbx/relation_edits.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "support/combo_list.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"

namespace qm::program {
namespace {

using nbx::NBXRelationEdits;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using shell::testing::WindowTest;

class ProgramRelationPagesTest : public WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        return *bar->sheet();
    }
    QStringList tabs() const { return shell::testing::sheetTabs(sheet()); }
    CnubixPropPage* page(const QString& caption) { return shell::testing::activateSheetTab(sheet(), caption); }
    // The Migrate page's key columns grid of one row, the editor of its
    // child cell opened as the user does (a double click).
    QTableWidget* keyGridWithChildCellOpen() {
        CnubixPropPage* migrate = page("Migrate");
        auto* grid = migrate != nullptr ? migrate->findChild<QTableWidget*>("keyColumnsGrid") : nullptr;
        EXPECT_NE(grid, nullptr);
        if (grid == nullptr || grid->rowCount() != 1) {
            ADD_FAILURE() << "a grid of one row";
            return nullptr;
        }
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        return grid;
    }
    // The frame's Undo: the last transaction undone.
    void undoOnce() {
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(ProgramRelationPagesTest, ARelationsPagesMakeItIdentifyingAndRenameItsForeignKey) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* relation = orders->child_at(12, 0);
    ASSERT_NE(relation, nullptr);
    // Selected as the explorer and the diagram select it.
    frame().SelectObjects(shell::singleObjectRequest({relation}));
    QApplication::processEvents();
    ASSERT_GE(tabs().size(), 3);
    EXPECT_EQ(tabs().mid(0, 3), (QStringList{"Relation", "Integrity", "Migrate"}));

    CnubixPropPage* integrity = page("Integrity");
    ASSERT_NE(integrity, nullptr);
    // IDEF1X has its own radio; the other notations a box.
    auto* identifying = qobject_cast<QAbstractButton*>(integrity->control(integrity->dialogId() == 565 ? 1105 : 1257));
    ASSERT_NE(identifying, nullptr);
    QTest::mouseClick(identifying, Qt::LeftButton, {}, QPoint(8, identifying->height() / 2));
    QApplication::processEvents();
    opf::object* fk = opf::child_by_name(orders, "CUSTOMER_CUSTOMER_ID", 7);
    ASSERT_NE(fk, nullptr);
    EXPECT_TRUE(NBXRelationEdits::identifying(relation));
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(fk));

    QTableWidget* grid = keyGridWithChildCellOpen();
    ASSERT_NE(grid, nullptr);
    auto* editor = grid->findChild<QComboBox*>("childColumnEditor");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->lineEdit(), nullptr);
    editor->lineEdit()->selectAll();
    QTest::keyClicks(editor->lineEdit(), "BUYER_ID");
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(fk), "BUYER_ID");
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(fk)) << "the renamed FK stays in the child's key";
    EXPECT_EQ(grid->item(0, 1)->text(), "BUYER_ID");
    screenshot("program-relation-migrate");

    undoOnce();
    EXPECT_EQ(opf::object_name(fk), "CUSTOMER_CUSTOMER_ID");
    EXPECT_EQ(grid->item(0, 1)->text(), "CUSTOMER_CUSTOMER_ID") << "the grid follows the frame's Undo";
    undoOnce();
    EXPECT_FALSE(NBXRelationEdits::identifying(relation));
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(fk));
}

TEST_F(ProgramRelationPagesTest, TheRelationsSeeAlsoLeadsToItsForeignKeyColumn) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* relation = orders->child_at(12, 0);
    ASSERT_NE(relation, nullptr);
    frame().SelectObjects(shell::singleObjectRequest({relation}));
    QApplication::processEvents();
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    auto* category = qobject_cast<widgets::FormCategory*>(general->control(1842));
    ASSERT_NE(category, nullptr) << "the page has a See Also";
    if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
    QApplication::processEvents();
    pages::CPPPropVisHandler_Custom* group = nullptr;
    for (const auto& row : general->seeAlso()->children())
        if (row->name() == "Child Columns") group = dynamic_cast<pages::CPPPropVisHandler_Custom*>(row.get());
    ASSERT_NE(group, nullptr);
    if (!group->isExpanded()) QTest::mouseClick(group->button(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(group->children().size(), 1u);
    auto* link = dynamic_cast<pages::CPPPropVisHandler_Custom*>(group->children().front().get());
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->objectLink(), nullptr);
    screenshot("program-relation-see-also");
    QTest::mouseClick(&link->objectLink()->label(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == "CUSTOMER_CUSTOMER_ID"; }, 3000)) << selectedName();
}

// A view relation made with the model library's calls, as a reverse
// engineering makes one: the Ctrl+click on its template link makes a view
// relation template it inherits from, which its page then names (the model
// has no default template of the kind), and its Migrate page pairs the
// parent key's column with a column of the view chosen from the list.
TEST_F(ProgramRelationPagesTest, AViewRelationTakesANewTemplateAndPairsAViewColumnOnItsPages) {
    start({examplePath("orders-oracle.nbx")});
    opf::model* m = currentModel();
    opf::object* relation = nullptr;
    opf::object* buyer = nullptr;
    {
        opf::transaction_object transaction(m, "View Fixture");
        opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->set_property(1, opf::string_property("V_BUYERS")));
        buyer = opf::framework::instance().create_object(nbx::meta_type::view_column, view);
        ASSERT_NE(buyer, nullptr);
        ASSERT_TRUE(buyer->set_property(1, opf::string_property("BUYER_ID")));
        relation = opf::framework::instance().create_object(nbx::meta_type::view_relation, view);
        ASSERT_NE(relation, nullptr);
        ASSERT_TRUE(NBXRelationEdits::setParentTable(relation, tableNamed("CUSTOMER")));
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_EQ(nbx::NBXModel::defaultDomain(m, nbx::meta_type::view_relation), nullptr);
    frame().SelectObjects(shell::singleObjectRequest({relation}));
    QApplication::processEvents();
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    auto* link = qobject_cast<QLabel*>(general->control(1317));
    ASSERT_NE(link, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    opf::object* root = m->as_object();
    ASSERT_EQ(root->num_children_of_type(nbx::meta_type::view_relation_template), 1u);
    opf::object* made = root->child_at(nbx::meta_type::view_relation_template, 0);
    EXPECT_EQ(nbx::NBXObjects::domain({relation}, nullptr), made);

    frame().SelectObjects(shell::singleObjectRequest({relation}));
    QApplication::processEvents();
    general = page("Relation");
    ASSERT_NE(general, nullptr);
    auto* templates = qobject_cast<QComboBox*>(general->control(1877));
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->currentText().toStdString(), opf::object_name(made)) << "the page names its template";

    QTableWidget* grid = keyGridWithChildCellOpen();
    ASSERT_NE(grid, nullptr);
    QComboBox* editor = nullptr;
    for (QComboBox* open : grid->findChildren<QComboBox*>("childColumnEditor"))
        if (open->isVisible()) editor = open;
    ASSERT_NE(editor, nullptr) << "the child cell's list";
    EXPECT_EQ(editor->itemText(0), "<None>");
    const int row = editor->findText("BUYER_ID");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(shell::testing::clickComboRow(*editor, row));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(NBXRelationEdits::childColumns(relation), std::vector<opf::object*>{buyer});
    EXPECT_EQ(grid->item(0, 1)->text(), "BUYER_ID");
    screenshot("program-view-relation-paired");
    undoOnce();
    EXPECT_TRUE(NBXRelationEdits::childColumns(relation).empty()) << "the frame's Undo unpairs it";
}

}  // namespace
}  // namespace qm::program
