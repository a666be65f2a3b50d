// The components of lines and figures over a small model: a relation's line
// follows every change of its tables' figures, of its own figure and of the
// relation, undo and redo included, and takes the ends, styles and labels
// of the model's notation.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "link_fixture.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "opf/framework.h"

namespace qm::diagram::links::test {
namespace {

using Route = std::vector<Point>;

class LinkComponents : public ::testing::Test, public LinkFixture {
protected:
    void SetUp() override {
        parent = table("CUSTOMER", 0, 0);
        child = table("ORDER", 400, 0);
        rel = relation(parent, child, 1);
        settle();
        link = links.front();
    }
    opf::object* parent = nullptr;
    opf::object* child = nullptr;
    opf::object* rel = nullptr;
    LinkComponent* link = nullptr;
};

TEST_F(LinkComponents, ALineJoinsTheBoxesOfTheRelationsTables) {
    EXPECT_EQ(link->sourceSide(), PortSide::Right);
    EXPECT_EQ(link->targetSide(), PortSide::Left);
    // IDEF1X, non-identifying with a nullable key: a filled dot 5 outside
    // the child's box, a hollow diamond 12 outside the parent's.
    EXPECT_EQ(link->look().targetEndStyle, static_cast<int>(EndStyle::FilledDot));
    EXPECT_EQ(link->look().sourceEndStyle, static_cast<int>(EndStyle::HollowDiamond));
    EXPECT_EQ(link->route(), (Route{{172, 50}, {395, 50}}));
    EXPECT_EQ(canvas.componentForDrawable(link->drawable()), link);
}

struct MoveCase {
    const char* name;
    nbx::OPFPoint childAt;
    PortSide source;
    PortSide target;
    Point childEnd;
};

class LineFollowsAMovedBox : public LinkComponents, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LineFollowsAMovedBox, AndUndoAndRedoToo) {
    const Route before = link->route();
    change([&] {
        ASSERT_TRUE(
            figures[child]->set_property(drawable_prop::top_left_point, nbx::point_property(GetParam().childAt)));
    });
    EXPECT_EQ(link->sourceSide(), GetParam().source);
    EXPECT_EQ(link->targetSide(), GetParam().target);
    EXPECT_EQ(link->route().back(), GetParam().childEnd);
    ASSERT_TRUE(undo());
    EXPECT_EQ(link->route(), before) << "undone";
    ASSERT_TRUE(redo());
    EXPECT_EQ(link->route().back(), GetParam().childEnd) << "redone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineFollowsAMovedBox,
    ::testing::Values(MoveCase{"below", {0, 400}, PortSide::Bottom, PortSide::Top, {80, 395}},
                      MoveCase{"left", {-500, 20}, PortSide::Left, PortSide::Right, {-335, 70}},
                      MoveCase{"above_far_right", {900, -300}, PortSide::Right, PortSide::Left, {895, -250}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkComponents, AStoredSideAndAStoredPositionHoldWhateverTheGeometry) {
    change([&] {
        ASSERT_TRUE(link->drawable()->set_property(669, opf::int_property(3)));
        ASSERT_TRUE(link->drawable()->set_property(552, nbx::point_property(nbx::OPFPoint{3, 250})));
    });
    EXPECT_EQ(link->sourceSide(), PortSide::Top);
    EXPECT_EQ(link->route().front(), (Point{40, -12}));  // outside by the parent's diamond
    ASSERT_TRUE(undo());
    EXPECT_EQ(link->sourceSide(), PortSide::Right);
}

TEST_F(LinkComponents, TheRelationsKindAndTheNotationDecideTheEndsAndTheLine) {
    struct Case {
        const char* what;
        nbx::NBXModel::NOTATION notation;
        std::int16_t type;
        std::int16_t childOptionality;
        std::int16_t parentOptionality;
        EndStyle child;
        EndStyle parentEnd;
        int style;
    };
    const Case cases[] = {
        {"IDEF1X identifying", nbx::NBXModel::IDEF1X, 2, 1, 1, EndStyle::FilledDot, EndStyle::None, 0},
        {"IDEF1X non-identifying", nbx::NBXModel::IDEF1X, 1, 0, 0, EndStyle::FilledDot, EndStyle::HollowDiamond, 1},
        {"IE many optional", nbx::NBXModel::IE, 1, 0, 0, EndStyle::HollowDotCrowsFoot, EndStyle::HollowDotBar, 0},
        {"IE NOT NULL", nbx::NBXModel::IE, 1, 1, 1, EndStyle::BarCrowsFoot, EndStyle::TwoBars, 0},
        {"IE many to many", nbx::NBXModel::IE, 4, 0, 0, EndStyle::BarCrowsFoot, EndStyle::BarCrowsFoot, 0},
        {"Barker identifying", nbx::NBXModel::Barker, 2, 1, 1, EndStyle::BarCrowsFoot, EndStyle::None, 0},
        {"Barker child optional", nbx::NBXModel::Barker, 1, 0, 1, EndStyle::CrowsFoot, EndStyle::None, 1},
        {"UML", nbx::NBXModel::UML, 1, 0, 0, EndStyle::None, EndStyle::None, 0},
    };
    for (const Case& c : cases) {
        change([&] {
            ASSERT_TRUE(nbx::NBXModel::setNotation(m.root(), c.notation));
            ASSERT_TRUE(rel->set_property(kRelationType, opf::short_property(c.type)));
            ASSERT_TRUE(rel->set_property(kChildOptionality, opf::short_property(c.childOptionality)));
            ASSERT_TRUE(rel->set_property(kParentOptionality, opf::short_property(c.parentOptionality)));
            ASSERT_TRUE(rel->set_property(kParentCardinality, opf::short_property(0)));
        });
        EXPECT_EQ(link->look().targetEndStyle, static_cast<int>(c.child)) << c.what;
        EXPECT_EQ(link->look().sourceEndStyle, static_cast<int>(c.parentEnd)) << c.what;
        EXPECT_EQ(link->look().pen.style, c.style) << c.what;
        // The child end sits outside its box by its symbol's length.
        EXPECT_EQ(link->route().back().x, 400 - endLengthOf(c.child)) << c.what;
    }
}

TEST_F(LinkComponents, TheNameLabelFollowsTheRelationsNameAndTheDiagramsOption) {
    EXPECT_TRUE(link->labelText(LabelKind::Name).isEmpty()) << "names are not shown by default";
    change([&] { ASSERT_TRUE(diagram->set_property(diagram_prop::display_rel_name, opf::bool_property(true))); });
    EXPECT_EQ(link->labelText(LabelKind::Name), QStringLiteral("R_1"));
    change([&] { ASSERT_TRUE(rel->set_property(1, opf::string_property("PLACES"))); });
    EXPECT_EQ(link->labelText(LabelKind::Name), QStringLiteral("PLACES"));
    ASSERT_TRUE(link->labelRect(LabelKind::Name).has_value());
    ASSERT_TRUE(undo());
    EXPECT_EQ(link->labelText(LabelKind::Name), QStringLiteral("R_1"));
    ASSERT_TRUE(redo());
    EXPECT_EQ(link->labelText(LabelKind::Name), QStringLiteral("PLACES"));
    // A label offset the user dragged moves the label by as much.
    const QRect before = *link->labelRect(LabelKind::Name);
    change([&] { ASSERT_TRUE(link->drawable()->set_property(548, nbx::point_property(nbx::OPFPoint{10, -20}))); });
    EXPECT_EQ(link->labelRect(LabelKind::Name)->topLeft(), before.topLeft() + QPoint(10, -20));
}

TEST_F(LinkComponents, LabelsComeAndGoWithTheirTextsAndTheDiagramsOptions) {
    change([&] {
        ASSERT_TRUE(diagram->set_property(diagram_prop::display_rel_name, opf::bool_property(true)));
        ASSERT_TRUE(rel->set_property(kChildCardinality, opf::short_property(0)));  // one: "Z" in IDEF1X
    });
    EXPECT_FALSE(link->labelText(LabelKind::ChildCardinality).isEmpty());
    change([&] { ASSERT_TRUE(diagram->set_property(88, opf::bool_property(false))); });
    EXPECT_TRUE(link->labelText(LabelKind::ChildCardinality).isEmpty()) << "\"Display Rel Cardinality\" off";
    EXPECT_TRUE(link->labelText(LabelKind::ParentCardinality).isEmpty());
    ASSERT_TRUE(undo());
    EXPECT_FALSE(link->labelText(LabelKind::ChildCardinality).isEmpty());
    // An empty name takes the name label away.
    change([&] { ASSERT_TRUE(rel->set_property(1, opf::string_property(""))); });
    EXPECT_FALSE(link->labelRect(LabelKind::Name).has_value());
}

TEST_F(LinkComponents, AHighlightedLineTakesItsRolloverColour) {
    change([&] { ASSERT_TRUE(link->drawable()->set_property(1030, opf::int_property(0x0000FF))); });
    std::vector<QGraphicsItem*> redraw;
    link->collectHighlight(true, redraw, false);
    EXPECT_TRUE(link->look().highlighted);
    EXPECT_EQ(link->look().highlightColour, QColor(255, 0, 0));
    EXPECT_EQ(redraw, std::vector<QGraphicsItem*>{link});
    link->collectHighlight(false, redraw, false);
    EXPECT_FALSE(link->look().highlighted);
}

TEST_F(LinkComponents, DiagonalLinesAreStraightExceptForARecursiveRelation) {
    change([&] {
        ASSERT_TRUE(
            figures[child]->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{400, 300})));
    });
    EXPECT_EQ(link->route().size(), 4u);
    change([&] {
        ASSERT_TRUE(diagram->set_property(diagram_prop::draw_diagonal_relation_lines, opf::bool_property(true)));
    });
    EXPECT_EQ(link->route().size(), 2u);
    EXPECT_FALSE(link->look().orthogonal);
    ASSERT_TRUE(undo());
    EXPECT_EQ(link->route().size(), 4u);
}

TEST_F(LinkComponents, ADiagonalLineKeepsItsOwnVerticesUntilTheyAreDeleted) {
    change([&] {
        ASSERT_TRUE(diagram->set_property(diagram_prop::draw_diagonal_relation_lines, opf::bool_property(true)));
        opf::vector_property points;
        for (const nbx::OPFPoint& p :
             {nbx::OPFPoint{0, 0}, nbx::OPFPoint{250, 200}, nbx::OPFPoint{300, 10}, nbx::OPFPoint{0, 0}})
            points.push_back(new nbx::point_property(p));
        ASSERT_TRUE(link->drawable()->set_property(drawable_prop::object_points, points));
    });
    EXPECT_EQ(link->route(), (Route{{172, 50}, {250, 200}, {300, 10}, {395, 50}}));
    change([&] { ASSERT_TRUE(link->drawable()->delete_property(drawable_prop::object_points)); });
    EXPECT_EQ(link->route(), (Route{{172, 50}, {395, 50}})) << "reduced to its ends";
    ASSERT_TRUE(undo());
    EXPECT_EQ(link->route().size(), 4u);
}

TEST_F(LinkComponents, ADeletedLineFigureTakesItsComponentAway) {
    opf::object* figure = link->drawable();
    change([&] { ASSERT_TRUE(opf::framework::instance().delete_object(figure)); });
    EXPECT_EQ(controller.removed, std::vector<opf::object*>{figure});
}

TEST_F(LinkComponents, AHiddenLineFigureIsDroppedAndWatched) {
    opf::object* figure = link->drawable();
    change([&] { ASSERT_TRUE(figure->set_property(drawable_prop::not_displayed, opf::bool_property(true))); });
    EXPECT_EQ(controller.removed, std::vector<opf::object*>{figure});
    EXPECT_EQ(controller.watched, std::vector<opf::object*>{figure});
}

TEST_F(LinkComponents, ShapesAreDrawnFromTheirPoints) {
    struct Case {
        std::uint32_t type;
        std::vector<nbx::OPFPoint> points;
        bool made;
        QRectF covers;  // within the item's bounds
    };
    const Case cases[] = {
        {type::rectangle, {{10, 10}, {110, 10}, {110, 60}, {10, 60}}, true, QRectF(10, 10, 100, 50)},
        {type::ellipse, {{10, 10}, {110, 60}}, true, QRectF(10, 10, 100, 50)},
        {type::polyline, {{0, 0}, {50, 50}, {100, 0}}, true, QRectF(0, 0, 100, 50)},
        {type::image, {{0, 0}}, false, QRectF()},
    };
    for (const Case& c : cases) {
        opf::object* figure = m.create(c.type, diagram);
        ASSERT_NE(figure, nullptr) << c.type;
        opf::vector_property points;
        for (const nbx::OPFPoint& p : c.points) points.push_back(new nbx::point_property(p));
        ASSERT_TRUE(m.set(figure, drawable_prop::object_points, points)) << c.type;
        m.commit();
        QGraphicsItem* item = createLinkOrFigureComponent(figure, &controller);
        EXPECT_EQ(item != nullptr, c.made) << c.type;
        if (item == nullptr) continue;
        auto* shape = dynamic_cast<ShapeComponent*>(item);
        ASSERT_NE(shape, nullptr);
        canvas.addItem(item);
        shape->setDrawable(figure);
        EXPECT_TRUE(shape->boundingRect().contains(c.covers)) << c.type;
    }
}

}  // namespace
}  // namespace qm::diagram::links::test

namespace qm::diagram::links::test {
namespace {

// A model closed under an open diagram takes every object with it: the lines
// stay on the canvas, reaching for none of them, until the window goes.
TEST(LinkComponentsModelClose, LinesOutliveTheirClosedModel) {
    auto fixture = std::make_unique<LinkFixture>();
    opf::object* parent = fixture->table("A", 0, 0);
    opf::object* child = fixture->table("B", 300, 0);
    fixture->relation(parent, child, 1);
    fixture->settle();
    ASSERT_EQ(fixture->links.front()->route().size(), 2u);
    // The canvas outlives the model here.
    auto canvas = std::make_unique<CnubixModel>();
    LinkComponent* link = nullptr;
    {
        nbx_test::object_test_model m;
        opf::object* subset = m.create(type::model_subset, nullptr, "S");
        opf::object* diagram = m.create(type::diagram, subset, "D");
        opf::object* a = m.create(type::table, nullptr, "A");
        opf::object* b = m.create(type::table, nullptr, "B");
        opf::object* r = m.create(type::relation, b, "R");
        ASSERT_TRUE(m.set(r, kParentTable, opf::reference_property(a)));
        opf::object* figure = m.create(type::relation_graphics, diagram);
        ASSERT_TRUE(m.set(figure, drawable_prop::model_object, opf::reference_property(r)));
        m.commit();
        canvas->attachModelView(diagram);
        link = dynamic_cast<LinkComponent*>(createLinkOrFigureComponent(figure, &fixture->controller));
        canvas->addItem(link);
        link->setDrawable(figure);
        ASSERT_EQ(link->relation(), r);
    }
    EXPECT_EQ(link->relation(), nullptr);
    canvas.reset();  // reaches no object of the closed model
}

}  // namespace
}  // namespace qm::diagram::links::test

namespace qm::diagram::links::test {
namespace {

class MoreLinkComponents : public ::testing::Test, public LinkFixture {};

TEST_F(MoreLinkComponents, ARecursiveRelationLoopsOrthogonallyEvenWithDiagonalLines) {
    opf::object* t = table("EMPLOYEE", 100, 100, 200, 100);
    change([&] {
        ASSERT_TRUE(diagram->set_property(diagram_prop::draw_diagonal_relation_lines, opf::bool_property(true)));
    });
    relation(t, t, 1);
    settle();
    LinkComponent* loop = links.front();
    EXPECT_TRUE(loop->look().orthogonal);
    EXPECT_EQ(loop->sourceSide(), PortSide::Bottom);
    EXPECT_EQ(loop->targetSide(), PortSide::Right);
    ASSERT_EQ(loop->route().size(), 5u);
    // The parent end at the bottom, 25 from the right, outside by its diamond.
    EXPECT_EQ(loop->route().front(), (Point{275, 212}));
    EXPECT_EQ(loop->route().back(), (Point{305, 175}));
}

TEST_F(MoreLinkComponents, StraightenedEndsRunLevelWithTheOverlap) {
    opf::object* a = table("A", 0, 0, 100, 100);
    opf::object* b = table("B", 300, 50, 100, 100);
    relation(a, b, 1);
    settle();
    EXPECT_EQ(links.front()->route().size(), 4u) << "centred ends, a bent line";
    change([&] { ASSERT_TRUE(diagram->set_property(diagram_prop::auto_position_endpoints, opf::short_property(1))); });
    ASSERT_EQ(links.front()->route().size(), 2u);
    EXPECT_EQ(links.front()->route().front().y, 75);
    EXPECT_EQ(links.front()->route().back().y, 75);
    ASSERT_TRUE(undo());
    EXPECT_EQ(links.front()->route().size(), 4u);
}

TEST_F(MoreLinkComponents, TrackedEndsFollowTheKeyRows) {
    opf::object* a = table("A", 0, 0, 100, 200);
    opf::object* b = table("B", 400, 0, 100, 200);
    opf::object* r = relation(a, b, 1);
    opf::object* pk = m.create(type::column, a, "A_ID");
    opf::object* fk = m.create(type::column, b, "A_ID");
    opf::object* pair = m.create(type::member, r);
    ASSERT_TRUE(m.set(pair, 323, opf::reference_property(pk)));
    ASSERT_TRUE(m.set(pair, 324, opf::reference_property(fk)));
    ASSERT_TRUE(m.set(diagram, diagram_prop::auto_position_endpoints, opf::short_property(2)));
    m.commit();
    boxes[a]->keyRows[static_cast<std::int32_t>(pk->id())] = QRect(0, 20, 100, 16);
    boxes[b]->keyRows[static_cast<std::int32_t>(fk->id())] = QRect(0, 150, 100, 16);
    links.front()->refresh();
    LinkRouting::of(canvas).linkChanged(links.front());
    settle();
    const Route& route = links.front()->route();
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front().y, 28) << "level with the parent's key row";
    EXPECT_EQ(route.back().y, 158) << "level with the child's key row";
    // Moving the child box keeps its end on the row.
    change([&] {
        ASSERT_TRUE(
            figures[b]->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{400, 40})));
    });
    EXPECT_EQ(links.front()->route().back().y, 198);
}

TEST_F(MoreLinkComponents, ACategorySymbolTakesTheShapeOfItsNotation) {
    opf::object* super = m.create(type::table, nullptr, "PARTY");
    opf::object* category = m.create(type::category, super, "C");
    ASSERT_NE(category, nullptr);
    opf::object* figure = m.create(325, diagram);
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(m.set(figure, drawable_prop::model_object, opf::reference_property(category)));
    ASSERT_TRUE(m.set(figure, drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{100, 100})));
    m.commit();
    auto* symbol = dynamic_cast<CategorySymbolComponent*>(createLinkOrFigureComponent(figure, &controller));
    ASSERT_NE(symbol, nullptr);
    canvas.addItem(symbol);
    symbol->setDrawable(figure);
    canvas.registerComponent(symbol, figure);
    DrawablePropertyMap::instance().applyDrawable(figure, *symbol);
    canvas.layoutPendingBoxes();
    EXPECT_EQ(symbol->boxRect(), QRectF(100, 100, 50, 25));
    change([&] { ASSERT_TRUE(category->set_property(1258, opf::bool_property(true))); });
    EXPECT_EQ(symbol->boxRect(), QRectF(100, 100, 50, 33)) << "complete in IDEF1X: a second bar";
    ASSERT_TRUE(undo());
    EXPECT_EQ(symbol->boxRect(), QRectF(100, 100, 50, 25));
    // A category line below the symbol's figure is asked for with the symbol.
    opf::object* line = m.create(323, figure);
    ASSERT_NE(line, nullptr);
    m.commit();
    controller.requested.clear();
    symbol->setDrawable(figure);
    EXPECT_EQ(controller.requested, std::vector<opf::object*>{line});
    // A discriminator shows its column's name.
    opf::object* column = m.create(type::column, super, "KIND");
    m.commit();
    change([&] { ASSERT_TRUE(category->set_property(1265, opf::reference_property(column))); });
    EXPECT_EQ(symbol->discriminatorText(), QStringLiteral("KIND"));
    change([&] { ASSERT_TRUE(column->set_property(1, opf::string_property("PARTY_KIND"))); });
    EXPECT_EQ(symbol->discriminatorText(), QStringLiteral("PARTY_KIND"));
}

}  // namespace
}  // namespace qm::diagram::links::test

namespace qm::diagram::links::test {
namespace {

class Notes : public ::testing::Test, public LinkFixture {
protected:
    template <typename T>
    T* place(opf::object* figure) {
        auto* item = dynamic_cast<T*>(createLinkOrFigureComponent(figure, &controller));
        EXPECT_NE(item, nullptr);
        canvas.registerComponent(item, figure);
        canvas.addItem(item);
        item->setDrawable(figure);
        DrawablePropertyMap::instance().applyDrawable(figure, *item);
        settle();
        return item;
    }
};

TEST_F(Notes, ATopLevelNoteShowsItsTextInABoxOfItsOwn) {
    opf::object* figure = m.create(type::diagram_note, diagram);
    ASSERT_TRUE(m.set(figure, drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{20, 30})));
    ASSERT_TRUE(m.set(figure, 1109, opf::string_property("Orders are kept ten years.")));
    m.commit();
    auto* note = place<NoteComponent>(figure);
    EXPECT_FALSE(note->attached());
    EXPECT_EQ(note->plainText(), QStringLiteral("Orders are kept ten years."));
    EXPECT_EQ(note->boxRect().topLeft(), QPointF(20, 30));
    EXPECT_EQ(note->boxRect().width(), 200) << "a new note without a size is 200 wide";
    change([&] { ASSERT_TRUE(figure->set_property(1109, opf::string_property("Kept five years."))); });
    EXPECT_EQ(note->plainText(), QStringLiteral("Kept five years."));
    ASSERT_TRUE(undo());
    EXPECT_EQ(note->plainText(), QStringLiteral("Orders are kept ten years."));
}

TEST_F(Notes, AnAttachedNoteStandsBesideItsBoxFollowsItAndIsJoinedByALightningLink) {
    opf::object* t = table("ORDER", 100, 100, 160, 100);
    opf::object* note = m.create(type::diagram_note, figures[t]);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(m.set(note, drawable_prop::width, opf::int_property(120)));
    ASSERT_TRUE(m.set(note, drawable_prop::height, opf::int_property(60)));
    ASSERT_TRUE(m.set(note, drawable_prop::note_offset, nbx::point_property(nbx::OPFPoint{0, 20})));
    opf::object* noteLink = m.create(type::diagram_note_relation, note);
    ASSERT_NE(noteLink, nullptr);
    m.commit();
    auto* noteBox = place<NoteComponent>(note);
    ASSERT_TRUE(noteBox->attached());
    EXPECT_NE(std::find(controller.requested.begin(), controller.requested.end(), noteLink), controller.requested.end())
        << "the note asks for its link";
    // 100 right of the box, moved by the note's offset.
    EXPECT_EQ(noteBox->boxRect(), QRectF(360, 120, 120, 60));
    auto* link = place<LinkComponent>(noteLink);
    EXPECT_EQ(link->kind(), LinkKind::NoteLink);
    EXPECT_TRUE(link->look().lightning);
    EXPECT_EQ(link->sourceSide(), PortSide::Right) << "leaves the box on its right";
    EXPECT_EQ(link->targetSide(), PortSide::Left) << "enters the note on its left";
    // The box moves: the note keeps its place beside it, the link follows.
    change([&] {
        ASSERT_TRUE(
            figures[t]->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{0, 300})));
    });
    EXPECT_EQ(noteBox->boxRect().topLeft(), QPointF(260, 320));
    ASSERT_GE(link->route().size(), 2u);
    EXPECT_EQ(link->route().front(), (Point{160, 350}));
    EXPECT_EQ(link->route().back(), (Point{260, 350}));
    ASSERT_TRUE(undo());
    EXPECT_EQ(noteBox->boxRect().topLeft(), QPointF(360, 120));
}

}  // namespace
}  // namespace qm::diagram::links::test

namespace qm::diagram::links::test {
namespace {

// A note's rich text is drawn with its formatting; what a damaged or
// unknown part holds never shows as control words.
class NoteText : public ::testing::Test, public LinkFixture {};

TEST_F(NoteText, RichTextShowsItsWordsAndItsFormatting) {
    struct Case {
        const char* stored;
        const char* words;
        const char* boldWord;      // a word drawn in bold; null: none
        const char* centredBlock;  // a paragraph drawn centred; null: none
        bool bullet;               // the first paragraph is a bullet item
    };
    const Case cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Kept ten years.\par Then archived.})",
         "Kept ten years.\nThen archived.", nullptr, nullptr, false},
        {R"({\rtf1{\*\generator X;}Braces \{ and \} and a \\ backslash})", "Braces { and } and a \\ backslash",
         nullptr, nullptr, false},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}\b Bold\b0  plain})", "Bold plain", "Bold", nullptr, false},
        {R"({\rtf1\qc Centred\par\pard Left})", "Centred\nLeft", nullptr, "Centred", false},
        {R"({\rtf1{\pntext\'B7\tab}{\*\pn\pnlvlblt}Item\par})", "Item", nullptr, nullptr, true},
        {"{\\rtf1}", "", nullptr, nullptr, false},
        {"{\\rtf1 Cut sh", "Cut sh", nullptr, nullptr, false},
        {"Plain <b>words</b>", "Plain <b>words</b>", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        opf::object* figure = m.create(type::diagram_note, diagram);
        ASSERT_TRUE(m.set(figure, 1109, opf::string_property(c.stored)));
        m.commit();
        auto* note = dynamic_cast<NoteComponent*>(createLinkOrFigureComponent(figure, &controller));
        ASSERT_NE(note, nullptr);
        canvas.registerComponent(note, figure);
        canvas.addItem(note);
        note->setDrawable(figure);
        settle();
        const QTextDocument& text = note->textDocument();
        EXPECT_EQ(text.toPlainText().trimmed(), QString::fromLatin1(c.words).trimmed()) << c.stored;
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment piece = it.fragment();
                const bool bold = piece.charFormat().fontWeight() >= QFont::Bold;
                const bool shouldBe = c.boldWord != nullptr && piece.text().trimmed() == QLatin1String(c.boldWord);
                EXPECT_EQ(bold, shouldBe) << c.stored << ": " << piece.text().toStdString();
            }
            const bool centred = (block.blockFormat().alignment() & Qt::AlignHCenter) != 0;
            EXPECT_EQ(centred, c.centredBlock != nullptr && block.text() == QLatin1String(c.centredBlock))
                << c.stored << ": " << block.text().toStdString();
        }
        EXPECT_EQ(text.begin().textList() != nullptr, c.bullet) << c.stored;
    }
}

}  // namespace
}  // namespace qm::diagram::links::test

namespace qm::diagram::links::test {
namespace {

class Shapes : public ::testing::Test, public LinkFixture {};

TEST_F(Shapes, AShapeFollowsItsPointsAndTheirUndo) {
    opf::object* figure = m.create(type::polygon, diagram);
    const auto pointsOf = [](std::initializer_list<nbx::OPFPoint> list) {
        opf::vector_property points;
        for (const nbx::OPFPoint& p : list) points.push_back(new nbx::point_property(p));
        return points;
    };
    ASSERT_TRUE(m.set(figure, drawable_prop::object_points, pointsOf({{0, 0}, {100, 0}, {50, 80}})));
    m.commit();
    auto* shape = dynamic_cast<ShapeComponent*>(createLinkOrFigureComponent(figure, &controller));
    ASSERT_NE(shape, nullptr);
    canvas.registerComponent(shape, figure);
    canvas.addItem(shape);
    shape->setDrawable(figure);
    EXPECT_EQ(shape->points().size(), 3u);
    EXPECT_FALSE(shape->canDeleteVertex()) << "a polygon keeps three vertices";
    change([&] {
        ASSERT_TRUE(
            figure->set_property(drawable_prop::object_points, pointsOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})));
    });
    EXPECT_EQ(shape->points(), (std::vector<Point>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_TRUE(shape->canDeleteVertex());
    ASSERT_TRUE(undo());
    EXPECT_EQ(shape->points(), (std::vector<Point>{{0, 0}, {100, 0}, {50, 80}}));
}

// A picture drawn from its Image Data: at its first point, or, made
// without points, at the diagram's origin; painted either way.
TEST_F(Shapes, APictureIsDrawnAtItsFirstPointOrWithoutPointsAtTheOrigin) {
    QImage picture(24, 12, QImage::Format_ARGB32);
    picture.fill(QColor(220, 20, 20));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    struct Case {
        const char* what;
        std::vector<nbx::OPFPoint> points;
        QPointF at;
    };
    const Case cases[] = {{"with a point", {{40, 30}}, QPointF(40, 30)}, {"without points", {}, QPointF(0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* figure = m.create(type::image, diagram);
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(m.set(figure, 211, nbx::binary_property(nbx::NBXBinary(static_cast<std::int32_t>(png.size()),
                                                                          png.constData()))));
        if (!c.points.empty()) {
            opf::vector_property points;
            for (const nbx::OPFPoint& p : c.points) points.push_back(new nbx::point_property(p));
            ASSERT_TRUE(m.set(figure, drawable_prop::object_points, points));
        }
        m.commit();
        auto* shape = dynamic_cast<ShapeComponent*>(createLinkOrFigureComponent(figure, &controller));
        ASSERT_NE(shape, nullptr) << "a picture with its data gets its component";
        canvas.registerComponent(shape, figure);
        canvas.addItem(shape);
        shape->setDrawable(figure);
        EXPECT_TRUE(shape->boundingRect().contains(QRectF(c.at, QSizeF(24, 12))));
        QImage drawn(200, 120, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        shape->paint(&painter, nullptr, nullptr);
        painter.end();
        EXPECT_EQ(drawn.pixelColor((c.at + QPointF(12, 6)).toPoint()), QColor(220, 20, 20)) << "the picture is drawn";
        EXPECT_EQ(drawn.pixelColor((c.at + QPointF(30, 6)).toPoint()), QColor(Qt::white)) << "as large as it is";
    }
}

}  // namespace
}  // namespace qm::diagram::links::test
