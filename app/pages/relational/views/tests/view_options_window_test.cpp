// The view page's template and schema links, DB2's check option (and row
// movement kept out where the model takes none), Oracle's object-view identifier with its attribute lists, and
// the materialized view's form of each database, and the view column
// page's sizes, in the real window: each edit made as the
// user makes it, the model checked after it, and undo where it matters.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "framework/binding/hyperlink.h"
#include "frame/command_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/selection.h"
#include "nbx/user_defined_views.h"
#include "mview_page.h"
#include "object_view_controls.h"
#include "selects_grid_binding.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "view_column_page.h"
#include "view_page.h"
#include "views_window_fixture.h"

namespace qm::pages {
namespace {

namespace vw = view_page;
namespace ov = object_view;
constexpr std::uint32_t kViewTemplateType = 98;

class ViewOptionsTest : public testing::ViewsWindowTest {
protected:
    // A materialized view; with SQL, of the user's own (not parsed).
    opf::object* makeMview(const char* name, const char* sql = nullptr) {
        constexpr std::uint32_t kViewSql = 609;
        opf::transaction_object made(currentModel(), "Add Materialized View");
        opf::object* mview =
            opf::framework::instance().create_object(nbx::meta_type::materialized_view, currentModel()->as_object());
        EXPECT_NE(mview, nullptr);
        if (mview == nullptr) return nullptr;
        EXPECT_TRUE(mview->set_property(1, opf::string_property(name)));
        if (sql != nullptr) {
            EXPECT_TRUE(mview->set_property(vw::userDefinedView, opf::bool_property(true)));
            EXPECT_TRUE(mview->set_property(kViewSql, opf::string_property(sql)));
        }
        EXPECT_TRUE(made.commit());
        return mview;
    }
    static std::vector<std::string> attributeNames(const opf::object* view) {
        std::vector<opf::object*> attributes;
        if (view->has_property(ov::oidAttributes)) nbx::getObjectVectorPropValue(view, ov::oidAttributes, attributes);
        std::vector<std::string> out;
        for (const opf::object* a : attributes) out.push_back(opf::object_name(a));
        return out;
    }
};

// With Check of the view, -1 without one.
std::int32_t withCheckOf(const opf::object* view) {
    bool found = false;
    const std::int32_t value = nbx::NBXObject::intProp(view, vw::withCheck, &found);
    return found ? value : -1;
}

struct LinkCase {
    const char* file;
    const char* schemaCaption;
    bool takesTemplate;
};

class ViewLinksTest : public ViewOptionsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ViewLinksTest, TheTemplateIsChosenAndTakenAgainAndTheLinksShowWhatTheViewHas) {
    const LinkCase& c = GetParam();
    start({examplePath(c.file)});
    opf::model* m = currentModel();
    opf::object* viewTemplate = nullptr;
    {
        opf::transaction_object made(m, "Add View Template");
        viewTemplate = opf::framework::instance().create_object(kViewTemplateType, m->as_object());
        ASSERT_NE(viewTemplate, nullptr);
        ASSERT_TRUE(viewTemplate->set_property(1, opf::string_property("VT_AUDITED")));
        ASSERT_TRUE(made.commit());
    }
    opf::object* view = makeView("V_LINKED", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    showView("V_LINKED");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    CnubixHyperlink* schemaLink = CnubixHyperlink::attachTo(page->control(vw::schemaLabel));
    ASSERT_NE(schemaLink, nullptr) << "the schema's caption is a link";
    EXPECT_EQ(schemaLink->text(), c.schemaCaption);
    EXPECT_EQ(schemaLink->targetObject(), nullptr);

    auto* templates = qobject_cast<QComboBox*>(page->control(vw::templateCombo));
    ASSERT_EQ(templates != nullptr, c.takesTemplate);
    if (!c.takesTemplate) return;
    // The model's own default template is offered beside the user's.
    ASSERT_EQ(testing::itemsOf(templates), (QStringList{"<None>", "<default>", "VT_AUDITED"}));
    CnubixHyperlink* templateLink = CnubixHyperlink::attachTo(page->control(vw::templateLabel));
    ASSERT_NE(templateLink, nullptr);
    // A new view takes the model's default template.
    bool differs = false;
    opf::object* byDefault = nbx::NBXObjects::domain({view}, &differs);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(templates->currentText(), "<default>");
    EXPECT_EQ(templateLink->targetObject(), byDefault);

    testing::chooseItem(templates, "VT_AUDITED");
    EXPECT_EQ(nbx::NBXObjects::domain({view}, &differs), viewTemplate);
    EXPECT_EQ(templateLink->targetObject(), viewTemplate);
    EXPECT_EQ(templates->currentText(), "VT_AUDITED");
    screenshot(QString("view-page-template-") + c.file);
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObjects::domain({view}, &differs), byDefault);
    EXPECT_EQ(templates->currentText(), "<default>") << "the page follows the undo";
    EXPECT_EQ(templateLink->targetObject(), byDefault);
    runFrameCommand(shell::command::editRedo);
    EXPECT_EQ(nbx::NBXObjects::domain({view}, &differs), viewTemplate);
    EXPECT_EQ(templates->currentText(), "VT_AUDITED");

    testing::chooseItem(templates, "<None>");
    EXPECT_EQ(nbx::NBXObjects::domain({view}, &differs), nullptr);
    EXPECT_EQ(templates->currentText(), "<None>");
    EXPECT_EQ(templateLink->targetObject(), nullptr);
    EXPECT_FALSE(m->in_transaction());
}

INSTANTIATE_TEST_SUITE_P(Families, ViewLinksTest,
                         ::testing::Values(LinkCase{"orders-postgresql.nbx", "&Schema:", true},
                                           LinkCase{"orders-mysql.nbx", "&Database:", false}),
                         [](const auto& info) { return std::string(info.param.takesTemplate ? "postgresql" : "mysql"); });

TEST_F(ViewOptionsTest, OnDb2WithCheckOptionChoosesCascadedOrLocalAndAnObjectViewStaysOne) {
    start({examplePath("orders-db2.nbx")});
    opf::object* view =
        makeView("V_MOVING", "SELECT CUSTOMER_ID FROM CUSTOMER UNION ALL SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view));
    opf::object* single = makeView("V_SINGLE", "SELECT CUSTOMER_ID FROM CUSTOMER");
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(single));
    showView("V_SINGLE");
    ASSERT_NE(viewPage(), nullptr);
    EXPECT_FALSE(viewPage()->control(vw::rowMovement)->isVisible());
    // An object view stays one when the page shows it again.
    clickRadio(*viewPage(), vw::object);
    EXPECT_EQ(nbx::NBXObject::shortProp(single, vw::viewType, 0), 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(viewPage()->control(vw::object))->isChecked());
    EXPECT_TRUE(viewPage()->control(vw::objectType)->isEnabled());
    // Ctrl+click on "Of Type:" makes the view a new object type of its own.
    CnubixHyperlink* typeLink = CnubixHyperlink::attachTo(viewPage()->control(vw::objectTypeLabel));
    ASSERT_NE(typeLink, nullptr);
    EXPECT_EQ(typeLink->targetObject(), nullptr);
    activate();
    QTest::mouseClick(&typeLink->label(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::processEvents();
    const opf::object* madeType = nbx::NBXObject::referenceProp(single, vw::datatype);
    ASSERT_NE(madeType, nullptr) << "a new type given to the view";
    EXPECT_EQ(madeType->type(), nbx::meta_type::type);
    EXPECT_EQ(nbx::NBXObject::intProp(madeType, 227), 2) << "an object type, as an object view's must be";
    EXPECT_EQ(selectedName(), opf::object_name(madeType)) << "the link goes to what it made";
    showView("V_SINGLE");
    ASSERT_NE(viewPage(), nullptr);
    EXPECT_EQ(CnubixHyperlink::attachTo(viewPage()->control(vw::objectTypeLabel))->targetObject(), madeType);
    EXPECT_EQ(qobject_cast<QComboBox*>(viewPage()->control(vw::objectType))->currentText().toStdString(),
              opf::object_name(madeType));
    showView("V_MOVING");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->dialogId(), 1576);
    ASSERT_TRUE(page->control(vw::withCheckOption)->isVisible());
    EXPECT_FALSE(checked(*page, vw::withCheckOption));
    EXPECT_FALSE(page->control(vw::cascaded)->isEnabled()) << "no check option: no choice of one";

    clickBox(*page, vw::withCheckOption);
    EXPECT_EQ(withCheckOf(view), 0) << "checked: cascaded";
    EXPECT_TRUE(checked(*page, vw::withCheckOption));
    ASSERT_TRUE(page->control(vw::local)->isEnabled());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(vw::cascaded))->isChecked());
    clickRadio(*page, vw::local);
    EXPECT_EQ(withCheckOf(view), 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(vw::local))->isChecked());

    // This DB2's views take no ROW MOVEMENT (the property is not of its
    // version), so the box stays out of the way even for a UNION ALL.
    EXPECT_FALSE(nbx::NBXObjects::allowsPropToBeSet({view}, vw::rowMovementProperty, nullptr));
    EXPECT_FALSE(page->control(vw::rowMovement)->isVisible());
    screenshot("view-page-db2-check-option");

    clickBox(*page, vw::withCheckOption);
    EXPECT_FALSE(view->has_local_property(vw::withCheck)) << "unchecked: the view's check option goes";
    EXPECT_FALSE(checked(*page, vw::withCheckOption));
    EXPECT_FALSE(page->control(vw::cascaded)->isEnabled());
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(withCheckOf(view), 1);
    EXPECT_TRUE(checked(*page, vw::withCheckOption));
    EXPECT_FALSE(currentModel()->in_transaction());
}

TEST_F(ViewOptionsTest, AnOracleObjectViewListsAndOrdersItsIdentifyingAttributes) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* view = makeView("V_OBJECTS", "SELECT CUSTOMER_ID, NAME FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    {
        // The object type the view is of, with its attributes.
        constexpr std::uint32_t kTypeKind = 227;
        constexpr std::int32_t kObjectKind = 2;
        opf::model* m = currentModel();
        opf::transaction_object made(m, "Add Type");
        opf::object* type = opf::framework::instance().create_object(nbx::meta_type::type, m->as_object());
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->set_property(1, opf::string_property("T_CUSTOMER")));
        ASSERT_TRUE(type->set_property(kTypeKind, opf::int_property(kObjectKind)));
        for (const char* name : {"NAME", "CUSTOMER_ID"}) {
            opf::object* attribute = opf::framework::instance().create_object(nbx::meta_type::type_attribute, type);
            ASSERT_NE(attribute, nullptr);
            ASSERT_TRUE(attribute->set_property(1, opf::string_property(name)));
        }
        ASSERT_TRUE(made.commit());
    }
    showView("V_OBJECTS");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->dialogId(), 1545);
    // A relational view: every object-view control stands back.
    for (int id : {ov::withOid, ov::under, ov::defaultOid, ov::attributesChoice, ov::available, ov::attributes,
                   ov::superview, vw::objectType})
        EXPECT_FALSE(page->control(id)->isEnabled()) << id;

    clickRadio(*page, vw::object);
    // Of its type: the view's columns are the type's attributes.
    testing::chooseItem(qobject_cast<QComboBox*>(page->control(vw::objectType)), "T_CUSTOMER");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(view, vw::datatype)), "T_CUSTOMER");
    EXPECT_EQ(nbx::NBXObject::shortProp(view, vw::viewType, 0), 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(vw::object))->isChecked()) << "the page shows the object view";
    EXPECT_TRUE(page->control(vw::objectType)->isEnabled());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(ov::withOid))->isChecked()) << "identified by default";
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(ov::defaultOid))->isChecked());
    EXPECT_FALSE(page->control(ov::available)->isEnabled()) << "the default identifier lists nothing";
    EXPECT_FALSE(page->control(ov::superview)->isEnabled());

    clickRadio(*page, ov::attributesChoice);
    EXPECT_EQ(lastUndoName(), "OID Attributes");
    ASSERT_TRUE(view->has_property(ov::oidAttributes));
    EXPECT_TRUE(attributeNames(view).empty());
    ASSERT_TRUE(page->control(ov::available)->isEnabled());
    EXPECT_EQ(listRows(*page, ov::available), (QStringList{"CUSTOMER_ID", "NAME"}));
    EXPECT_FALSE(page->control(ov::add)->isEnabled()) << "nothing chosen to add";

    // Table of steps: what is clicked, then the attributes in the model and both lists.
    struct Step {
        const char* what;
        int list;
        const char* row;
        int button;
        std::vector<std::string> attributes;
        QStringList available;
    };
    const Step steps[] = {
        {"add NAME", ov::available, "NAME", ov::add, {"NAME"}, {"CUSTOMER_ID"}},
        {"add the last", ov::available, "CUSTOMER_ID", ov::add, {"NAME", "CUSTOMER_ID"}, {}},
        {"CUSTOMER_ID up", ov::attributes, "CUSTOMER_ID", ov::up, {"CUSTOMER_ID", "NAME"}, {}},
        {"CUSTOMER_ID down", ov::attributes, "CUSTOMER_ID", ov::down, {"NAME", "CUSTOMER_ID"}, {}},
        {"remove NAME", ov::attributes, "NAME", ov::remove, {"CUSTOMER_ID"}, {"NAME"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        clickListRow(*page, s.list, s.row);
        clickButton(*page, s.button);
        EXPECT_EQ(attributeNames(view), s.attributes);
        QStringList chosen;
        for (const std::string& name : s.attributes) chosen << QString::fromStdString(name);
        EXPECT_EQ(listRows(*page, ov::attributes), chosen);
        EXPECT_EQ(listRows(*page, ov::available), s.available);
        if (s.available.isEmpty()) { EXPECT_FALSE(page->control(ov::add)->isEnabled()); }
        EXPECT_FALSE(currentModel()->in_transaction());
    }
    EXPECT_EQ(lastUndoName(), "Remove Attribute");
    screenshot("view-page-oracle-object-view");
    runFrameCommand(shell::command::editUndo);
    QApplication::processEvents();
    EXPECT_EQ(attributeNames(view), (std::vector<std::string>{"NAME", "CUSTOMER_ID"}));
    EXPECT_EQ(listRows(*page, ov::attributes), (QStringList{"NAME", "CUSTOMER_ID"})) << "the lists follow the undo";
    EXPECT_TRUE(listRows(*page, ov::available).isEmpty());

    // The first and the last row cannot move further.
    clickListRow(*page, ov::attributes, "NAME");
    EXPECT_FALSE(page->control(ov::up)->isEnabled());
    EXPECT_TRUE(page->control(ov::down)->isEnabled());
    clickListRow(*page, ov::attributes, "CUSTOMER_ID");
    EXPECT_FALSE(page->control(ov::down)->isEnabled());

    // DEFAULT drops the list; UNDER identifies by a superview instead.
    clickRadio(*page, ov::defaultOid);
    EXPECT_FALSE(view->has_property(ov::oidAttributes));
    EXPECT_FALSE(page->control(ov::available)->isEnabled());
    clickRadio(*page, ov::under);
    EXPECT_FALSE(nbx::NBXObject::boolProp(view, ov::withOidProperty, true));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(ov::under))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(page->control(ov::withOid))->isChecked());
    EXPECT_TRUE(page->control(ov::superview)->isEnabled());
    EXPECT_FALSE(page->control(ov::defaultOid)->isEnabled());
}

TEST_F(ViewOptionsTest, AnOracleViewUnderASuperviewIsOfferedOnlyTheViewsOfItsSupertype) {
    start({examplePath("orders-oracle.nbx")});
    opf::model* m = currentModel();
    constexpr std::uint32_t kTypeKind = 227;
    constexpr std::uint32_t kExtends = 239;
    opf::object* base = nullptr;
    opf::object* sub = nullptr;
    opf::object* other = nullptr;
    {
        opf::transaction_object made(m, "Add Types");
        for (auto [type, name] : {std::pair{&base, "T_BASE"}, std::pair{&sub, "T_SUB"}, std::pair{&other, "T_OTHER"}}) {
            *type = opf::framework::instance().create_object(nbx::meta_type::type, m->as_object());
            ASSERT_NE(*type, nullptr);
            ASSERT_TRUE((*type)->set_property(1, opf::string_property(name)));
            ASSERT_TRUE((*type)->set_property(kTypeKind, opf::int_property(2)));
        }
        ASSERT_TRUE(sub->set_property(kExtends, opf::reference_property(base)));
        ASSERT_TRUE(made.commit());
    }
    // Views of each type; the one of T_SUB is identified UNDER a superview.
    const auto viewOf = [&](const char* name, opf::object* type) {
        opf::object* view = makeView(name, "SELECT CUSTOMER_ID FROM CUSTOMER");
        EXPECT_TRUE(opf::framework::instance().set_property_in_transaction(view, vw::datatype,
                                                                           opf::reference_property(type)));
        return view;
    };
    opf::object* baseView = viewOf("V_BASE", base);
    viewOf("V_ELSE", other);
    viewOf("V_BASE_TOO", base);
    opf::object* subView = viewOf("V_SUB", sub);
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(subView, ov::withOidProperty,
                                                                       opf::bool_property(false)));
    showView("V_SUB");
    CnubixViewPP* page = viewPage();
    ASSERT_NE(page, nullptr);
    auto* superviews = qobject_cast<QComboBox*>(page->control(ov::superview));
    ASSERT_NE(superviews, nullptr);
    ASSERT_TRUE(superviews->isEnabled());
    EXPECT_EQ(testing::itemsOf(superviews), (QStringList{"<None>", "V_BASE", "V_BASE_TOO"}));
    testing::chooseItem(superviews, "V_BASE");
    EXPECT_EQ(nbx::NBXObject::referenceProp(subView, ov::supertype), baseView);
    EXPECT_EQ(CnubixHyperlink::attachTo(page->control(ov::superviewLabel))->targetObject(), baseView);
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::referenceProp(subView, ov::supertype), nullptr);
    // Identified WITH OBJECT IDENTIFIER again: no superview is offered.
    clickRadio(*page, ov::withOid);
    EXPECT_TRUE(nbx::NBXObject::boolProp(subView, ov::withOidProperty, false));
    EXPECT_FALSE(superviews->isEnabled());
    EXPECT_EQ(superviews->count(), 0);
}

struct MviewFormCase {
    const char* file;
    const char* caption;
    int dialogId;
    std::vector<int> shown;
    std::vector<int> absent;
};

class MviewFormsTest : public ViewOptionsTest, public ::testing::WithParamInterface<MviewFormCase> {};

TEST_P(MviewFormsTest, EachDatabaseHasItsOwnMaterializedViewFormAndItsControlsWrite) {
    const MviewFormCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* mview = makeMview("MV_ORDERS");
    ASSERT_NE(mview, nullptr);
    frame().SelectObjects(shell::singleObjectRequest({mview}));
    QApplication::processEvents();
    auto* page = tab<CPPMView>(c.caption);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), c.dialogId);
    for (int id : c.shown) EXPECT_NE(page->control(id), nullptr) << id;
    for (int id : c.absent) EXPECT_EQ(page->control(id), nullptr) << id;
    ASSERT_NE(page->selectsGrid(), nullptr);
    auto* templates = qobject_cast<QComboBox*>(page->control(vw::templateCombo));
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(testing::itemsOf(templates).value(0), "<None>");
    screenshot(QString("mview-page-") + c.file);
    if (page->control(mview_page::user) == nullptr) return;
    clickRadio(*page, mview_page::user);
    EXPECT_EQ(nbx::NBXObject::shortProp(mview, mview_page::maintainedBy, 0), 1);
    // The box shows the value in effect and a click turns it round.
    const bool optimized = nbx::NBXObject::boolProp(mview, mview_page::queryOptimizationProperty, false);
    EXPECT_EQ(checked(*page, mview_page::queryOptimization), optimized);
    clickBox(*page, mview_page::queryOptimization);
    EXPECT_EQ(nbx::NBXObject::boolProp(mview, mview_page::queryOptimizationProperty, false), !optimized);
    EXPECT_EQ(checked(*page, mview_page::queryOptimization), !optimized);
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObject::boolProp(mview, mview_page::queryOptimizationProperty, false), optimized);
    EXPECT_EQ(checked(*page, mview_page::queryOptimization), optimized);
}

INSTANTIATE_TEST_SUITE_P(
    Families, MviewFormsTest,
    ::testing::Values(MviewFormCase{"orders-db2zos.nbx", "Materialized Query", 1751,
                                    {mview_page::system, mview_page::user, mview_page::queryOptimization},
                                    {mview_page::federatedTool, mview_page::deferred, mview_page::prebuilt}},
                      MviewFormCase{"orders-postgresql.nbx", "View", 1810, {vw::schema},
                                    {mview_page::system, mview_page::queryOptimization, mview_page::prebuilt,
                                     mview_page::deferred}}),
    [](const auto& info) { return std::to_string(info.param.dialogId); });

// DB2 for z/OS's and PostgreSQL's materialized view templates are bound by
// the engine alone: the selects grid is the engine's handler, and its
// edits rename and join the selects, with undo and redo, as on the page
// that lays itself out.
struct BoundGridCase {
    const char* file;
    const char* caption;
    int dialogId;
};

struct GridEditCase {
    const char* what;
    int row;
    bool rename;  // else the operator
    const char* text;
};

class BoundMviewGridTest : public ViewOptionsTest, public ::testing::WithParamInterface<BoundGridCase> {
protected:
    // A materialized view of two selects joined by UNION.
    opf::object* makeJoinedMview(const char* name) {
        opf::object* mview =
            makeMview(name, "SELECT CUSTOMER_ID FROM CUSTOMER UNION SELECT PRODUCT_ID FROM PRODUCT");
        if (mview == nullptr) return nullptr;
        opf::transaction_object parsed(currentModel(), "Parse Materialized View");
        EXPECT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(mview));
        EXPECT_TRUE(parsed.commit());
        return mview;
    }
    // The materialized view selected, the grid of its page (null, and a
    // failure, without one).
    CnubixViewSelectsGridWnd* gridShowing(opf::object* mview, const char* caption) {
        frame().SelectObjects(shell::singleObjectRequest({mview}));
        QApplication::processEvents();
        auto* page = tab<CPPMView>(caption);
        CnubixViewSelectsGridWnd* grid = page != nullptr ? page->selectsGrid() : nullptr;
        EXPECT_NE(grid, nullptr);
        return grid;
    }
    static QString textOf(CnubixViewSelectsGridWnd& grid, int row, bool rename) {
        return rename ? grid.item(row, 0)->text() : grid.operatorText(row);
    }
};

TEST_P(BoundMviewGridTest, TheEngineBindsTheSelectsGridWhoseEditsChangeTheSelectsWithUndoAndRedo) {
    const BoundGridCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* mview = makeJoinedMview("MV_JOINED");
    ASSERT_NE(mview, nullptr);
    ASSERT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(mview));
    frame().SelectObjects(shell::singleObjectRequest({mview}));
    QApplication::processEvents();
    auto* page = tab<CPPMView>(c.caption);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), c.dialogId);
    ASSERT_TRUE(page->usesPropVis());
    auto* bound = dynamic_cast<CPPPropVisHandler_SelectsGrid*>(page->handlerOf(vw::selects));
    ASSERT_NE(bound, nullptr) << "the grid is the engine's";
    CnubixViewSelectsGridWnd* grid = page->selectsGrid();
    ASSERT_EQ(grid, bound->grid());
    EXPECT_EQ(page->control(vw::selects), grid);
    EXPECT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->operatorText(0), "UNION");
    EXPECT_EQ(grid->cellWidget(1, 1), nullptr) << "the last select joins nothing";
    screenshot(QString("mview-page-bound-grid-") + c.file);

    const GridEditCase edits[] = {
        {"rename the second select", 1, true, "SECOND_PART"},
        {"join the first with INTERSECT", 0, false, "INTERSECT"},
        {"rename the first select", 0, true, "FIRST_PART"},
    };
    for (const GridEditCase& e : edits) {
        SCOPED_TRACE(e.what);
        opf::object* select = grid->selectOf(e.row);
        ASSERT_NE(select, nullptr);
        const QString before = textOf(*grid, e.row, e.rename);
        if (e.rename) {
            testing::typeIntoCell(frame(), grid, e.row, 0, e.text);
        } else {
            testing::chooseItem(qobject_cast<QComboBox*>(grid->cellWidget(e.row, 1)), e.text);
        }
        QApplication::processEvents();
        EXPECT_EQ(textOf(*grid, e.row, e.rename), e.text) << "filled again from the model";
        EXPECT_EQ(grid->selectOf(e.row), select);
        if (e.rename) {
            EXPECT_EQ(opf::object_name(select), e.text);
        }
        EXPECT_EQ(opf::object_name(mview), "MV_JOINED") << "the select changes, not the materialized view";
        EXPECT_FALSE(currentModel()->in_transaction());
        runFrameCommand(shell::command::editUndo);
        EXPECT_EQ(textOf(*grid, e.row, e.rename), before) << "the grid follows the undo";
        runFrameCommand(shell::command::editRedo);
        EXPECT_EQ(textOf(*grid, e.row, e.rename), e.text);
    }
    // The same name again is no change.
    const std::string undoName = lastUndoName();
    testing::typeIntoCell(frame(), grid, 0, 0, "FIRST_PART");
    EXPECT_EQ(lastUndoName(), undoName);

    // An edit made while another change is open waits for it, and is applied.
    {
        opf::transaction_object other(currentModel(), "Another Change");
        bound->selectNameChanged(1, "LATER_PART");
        EXPECT_EQ(bound->pendingEdits(), 1U);
        ASSERT_TRUE(other.commit());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return bound->pendingEdits() == 0; }, 5000));
    EXPECT_EQ(opf::object_name(grid->selectOf(1)), "LATER_PART") << "applied, not dropped";
    screenshot(QString("mview-page-bound-grid-edited-") + c.file);

    // Another materialized view selected: the grid lists its selects, and
    // edits its own.
    opf::object* other = makeJoinedMview("MV_OTHER");
    ASSERT_NE(other, nullptr);
    grid = gridShowing(other, c.caption);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->selectOf(0)->owner(), other);
    testing::typeIntoCell(frame(), grid, 0, 0, "OTHER_PART");
    EXPECT_EQ(opf::object_name(grid->selectOf(0)), "OTHER_PART");
    EXPECT_EQ(grid->selectOf(0)->owner(), other);

    // The go-to cell, or a double click on any cell of a row, selects that
    // select in the window.
    struct GoToCase {
        const char* what;
        int row;
        int column;
        bool doubleClick;
        const char* select;
    };
    const GoToCase goTos[] = {
        {"the go-to cell", 1, 2, false, "LATER_PART"},
        {"a double click on the name", 0, 0, true, "FIRST_PART"},
        {"a double click on the operator's cell", 1, 1, true, "LATER_PART"},
    };
    for (const GoToCase& g : goTos) {
        SCOPED_TRACE(g.what);
        grid = gridShowing(mview, c.caption);
        ASSERT_NE(grid, nullptr);
        opf::object* firstSelect = grid->selectOf(0);
        const QRect cell = grid->visualRect(grid->model()->index(g.row, g.column));
        if (g.doubleClick) {
            // The press of a double click, then its second click.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return selectedName() == g.select; }, 3000)) << selectedName();
        EXPECT_EQ(opf::object_name(firstSelect), "FIRST_PART") << "nothing renamed on the way";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, BoundMviewGridTest,
                         ::testing::Values(BoundGridCase{"orders-db2zos.nbx", "Materialized Query", 1751},
                                           BoundGridCase{"orders-postgresql.nbx", "View", 1810}),
                         [](const auto& info) { return std::to_string(info.param.dialogId); });

// A materialized view whose SQL is the user's own shows no grid.
TEST_F(ViewOptionsTest, TheBoundGridStandsBackWhileTheMaterializedViewIsUserDefined) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* mview = makeMview("MV_OWN_SQL", "");
    ASSERT_NE(mview, nullptr);
    frame().SelectObjects(shell::singleObjectRequest({mview}));
    QApplication::processEvents();
    auto* page = tab<CPPMView>("View");
    ASSERT_NE(page, nullptr);
    CnubixViewSelectsGridWnd* grid = page->selectsGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isVisible());
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(mview, vw::userDefinedView,
                                                                       opf::bool_property(false)));
    QApplication::processEvents();
    EXPECT_TRUE(grid->isVisible()) << "modelled again: the grid shows";
    EXPECT_TRUE(grid->isEnabled());
}

// On DB2 for z/OS's bound template "Maintained By" shows the value two
// materialized views share, none where they differ, and a click sets it on
// both in one step.
TEST_F(ViewOptionsTest, TwoMaterializedQueriesShowTheirCommonMaintainerAndAClickSetsItOnBoth) {
    struct Case {
        const char* what;
        std::int16_t first;
        std::int16_t second;  // -1: unset (the system maintains it)
        int checkedRadio;     // 0: none
    };
    const Case cases[] = {
        {"they differ", 0, 1, 0},
        {"both by the user", 1, 1, mview_page::user},
        {"one unset, one by the system", 0, -1, mview_page::system},
    };
    start({examplePath("orders-db2zos.nbx")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* one = makeMview("MQT_ONE");
        opf::object* two = makeMview("MQT_TWO");
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(one, mview_page::maintainedBy,
                                                                           opf::short_property(c.first)));
        if (c.second >= 0) {
            ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(two, mview_page::maintainedBy,
                                                                               opf::short_property(c.second)));
        }
        CPPMView page(&sheet(), 1751, "Materialized Query");
        page.setObjects({one, two});
        page.resize(500, 700);
        page.initialize();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        ASSERT_TRUE(page.usesPropVis());
        for (int radio : {mview_page::system, mview_page::user})
            EXPECT_EQ(qobject_cast<QRadioButton*>(page.control(radio))->isChecked(), radio == c.checkedRadio) << radio;
        const int clicked = c.checkedRadio == mview_page::user ? mview_page::system : mview_page::user;
        const std::int16_t value = clicked == mview_page::user ? 1 : 0;
        clickRadio(page, clicked);
        EXPECT_EQ(nbx::NBXObject::shortProp(one, mview_page::maintainedBy, -1), value);
        EXPECT_EQ(nbx::NBXObject::shortProp(two, mview_page::maintainedBy, -1), value);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(page.control(clicked))->isChecked());
        runFrameCommand(shell::command::editUndo);
        EXPECT_EQ(nbx::NBXObject::shortProp(one, mview_page::maintainedBy, -1), c.first) << "one step for both";
        for (int radio : {mview_page::system, mview_page::user})
            EXPECT_EQ(qobject_cast<QRadioButton*>(page.control(radio))->isChecked(), radio == c.checkedRadio) << radio;
        page.clearObjects();
    }
}

TEST_F(ViewOptionsTest, TwoMaterializedViewsTakeAChosenSchemaOnTheFirstOnly) {
    start({examplePath("orders-oracle.nbx")});
    opf::model* m = currentModel();
    opf::object* schema = nullptr;
    std::vector<opf::object*> mviews;
    {
        opf::transaction_object made(m, "Add Materialized Views");
        schema = opf::framework::instance().create_object(nbx::meta_type::schema, m->as_object());
        ASSERT_NE(schema, nullptr);
        ASSERT_TRUE(schema->set_property(1, opf::string_property("SALES")));
        for (const char* name : {"MV_ONE", "MV_TWO"}) {
            opf::object* mview = opf::framework::instance().create_object(nbx::meta_type::materialized_view, m->as_object());
            ASSERT_NE(mview, nullptr);
            ASSERT_TRUE(mview->set_property(1, opf::string_property(name)));
            mviews.push_back(mview);
        }
        ASSERT_TRUE(made.commit());
    }
    // The page of both (the sheet offers it for one at a time).
    CPPMView page(&sheet(), 600, "Materialized View");
    page.setObjects({mviews[0], mviews[1]});
    page.resize(500, 700);
    page.initialize();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* schemas = qobject_cast<QComboBox*>(page.control(vw::schema));
    ASSERT_NE(schemas, nullptr);
    testing::chooseItem(schemas, "SALES");
    EXPECT_EQ(nbx::NBXObject::referenceProp(mviews[0], vw::schemaProperty), schema);
    EXPECT_EQ(nbx::NBXObject::referenceProp(mviews[1], vw::schemaProperty), nullptr) << "the first one only";
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(mviews[1], vw::schemaProperty,
                                                                       opf::reference_property(schema)));
    testing::chooseItem(schemas, "<None>");
    EXPECT_FALSE(mviews[0]->has_local_property(vw::schemaProperty)) << "<None> takes it from the first";
    EXPECT_EQ(nbx::NBXObject::referenceProp(mviews[1], vw::schemaProperty), schema);
    EXPECT_FALSE(m->in_transaction());
    page.clearObjects();
}

struct SizeCase {
    const char* column;
    bool length;
    bool precision;
};

class ViewColumnSizesTest : public ViewOptionsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ViewColumnSizesTest, TheColumnShowsTheSizesItsDatatypeTakes) {
    const SizeCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    opf::object* view = makeView("V_SIZED", "SELECT CUSTOMER_ID, NAME FROM CUSTOMER");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view));
    clickObjectPath({"Views", "V_SIZED", "View Columns", c.column});
    QApplication::processEvents();
    auto* page = tab<CnubixViewColumnPP>("Column");
    ASSERT_NE(page, nullptr);
    const opf::object* source = nullptr;
    for (const opf::object* child : tableNamed("CUSTOMER")->children())
        if (opf::object_name(child) == c.column) source = child;
    ASSERT_NE(source, nullptr);
    namespace vc = view_column_page;
    EXPECT_EQ(page->control(vc::length)->isVisible(), c.length);
    EXPECT_EQ(page->control(vc::lengthLabel)->isVisible(), c.length);
    EXPECT_EQ(page->control(vc::precision)->isVisible(), c.precision);
    EXPECT_FALSE(page->control(vc::scale)->isVisible());
    auto* length = qobject_cast<QLineEdit*>(page->control(vc::length));
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(length->isReadOnly()) << "the size comes from the select";
    if (c.length) {
        const std::int64_t expected = nbx::NBXObject::longlongProp(source, vc::lengthProperty);
        ASSERT_GT(expected, 0);
        EXPECT_EQ(length->text(), QString::number(expected)) << "as the column it selects";
    }
    screenshot(QString("view-column-sizes-") + c.column);
}

INSTANTIATE_TEST_SUITE_P(Columns, ViewColumnSizesTest,
                         ::testing::Values(SizeCase{"NAME", true, false}, SizeCase{"CUSTOMER_ID", false, false}),
                         [](const auto& info) { return std::string(info.param.column); });

}  // namespace
}  // namespace qm::pages
