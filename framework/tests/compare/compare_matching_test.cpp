// The matching test and what decides it: the id map, the node map and the
// matched objects before any rule, the find-match rules, exclusions, the
// types filter, counterparts; and that a failing compare leaves the name
// cache switch as it found it.

#include <cctype>
#include <stdexcept>

#include "compare/compare_fixture.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
using opf_test::name_of;
using opf_test::set_name;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

struct CompareMatchingTest : compare_models {};

struct never_same : object_compare_rule {
    bool do_it(object*, object*, compare&) override { return false; }
    object_compare_rule* clone() const override { return new never_same(*this); }
};

TEST_F(CompareMatchingTest, IdMapDecidesBeforeAnyRule) {
    object* a = table(left_model, "A");
    object* b = table(right_model, "B");
    object* a_right = table(right_model, "A");
    object* c = table(left_model, "C");
    make_engine();
    engine->set_object_compare_rule(never_same{});
    engine->id_map().insert(a->id(), b->id());
    EXPECT_TRUE(engine->same_objects(a, b)) << "mapped to each other, whatever the rule says";
    EXPECT_FALSE(engine->same_objects(a, a_right)) << "a left id mapped elsewhere matches nothing else";
    engine->set_object_compare_rule(object_compare_by_name{});
    EXPECT_FALSE(engine->same_objects(a, a_right));
    EXPECT_FALSE(engine->same_objects(c, b)) << "a right id mapped elsewhere matches nothing else";
    EXPECT_TRUE(impl().same_objects_by_id_or_rule(a, b));
    EXPECT_FALSE(impl().same_objects_by_id_or_rule(a, a_right));
}

TEST_F(CompareMatchingTest, MatchedObjectsBlockOtherPartnersUnlessDeleted) {
    object* left = table(left_model, "T1");
    object* right = table(right_model, "T1");
    compare_now();
    ASSERT_NE(engine->find_node(left, right), nullptr);
    object* twin = table(right_model, "T1");
    EXPECT_TRUE(engine->same_objects(left, right)) << "the node map holds the pair";
    EXPECT_FALSE(engine->same_objects(left, twin)) << "the left object has a live partner";

    // While a transaction deletes the partner, the deleted partner no longer
    // blocks a match.
    transaction_object t(&right_model.model(), "Delete");
    ASSERT_TRUE(framework::instance().delete_object(right));
    ASSERT_EQ(right->state(), state_deleted);
    EXPECT_TRUE(engine->same_objects(left, twin));
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(picture(), "T1=T1");
    EXPECT_NE(engine->find_node(left, twin), nullptr);
}

// Answers a fixed object for every left child.
struct fixed_match : object_find_match_rule {
    object* answer = nullptr;
    int* asked = nullptr;
    explicit fixed_match(object* a, int* counter = nullptr) : answer(a), asked(counter) {}
    object* do_it(object*, compare&) override {
        if (asked) ++*asked;
        return answer;
    }
    object_find_match_rule* clone() const override { return new fixed_match(*this); }
};

TEST_F(CompareMatchingTest, DefaultFindMatchRuleIsAskedFirst) {
    table(left_model, "L");
    object* chosen = table(right_model, "R1");
    object* other = table(right_model, "R2");
    object* same_name = table(right_model, "L");
    int per_type_asked = 0;
    make_engine();
    engine->set_object_find_match_rule(type::table, fixed_match(other, &per_type_asked));
    engine->set_object_find_match_rule(fixed_match(chosen));
    compare_now();
    EXPECT_EQ(per_type_asked, 0);
    EXPECT_NE(engine->find_node(child_by_name(left_root(), "L"), chosen), nullptr);
    EXPECT_EQ(picture(), "L~R1 >L >R2");

    // Without an answer from the default rule the per-type rule decides, and
    // without either the names do.
    engine->set_object_find_match_rule(fixed_match(nullptr));
    compare_now();
    EXPECT_EQ(per_type_asked, 1);
    EXPECT_NE(engine->find_node(child_by_name(left_root(), "L"), other), nullptr);
    engine->set_object_find_match_rule(type::table, fixed_match(nullptr));
    compare_now();
    EXPECT_NE(engine->find_node(child_by_name(left_root(), "L"), same_name), nullptr);
}

// Names match by their first letter in any case; a name starting with '*'
// matches any other. With `keyed`, the rule gives the engine the letter as
// its match key (and no key for a '*' name).
struct first_letter_rule : object_compare_rule {
    bool keyed = false;
    int* asked = nullptr;
    first_letter_rule(bool with_keys, int* counter) : keyed(with_keys), asked(counter) {}
    static char letter(const object* o) { return static_cast<char>(std::tolower(name_of(o).front())); }
    bool do_it(object* left, object* right, compare&) override {
        if (asked) ++*asked;
        return letter(left) == '*' || letter(right) == '*' || letter(left) == letter(right);
    }
    bool match_key(object* o, bool, compare&, std::string& key) override {
        if (!keyed || letter(o) == '*') return false;
        key.assign(1, letter(o));
        return true;
    }
    object_compare_rule* clone() const override { return new first_letter_rule(*this); }
};

TEST_F(CompareMatchingTest, MatchKeysPairTheChildrenAScanWouldPair) {
    // The scan pairs each left child with the first free right child that
    // matches: the right wildcard comes first and takes the first left child,
    // whatever its letter; an id-mapped pair goes by the map.
    for (const char* name : {"Ab", "b1", "c2", "a3", "Z", "m", "a4"}) table(left_model, name);
    for (const char* name : {"B0", "a0", "*x", "A9", "z", "q", "y", "M"}) table(right_model, name);
    const std::uint32_t mapped_left = child_by_name(left_root(), "m")->id();
    const std::uint32_t mapped_right = child_by_name(right_root(), "y")->id();
    std::string pictures[2];
    for (const bool keyed : {false, true}) {
        make_engine();
        engine->set_object_compare_rule(type::table, first_letter_rule(keyed, nullptr));
        engine->id_map().insert(mapped_left, mapped_right);
        compare_now();
        pictures[keyed] = picture();
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_NE(pictures[0].find("m~y"), std::string::npos) << pictures[0];
    EXPECT_NE(pictures[0].find("~*x"), std::string::npos) << pictures[0];
}

TEST_F(CompareMatchingTest, KnownPairsPairWhateverTheRuleButBlockNothing) {
    // A caller's known pairs (an id may have several) make two objects the
    // same before any rule; unlike the id map they keep neither object from
    // matching another, and the first partner in order still wins. Each of
    // the engine's ways to find a partner (by name, by key, by scan) agrees.
    object* a = table(left_model, "A");
    object* b = table(left_model, "B");
    object* p = table(right_model, "P");
    object* b_right = table(right_model, "B");
    object* r = table(right_model, "R");
    const known_pairs pairs{{a->id(), p->id()}, {b->id(), r->id()}, {b->id(), 0}};
    enum class way { by_name, by_key, by_scan };
    for (const way w : {way::by_name, way::by_key, way::by_scan}) {
        make_engine();
        if (w != way::by_name)
            engine->set_object_compare_rule(type::table, first_letter_rule(w == way::by_key, nullptr));
        impl().set_known_pairs(&pairs);
        compare_now();
        EXPECT_EQ(picture(), "A~P B=B >R") << static_cast<int>(w);
    }
    engine->set_object_compare_rule(never_same{});
    EXPECT_TRUE(engine->same_objects(a, p)) << "the node map holds the pair";
    EXPECT_TRUE(impl().same_objects_by_id_or_rule(a, p)) << "known, whatever the rule says";
    EXPECT_FALSE(engine->same_objects(b, r)) << "B is matched to its namesake";
    EXPECT_TRUE(impl().same_objects_by_id_or_rule(b, r));
    engine->set_object_compare_rule(object_compare_by_name{});
    EXPECT_TRUE(impl().same_objects_by_id_or_rule(b, b_right)) << "a known pair elsewhere blocks no other match";
    impl().set_known_pairs(nullptr);
    EXPECT_FALSE(impl().same_objects_by_id_or_rule(a, p));
}

TEST_F(CompareMatchingTest, KnownPairsStayPairedThroughEditsAndFindAddedObjects) {
    object* a = table(left_model, "A");
    object* p = table(right_model, "P");
    const known_pairs pairs{{a->id(), p->id()}};
    make_engine();
    impl().set_known_pairs(&pairs);
    compare_now();
    ASSERT_EQ(picture(), "A~P");
    // Matched again after the edit: the pair holds, as the by-name rule
    // alone would not keep it.
    edit(left_model.model(), [&] { set_name(a, "B"); });
    EXPECT_EQ(picture(), "B~P");
    edit(right_model.model(), [&] { set_name(p, "B"); });
    EXPECT_EQ(picture(), "B=B");

    // An object added on one side finds its known partner of another name.
    object* c = table(left_model, "C");
    object* q = table(right_model, "Q");
    EXPECT_EQ(picture(), "B=B C< >Q");
    known_pairs more = pairs;
    more.emplace(c->id(), q->id());
    impl().set_known_pairs(&more);
    edit(right_model.model(), [&] { set_name(q, "Q2"); });
    EXPECT_EQ(picture(), "B=B C~Q2");
}

TEST_F(CompareMatchingTest, ChildrenWithoutPartnersAreNotAskedOfEveryCandidate) {
    // 200 left and 200 right children, no two with one first letter in
    // common across the sides: a scan asks the rule 40,000 times, keys never.
    for (int i = 0; i < 200; ++i) {
        table(left_model, std::string(1, static_cast<char>('a' + i % 13)) + std::to_string(i));
        table(right_model, std::string(1, static_cast<char>('n' + i % 13)) + std::to_string(i));
    }
    int asked[2] = {0, 0};
    for (const bool keyed : {false, true}) {
        make_engine();
        engine->set_object_compare_rule(type::table, first_letter_rule(keyed, &asked[keyed]));
        compare_now();
    }
    EXPECT_EQ(asked[0], 200 * 200);
    EXPECT_EQ(asked[1], 0);
}

struct throwing_rule : object_compare_rule {
    bool do_it(object*, object*, compare&) override { throw std::runtime_error("rule failed"); }
    object_compare_rule* clone() const override { return new throwing_rule(*this); }
};

TEST_F(CompareMatchingTest, NameCacheSwitchIsRestoredWhenARuleThrows) {
    table(left_model, "A");
    table(right_model, "A");
    table(left_model, "B", {"X"});
    table(right_model, "B", {"X"});
    make_engine();
    engine->set_object_compare_rule(type::column, throwing_rule{});
    for (bool before : {false, true}) {
        set_name_cache_enabled(before);
        EXPECT_THROW(engine->compare_trees(), std::runtime_error);
        EXPECT_EQ(name_cache_enabled(), before);
    }
    set_name_cache_enabled(false);
    // What was built before the failure stays in the tree; the node whose
    // children failed does not.
    EXPECT_EQ(picture(), "A=A");
}

TEST_F(CompareMatchingTest, NodeCounterLimitThrowsAndKeepsWhatWasBuilt) {
    table(left_model, "A");
    table(right_model, "A");
    table(left_model, "B", {"X", "Y"});
    table(right_model, "B", {"X", "Y"});
    make_engine();
    impl().set_node_counter(0xFFFFFFFEu - 2);
    try {
        engine->compare_trees();
        FAIL() << "no limit error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Maximum Number of Nodes Allowed Has Been Reached....");
    }
    EXPECT_EQ(impl().node_counter(), 0xFFFFFFFEu);
    // A took the last id but one, B the last; B could not build its columns.
    const object_node* built = engine->find_node_by_id(0xFFFFFFFEu - 1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->parent(), engine->root_node());
    EXPECT_EQ(engine->find_node_by_id(0xFFFFFFFEu), nullptr);
    EXPECT_EQ(picture(), "A=A");
}

struct skip_columns : object_exclude_rule {
    bool do_it(const object* o) override { return name_of(o) == "SKIP"; }
    object_exclude_rule* clone() const override { return new skip_columns(*this); }
};
struct skip_type : meta_object_exclude_rule {
    bool do_it(const meta_composition& c) override { return c.id() == type::column; }
    meta_object_exclude_rule* clone() const override { return new skip_type(*this); }
};
struct skip_property : property_exclude_rule {
    bool do_it(std::uint32_t, std::uint32_t property_id) override { return property_id == prop::comment; }
    property_exclude_rule* clone() const override { return new skip_property(*this); }
};

TEST_F(CompareMatchingTest, ExcludedObjectsTypesAndPropertiesTakeNoPart) {
    object* l = table(left_model, "T", {"A", "SKIP"});
    object* r = table(right_model, "T", {"A"});
    edit(left_model.model(), [&] { set_text(l, prop::comment, "left"); });
    edit(right_model.model(), [&] { set_text(r, prop::comment, "right"); });
    make_engine();
    engine->set_object_exclude_rule(type::column, skip_columns{});
    compare_now();
    EXPECT_EQ(picture(), "T~T{A=A}");
    engine->set_property_exclude_rule(type::table, prop::comment, skip_property{});
    compare_now();
    EXPECT_EQ(picture(), "T=T{A=A}");
    impl().set_meta_object_exclude_rule(skip_type{});
    compare_now();
    EXPECT_EQ(picture(), "T=T");
}

TEST_F(CompareMatchingTest, SkippedChildTypeStaysOutWhenObjectsAreAdded) {
    object* l = table(left_model, "T", {"A"});
    table(right_model, "T");
    make_engine();
    impl().set_meta_object_exclude_rule(type::column, skip_type{});
    compare_now();
    ASSERT_EQ(picture(), "T=T");
    edit(left_model.model(), [&] { set_name(framework::instance().create_object(type::column, l), "B"); });
    EXPECT_EQ(picture(), "T=T");
}

TEST_F(CompareMatchingTest, IdMapModeRecordsEveryPair) {
    object* l = table(left_model, "T", {"A"});
    object* r = table(right_model, "T", {"A"});
    make_engine();
    engine->set_id_map_mode(true);
    EXPECT_TRUE(engine->id_map_mode());
    compare_now();
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(l->id(), r->id()));
    EXPECT_EQ(engine->id_map().size(), 3u);
    // Taking a pair apart takes its ids out of the map.
    engine->unmatch_objects(l, r);
    EXPECT_FALSE(engine->id_map().has_key(l->id()));
    EXPECT_FALSE(engine->id_map().has_key(l->children()[0]->id())) << "with the pairs below it";
    EXPECT_EQ(engine->id_map().size(), 1u);
}

TEST_F(CompareMatchingTest, SkipInCompareAttributesLeaveOut) {
    meta_model& mm = framework::instance().meta_model();
    meta_property* comment = mm.meta_object(type::table)->property(prop::comment);
    meta_composition* columns = mm.meta_object(type::table)->composition(type::column);
    object* l = table(left_model, "T", {"A"});
    table(right_model, "T");
    edit(left_model.model(), [&] { set_text(l, prop::comment, "left"); });
    compare_now();
    EXPECT_EQ(picture(), "T~T{A<}");
    for (std::uint32_t attribute :
         {meta_attr::internal, meta_attr::skip_in_compare, meta_attr::skip_in_compare_other}) {
        comment->set_attribute(attribute, bool_property(true));
        columns->set_attribute(attribute, bool_property(true));
        compare_now();
        EXPECT_EQ(picture(), "T=T") << attribute;
        comment->remove_attribute(attribute);
        columns->remove_attribute(attribute);
    }
    comment->set_attribute(meta_attr::deprecated, bool_property(true));
    compare_now();
    EXPECT_EQ(picture(), "T~T{A<}") << "only the column is left now";
    comment->remove_attribute(meta_attr::deprecated);
}

struct refuse_columns_and_comments : meta_filter {
    bool evaluate(const meta_composition& c) const override { return c.id() != type::column; }
    bool evaluate(const meta_property& p) const override { return p.id() != prop::comment; }
    bool evaluate(const meta_object&) const override { return true; }
};

TEST_F(CompareMatchingTest, MetaFilterLeavesOutWhatItRefuses) {
    object* l = table(left_model, "T", {"A"});
    table(right_model, "T");
    edit(left_model.model(), [&] { set_text(l, prop::comment, "left"); });
    make_engine();
    compare_now();
    EXPECT_EQ(picture(), "T~T{A<}");
    impl().set_meta_filter(new refuse_columns_and_comments);
    compare_now();
    EXPECT_EQ(picture(), "T=T");
}

TEST_F(CompareMatchingTest, TypesFilterHidesWhatItDoesNotList) {
    object* container = left_model.create(type::container, nullptr, "C");
    object* right_container = right_model.create(type::container, nullptr, "C");
    table(left_model, "T", {"A"}, container);
    table(right_model, "U", {}, right_container);
    object* l = table(left_model, "ROOT_TABLE", {"X"});
    object* r = table(right_model, "ROOT_TABLE");
    edit(left_model.model(), [&] {
        set_text(l, prop::comment, "left");
        EXPECT_TRUE(l->set_property(prop::width, int_property(1)));
    });
    edit(right_model.model(), [&] { set_text(r, prop::comment, "right"); });
    // The model with its tables (Name and Width only) and their columns.
    meta_types_filter::filter_item columns{type::column, {property_id::name}, {}};
    meta_types_filter::filter_item tables{type::table, {property_id::name, prop::width}, {columns}};
    const meta_types_filter types(meta_types_filter::filter_item{meta_type::model, {}, {tables}});
    engine = framework::instance().new_compare(left_root(), right_root(), types);
    engine->compare_trees();
    // Every node is built; the filters decide what shows.
    EXPECT_EQ(picture(), "C~C{T< >U} ROOT_TABLE~ROOT_TABLE{X<}");
    std::vector<object_node*> shown;
    engine->root_node()->children(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(name_of(shown[0]->left()), "ROOT_TABLE");
    std::vector<property_node*> values;
    shown[0]->property_nodes(values);
    ASSERT_EQ(values.size(), 2u) << "the comment is not listed";
    EXPECT_EQ(values[0]->property_id(), property_id::name);
    EXPECT_EQ(values[1]->property_id(), prop::width);
    EXPECT_FALSE(engine->root_node()->is_same()) << "the width and the column differ";
    EXPECT_TRUE(impl().outside_types_filter(container));
    EXPECT_FALSE(impl().outside_types_filter(child_by_name(l, "X")));
}

TEST_F(CompareMatchingTest, CounterpartsAndUnmatchedReferences) {
    object* target = table(left_model, "TARGET");
    object* lonely = table(left_model, "LONELY");
    object* l = table(left_model, "T");
    object* r = table(right_model, "T");
    object* right_target = table(right_model, "TARGET");
    edit(left_model.model(), [&] {
        EXPECT_TRUE(l->set_property(prop::buddy, reference_property(target)));
        vector_property tags;
        tags.push_back(new reference_property(lonely));
        tags.push_back(new reference_property(target));
        EXPECT_TRUE(l->set_property(prop::tags, tags));
        EXPECT_TRUE(l->add_inherits_from(lonely));
    });
    compare_now();
    EXPECT_EQ(engine->counterpart(l, true), r);
    EXPECT_EQ(engine->counterpart(r, false), l);
    EXPECT_EQ(engine->counterpart(target, true), right_target);
    EXPECT_EQ(engine->counterpart(lonely, true), nullptr);
    std::vector<object*> inherited{lonely};
    std::vector<object*> referenced;
    EXPECT_TRUE(engine->unmatched_references(l, true, inherited, referenced));
    EXPECT_EQ(inherited, std::vector<object*>{lonely}) << "no duplicates";
    EXPECT_EQ(referenced, std::vector<object*>{lonely});
    EXPECT_FALSE(engine->unmatched_references(nullptr, true, inherited, referenced));

    // The id map names a counterpart of its own once nothing else does.
    object* mapped = table(right_model, "ELSEWHERE");
    engine->id_map().insert(lonely->id(), mapped->id());
    EXPECT_EQ(engine->counterpart(lonely, true), mapped);
    EXPECT_EQ(engine->counterpart(mapped, false), lonely);
}

TEST_F(CompareMatchingTest, RebuildIdMapRecordsTheMatchedPairs) {
    object* l = table(left_model, "T", {"A"});
    object* r = table(right_model, "T", {"A"});
    compare_now();
    ASSERT_TRUE(engine->id_map().empty());
    engine->rebuild_id_map();
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(l->id(), r->id()));
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(1, 1));
    EXPECT_EQ(engine->id_map().size(), 3u);
}

}  // namespace
