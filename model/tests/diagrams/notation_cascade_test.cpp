// A change of the model's notation reaches every diagram of every model
// subset, whatever each diagram's own settings were, in the one undoable
// change of the notation.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXModel;

// Booleans shown only under Barker, the short that goes with them, and the
// Booleans shown only under UML.
constexpr std::uint32_t cascade_barker_options[] = {60, 61, 557, 529};
constexpr std::uint32_t cascade_auto_position_endpoints = 1033;
constexpr std::uint32_t cascade_uml_options[] = {1192, 1193};

std::vector<opf::object*> cascadeDiagramsOfSubsets(const opf::object* root) {
    std::vector<opf::object*> subsets;
    NBXModel::modelSubsets(root, subsets);
    std::vector<opf::object*> diagrams;
    for (const opf::object* subset : subsets) opf::children_by_type(subset, diagrams, type::diagram);
    return diagrams;
}

bool setNotationInOwnTransaction(opf::model& m, NBXModel::NOTATION n) {
    opf::transaction_object transaction(&m, "Notation");
    return NBXModel::setNotation(m.as_object(), n) && transaction.commit();
}

// The main subset of a new model, two more subsets, one of them with two
// diagrams; the user set the UML options on one diagram and cleared a Barker
// option on another.
struct NotationCascade : ::testing::Test {
    void SetUp() override {
        opf::object* first = m.create(type::model_subset, nullptr, "First");
        opf::object* second = m.create(type::model_subset, nullptr, "Second");
        ASSERT_NE(m.create(type::diagram, first, "Another"), nullptr);
        ASSERT_NE(second, nullptr);
        diagrams = cascadeDiagramsOfSubsets(m.root());
        ASSERT_EQ(diagrams.size(), 4u) << "the main subset's diagram, two in the first, one in the second";
        for (std::uint32_t id : cascade_uml_options) ASSERT_TRUE(m.set(diagrams[1], id, opf::bool_property(true)));
        ASSERT_TRUE(m.set(diagrams[3], cascade_barker_options[0], opf::bool_property(false)));
        m.commit();
    }

    nbx_test::object_test_model m;
    std::vector<opf::object*> diagrams;
};

TEST_F(NotationCascade, EveryDiagramTakesTheOptionsOfTheNotationWhateverItHadChosen) {
    struct row {
        NBXModel::NOTATION n;
        bool barker;
        bool uml;
    };
    // From Barker to IE every option goes off.
    for (const row& r : {row{NBXModel::Barker, true, false}, row{NBXModel::IE, false, false},
                         row{NBXModel::UML, false, true}, row{NBXModel::IDEF1X, false, false}}) {
        ASSERT_TRUE(setNotationInOwnTransaction(m.model(), r.n)) << r.n;
        for (const opf::object* diagram : diagrams) {
            for (std::uint32_t id : cascade_barker_options)
                EXPECT_EQ(opf::value_of<bool>(*diagram, id, !r.barker), r.barker) << r.n << " option " << id;
            EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, cascade_auto_position_endpoints, -1), r.barker ? 1 : 0)
                << r.n;
            for (std::uint32_t id : cascade_uml_options)
                EXPECT_EQ(opf::value_of<bool>(*diagram, id, !r.uml), r.uml) << r.n << " option " << id;
        }
    }
}

TEST_F(NotationCascade, OneUndoGivesTheNotationAndEveryDiagramBack) {
    const std::string before = m.bytesWithoutIdCounter();
    ASSERT_TRUE(setNotationInOwnTransaction(m.model(), NBXModel::Barker));
    EXPECT_EQ(m.model().undo_name(), "Notation");
    m.model().undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before);
}

// A model read from a damaged or foreign file may have no subset at all.
TEST(NotationCascadeWithoutDiagrams, AModelWithoutSubsetsOrDiagramsAcceptsAnyNotation) {
    nbx_test::domain_framework();
    opf::object* root = opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false);
    ASSERT_NE(root, nullptr);
    for (const NBXModel::NOTATION n : {NBXModel::Barker, NBXModel::UML, NBXModel::IE}) {
        EXPECT_TRUE(setNotationInOwnTransaction(*root->model(), n)) << n;
        EXPECT_EQ(NBXModel::notation(root), n);
    }
    nbx_test::object_test_model with_subsets;
    opf::object* empty_subset = with_subsets.create(type::model_subset, nullptr, "Empty");
    std::vector<opf::object*> its_diagrams;
    opf::children_by_type(empty_subset, its_diagrams, type::diagram);
    for (opf::object* diagram : its_diagrams) ASSERT_TRUE(opf::framework::instance().delete_object(diagram));
    with_subsets.commit();
    EXPECT_TRUE(setNotationInOwnTransaction(with_subsets.model(), NBXModel::Barker));
    EXPECT_TRUE(opf::framework::instance().delete_object(root));
}

}  // namespace
