// The compare rules: the engine keeps clones it owns, a per-key rule wins
// over the default, replacing a rule frees the clone it replaces, and the two
// default rules decide as they should.

#include "compare/compare_fixture.h"
#include "opf/meta_model.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

int live_rules = 0;

// Counts its instances; Self is the concrete rule.
template <class Interface, class Self>
struct counted : Interface {
    counted() { ++live_rules; }
    counted(const counted&) : Interface() { ++live_rules; }
    ~counted() override { --live_rules; }
    Interface* clone() const override { return new Self(static_cast<const Self&>(*this)); }
};

struct name_rule : counted<object_compare_rule, name_rule> {
    bool do_it(object*, object*, compare&) override { return true; }
};
struct value_rule : counted<property_compare_rule, value_rule> {
    bool do_it(std::uint32_t, object*, object*, const abstract_property*, const abstract_property*, compare&) override {
        return true;
    }
};
struct sorter_rule : counted<object_sorter_rule, sorter_rule> {
    obj_sort_order order;
    const sorter* do_it() override { return &order; }
};
struct exclude_rule : counted<object_exclude_rule, exclude_rule> {
    bool do_it(const object*) override { return true; }
};
struct type_exclude_rule : counted<meta_object_exclude_rule, type_exclude_rule> {
    bool do_it(const meta_composition&) override { return true; }
};
struct value_exclude_rule : counted<property_exclude_rule, value_exclude_rule> {
    bool do_it(std::uint32_t, std::uint32_t) override { return true; }
};
struct node_rule : counted<object_node_filter_rule, node_rule> {
    bool do_it(const object_node&) override { return false; }
};
struct value_node_rule : counted<property_node_filter_rule, value_node_rule> {
    bool do_it(const property_node&) override { return false; }
};
struct children_rule : counted<object_get_children_rule, children_rule> {
    void do_it(object*, std::uint32_t, std::vector<object*>&, const sorter&) override {}
};

struct expansion_stub : counted<action_expansion_rule, expansion_stub> {
    bool applies(const compare_action&) override { return false; }
    void expand(std::vector<compare_action>&) override {}
};

struct CompareRulesTest : compare_models {
    CompareRulesTest() { make_engine(); }
};

TEST_F(CompareRulesTest, PerKeyRuleWinsOverTheDefault) {
    compare_impl& e = impl();
    const std::uint32_t other = type::column;
    {
        object_compare_rule* own = e.set_object_compare_rule(type::table, name_rule{});
        e.set_object_compare_rule(name_rule{});
        EXPECT_EQ(e.object_rule(type::table), own);
        EXPECT_EQ(e.object_rule(other), e.rules().object_compare.fallback.get());
        EXPECT_NE(e.object_rule(other), own);
    }
    {
        property_compare_rule* own = e.set_property_compare_rule(type::table, prop::comment, value_rule{});
        e.set_property_compare_rule(value_rule{});
        EXPECT_EQ(e.property_rule(type::table, prop::comment), own);
        EXPECT_EQ(e.property_rule(type::table, prop::width), e.default_property_compare_rule());
        EXPECT_NE(e.default_property_compare_rule(), own);
    }
    {
        object_sorter_rule* own = e.set_object_sorter_rule(type::table, sorter_rule{});
        e.set_object_sorter_rule(sorter_rule{});
        obj_sort_name_no_case fallback;
        EXPECT_EQ(&e.child_sorter(type::table, fallback), own->do_it());
        EXPECT_EQ(&e.child_sorter(other, fallback), e.rules().object_sorter.fallback.get()->do_it());
    }
    {
        object_node_filter_rule* own = e.set_object_node_filter_rule(type::table, node_rule{});
        e.set_object_node_filter_rule(node_rule{});
        EXPECT_EQ(e.object_node_rule(type::table), own);
        EXPECT_EQ(e.object_node_rule(other), e.rules().object_node_filter.fallback.get());
    }
    {
        property_node_filter_rule* own = e.set_property_node_filter_rule(type::table, prop::comment, value_node_rule{});
        e.set_property_node_filter_rule(value_node_rule{});
        EXPECT_EQ(e.property_node_rule(type::table, prop::comment), own);
        EXPECT_EQ(e.property_node_rule(type::table, prop::width), e.rules().property_node_filter.fallback.get());
    }
    {
        object_get_children_rule* own = e.set_object_get_children_rule(type::table, type::column, children_rule{});
        e.set_object_get_children_rule(children_rule{});
        EXPECT_EQ(e.rules().get_children.lookup({type::table, type::column}), own);
        EXPECT_EQ(e.rules().get_children.lookup({type::container, type::table}), e.rules().get_children.fallback.get());
    }
}

TEST_F(CompareRulesTest, ExclusionRulesAnswerPerKeyThenDefault) {
    compare_impl& e = impl();
    object* column = table(left_model, "T", {"C"})->children()[0];
    object* t = child_by_name(left_root(), "T");
    meta_object& table_meta = *framework::instance().meta_model().meta_object(type::table);
    const meta_composition& columns = *table_meta.composition(type::column);
    const meta_property& comment = *table_meta.property(prop::comment);
    const meta_property& width = *table_meta.property(prop::width);

    EXPECT_FALSE(e.object_excluded(column));
    e.set_object_exclude_rule(type::column, exclude_rule{});
    EXPECT_TRUE(e.object_excluded(column));
    EXPECT_FALSE(e.object_excluded(t));
    e.set_object_exclude_rule(exclude_rule{});
    EXPECT_TRUE(e.object_excluded(t));

    EXPECT_FALSE(e.child_type_skipped(columns));
    e.set_meta_object_exclude_rule(type::column, type_exclude_rule{});
    EXPECT_TRUE(e.child_type_skipped(columns));

    EXPECT_FALSE(e.property_excluded(table_meta, comment));
    e.set_property_exclude_rule(type::table, prop::comment, value_exclude_rule{});
    EXPECT_TRUE(e.property_excluded(table_meta, comment));
    EXPECT_FALSE(e.property_excluded(table_meta, width));
    e.set_property_exclude_rule(value_exclude_rule{});
    EXPECT_TRUE(e.property_excluded(table_meta, width));
}

TEST_F(CompareRulesTest, ReplacingARuleFreesTheOldCloneOnly) {
    const int before = live_rules;
    {
        name_rule mine;
        object_compare_rule* first = engine->set_object_compare_rule(type::table, mine);
        EXPECT_NE(first, &mine) << "the engine keeps a clone";
        EXPECT_EQ(live_rules, before + 2);
        object_compare_rule* second = engine->set_object_compare_rule(type::table, mine);
        EXPECT_NE(second, first);
        EXPECT_EQ(live_rules, before + 2) << "the first clone is gone, the caller's rule stays";
        engine->set_object_compare_rule(mine);
        engine->set_object_compare_rule(mine);
        EXPECT_EQ(live_rules, before + 3);
        engine->add_action_expansion_rule(expansion_stub{});
        EXPECT_EQ(live_rules, before + 4);
    }
    EXPECT_EQ(live_rules, before + 3);
    engine.reset();
    EXPECT_EQ(live_rules, before) << "the engine frees every clone it holds";
}

// object_compare_by_name decides on the Name values read through the object.
TEST_F(CompareRulesTest, ObjectsCorrespondByExactName) {
    object* a = table(left_model, "Orders");
    object* b = table(right_model, "Orders");
    object* c = table(right_model, "ORDERS");
    object* unnamed = table(right_model, "");
    object* unnamed_too = table(left_model, "");
    object_compare_by_name rule;
    EXPECT_TRUE(rule.do_it(a, b, *engine));
    EXPECT_FALSE(rule.do_it(a, c, *engine)) << "case matters";
    EXPECT_FALSE(rule.do_it(a, unnamed, *engine));
    EXPECT_FALSE(rule.do_it(unnamed_too, unnamed, *engine)) << "no names, no correspondence";
}

TEST_F(CompareRulesTest, ValuesCompareByKind) {
    property_compare_by_value rule;
    object* l = table(left_model, "L");
    object* r = table(right_model, "R");
    auto vec = [](std::initializer_list<abstract_property*> elements) {
        vector_property v;
        for (abstract_property* e : elements) v.push_back(e);
        return v;
    };
    struct row {
        const char* what;
        std::unique_ptr<abstract_property> left;
        std::unique_ptr<abstract_property> right;
        bool equal;
    };
    std::vector<row> rows;
    rows.push_back({"strings ignore case", std::make_unique<string_property>("Abc"),
                    std::make_unique<string_property>("aBC"), true});
    rows.push_back({"strings of other lengths", std::make_unique<string_property>("Abc"),
                    std::make_unique<string_property>("Abcd"), false});
    rows.push_back({"integers", std::make_unique<int_property>(3), std::make_unique<int_property>(3), true});
    rows.push_back({"other integers", std::make_unique<int_property>(3), std::make_unique<int_property>(4), false});
    rows.push_back(
        {"values of other classes", std::make_unique<int_property>(3), std::make_unique<long_property>(3), false});
    rows.push_back({"no right value", std::make_unique<int_property>(3), nullptr, false});
    rows.push_back(
        {"two empty vectors", std::make_unique<vector_property>(), std::make_unique<vector_property>(), true});
    rows.push_back({"vectors of other lengths", std::make_unique<vector_property>(vec({new string_property("a")})),
                    std::make_unique<vector_property>(vec({new string_property("a"), new string_property("b")})),
                    false});
    rows.push_back({"vector elements by their own equality",
                    std::make_unique<vector_property>(vec({new string_property("a"), new int_property(1)})),
                    std::make_unique<vector_property>(vec({new string_property("a"), new int_property(1)})), true});
    rows.push_back({"vector elements that differ in case",
                    std::make_unique<vector_property>(vec({new string_property("a")})),
                    std::make_unique<vector_property>(vec({new string_property("A")})), false});
    rows.push_back({"vector elements of other classes", std::make_unique<vector_property>(vec({new int_property(1)})),
                    std::make_unique<vector_property>(vec({new long_property(1)})), false});
    rows.push_back({"reference to nothing", std::make_unique<reference_property>(nullptr),
                    std::make_unique<reference_property>(nullptr), false});
    for (const row& x : rows) EXPECT_EQ(rule.do_it(1, l, r, x.left.get(), x.right.get(), *engine), x.equal) << x.what;
}

TEST_F(CompareRulesTest, ReferencesCompareByWhatTheirTargetsAreMatchedTo) {
    object* left_target = table(left_model, "TARGET");
    object* right_target = table(right_model, "TARGET");
    object* right_other = table(right_model, "OTHER");
    object* left_column = left_model.create(type::column, left_target, "C");
    object* right_column = right_model.create(type::column, right_target, "X");
    property_compare_by_value rule;
    auto same = [&](object* a, object* b) {
        reference_property left(a);
        reference_property right(b);
        vector_property left_vector;
        left_vector.push_back(new reference_property(a));
        vector_property right_vector;
        right_vector.push_back(new reference_property(b));
        const bool single = rule.do_it(prop::buddy, left_target, right_target, &left, &right, *engine);
        const bool in_vectors = rule.do_it(prop::tags, left_target, right_target, &left_vector, &right_vector, *engine);
        EXPECT_EQ(single, in_vectors);
        return single;
    };
    EXPECT_TRUE(same(left_target, right_target)) << "unmatched targets of one name";
    EXPECT_FALSE(same(left_target, right_other));
    EXPECT_FALSE(same(left_target, nullptr));

    // Matched elsewhere: unequal whatever the names; matched to each other:
    // equal whatever the names.
    engine->id_map().insert(left_target->id(), right_other->id());
    compare_now();
    EXPECT_FALSE(same(left_target, right_target));
    EXPECT_TRUE(same(left_target, right_other));
    // Targets of different meta types are never equal in a vector.
    vector_property left_vector;
    left_vector.push_back(new reference_property(left_column));
    vector_property right_vector;
    right_vector.push_back(new reference_property(right_target));
    EXPECT_FALSE(rule.do_it(prop::tags, left_target, right_target, &left_vector, &right_vector, *engine));
    (void)right_column;
}

}  // namespace
