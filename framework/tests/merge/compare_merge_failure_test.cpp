// How a merge ends when a hook refuses, a rule fails or throws, inside its
// own transaction and inside a caller's: a refusal rolls the work back and
// nothing changes after it; the flags a merge sets and the id-map entries it
// made are put back on every way out.

#include <stdexcept>
#include <utility>

#include "merge/compare_merge_fixture.h"
#include "opf/object_names.h"
#include "opf/semantic.h"

namespace {

using namespace opf;
using namespace opf_test::merging;
using opf_test::files::describe_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// --- hooks of this test program ------------------------------------------------

std::uint32_t vetoed_property = 0;   // tables refuse to set it
bool veto_marks = false;             // tables refuse not-inheritable marks
bool throw_on_marks = false;         // ... or throw
bool veto_deletes = false;           // tables refuse to be deleted
bool veto_transaction_ends = false;  // models refuse the end of a transaction

struct set_veto final : pre_prop_set_semantic {
    int id() const override { return 8101; }
    bool do_it(object*, std::uint32_t property_id, const abstract_property*, object*) override {
        return property_id != vetoed_property;
    }
};

struct mark_veto final : pre_prop_set_not_inheritable_semantic {
    int id() const override { return 8102; }
    bool do_it(object*, std::uint32_t, bool, object*) override {
        if (throw_on_marks) throw std::runtime_error("mark hook failed");
        return !veto_marks;
    }
};

struct delete_veto final : obj_pre_delete_semantic {
    int id() const override { return 8103; }
    bool do_it(object*) override { return !veto_deletes; }
};

struct end_veto final : post_end_transaction_semantic {
    int id() const override { return 8104; }
    bool do_it(model*) override { return !veto_transaction_ends; }
};

// Objects keep the hook table of their meta type: the hooks are in place
// before the first object is made.
struct hooks_environment : ::testing::Environment {
    void SetUp() override {
        opf_test::ensure_test_framework();
        meta_model& mm = framework::instance().meta_model();
        meta_object* table = mm.meta_object(type::table);
        table->add_semantic(new set_veto);
        table->add_semantic(new mark_veto);
        table->add_semantic(new delete_veto);
        mm.meta_object(meta_type::model)->add_semantic(new end_veto);
    }
};
::testing::Environment* const hooks = ::testing::AddGlobalTestEnvironment(new hooks_environment);

// A and B on both sides with other comments; T1 (left only) refers to T2
// (left only) and marks its comment not inheritable; T3 (left only).
struct MergeFailureTest : merge_models {
    object* t1 = nullptr;
    object* t2 = nullptr;
    object* t3 = nullptr;

    // The vetoes are hooks of the whole program: each case starts without
    // them and leaves none behind for the cases of other fixtures that run
    // after it in the same process.
    static void lift_vetoes() {
        vetoed_property = 0;
        veto_marks = throw_on_marks = veto_deletes = veto_transaction_ends = false;
    }

    void TearDown() override {
        lift_vetoes();
        merge_models::TearDown();
    }

    void SetUp() override {
        lift_vetoes();
        for (opf_test::scratch_model* m : {&left_model, &right_model}) {
            object* a = table(*m, "A");
            table(*m, "B");
            edit(m->model(), [&] { set_text(a, prop::comment, m == &left_model ? "left" : "right"); });
        }
        t1 = table(left_model, "T1");
        t2 = table(left_model, "T2");
        t3 = table(left_model, "T3");
        edit(left_model.model(), [&] {
            EXPECT_TRUE(t1->set_property(prop::buddy, reference_property(t2)));
            EXPECT_TRUE(t1->set_not_inheritable(prop::comment, true));
        });
        compare_now();
    }
    object* left(const std::string& name) { return child_by_name(left_root(), name); }
    object* right(const std::string& name) { return child_by_name(right_root(), name); }

    // The receiving model as it was, with what it can undo.
    struct snapshot {
        std::string model;
        std::string undo_name;
        bool in_transaction;
    };
    snapshot now() {
        return {describe_model(right_model.model()), right_model->undo_name(), right_model->in_transaction()};
    }
    void expect_unchanged(const snapshot& before) {
        EXPECT_EQ(describe_model(right_model.model()), before.model);
        EXPECT_EQ(right_model->undo_name(), before.undo_name);
        EXPECT_EQ(right_model->in_transaction(), before.in_transaction);
        EXPECT_TRUE(engine->actions().empty());
        EXPECT_FALSE(framework::instance().semantics_suspended());
        EXPECT_FALSE(name_cache_enabled());
        EXPECT_TRUE(impl().last_merge_report().complete());
    }
};

TEST_F(MergeFailureTest, ARefusalRollsTheMergeBackAndNothingChangesAfterIt) {
    struct refusal {
        const char* what;
        std::function<void()> arm;
    };
    const std::vector<refusal> cases = {
        {"a refused set among the actions", [] { vetoed_property = prop::comment; }},
        {"a refused set in the post-processing", [] { vetoed_property = prop::buddy; }},
        {"a refused mark", [] { veto_marks = true; }},
        {"a refused delete", [] { veto_deletes = true; }},
        {"a refused end of the transaction", [] { veto_transaction_ends = true; }},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // T3 was mapped to B before: the merge maps it to its copy, and the
        // rollback must map it back.
        engine->id_map().insert(t3->id(), right("B")->id());
        const snapshot before = now();
        c.arm();
        // T1's reference waits for T2, copied after it.
        EXPECT_FALSE(merge({action(kind::insert, t3, right_root()), action(kind::insert, t1, right_root()),
                            action(kind::insert, t2, right_root()),
                            action(kind::copy_value, left("A"), right("A"), prop::comment),
                            action(kind::remove, nullptr, right("B"), 0, true)}));
        vetoed_property = 0;
        veto_marks = veto_deletes = veto_transaction_ends = false;
        expect_unchanged(before);
        EXPECT_NE(right("B"), nullptr);
        ASSERT_NE(engine->id_map().value_of(t3->id()), nullptr);
        EXPECT_EQ(*engine->id_map().value_of(t3->id()), right("B")->id());
        EXPECT_EQ(engine->id_map().value_of(t1->id()), nullptr) << "no id stays mapped to a rolled-back copy";
        EXPECT_EQ(engine->id_map().value_of(t2->id()), nullptr);
    }
}

TEST_F(MergeFailureTest, AnExceptionFromARuleOrHookLeavesNothingBehind) {
    struct throwing_set final : set_property_rule {
        bool do_it(std::uint32_t, object*, object*, const abstract_property&, compare&, bool) override {
            throw std::runtime_error("set rule failed");
        }
        set_property_rule* clone() const override { return new throwing_set(*this); }
    };
    for (const bool from_hook : {false, true}) {
        SCOPED_TRACE(from_hook ? "a hook of the marking step" : "the set property rule");
        const snapshot before = now();
        if (from_hook)
            throw_on_marks = true;
        else
            engine->set_set_property_rule(throwing_set{});
        EXPECT_THROW(merge({action(kind::insert, t1, right_root()),
                            action(kind::copy_value, left("A"), right("A"), prop::comment)}),
                     std::runtime_error);
        throw_on_marks = false;
        expect_unchanged(before);
        EXPECT_EQ(engine->id_map().value_of(t1->id()), nullptr);
    }
}

TEST_F(MergeFailureTest, TheSuspendedFlagOfTheMarkingStepIsRestoredBeforeAnyRollback) {
    // Inside a caller's transaction nothing is rolled back on the way out,
    // so nothing else would clear the flag.
    transaction_object outer(&right_model.model(), "Outer");
    throw_on_marks = true;
    EXPECT_THROW(merge({action(kind::insert, t1, right_root())}), std::runtime_error);
    throw_on_marks = false;
    EXPECT_FALSE(framework::instance().semantics_suspended());
    EXPECT_TRUE(outer.is_open());
}

// Makes a change that a hook refuses, and answers as if all went well.
struct refused_inside_inserted_rule final : object_inserted_rule {
    void do_it(object* inserted, object*) override {
        if (inserted) (void)inserted->set_property(prop::width, int_property(1));
    }
    object_inserted_rule* clone() const override { return new refused_inside_inserted_rule(*this); }
};

TEST_F(MergeFailureTest, ARefusalInsideARuleWhoseAnswerIsIgnoredStillEndsTheMerge) {
    engine->set_object_inserted_rule(refused_inside_inserted_rule{});
    vetoed_property = prop::width;
    const snapshot before = now();
    // Nothing may run after the refusal: no transaction would hold it.
    EXPECT_FALSE(merge(
        {action(kind::insert, t3, right_root()), action(kind::copy_value, left("A"), right("A"), prop::comment)}));
    expect_unchanged(before);
    EXPECT_EQ(text_of(right("A"), prop::comment), "right");
}

// Edits the other model the first time it is asked, then sets the value.
struct editing_set_rule final : set_property_rule {
    std::shared_ptr<std::function<void()>> edit_once = std::make_shared<std::function<void()>>();
    bool do_it(std::uint32_t property_id, object*, object* target, const abstract_property& value, compare&,
               bool) override {
        if (*edit_once) std::exchange(*edit_once, nullptr)();
        return target->set_property(property_id, value);
    }
    set_property_rule* clone() const override { return new editing_set_rule(*this); }
};

TEST_F(MergeFailureTest, AMergeWhoseQueuedWorkIsThrownAwayByATransactionOfTheOtherModelFails) {
    // A transaction begun on either model empties what a merge has queued:
    // here T1's reference, which waits for T2.
    editing_set_rule rule;
    *rule.edit_once = [this] { edit(left_model.model(), [&] { set_text(left("B"), prop::comment, "edited"); }); };
    engine->set_set_property_rule(rule);
    const snapshot before = now();
    EXPECT_FALSE(merge({action(kind::insert, t1, right_root()), action(kind::insert, t2, right_root())}));
    expect_unchanged(before);
    EXPECT_EQ(text_of(left("B"), prop::comment), "edited") << "the other model's edit is its own";
}

TEST_F(MergeFailureTest, InsideACallersTransactionOnlyFailingValueActionsRollBack) {
    struct failing_action {
        const char* what;
        std::function<compare_action(MergeFailureTest&)> make;
        bool callers_transaction_survives;
    };
    const std::vector<failing_action> cases = {
        {"a value action whose post property set rule fails",
         [](MergeFailureTest& t) { return action(kind::copy_value, t.left("A"), t.right("A"), prop::comment); }, false},
        {"a reorder to a negative position",
         [](MergeFailureTest& t) {
             compare_action a = action(kind::reorder, nullptr, t.right_root());
             a.other = t.right("A");
             a.position = -1;
             return a;
         },
         true},
    };
    after_set_rule refusing;
    *refusing.answer = false;
    engine->set_post_property_set_rule(type::table, prop::comment, refusing);
    for (const failing_action& c : cases) {
        SCOPED_TRACE(c.what);
        const snapshot before = now();
        {
            transaction_object outer(&right_model.model(), "Outer");
            EXPECT_TRUE(right("B")->set_property(prop::width, int_property(9)));
            EXPECT_FALSE(merge({action(kind::copy_value, left("B"), right("B"), prop::buddy), c.make(*this)}));
            EXPECT_EQ(right_model->in_transaction(), c.callers_transaction_survives);
            EXPECT_EQ(text_of(right("B"), prop::width), c.callers_transaction_survives ? "9" : "<none>");
        }
        expect_unchanged(before);
    }
}

TEST_F(MergeFailureTest, AHookRefusalInsideACallersTransactionRollsBackOnlyTheInnermost) {
    transaction_object outer(&right_model.model(), "Outer");
    EXPECT_TRUE(right("B")->set_property(prop::width, int_property(9)));
    transaction_object inner(&right_model.model(), "Inner");
    EXPECT_TRUE(right("B")->set_property(prop::width, int_property(10)));
    vetoed_property = prop::comment;
    EXPECT_FALSE(merge({action(kind::copy_value, left("A"), right("A"), prop::comment)}));
    EXPECT_FALSE(inner.is_open());
    EXPECT_TRUE(outer.is_open()) << "the caller's outer transaction is the caller's";
    EXPECT_EQ(text_of(right("B"), prop::width), "9");
    EXPECT_EQ(text_of(right("A"), prop::comment), "right");
    EXPECT_TRUE(outer.commit());
}

TEST_F(MergeFailureTest, InsideACallersTransactionPostProcessingWaitsForTheFlagOrTheCaller) {
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "post-processed at once" : "post-processed by the caller");
        transaction_object outer(&right_model.model(), "Outer");
        ASSERT_TRUE(merge({action(kind::insert, t1, right_root()), action(kind::insert, t2, right_root())}, flag));
        EXPECT_EQ(target_of(right("T1"), prop::buddy) == right("T2"), flag);
        if (!flag) {
            ASSERT_TRUE(impl().post_process(true, &right_model.model()));
            EXPECT_EQ(target_of(right("T1"), prop::buddy), right("T2"));
        }
        EXPECT_TRUE(right_model->in_transaction());
        EXPECT_TRUE(outer.commit());
        EXPECT_EQ(right_model->undo_name(), "Outer");
        right_model->undo();
    }
}

}  // namespace
