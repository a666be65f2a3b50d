// What a merge resolves after its actions: references to objects copied
// later, copies of referenced objects, lists with elements that never
// resolve, objects that must have a reference deleted and reported, and the
// rules of inserts and post-processing (insert filters, object create,
// deferred property, effective values, child order, post process).

#include "copier_test_helpers.h"
#include "merge/compare_merge_fixture.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"

namespace {

using namespace opf;
using namespace opf_test::merging;
using opf_test::name_of;
using opf_test::copying::property_attribute;
using opf_test::files::describe_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// T1 refers to T2 and lists T2, "a" and T3; the right model holds none of them.
struct MergePostTest : merge_models {
    object* t1 = nullptr;
    object* t2 = nullptr;
    object* t3 = nullptr;

    void SetUp() override {
        t1 = table(left_model, "T1", {"C1"});
        t2 = table(left_model, "T2");
        t3 = table(left_model, "T3");
        edit(left_model.model(), [&] {
            EXPECT_TRUE(t1->set_property(prop::buddy, reference_property(t2)));
            vector_property tags;
            tags.push_back(new reference_property(t2));
            tags.push_back(new string_property("a"));
            tags.push_back(new reference_property(t3));
            EXPECT_TRUE(t1->set_property(prop::tags, tags));
        });
        compare_now();
    }
    object* right(const std::string& name) { return child_by_name(right_root(), name); }
    compare_action insert(object* o) { return action(kind::insert, o, right_root()); }
    const merge_report& report() { return impl().last_merge_report(); }
};

TEST_F(MergePostTest, AReferenceToAnObjectCopiedLaterIsSetOnceItExists) {
    ASSERT_TRUE(merge({insert(t1), insert(t3), insert(t2)}));
    ASSERT_NE(right("T2"), nullptr);
    EXPECT_EQ(target_of(right("T1"), prop::buddy), right("T2"));
    EXPECT_EQ(list_of(right("T1"), prop::tags), "[T2][a][T3]");
    EXPECT_TRUE(report().complete());
    EXPECT_TRUE(engine->find_node(t1, right("T1"))->is_same()) << sorted_picture(*engine->root_node());
}

TEST_F(MergePostTest, AReferenceThatNeverResolvesIsReportedAndDeletesWhatMustHaveIt) {
    for (const bool must_exist : {false, true}) {
        SCOPED_TRACE(must_exist ? "must exist" : "may be missing");
        std::unique_ptr<property_attribute> attribute;
        if (must_exist)
            attribute = std::make_unique<property_attribute>(type::table, prop::buddy, meta_attr::property_must_exist);
        ASSERT_TRUE(merge({insert(t1), insert(t3)}));
        object* copy = right("T1");
        ASSERT_NE(engine->id_map().value_of(t1->id()), nullptr);
        const std::uint32_t copy_id = *engine->id_map().value_of(t1->id());
        EXPECT_EQ(copy == nullptr, must_exist);
        const merge_report& r = report();
        ASSERT_FALSE(r.complete());
        // The buddy and the list (whose T2 has no counterpart) stay unset.
        ASSERT_EQ(r.unresolved_values.size(), 2u);
        for (const merge_unresolved_value& v : r.unresolved_values) {
            EXPECT_EQ(v.object_id, copy_id);
            EXPECT_EQ(v.source_id, t1->id());
        }
        EXPECT_EQ(r.removed_incomplete,
                  must_exist ? std::vector<std::uint32_t>{copy_id} : std::vector<std::uint32_t>{});
        if (copy) {
            EXPECT_EQ(text_of(copy, prop::buddy), "<none>");
            EXPECT_EQ(list_of(copy, prop::tags), "<none>");
        }
        EXPECT_NE(right("T3"), nullptr);
        right_model->undo();
    }
}

TEST_F(MergePostTest, AReferencedObjectIsCopiedWhenItsPropertyAsksForIt) {
    property_attribute copy_referenced(type::table, prop::buddy, meta_attr::copy_referenced_object);
    ASSERT_TRUE(merge({insert(t1), insert(t3)}));
    ASSERT_NE(right("T2"), nullptr) << "copied under the counterpart of its owner";
    EXPECT_EQ(target_of(right("T1"), prop::buddy), right("T2"));
    EXPECT_EQ(list_of(right("T1"), prop::tags), "[T2][a][T3]");
    EXPECT_TRUE(report().complete());
}

TEST_F(MergePostTest, AListWithAnElementThatNeverResolvesIsSetWithoutItOnlyWhereAllowed) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        std::unique_ptr<property_attribute> attribute;
        if (allowed)
            attribute =
                std::make_unique<property_attribute>(type::table, prop::tags, meta_attr::use_in_compare_if_incomplete);
        ASSERT_TRUE(merge({insert(t1), insert(t3)}));
        EXPECT_EQ(list_of(right("T1"), prop::tags), allowed ? "[a][T3]" : "<none>");
        std::vector<std::uint32_t> unset;
        for (const merge_unresolved_value& v : report().unresolved_values) unset.push_back(v.property_id);
        const std::vector<std::uint32_t> expected =
            allowed ? std::vector<std::uint32_t>{prop::buddy} : std::vector<std::uint32_t>{prop::tags, prop::buddy};
        EXPECT_EQ(unset, expected);
        right_model->undo();
    }
}

// Refuses one meta type.
struct refuse_type final : meta_filter {
    std::uint32_t refused;
    explicit refuse_type(std::uint32_t t) : refused(t) {}
    bool evaluate(const meta_composition&) const override { return true; }
    bool evaluate(const meta_property&) const override { return true; }
    bool evaluate(const meta_object& meta) const override { return meta.id() != refused; }
};

TEST_F(MergePostTest, AnInsertRefusedByTheReceivingSidesFilterSucceedsWithoutAnObject) {
    inserted_rule told;
    executed_rule executed;
    engine->set_object_inserted_rule(told);
    engine->set_executed_actions_rule(executed);
    engine->set_left_insert_filter(new refuse_type(type::column));  // the other side's: not asked
    engine->set_right_insert_filter(new refuse_type(type::table));
    const std::string before = describe_model(right_model.model());
    ASSERT_TRUE(merge({insert(t3)}));
    EXPECT_EQ(describe_model(right_model.model()), before);
    ASSERT_EQ(told.calls->size(), 1u);
    EXPECT_EQ(told.calls->front(), std::make_pair(static_cast<object*>(nullptr), t3));
    EXPECT_EQ(executed.runs->front().front().new_id, 0u);

    // A filter on the child type leaves the children out.
    engine->set_right_insert_filter(new refuse_type(type::column));
    ASSERT_TRUE(merge({insert(t1)}));
    ASSERT_NE(right("T1"), nullptr);
    EXPECT_FALSE(right("T1")->has_children());
}

TEST_F(MergePostTest, TheDeferredPropertyRuleKeepsAValueForTheSecondPass) {
    struct waiting_rule final : deferred_property_rule {
        std::shared_ptr<std::vector<std::pair<std::uint32_t, bool>>> asked =
            std::make_shared<std::vector<std::pair<std::uint32_t, bool>>>();
        bool do_it(object*, std::uint32_t property_id, const abstract_property*, bool second_pass) override {
            asked->emplace_back(property_id, second_pass);
            return property_id == prop::comment && !second_pass;
        }
        deferred_property_rule* clone() const override { return new waiting_rule(*this); }
    } waiting;
    engine->set_deferred_property_rule(type::table, waiting);
    edit(left_model.model(), [&] { set_text(t3, prop::comment, "late"); });
    ASSERT_TRUE(merge({insert(t3)}));
    EXPECT_EQ(text_of(right("T3"), prop::comment), "late");
    std::vector<std::pair<std::uint32_t, bool>> comment_asks;
    for (const auto& ask : *waiting.asked)
        if (ask.first == prop::comment) comment_asks.push_back(ask);
    EXPECT_EQ(comment_asks, (std::vector<std::pair<std::uint32_t, bool>>{
                                {prop::comment, false}, {prop::comment, false}, {prop::comment, true}}));
}

TEST_F(MergePostTest, EffectiveValuesOfTheSourceAreAppliedToItsCopy) {
    engine->add_effective_value_property(type::table, prop::comment);
    object* base = table(left_model, "BASE");
    edit(left_model.model(), [&] {
        set_text(base, prop::comment, "inherited");
        EXPECT_TRUE(t3->add_inherits_from(base));
    });
    ASSERT_TRUE(merge({insert(t3)}));
    object* copy = right("T3");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_local_property(prop::comment)->as_string(), "inherited");
    EXPECT_EQ(report().unresolved_inherits_from,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{copy->id(), base->id()}}));
}

struct order_rule final : child_order_rule {
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<bool> answer = std::make_shared<bool>(true);
    bool do_it(object* owner, std::uint32_t child_type,
               const std::vector<std::pair<object*, std::int32_t>>& positions) override {
        std::string text = std::to_string(owner->type()) + "/" + std::to_string(child_type) + ":";
        for (const auto& [child, position] : positions) text += " " + name_of(child) + "@" + std::to_string(position);
        calls->push_back(text);
        return *answer;
    }
    child_order_rule* clone() const override { return new order_rule(*this); }
};

TEST_F(MergePostTest, ChildOrderRulesAreToldWhereTheCounterpartsStand) {
    order_rule order;
    engine->set_child_order_rule(meta_type::model, type::table, order);
    table(right_model, "ONLY_RIGHT");
    ASSERT_TRUE(merge({insert(t3), insert(t1)}));
    // Left children of the type: T1, T2, T3 in creation order.
    EXPECT_EQ(*order.calls, std::vector<std::string>{"1/11: T3@2 T1@0"});

    *order.answer = false;
    const std::string before = describe_model(right_model.model());
    EXPECT_FALSE(merge({insert(t2)}));
    EXPECT_EQ(describe_model(right_model.model()), before);
}

TEST_F(MergePostTest, ThePostProcessRuleEndsTheMergeAndMayFailIt) {
    struct last_word final : post_process_rule {
        std::shared_ptr<std::vector<model*>> told = std::make_shared<std::vector<model*>>();
        std::shared_ptr<bool> answer = std::make_shared<bool>(true);
        bool do_it(model& receiving) override {
            told->push_back(&receiving);
            return *answer;
        }
        post_process_rule* clone() const override { return new last_word(*this); }
    } rule;
    engine->set_post_process_rule(rule);
    ASSERT_TRUE(merge({insert(t3)}));
    EXPECT_EQ(*rule.told, std::vector<model*>{&right_model.model()});
    *rule.answer = false;
    const std::string before = describe_model(right_model.model());
    EXPECT_FALSE(merge({insert(t2)}));
    EXPECT_EQ(describe_model(right_model.model()), before);
    EXPECT_TRUE(engine->actions().empty());
}

// Answers what its test says, naming the object its test gives.
struct create_rule final : object_create_rule {
    struct asked {
        object* owner;
        std::uint32_t type;
        std::string values;
        bool second_pass;
    };
    std::shared_ptr<std::vector<asked>> calls = std::make_shared<std::vector<asked>>();
    std::shared_ptr<std::function<std::int32_t(int call)>> answer =
        std::make_shared<std::function<std::int32_t(int)>>([](int) { return 0; });
    std::shared_ptr<std::function<object*(object* owner)>> names =
        std::make_shared<std::function<object*(object*)>>([](object*) { return nullptr; });
    std::shared_ptr<object*> named = std::make_shared<object*>(nullptr);
    std::int32_t do_it(object* owner, std::uint32_t source_type, const property_map& values,
                       const std::vector<object*>&, bool second_pass, std::uint32_t) override {
        std::string text;
        for (const auto& [id, value] : values) text += std::to_string(id) + "=" + value->as_string() + ";";
        calls->push_back({owner, source_type, text, second_pass});
        *named = (*names)(owner);
        return (*answer)(static_cast<int>(calls->size()));
    }
    object* created_object() const override { return *named; }
    object_create_rule* clone() const override { return new create_rule(*this); }
};

TEST_F(MergePostTest, TheObjectCreateRuleDecidesHowACopyIsMade) {
    object* existing = table(right_model, "EXISTING");
    struct answer_case {
        const char* what;
        std::function<std::int32_t(int)> answer;
        bool names_existing;  // else the rule makes a table of its own
        bool succeeds;
        const char* tables;  // the right side's tables afterwards
    };
    const std::vector<answer_case> cases = {
        {"0 carries on", [](int) { return 0; }, true, true, "EXISTING T3"},
        {"1 deletes what it names, then carries on", [](int) { return 1; }, true, true, "T3"},
        {"2 makes the copy itself", [](int) { return 2; }, false, true, "EXISTING T3"},
        {"3 defers, then carries on", [](int call) { return call == 1 ? 3 : 0; }, true, true, "EXISTING T3"},
        {"4 names an object as the copy", [](int) { return 4; }, true, true, "EXISTING"},
        {"5 fails", [](int) { return 5; }, true, false, "EXISTING"},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.what);
        create_rule rule;
        *rule.answer = c.answer;
        *rule.names = [&](object* owner) {
            if (c.names_existing) return existing;
            object* own = framework::instance().create_object(type::table, owner);
            opf_test::set_name(own, "MADE_BY_RULE");
            return own;
        };
        engine->set_object_create_rule(type::table, rule);
        edit(left_model.model(), [&] { set_text(t3, prop::comment, "three"); });
        EXPECT_EQ(merge({insert(t3)}), c.succeeds);
        std::string tables;
        for (const object* o : right_root()->children()) tables += (tables.empty() ? "" : " ") + name_of(o);
        EXPECT_EQ(tables, c.tables);
        ASSERT_FALSE(rule.calls->empty());
        EXPECT_EQ(rule.calls->front().owner, right_root());
        EXPECT_EQ(rule.calls->front().values, "1=T3;101=three;");
        if (c.succeeds && right_model->can_undo() && right_model->undo_name() == "Execute Compare Actions")
            right_model->undo();
        edit(left_model.model(), [&] { set_text(t3, prop::comment, ""); });
    }
}

TEST_F(MergePostTest, IdMapModeLeavesWhatDidNotResolvePendingAndDeletesNothing) {
    property_attribute must_exist(type::table, prop::buddy, meta_attr::property_must_exist);
    object* right_t1 = table(right_model, "T1");
    engine->set_id_map_mode(true);
    engine->id_map().insert(t1->id(), right_t1->id());
    ASSERT_TRUE(merge({action(kind::synchronize, t1, right_t1)}));
    EXPECT_EQ(right("T1"), right_t1);
    EXPECT_EQ(right_t1->state(), state_normal);
    EXPECT_TRUE(report().removed_incomplete.empty());
    ASSERT_FALSE(report().unresolved_values.empty());
    EXPECT_EQ(impl().merge_state().pending_references.size(), report().unresolved_values.size());
}

}  // namespace
