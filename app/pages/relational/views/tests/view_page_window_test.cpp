// The view page in the real window: the switch between the user's own SQL
// and the modelled SELECT with undo and redo, a user SQL that does not parse
// (the page's transaction rolled back, an outer one left open), the
// selects grid's operator and rename, "Generate After" never offering the
// view itself, and DB2 for z/OS's With Check Option shown and written as
// one property.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "support/script_read_back.h"
#include "nbx/user_defined_views.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "nbx/column_keys.h"
#include "page_driving.h"
#include "mview_page.h"
#include "view_column_page.h"
#include "view_page.h"
#include "views_window_fixture.h"

namespace qm::pages {
namespace {

namespace vw = view_page;
constexpr std::uint32_t kViewSql = 609;

class ViewPageTest : public testing::ViewsWindowTest {
protected:
    static std::size_t selectCount(const opf::object* view) {
        std::size_t n = 0;
        for (const opf::object* child : view->children()) n += child->type() == nbx::meta_type::select ? 1 : 0;
        return n;
    }
};

struct SwitchCase {
    const char* file;
    const char* sql;
    const char* family;
};

class ViewSwitchTest : public ViewPageTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ViewSwitchTest, UncheckingUserDefinedModelsTheSelectAndUndoAndRedoFollow) {
    const SwitchCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* view = makeView("V_CUSTOMERS", c.sql);
    ASSERT_NE(view, nullptr);
    showView("V_CUSTOMERS");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);

    EXPECT_TRUE(checked(*page, vw::userDefined));
    EXPECT_EQ(selectCount(view), 0U);
    EXPECT_FALSE(page->selectsGrid()->isEnabled()) << "the grid stands back while the SQL is the user's";
    EXPECT_TRUE(page->control(vw::generateAfter)->isVisible());
    screenshot(QString("view-page-user-defined-") + c.family);

    clickBox(*page, vw::userDefined);
    EXPECT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view)) << messages().join('|').toStdString();
    EXPECT_FALSE(checked(*page, vw::userDefined));
    EXPECT_EQ(selectCount(view), 1U);
    QApplication::processEvents();
    EXPECT_EQ(page->selectsGrid()->rowCount(), 1);
    EXPECT_TRUE(page->selectsGrid()->isEnabled());
    EXPECT_FALSE(page->control(vw::generateAfter)->isVisible()) << "only a user-defined view is generated after another";
    EXPECT_EQ(lastUndoName(), "Change User Defined View");
    screenshot(QString("view-page-modelled-") + c.family);

    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_TRUE(checked(*page, vw::userDefined));
    EXPECT_EQ(selectCount(view), 0U) << "the modelled SELECT went with the undo";
    runFrameCommand(shell::command::editRedo);
    EXPECT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_FALSE(checked(*page, vw::userDefined));

    // And back to the user's SQL, one undoable step.
    clickBox(*page, vw::userDefined);
    EXPECT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_TRUE(page->control(vw::generateAfter)->isVisible());
    runFrameCommand(shell::command::editUndo);
    EXPECT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_FALSE(checked(*page, vw::userDefined));
}

INSTANTIATE_TEST_SUITE_P(
    Families, ViewSwitchTest,
    ::testing::Values(SwitchCase{"orders-postgresql.nbx", "SELECT CUSTOMER_ID, NAME FROM CUSTOMER", "postgresql"},
                      SwitchCase{"orders-mysql.nbx", "SELECT CUSTOMER_ID, NAME FROM CUSTOMER", "mysql"}),
    [](const auto& info) { return std::string(info.param.family); });

TEST_F(ViewPageTest, AUserSqlThatDoesNotParseKeepsTheViewAndRollsBackOnlyThePagesTransaction) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* view = makeView("V_BROKEN", "SELEC nothing FRM nowhere");
    ASSERT_NE(view, nullptr);
    showView("V_BROKEN");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    for (const bool outerOpen : {false, true}) {
        SCOPED_TRACE(outerOpen ? "inside an outer transaction" : "alone");
        opf::model* m = currentModel();
        opf::transaction_object outer;
        if (outerOpen) outer.open(m, "Outer");
        answerNext(clickMessageButton(QMessageBox::Ok));
        clickBox(*page, vw::userDefined);
        EXPECT_TRUE(messages().contains("Cannot not parse view " +
                                        QString::fromStdString(opf::object_full_path_name(view))))
            << messages().join('|').toStdString();
        EXPECT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
        EXPECT_EQ(nbx::NBXObject::stringProp(view, kViewSql), "SELEC nothing FRM nowhere");
        EXPECT_EQ(m->in_transaction(), outerOpen) << "an outer transaction stays open";
        if (outerOpen) {
            ASSERT_NE(m->current_transaction(), nullptr);
            EXPECT_EQ(m->current_transaction()->name(), "Outer") << "the one still open is the outer one";
            outer.rollback();
        }
        QApplication::processEvents();
        EXPECT_TRUE(checked(*page, vw::userDefined)) << "the page shows the model again";
    }
}

TEST_F(ViewPageTest, TheGridChangesAnOperatorAndRenamesASelectAndGenerateAfterNeverOffersTheViewItselfAndOwnersAreUsers) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* other = makeView("V_OTHER", "SELECT PRODUCT_ID FROM PRODUCT");
    opf::object* view = makeView("V_BOTH", "SELECT CUSTOMER_ID FROM CUSTOMER UNION SELECT PRODUCT_ID FROM PRODUCT");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(view, nullptr);
    showView("V_BOTH");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);

    auto* after = qobject_cast<QComboBox*>(page->control(vw::generateAfter));
    ASSERT_NE(after, nullptr);
    QStringList offered;
    for (int i = 0; i < after->count(); ++i) offered << after->itemText(i);
    EXPECT_TRUE(offered.contains("V_OTHER"));
    EXPECT_FALSE(offered.contains("V_BOTH")) << offered.join(',').toStdString();
    EXPECT_EQ(offered.front(), "<None>");
    // Chosen, the view is generated after it and the link leads there.
    CnubixHyperlink* afterLink = CnubixHyperlink::attachTo(page->control(vw::generateAfterLabel));
    ASSERT_NE(afterLink, nullptr);
    EXPECT_EQ(afterLink->targetObject(), nullptr);
    testing::chooseItem(after, "V_OTHER");
    EXPECT_EQ(nbx::NBXObject::referenceProp(view, vw::viewDependency), other);
    EXPECT_EQ(afterLink->targetObject(), other);
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::referenceProp(view, vw::viewDependency), nullptr);
    EXPECT_EQ(afterLink->targetObject(), nullptr);
    auto* owners = qobject_cast<QComboBox*>(page->control(vw::owner));
    ASSERT_NE(owners, nullptr) << "PostgreSQL views have an owner";
    EXPECT_EQ(owners->itemText(0), "<None>");

    clickBox(*page, vw::userDefined);
    ASSERT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view)) << messages().join('|').toStdString();
    QApplication::processEvents();
    CnubixViewSelectsGridWnd* grid = page->selectsGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->operatorText(0), "UNION");
    EXPECT_EQ(grid->cellWidget(1, 1), nullptr) << "the last select joins nothing";

    opf::object* first = grid->selectOf(0);
    page->selectOperatorChanged(0, "INTERSECT");
    QApplication::processEvents();
    EXPECT_EQ(grid->operatorText(0), "INTERSECT") << "filled again from the model";
    EXPECT_EQ(grid->selectOf(0), first);
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(grid->operatorText(0), "UNION");

    grid->item(0, 0)->setText("FIRST_PART");
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(first), "FIRST_PART");
    EXPECT_NE(opf::object_name(view), "FIRST_PART") << "the select is renamed, not the view";
    const std::string undoName = lastUndoName();
    grid->item(0, 0)->setText("FIRST_PART");  // the same name again: nothing to do
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), undoName);
    screenshot("view-page-selects-grid");

    // The go-to cell selects that select in the window.
    const std::string second = opf::object_name(grid->selectOf(1));
    const QRect goTo = grid->visualItemRect(grid->item(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, goTo.center());
    // The view's pages go with the selection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selectedName() == second; }, 3000)) << selectedName();
}

TEST_F(ViewPageTest, OnDb2ForZosWithCheckOptionShowsAndWritesTheOneProperty) {
    start({examplePath("orders-db2zos.nbx")});
    opf::object* view = makeView("V_CHECKED", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    showView("V_CHECKED");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 1750);
    EXPECT_FALSE(checked(*page, vw::withCheckOption));
    clickBox(*page, vw::withCheckOption);
    EXPECT_TRUE(nbx::NBXObject::boolProp(view, vw::withCheckOptionProperty, false));
    EXPECT_TRUE(checked(*page, vw::withCheckOption));
    // A With Check set elsewhere is not what the box shows.
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(view, vw::withCheck,
                                                                       opf::property<std::int32_t>(1)));
    QApplication::processEvents();
    EXPECT_TRUE(checked(*page, vw::withCheckOption));
    clickBox(*page, vw::withCheckOption);
    EXPECT_FALSE(nbx::NBXObject::boolProp(view, vw::withCheckOptionProperty, false));
    EXPECT_FALSE(view->has_local_property(vw::withCheckOptionProperty)) << "unchecked: the local value goes";
    EXPECT_FALSE(checked(*page, vw::withCheckOption));
    screenshot("view-page-db2zos");
}

TEST_F(ViewPageTest, AGridEditMadeWhileATransactionIsOpenIsAppliedWhenItEnds) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* view = makeView("V_LATER", "SELECT CUSTOMER_ID FROM CUSTOMER UNION SELECT PRODUCT_ID FROM PRODUCT");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view));
    showView("V_LATER");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    opf::object* first = page->selectsGrid()->selectOf(0);
    ASSERT_NE(first, nullptr);
    const std::string before = opf::object_name(first);
    {
        opf::transaction_object other(currentModel(), "Another Change");
        page->selectNameChanged(0, "RENAMED_LATER");
        page->selectOperatorChanged(0, "MINUS");
        EXPECT_EQ(opf::object_name(first), before) << "not inside another change";
        EXPECT_EQ(page->pendingGridEdits(), 2U);
        ASSERT_TRUE(other.commit());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->pendingGridEdits() == 0; }, 5000));
    EXPECT_EQ(opf::object_name(first), "RENAMED_LATER") << "applied, not dropped";
    QApplication::processEvents();
    EXPECT_EQ(page->selectsGrid()->operatorText(0), "MINUS");
    EXPECT_FALSE(currentModel()->in_transaction());
}

TEST_F(ViewPageTest, OnDb2ExtendShowsAndWritesExtendSubview) {
    start({examplePath("orders-db2.nbx")});
    opf::object* view = makeView("V_TYPED", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    // A view UNDER a table: the one kind of view that extends.
    constexpr std::uint32_t kUnderTable = 866;
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(view, kUnderTable,
                                                                       opf::reference_property(tableNamed("CUSTOMER"))));
    showView("V_TYPED");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 1576);
    ASSERT_TRUE(page->control(vw::extend)->isVisible());
    EXPECT_FALSE(checked(*page, vw::extend));
    clickBox(*page, vw::extend);
    EXPECT_TRUE(nbx::NBXObject::boolProp(view, vw::extendSubview, false)) << "what the user chose is applied";
    EXPECT_TRUE(checked(*page, vw::extend));
    screenshot("view-page-db2");
    clickBox(*page, vw::extend);
    EXPECT_TRUE(view->has_local_property(vw::extendSubview));
    EXPECT_FALSE(nbx::NBXObject::boolProp(view, vw::extendSubview, true));
    EXPECT_FALSE(checked(*page, vw::extend));
    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXObject::boolProp(view, vw::extendSubview, false));
    EXPECT_TRUE(checked(*page, vw::extend)) << "the box shows the property";
}

TEST_F(ViewPageTest, TheOracleMaterializedViewPageKeepsReducedPrecisionWhenPrebuiltGoes) {
    start({examplePath("orders-oracle.nbx")});
    opf::model* m = currentModel();
    opf::object* mview = nullptr;
    {
        opf::transaction_object made(m, "Add Materialized View");
        mview = opf::framework::instance().create_object(nbx::meta_type::materialized_view, m->as_object());
        ASSERT_NE(mview, nullptr);
        ASSERT_TRUE(mview->set_property(1, opf::string_property("MV_ORDERS")));
        ASSERT_TRUE(made.commit());
    }
    click({"Materialized Views", "MV_ORDERS"});
    CPPMView* page = tab<CPPMView>("Materialized View");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 600);
    EXPECT_FALSE(page->control(mview_page::reducedPrecision)->isEnabled());
    clickBox(*page, mview_page::prebuilt);
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mview_page::prebuiltProperty, false));
    ASSERT_TRUE(page->control(mview_page::reducedPrecision)->isEnabled());
    clickBox(*page, mview_page::reducedPrecision);
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mview_page::reducedPrecisionProperty, false));
    clickBox(*page, mview_page::prebuilt);
    EXPECT_FALSE(nbx::NBXObject::boolProp(mview, mview_page::prebuiltProperty, true));
    EXPECT_FALSE(page->control(mview_page::reducedPrecision)->isEnabled());
    // The page itself leaves the value alone; the box shows what the model keeps.
    EXPECT_EQ(checked(*page, mview_page::reducedPrecision),
              nbx::NBXObject::boolProp(mview, mview_page::reducedPrecisionProperty, false));

    // Relational or of an object type: the type's combo only for the latter.
    auto* relational = qobject_cast<QRadioButton*>(page->control(vw::relational));
    auto* object = qobject_cast<QRadioButton*>(page->control(vw::object));
    ASSERT_NE(relational, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(relational->isChecked());
    EXPECT_FALSE(page->control(vw::objectType)->isEnabled());
    activate();
    QTest::mouseClick(object, Qt::LeftButton, {}, QPoint(8, object->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::shortProp(mview, vw::viewType, 0), 1);
    EXPECT_TRUE(object->isChecked());
    EXPECT_TRUE(page->control(vw::objectType)->isEnabled());
    screenshot("mview-page-oracle");
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::shortProp(mview, vw::viewType, 0), 0);
    EXPECT_TRUE(relational->isChecked());
    EXPECT_FALSE(page->control(vw::objectType)->isEnabled());
}

TEST_F(ViewPageTest, OracleWithOffersReadOnlyOrCheckOptionAndUncheckedRemovesTheConstraint) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* view = makeView("V_GUARDED", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    showView("V_GUARDED");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->dialogId(), 1545);
    EXPECT_FALSE(page->control(vw::readOnly)->isEnabled());
    clickBox(*page, vw::withCheckOption);
    EXPECT_FALSE(view->has_property(vw::constraintType)) << "WITH alone sets nothing";
    ASSERT_TRUE(page->control(vw::readOnly)->isEnabled());

    struct Choice {
        int radio;
        std::int32_t value;
        bool nameEnabled;
    };
    for (const Choice& c : {Choice{vw::readOnly, 1, false}, Choice{vw::checkOption, 0, true}}) {
        SCOPED_TRACE(c.radio);
        activate();
        auto* radio = page->control(c.radio);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(nbx::NBXObject::intProp(view, vw::constraintType, nullptr), c.value);
        EXPECT_EQ(page->control(vw::constraintName)->isEnabled(), c.nameEnabled);
    }
    screenshot("view-page-oracle");
    clickBox(*page, vw::withCheckOption);
    EXPECT_FALSE(view->has_property(vw::constraintType));
    EXPECT_FALSE(page->control(vw::readOnly)->isEnabled());
    EXPECT_FALSE(page->control(vw::constraintName)->isEnabled());
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::intProp(view, vw::constraintType, nullptr), 0);
    EXPECT_TRUE(checked(*page, vw::withCheckOption));
}

TEST_F(ViewPageTest, SqlServerUncheckedSchemaBindingRemovesTheViewsOwnValue) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* view = makeView("V_BOUND", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    showView("V_BOUND");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->dialogId(), 1495);
    clickBox(*page, vw::schemaBinding);
    EXPECT_TRUE(nbx::NBXObject::boolProp(view, vw::schemaBindingProperty, false));
    EXPECT_TRUE(checked(*page, vw::schemaBinding));
    clickBox(*page, vw::schemaBinding);
    EXPECT_FALSE(view->has_local_property(vw::schemaBindingProperty)) << "the default shows through again";
    EXPECT_FALSE(checked(*page, vw::schemaBinding));
    screenshot("view-page-sqlserver");
}

TEST_F(ViewPageTest, TheMySqlDefinerIsChosenForTheFirstViewOrTypedForAll) {
    start({examplePath("orders-mysql.nbx")});
    opf::object* view = makeView("V_DEFINED", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    showView("V_DEFINED");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    auto* definer = qobject_cast<QComboBox*>(page->control(vw::definer));
    ASSERT_NE(definer, nullptr);
    ASSERT_EQ(definer->findText("CURRENT_USER"), 0);
    definer->setCurrentIndex(0);
    emit definer->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::stringProp(view, vw::definerProperty), "CURRENT_USER");
    activate();
    definer->lineEdit()->setFocus();
    definer->lineEdit()->selectAll();
    QTest::keyClicks(definer->lineEdit(), "admin@localhost");
    QTest::keyClick(definer->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::stringProp(view, vw::definerProperty), "admin@localhost");
    EXPECT_FALSE(page->isEditing());
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(definer->currentText(), "CURRENT_USER") << "the page shows the model after the undo";
}

TEST_F(ViewPageTest, TwoViewsShareTheirGenerateFlagAndNeverOneName) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* one = makeView("V_ONE", "SELECT CUSTOMER_ID FROM CUSTOMER");
    opf::object* two = makeView("V_TWO", "SELECT PRODUCT_ID FROM PRODUCT");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The page of both (the sheet offers it for one view at a time).
    CnubixViewPP page(&sheet(), CnubixViewPP::dialogIdFor(nbx::NBXObject::databaseType(one)));
    page.setObjects({one, two});
    page.resize(500, 600);
    page.initialize();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* name = qobject_cast<QLineEdit*>(page.control(vw::name));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->isEnabled()) << "one name is never copied onto two views";
    auto* generate = qobject_cast<QCheckBox*>(page.control(control::generate));
    ASSERT_NE(generate, nullptr);
    ASSERT_TRUE(generate->isChecked());
    QTest::mouseClick(generate, Qt::LeftButton, {}, QPoint(8, generate->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(nbx::NBXObject::boolProp(one, 76, true));
    EXPECT_FALSE(nbx::NBXObject::boolProp(two, 76, true)) << "every selected view";
    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXObject::boolProp(one, 76, true));
    EXPECT_TRUE(nbx::NBXObject::boolProp(two, 76, true)) << "in one step";
    EXPECT_EQ(opf::object_name(one), "V_ONE");
    EXPECT_EQ(opf::object_name(two), "V_TWO");
    page.clearObjects();
}

TEST_F(ViewPageTest, AddColumnToPkIsOneUndoableStepThatLeavesNoTransactionOpen) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* view = makeView("V_KEYED", "SELECT CUSTOMER_ID, NAME FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view));
    const QStringList rows = rowsUnder({"Views", "V_KEYED", "View Columns"});
    ASSERT_TRUE(rows.contains("CUSTOMER_ID")) << rows.join(',').toStdString();
    clickObjectPath({"Views", "V_KEYED", "View Columns", "CUSTOMER_ID"});
    QApplication::processEvents();
    CnubixPropPage* page = tab<CnubixViewColumnPP>("Column");
    ASSERT_NE(page, nullptr) << "no view column page";
    opf::object* column = page->firstObject();
    ASSERT_FALSE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_FALSE(page->control(view_column_page::type)->isEnabled()) << "the datatype comes from the select";

    clickBox(*page, view_column_page::primaryKey);
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(lastUndoName(), "Add Column to PK");
    EXPECT_TRUE(checked(*page, view_column_page::primaryKey));
    EXPECT_FALSE(page->control(view_column_page::notNull)->isEnabled()) << "a key column stays NOT NULL";
    screenshot("view-column-page");

    runFrameCommand(shell::command::editUndo);
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_FALSE(checked(*page, view_column_page::primaryKey));
    runFrameCommand(shell::command::editRedo);
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_TRUE(checked(*page, view_column_page::primaryKey));

    clickBox(*page, view_column_page::primaryKey);
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(lastUndoName(), "Remove Column from PK");
}

// A modelled view made user defined keeps its columns as they were: their
// names and types stay the view's own though the select they read from
// goes, so neither the page nor the view's box shows "<default>" rows; the
// grid, with no select left, shows none and stands back. Read back from
// the saved file.
TEST_F(ViewPageTest, AViewMadeUserDefinedKeepsItsColumnsNamesAndTypes) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* view = makeView("V_CUSTOMERS", "SELECT CUSTOMER_ID, NAME FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    showView("V_CUSTOMERS");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    clickBox(*page, vw::userDefined);
    ASSERT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view)) << messages().join('|').toStdString();
    const auto columnsShown = [view] {
        std::vector<std::string> out;
        for (const opf::object* c : view->children())
            if (c->type() == nbx::meta_type::view_column)
                out.push_back(opf::object_name(c) + " " + opf::object_name(nbx::NBXObject::referenceProp(c, 236)));
        return out;
    };
    const std::vector<std::string> modelled = columnsShown();
    ASSERT_EQ(modelled.size(), 2u);
    EXPECT_EQ(page->selectsGrid()->rowCount(), 1);

    clickBox(*page, vw::userDefined);
    QApplication::processEvents();
    ASSERT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_EQ(selectCount(view), 0U) << "a user-defined view has no selects";
    EXPECT_EQ(columnsShown(), modelled) << "no column reads \"<default>\"";
    EXPECT_EQ(page->selectsGrid()->rowCount(), 0);
    EXPECT_FALSE(page->selectsGrid()->isEnabled());
    screenshot("view-page-made-user-defined");
    // One undo gives the modelled view back, its columns following the select again.
    runFrameCommand(shell::command::editUndo);
    EXPECT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_EQ(selectCount(view), 1U);
    for (const opf::object* c : view->children())
        if (c->type() == nbx::meta_type::view_column) {
            EXPECT_FALSE(c->has_local_property(1)) << opf::object_name(c);
        }
    runFrameCommand(shell::command::editRedo);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));

    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(currentModel()->is_modified());
    const QByteArray script = R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each v In model.AsObject.Children("View")
  For Each c In v.Children("Column")
    WScript.Echo c.Name
  Next
Next
)";
    const QStringList saved =
        shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, examplePath("orders-postgresql.nbx"));
    EXPECT_EQ(saved, (QStringList{"CUSTOMER_ID", "NAME"}));
}

}  // namespace
}  // namespace qm::pages
