// The sections of the program's own pages, with every part the program
// installs: a table's Table page shows its user-defined properties, which
// edit the table, and its user-defined links, which open nothing before the
// user agrees and nothing but http, https and file addresses; the path
// button's type entry and the typed path put the Property Browser in
// children mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

#include "explorer/explorer_path_button.h"
#include "frame/main_frame.h"
#include "framework/display_links.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "hyperlink.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/relation_edits.h"
#include "combo_functions.h"
#include "nbx/display_definition.h"
#include "opf/object_utils.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "prop_vis_rows.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"

namespace qm::program {
namespace {

using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::CPPPropVisHandler;
using pages::CPPPropVisHandler_Custom;
using pages::CPPPropVisHandler_UDP;
using shell::testing::WindowTest;
namespace type = nbx::meta_type;

constexpr std::uint32_t linkKind = 800;
constexpr std::uint32_t linkPath = 801;
constexpr std::int16_t addressLink = 3;

class PageSectionsProgramTest : public WindowTest {
protected:
    CnubixPropEditControlBar& bar() const { return shell::testing::propertyEditorBar(frame()); }
    // The table selected as the explorer selects it, and its first page.
    CnubixPropPage* tablePage(const std::string& table) {
        const std::vector<opf::object*> selected{tableNamed(table)};
        frame().SelectObjects(shell::singleObjectRequest(selected));
        QApplication::processEvents();
        CnubixPropPage* page = bar().sheet()->pages().empty() ? nullptr : bar().sheet()->pages().front();
        if (page != nullptr) {
            bar().sheet()->setCurrentWidget(page);
            QApplication::processEvents();
        }
        return page;
    }
    static void open(CnubixPropPage* page, int categoryId) {
        auto* category = qobject_cast<widgets::FormCategory*>(page->control(categoryId));
        ASSERT_NE(category, nullptr) << categoryId;
        if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // A user-defined property of tables, defined as the model's own.
    opf::object* defineTableProperty(const std::string& name) {
        opf::transaction_object change(currentModel(), "Define " + name);
        opf::object* definition = opf::framework::instance().create_object(opf::meta_type::user_defined_property,
                                                                           currentModel()->as_object());
        if (definition == nullptr) return nullptr;
        opf::vector_property types;
        types.push_back(new opf::uint_property(type::table));
        if (!definition->set_property(opf::property_id::udp_object_types, types) ||
            !definition->set_property(opf::property_id::name, opf::string_property(name)))
            return nullptr;
        return change.commit() ? definition : nullptr;
    }
    // The row of the user-defined property in the page's section 1840.
    static CPPPropVisHandler_UDP* udpRow(CnubixPropPage* page, const QString& name) {
        CPPPropVisHandler* section = page->rootHandler().findByControlId(1840);
        if (section == nullptr) return nullptr;
        for (const auto& child : section->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_UDP*>(child.get()); row != nullptr && row->name() == name)
                return row;
        return nullptr;
    }
    opf::object* make(std::uint32_t childType, opf::object* owner, const std::string& name) {
        opf::transaction_object change(currentModel(), "Make " + name);
        opf::object* made = opf::framework::instance().create_object(childType, owner);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(made->set_property(opf::property_id::name, opf::string_property(name)));
        EXPECT_TRUE(change.commit());
        return made;
    }
};

// Both databases' Table pages carry the sections.
class ForEachDatabase : public PageSectionsProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ForEachDatabase, TheTablePageEditsAUserDefinedPropertyOfTheTable) {
    start({examplePath(GetParam())});
    opf::object* definition = defineTableProperty("Owner");
    ASSERT_NE(definition, nullptr);
    CnubixPropPage* page = tablePage("ORDERS");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(bar().sheet()->tabText(0), "Table") << "the program's own Table page";
    open(page, 1840);
    CPPPropVisHandler_UDP* owner = udpRow(page, "Owner");
    ASSERT_NE(owner, nullptr) << "the first page shows the user-defined properties";
    ASSERT_NE(owner->lineEdit(), nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    owner->lineEdit()->setFocus();
    QTest::keyClicks(owner->lineEdit(), "Ann");
    QTest::keyClick(owner->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    std::string stored;
    ASSERT_TRUE(tableNamed("ORDERS")->get_property_as_string(opf::framework::instance().udp_id(definition), stored));
    EXPECT_EQ(stored, "Ann");
    screenshot(QString("program-table-user-defined-properties-%1").arg(QString(GetParam()).section('.', 0, 0)));
}

// Escape alone discards a value typed into a user-defined property's row
// of the Table page: the row shows the model's value again, and leaving it
// then records nothing.
TEST_F(PageSectionsProgramTest, EscapeDiscardsAUserDefinedValueTyped) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* definition = defineTableProperty("Owner");
    ASSERT_NE(definition, nullptr);
    CnubixPropPage* page = tablePage("ORDERS");
    ASSERT_NE(page, nullptr);
    open(page, 1840);
    CPPPropVisHandler_UDP* owner = udpRow(page, "Owner");
    ASSERT_NE(owner, nullptr) << "the first page shows the user-defined properties";
    QLineEdit* edit = owner->lineEdit();
    ASSERT_NE(edit, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "Ann");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    const std::uint32_t udp = opf::framework::instance().udp_id(definition);
    std::string stored;
    ASSERT_TRUE(tableNamed("ORDERS")->get_property_as_string(udp, stored));
    ASSERT_EQ(stored, "Ann");
    const std::string undoBefore = lastUndoName();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "Bob");
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "Ann") << "the model's value again";
    EXPECT_FALSE(page->isEditing());
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(tableNamed("ORDERS")->get_property_as_string(udp, stored));
    EXPECT_EQ(stored, "Ann") << "leaving the row applies nothing";
    EXPECT_EQ(lastUndoName(), undoBefore);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ForEachDatabase, ::testing::Values("orders-postgresql.nbx", "orders-oracle.nbx"));

TEST_F(PageSectionsProgramTest, AUserDefinedLinkOpensOnlyWhatTheUserAgreesTo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    struct Case {
        const char* path;
        int answer;  // the button the user clicks, 0: no question
        const char* message;
    };
    const Case cases[] = {
        {"ftp://example.invalid/specs", 0, "only http, https and file addresses are opened"},
        {"https://example.invalid/specs", QMessageBox::No, "Open the link?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        opf::object* link = make(type::shortcut_link, orders, "Specs");
        {
            opf::transaction_object change(currentModel(), "Address");
            ASSERT_TRUE(link->set_property(linkKind, opf::short_property(addressLink)));
            ASSERT_TRUE(link->set_property(linkPath, opf::string_property(c.path)));
            ASSERT_TRUE(change.commit());
        }
        CnubixPropPage* page = tablePage("ORDERS");
        ASSERT_NE(page, nullptr);
        open(page, 1842);
        CPPPropVisHandler_Custom* group = nullptr;
        for (const auto& child : page->seeAlso()->children())
            if (child->name() == "User-Defined Links") group = dynamic_cast<CPPPropVisHandler_Custom*>(child.get());
        ASSERT_NE(group, nullptr);
        if (!group->isExpanded()) QTest::mouseClick(group->button(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(group->children().size(), 1u);
        auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(group->children().front().get());
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->objectLink(), nullptr);
        EXPECT_EQ(row->objectLink()->text(), "Specs");
        const auto before = messages().size();
        if (c.answer != 0) answerNext(clickMessageButton(c.answer));
        QTest::mouseClick(&row->objectLink()->label(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().back().contains(c.message)) << messages().back().toStdString();
        opf::transaction_object change(currentModel(), "Unlink");
        ASSERT_TRUE(opf::framework::instance().delete_object(link));
        ASSERT_TRUE(change.commit());
    }
}

TEST_F(PageSectionsProgramTest, ThePathButtonAndATypedPathSelectInChildrenMode) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    clickObjectPath({"Table", "ORDERS"});
    ASSERT_FALSE(bar().pathButtons().empty());
    auto* button = qobject_cast<shell::CExplorerButton*>(bar().pathButtons().back());
    ASSERT_NE(button, nullptr);
    chooseMenuEntry(button->menu(), "Column\tCtrl+Click (New)");
    QApplication::processEvents();
    EXPECT_TRUE(bar().isChildrenMode());
    EXPECT_EQ(bar().childType(), type::column);
    ASSERT_EQ(bar().sheet()->plan().size(), 1u);
    EXPECT_EQ(bar().sheet()->plan().front().dialogId, pages::dialog::children);
    EXPECT_EQ(bar().history()->itemText(0), "ORDERS Columns");
    EXPECT_EQ(frame().observedSelection(), std::vector<opf::object*>{orders});

    QLineEdit* typed = bar().history()->lineEdit();
    typed->setFocus();
    typed->setText("ORDERS");
    QTest::keyClick(typed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(bar().isChildrenMode());
    EXPECT_EQ(bar().sheet()->tabText(0), "Table");
    typed->setFocus();
    typed->setText("ORDERS Indexes");
    QTest::keyClick(typed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(bar().isChildrenMode());
    EXPECT_EQ(bar().childType(), type::index);
}

}  // namespace
}  // namespace qm::program

namespace qm::program {
namespace {

class DisplayLinksProgramTest : public PageSectionsProgramTest {
protected:
    // The display-settings group of the page's See Also, opened as the user opens it.
    CPPPropVisHandler_Custom* displayGroup(CnubixPropPage* page, const QString& label) {
        if (page == nullptr || page->seeAlso() == nullptr) return nullptr;
        open(page, 1842);
        for (const auto& child : page->seeAlso()->children())
            if (auto* group = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); group != nullptr && group->name() == label) {
                if (group->button() != nullptr && !group->isExpanded()) QTest::mouseClick(group->button(), Qt::LeftButton);
                QApplication::processEvents();
                return group;
            }
        return nullptr;
    }
    static CPPPropVisHandler_Custom* entry(CPPPropVisHandler* group, const QString& name) {
        for (const auto& child : group->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->name() == name)
                return row;
        return nullptr;
    }
    static pages::CPPPropVisHandler_DefaultGraphicsTemplate* templateRow(CPPPropVisHandler* group) {
        for (const auto& child : group->children())
            if (auto* row = dynamic_cast<pages::CPPPropVisHandler_DefaultGraphicsTemplate*>(child.get())) return row;
        return nullptr;
    }
};

TEST_F(DisplayLinksProgramTest, ATablesDisplayLinkOpensThePerspectiveAtTables) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(pages::activeModelView(), nullptr) << "the sample opens with its diagram";
    CnubixPropPage* page = tablePage("ORDERS");
    ASSERT_NE(page, nullptr);
    CPPPropVisHandler_Custom* group = displayGroup(page, "Table Display Options");
    ASSERT_NE(group, nullptr);
    CPPPropVisHandler_Custom* display = entry(group, "Display");
    ASSERT_NE(display, nullptr);
    ASSERT_NE(entry(group, "Default Font and Color"), nullptr);
    ASSERT_NE(entry(group, "Diagram Display Options"), nullptr);
    ASSERT_NE(templateRow(group), nullptr);
    screenshot("program-table-display-links");

    pages::ownerMetaTypeList() = {type::relation};  // a stale path is replaced
    QWidget* link = &display->objectLink()->label();
    ASSERT_TRUE(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    QApplication::processEvents();
    CnubixPropPage* shown = bar().sheet()->activePage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dialogId(), 1768);
    EXPECT_EQ(shown->firstObject(), nbx::diagrams::NBXDisplayDefinition::currentPerspective(pages::activeModelView()));
    auto* tree = shown->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(tree->selectedItems().front()->text(0), "Table") << "the perspective opens at the type of the table";
    EXPECT_TRUE(pages::ownerMetaTypeList().empty()) << "the path is used once";
    screenshot("program-display-link-perspective");
}

TEST_F(DisplayLinksProgramTest, TheRelationPageOffersItsDisplayLinksAndTheTemplateChoiceUndoesInOneStep) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* relation = nullptr;
    std::vector<opf::object*> relations;
    opf::children_by_type(orders, relations, type::relation);
    if (relations.empty()) opf::children_by_type(tableNamed("CUSTOMER"), relations, type::relation);
    ASSERT_FALSE(relations.empty()) << "the sample has a relation";
    relation = relations.front();
    frame().SelectObjects(shell::singleObjectRequest({relation}));
    QApplication::processEvents();
    CnubixPropPage* page = bar().sheet()->pages().empty() ? nullptr : bar().sheet()->pages().front();
    ASSERT_NE(page, nullptr);
    bar().sheet()->setCurrentWidget(page);
    QApplication::processEvents();
    CPPPropVisHandler_Custom* group = displayGroup(page, "Relation Display Options");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(entry(group, "Display"), nullptr) << "a perspective lists no relations";
    CPPPropVisHandler_Custom* options = entry(group, "Diagram Display Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->objectLink()->pageTemplateId, 1755) << "the relation display options";
    ASSERT_NE(entry(group, "Default Font and Color"), nullptr);

    // The relation's template row: a choice is one step, undone as one.
    pages::CPPPropVisHandler_DefaultGraphicsTemplate* row = templateRow(group);
    ASSERT_NE(row, nullptr);
    QComboBox* combo = row->combo();
    ASSERT_TRUE(combo->isVisible());
    opf::object* before = nbx::NBXObject::referenceProp(relation, 1347);
    opf::object* other = nullptr;
    int otherAt = -1;
    {
        opf::transaction_object change(currentModel(), "Template");
        other = opf::framework::instance().create_object(type::relation_graphics_template, currentModel()->as_object());
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->set_property(opf::property_id::name, opf::string_property("Dashed")));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    // The list follows the model's templates when it opens.
    combo->showPopup();
    QApplication::processEvents();
    otherAt = combo->findText("Dashed");
    combo->hidePopup();
    ASSERT_GE(otherAt, 0) << "a template made after the page opened is offered";
    combo->setCurrentIndex(otherAt);
    emit combo->activated(otherAt);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(relation, 1347), other);
    EXPECT_EQ(lastUndoName(), "Change Default Graphics Template");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(relation, 1347), before);
    EXPECT_EQ(pages::comboSelectedData(*combo), before) << "the row shows the template again";
    for (QWidget* at = combo; at != nullptr; at = at->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(at)) scroll->ensureWidgetVisible(combo);
    QApplication::processEvents();
    screenshot("program-relation-display-links");
}

}  // namespace
}  // namespace qm::program

namespace qm::program {
namespace {

// The relation groups, the children pages' display links and the Children
// groups of the partitioning and materialized view pages, through the
// program's own explorer and property browser.
class SeeAlsoGroupsProgramTest : public DisplayLinksProgramTest {
protected:
    // The group of the page's See Also, opened as the user opens it.
    CPPPropVisHandler_Custom* openGroup(CnubixPropPage* page, const QString& label) {
        return displayGroup(page, label);
    }
    CnubixPropPage* tab(const QString& caption) { return shell::testing::activateSheetTab(*bar().sheet(), caption); }
    // Scrolls the page until the row shows, for the screenshot.
    static void reveal(CnubixPropPage* page, CPPPropVisHandler* row) {
        auto* scroll = page->findChild<QScrollArea*>();
        if (scroll != nullptr && row != nullptr && row->window() != nullptr) scroll->ensureWidgetVisible(row->window());
        QApplication::processEvents();
    }
};

TEST_F(SeeAlsoGroupsProgramTest, AChildRelationsLinkOfATableOpensTheRelationsPage) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Table", "CUSTOMER"});
    QApplication::processEvents();
    CnubixPropPage* page = bar().sheet()->activePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(bar().sheet()->tabText(0), "Table");
    CPPPropVisHandler_Custom* group = openGroup(page, "Child Relations");
    ASSERT_NE(group, nullptr) << "CUSTOMER is the parent of the sample's relation";
    ASSERT_FALSE(group->children().empty());
    auto* link = dynamic_cast<CPPPropVisHandler_Custom*>(group->children().front().get());
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->objectLink(), nullptr);
    opf::object* relation = link->linkedObject();
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(nbx::NBXRelationEdits::parentTable(relation), tableNamed("CUSTOMER"));
    reveal(page, link);
    screenshot("program-table-child-relations");
    QTest::mouseClick(&link->objectLink()->label(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar().sheet()->count() > 0 && bar().sheet()->tabText(0) == "Relation"; },
                                3000))
        << bar().sheet()->tabText(0).toStdString();
    ASSERT_NE(bar().sheet()->pages().front(), nullptr);
    EXPECT_EQ(bar().sheet()->pages().front()->firstObject(), relation);
    screenshot("program-child-relation-page");
}

TEST_F(SeeAlsoGroupsProgramTest, TheColumnsPageLinksToHowColumnsAreDrawnAndOpensThePerspectiveAtThem) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(pages::activeModelView(), nullptr) << "the sample opens with its diagram";
    clickObjectPath({"Table", "ORDERS"});
    auto* button = qobject_cast<shell::CExplorerButton*>(bar().pathButtons().back());
    ASSERT_NE(button, nullptr);
    chooseMenuEntry(button->menu(), "Column\tCtrl+Click (New)");
    QApplication::processEvents();
    ASSERT_TRUE(bar().isChildrenMode());
    CnubixPropPage* page = bar().sheet()->activePage();
    ASSERT_NE(page, nullptr);
    CPPPropVisHandler_Custom* group = displayGroup(page, "Column Display Options");
    ASSERT_NE(group, nullptr);
    QStringList entries;
    for (const auto& child : group->children()) entries << child->name();
    EXPECT_EQ(entries.mid(0, 2), (QStringList{"Display", "Default Font and Color"}));
    EXPECT_FALSE(entries.contains("Diagram Display Options")) << "the children page offers no diagram options";
    reveal(page, group->children().back().get());
    screenshot("program-children-page-display-links");

    CPPPropVisHandler_Custom* display = entry(group, "Display");
    ASSERT_NE(display, nullptr);
    QTest::mouseClick(&display->objectLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    CnubixPropPage* shown = bar().sheet()->activePage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dialogId(), 1768);
    auto* tree = shown->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(tree->selectedItems().front()->text(0), "Column") << "the perspective opens at the child type";
}

TEST_F(SeeAlsoGroupsProgramTest, ThePartitioningPagesChildrenGroupMakesAPartitionInOneStep) {
    start({examplePath("orders-oracle.nbx")});
    clickObjectPath({"Table", "ORDERS"});
    QApplication::processEvents();
    CnubixPropPage* page = tab("Partitioning");
    ASSERT_NE(page, nullptr);
    CPPPropVisHandler_Custom* children = openGroup(page, "Children");
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->children().size(), 1u);
    auto* partitions = dynamic_cast<CPPPropVisHandler_Custom*>(children->children().front().get());
    ASSERT_NE(partitions, nullptr);
    EXPECT_EQ(partitions->childType(), type::partition);
    ASSERT_TRUE(partitions->hasActionText("(Create)"));
    opf::object* orders = tableNamed("ORDERS");
    const auto count = [orders] { return opf::num_children_of_type(orders, type::partition); };
    const auto before = count();
    reveal(page, partitions);
    screenshot("program-partitioning-children");
    QTest::mouseClick(&partitions->actionLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(lastUndoName(), "Create Partition");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(count(), before);
}

TEST_F(SeeAlsoGroupsProgramTest, AMaterializedViewsPageListsItsChildrenByType) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* mview = make(type::materialized_view, currentModel()->as_object(), "MV_ORDERS");
    ASSERT_NE(mview, nullptr);
    clickObjectPath({"Materialized View", "MV_ORDERS"});
    QApplication::processEvents();
    CnubixPropPage* page = tab("View");
    ASSERT_NE(page, nullptr);
    CPPPropVisHandler_Custom* children = openGroup(page, "Children");
    ASSERT_NE(children, nullptr);
    QStringList types;
    for (const auto& child : children->children()) types << child->name();
    EXPECT_TRUE(types.contains("Columns")) << types.join(", ").toStdString();
    reveal(page, children->children().back().get());
    screenshot("program-mview-children");
}

}  // namespace
}  // namespace qm::program
