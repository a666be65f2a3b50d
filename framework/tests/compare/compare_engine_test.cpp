// The full compare: equal models show no difference, a changed value shows on
// exactly its node, added and removed objects show as one-sided nodes, and
// children pair in sorter order with the first match winning.

#include <algorithm>
#include <random>
#include <set>

#include "compare/compare_fixture.h"
#include "model_file_helpers.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

struct CompareEngineTest : compare_models {
    // The same small model on both sides: two tables with columns and values.
    void build(opf_test::scratch_model& m) {
        object* orders = table(m, "ORDERS", {"ID", "TOTAL"});
        object* items = table(m, "ITEMS", {"ORDER_ID"});
        edit(m.model(), [&] {
            set_text(orders, prop::comment, "All orders");
            EXPECT_TRUE(orders->set_property(prop::width, int_property(7)));
            EXPECT_TRUE(orders->set_property(prop::buddy, reference_property(items)));
            vector_property tags;
            tags.push_back(new string_property("a"));
            tags.push_back(new reference_property(items));
            EXPECT_TRUE(orders->set_property(prop::tags, tags));
        });
    }
};

TEST_F(CompareEngineTest, ModelsBuiltTheSameHaveNoDifferences) {
    build(left_model);
    build(right_model);
    compare_now();
    EXPECT_TRUE(engine->root_node()->is_same());
    EXPECT_EQ(picture(), "ITEMS=ITEMS{ORDER_ID=ORDER_ID} ORDERS=ORDERS{ID=ID TOTAL=TOTAL}");
    EXPECT_FALSE(engine->has_differences(left_root(), right_root()));
}

TEST_F(CompareEngineTest, ModelAndItsFileCopyHaveNoDifferences) {
    build(left_model);
    for (bool xml : {false, true}) {
        opf_test::files::empty_model copy;
        const std::string file =
            xml ? opf_test::files::save_xml(left_model.model()) : opf_test::files::save_binary(left_model.model());
        ASSERT_TRUE(xml ? opf_test::files::open_xml(copy.model(), file)
                        : opf_test::files::open_binary(copy.model(), file));
        auto against_copy = framework::instance().new_compare(left_root(), copy->as_object());
        against_copy->compare_trees();
        EXPECT_TRUE(against_copy->root_node()->is_same()) << (xml ? "XML" : "binary");
        EXPECT_EQ(picture_of(*against_copy->root_node()),
                  "ITEMS=ITEMS{ORDER_ID=ORDER_ID} ORDERS=ORDERS{ID=ID TOTAL=TOTAL}");
    }
}

TEST_F(CompareEngineTest, ChangedValueShowsOnExactlyItsNode) {
    build(left_model);
    build(right_model);
    object* orders = child_by_name(right_root(), "ORDERS");
    edit(right_model.model(), [&] { set_text(orders, prop::comment, "Some orders"); });
    compare_now();
    EXPECT_EQ(picture(), "ITEMS=ITEMS{ORDER_ID=ORDER_ID} ORDERS~ORDERS{ID=ID TOTAL=TOTAL}");
    const object_node* node = engine->find_node(child_by_name(left_root(), "ORDERS"), orders);
    ASSERT_NE(node, nullptr);
    std::vector<property_node*> properties;
    node->property_nodes(properties);
    std::vector<std::uint32_t> differing;
    for (const property_node* p : properties)
        if (!p->is_same()) differing.push_back(p->property_id());
    EXPECT_EQ(differing, std::vector<std::uint32_t>{prop::comment});
    EXPECT_TRUE(engine->has_differences(left_root(), right_root()));
}

TEST_F(CompareEngineTest, AddedAndRemovedObjectsAreOneSided) {
    build(left_model);
    build(right_model);
    table(left_model, "ONLY_LEFT");
    table(right_model, "ONLY_RIGHT");
    left_model.create(type::column, child_by_name(left_root(), "ITEMS"), "QTY");
    compare_now();
    EXPECT_EQ(picture(), "ITEMS~ITEMS{ORDER_ID=ORDER_ID QTY<} ONLY_LEFT< ORDERS=ORDERS{ID=ID TOTAL=TOTAL} >ONLY_RIGHT");
    const object_node& root = *engine->root_node();
    for (const object_node* child : static_cast<const object_node_impl&>(root).fast_object_differences()) {
        if (child->has_both()) continue;
        EXPECT_FALSE(child->is_same());
        std::vector<object_node*> grandchildren;
        std::vector<property_node*> properties;
        EXPECT_EQ(child->children(grandchildren), 0u);
        EXPECT_EQ(child->property_nodes(properties), 0u);
    }
}

TEST_F(CompareEngineTest, HasDifferencesLooksFromTheFirstObjectsSide) {
    build(left_model);
    build(right_model);
    compare_now();
    ASSERT_FALSE(engine->has_differences(left_root(), right_root()));
    // A node holding only an object of the other side is a difference; one
    // holding only an object of the first side is not.
    table(right_model, "ONLY_RIGHT");
    EXPECT_TRUE(engine->has_differences(left_root(), right_root()));
    EXPECT_FALSE(engine->has_differences(right_root(), left_root()));
    EXPECT_FALSE(engine->has_differences(left_root(), child_by_name(right_root(), "ORDERS"))) << "no such pair";
}

TEST_F(CompareEngineTest, NamesMatchCaseSensitivelyAndSortIgnoringCase) {
    table(left_model, "beta");
    table(left_model, "Alpha");
    table(left_model, "gamma");
    table(right_model, "GAMMA");
    table(right_model, "alpha");
    table(right_model, "beta");
    compare_now();
    EXPECT_EQ(picture(), "Alpha< beta=beta gamma< >alpha >GAMMA");
}

TEST_F(CompareEngineTest, FirstMatchInSorterOrderWins) {
    table(left_model, "T");
    object* first = table(right_model, "T");
    object* second = table(right_model, "T");
    edit(right_model.model(), [&] { set_text(second, prop::comment, "second"); });
    compare_now();
    EXPECT_NE(engine->find_node(child_by_name(left_root(), "T"), first), nullptr);
    EXPECT_EQ(engine->find_node(child_by_name(left_root(), "T"), second), nullptr);
    EXPECT_EQ(picture(), "T=T >T");
}

// Accepts every pair: the first remaining right child in order is taken.
struct anything_goes : object_compare_rule {
    bool do_it(object*, object*, compare&) override { return true; }
    object_compare_rule* clone() const override { return new anything_goes(*this); }
};

TEST_F(CompareEngineTest, CustomRuleTriesTheRightChildrenInOrder) {
    table(left_model, "b");
    table(left_model, "a");
    table(right_model, "y");
    table(right_model, "x");
    table(right_model, "z");
    make_engine();
    engine->set_object_compare_rule(anything_goes{});
    compare_now();
    EXPECT_EQ(picture(), "a~x b~y >z");
}

// Behaves as the by-name rule but is another rule: the engine cannot use its
// name index and tries every candidate.
struct by_name_the_long_way : object_compare_rule {
    object_compare_by_name inner;
    bool do_it(object* l, object* r, compare& e) override { return inner.do_it(l, r, e); }
    object_compare_rule* clone() const override { return new by_name_the_long_way(*this); }
};

std::set<std::pair<std::uint32_t, std::uint32_t>> pairs_of(const compare& e) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (const auto& [pair, node] : e.node_map()) pairs.emplace(pair.first->id(), pair.second->id());
    return pairs;
}

TEST_F(CompareEngineTest, NameIndexFindsWhatTryingEveryCandidateFinds) {
    std::mt19937 random(20240611);
    auto name = [&] { return std::string(1, static_cast<char>('A' + random() % 6)) + (random() % 3 ? "" : "x"); };
    std::vector<object*> lefts;
    std::vector<object*> rights;
    for (int i = 0; i < 40; ++i) lefts.push_back(table(left_model, name(), {name(), name()}));
    for (int i = 0; i < 40; ++i) rights.push_back(table(right_model, name(), {name(), name(), name()}));
    // Id mappings that pair, keep apart and steal candidates.
    auto indexed = framework::instance().new_compare(left_root(), right_root());
    auto scanned = framework::instance().new_compare(left_root(), right_root());
    scanned->set_object_compare_rule(by_name_the_long_way{});
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t l = lefts[random() % lefts.size()]->id();
        const std::uint32_t r = rights[random() % rights.size()]->id();
        indexed->id_map().insert(l, r);
        scanned->id_map().insert(l, r);
    }
    indexed->compare_trees();
    scanned->compare_trees();
    EXPECT_EQ(pairs_of(*indexed), pairs_of(*scanned));
    EXPECT_EQ(picture_of(*indexed->root_node()), picture_of(*scanned->root_node()));
    EXPECT_FALSE(pairs_of(*indexed).empty());
}

TEST_F(CompareEngineTest, RecompareGivesTheSameTree) {
    build(left_model);
    build(right_model);
    table(right_model, "EXTRA");
    compare_now();
    const std::string first = picture();
    compare_now();
    EXPECT_EQ(picture(), first);
    EXPECT_EQ(engine->node_map().size(), 6u);  // the roots, two tables, three columns
}

}  // namespace
