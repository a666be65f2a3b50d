// Property transfer: what the property compare rule declares equal is not
// set, the set property and post property set rules take part, lists are
// carried element by element (an empty list too), references find their
// counterparts, and a user-defined property is made on the receiving side
// when the target's type lacks it.

#include "merge/compare_merge_fixture.h"
#include "opf/meta_model.h"

namespace {

using namespace opf;
using namespace opf_test::merging;
using opf_test::files::describe_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

struct MergeTransferTest : merge_models {
    object* left_a = nullptr;
    object* right_a = nullptr;
    object* left_b = nullptr;
    object* right_b = nullptr;

    void SetUp() override {
        left_a = table(left_model, "A");
        left_b = table(left_model, "B");
        right_a = table(right_model, "A");
        right_b = table(right_model, "B");
        edit(left_model.model(), [&] { set_text(left_a, prop::comment, "from the left"); });
        edit(right_model.model(), [&] { set_text(right_a, prop::comment, "on the right"); });
        compare_now();
    }

    static void set_list(object* o, std::vector<abstract_property*> elements) {
        vector_property list;
        for (abstract_property* e : elements) list.push_back(e);
        EXPECT_TRUE(o->set_property(prop::tags, list));
    }
};

TEST_F(MergeTransferTest, WhatTheCompareRuleCallsEqualIsNotSetAndNotFollowedUp) {
    compare_values_rule verdict;
    std::vector<std::tuple<std::uint32_t, object*, object*>> asked;
    bool equal = true;
    *verdict.answer = [&](std::uint32_t id, object* l, object* r) {
        asked.emplace_back(id, l, r);
        return equal;
    };
    engine->set_property_compare_rule(type::table, prop::comment, verdict);
    recording_set_rule sets;
    after_set_rule after;
    engine->set_set_property_rule(sets);
    engine->set_post_property_set_rule(type::table, prop::comment, after);

    for (const bool left_to_right : {true, false}) {
        SCOPED_TRACE(left_to_right ? "left to right" : "right to left");
        object* source = left_to_right ? left_a : right_a;
        object* target = left_to_right ? right_a : left_a;
        const std::string before = text_of(target, prop::comment);
        asked.clear();
        equal = true;
        ASSERT_TRUE(merge({action(kind::copy_value, source, target, prop::comment)}));
        EXPECT_EQ(text_of(target, prop::comment), before);
        EXPECT_TRUE(sets.calls->empty());
        EXPECT_TRUE(after.calls->empty());
        // The rule is asked with the left object on the left.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], std::make_tuple(prop::comment, left_a, right_a));

        equal = false;
        ASSERT_TRUE(merge({action(kind::copy_value, source, target, prop::comment)}));
        EXPECT_EQ(text_of(target, prop::comment), text_of(source, prop::comment));
        ASSERT_EQ(sets.calls->size(), 1u);
        EXPECT_EQ(sets.calls->front().target, target);
        EXPECT_EQ(sets.calls->front().source_is_left, left_to_right);
        ASSERT_EQ(after.calls->size(), 1u);
        EXPECT_EQ(after.calls->front().source, source);
        EXPECT_EQ(after.calls->front().source_is_left, left_to_right);
        target->model()->undo();
        sets.calls->clear();
        after.calls->clear();
    }
}

TEST_F(MergeTransferTest, RefusingRulesFailTheMergeAndRollItBack) {
    for (const bool refuse_the_set : {true, false}) {
        SCOPED_TRACE(refuse_the_set ? "set property rule" : "post property set rule");
        recording_set_rule sets;
        after_set_rule after;
        *sets.refuse = refuse_the_set;
        *after.answer = false;
        engine->set_set_property_rule(sets);
        engine->set_post_property_set_rule(type::table, prop::comment, after);
        const std::string before = describe_model(right_model.model());
        EXPECT_FALSE(merge({action(kind::copy_value, left_b, right_b, prop::comment),
                            action(kind::copy_value, left_a, right_a, prop::comment)}));
        EXPECT_TRUE(engine->actions().empty());
        EXPECT_FALSE(right_model->in_transaction());
        EXPECT_EQ(describe_model(right_model.model()), before);
    }
}

TEST_F(MergeTransferTest, AnEmptiedListEmptiesTheOtherSide) {
    edit(left_model.model(), [&] { set_list(left_a, {}); });
    edit(right_model.model(), [&] { set_list(right_a, {new string_property("a"), new reference_property(right_b)}); });
    for (const std::int32_t k : {kind::copy_value, kind::synchronize}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(list_of(right_a, prop::tags), "[a][B]");
        ASSERT_TRUE(merge({action(k, left_a, right_a, k == kind::copy_value ? prop::tags : 0)}));
        EXPECT_EQ(list_of(right_a, prop::tags), "");
        if (k == kind::synchronize) {
            EXPECT_TRUE(engine->find_node(left_a, right_a)->is_same());
        }
        right_model->undo();
    }
}

TEST_F(MergeTransferTest, ReferencesAreAimedAtCounterpartsOrLeftAloneWithoutOne) {
    object* left_only = table(left_model, "ONLY_LEFT");
    edit(left_model.model(), [&] {
        EXPECT_TRUE(left_a->set_property(prop::buddy, reference_property(left_b)));
        set_list(left_a, {new string_property("s"), new reference_property(left_b), new reference_property(nullptr)});
        EXPECT_TRUE(left_b->set_property(prop::buddy, reference_property(left_only)));
    });
    ASSERT_TRUE(merge({action(kind::copy_value, left_a, right_a, prop::buddy),
                       action(kind::copy_value, left_a, right_a, prop::tags),
                       action(kind::copy_value, left_b, right_b, prop::buddy)}));
    EXPECT_EQ(target_of(right_a, prop::buddy), right_b);
    EXPECT_EQ(list_of(right_a, prop::tags), "[s][B][-]");
    // Without deferral a reference without a counterpart is skipped.
    EXPECT_EQ(text_of(right_b, prop::buddy), "<none>");

    // A given value is translated from the source's side as well.
    const reference_property given(left_a);
    compare_action set = action(kind::set_value, left_b, right_b, prop::buddy);
    set.value = &given;
    ASSERT_TRUE(merge({set}));
    EXPECT_EQ(target_of(right_b, prop::buddy), right_a);
}

// A "User Defined Property" definition named `name` for the types, under
// the model's root; answers the property's id on the first type.
std::uint32_t define_udp(opf_test::scratch_model& m, const std::string& name, std::vector<std::uint32_t> types) {
    merge_models::edit(m.model(), [&] {
        object* definition = framework::instance().create_object(meta_type::user_defined_property, &m.root());
        opf_test::set_name(definition, name);
        for (std::uint32_t t : types)
            EXPECT_TRUE(definition->append_vecprop_element(property_id::udp_object_types, uint_property(t)));
    });
    return m->meta_model().meta_object(types.front())->property_by_name(name)->id();
}

// "name:type,type" of each definition under the model's root.
std::string definitions_of(object& root) {
    std::string text;
    for (const object* d : root.children()) {
        if (d->type() != meta_type::user_defined_property) continue;
        text += (text.empty() ? "" : " ") + opf_test::name_of(d) + ":";
        const auto list = d->get_property(property_id::udp_object_types);
        std::string types;
        for (const abstract_property* e : static_cast<const vector_property&>(*list).elements())
            types += (types.empty() ? "" : ",") + e->as_string();
        text += types;
    }
    return text;
}

TEST(MergeUserDefinedPropertyTest, IsMadeOnTheReceivingSideWhenTheTargetsTypeLacksIt) {
    struct receiving_state {
        const char* what;
        std::function<void(opf_test::scratch_model&)> prepare;
        const char* definitions;  // after the merge
        const char* property;     // the name the values are found under
    };
    const std::vector<receiving_state> cases = {
        {"no definition", [](opf_test::scratch_model&) {}, "Owner:11", "Owner"},
        {"a definition for columns only, named in other case",
         [](opf_test::scratch_model& m) { define_udp(m, "OWNER", {type::column}); }, "OWNER:12,11", "OWNER"},
        {"another definition holding the source's id",
         [](opf_test::scratch_model& m) { define_udp(m, "Reviewer", {type::table}); }, "Reviewer:11 Owner:11", "Owner"},
    };
    for (const receiving_state& c : cases) {
        SCOPED_TRACE(c.what);
        opf_test::scratch_model left;
        opf_test::scratch_model right;
        const std::uint32_t owner = define_udp(left, "Owner", {type::table});
        object* source = merge_models::table(left, "A");
        object* copied = merge_models::table(left, "B");
        merge_models::edit(left.model(), [&] {
            EXPECT_TRUE(source->set_property(owner, string_property("ann")));
            EXPECT_TRUE(copied->set_property(owner, string_property("bob")));
        });
        object* target = merge_models::table(right, "A");
        c.prepare(right);
        auto engine = framework::instance().new_compare(&left.root(), &right.root());
        engine->compare_trees();
        // Only the tables: the definitions differ on purpose.
        engine->add_action(action(kind::synchronize, source, target));
        engine->add_action(action(kind::insert, copied, &right.root()));
        ASSERT_TRUE(engine->execute_actions(false));

        EXPECT_EQ(definitions_of(right.root()), c.definitions);
        const meta_property* made = right->meta_model().meta_object(type::table)->property_by_name(c.property);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(text_of(target, made->id()), "ann");
        EXPECT_EQ(text_of(child_by_name(&right.root(), "B"), made->id()), "bob") << "an inserted object keeps it too";
        if (const meta_property* other = right->meta_model().meta_object(type::table)->property_by_name("Reviewer")) {
            EXPECT_EQ(text_of(target, other->id()), "") << "another user's property is left alone";
        }
    }
}

}  // namespace
