// The sections a bound page builds while it runs, in the real window: the
// "User-Defined Properties" rows edit every selected object, and "See Also"
// lists the children of each child type with a "(Create)" link, the
// object's user-defined links and the groups a page adds, keeping its rows
// from one table to the next.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "framework/display_links.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "frame/main_frame.h"
#include "combo_functions.h"
#include "hyperlink.h"
#include "nbx/display_definition.h"
#include "nbx/display_settings.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "prop_vis_rows.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;
namespace type = nbx::meta_type;

// A table page bound through the engine that lists the table's children
// and, as pages add their own groups, the other tables of the model.
class SectionsPage : public CnubixPropPage {
public:
    SectionsPage(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Table") {}
    bool accepts(const opf::object* o) const override { return o->type() == type::table; }
    bool usesPropVis() const override { return true; }
    // What the page asks the display links for (0: the first object's type).
    static inline std::uint32_t displayType = 0;
    static inline bool withDiagramOptions = true;

protected:
    bool wantsChildrenLinks() const override { return true; }
    void addExtraSeeAlso(std::size_t& position) override {
        std::vector<opf::object*> tables;
        opf::children_by_type(firstObject()->owner(), tables, type::table);
        std::erase(tables, firstObject());
        addSeeAlsoGroup("Other Tables", position, tables);
        addDisplayLinks(position, displayType, withDiagramOptions);
    }
    std::span<const widgets::FormControl> formTemplate() const override {
        static constexpr widgets::FormControl rows[] = {
            {1820, widgets::FormKind::category, "General", widgets::DialogForm::outside, 0},
            {control::name, widgets::FormKind::edit, "", widgets::DialogForm::outside, 1},
            {1821, widgets::FormKind::category, "", widgets::DialogForm::outside, 0},
        };
        return rows;
    }
};

class PageSectionsTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
            return new SectionsPage(sheet, spec.dialogId);
        });
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        registerPageClass("CPPTable", {});
        SectionsPage::displayType = 0;
        SectionsPage::withDiagramOptions = true;
    }

    CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    CnubixPropSheet& sheet() const { return *bar().sheet(); }

    // Selects the tables and shows their table page.
    CnubixPropPage* show(const std::vector<opf::object*>& tables) {
        frame().SelectObjects(shell::singleObjectRequest(tables));
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(1737));
        QApplication::processEvents();
        return sheet().activePage();
    }
    // Opens a category of the page as the user does, by its header.
    static void open(CnubixPropPage* page, int categoryId) {
        auto* category = qobject_cast<widgets::FormCategory*>(page->control(categoryId));
        ASSERT_NE(category, nullptr) << categoryId;
        if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
        QApplication::processEvents();
    }
    static CPPPropVisHandler_Custom* rowNamed(CPPPropVisHandler* parent, const QString& name) {
        if (parent == nullptr) return nullptr;
        for (const auto& child : parent->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->name() == name)
                return row;
        return nullptr;
    }
    static QStringList rowNames(CPPPropVisHandler* parent) {
        QStringList names;
        if (parent == nullptr) return names;
        for (const auto& child : parent->children())
            if (dynamic_cast<CPPPropVisHandler_Custom*>(child.get()) != nullptr) names << child->name();
        return names;
    }
    static void click(QWidget* link, Qt::KeyboardModifiers keys = {}) {
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, keys);
        QApplication::processEvents();
    }

    // A user-defined property of tables, with its choices.
    opf::object* defineUdp(const std::string& name, const std::vector<std::string>& choices = {},
                           bool multiLine = false) {
        opf::transaction_object change(currentModel(), "Define " + name);
        opf::object* definition =
            opf::framework::instance().create_object(opf::meta_type::user_defined_property, currentModel()->as_object());
        EXPECT_NE(definition, nullptr);
        opf::vector_property types;
        types.push_back(new opf::uint_property(type::table));
        EXPECT_TRUE(definition->set_property(opf::property_id::udp_object_types, types));
        EXPECT_TRUE(definition->set_property(opf::property_id::name, opf::string_property(name)));
        if (!choices.empty()) {
            opf::vector_property list;
            for (const std::string& choice : choices) list.push_back(new opf::string_property(choice));
            EXPECT_TRUE(definition->set_property(opf::property_id::udp_default_value_choices, list));
        }
        if (multiLine) {
            EXPECT_TRUE(definition->set_property(opf::property_id::udp_multiline_value, opf::bool_property(true)));
        }
        EXPECT_TRUE(change.commit());
        return definition;
    }
    std::uint32_t udpId(const opf::object* definition) const { return opf::framework::instance().udp_id(definition); }
    std::string textOf(const opf::object* o, std::uint32_t id) const {
        std::string text;
        (void)o->get_property_as_string(id, text);
        return text;
    }
    void setRoot(std::uint32_t id, bool value) {
        opf::transaction_object change(currentModel(), "Set");
        ASSERT_TRUE(currentModel()->as_object()->set_property(id, opf::bool_property(value)));
        ASSERT_TRUE(change.commit());
    }
};

TEST_F(PageSectionsTest, SeeAlsoListsTheChildrenOfEachTypeAndCreatesThem) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    CnubixPropPage* page = show({orders});
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->seeAlso(), nullptr);
    open(page, 1842);
    CPPPropVisHandler* children = page->childrenGroup();
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->name(), "Children");
    const QStringList types = rowNames(children);
    EXPECT_TRUE(types.contains("Columns")) << types.join(", ").toStdString();
    EXPECT_TRUE(types.contains("Indexes")) << types.join(", ").toStdString();

    // Columns: ORDERS has some, so the row opens and lists them in order.
    CPPPropVisHandler_Custom* columns = rowNamed(children, "Columns");
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->hasActionText("(Create)"));
    ASSERT_NE(columns->button(), nullptr);
    EXPECT_TRUE(columns->button()->isEnabled());
    QTest::mouseClick(columns->button(), Qt::LeftButton);
    QApplication::processEvents();
    QStringList expected = rowsUnder({"Tables", "ORDERS", "Columns"});
    QStringList listed = rowNames(columns);
    expected.sort();
    listed.sort();
    EXPECT_EQ(listed, expected);
    screenshot("editor-bar-see-also");

    // A table without indexes: the row cannot open; "(Create)" makes one in one step.
    CPPPropVisHandler_Custom* indexes = rowNamed(children, "Indexes");
    ASSERT_NE(indexes, nullptr);
    const bool hadIndexes = opf::num_children_of_type(orders, type::index) > 0;
    EXPECT_EQ(indexes->button()->isEnabled(), hadIndexes);
    const auto before = opf::num_children_of_type(orders, type::index);
    click(&indexes->actionLink()->label());
    EXPECT_EQ(opf::num_children_of_type(orders, type::index), before + 1);
    EXPECT_EQ(lastUndoName(), "Create Index");
    ASSERT_EQ(frame().observedSelection().size(), 1u) << "the new index is selected";
    EXPECT_EQ(frame().observedSelection().front()->type(), type::index);

    // The plural names the children page of the type.
    page = show({orders});
    open(page, 1842);
    CPPPropVisHandler_Custom* again = rowNamed(page->childrenGroup(), "Columns");
    ASSERT_NE(again, nullptr);
    click(&again->nameLink()->label());
    EXPECT_TRUE(bar().isChildrenMode());
    EXPECT_EQ(bar().childType(), type::column);
    EXPECT_EQ(frame().observedSelection(), std::vector<opf::object*>{orders});
}

TEST_F(PageSectionsTest, AnotherTableKeepsTheRowsThatStillApplyAndTheLinksFollowTheObject) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    // ORDERS has a user-defined link, CUSTOMER none.
    {
        opf::transaction_object change(currentModel(), "Link");
        opf::object* link = opf::framework::instance().create_object(type::shortcut_link, orders);
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->set_property(opf::property_id::name, opf::string_property("Specs")));
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = show({orders});
    open(page, 1842);
    EXPECT_NE(rowNamed(page->seeAlso(), "User-Defined Links"), nullptr);
    EXPECT_EQ(rowNames(rowNamed(page->seeAlso(), "User-Defined Links")), QStringList{"Specs"});
    CPPPropVisHandler_Custom* columns = rowNamed(page->childrenGroup(), "Columns");
    ASSERT_NE(columns, nullptr);
    const QPointer<QWidget> kept(&columns->nameLink()->label());
    ASSERT_EQ(columns->nameLink()->targetObject(), orders);

    CnubixPropPage* same = show({customer});
    EXPECT_EQ(same, page) << "a like selection keeps the page";
    EXPECT_EQ(rowNamed(page->seeAlso(), "User-Defined Links"), nullptr) << "no links, no group";
    CPPPropVisHandler_Custom* now = rowNamed(page->childrenGroup(), "Columns");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(&now->nameLink()->label(), kept.data()) << "the row and its windows are kept";
    EXPECT_EQ(now->nameLink()->targetObject(), customer);
    // The group a page adds: the other tables, by full path.
    EXPECT_EQ(rowNames(rowNamed(page->seeAlso(), "Other Tables")), (QStringList{"ORDERS", "PRODUCT"}));

    // A child-type row left open stays open for the next table, and on a new
    // page of the template, listing that table's children.
    QTest::mouseClick(now->button(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(now->isExpanded());
    QStringList customerColumns = rowsUnder({"Tables", "CUSTOMER", "Columns"});
    customerColumns.sort();
    QStringList listed = rowNames(now);
    listed.sort();
    EXPECT_EQ(listed, customerColumns);
    show({orders});
    QStringList ordersColumns = rowsUnder({"Tables", "ORDERS", "Columns"});
    ordersColumns.sort();
    listed = rowNames(rowNamed(page->childrenGroup(), "Columns"));
    listed.sort();
    EXPECT_EQ(listed, ordersColumns);
    frame().SelectObjects(shell::singleObjectRequest({}));
    CnubixPropPage* rebuilt = show({customer});
    ASSERT_NE(rebuilt, nullptr);
    CPPPropVisHandler_Custom* reopened = rowNamed(rebuilt->childrenGroup(), "Columns");
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isExpanded()) << "as the user left it";
    listed = rowNames(reopened);
    listed.sort();
    EXPECT_EQ(listed, customerColumns);
}

TEST_F(PageSectionsTest, AGroupShowsTheFirstTenObjectsInFullPathOrder) {
    start({examplePath("orders-postgresql.nbx")});
    {
        opf::transaction_object change(currentModel(), "Tables");
        for (int i = 0; i < 12; ++i) {
            opf::object* t = opf::framework::instance().create_object(type::table, currentModel()->as_object());
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->set_property(opf::property_id::name, opf::string_property(QString("T%1").arg(i, 2, 10, QChar('0')).toStdString())));
        }
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = show({tableNamed("ORDERS")});
    const QStringList shown = rowNames(rowNamed(page->seeAlso(), "Other Tables"));
    EXPECT_EQ(shown, (QStringList{"CUSTOMER", "PRODUCT", "T00", "T01", "T02", "T03", "T04", "T05", "T06", "T07"}));
}

TEST_F(PageSectionsTest, UserDefinedPropertyRowsEditEverySelectedObject) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    const opf::object* owner = defineUdp("Owner");
    const opf::object* level = defineUdp("Level", {"Low", "High"});
    const opf::object* notes = defineUdp("Notes", {}, true);
    defineUdp("Single", {"Only"});
    {
        opf::transaction_object change(currentModel(), "Owners");
        ASSERT_TRUE(orders->set_property(udpId(owner), opf::string_property("Ann")));
        ASSERT_TRUE(customer->set_property(udpId(owner), opf::string_property("Bob")));
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = show({orders, customer});
    ASSERT_NE(page, nullptr);
    open(page, 1840);
    CPPPropVisHandler* section = page->rootHandler().findByControlId(1840);
    ASSERT_NE(section, nullptr);
    QStringList names;
    for (const auto& child : section->children())
        if (dynamic_cast<CPPPropVisHandler_UDP*>(child.get())) names << child->name();
    EXPECT_EQ(names, (QStringList{"Owner", "Level", "Notes", "Single"})) << "in the model's order";

    auto rowOf = [section](const QString& name) -> CPPPropVisHandler_UDP* {
        for (const auto& child : section->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_UDP*>(child.get()); row != nullptr && row->name() == name)
                return row;
        return nullptr;
    };
    // The kind of each row: a line, a list of two or more choices, a text of several lines.
    ASSERT_NE(rowOf("Owner"), nullptr);
    EXPECT_NE(rowOf("Owner")->lineEdit(), nullptr);
    EXPECT_NE(rowOf("Level")->combo(), nullptr);
    EXPECT_TRUE(rowOf("Notes")->isMultiLine());
    EXPECT_NE(rowOf("Single")->lineEdit(), nullptr) << "one choice is no list";
    EXPECT_EQ(rowOf("Single")->lineEdit()->text(), "Only") << "the default where no value is set";
    EXPECT_EQ(rowOf("Owner")->caption()->text(), "Owner:");

    // The tables differ: "<multiple>", which leaving the field never stores.
    QLineEdit* edit = rowOf("Owner")->lineEdit();
    EXPECT_EQ(edit->text(), "<multiple>");
    const int before = [&] {
        opf::transaction_names n;
        currentModel()->undo_names(n, 1000);
        return static_cast<int>(n.size());
    }();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(textOf(orders, udpId(owner)), "Ann");
    EXPECT_EQ(textOf(customer, udpId(owner)), "Bob");
    // Typed: both tables, in one transaction; undo shows the old values again.
    edit->selectAll();
    QTest::keyClicks(edit, "Cy");
    EXPECT_TRUE(bar().isEditing());
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(textOf(orders, udpId(owner)), "Cy");
    EXPECT_EQ(textOf(customer, udpId(owner)), "Cy");
    opf::transaction_names after;
    currentModel()->undo_names(after, 1000);
    EXPECT_EQ(static_cast<int>(after.size()), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Owner");
    EXPECT_FALSE(bar().isEditing());
    screenshot("editor-bar-user-defined-properties");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "<multiple>");

    // A choice from the list.
    QComboBox* combo = rowOf("Level")->combo();
    combo->setCurrentIndex(combo->findText("High"));
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(textOf(orders, udpId(level)), "High");
    EXPECT_EQ(textOf(customer, udpId(level)), "High");
    (void)notes;
}

TEST_F(PageSectionsTest, TheModelDecidesWhichUserDefinedPropertiesShowAndInWhichOrder) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    const opf::object* zone = defineUdp("zone");
    defineUdp("Area");
    {
        opf::transaction_object change(currentModel(), "Zone");
        ASSERT_TRUE(orders->set_property(udpId(zone), opf::string_property("North")));
        ASSERT_TRUE(change.commit());
    }
    struct Case {
        bool sorted, onlyWithAValue;
        QStringList rows;
    };
    const Case cases[] = {
        {false, false, {"zone", "Area"}},
        {true, false, {"Area", "zone"}},
        {false, true, {"zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sorted " << c.sorted << ", only with a value " << c.onlyWithAValue);
        setRoot(1382, c.sorted);
        setRoot(1383, c.onlyWithAValue);
        // A new selection builds the page again.
        frame().SelectObjects(shell::singleObjectRequest({}));
        CnubixPropPage* page = show({orders});
        ASSERT_NE(page, nullptr);
        CPPPropVisHandler* section = page->rootHandler().findByControlId(1840);
        ASSERT_NE(section, nullptr);
        QStringList names;
        for (const auto& child : section->children())
            if (dynamic_cast<CPPPropVisHandler_UDP*>(child.get())) names << child->name();
        EXPECT_EQ(names, c.rows);
    }
}

}  // namespace
}  // namespace qm::pages

namespace qm::pages {
namespace {

class DisplayLinksTest : public PageSectionsTest {
protected:
    // The sample's first diagram, shown in the active diagram window.
    opf::object* openDiagram() {
        std::vector<opf::object*> subsets;
        opf::children_by_type(currentModel()->as_object(), subsets, type::model_subset);
        for (opf::object* subset : subsets)
            if (opf::object* diagram = subset->child_at(type::diagram, 0)) {
                EXPECT_NE(frame().documents().showModelViewDiagram(diagram), nullptr);
                QApplication::processEvents();
                EXPECT_EQ(activeModelView(), diagram);
                return diagram;
            }
        ADD_FAILURE() << "the sample has no diagram";
        return nullptr;
    }
    static CPPPropVisHandler* groupNamed(CnubixPropPage* page, const QString& name) {
        if (page->seeAlso() == nullptr) return nullptr;
        for (const auto& child : page->seeAlso()->children())
            if (child->name() == name) return child.get();
        return nullptr;
    }
    static QStringList entryNames(CPPPropVisHandler* group) {
        QStringList names;
        if (group != nullptr)
            for (const auto& child : group->children()) names << child->name();
        return names;
    }
    static CPPPropVisHandler_Custom* linkNamed(CPPPropVisHandler* group, const QString& name) {
        return group == nullptr ? nullptr : rowNamed(group, name);
    }
    static CPPPropVisHandler_DefaultGraphicsTemplate* templateRow(CPPPropVisHandler* group) {
        if (group == nullptr) return nullptr;
        for (const auto& child : group->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_DefaultGraphicsTemplate*>(child.get())) return row;
        return nullptr;
    }
};

TEST_F(DisplayLinksTest, TheGroupOffersWhatTheTypeHasOnTheActiveDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    frame().documents().closeAllDocuments();
    QApplication::processEvents();
    ASSERT_EQ(activeModelView(), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    CnubixPropPage* page = show({orders});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(groupNamed(page, "Table Display Options"), nullptr) << "no diagram, no display links";

    opf::object* diagram = openDiagram();
    ASSERT_NE(diagram, nullptr);
    QApplication::processEvents();
    EXPECT_NE(groupNamed(page, "Table Display Options"), nullptr) << "the shown page follows the diagram window";
    const opf::object* theme = nbx::diagrams::NBXDiagramFigures::theme(diagram);
    struct Case {
        const char* what;
        std::uint32_t type;
        bool withOptions;
        QString group;
        QStringList entries;
    };
    const QStringList all{"Display", "Default Font and Color", "Diagram Display Options", "Default Graphics Template"};
    const Case cases[] = {
        {"a table with the diagram's options", type::table, true, "Table Display Options", all},
        {"a table without them", type::table, false, "Table Display Options",
         {"Display", "Default Font and Color", "Default Graphics Template"}},
        {"the first object's type", 0, true, "Table Display Options", all},
        {"relations have no perspective entry", type::relation, true, "Relation Display Options",
         {"Default Font and Color", "Diagram Display Options", "Default Graphics Template"}},
    };
    for (const Case& c : cases) {
        SectionsPage::displayType = c.type;
        SectionsPage::withDiagramOptions = c.withOptions;
        frame().SelectObjects(shell::singleObjectRequest({}));
        QApplication::processEvents();
        page = show({orders});
        ASSERT_NE(page, nullptr) << c.what;
        CPPPropVisHandler* group = groupNamed(page, c.group);
        ASSERT_NE(group, nullptr) << c.what << ": " << c.group.toStdString();
        EXPECT_EQ(entryNames(group), c.entries) << c.what;
        const std::uint32_t type = c.type != 0 ? c.type : orders->type();
        if (CPPPropVisHandler_Custom* look = linkNamed(group, "Default Font and Color")) {
            EXPECT_EQ(look->linkedObject(), nbx::diagrams::NBXDisplaySettings::themeTemplateForType(theme, type))
                << c.what;
        }
        if (CPPPropVisHandler_Custom* display = linkNamed(group, "Display")) {
            EXPECT_EQ(display->linkedObject(), nbx::diagrams::NBXDisplayDefinition::currentPerspective(diagram));
            EXPECT_EQ(display->objectLink()->pageTemplateId, 1768);
        }
        if (CPPPropVisHandler_Custom* options = linkNamed(group, "Diagram Display Options")) {
            EXPECT_EQ(options->linkedObject(), diagram);
            EXPECT_EQ(options->objectLink()->pageTemplateId, c.type == type::relation ? 1755 : 547) << c.what;
        }
    }

    // The diagram closes: the group goes from the shown page and from the next selection's.
    SectionsPage::displayType = 0;
    frame().documents().closeAllDocuments();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(groupNamed(page, "Table Display Options"), nullptr);
    page = show({tableNamed("CUSTOMER")});
    EXPECT_EQ(groupNamed(page, "Table Display Options"), nullptr);
}

TEST_F(DisplayLinksTest, TheTemplateRowSetsEveryTableInOneStepAndShowsWhereTheyDiffer) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(openDiagram(), nullptr);
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* mine = nullptr;
    {
        opf::transaction_object change(currentModel(), "Template");
        mine = opf::framework::instance().create_object(type::table_graphics_template, currentModel()->as_object());
        ASSERT_NE(mine, nullptr);
        ASSERT_TRUE(mine->set_property(opf::property_id::name, opf::string_property("AAA Mine")));
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = show({orders, customer});
    open(page, 1842);
    CPPPropVisHandler* group = groupNamed(page, "Table Display Options");
    ASSERT_NE(group, nullptr);
    auto* group_row = dynamic_cast<CPPPropVisHandler_Custom*>(group);
    ASSERT_NE(group_row, nullptr);
    if (!group_row->isExpanded()) group_row->setExpanded(true);
    QApplication::processEvents();
    CPPPropVisHandler_DefaultGraphicsTemplate* row = templateRow(group);
    ASSERT_NE(row, nullptr);
    QComboBox* combo = row->combo();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->findText("<None>"), -1);
    const int mineAt = combo->findText("AAA Mine");
    ASSERT_GE(mineAt, 0);
    EXPECT_EQ(mineAt, 0) << "by name";
    for (int i = 0; i < combo->count(); ++i) {
        EXPECT_EQ(comboItemObject(*combo, i)->type(), type::table_graphics_template) << i;
    }
    opf::object* before = nbx::NBXObject::referenceProp(orders, 1347);
    EXPECT_EQ(combo->currentIndex(), findComboItemByData(*combo, before)) << "the tables share the model's default";
    screenshot("see-also-display-links");

    combo->showPopup();
    QApplication::processEvents();
    combo->setCurrentIndex(mineAt);
    emit combo->activated(mineAt);
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(orders, 1347), mine);
    EXPECT_EQ(nbx::NBXObject::referenceProp(customer, 1347), mine);
    EXPECT_EQ(lastUndoName(), "Change Default Graphics Template");
    EXPECT_EQ(row->link()->targetObject(), mine);

    // Undone in one step: both tables have their old template again, and the
    // combo shows it. Then they differ: the combo says so.
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(orders, 1347), before);
    EXPECT_EQ(nbx::NBXObject::referenceProp(customer, 1347), before);
    EXPECT_EQ(comboSelectedData(*combo), before);
    {
        opf::transaction_object change(currentModel(), "One");
        ASSERT_TRUE(nbx::NBXObject::setReferenceProp(orders, 1347, mine, false));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "<multiple>");
    EXPECT_EQ(row->link()->targetObject(), nullptr);
}

}  // namespace
}  // namespace qm::pages
