// See Also of the table, view and column pages in the real window: the
// child and parent tables and relations of a table or a view, each group
// in full-path order and never longer than ten links, following relations
// made and undone while the page shows; a column's links to how the active
// diagram draws it.

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "framework/display_links.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/key_constraint_members.h"
#include "nbx/key_members.h"
#include "nbx/meta_type_ids.h"
#include "nbx/relation_edits.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "relational/relational_pages.h"
#include "relational/views/view_pages.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;
namespace type = nbx::meta_type;

class TableSeeAlsoTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerViewPages();
        WindowTest::SetUp();
    }

    CnubixPropSheet& sheet() const { return *testing::sheetOf(frame()); }

    // Selects the objects as the explorer does and shows their first page.
    CnubixPropPage* show(const std::vector<opf::object*>& objects) {
        frame().SelectObjects(shell::singleObjectRequest({}));
        QApplication::processEvents();
        frame().SelectObjects(shell::singleObjectRequest(objects));
        QApplication::processEvents();
        CnubixPropPage* page = sheet().pages().empty() ? nullptr : sheet().pages().front();
        if (page != nullptr) {
            sheet().setCurrentWidget(page);
            QApplication::processEvents();
            if (auto* category = qobject_cast<widgets::FormCategory*>(page->control(1842));
                category != nullptr && !category->isExpanded())
                QTest::mouseClick(category->header(), Qt::LeftButton);
            QApplication::processEvents();
        }
        return page;
    }

    opf::object* make(std::uint32_t kind, opf::object* owner, const std::string& name) {
        opf::object* made = opf::framework::instance().create_object(kind, owner);
        EXPECT_NE(made, nullptr) << name;
        if (made != nullptr) {
            EXPECT_TRUE(made->set_property(opf::property_id::name, opf::string_property(name)));
        }
        return made;
    }
    // Tables (or views) under the model, in the order given.
    std::vector<opf::object*> makeAll(std::uint32_t kind, const std::vector<std::string>& names) {
        opf::transaction_object change(currentModel(), "Make");
        std::vector<opf::object*> made;
        for (const std::string& name : names) made.push_back(make(kind, currentModel()->as_object(), name));
        EXPECT_TRUE(change.commit());
        return made;
    }
    // A relation of the kind from the parent to the child, in one change.
    opf::object* relate(opf::object* parent, opf::object* child, const std::string& name,
                        std::uint32_t kind = type::relation) {
        opf::transaction_object change(currentModel(), "Relate " + name);
        opf::object* relation = make(kind, child, name);
        EXPECT_TRUE(relation != nullptr && nbx::NBXRelationEdits::setParentTable(relation, parent)) << name;
        EXPECT_TRUE(change.commit());
        return relation;
    }

    // The labels of See Also's groups, in order.
    static QStringList groups(CnubixPropPage* page) {
        QStringList out;
        if (page != nullptr && page->seeAlso() != nullptr)
            for (const auto& child : page->seeAlso()->children())
                if (dynamic_cast<CPPPropVisHandler_Custom*>(child.get()) != nullptr) out << child->name();
        return out;
    }
    static CPPPropVisHandler_Custom* group(CnubixPropPage* page, const QString& label) {
        if (page == nullptr || page->seeAlso() == nullptr) return nullptr;
        for (const auto& child : page->seeAlso()->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->name() == label)
                return row;
        return nullptr;
    }
    // The names of the objects a group links, in the order shown.
    static std::vector<std::string> linked(CnubixPropPage* page, const QString& label) {
        std::vector<std::string> out;
        CPPPropVisHandler_Custom* found = group(page, label);
        if (found == nullptr) return out;
        for (const auto& child : found->children())
            if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->objectLink())
                out.push_back(opf::object_name(row->linkedObject()));
        return out;
    }
    // The texts the group's links show.
    static QStringList texts(CnubixPropPage* page, const QString& label) {
        QStringList out;
        if (CPPPropVisHandler_Custom* found = group(page, label))
            for (const auto& child : found->children())
                if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->objectLink())
                    out << row->objectLink()->text();
        return out;
    }
    static QStringList relationGroupsOf(CnubixPropPage* page) {
        QStringList out;
        for (const QString& label : groups(page))
            if (label.startsWith("Child ") || label.startsWith("Parent ")) out << label;
        return out;
    }
};

// A table with two children and a parent, a child of it, a table in no
// relation, and a table with twelve children: what each table's page lists.
TEST_F(TableSeeAlsoTest, TheGroupsListTheTablesAndRelationsAtBothEndsInPathOrderAndAtMostTen) {
    start({examplePath("orders-postgresql.nbx")});
    // Made out of name order: the groups sort by path.
    const auto made = makeAll(type::table, {"HUB", "KID_B", "KID_A", "TOP", "LONE", "MANY"});
    opf::object* hub = made[0];
    relate(hub, made[1], "R_B");
    relate(hub, made[2], "R_A");
    relate(made[3], hub, "R_TOP");
    std::vector<std::string> twelve;
    for (int i = 12; i >= 1; --i) twelve.push_back(QString("C%1").arg(i, 2, 10, QChar('0')).toStdString());
    const auto children = makeAll(type::table, twelve);
    for (std::size_t i = 0; i < children.size(); ++i) relate(made[5], children[i], "M_" + twelve[i]);

    using names = std::vector<std::string>;
    struct Case {
        const char* what;
        opf::object* table;
        QStringList groups;
        names childTables, parentTables, childRelations, parentRelations;
    };
    const QStringList all{"Child Tables", "Parent Tables", "Child Relations", "Parent Relations"};
    const names ten{"C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09", "C10"};
    const Case cases[] = {
        {"two children and a parent", hub, all, {"KID_A", "KID_B"}, {"TOP"}, {"R_A", "R_B"}, {"R_TOP"}},
        {"a child", made[2], {"Parent Tables", "Parent Relations"}, {}, {"HUB"}, {}, {"R_A"}},
        {"a parent only", made[3], {"Child Tables", "Child Relations"}, {"HUB"}, {}, {"R_TOP"}, {}},
        {"in no relation", made[4], {}, {}, {}, {}, {}},
        {"twelve children: the first ten", made[5], {"Child Tables", "Child Relations"}, ten, {},
         {"M_C01", "M_C02", "M_C03", "M_C04", "M_C05", "M_C06", "M_C07", "M_C08", "M_C09", "M_C10"}, {}},
    };
    for (const Case& c : cases) {
        CnubixPropPage* page = show({c.table});
        ASSERT_NE(page, nullptr) << c.what;
        EXPECT_EQ(relationGroupsOf(page), c.groups) << c.what;
        EXPECT_EQ(linked(page, "Child Tables"), c.childTables) << c.what;
        EXPECT_EQ(linked(page, "Parent Tables"), c.parentTables) << c.what;
        EXPECT_EQ(linked(page, "Child Relations"), c.childRelations) << c.what;
        EXPECT_EQ(linked(page, "Parent Relations"), c.parentRelations) << c.what;
    }

    // The groups follow the Children group, before the display links; the
    // links show full paths.
    CnubixPropPage* page = show({hub});
    const QStringList shown = groups(page);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), "Children");
    EXPECT_EQ(shown.mid(1, 4), all);
    EXPECT_EQ(texts(page, "Child Relations"), (QStringList{"KID_A.R_A", "KID_B.R_B"}));
    if (CPPPropVisHandler_Custom* kids = group(page, "Child Tables")) {
        if (!kids->isExpanded()) QTest::mouseClick(kids->button(), Qt::LeftButton);
        QApplication::processEvents();
    }
    screenshot("table-see-also-relation-groups");
}

TEST_F(TableSeeAlsoTest, ARelationMadeOrUndoneWhileThePageShowsIsListedOrGoes) {
    start({examplePath("orders-postgresql.nbx")});
    const auto made = makeAll(type::table, {"HUB", "KID", "TOP"});
    opf::object* hub = made[0];
    CnubixPropPage* page = show({hub});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(relationGroupsOf(page).isEmpty());

    using names = std::vector<std::string>;
    struct Case {
        const char* what;
        opf::object* parent;
        opf::object* child;
        const char* relation;
        QString group;
        names tables;
    };
    const Case cases[] = {
        {"a child made", hub, made[1], "R_KID", "Child Tables", {"KID"}},
        {"a parent made", made[2], hub, "R_TOP", "Parent Tables", {"TOP"}},
    };
    for (const Case& c : cases) {
        relate(c.parent, c.child, c.relation);
        QApplication::processEvents();
        ASSERT_EQ(sheet().pages().front(), page) << c.what << ": the same page follows";
        EXPECT_EQ(linked(page, c.group), c.tables) << c.what;
        const QString relations = c.group.startsWith("Child") ? "Child Relations" : "Parent Relations";
        EXPECT_EQ(linked(page, relations), names{c.relation}) << c.what;
        testing::undoStep(*currentModel());
        QApplication::processEvents();
        EXPECT_EQ(group(page, c.group), nullptr) << c.what << ": undone";
        EXPECT_EQ(group(page, relations), nullptr) << c.what << ": undone";
        testing::redoStep(*currentModel());
        QApplication::processEvents();
        EXPECT_EQ(linked(page, c.group), c.tables) << c.what << ": redone";
    }
    screenshot("table-see-also-relation-made");
}

// The child table's page shows while its relation takes another parent
// table (or none), as an undo or a change made elsewhere does it: the parent
// groups follow at once, not at the next selection.
TEST_F(TableSeeAlsoTest, ARelationGivenAnotherParentIsFollowedByTheChildsParentGroups) {
    start({examplePath("orders-postgresql.nbx")});
    const auto made = makeAll(type::table, {"KID", "OLD_TOP", "NEW_TOP"});
    opf::object* relation = relate(made[1], made[0], "R_UP");
    CnubixPropPage* page = show({made[0]});
    ASSERT_NE(page, nullptr);
    using names = std::vector<std::string>;
    ASSERT_EQ(linked(page, "Parent Tables"), names{"OLD_TOP"});
    struct Case {
        const char* what;
        opf::object* parent;
        names parentTables;
        names parentRelations;
    };
    const Case cases[] = {
        {"another parent", made[2], {"NEW_TOP"}, {"R_UP"}},
        {"no parent", nullptr, {}, {"R_UP"}},
    };
    for (const Case& c : cases) {
        {
            opf::transaction_object change(currentModel(), "Change Relation's Parent Table");
            ASSERT_TRUE(nbx::NBXRelationEdits::setParentTable(relation, c.parent)) << c.what;
            ASSERT_TRUE(change.commit()) << c.what;
        }
        QApplication::processEvents();
        ASSERT_EQ(sheet().pages().front(), page) << c.what << ": the same page follows";
        EXPECT_EQ(linked(page, "Parent Tables"), c.parentTables) << c.what;
        EXPECT_EQ(linked(page, "Parent Relations"), c.parentRelations) << c.what;
        if (c.parent != nullptr) screenshot("table-see-also-new-parent");
        testing::undoStep(*currentModel());
        QApplication::processEvents();
        EXPECT_EQ(linked(page, "Parent Tables"), names{"OLD_TOP"}) << c.what << ": undone";
        testing::redoStep(*currentModel());
        QApplication::processEvents();
        EXPECT_EQ(linked(page, "Parent Tables"), c.parentTables) << c.what << ": redone";
        testing::undoStep(*currentModel());
        QApplication::processEvents();
    }
}

TEST_F(TableSeeAlsoTest, AViewListsItsChildAndParentViews) {
    start({examplePath("orders-postgresql.nbx")});
    const auto views = makeAll(type::view, {"V_HUB", "V_KID", "V_TOP"});
    relate(views[0], views[1], "VR_KID", type::view_relation);
    relate(views[2], views[0], "VR_TOP", type::view_relation);
    CnubixPropPage* page = show({views[0]});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(relationGroupsOf(page), (QStringList{"Child Views", "Parent Views", "Child Relations", "Parent Relations"}));
    EXPECT_EQ(linked(page, "Child Views"), std::vector<std::string>{"V_KID"});
    EXPECT_EQ(linked(page, "Parent Views"), std::vector<std::string>{"V_TOP"});
    EXPECT_EQ(linked(page, "Child Relations"), std::vector<std::string>{"VR_KID"});
    EXPECT_EQ(linked(page, "Parent Relations"), std::vector<std::string>{"VR_TOP"});
    screenshot("view-see-also-relation-groups");
}

// A column's page lists the keys and indexes that hold it, each group led by
// a link that makes a new one with the column, and the columns and relations
// at both ends of the relations it takes part in.
TEST_F(TableSeeAlsoTest, AColumnListsItsKeysIndexesAndTheColumnsAndRelationsAtBothEnds) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_TRUE(customer != nullptr && orders != nullptr) << "the sample's two related tables";
    opf::object* relation = orders->child_at(type::relation, 0);
    ASSERT_NE(relation, nullptr);
    const auto columnOf = [](opf::object* table, const char* name) -> opf::object* {
        for (std::size_t i = 0; i < table->num_children_of_type(type::column); ++i)
            if (opf::object_name(table->child_at(type::column, i)) == name) return table->child_at(type::column, i);
        return nullptr;
    };
    opf::object* key = columnOf(customer, "CUSTOMER_ID");
    opf::object* foreign = columnOf(orders, "CUSTOMER_CUSTOMER_ID");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(foreign, nullptr);
    opf::object* primary = nbx::NBXRelationEdits::primaryKey(customer);
    ASSERT_NE(primary, nullptr);
    const std::string relationName = opf::object_name(relation);

    using names = std::vector<std::string>;
    struct Case {
        const char* what;
        opf::object* column;
        names keys, childColumns, parentColumns, childRelations, parentRelations;
        names indexes;  // never the index that implements a key: the key is listed
    };
    const Case cases[] = {
        {"the parent's key column", key, {opf::object_name(primary)}, {"CUSTOMER_CUSTOMER_ID"}, {}, {relationName}, {},
         {}},
        {"the migrated column", foreign, {}, {}, {"CUSTOMER_ID"}, {}, {relationName}, {}},
    };
    ASSERT_NE(nbx::NBXKeyConstraintMembers::index(primary), nullptr) << "the sample's key has its index";
    for (const Case& c : cases) {
        CnubixPropPage* page = show({c.column});
        ASSERT_NE(page, nullptr) << c.what;
        const QStringList shown = groups(page);
        for (const char* label : {"Key Constraint Member", "Index Member"}) {
            CPPPropVisHandler_Custom* found = group(page, label);
            ASSERT_NE(found, nullptr) << c.what << ": " << label << " in " << shown.join(", ").toStdString();
            ASSERT_FALSE(found->children().empty()) << c.what << ": " << label;
            auto* create = dynamic_cast<CPPPropVisHandler_Custom*>(found->children().front().get());
            ASSERT_NE(create, nullptr) << c.what;
            EXPECT_TRUE(create->isCreateLinkRow()) << c.what << ": " << label << " starts with its create link";
        }
        EXPECT_TRUE(dynamic_cast<CPPPropVisHandler_Custom*>(group(page, "Key Constraint Member")->children().front().get())
                        ->hasActionText("Create Key Constraint and add Column"))
            << c.what;
        EXPECT_TRUE(dynamic_cast<CPPPropVisHandler_Custom*>(group(page, "Index Member")->children().front().get())
                        ->hasActionText("Create Index and add Column"))
            << c.what;
        EXPECT_EQ(linked(page, "Key Constraint Member"), c.keys) << c.what;
        EXPECT_EQ(linked(page, "Index Member"), c.indexes) << c.what;
        EXPECT_EQ(linked(page, "Child Columns"), c.childColumns) << c.what;
        EXPECT_EQ(linked(page, "Parent Columns"), c.parentColumns) << c.what;
        EXPECT_EQ(linked(page, "Child Relations"), c.childRelations) << c.what;
        EXPECT_EQ(linked(page, "Parent Relations"), c.parentRelations) << c.what;
        const int at = shown.indexOf("Key Constraint Member");
        EXPECT_EQ(shown.mid(at, 2), (QStringList{"Key Constraint Member", "Index Member"})) << c.what;
    }

    // The migrated column's create link makes an index of ORDERS holding it,
    // in one undoable change, and shows the new index.
    CnubixPropPage* page = show({foreign});
    ASSERT_NE(page, nullptr);
    CPPPropVisHandler_Custom* indexGroup = group(page, "Index Member");
    ASSERT_NE(indexGroup, nullptr);
    if (!indexGroup->isExpanded()) QTest::mouseClick(indexGroup->button(), Qt::LeftButton);
    QApplication::processEvents();
    screenshot("column-see-also-member-groups");
    auto* create = dynamic_cast<CPPPropVisHandler_Custom*>(indexGroup->children().front().get());
    ASSERT_TRUE(create != nullptr && create->actionLink() != nullptr);
    ASSERT_TRUE(create->actionLink()->label().isVisible());
    const std::size_t before = orders->num_children_of_type(type::index);
    QTest::mouseClick(&create->actionLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(orders->num_children_of_type(type::index), before + 1);
    opf::object* made = orders->child_at(type::index, before);
    EXPECT_EQ(lastUndoName(), "Create Index");
    std::vector<opf::object*> members;
    opf::children_by_type(made, members, type::index_member);
    ASSERT_EQ(members.size(), 1u) << "the column is the new index's member";
    ASSERT_EQ(frame().observedSelection().size(), 1u);
    EXPECT_EQ(frame().observedSelection().front(), made) << "the new index is shown";
    testing::undoStep(*currentModel());
    QApplication::processEvents();
    EXPECT_EQ(orders->num_children_of_type(type::index), before) << "one undo takes it back";
}

// Keys, indexes and relations made elsewhere while a column's page shows,
// then undone and redone: the column's groups follow each change at once,
// on the same page, not at the next selection.
TEST_F(TableSeeAlsoTest, AColumnsGroupsFollowKeysIndexesAndRelationsMadeWhileItShows) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_TRUE(customer != nullptr && orders != nullptr) << "the sample's two related tables";
    opf::object* column = nullptr;
    for (std::size_t i = 0; i < customer->num_children_of_type(type::column); ++i)
        if (opf::object_name(customer->child_at(type::column, i)) == "CUSTOMER_ID")
            column = customer->child_at(type::column, i);
    ASSERT_NE(column, nullptr);
    opf::object* relation = orders->child_at(type::relation, 0);
    ASSERT_NE(relation, nullptr);
    opf::object* kid = makeAll(type::table, {"KID"}).front();
    CnubixPropPage* page = show({column});
    ASSERT_NE(page, nullptr);

    using names = std::vector<std::string>;
    struct Case {
        const char* what;
        QString group;
        std::function<void()> change;
        std::string added;  // the object the change makes the group list
    };
    const auto made = [this](std::uint32_t kind, opf::object* owner, const std::string& name,
                             bool (*add)(opf::object*, opf::object*), opf::object* member) {
        opf::transaction_object change(currentModel(), "Make " + name);
        opf::object* part = make(kind, owner, name);
        ASSERT_TRUE(part != nullptr && add(part, member)) << name;
        ASSERT_TRUE(change.commit()) << name;
    };
    const std::string relationName = opf::object_name(relation);
    const Case cases[] = {
        {"a key holding it", "Key Constraint Member",
         [&] { made(type::key_constraint, customer, "AK_ID", &nbx::NBXKeyMembers::addKeyMember, column); }, "AK_ID"},
        {"an index holding it", "Index Member",
         [&] { made(type::index, customer, "IX_ID", &nbx::NBXKeyMembers::addIndexMember, column); }, "IX_ID"},
        {"a child table related", "Child Relations", [&] { relate(customer, kid, "R_KID"); }, "R_KID"},
    };
    for (const Case& c : cases) {
        const names before = linked(page, c.group);
        ASSERT_EQ(std::count(before.begin(), before.end(), c.added), 0) << c.what;
        c.change();
        QApplication::processEvents();
        ASSERT_EQ(sheet().pages().front(), page) << c.what << ": the same page follows";
        const names after = linked(page, c.group);
        EXPECT_EQ(after.size(), before.size() + 1) << c.what;
        EXPECT_EQ(std::count(after.begin(), after.end(), c.added), 1) << c.what;
        if (c.group == "Key Constraint Member") {
            if (CPPPropVisHandler_Custom* keys = group(page, c.group); keys != nullptr && !keys->isExpanded())
                QTest::mouseClick(keys->button(), Qt::LeftButton);
            QApplication::processEvents();
            screenshot("column-see-also-key-made");
        }
        testing::undoStep(*currentModel());
        QApplication::processEvents();
        EXPECT_EQ(linked(page, c.group), before) << c.what << ": undone";
        testing::redoStep(*currentModel());
        QApplication::processEvents();
        EXPECT_EQ(linked(page, c.group), after) << c.what << ": redone";
    }
    // The child relation's migrated column is listed, and goes with the relation.
    EXPECT_EQ(linked(page, "Child Relations"), (names{"R_KID", relationName})) << "in full-path order";
    EXPECT_EQ(linked(page, "Child Columns").size(), 2u);
    testing::undoStep(*currentModel());
    QApplication::processEvents();
    EXPECT_EQ(linked(page, "Child Columns"), names{"CUSTOMER_CUSTOMER_ID"});
}

TEST_F(TableSeeAlsoTest, AColumnLinksToHowTheActiveDiagramDrawsIt) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* column = orders->child_at(type::column, 0);
    ASSERT_NE(column, nullptr);
    // The sample's first diagram in the active window.
    opf::object* diagram = nullptr;
    std::vector<opf::object*> subsets;
    opf::children_by_type(currentModel()->as_object(), subsets, type::model_subset);
    for (opf::object* subset : subsets)
        if (diagram == nullptr) diagram = subset->child_at(type::diagram, 0);
    ASSERT_NE(diagram, nullptr);
    struct Case {
        const char* what;
        bool diagramShown;
        bool groupShown;
    };
    const Case cases[] = {{"no diagram", false, false}, {"a diagram", true, true}};
    for (const Case& c : cases) {
        frame().documents().closeAllDocuments();
        QApplication::processEvents();
        if (c.diagramShown) {
            ASSERT_NE(frame().documents().showModelViewDiagram(diagram), nullptr);
            QApplication::processEvents();
        }
        CnubixPropPage* page = show({column});
        ASSERT_NE(page, nullptr) << c.what;
        CPPPropVisHandler_Custom* options = group(page, "Column Display Options");
        EXPECT_EQ(options != nullptr, c.groupShown) << c.what << ": " << groups(page).join(", ").toStdString();
        if (options == nullptr) continue;
        QStringList entries;
        for (const auto& child : options->children()) entries << child->name();
        EXPECT_EQ(entries.mid(0, 3), (QStringList{"Display", "Default Font and Color", "Diagram Display Options"}))
            << c.what;
        const auto linkOf = [&](const QString& name) -> CPPPropVisHandler_Custom* {
            for (const auto& child : options->children())
                if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->name() == name)
                    return row;
            return nullptr;
        };
        ASSERT_NE(linkOf("Diagram Display Options"), nullptr);
        EXPECT_EQ(linkOf("Diagram Display Options")->linkedObject(), diagram);
        if (!options->isExpanded()) QTest::mouseClick(options->button(), Qt::LeftButton);
        QApplication::processEvents();
        screenshot("column-see-also-display-links");
    }
}

}  // namespace
}  // namespace qm::pages
