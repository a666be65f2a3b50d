// The compare result tree: one-sided nodes, property nodes, the node's own
// filters and the caller's, the filtered view by type, and the edits of a
// manual match and unmatch.

#include <functional>
#include <string>
#include <vector>

#include "compare/compare_fixture.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/object_utils.h"
#include "opf/semantic.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
using opf_test::name_of;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;

struct CompareNodesTest : compare_models {
    const object_node* node_of(object* left, object* right) { return engine->find_node(left, right); }
    static std::vector<std::uint32_t> property_ids(const object_node& node) {
        std::vector<property_node*> values;
        node.property_nodes(values);
        std::vector<std::uint32_t> ids;
        for (const property_node* p : values) ids.push_back(p->property_id());
        return ids;
    }
};

TEST_F(CompareNodesTest, OneSidedNodeHasNothingBelowIt) {
    object* alone = table(left_model, "ALONE", {"C"});
    compare_now();
    const auto& root = static_cast<const object_node_impl&>(*engine->root_node());
    ASSERT_EQ(root.fast_object_differences().size(), 1u);
    const object_node& node = *root.fast_object_differences()[0];
    EXPECT_EQ(node.left(), alone);
    EXPECT_EQ(node.right(), nullptr);
    EXPECT_FALSE(node.has_both());
    EXPECT_FALSE(node.is_same());
    EXPECT_EQ(node.type(), type::table);
    EXPECT_EQ(node.parent(), &root);
    EXPECT_TRUE(property_ids(node).empty());
    EXPECT_EQ(static_cast<const object_node_impl&>(node).fast_object_differences().size(), 0u);
}

TEST_F(CompareNodesTest, PropertyNodesOnlyForValuesThatExist) {
    object* l = table(left_model, "T");
    object* r = table(right_model, "T");
    // A user-defined property that only the left model has.
    meta_property* udp = left_model->add_udp(type::table, "Owner", datatype::string, "");
    ASSERT_NE(udp, nullptr);
    edit(left_model.model(), [&] {
        set_text(l, prop::comment, "only left");
        set_text(l, udp->id(), "me");
    });
    edit(right_model.model(), [&] { EXPECT_TRUE(r->set_property(prop::width, int_property(4))); });
    compare_now();
    const object_node& node = *node_of(l, r);
    // By name ignoring case: Comment, Name, Owner, Width; nothing for the
    // properties without a value on either side.
    EXPECT_EQ(property_ids(node),
              (std::vector<std::uint32_t>{prop::comment, property_id::name, udp->id(), prop::width}));
    std::vector<property_node*> values;
    node.property_nodes(values);
    EXPECT_EQ(values[0]->left_text(), "only left");
    EXPECT_EQ(values[0]->right_value(), nullptr);
    EXPECT_EQ(values[0]->right_text(), "");
    EXPECT_FALSE(values[0]->has_both());
    EXPECT_FALSE(values[0]->is_same());
    EXPECT_TRUE(values[1]->has_both());
    EXPECT_TRUE(values[1]->is_same());
    EXPECT_EQ(values[2]->left_text(), "me");
    EXPECT_EQ(values[2]->right_value(), nullptr) << "the right model has no such property";
    EXPECT_EQ(values[3]->left_value(), nullptr);
    EXPECT_EQ(values[3]->right_text(), "4");
    EXPECT_EQ(values[3]->type(), type::table);
    EXPECT_EQ(values[3]->left(), l);
    EXPECT_EQ(values[3]->right(), r);
}

TEST_F(CompareNodesTest, ACompareAgainSeesAPropertyTheRightTypeGainedSince) {
    object* l = table(left_model, "T");
    object* r = table(right_model, "T");
    meta_property* left_udp = left_model->add_udp(type::table, "Owner", datatype::string, "");
    ASSERT_NE(left_udp, nullptr);
    edit(left_model.model(), [&] { set_text(l, left_udp->id(), "me"); });
    compare_now();
    auto owner_node = [&]() -> const property_node* {
        std::vector<property_node*> values;
        node_of(l, r)->property_nodes(values);
        for (const property_node* p : values)
            if (p->property_id() == left_udp->id()) return p;
        return nullptr;
    };
    ASSERT_NE(owner_node(), nullptr);
    EXPECT_EQ(owner_node()->right_value(), nullptr) << "the right model has no such property yet";

    // The right model gains the same property, with the same value.
    meta_property* right_udp = right_model->add_udp(type::table, "Owner", datatype::string, "");
    ASSERT_NE(right_udp, nullptr);
    ASSERT_EQ(right_udp->id(), left_udp->id());
    edit(right_model.model(), [&] { set_text(r, right_udp->id(), "me"); });
    compare_now();
    ASSERT_NE(owner_node(), nullptr);
    EXPECT_TRUE(owner_node()->has_both());
    EXPECT_TRUE(owner_node()->is_same());
}

TEST_F(CompareNodesTest, PropertyNodesKeepTheValuesTheyWereBuiltWith) {
    object* l = table(left_model, "T");
    object* r = table(right_model, "T");
    edit(right_model.model(), [&] { set_text(r, prop::comment, "before"); });
    compare_now();
    std::vector<property_node*> values;
    node_of(l, r)->property_nodes(values);
    ASSERT_EQ(values[0]->property_id(), prop::comment);
    {
        // Until the transaction ends the node shows what it was built with,
        // even though the object's value is gone.
        transaction_object t(&right_model.model(), "Change");
        set_text(r, prop::comment, "after");
        set_text(r, prop::comment, "after again");
        EXPECT_EQ(values[0]->right_value()->as_string(), "before");
        EXPECT_TRUE(t.commit());
    }
    values.clear();
    node_of(l, r)->property_nodes(values);
    EXPECT_EQ(values[0]->right_text(), "after again");
}

TEST_F(CompareNodesTest, PropertyNodeTextsAreTheTextsOfTheValuesTheyWereBuiltWith) {
    // Each kind of value: its text is asked for only after both objects
    // changed, and must still be the text of the value the node was built
    // with. A one-sided value has an empty text on the other side.
    struct text_case {
        std::uint32_t property_id;
        std::function<bool(object*)> before_left;
        std::function<bool(object*)> before_right;
        std::function<bool(object*)> change;
        std::string left_text;
        std::string right_text;
    };
    const auto set = [](std::uint32_t id, auto value) {
        return [id, value](object* o) { return o->set_property(id, value); };
    };
    const auto none = [](object*) { return true; };
    const std::vector<text_case> cases = {
        {prop::comment, set(prop::comment, string_property("same")), set(prop::comment, string_property("other")),
         set(prop::comment, string_property("changed")), "same", "other"},
        {prop::width, set(prop::width, int_property(42)), set(prop::width, int_property(-7)),
         set(prop::width, int_property(1)), "42", "-7"},
        {prop::flag, set(prop::flag, bool_property(true)), none, set(prop::flag, bool_property(false)), "True", ""},
        {prop::big, none, set(prop::big, long_long_property(1234567890123LL)), set(prop::big, long_long_property(5)),
         "", "1234567890123"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const text_case& c = cases[i];
        SCOPED_TRACE(c.left_text + "|" + c.right_text);
        object* l = table(left_model, "T" + std::to_string(i));
        object* r = table(right_model, "T" + std::to_string(i));
        edit(left_model.model(), [&] { EXPECT_TRUE(c.before_left(l)); });
        edit(right_model.model(), [&] { EXPECT_TRUE(c.before_right(r)); });
        compare_now();
        const property_node* value = nullptr;
        std::vector<property_node*> values;
        node_of(l, r)->property_nodes(values);
        for (const property_node* p : values)
            if (p->property_id() == c.property_id) value = p;
        ASSERT_NE(value, nullptr);
        {
            transaction_object tl(&left_model.model(), "Change");
            transaction_object tr(&right_model.model(), "Change");
            EXPECT_TRUE(c.change(l));
            EXPECT_TRUE(c.change(r));
            EXPECT_EQ(value->left_text(), c.left_text);
            EXPECT_EQ(value->right_text(), c.right_text);
            EXPECT_TRUE(tr.commit());
            EXPECT_TRUE(tl.commit());
        }
    }
}

TEST_F(CompareNodesTest, PropertyNodeTextsAreShapedByTheTextHooksWhenBuilt) {
    spy::install();
    spy::journal& j = spy::current();
    object* l = table(left_model, "T");
    object* r = table(right_model, "T");
    edit(left_model.model(), [&] { EXPECT_TRUE(l->set_property(prop::width, int_property(42))); });
    edit(right_model.model(), [&] { EXPECT_TRUE(r->set_property(prop::width, int_property(43))); });
    j.rewrite = [](const spy::call& c, std::string& text) {
        if (c.kind == semantic_kind::post_prop_get_as_string) text = "<" + text + ">";
    };
    compare_now();
    // The hooks shaped the texts when the node was built: what they do
    // later does not change them.
    j.reset();
    std::vector<property_node*> values;
    node_of(l, r)->property_nodes(values);
    const property_node* width = nullptr;
    for (const property_node* p : values)
        if (p->property_id() == prop::width) width = p;
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->left_text(), "<42>");
    EXPECT_EQ(width->right_text(), "<43>");
}

// Leaves out the nodes of objects with the given name.
struct hide_named : object_node_filter_rule {
    std::string name;
    explicit hide_named(std::string n) : name(std::move(n)) {}
    bool do_it(const object_node& node) override { return name_of(node.left() ? node.left() : node.right()) == name; }
    object_node_filter_rule* clone() const override { return new hide_named(*this); }
};

struct hide_property : property_node_filter_rule {
    bool do_it(const property_node& node) override { return node.property_id() == prop::comment; }
    property_node_filter_rule* clone() const override { return new hide_property(*this); }
};

struct only_pairs : object_node_filter {
    bool do_it(const object_node* node) const override { return !node->has_both(); }
};

TEST_F(CompareNodesTest, NodeFilterRulesHideFromQueriesAndDifferences) {
    object* l = table(left_model, "T");
    object* r = table(right_model, "T");
    table(left_model, "HIDDEN");
    table(left_model, "SHOWN");
    edit(left_model.model(), [&] { set_text(l, prop::comment, "left"); });
    make_engine();
    engine->set_object_node_filter_rule(type::table, hide_named("HIDDEN"));
    engine->set_property_node_filter_rule(type::table, prop::comment, hide_property{});
    compare_now();
    std::vector<object_node*> shown;
    engine->root_node()->children(shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(name_of(shown[0]->left()), "SHOWN");
    EXPECT_EQ(name_of(shown[1]->left()), "T");
    EXPECT_TRUE(node_of(l, r)->is_same()) << "the comment is hidden";
    EXPECT_EQ(property_ids(*node_of(l, r)), std::vector<std::uint32_t>{property_id::name});
    std::vector<object_node*> pairs;
    engine->root_node()->children(pairs, only_pairs{});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->left(), l);

    // A rule replaced later applies to the nodes already built.
    engine->set_object_node_filter_rule(type::table, hide_named("SHOWN"));
    shown.clear();
    engine->root_node()->children(shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(name_of(shown[0]->left()), "HIDDEN");
}

TEST_F(CompareNodesTest, ChildTypeMissingFromTheFilterItemIsHiddenButKept) {
    object* container = left_model.create(type::container, nullptr, "C");
    right_model.create(type::container, nullptr, "C");
    table(left_model, "IN_CONTAINER", {}, container);
    table(left_model, "T");
    table(right_model, "T");
    meta_types_filter::filter_item tables{type::table, {property_id::name}, {}};
    const meta_types_filter types(meta_types_filter::filter_item{meta_type::model, {}, {tables}});
    engine = framework::instance().new_compare(left_root(), right_root(), types);
    engine->compare_trees();
    EXPECT_TRUE(engine->root_node()->is_same()) << "the differing container is not listed";
    std::vector<object_node*> shown;
    engine->root_node()->children(shown);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(picture(), "C~C{IN_CONTAINER<} T=T");
}

struct typed_node : object_node {
    std::uint32_t t;
    explicit typed_node(std::uint32_t type_id) : t(type_id) {}
    ~typed_node() override = default;
    bool has_both() const override { return false; }
    bool is_same() const override { return false; }
    std::uint32_t type() const override { return t; }
    std::uint32_t id() const override { return 0; }
    object_node* parent() const override { return nullptr; }
    std::size_t children(std::vector<object_node*>& out, const object_node_filter&) const override {
        return out.size();
    }
    std::size_t children(std::vector<object_node*>& out) const override { return out.size(); }
    std::size_t property_nodes(std::vector<property_node*>& out, const property_node_filter&) const override {
        return out.size();
    }
    std::size_t property_nodes(std::vector<property_node*>& out) const override { return out.size(); }
    object* left() const override { return nullptr; }
    object* right() const override { return nullptr; }
    std::int32_t user_data() const override { return 0; }
    std::int32_t user_data2() const override { return 0; }
    void set_user_data(std::int32_t) override {}
    void set_user_data2(std::int32_t) override {}
};

TEST(FilteredObjectDiffsContainer, VisitsTheNodesOfOneTypeInOrder) {
    typed_node a(6), b(7), c(6);
    const std::vector<object_node*> nodes{&a, &b, &c};
    filtered_object_diffs_container sixes(nodes, 6);
    std::vector<object_node*> seen(sixes.begin(), sixes.end());
    EXPECT_EQ(seen, (std::vector<object_node*>{&a, &c}));
    filtered_object_diffs_container none(nodes, 9);
    EXPECT_TRUE(none.begin() == none.end());
    filtered_object_diffs_container copied = sixes;
    EXPECT_EQ(std::distance(copied.begin(), copied.end()), 2);
}

TEST_F(CompareNodesTest, UserDataStaysWithTheNode) {
    table(left_model, "T");
    table(right_model, "T");
    compare_now();
    object_node& root = *engine->root_node();
    EXPECT_EQ(root.user_data(), 0);
    root.set_user_data(5);
    root.set_user_data2(-3);
    EXPECT_EQ(root.user_data(), 5);
    EXPECT_EQ(root.user_data2(), -3);
}

TEST_F(CompareNodesTest, NodesFoundAndRemovedByObjectId) {
    object* l = table(left_model, "T", {"A"});
    object* r = table(right_model, "T", {"A"});
    object* u = table(right_model, "U");
    compare_now();
    const object_node* pair = engine->find_node(l, r);
    EXPECT_EQ(impl().find_node_by_object_id(l->id(), true), pair);
    EXPECT_EQ(impl().find_node_by_object_id(r->id(), false), pair);
    EXPECT_NE(impl().find_node_by_object_id(u->id(), false), nullptr);
    EXPECT_EQ(impl().find_node_by_object_id(u->id(), true), nullptr) << "ids count on their own side";
    EXPECT_EQ(impl().find_node_by_object_id(1, true), engine->root_node());
    const object_node* column = impl().find_node_by_object_id(l->children()[0]->id(), true);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->parent(), pair);
    EXPECT_EQ(engine->find_node_by_id(column->id()), column);

    const std::uint32_t column_node = column->id();
    EXPECT_TRUE(impl().remove_node_of_object(l->children()[0]->id(), true));
    EXPECT_EQ(picture(), "T=T >U");
    EXPECT_EQ(engine->find_node_by_id(column_node), nullptr);
    EXPECT_EQ(engine->deleted_node_ids(), std::vector<std::uint32_t>{column_node});
    EXPECT_FALSE(impl().remove_node_of_object(l->children()[0]->id(), true));
    EXPECT_FALSE(impl().remove_node_of_object(1, true)) << "the root stays";
}

TEST_F(CompareNodesTest, MatchChildrenReplacesBothEarlierPairs) {
    left_model.create(type::container, nullptr, "C");
    right_model.create(type::container, nullptr, "C");
    object* a = table(left_model, "P");
    object* a2 = table(left_model, "Q");
    object* b2 = table(right_model, "P");
    object* b = table(right_model, "Q");
    table(left_model, "Z");
    table(right_model, "Z");
    compare_now();
    ASSERT_EQ(picture(), "C=C P=P Q=Q Z=Z");
    auto& root = static_cast<object_node_impl&>(*engine->root_node());
    object_node_impl* pair = root.match_children(a, b);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->left(), a);
    EXPECT_EQ(pair->right(), b);
    EXPECT_EQ(picture(), "C=C Z=Z P~Q Q< >P");
    EXPECT_EQ(engine->find_node(a2, b), nullptr);
    EXPECT_EQ(engine->find_node(a, b2), nullptr);
    EXPECT_FALSE(root.is_same());

    // Matching a pair that has its node changes nothing.
    EXPECT_EQ(root.match_children(a, b), pair);
    EXPECT_EQ(picture(), "C=C Z=Z P~Q Q< >P");
    // Unmatching a pair without a node changes nothing.
    root.unmatch_children(a2, b2);
    EXPECT_EQ(picture(), "C=C Z=Z P~Q Q< >P");
    root.unmatch_children(a, b);
    EXPECT_EQ(picture(), "C=C Z=Z Q< >P P< >Q");
}

}  // namespace
