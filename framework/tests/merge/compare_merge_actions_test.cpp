// The actions of a merge one kind at a time, the notification rules, action
// expansion, id-map mode, and action lists that cannot be executed.

#include "merge/compare_merge_fixture.h"
#include "opf/filters.h"

namespace {

using namespace opf;
using namespace opf_test::merging;
using opf_test::name_of;
using opf_test::files::describe_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// Tables A, B and C with columns X, Y, Z in A on both sides, and a table V
// that inherits from A and B.
struct MergeActionsTest : merge_models {
    void SetUp() override {
        for (opf_test::scratch_model* m : {&left_model, &right_model}) {
            object* a = table(*m, "A", {"X", "Y", "Z"});
            object* b = table(*m, "B");
            table(*m, "C");
            object* v = table(*m, "V");
            edit(m->model(), [&] {
                EXPECT_TRUE(v->add_inherits_from(a));
                EXPECT_TRUE(v->add_inherits_from(b));
                set_text(a, prop::comment, m == &left_model ? "left" : "right");
            });
        }
        compare_now();
    }
    object* left(const std::string& name) { return child_by_name(left_root(), name); }
    object* right(const std::string& name) { return child_by_name(right_root(), name); }

    static std::string parents_of(const object* o) {
        std::vector<object*> parents;
        o->inherits_from_list(parents);
        std::string text;
        for (const object* p : parents) text += name_of(p);
        return text;
    }
    static std::string children_of(const object* o) {
        std::string text;
        for (const object* child : o->children()) text += name_of(child);
        return text;
    }
};

TEST_F(MergeActionsTest, EachKindChangesWhatItNames) {
    struct one_kind {
        const char* what;
        std::function<compare_action(MergeActionsTest&)> make;
        std::function<std::string(MergeActionsTest&)> read;
        const char* expected;
    };
    static string_property given("given");
    const std::vector<one_kind> cases = {
        {"1 sets the given value",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::set_value, t.left("A"), t.right("A"), prop::comment);
             a.value = &given;
             return a;
         },
         [](MergeActionsTest& t) { return text_of(t.right("A"), prop::comment); }, "given"},
        {"7 as 1",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::set_value_again, t.left("A"), t.right("A"), prop::comment);
             a.value = &given;
             return a;
         },
         [](MergeActionsTest& t) { return text_of(t.right("A"), prop::comment); }, "given"},
        {"3 copies the source's value",
         [](MergeActionsTest& t) { return action(kind::copy_value, t.left("A"), t.right("A"), prop::comment); },
         [](MergeActionsTest& t) { return text_of(t.right("A"), prop::comment); }, "left"},
        {"2 deletes the local value",
         [](MergeActionsTest& t) { return action(kind::delete_value, nullptr, t.right("A"), prop::comment); },
         [](MergeActionsTest& t) { return text_of(t.right("A"), prop::comment); }, "<none>"},
        {"5 deletes the target when asked",
         [](MergeActionsTest& t) { return action(kind::remove, nullptr, t.right("C"), 0, true); },
         [](MergeActionsTest& t) { return std::to_string(t.right("C") == nullptr); }, "1"},
        {"8 makes the inherits-from list the source's",
         [](MergeActionsTest& t) {
             // The source's view inherits from C and A: B goes, C comes.
             edit(t.left_model.model(), [&] {
                 EXPECT_TRUE(t.left("V")->cancel_inherits_from(t.left("B")));
                 EXPECT_TRUE(t.left("V")->insert_inherits_from(t.left("C"), 0));
             });
             return action(kind::sync_inherits_from, t.left("V"), t.right("V"));
         },
         [](MergeActionsTest& t) { return parents_of(t.right("V")); }, "AC"},
        {"9 drops a direct inherits-from entry",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::cancel_inherits_from, nullptr, t.right("V"));
             a.other = t.right("A");
             return a;
         },
         [](MergeActionsTest& t) { return parents_of(t.right("V")); }, "B"},
        {"10 inserts an entry before another",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::insert_inherits_from, nullptr, t.right("V"));
             a.other = t.right("B");
             a.insert_object = t.right("C");
             return a;
         },
         [](MergeActionsTest& t) { return parents_of(t.right("V")); }, "ACB"},
        {"11 moves the target under another owner",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::move, nullptr, child_by_name(t.right("A"), "Y"));
             a.other = t.right("B");
             return a;
         },
         [](MergeActionsTest& t) { return children_of(t.right("A")) + "|" + children_of(t.right("B")); }, "XZ|Y"},
        {"12 moves a child among its siblings",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::reorder, nullptr, t.right("A"));
             a.other = child_by_name(t.right("A"), "Z");
             a.position = 0;
             return a;
         },
         [](MergeActionsTest& t) { return children_of(t.right("A")); }, "ZXY"},
    };
    for (const one_kind& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = describe_model(right_model.model());
        ASSERT_TRUE(merge({c.make(*this)}));
        EXPECT_EQ(c.read(*this), c.expected);
        EXPECT_EQ(right_model->undo_name(), "Execute Compare Actions");
        right_model->undo();
        EXPECT_EQ(describe_model(right_model.model()), before);
    }
}

TEST_F(MergeActionsTest, OnlyUnwantedDeletionsOpenAndEndTheTransactionAndChangeNothing) {
    opf_test::recording_observer heard;
    opf_test::attached listening(*right_root(), heard);
    executed_rule executed;
    engine->set_executed_actions_rule(executed);
    const std::string before = describe_model(right_model.model());
    const bool could_undo = right_model->can_undo();
    const std::string undo_name = right_model->undo_name();

    ASSERT_TRUE(merge({action(kind::remove, nullptr, right("A")), action(kind::remove, nullptr, right("B"))}));

    EXPECT_EQ(heard.kinds(), (std::vector<std::uint32_t>{message_kind::tran_begin, message_kind::tran_end}));
    EXPECT_EQ(describe_model(right_model.model()), before);
    EXPECT_EQ(right_model->can_undo(), could_undo);
    EXPECT_EQ(right_model->undo_name(), undo_name) << "an empty transaction leaves no trace";
    ASSERT_EQ(executed.runs->size(), 1u);
    EXPECT_EQ(executed.runs->front().size(), 2u);
    EXPECT_TRUE(engine->actions().empty());
}

TEST_F(MergeActionsTest, ExecutedActionsCarryTheIdsOfWhatWasInsertedAndDeleted) {
    executed_rule executed;
    inserted_rule inserted;
    engine->set_executed_actions_rule(executed);
    engine->set_object_inserted_rule(inserted);
    object* only_left = table(left_model, "D");
    const std::uint32_t doomed = right("C")->id();

    ASSERT_TRUE(
        merge({action(kind::insert, only_left, right_root()), action(kind::remove, nullptr, right("C"), 0, true)}));

    object* copy = right("D");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(executed.runs->size(), 1u);
    const std::vector<compare_action>& run = executed.runs->front();
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].new_id, copy->id());
    EXPECT_EQ(run[1].deleted_id, doomed);
    ASSERT_EQ(inserted.calls->size(), 1u);
    EXPECT_EQ(inserted.calls->front(), std::make_pair(copy, only_left));
    EXPECT_TRUE(engine->actions().empty());
    EXPECT_TRUE(engine->same_objects(only_left, copy)) << "the id map pairs the copy with its source";
}

TEST_F(MergeActionsTest, AnActionOnADeletedTargetDoesNothingButADeletionKeepsTheId) {
    object* gone = right("C");
    const std::uint32_t id = gone->id();
    edit(right_model.model(), [&] { EXPECT_TRUE(framework::instance().delete_object(gone)); });
    executed_rule executed;
    engine->set_executed_actions_rule(executed);
    compare_action set = action(kind::copy_value, left("C"), gone, prop::comment);
    ASSERT_TRUE(merge({action(kind::copy_value, left("A"), right("A"), prop::comment), set,
                       action(kind::remove, nullptr, gone, 0, true)}));
    EXPECT_EQ(executed.runs->front()[2].deleted_id, id);
    EXPECT_EQ(text_of(right("A"), prop::comment), "left");
}

TEST_F(MergeActionsTest, IdMapModeKeysTheMapByTheLeftObjectWhicheverSideReceives) {
    engine->set_id_map_mode(true);
    object* left_only = table(left_model, "L_ONLY", {"L1"});
    object* right_only = table(right_model, "R_ONLY", {"R1"});
    edit(left_model.model(), [&] { set_text(left_only, prop::comment, "not carried"); });

    ASSERT_TRUE(merge({action(kind::insert, left_only, right_root())}));
    ASSERT_TRUE(merge({action(kind::insert, right_only, left_root())}));

    // The new objects are made bare: their values and children come as
    // actions of their own when a model's steps are replayed.
    const compare_id_map& ids = engine->id_map();
    std::vector<object*> made_right;
    right_root()->children(made_right, obj_filter_type(type::table, false));
    object* copy_on_right = nullptr;
    for (object* o : made_right)
        if (ids.key_of(o->id()) && *ids.key_of(o->id()) == left_only->id()) copy_on_right = o;
    ASSERT_NE(copy_on_right, nullptr);
    EXPECT_EQ(*ids.value_of(left_only->id()), copy_on_right->id());
    EXPECT_FALSE(copy_on_right->has_children());
    EXPECT_EQ(text_of(copy_on_right, prop::comment), "<none>");

    std::vector<object*> made_left;
    left_root()->children(made_left, obj_filter_type(type::table, false));
    object* copy_on_left = nullptr;
    for (object* o : made_left)
        if (ids.value_of(o->id()) && *ids.value_of(o->id()) == right_only->id()) copy_on_left = o;
    ASSERT_NE(copy_on_left, nullptr) << "forward map keyed by the new left object's id";
    EXPECT_EQ(*ids.key_of(right_only->id()), copy_on_left->id());
    EXPECT_EQ(engine->counterpart(copy_on_left, true), right_only);
    EXPECT_EQ(engine->counterpart(right_only, false), copy_on_left);
}

// Replaces the actions it takes by the ones its test gives, and counts.
struct replacing_rule final : action_expansion_rule {
    std::function<bool(const compare_action&)> takes;
    std::function<std::vector<compare_action>(const compare_action&)> makes;
    std::shared_ptr<int> expansions = std::make_shared<int>(0);
    compare_action taken;
    bool applies(const compare_action& a) override {
        taken = a;
        return takes(a);
    }
    void expand(std::vector<compare_action>& out) override {
        ++*expansions;
        const std::vector<compare_action> made = makes(taken);
        out.insert(out.end(), made.begin(), made.end());
    }
    action_expansion_rule* clone() const override { return new replacing_rule(*this); }
};

TEST_F(MergeActionsTest, ExpansionReplacesActionsUntilNoRuleTakesOne) {
    // Copies of a comment become copies of the comment and the width; those
    // of the width become sets of "3". A later rule that also takes comment
    // copies is never asked for them.
    replacing_rule widen;
    widen.takes = [](const compare_action& a) { return a.kind == kind::copy_value && a.property_id == prop::comment; };
    widen.makes = [](const compare_action& a) {
        compare_action width = a;
        width.property_id = prop::width;
        compare_action comment = a;
        comment.kind = kind::set_value_again;
        comment.value = nullptr;
        return std::vector<compare_action>{comment, width};
    };
    static const int_property three(3);
    replacing_rule fix;
    fix.takes = [](const compare_action& a) { return a.kind == kind::copy_value && a.property_id == prop::width; };
    fix.makes = [](const compare_action& a) {
        compare_action set = a;
        set.kind = kind::set_value;
        set.value = &three;
        return std::vector<compare_action>{set};
    };
    replacing_rule never;
    never.takes = [](const compare_action& a) { return a.kind == kind::copy_value; };
    never.makes = [](const compare_action&) { return std::vector<compare_action>{}; };
    engine->add_action_expansion_rule(widen);
    engine->add_action_expansion_rule(fix);
    engine->add_action_expansion_rule(never);
    executed_rule executed;
    engine->set_executed_actions_rule(executed);

    ASSERT_TRUE(merge({action(kind::copy_value, left("A"), right("A"), prop::comment)}));

    EXPECT_EQ(*widen.expansions, 1);
    EXPECT_EQ(*fix.expansions, 1);
    EXPECT_EQ(*never.expansions, 0);
    ASSERT_EQ(executed.runs->size(), 1u);
    std::vector<std::int32_t> kinds;
    for (const compare_action& a : executed.runs->front()) kinds.push_back(a.kind);
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{kind::set_value_again, kind::set_value}));
    EXPECT_EQ(text_of(right("A"), prop::comment), "left");
    EXPECT_EQ(text_of(right("A"), prop::width), "3");
}

// Starts another execution from inside the running one.
struct executing_again_rule final : object_inserted_rule {
    compare* engine = nullptr;
    std::shared_ptr<std::vector<bool>> answers = std::make_shared<std::vector<bool>>();
    void do_it(object*, object*) override { answers->push_back(engine->execute_actions(false)); }
    object_inserted_rule* clone() const override { return new executing_again_rule(*this); }
};

TEST_F(MergeActionsTest, AnExecutionStartedFromInsideTheRunningOneIsRefused) {
    executing_again_rule again;
    again.engine = engine.get();
    engine->set_object_inserted_rule(again);
    object* d = table(left_model, "D");
    ASSERT_TRUE(
        merge({action(kind::insert, d, right_root()), action(kind::copy_value, left("A"), right("A"), prop::comment)}));
    EXPECT_EQ(*again.answers, std::vector<bool>{false});
    std::vector<object*> copies;
    right_root()->children(copies, obj_filter_type(type::table, false));
    EXPECT_EQ(std::count_if(copies.begin(), copies.end(), [](const object* o) { return name_of(o) == "D"; }), 1);
    EXPECT_EQ(text_of(right("A"), prop::comment), "left") << "the running execution went on";
}

TEST_F(MergeActionsTest, ListsThatCannotBeExecutedChangeNothing) {
    struct bad_list {
        const char* what;
        std::function<std::vector<compare_action>(MergeActionsTest&)> make;
    };
    const std::vector<bad_list> cases = {
        {"no target",
         [](MergeActionsTest&) {
             return std::vector<compare_action>{action(kind::remove, nullptr, nullptr, 0, true)};
         }},
        {"a copy without a source",
         [](MergeActionsTest& t) {
             return std::vector<compare_action>{action(kind::copy_value, nullptr, t.right("A"), prop::comment)};
         }},
        {"an unknown kind",
         [](MergeActionsTest& t) { return std::vector<compare_action>{action(13, t.left("A"), t.right("A"))}; }},
        {"a target in the other model after a change",
         [](MergeActionsTest& t) {
             return std::vector<compare_action>{action(kind::copy_value, t.left("A"), t.right("A"), prop::comment),
                                                action(kind::remove, nullptr, t.left("B"), 0, true)};
         }},
        {"a move under an object of the other model",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::move, nullptr, child_by_name(t.right("A"), "Y"));
             a.other = t.left("B");
             return std::vector<compare_action>{a};
         }},
        {"a negative position",
         [](MergeActionsTest& t) {
             compare_action a = action(kind::reorder, nullptr, t.right("A"));
             a.other = child_by_name(t.right("A"), "Z");
             a.position = -1;
             return std::vector<compare_action>{a};
         }},
    };
    for (const bad_list& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string right_before = describe_model(right_model.model());
        const std::string left_before = describe_model(left_model.model());
        EXPECT_FALSE(merge(c.make(*this)));
        EXPECT_TRUE(engine->actions().empty());
        EXPECT_FALSE(right_model->in_transaction());
        EXPECT_EQ(describe_model(right_model.model()), right_before);
        EXPECT_EQ(describe_model(left_model.model()), left_before);
    }
}

}  // namespace
