// A relation's line worked by its ends and its menu: an end dragged onto
// another table reconnects the relation (the key migrates anew), onto its own
// table it docks on the side it was dropped near or at that place along its
// side, onto nothing it changes nothing; "&Auto-Position" takes every
// hand-made place of the line away at once. Each is undone and redone.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "interaction_fixture.h"
#include "link_commands.h"
#include "link_components.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction::testing {
namespace {

class LineEnds : public InteractionTest {
protected:
    links::LinkComponent* line() const {
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* link = dynamic_cast<links::LinkComponent*>(item); link != nullptr && link->relation() != nullptr)
                return link;
        return nullptr;
    }
    opf::object* figure() const { return activeView()->canvas().drawableForComponent(line()); }
    opf::object* relation() const { return line() != nullptr ? line()->relation() : nullptr; }
    QPoint end(bool child) const {
        const auto& route = line()->route();
        const auto& p = child ? route.back() : route.front();
        return at(QPointF(p.x, p.y));
    }
    void selectLine() {
        const auto& route = line()->route();
        click(at(QPointF((route[0].x + route[1].x) / 2.0, (route[0].y + route[1].y) / 2.0)));
        ASSERT_TRUE(line()->isSelected());
    }
    QPoint middle() const {
        const auto& route = line()->route();
        return at(QPointF((route[0].x + route[1].x) / 2.0, (route[0].y + route[1].y) / 2.0));
    }
    std::vector<std::string> menuEntries(QMenu* menu) const {
        std::vector<std::string> out;
        if (menu != nullptr)
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) out.push_back(action->text().toStdString());
        return out;
    }
    // Sets the properties on the line's figure (a null value deletes one).
    void store(opf::object* o, const std::vector<std::pair<std::uint32_t, const opf::abstract_property*>>& values) {
        opf::transaction_object change(currentModel(), "Places");
        for (const auto& [id, value] : values)
            ASSERT_TRUE(value != nullptr ? o->set_property(id, *value) : o->delete_property(id)) << id;
        ASSERT_TRUE(change.commit());
        settle();
        currentModel()->clear_history();
    }
    // The diagram shows relation names, and the line's relation has one.
    void showRelationName() {
        const opf::bool_property yes(true);
        store(activeView()->modelView(), {{diagram_prop::display_rel_name, &yes}});
        if (opf::object_name(relation()).empty()) {
            const opf::string_property name(std::string("places"));
            store(relation(), {{1, &name}});
        }
    }
    QPointF boxPoint(const char* table, qreal dx, qreal dy) const {
        return boxNamed(table)->boxRect().topLeft() + QPointF(dx, dy);
    }
};

TEST(EndPlace, ADropNearASideDocksThereElseItKeepsItsPlaceAlongItsSide) {
    const QRectF box(0, 0, 200, 100);
    struct Case {
        QPointF drop;
        int side;
        std::optional<int> newSide;
        std::optional<int> position;
    };
    const Case cases[] = {
        {{100, 10}, 4, 3, {}},    // inside the top band
        {{100, 90}, 3, 4, {}},    // the bottom band
        {{10, 50}, 2, 1, {}},     // the left band
        {{190, 50}, 1, 2, {}},    // the right band
        {{100, 10}, 3, {}, 500},  // the side it has already: a place along it
        {{100, 50}, 1, {}, 500},  // the middle: along the left side, from the top
        {{50, 50}, 4, {}, 250},   // along the bottom, from the left
        {{100, 20}, 1, {}, 200},  // exactly 20 inside counts as inside
        {{5, 5}, 1, {}, 50},      // a corner docks on no new side
        {{100, 50}, 0, {}, {}},   // an end on no side stores nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.drop.x()) + "," + ::testing::PrintToString(c.drop.y()));
        const EndPlace place = endPlace(box, c.drop, c.side);
        EXPECT_EQ(place.newSide, c.newSide);
        EXPECT_EQ(place.position, c.position);
    }
}

TEST_F(LineEnds, TheParentEndDroppedOnAnotherTableReconnectsTheRelation) {
    open();
    selectLine();
    opf::object* r = relation();
    const std::string before = fileBytes();
    drag(end(false), at(boxPoint("PRODUCT", 60, 40)));
    settle();
    EXPECT_EQ(nbx::diagrams::NBXDiagramFigures::relationParentTable(r, false), tableNamed("PRODUCT"));
    std::string columns;
    for (opf::object* child : tableNamed("ORDERS")->children())
        if (child->type() == nbx::meta_type::column) columns += opf::object_name(child) + " ";
    EXPECT_NE(columns.find("PRODUCT_ID"), std::string::npos) << "the new parent's key migrated: " << columns;
    EXPECT_EQ(columns.find("CUSTOMER_ID"), std::string::npos) << "the old one went: " << columns;
    diagramScreenshot("interaction-line-reconnected");
    expectUndoAndRedo("Change Parent Table", before, fileBytes());
}

TEST_F(LineEnds, AnEndDroppedOnNothingChangesNothing) {
    open();
    selectLine();
    const std::string before = fileBytes();
    const auto route = line()->route();
    for (bool child : {false, true}) {
        drag(end(child), at({720, 560}));
        settle();
        EXPECT_TRUE(fileBytes() == before);
        EXPECT_FALSE(currentModel()->can_undo());
        EXPECT_EQ(line()->route().front().x, route.front().x) << "the line stays where it was";
        EXPECT_EQ(line()->route().back().y, route.back().y);
    }
}

TEST_F(LineEnds, AnEndDroppedOnItsOwnTableDocksOnASideOrAlongIt) {
    open();
    struct Case {
        bool child;
        const char* table;
        QPointF drop;  // from the box's top-left corner
        const char* undoName;
    };
    const Case cases[] = {
        {false, "CUSTOMER", {150, 8}, "Move Parent Endpoint Side"},
        {true, "ORDERS", {8, 40}, "Move Child Endpoint Side"},
        {false, "CUSTOMER", {150, 45}, "Move Parent Endpoint Position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        selectLine();
        const std::string before = fileBytes();
        drag(end(c.child), at(boxPoint(c.table, c.drop.x(), c.drop.y())));
        settle();
        ASSERT_EQ(currentModel()->undo_name(), c.undoName);
        expectUndoAndRedo(c.undoName, before, fileBytes());
    }
    diagramScreenshot("interaction-line-docked");
}

TEST_F(LineEnds, AutoPositionTakesEveryHandMadePlaceOfTheLineAway) {
    open();
    {
        opf::transaction_object places(currentModel(), "Places");
        ASSERT_TRUE(figure()->set_property(669, opf::int_property(1)));
        ASSERT_TRUE(figure()->set_property(553, nbx::point_property(nbx::OPFPoint{3, 250})));
        ASSERT_TRUE(figure()->set_property(668, nbx::point_property(nbx::OPFPoint{10, 20})));
        ASSERT_TRUE(places.commit());
    }
    settle();
    currentModel()->clear_history();
    selectLine();
    const std::string before = fileBytes();
    QMenu* menu = interaction().contextMenuAt(end(false) + QPoint(0, 0));
    ASSERT_NE(menu, nullptr);
    chooseMenuEntry(menu, "&Auto-Position");
    settle();
    for (std::uint32_t p : kHandMadeLineGeometry) EXPECT_FALSE(figure()->has_local_property(p)) << p;
    expectUndoAndRedo("Auto-Position Relation", before, fileBytes());
    // Nothing hand-made is left: the menu no longer offers it.
    menu = interaction().contextMenuAt(end(false));
    ASSERT_NE(menu, nullptr);
    for (QAction* entry : menu->actions()) EXPECT_NE(entry->text(), "&Auto-Position");
}

TEST_F(LineEnds, HideTakesATableOffTheDiagramWithItsLine) {
    open();
    QMenu* menu = interaction().contextMenuAt(namePoint("ORDERS"));
    ASSERT_NE(menu, nullptr);
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "&Hide");
    settle();
    EXPECT_EQ(boxNamed("ORDERS"), nullptr);
    EXPECT_EQ(line(), nullptr) << "its line goes with it";
    EXPECT_NE(tableNamed("ORDERS"), nullptr) << "the table stays in the model";
    expectUndoAndRedo("Hide Graphics", before, fileBytes());
    currentModel()->undo();
    settle();
    EXPECT_NE(boxNamed("ORDERS"), nullptr) << "undo brings the box back";
}

// "&Straighten Relation" is offered for a line that can run straight between
// boxes that overlap across it; where the diagram places the ends itself,
// only while an end keeps a stored place, and then it takes the line's own
// straightening away; elsewhere the stored places go and it keeps "Straighten".
TEST_F(LineEnds, StraightenRelationByHowTheDiagramPlacesItsEnds) {
    open();
    const nbx::point_property stored(nbx::OPFPoint{3, 250});
    const opf::bool_property yes(true);
    const nbx::point_property shift(nbx::OPFPoint{6, 6});
    const nbx::point_property below(nbx::OPFPoint{80, 420});
    const nbx::point_property apart(nbx::OPFPoint{900, 700});
    struct Case {
        const char* name;
        std::int16_t autoPosition;  // the diagram's "Auto Position Endpoints"
        const nbx::point_property* ordersAt;
        std::vector<std::pair<std::uint32_t, const opf::abstract_property*>> line;
        bool offered;
        bool changes;
        std::vector<std::uint32_t> kept;  // of 552, 553, 782, 783 afterwards
    };
    const Case cases[] = {
        {"placed by hand: the stored places go", 0, &below, {{553, &stored}, {552, &stored}}, true, true, {782}},
        {"placed by hand, boxes apart", 0, &apart, {{553, &stored}}, false, false, {553}},
        {"placed by the diagram, straightened", 1, &below, {{552, &stored}, {782, &yes}, {783, &shift}}, true, true,
         {552}},
        {"placed by the diagram, never straightened", 1, &below, {{552, &stored}}, true, false, {552}},
        {"placed by the diagram, nothing stored", 1, &below, {}, false, false, {}},
    };
    opf::object* diagram = activeView()->modelView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const opf::short_property option(c.autoPosition);
        store(diagram, {{diagram_prop::auto_position_endpoints, &option}});
        store(activeView()->canvas().drawableForComponent(boxNamed("ORDERS")),
              {{drawable_prop::top_left_point, c.ordersAt}});
        std::vector<std::pair<std::uint32_t, const opf::abstract_property*>> reset;
        for (std::uint32_t p : {552u, 553u, 782u, 783u}) reset.emplace_back(p, nullptr);
        store(figure(), reset);
        store(figure(), c.line);
        QMenu* menu = interaction().contextMenuAt(middle());
        const std::vector<std::string> entries = menuEntries(menu);
        const bool offered =
            std::find(entries.begin(), entries.end(), "&Straighten Relation") != entries.end();
        ASSERT_EQ(offered, c.offered);
        if (offered) {
            const std::string before = fileBytes();
            chooseMenuEntry(menu, "&Straighten Relation");
            settle();
            if (c.changes)
                expectUndoAndRedo("Straighten Relation", before, fileBytes());
            else
                EXPECT_FALSE(currentModel()->can_undo()) << "nothing to do leaves no change";
        }
        std::vector<std::uint32_t> kept;
        for (std::uint32_t p : {552u, 553u, 782u, 783u})
            if (figure()->has_local_property(p)) kept.push_back(p);
        EXPECT_EQ(kept, c.kept);
        if (c.changes && c.autoPosition == 0) diagramScreenshot("interaction-line-straightened");
    }
    EXPECT_TRUE(refusals.empty());
}

// A relation's label dragged off its place has a menu of its own: "&Reset
// Offset" puts it back in one change, and "&Go To" names the relation's
// tables; a label in its place has no menu.
TEST_F(LineEnds, ADraggedLabelIsPutBackByResetOffset) {
    open();
    showRelationName();
    auto labelPoint = [this] {
        const auto rect = line()->labelRect(links::LabelKind::Name);
        return rect ? at(line()->mapToScene(QPointF(rect->center()))) : QPoint(-1, -1);
    };
    ASSERT_NE(labelPoint(), QPoint(-1, -1)) << "the name is shown";
    EXPECT_EQ(interaction().contextMenuAt(labelPoint()), nullptr) << "a label in its place has no menu";

    const nbx::point_property dragged(nbx::OPFPoint{40, 60});
    store(figure(), {{548, &dragged}});
    QMenu* menu = interaction().contextMenuAt(labelPoint());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuEntries(menu), (std::vector<std::string>{"&Reset Offset", "&Go To"}));
    QMenu* goTo = menu->findChild<QMenu*>();
    ASSERT_NE(goTo, nullptr);
    EXPECT_EQ(menuEntries(goTo).size(), 2u) << "the parent and the child table";
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "&Reset Offset");
    settle();
    EXPECT_FALSE(figure()->has_local_property(548));
    expectUndoAndRedo("Reset Offset", before, fileBytes());

    // A label dragged under a box's name: the box keeps its own menu there.
    currentModel()->undo();
    settle();
    const QPointF label = line()->mapToScene(QPointF(line()->labelRect(links::LabelKind::Name)->center()));
    const QPointF inBox = activeView()->mapToScene(namePoint("PRODUCT"));
    const nbx::point_property under(nbx::OPFPoint{40 + int(inBox.x() - label.x()), 60 + int(inBox.y() - label.y())});
    store(figure(), {{548, &under}});
    ASSERT_TRUE(QRectF(*line()->labelRect(links::LabelKind::Name)).contains(line()->mapFromScene(inBox)))
        << "the label lies under the box";
    const std::vector<std::string> entries = menuEntries(interaction().contextMenuAt(at(inBox)));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "&Hide"), entries.end()) << ::testing::PrintToString(entries);
    EXPECT_EQ(std::find(entries.begin(), entries.end(), "&Reset Offset"), entries.end());
    EXPECT_TRUE(refusals.empty());
}

// A relation's label is dragged off its place with the pointer and let go:
// its new offset is one "Move Label" that undo takes back; dragged back to
// its place the offset goes (the label has no menu then); a press that does
// not go the drag distance, or a drag that Escape ends, changes nothing.
TEST_F(LineEnds, ALabelDraggedByThePointerKeepsItsNewPlace) {
    open();
    showRelationName();
    auto labelCentre = [this] {
        const auto rect = line()->labelRect(links::LabelKind::Name);
        return rect ? line()->mapToScene(QPointF(rect->center())) : QPointF(-1, -1);
    };
    ASSERT_NE(labelCentre(), QPointF(-1, -1)) << "the name is shown";
    auto stored = [this]() -> std::optional<QPoint> {
        if (!figure()->has_local_property(548)) return std::nullopt;
        const auto p = pointProperty(figure(), 548);
        return p ? std::optional<QPoint>(QPoint(p->x, p->y)) : std::nullopt;
    };
    struct Case {
        const char* what;
        std::optional<QPoint> from;  // the offset stored before
        QPoint by;                   // the drag, in diagram units
        bool escape;
        std::optional<QPoint> to;  // the offset stored after; nullopt: none
        bool changes;
    };
    const Case cases[] = {
        {"off its place", std::nullopt, {60, 45}, false, QPoint(60, 45), true},
        {"further on", QPoint(60, 45), {-20, 30}, false, QPoint(40, 75), true},
        {"back to its place", QPoint(40, 75), {-40, -75}, false, std::nullopt, true},
        {"less than the drag distance", QPoint(40, 75), {1, 0}, false, QPoint(40, 75), false},
        {"ended by Escape", QPoint(40, 75), {50, 50}, true, QPoint(40, 75), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.from) {
            const nbx::point_property offset(nbx::OPFPoint{c.from->x(), c.from->y()});
            store(figure(), {{548, &offset}});
        } else {
            store(figure(), {{548, nullptr}});
        }
        activeView()->canvas().clearSelection();
        settle();
        const QPointF start = labelCentre();
        const std::string before = fileBytes();
        QWidget* viewport = activeView()->viewport();
        const QPoint from = at(start);
        const QPoint to = at(start + QPointF(c.by));
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        EXPECT_TRUE(line()->isSelected()) << "the press takes the label's line";
        for (int i = 1; i <= 6; ++i) {
            const QPoint step = from + (to - from) * i / 6;
            QMouseEvent move(QEvent::MouseMove, step, viewport->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
        if (c.changes && !c.from) diagramScreenshot("interaction-label-dragged");
        if (c.escape) key(Qt::Key_Escape);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        settle();
        EXPECT_EQ(stored(), c.to);
        EXPECT_EQ(line()->isSelected(), true);
        if (!c.changes) {
            EXPECT_TRUE(fileBytes() == before) << "nothing changes";
            EXPECT_LT(QLineF(labelCentre(), start).length(), 1.0) << "the label stands where it stood";
            continue;
        }
        EXPECT_LT(QLineF(labelCentre(), start + QPointF(c.by)).length(), 1.5) << "the label follows the pointer";
        expectUndoAndRedo("Move Label", before, fileBytes());
        currentModel()->undo();
        settle();
        EXPECT_LT(QLineF(labelCentre(), start).length(), 1.0) << "undone, the label is back";
        currentModel()->redo();
        settle();
    }
    EXPECT_TRUE(refusals.empty());
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
