// Diagrams: their perspectives, adding and removing the figure of a model
// object, the settings that follow the notation, the routing that follows
// the line style, and the picture the host makes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "domain_framework.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/semantic.h"

namespace {

using nbx::diagrams::NBXDisplayedTypeOwner;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

struct Diagram : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        diagram = m.create(type::diagram, subset, "D");
        ASSERT_NE(diagram, nullptr);
        table = m.create(type::table, nullptr, "T");
        column = m.create(type::column, table, "C");
    }
    std::vector<opf::object*> perspectives() const {
        std::vector<opf::object*> out;
        opf::children_by_type(diagram, out, type::perspective);
        return out;
    }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    opf::object* table = nullptr;
    opf::object* column = nullptr;
};

TEST_F(Diagram, ANewDiagramShowsThroughItsDefaultPerspective) {
    // Without templates added to every diagram, "Default" is its only one.
    std::vector<opf::object*> templates;
    opf::children_by_type(m.root(), templates, type::perspective_template);
    for (opf::object* t : templates) ASSERT_TRUE(m.set(t, 1150, opf::bool_property(false)));
    diagram = m.create(type::diagram, subset, "D1");
    ASSERT_NE(diagram, nullptr);
    const std::vector<opf::object*> own = perspectives();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(opf::value_of<std::string>(*own[0], 1), "Default");
    EXPECT_EQ(NBXModelView::currentDisplayOptions(diagram), own[0]);
    EXPECT_EQ(NBXModelView::subset(diagram), subset);
    EXPECT_TRUE(NBXModelView::isModelView(diagram));
    EXPECT_FALSE(diagram->has_property(NBXModelView::z_order));
}

TEST_F(Diagram, AddingAnObjectMakesItsFigureOnceThroughThePerspective) {
    bool created = false;
    opf::object* figure = NBXModelView::addObjectDrawable(diagram, table, &created);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(created);
    opf::object* entry =
        NBXDisplayedTypeOwner::displayedType(NBXModelView::currentDisplayOptions(diagram), type::table);
    ASSERT_NE(entry, nullptr) << "the perspective shows tables now";
    EXPECT_EQ(NBXDrawable::displayedType(figure), entry);
    EXPECT_TRUE(NBXModelView::displayObject(diagram, type::table));
    EXPECT_TRUE(NBXModelView::displayObject(diagram, type::internal_table)) << "internal types count as public ones";
    EXPECT_EQ(NBXModelView::addObjectDrawable(diagram, table, &created), figure);
    EXPECT_FALSE(created);
    std::vector<opf::object*> found;
    NBXModelView::modelObjectDrawables(diagram, found);
    EXPECT_EQ(found, std::vector<opf::object*>{figure});
    EXPECT_TRUE(NBXModelView::removeObjectDrawable(diagram, table));
    EXPECT_FALSE(NBXModelView::removeObjectDrawable(diagram, table)) << "no figure to remove";
}

TEST_F(Diagram, SwitchingThePerspectiveRebuildsWhatFiguresShow) {
    opf::object* first = NBXModelView::currentDisplayOptions(diagram);
    opf::object* figure = NBXModelView::addObjectDrawable(diagram, table, nullptr);
    ASSERT_NE(figure, nullptr);
    opf::object* first_tables = NBXDisplayedTypeOwner::displayedType(first, type::table);
    ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(first_tables, type::column));
    m.begin();
    ASSERT_TRUE(NBXDisplayedTypeOwner::applyDisplayedType(table, true, first_tables, figure));
    ASSERT_NE(NBXDrawable::findObjectDrawable(diagram, column), nullptr) << "the column row is shown";

    opf::object* second = m.create(type::perspective, diagram);
    // Not the entries it inherits from a template: a table entry of its own, without columns.
    std::vector<opf::object*> parents;
    second->inherits_from_list(parents);
    for (opf::object* parent : parents) ASSERT_TRUE(second->cancel_inherits_from(parent));
    ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(second, type::table));
    ASSERT_TRUE(m.set(diagram, NBXModelView::displayed_contents, opf::reference_property(second)));
    EXPECT_EQ(NBXDrawable::displayedType(figure), NBXDisplayedTypeOwner::displayedType(second, type::table));
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, column), nullptr) << "the new entry shows no columns";

    ASSERT_TRUE(m.set(diagram, NBXModelView::displayed_contents, opf::reference_property(first)));
    EXPECT_NE(NBXDrawable::findObjectDrawable(diagram, column), nullptr) << "and the old one shows them again";
    EXPECT_EQ(NBXModelView::columnDisplayOptions(diagram), NBXDisplayedTypeOwner::displayedType(first_tables, 7));
    EXPECT_TRUE(NBXModelView::logicalColumnSort(diagram));
    EXPECT_FALSE(NBXModelView::displayAlphabetically(diagram));
    EXPECT_FALSE(NBXModelView::displayLeafOrder(diagram)) << "\"Top Level Only\" reads true unless set";
    ASSERT_TRUE(m.set(NBXModelView::columnDisplayOptions(diagram), 1221, opf::bool_property(false)));
    EXPECT_TRUE(NBXModelView::displayLeafOrder(diagram));
}

TEST_F(Diagram, DeletingTheCurrentPerspectiveLeavesTheLastOtherOneCurrent) {
    opf::object* a = m.create(type::perspective, diagram);
    opf::object* b = m.create(type::perspective, diagram);
    opf::object* c = m.create(type::perspective, diagram);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(diagram->delete_property(NBXModelView::displayed_contents));
    EXPECT_EQ(NBXModelView::currentDisplayOptions(diagram), c);
    (void)a;
    (void)b;
}

TEST_F(Diagram, TheLineStyleDecidesWhichRoutingRelationLinesLose) {
    opf::object* line = m.create(type::relation_graphics, diagram);
    const auto route = [&] {
        m.begin();
        for (std::uint32_t id : {669u, 670u}) ASSERT_TRUE(line->set_property(id, opf::short_property(1)));
        for (std::uint32_t id : {666u, 667u}) ASSERT_TRUE(line->set_property(id, opf::int_property(5)));
        ASSERT_TRUE(line->set_property(4, opf::vector_property()));
    };
    route();
    ASSERT_TRUE(m.set(diagram, 529, opf::bool_property(true)));
    for (std::uint32_t gone : {669u, 670u, 666u, 667u}) EXPECT_FALSE(line->has_local_property(gone)) << gone;
    EXPECT_TRUE(line->has_local_property(4)) << "diagonal lines keep their points";
    route();
    ASSERT_TRUE(m.set(diagram, 529, opf::bool_property(false)));
    for (std::uint32_t gone : {669u, 670u, 4u}) EXPECT_FALSE(line->has_local_property(gone)) << gone;
    EXPECT_TRUE(line->has_local_property(666));
}

TEST_F(Diagram, TheNotationSetsItsSettingsOnTheDiagram) {
    struct row {
        nbx::NBXModel::NOTATION n;
        bool barker;
        bool uml;
    };
    for (const row& r : {row{nbx::NBXModel::IDEF1X, false, false},
                         {nbx::NBXModel::Barker, true, false},
                         {nbx::NBXModel::UML, false, true}}) {
        ASSERT_TRUE(m.set(m.root(), 1197, opf::short_property(r.n)));
        ASSERT_TRUE(NBXModelView::applyNotationDisplayOptions(diagram));
        for (std::uint32_t id : {60u, 61u, 557u, 529u})
            EXPECT_EQ(opf::value_of<bool>(*diagram, id, !r.barker), r.barker);
        EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, 1033, -1), r.barker ? 1 : 0);
        for (std::uint32_t id : {1192u, 1193u}) EXPECT_EQ(opf::value_of<bool>(*diagram, id, !r.uml), r.uml);
    }
}

TEST_F(Diagram, ThePictureAndItsSizeComeFromTheHost) {
    EXPECT_EQ(opf::value_of<opf::long_int>(*diagram, 776, -1), 0) << "no picture was made yet";
    nbx::NBXObject::setObjectAsJPEGCallback([](opf::object*, int* w, int* h) {
        *w = 640;
        *h = 480;
        return std::string("JPEG");
    });
    EXPECT_EQ(opf::value_of<std::string>(*diagram, 586), "JPEG");
    EXPECT_EQ(opf::value_of<opf::long_int>(*diagram, 776, -1), 640);
    EXPECT_EQ(opf::value_of<opf::long_int>(*diagram, 777, -1), 480);
    nbx::NBXObject::setObjectAsJPEGCallback({});
    EXPECT_FALSE(diagram->has_property(586)) << "without a host there is no picture";
}

TEST_F(Diagram, PositionsAreCopiedFromAnotherDiagramOfTheSubset) {
    opf::object* other = m.create(type::diagram, subset, "E");
    opf::object* attached = m.create(type::attached_type, subset);
    ASSERT_TRUE(attached->append_vecprop_element(75, opf::reference_property(table)));
    opf::object* mine = NBXModelView::addObjectDrawable(diagram, table, nullptr);
    opf::object* theirs = NBXModelView::addObjectDrawable(other, table, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_TRUE(m.set(theirs, 97, nbx::point_property(nbx::OPFPoint{300, 20})));
    EXPECT_TRUE(NBXModelView::copyTablePositions(diagram, other));
    EXPECT_EQ(opf::value_of<nbx::OPFPoint>(*mine, 97, {}), (nbx::OPFPoint{300, 20}));
    EXPECT_TRUE(NBXModelView::copyTablePositions(diagram, nullptr));
}

}  // namespace

namespace {

using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

struct DrawableRules : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        first = subset->child_at(type::diagram, 0);
        second = m.create(type::diagram, subset, "Second");
        table = m.create(type::table, nullptr, "T");
        ASSERT_NE(second, nullptr);
        here = NBXModelView::addObjectDrawable(first, table, nullptr);
        there = NBXModelView::addObjectDrawable(second, table, nullptr);
        ASSERT_NE(there, nullptr);
        m.commit();
    }
    std::size_t undoEntries() const {
        opf::transaction_names names;
        m.model().undo_names(names, -1);
        return names.size();
    }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* first = nullptr;
    opf::object* second = nullptr;
    opf::object* table = nullptr;
    opf::object* here = nullptr;
    opf::object* there = nullptr;
};

TEST_F(DrawableRules, FiguresReadNamesDerivedFromWhatTheyShow) {
    EXPECT_EQ(opf::value_of<std::string>(*here, 1), "T");
    opf::object* relation = m.create(type::relation, table, "FK_X");
    opf::object* line = m.create(type::relation_graphics, first);
    ASSERT_TRUE(NBXDrawable::setModelObject(line, relation));
    ASSERT_TRUE(line->delete_property(1));
    EXPECT_EQ(opf::value_of<std::string>(*line, 1), "T.FK_X");
    opf::object* loose = m.create(type::table_graphics, nullptr);
    ASSERT_TRUE(NBXDrawable::setModelObject(loose, table));
    ASSERT_TRUE(loose->delete_property(1));
    EXPECT_EQ(opf::value_of<std::string>(*loose, 1), "Default T Graphics");
    opf::object* shape = m.create(type::rectangle, first);
    ASSERT_TRUE(shape->delete_property(1));
    EXPECT_EQ(opf::value_of<std::string>(*shape, 1), "Rectangle");
    ASSERT_TRUE(m.set(here, 1, opf::string_property("Mine")));
    EXPECT_EQ(opf::value_of<std::string>(*here, 1), "Mine") << "a name of its own wins";
}

TEST_F(DrawableRules, RolloverLookComesFromTheDiagramOrTheDefaults) {
    EXPECT_EQ(opf::value_of<opf::long_int>(*here, 1030, 0), 16711680);
    ASSERT_TRUE(m.set(first, 1031, opf::long_property(7)));
    EXPECT_EQ(opf::value_of<opf::long_int>(*here, 1031, 0), 7);
    opf::object* loose = m.create(type::table_graphics, nullptr);
    EXPECT_EQ(opf::value_of<opf::long_int>(*loose, 1030, 0), 0xFF0000);
    EXPECT_TRUE(opf::value_of<bool>(*loose, 1032, false));
}

TEST_F(DrawableRules, ALineMovedToAnotherSideLosesItsBendsAndThatEnd) {
    opf::object* line = m.create(type::relation_graphics, first);
    for (std::uint32_t id : {666u, 667u}) ASSERT_TRUE(m.set(line, id, opf::int_property(3)));
    for (std::uint32_t id : {552u, 553u}) ASSERT_TRUE(m.set(line, id, nbx::point_property(nbx::OPFPoint{1, 2})));
    ASSERT_TRUE(m.set(line, 669, opf::short_property(2)));
    for (std::uint32_t gone : {666u, 667u, 552u}) EXPECT_FALSE(line->has_local_property(gone)) << gone;
    EXPECT_TRUE(line->has_local_property(553));
}

TEST_F(DrawableRules, MakeSameInOtherDiagramsIsOneUndoEntryAndNoneWhenNothingDiffers) {
    const std::size_t entries = undoEntries();
    EXPECT_TRUE(NBXDrawable::makeSameInOtherModelViews(here));
    EXPECT_EQ(undoEntries(), entries) << "nothing differs: no transaction is kept";

    ASSERT_TRUE(m.set(here, 107, opf::long_property(0x123456)));
    ASSERT_TRUE(m.set(here, 97, nbx::point_property(nbx::OPFPoint{5, 5})));
    ASSERT_TRUE(m.set(there, 106, opf::int_property(30)));
    ASSERT_TRUE(m.set(there, 97, nbx::point_property(nbx::OPFPoint{9, 9})));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    const std::size_t before_entries = undoEntries();
    EXPECT_TRUE(NBXDrawable::makeSameInOtherModelViews(here));
    EXPECT_EQ(undoEntries(), before_entries + 1);
    EXPECT_EQ(m.model().undo_name(), "Make Same In Other Diagrams");
    EXPECT_EQ(opf::value_of<opf::long_int>(*there, 107, 0), 0x123456);
    EXPECT_FALSE(there->has_local_property(106)) << "a value the drawable does not hold goes";
    EXPECT_EQ(opf::value_of<nbx::OPFPoint>(*there, 97, {}), (nbx::OPFPoint{9, 9})) << "the place stays per diagram";
    m.model().undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before);
}

// Refuses the end of the next outermost transaction when armed: a model
// made after it was put on the Model type carries it.
class RefuseNextEnd final : public opf::post_end_transaction_semantic {
public:
    int id() const override { return 9301; }
    bool do_it(opf::model*) override {
        if (!armed) return true;
        armed = false;
        return false;
    }
    static inline bool armed = false;
};

struct RefusalOnModels {
    RefusalOnModels() {
        // The domain's meta model first: this may be the first test that runs.
        static const bool installed =
            nbx_test::domain_framework().meta_model().meta_object(opf::meta_type::model)->add_semantic(
                new RefuseNextEnd);
        EXPECT_TRUE(installed);
    }
};

// The base comes first: the fixture's model is made with the refusal on it.
struct DrawableRulesRefused : RefusalOnModels, DrawableRules {
    void TearDown() override { RefuseNextEnd::armed = false; }
};

TEST_F(DrawableRulesRefused, MakeSameInOtherDiagramsReportsARefusedCommitAndLeavesTheFiguresAsTheyWere) {
    ASSERT_TRUE(m.set(here, 107, opf::long_property(0x123456)));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    const std::size_t entries = undoEntries();
    RefuseNextEnd::armed = true;
    EXPECT_FALSE(NBXDrawable::makeSameInOtherModelViews(here)) << "a refused commit is a refusal";
    EXPECT_FALSE(RefuseNextEnd::armed) << "the commit was tried";
    EXPECT_NE(opf::value_of<opf::long_int>(*there, 107, 0), 0x123456);
    EXPECT_EQ(m.bytesWithoutIdCounter(), before);
    EXPECT_EQ(undoEntries(), entries);
    // Not refused, the same call makes the other figure like this one.
    EXPECT_TRUE(NBXDrawable::makeSameInOtherModelViews(here));
    EXPECT_EQ(opf::value_of<opf::long_int>(*there, 107, 0), 0x123456);
}

}  // namespace
