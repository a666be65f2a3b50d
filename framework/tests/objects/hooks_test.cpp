// The change protocol and the hook dispatch: the order of hooks, messages
// and observers, a veto at each step, the semantics-suspended flag on every
// way out, the order of inherited hooks, and the read hooks.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_changes.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/shaping_read_hooks.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;
namespace kind = semantic_kind;

const int table_spy = spy::all_kinds_id(type::table);

// Calls a function for every message it hears; true when none is set.
struct function_observer : observer {
    std::function<bool(const message&)> on;
    bool notify(subject&, const message& msg) override { return on ? on(msg) : true; }
};

class HooksTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* parent = m.create(type::table, nullptr, "Parent");
    object* child = m.create(type::table, nullptr, "Child");
    spy::journal& j = spy::current();

    void SetUp() override {
        transaction_object t(&m.model(), "Link");
        ASSERT_TRUE(child->add_inherits_from(parent));
        ASSERT_TRUE(t.commit());
        j.calls.clear();
    }

    // The local values of an object as texts.
    static std::map<std::uint32_t, std::string> locals(const object* o) {
        property_map values;
        o->local_properties(values);
        std::map<std::uint32_t, std::string> texts;
        for (const auto& [id, value] : values) texts[id] = value->as_string();
        return texts;
    }

    void commit(const std::function<void()>& edit) {
        transaction_object t(&m.model(), "Edit");
        edit();
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(HooksTest, ChangeProtocolRunsInItsOrder) {
    std::map<const object*, std::string> label{{parent, "parent"}, {child, "child"}};
    std::vector<std::string> events;
    j.decide = [&](const spy::call& c) {
        if (c.hook_id == table_spy && (c.kind == kind::pre_prop_set || c.kind == kind::post_prop_set))
            events.push_back(std::string(c.kind == kind::pre_prop_set ? "pre " : "post ") + label[c.o()]);
        return true;
    };
    const std::uint32_t recorded_before = [&] {
        m->begin_transaction("Protocol");
        return m->history_size();
    }();
    function_observer on_parent;
    function_observer on_child;
    on_parent.on = [&](const message& msg) {
        events.push_back("observers parent");
        // The message is in the history before anybody hears of it.
        EXPECT_EQ(m->history_size(), recorded_before + 1);
        EXPECT_EQ(m->history_message(m->history_size() - 1), &msg);
        return true;
    };
    on_child.on = [&](const message& msg) {
        events.push_back("observers child");
        EXPECT_EQ(msg.object(), child);  // the forwarded message points at the inheriting object
        EXPECT_EQ(dynamic_cast<const property_change_message&>(msg).real_owner(), parent);
        return true;
    };
    opf_test::attached watch_parent(*parent, on_parent);
    opf_test::attached watch_child(*child, on_child);

    EXPECT_TRUE(parent->set_property(prop::comment, string_property("new")));
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"pre parent", "pre child", "observers parent", "observers child",
                                                "post parent", "post child"}));
}

// A property message names the object holding the property while it is
// pointed at each object inheriting it, two levels down, and again once it
// is back in the history; the same for the replays of undo and redo.
TEST_F(HooksTest, AForwardedChangeNamesItsHolderAtEveryLevelAndAfterwards) {
    object* grandchild = m.create(type::table, nullptr, "Grandchild");
    commit([&] { ASSERT_TRUE(grandchild->add_inherits_from(child)); });
    struct edit {
        const char* name;
        std::function<bool()> run;
    };
    const edit edits[] = {
        {"set", [&] { return parent->set_property(prop::comment, string_property("new")); }},
        {"set again", [&] { return parent->set_property(prop::comment, string_property("newer")); }},
        {"mark", [&] { return parent->set_not_inheritable(prop::width, true); }},
        {"delete", [&] { return parent->delete_property(prop::comment); }},
    };
    using heard = std::vector<std::pair<const object*, const object*>>;  // object, holder
    heard seen;
    function_observer listener;
    listener.on = [&](const message& msg) {
        if (const auto* change = dynamic_cast<const property_change_message*>(&msg))
            seen.emplace_back(msg.object(), change->real_owner());
        return true;
    };
    opf_test::attached on_child(*child, listener);
    opf_test::attached on_grandchild(*grandchild, listener);
    const heard forwarded{{child, parent}, {grandchild, parent}};
    for (const edit& e : edits) {
        SCOPED_TRACE(e.name);
        seen.clear();
        const std::uint32_t first = m->history_size();
        commit([&] { EXPECT_TRUE(e.run()); });
        EXPECT_EQ(seen, forwarded);
        ASSERT_GT(m->history_size(), first);
        for (std::uint32_t i = first; i < m->history_size(); ++i) {
            const auto* change = dynamic_cast<const property_change_message*>(m->history_message(i));
            if (change == nullptr) continue;
            EXPECT_EQ(change->object(), parent);
            EXPECT_EQ(change->real_owner(), parent);
        }
        seen.clear();
        ASSERT_TRUE(m->can_undo());
        m->undo();
        EXPECT_EQ(seen, forwarded) << "undo";
        seen.clear();
        ASSERT_TRUE(m->can_redo());
        m->redo();
        EXPECT_EQ(seen, forwarded) << "redo";
        for (std::uint32_t i = first; i < m->history_size(); ++i) {
            const auto* change = dynamic_cast<const property_change_message*>(m->history_message(i));
            if (change != nullptr) {
                EXPECT_EQ(change->real_owner(), change->object());
            }
        }
    }
    // A value that goes with an inherits-from entry is told as a notice that
    // names the entry's holder, to the object and to those inheriting from it.
    commit([&] { ASSERT_TRUE(parent->set_property(prop::comment, string_property("held"))); });
    seen.clear();
    commit([&] { ASSERT_TRUE(child->cancel_inherits_from(parent)); });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), heard::value_type{child, parent}), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), heard::value_type{grandchild, parent}), 1);
}

struct operation {
    const char* name;
    int pre_kind;
    int post_kind;
    std::uint32_t property;
    std::function<bool(object*)> run;
};

TEST_F(HooksTest, AVetoAtEachStepRollsTheTransactionBack) {
    commit([&] {
        EXPECT_TRUE(parent->set_property(prop::comment, string_property("kept")));
        vector_property tags;
        tags.push_back(new string_property("a"));
        tags.push_back(new string_property("b"));
        EXPECT_TRUE(parent->set_property(prop::tags, tags));
    });
    const operation operations[] = {
        {"set", kind::pre_prop_set, kind::post_prop_set, prop::comment,
         [](object* o) { return o->set_property(prop::comment, string_property("changed")); }},
        {"delete", kind::pre_prop_delete, kind::post_prop_delete, prop::comment,
         [](object* o) { return o->delete_property(prop::comment); }},
        {"insert element", kind::pre_prop_insert_vecprop, kind::post_prop_insert_vecprop, prop::tags,
         [](object* o) { return o->insert_vecprop_element(prop::tags, string_property("x"), 0); }},
        {"append element", kind::pre_prop_insert_vecprop, kind::post_prop_insert_vecprop, prop::tags,
         [](object* o) { return o->append_vecprop_element(prop::tags, string_property("x")); }},
        {"set element", kind::pre_prop_set_vecprop, kind::post_prop_set_vecprop, prop::tags,
         [](object* o) { return o->set_vecprop_element(prop::tags, string_property("x"), 1); }},
        {"delete element", kind::pre_prop_delete_vecprop, kind::post_prop_delete_vecprop, prop::tags,
         [](object* o) { return o->delete_vecprop_element(prop::tags, 0); }},
        {"move element", kind::pre_prop_change_vecprop_elem_order, kind::post_prop_change_vecprop_elem_order,
         prop::tags, [](object* o) { return o->move_vecprop_element(prop::tags, 0, 1); }},
        {"mark", kind::pre_prop_set_not_inheritable, kind::post_prop_set_not_inheritable, prop::comment,
         [](object* o) { return o->set_not_inheritable(prop::comment, true); }},
    };
    struct step {
        const char* name;
        bool post;
        bool on_child;
    };
    const step steps[] = {{"pre-hooks", false, false},
                          {"pre-hooks of the inheriting object", false, true},
                          {"post-hooks", true, false},
                          {"post-hooks of the inheriting object", true, true}};

    for (const operation& op : operations) {
        for (const step& s : steps) {
            SCOPED_TRACE(std::string(op.name) + ", veto in the " + s.name);
            const auto parent_before = locals(parent);
            const auto child_before = locals(child);
            const std::uint32_t history_before = m->history_size();
            const int vetoing_kind = s.post ? op.post_kind : op.pre_kind;
            object* vetoing_object = s.on_child ? child : parent;
            j.reset();
            j.decide = [&](const spy::call& c) {
                return !(c.kind == vetoing_kind && c.o() == vetoing_object && c.hook_id == table_spy &&
                         !c.numbers.empty() && c.numbers[0] == op.property);
            };
            {
                transaction_object t(&m.model(), "Vetoed");
                // A change made earlier in the same transaction goes with it.
                ASSERT_TRUE(parent->set_property(prop::width, int_property(7)));
                EXPECT_FALSE(op.run(parent));
                EXPECT_FALSE(m->in_transaction());
                const auto ran = j.of(vetoing_kind, vetoing_object);
                EXPECT_EQ(std::count_if(ran.begin(), ran.end(),
                                        [&](const spy::call& c) {
                                            return c.hook_id == table_spy && c.numbers[0] == op.property;
                                        }),
                          1);
            }
            j.reset();
            EXPECT_EQ(locals(parent), parent_before);
            EXPECT_EQ(locals(child), child_before);
            EXPECT_EQ(m->history_size(), history_before);
            EXPECT_FALSE(framework::instance().semantics_suspended());
        }
    }
}

TEST_F(HooksTest, AnObserverRefusingKeepsTheChangeAndItsMessage) {
    function_observer refusing;
    refusing.on = [](const message&) { return false; };
    opf_test::attached watch(*parent, refusing);
    transaction_object t(&m.model(), "Refused by an observer");
    const std::uint32_t before = m->history_size();
    EXPECT_FALSE(parent->set_property(prop::comment, string_property("stays")));
    EXPECT_TRUE(m->in_transaction());
    EXPECT_EQ(m->history_size(), before + 1);
    EXPECT_EQ(parent->get_property(prop::comment)->as_string(), "stays");
    // Nothing after the observers ran: no post-hooks, no forwarding.
    EXPECT_EQ(j.count(kind::post_prop_set, parent), 0u);
    EXPECT_TRUE(t.commit());
}

TEST_F(HooksTest, FlagIsSetWhileHooksRunAndRestoredOnEveryWayOut) {
    framework& fw = framework::instance();
    commit([&] { EXPECT_TRUE(parent->set_property(prop::comment, string_property("x"))); });
    ASSERT_GT(j.count(kind::pre_prop_set, parent), 0u);
    for (const spy::call& c : j.of(kind::pre_prop_set)) EXPECT_TRUE(c.suspended);
    for (const spy::call& c : j.of(kind::post_prop_set)) EXPECT_TRUE(c.suspended);
    EXPECT_FALSE(fw.semantics_suspended());

    // A veto with no transaction to roll back: the flag is what it was.
    fw.set_semantics_suspended(true);
    j.decide = [](const spy::call& c) { return c.kind != kind::pre_prop_set; };
    EXPECT_FALSE(parent->set_property(prop::comment, string_property("refused")));
    EXPECT_TRUE(fw.semantics_suspended());
    fw.set_semantics_suspended(false);
    EXPECT_FALSE(parent->set_property(prop::comment, string_property("refused")));
    EXPECT_FALSE(fw.semantics_suspended());

    // A hook that throws.
    j.decide = [](const spy::call& c) -> bool {
        if (c.kind == kind::pre_prop_set) throw std::runtime_error("hook failed");
        return true;
    };
    EXPECT_THROW((void)parent->set_property(prop::comment, string_property("thrown")), std::runtime_error);
    EXPECT_FALSE(fw.semantics_suspended());
    j.decide = nullptr;

    // Reads leave the flag alone.
    j.calls.clear();
    parent->get_property(prop::comment);
    ASSERT_GT(j.count(kind::pre_prop_get, parent), 0u);
    for (const spy::call& c : j.of(kind::pre_prop_get)) EXPECT_FALSE(c.suspended);
    for (const spy::call& c : j.of(kind::post_prop_get)) EXPECT_FALSE(c.suspended);
}

TEST_F(HooksTest, PostSetHooksStopOnceTheObjectIsDeleted) {
    object* doomed = m.create(type::table, nullptr, "Doomed");
    j.calls.clear();
    j.decide = [&](const spy::call& c) {
        if (c.kind == kind::post_prop_set && c.o() == doomed && c.hook_id == spy::probe_id(meta_type::generic_object)) {
            EXPECT_TRUE(framework::instance().delete_object(doomed));
        }
        return true;
    };
    transaction_object t(&m.model(), "Set and delete");
    EXPECT_TRUE(doomed->set_property(prop::comment, string_property("last words")));
    EXPECT_EQ(doomed->state(), state_deleted);
    EXPECT_EQ(j.ids(kind::post_prop_set, doomed), (std::vector<int>{spy::probe_id(meta_type::generic_object)}));
    EXPECT_TRUE(t.commit());
}

TEST_F(HooksTest, HooksRunBaseTypesFirstAndStopAtTheFirstRefusal) {
    object* view = m.create(type::view, nullptr, "V");
    const std::vector<int> all_four{spy::probe_id(meta_type::generic_object), table_spy, spy::probe_id(type::annotated),
                                    spy::probe_id(type::view)};
    j.calls.clear();
    commit([&] { EXPECT_TRUE(view->set_property(prop::comment, string_property("c"))); });
    EXPECT_EQ(j.ids(kind::pre_prop_set, view), all_four);
    EXPECT_EQ(j.ids(kind::post_prop_set, view), all_four);

    j.calls.clear();
    j.decide = [&](const spy::call& c) { return !(c.kind == kind::pre_prop_set && c.hook_id == table_spy); };
    transaction_object t(&m.model(), "Refused");
    EXPECT_FALSE(view->set_property(prop::comment, string_property("d")));
    EXPECT_EQ(j.ids(kind::pre_prop_set, view), (std::vector<int>{spy::probe_id(meta_type::generic_object), table_spy}));
    EXPECT_EQ(view->get_property(prop::comment)->as_string(), "c");
}

TEST_F(HooksTest, ChangesMadeByHooksAreNotTheUsers) {
    j.decide = [&](const spy::call& c) {
        if (c.kind == kind::post_prop_set && c.o() == parent && c.hook_id == table_spy &&
            c.numbers[0] == prop::comment) {
            EXPECT_TRUE(parent->set_property(prop::width, int_property(5)));
        }
        return true;
    };
    commit([&] { EXPECT_TRUE(parent->set_property(prop::comment, string_property("by the user"))); });
    std::map<std::uint32_t, bool> user_created;
    for (std::uint32_t i = 0; i < m->history_size(); ++i) {
        if (auto* set = dynamic_cast<property_set_message*>(m->history_message(i)))
            user_created[set->property_id()] = set->user_created();
    }
    EXPECT_TRUE(user_created.at(prop::comment));
    EXPECT_FALSE(user_created.at(prop::width));
    EXPECT_EQ(parent->get_property(prop::width)->as_string(), "5");
}

TEST_F(HooksTest, OriginatorAndOldHolderReachEveryHook) {
    object* grandchild = m.create(type::table, nullptr, "Grandchild");
    commit([&] {
        EXPECT_TRUE(grandchild->add_inherits_from(child));
        EXPECT_TRUE(parent->set_property(prop::comment, string_property("P")));
    });
    j.calls.clear();
    commit([&] { EXPECT_TRUE(child->set_property(prop::comment, string_property("C"))); });

    const auto pre_child = j.of(kind::pre_prop_set, child);
    const auto pre_grandchild = j.of(kind::pre_prop_set, grandchild);
    ASSERT_FALSE(pre_child.empty());
    ASSERT_FALSE(pre_grandchild.empty());
    EXPECT_EQ(pre_child[0].objects, (std::vector<object*>{child, child}));
    EXPECT_EQ(pre_grandchild[0].objects, (std::vector<object*>{grandchild, child}));

    // Post-hooks: the new value, a copy of the old, the originator and the
    // object that held the old value.
    for (object* o : {child, grandchild}) {
        const auto post = j.of(kind::post_prop_set, o);
        ASSERT_FALSE(post.empty());
        EXPECT_EQ(post[0].objects, (std::vector<object*>{o, child, parent}));
        EXPECT_EQ(post[0].values, (std::vector<std::optional<std::string>>{"C", "P"}));
    }

    // A change of the parent no longer reaches the child, which holds its
    // own value, nor anything behind it.
    j.calls.clear();
    commit([&] { EXPECT_TRUE(parent->set_property(prop::comment, string_property("Q"))); });
    EXPECT_EQ(j.count(kind::pre_prop_set, child), 0u);
    EXPECT_EQ(j.count(kind::pre_prop_set, grandchild), 0u);
    EXPECT_EQ(grandchild->get_property(prop::comment)->as_string(), "C");
}

// A new entry's values reach the post-set hooks as the object stands once
// the entry's own post hooks and observers have run: a value one of them
// gave the object itself is not reported as inherited, one left alone is.
TEST_F(HooksTest, PostSetHooksOfANewEntrySeeWhatItsHooksChanged) {
    commit([&] {
        ASSERT_TRUE(parent->set_property(prop::comment, string_property("inherited")));
        ASSERT_TRUE(parent->set_property(prop::width, int_property(7)));
    });
    struct entry_case {
        const char* name;
        bool hook_sets_comment;
        std::vector<std::optional<std::string>> inherited_comments;  // post-set values of the comment
    };
    const std::vector<entry_case> cases = {
        {"nothing changes in between", false, {"inherited"}},
        {"the post hook gives the object its own comment", true, {"own"}},
    };
    for (const entry_case& c : cases) {
        object* fresh = m.create(type::table, nullptr, "Fresh");
        j.calls.clear();
        bool acted = false;
        j.decide = [&](const spy::call& call) {
            if (c.hook_sets_comment && !acted && call.kind == kind::post_add_inherits_from && call.o() == fresh) {
                acted = true;
                return fresh->set_property(prop::comment, string_property("own"));
            }
            return true;
        };
        commit([&] { ASSERT_TRUE(fresh->add_inherits_from(parent)); });
        j.decide = nullptr;
        std::vector<std::optional<std::string>> comments;
        std::size_t widths = 0;
        for (const spy::call& post : j.of(kind::post_prop_set, fresh)) {
            if (post.hook_id != table_spy) continue;
            if (post.numbers.at(0) == prop::comment) comments.push_back(post.values.at(0));
            if (post.numbers.at(0) == prop::width) ++widths;
        }
        EXPECT_EQ(comments, c.inherited_comments) << c.name;
        EXPECT_EQ(widths, 1u) << c.name;
        EXPECT_EQ(fresh->get_property(prop::comment)->as_string(), c.hook_sets_comment ? "own" : "inherited");
    }
}

TEST_F(HooksTest, ReadHooksCanHideReplaceAndSupplyValues) {
    auto* impl = dynamic_cast<object_impl*>(parent);
    commit([&] { EXPECT_TRUE(parent->set_property(prop::comment, string_property("stored"))); });

    j.decide = [&](const spy::call& c) { return !(c.kind == kind::pre_prop_get && c.o() == parent); };
    EXPECT_EQ(parent->get_property(prop::comment), nullptr);
    EXPECT_FALSE(parent->has_property(prop::comment));
    EXPECT_TRUE(parent->has_local_property(prop::comment));
    j.decide = nullptr;

    // A replacement equal to the stored value: the stored value stands.
    j.supply = [&](const spy::call& c, std::unique_ptr<abstract_property>& value) {
        if (c.o() == parent && c.numbers[0] == prop::comment) value = std::make_unique<string_property>("stored");
    };
    const abstract_property* found = nullptr;
    bool is_new = true;
    object* holder = nullptr;
    ASSERT_TRUE(impl->find_property(prop::comment, found, is_new, &holder));
    EXPECT_FALSE(is_new);
    EXPECT_EQ(holder, parent);

    // A value where there is none: the read answers it, with no holder.
    j.supply = [&](const spy::call& c, std::unique_ptr<abstract_property>& value) {
        if (c.o() == parent && c.numbers[0] == prop::ratio && !value) value = std::make_unique<double_property>(2.5);
    };
    EXPECT_TRUE(parent->has_property(prop::ratio));
    EXPECT_EQ(parent->get_property(prop::ratio)->as_string(), "2.5");
    ASSERT_TRUE(impl->find_property(prop::ratio, found, is_new, &holder));
    EXPECT_TRUE(is_new);
    EXPECT_EQ(holder, nullptr);
    delete found;
    EXPECT_EQ(parent->property_source(prop::ratio), nullptr);  // the raw walk runs no hooks
    j.supply = nullptr;

    // The text can be rewritten, and a refusal fails the read.
    j.rewrite = [&](const spy::call& c, std::string& text) {
        if (c.o() == parent) text = "<" + text + ">";
    };
    std::string text;
    shared_value value;
    EXPECT_TRUE(parent->get_property_as_string(prop::comment, text, &value));
    EXPECT_EQ(text, "<stored>");
    EXPECT_EQ(value->as_string(), "stored");
    j.decide = [&](const spy::call& c) { return c.kind != kind::post_prop_get_as_string; };
    EXPECT_FALSE(parent->get_property_as_string(prop::comment, text));
    EXPECT_FALSE(parent->get_property_as_string(prop::ratio, text));
    EXPECT_EQ(text, "");
}

// Whether a read hook wants a read is remembered per thread: a thread's
// first read makes its table, which goes with the thread, and the answers a
// thread remembered never stand in for another thread's.
TEST_F(HooksTest, ReadHooksAreAskedOnEveryThread) {
    commit([&] { EXPECT_TRUE(parent->set_property(prop::comment, string_property("stored"))); });
    auto supplied_ratio = [&] {
        const shared_value ratio = child->get_property(prop::ratio);
        return std::make_pair(ratio ? ratio->as_string() : "<none>", child->get_property(prop::comment)->as_string());
    };
    j.supply = [&](const spy::call& c, std::unique_ptr<abstract_property>& value) {
        if (c.o() == child && c.numbers[0] == prop::ratio && !value) value = std::make_unique<double_property>(2.5);
    };
    for (int round = 0; round < 3; ++round) {
        std::pair<std::string, std::string> seen;
        std::thread reader([&] { seen = supplied_ratio(); });
        reader.join();
        EXPECT_EQ(seen, std::make_pair(std::string("2.5"), std::string("stored"))) << "round " << round;
        EXPECT_EQ(supplied_ratio(), std::make_pair(std::string("2.5"), std::string("stored")));
    }
    j.supply = nullptr;
}

// A property without a value shows only what a hook that asks for such
// reads gives it; the read still finds no value.
TEST_F(HooksTest, AHookMayShowATextForAMissingValue) {
    j.rewrite = [&](const spy::call& c, std::string& text) {
        if (c.o() == parent && !c.values.back().has_value()) text = "(default)";
    };
    std::string text = "stale";
    shared_value value;
    EXPECT_FALSE(parent->get_property_as_string(prop::ratio, text, &value));
    EXPECT_EQ(text, "") << "no hook asked for missing values";
    EXPECT_EQ(j.count(kind::post_prop_get_as_string, parent), 0u);

    j.shows_missing = [](std::uint32_t id) { return id == prop::ratio; };
    EXPECT_FALSE(parent->get_property_as_string(prop::ratio, text, &value));
    EXPECT_EQ(text, "(default)");
    EXPECT_EQ(value, nullptr);
    const abstract_property* found = nullptr;
    bool is_new = false;
    auto* impl = dynamic_cast<object_impl*>(parent);
    ASSERT_NE(impl, nullptr);
    EXPECT_FALSE(impl->find_property_as_string(prop::ratio, text, found, is_new));
    EXPECT_EQ(text, "(default)");
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(parent->get_property_as_string(prop::comment, text)) << "only the properties it names";
    EXPECT_EQ(text, "");

    // A value found is shown as ever.
    commit([&] { ASSERT_TRUE(parent->set_property(prop::ratio, double_property(1.5))); });
    EXPECT_TRUE(parent->get_property_as_string(prop::ratio, text));
    EXPECT_EQ(text, "1.5");
}

// A mark's post hooks are given the value the property had before only
// when one of them reads it; an object that others inherit from reads it
// for their hooks whatever its own say, and a read that a read hook takes
// part in is made as ever, unless every such hook is declared to only shape
// the value, as a whole or for that property. Undo and redo run no hooks
// and give back the marks as they were.
TEST_F(HooksTest, TheValueBeforeAMarkIsReadOnlyWhereAHookReadsIt) {
    commit([&] {
        ASSERT_TRUE(parent->set_property(prop::comment, string_property("inherited")));
        ASSERT_TRUE(parent->set_property(prop::scratch, string_property("inherited")));
    });
    const auto all = [](std::uint32_t) { return true; };
    const auto none = [](std::uint32_t) { return false; };
    const auto only_ratio = [](std::uint32_t id) { return id == prop::ratio; };
    // The read hooks take part in every read of the comment, in none of the
    // scratch property.
    struct mark_case {
        const char* name;
        std::function<bool(std::uint32_t)> reads;
        bool on_parent;  // else on the child, which nothing inherits from
        std::uint32_t property;
        std::optional<std::string> given;
        bool read_hook_only_shapes = false;  // the table's read hook declared so for the case
        // The properties the read hook says of itself that it only shapes;
        // unset: none.
        std::function<bool(std::uint32_t)> shapes_only = nullptr;
    };
    const auto only_comment = [](std::uint32_t id) { return id == prop::comment; };
    const std::vector<mark_case> cases = {
        {"a hook that reads it", all, false, prop::scratch, "inherited"},
        {"no hook reads it", none, false, prop::scratch, std::nullopt},
        {"the hooks read another property", only_ratio, false, prop::scratch, std::nullopt},
        {"an object others inherit from", none, true, prop::scratch, "inherited"},
        {"a read hook takes part in the read", none, false, prop::comment, "inherited"},
        {"the read hook taking part only shapes the value", none, false, prop::comment, std::nullopt, true},
        {"it only shapes, but a mark hook reads the value", all, false, prop::comment, "inherited", true},
        {"it only shapes, but others inherit from the object", none, true, prop::comment, "inherited", true},
        {"the read hook says it only shapes this property", none, false, prop::comment, std::nullopt, false,
         only_comment},
        {"the read hook says so of another property", none, false, prop::comment, "inherited", false, only_ratio},
        {"it says so of this one, but others inherit from the object", none, true, prop::comment, "inherited", false,
         only_comment},
    };
    // Withdraws the declaration at the end of each case, however it ends.
    struct shaping_declaration {
        explicit shaping_declaration(bool on) : on_(on) { declare_shaping_read_hook(table_spy, on_); }
        ~shaping_declaration() {
            if (on_) declare_shaping_read_hook(table_spy, false);
        }
        bool on_;
    };
    for (const mark_case& c : cases) {
        const shaping_declaration declared(c.read_hook_only_shapes);
        j.only_shapes = c.shapes_only;
        meta_structure_changes::note();
        object* marked = c.on_parent ? parent : child;
        const std::uint32_t id = c.property;
        j.reads_value_before = c.reads;
        j.calls.clear();
        commit([&] { ASSERT_TRUE(marked->set_not_inheritable(id, true)); });
        const std::vector<spy::call> calls = j.of(kind::post_prop_set_not_inheritable, marked);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].values, std::vector<std::optional<std::string>>{c.given}) << c.name;
        EXPECT_TRUE(marked->is_not_inheritable(id)) << c.name;
        commit([&] { ASSERT_TRUE(marked->set_not_inheritable(id, false)); });
        EXPECT_FALSE(marked->is_not_inheritable(id)) << c.name;
        m->undo();
        EXPECT_TRUE(marked->is_not_inheritable(id)) << c.name;
        m->undo();
        EXPECT_FALSE(marked->is_not_inheritable(id)) << c.name;
        m->redo();
        EXPECT_TRUE(marked->is_not_inheritable(id)) << c.name;
        commit([&] { ASSERT_TRUE(marked->set_not_inheritable(id, false)); });
    }
    j.reads_value_before = nullptr;
    j.only_shapes = nullptr;
    meta_structure_changes::note();
    EXPECT_EQ(child->get_property(prop::scratch)->as_string(), "inherited");
}

// Whether the read before a mark is left out follows the declaration as it
// stands at each mark, though the dispatch keeps what it learnt of the read
// hooks between reads: the read hook runs for a mark while it is not
// declared to only shape, and not while it is; the mark and every read
// after it answer the same either way.
TEST_F(HooksTest, AReadHookRunsBeforeAMarkExactlyWhileItIsNotDeclaredToOnlyShape) {
    commit([&] { ASSERT_TRUE(parent->set_property(prop::comment, string_property("inherited"))); });
    // No hook after the mark wants the value before: the read hook alone decides.
    j.reads_value_before = [](std::uint32_t) { return false; };
    const auto declared_at_each_mark = {false, true, true, false, true, false};
    std::optional<std::string> read_after_first;
    for (const bool only_shapes : declared_at_each_mark) {
        declare_shaping_read_hook(table_spy, only_shapes);
        j.calls.clear();
        commit([&] { ASSERT_TRUE(child->set_not_inheritable(prop::comment, true)); });
        EXPECT_EQ(j.of(kind::post_prop_get, child).empty(), only_shapes) << "declared " << only_shapes;
        const std::vector<spy::call> marks = j.of(kind::post_prop_set_not_inheritable, child);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].values,
                  std::vector<std::optional<std::string>>{only_shapes ? std::nullopt
                                                                      : std::optional<std::string>("inherited")})
            << "declared " << only_shapes;
        EXPECT_TRUE(child->is_not_inheritable(prop::comment));
        const shared_value marked = child->get_property(prop::comment);
        const std::string read = marked ? marked->as_string() : "(none)";
        if (!read_after_first) read_after_first = read;
        EXPECT_EQ(read, *read_after_first) << "declared " << only_shapes;
        commit([&] { ASSERT_TRUE(child->set_not_inheritable(prop::comment, false)); });
        EXPECT_EQ(child->get_property(prop::comment)->as_string(), "inherited") << "declared " << only_shapes;
    }
    declare_shaping_read_hook(table_spy, false);
    j.reads_value_before = nullptr;
}

TEST_F(HooksTest, ObjectsHandOutTheirTypesHooks) {
    std::vector<semantic_ptr> hooks{nullptr};
    ASSERT_TRUE(parent->semantics(kind::pre_prop_set, hooks));
    ASSERT_EQ(hooks.size(), 2u);
    EXPECT_EQ(hooks[0]->id(), spy::probe_id(meta_type::generic_object));
    EXPECT_EQ(hooks[1]->id(), table_spy);
    EXPECT_FALSE(parent->semantics(kind::validate, hooks));
    EXPECT_TRUE(hooks.empty());
    ASSERT_NE(parent->semantic(table_spy), nullptr);
    EXPECT_EQ(parent->semantic(table_spy)->type(), kind::update);  // the first kind that has it
    EXPECT_EQ(parent->semantic(424242), nullptr);
}

// A file alternates between few types (a container, its tables, each
// table's columns, the next table): every object read back hands out the
// hooks of its own type, not those of the type read before it.
TEST_F(HooksTest, ObjectsReadFromAFileHandOutTheirOwnTypesHooks) {
    object* box = m.create(type::container, nullptr, "Box");
    for (int t = 0; t < 3; ++t) {
        object* table = m.create(type::table, box, "T" + std::to_string(t));
        for (int c = 0; c < 2; ++c) m.create(type::column, table, "C" + std::to_string(c));
    }
    m.create(type::container, nullptr, "Second box");
    binary_output out;
    ASSERT_TRUE(m->write(out, false, 0, false, nullptr));
    const std::string file = out.take();

    scratch_model opened;
    binary_input in(std::string_view{file});
    std::string reason;
    ASSERT_TRUE(opened->read(in, nullptr, &reason)) << reason;
    std::vector<object*> written;
    m->all_objects(written);
    std::vector<object*> objects;
    opened->all_objects(objects);
    ASSERT_EQ(objects.size(), written.size());
    const std::uint32_t spied_types[] = {meta_type::model, type::container, type::table, type::column};
    for (const object* o : objects)
        for (const std::uint32_t spied : spied_types)
            EXPECT_EQ(o->semantic(spy::all_kinds_id(spied)) != nullptr, o->type() == spied)
                << "object " << o->id() << " of type " << o->type() << ", hooks of type " << spied;
}

TEST_F(HooksTest, AnUpdateHookRefusingStopsTheChange) {
    commit([&] { EXPECT_TRUE(parent->add_observer(child)); });
    j.decide = [&](const spy::call& c) { return !(c.kind == kind::update && c.o() == child); };
    transaction_object t(&m.model(), "Watched");
    EXPECT_FALSE(parent->set_property(prop::comment, string_property("refused")));
    EXPECT_FALSE(m->in_transaction());
    EXPECT_EQ(parent->get_property(prop::comment), nullptr);
    // The refused message, then the inverse that the rollback sends.
    const auto updates = j.of(kind::update, child);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].numbers, (std::vector<std::uint32_t>{message_kind::property_set}));
    EXPECT_EQ(updates[1].numbers, (std::vector<std::uint32_t>{message_kind::property_delete}));
}

// Counts its runs and lets every deletion through. The count is shared with
// the test, as the meta type keeps the hook after the test is over.
class counting_pre_delete_hook final : public pre_prop_delete_semantic {
public:
    counting_pre_delete_hook(int id, std::shared_ptr<int> runs) : id_(id), runs_(std::move(runs)) {}
    int id() const override { return id_; }
    bool do_it(object*, std::uint32_t, object*) override {
        ++*runs_;
        return true;
    }

private:
    int id_;
    std::shared_ptr<int> runs_;
};

// A hook added to a meta type, or to one of its bases, while objects of the
// type exist: those objects go on running their hooks, and objects made
// afterwards run the added hook too.
TEST_F(HooksTest, AHookAddedWhileObjectsOfTheTypeExistLeavesThemWorking) {
    struct added_hook_case {
        const char* label;
        std::uint32_t hook_holder;
        std::uint32_t made_type;
        int hook_id;
    };
    const added_hook_case cases[] = {
        {"on the type itself", type::table, type::table, 7301},
        {"on a base of the type", type::annotated, type::view, 7302},
    };
    object* container = m.create(type::container, nullptr, "Holder");
    for (const added_hook_case& c : cases) {
        SCOPED_TRACE(c.label);
        object* early = m.create(c.made_type, c.made_type == type::view ? container : nullptr, "Early");
        commit([&] { EXPECT_TRUE(early->set_property(prop::comment, string_property("before"))); });

        auto runs = std::make_shared<int>(0);
        meta_object& holder = *framework::instance().meta_model().meta_object(c.hook_holder);
        ASSERT_TRUE(holder.add_semantic(new counting_pre_delete_hook(c.hook_id, runs)));

        j.calls.clear();
        commit([&] { EXPECT_TRUE(early->delete_property(prop::comment)); });
        EXPECT_EQ(early->get_property(prop::comment), nullptr);
        EXPECT_FALSE(j.of(kind::pre_prop_delete, early).empty());
        const int runs_before = *runs;

        object* later = m.create(c.made_type, c.made_type == type::view ? container : nullptr, "Later");
        commit([&] { EXPECT_TRUE(later->set_property(prop::comment, string_property("set"))); });
        commit([&] { EXPECT_TRUE(later->delete_property(prop::comment)); });
        EXPECT_EQ(*runs, runs_before + 1);
    }
}

// A hook class derived straight from semantic that claims a kind: the list
// of that kind takes it, and the dispatch must pass it over instead of
// calling it through the kind's interface. Its own do_it counts the calls a
// wrong cast would land on.
class claims_kind_hook final : public semantic {
public:
    claims_kind_hook(int kind, int id, std::shared_ptr<int> calls) : kind_(kind), id_(id), calls_(std::move(calls)) {}
    int type() const override { return kind_; }
    int id() const override { return id_; }
    virtual bool do_it(object*, std::uint32_t, const void*, const void*, const void*, const void*) {
        ++*calls_;
        return false;
    }

private:
    int kind_;
    int id_;
    std::shared_ptr<int> calls_;
};

// The kind interfaces, each handed to a callable as a type tag.
template <class... Interfaces>
struct interface_list {
    static constexpr std::size_t size = sizeof...(Interfaces);
    template <class Visit>
    static void for_each(Visit&& visit) {
        (visit(std::type_identity<Interfaces>{}), ...);
    }
};

using kind_interfaces = interface_list<
    update_semantic, obj_create_semantic, obj_delete_semantic, obj_pre_delete_semantic, pre_prop_get_semantic,
    post_prop_get_semantic, post_prop_get_as_string_semantic, pre_prop_set_semantic, post_prop_set_semantic,
    pre_prop_set_vecprop_semantic, post_prop_set_vecprop_semantic, pre_prop_insert_vecprop_semantic,
    post_prop_insert_vecprop_semantic, pre_prop_change_vecprop_elem_order_semantic,
    post_prop_change_vecprop_elem_order_semantic, pre_prop_delete_semantic, post_prop_delete_semantic,
    pre_prop_delete_vecprop_semantic, post_prop_delete_vecprop_semantic, pre_prop_set_not_inheritable_semantic,
    post_prop_set_not_inheritable_semantic, pre_add_child_semantic, post_add_child_semantic, pre_remove_child_semantic,
    post_remove_child_semantic, pre_set_child_order_semantic, post_set_child_order_semantic, pre_children_get_semantic,
    post_children_get_semantic, pre_add_inherits_from_semantic, post_add_inherits_from_semantic,
    pre_cancel_inherits_from_semantic, post_cancel_inherits_from_semantic, pre_replace_inherits_from_semantic,
    post_replace_inherits_from_semantic, pre_insert_inherits_from_semantic, post_insert_inherits_from_semantic,
    pre_set_inherits_from_order_semantic, post_set_inherits_from_order_semantic, pre_set_owner_semantic,
    post_set_owner_semantic, post_model_load_semantic, post_end_transaction_semantic, validate_semantic,
    read_newer_model_semantic>;

// Every spy of the table type is found as the interface of its own kind and
// of no other; a hook that only claims the kind is found as none.
TEST_F(HooksTest, TheDispatchFindsEachHookThroughItsOwnKindInterfaceOnly) {
    static_assert(kind_interfaces::size == semantic_kind_count);
    std::vector<semantic_ptr> spies;
    for (int k = 0; k < semantic_kind_count; ++k) {
        std::vector<semantic_ptr> hooks;
        if (!parent->semantics(k, hooks)) continue;
        for (const semantic_ptr& hook : hooks)
            if (hook->id() == table_spy) spies.push_back(hook);
    }
    ASSERT_FALSE(spies.empty());
    auto calls = std::make_shared<int>(0);
    kind_interfaces::for_each([&](auto tag) {
        using Interface = typename decltype(tag)::type;
        SCOPED_TRACE(Interface::kind);
        for (const semantic_ptr& spy_hook : spies) {
            Interface* found = hooks::as_interface<Interface>(spy_hook.get());
            if (spy_hook->type() == Interface::kind) {
                EXPECT_NE(found, nullptr);
                EXPECT_EQ(found, dynamic_cast<Interface*>(spy_hook.get()));
            } else {
                EXPECT_EQ(found, nullptr);
            }
        }
        claims_kind_hook pretender(Interface::kind, 7400, calls);
        EXPECT_EQ(hooks::as_interface<Interface>(static_cast<semantic*>(&pretender)), nullptr);
        EXPECT_EQ(hooks::as_interface<const Interface>(static_cast<const semantic*>(&pretender)), nullptr);
    });
}

// Hooks that only claim a kind sit in the type's lists beside real ones: the
// real ones run, the pretenders are never called, and the change goes
// through.
TEST_F(HooksTest, AHookOutsideTheKindInterfacesIsPassedOver) {
    auto calls = std::make_shared<int>(0);
    meta_object& table_type = *framework::instance().meta_model().meta_object(type::table);
    for (int k : {kind::pre_prop_delete, kind::post_prop_delete})
        ASSERT_TRUE(table_type.add_semantic(new claims_kind_hook(k, 7410 + k, calls)));
    commit([&] { EXPECT_TRUE(parent->set_property(prop::comment, string_property("kept"))); });
    j.calls.clear();
    commit([&] { EXPECT_TRUE(parent->delete_property(prop::comment)); });
    EXPECT_EQ(parent->get_property(prop::comment), nullptr);
    EXPECT_EQ(*calls, 0);
    EXPECT_FALSE(j.of(kind::pre_prop_delete, parent).empty());
    EXPECT_FALSE(j.of(kind::post_prop_delete, parent).empty());
}

// One read hook of a hand-made hook table: it wants the reads its case says
// (with or without a value found), notes that it was called, and then does
// what its case says with the candidate.
enum class read_action { keep, supply, clear, refuse };

struct read_hook_case {
    std::size_t position = 0;
    bool wants_missing = false;
    bool wants_found = false;
    read_action action = read_action::keep;
};

class scripted_read_hook final : public post_prop_get_semantic {
public:
    scripted_read_hook(read_hook_case c, std::vector<std::size_t>& called) : case_(c), called_(called) {}
    int id() const override { return 7500 + static_cast<int>(case_.position); }
    bool reads(std::uint32_t, bool value_found) const override {
        return value_found ? case_.wants_found : case_.wants_missing;
    }
    bool do_it(object*, std::uint32_t, std::unique_ptr<abstract_property>& value) override {
        called_.push_back(case_.position);
        switch (case_.action) {
        case read_action::keep: return true;
        case read_action::supply:
            value = std::make_unique<int_property>(static_cast<std::int32_t>(case_.position));
            return true;
        case read_action::clear: value.reset(); return true;
        case read_action::refuse: return false;
        }
        return true;
    }

private:
    read_hook_case case_;
    std::vector<std::size_t>& called_;
};

struct read_outcome {
    bool accepted = true;
    std::vector<std::size_t> called;
    std::string value;
    bool operator==(const read_outcome&) const = default;
};

void PrintTo(const read_outcome& o, std::ostream* out) {
    *out << (o.accepted ? "accepted" : "refused") << ", value " << o.value << ", called";
    for (const std::size_t position : o.called) *out << ' ' << position;
}

// The dispatch of the post-get hooks against the rule it keeps: every hook of
// the list in order, each called when it wants the read as the hooks before
// it left the candidate, until one refuses. The hooks of a case sit at their
// positions in a list of `size` hooks; the others want no read at all. Lists
// longer than 63 put hooks past the positions that have a bit of their own.
TEST_F(HooksTest, ReadHooksAreCalledAsTheListOrderAndTheirWishesSay) {
    struct dispatch_case {
        const char* label;
        std::size_t size;
        bool starts_with_value;
        std::vector<read_hook_case> hooks;
    };
    using enum read_action;
    const dispatch_case cases[] = {
        {"one hook wanting a found value", 12, true, {{4, false, true, keep}}},
        {"a hook wanting only missing values is passed over",
         12,
         true,
         {{2, true, false, supply}, {9, false, true, keep}}},
        {"a value supplied early is found by the later hooks",
         12,
         false,
         {{1, true, false, supply}, {5, false, true, keep}, {7, true, false, supply}}},
        {"a value taken away is missing for the later hooks",
         12,
         true,
         {{0, false, true, clear}, {3, false, true, keep}, {8, true, false, supply}}},
        {"a refusal ends the run", 12, true, {{2, true, true, refuse}, {6, true, true, keep}}},
        {"the last hook with a bit of its own and those past it",
         70,
         false,
         {{61, true, false, keep},
          {62, true, false, supply},
          {63, false, true, keep},
          {64, true, false, keep},
          {66, false, true, clear},
          {69, true, false, supply}}},
        {"only hooks past the own bits want the read",
         70,
         true,
         {{63, false, false, supply}, {65, false, true, keep}, {68, true, true, clear}}},
        {"a refusal past the own bits",
         66,
         true,
         {{10, false, true, keep}, {64, false, true, refuse}, {65, true, true, keep}}},
    };
    std::vector<std::unique_ptr<semantics_table>> tables;  // kept: the answers are remembered by table
    for (const dispatch_case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::size_t> called;
        auto& table = *tables.emplace_back(std::make_unique<semantics_table>());
        auto& list = table[static_cast<std::size_t>(kind::post_prop_get)];
        std::vector<read_hook_case> at(c.size);
        for (std::size_t i = 0; i < c.size; ++i) at[i].position = i;
        for (const read_hook_case& h : c.hooks) at[h.position] = h;
        for (const read_hook_case& h : at) list.push_back(std::make_shared<scripted_read_hook>(h, called));

        const auto start = [&] {
            return c.starts_with_value ? std::make_unique<int_property>(-1) : std::unique_ptr<abstract_property>();
        };
        const auto outcome_of = [&](bool accepted, const abstract_property* value) {
            return read_outcome{accepted, called, value ? value->as_string() : "<none>"};
        };
        // The rule, run by hand on a candidate.
        const auto expected_for = [&](std::unique_ptr<abstract_property> value) {
            called.clear();
            bool accepted = true;
            for (const semantic_ptr& hook : list) {
                auto& read_hook = static_cast<scripted_read_hook&>(*hook);
                if (!read_hook.reads(prop::ratio, value != nullptr)) continue;
                if (!read_hook.do_it(parent, prop::ratio, value)) {
                    accepted = false;
                    break;
                }
            }
            return outcome_of(accepted, value.get());
        };
        const read_outcome expected = expected_for(start());
        ASSERT_FALSE(expected.called.empty());

        for (int round = 0; round < 2; ++round) {  // the answers asked, then the answers kept
            // The entry that asks the hooks' wishes itself, and the one a
            // read uses, handed the wishes it asked for.
            for (const bool wishes_given : {false, true}) {
                called.clear();
                std::unique_ptr<abstract_property> value = start();
                const bool dispatched =
                    wishes_given ? hooks::post_prop_get(&table, parent, prop::ratio,
                                                        hooks::post_prop_get_wanting(&table, prop::ratio), value)
                                 : hooks::post_prop_get(&table, parent, prop::ratio, value);
                EXPECT_EQ(outcome_of(dispatched, value.get()), expected)
                    << "round " << round << (wishes_given ? ", wishes given" : "");
            }
        }

        // Through an object's read, with the value inherited, local, and
        // inherited again after an undo: a refused read has no value, and
        // one whose candidate the hooks took away keeps the value it found.
        auto* child_impl = dynamic_cast<object_impl*>(child);
        ASSERT_NE(child_impl, nullptr);
        const semantics_table* own_hooks = child_impl->hooks();
        child_impl->set_hooks(&table);
        // What the rule makes of the value the child holds or inherits,
        // against what the child's read gives.
        const auto check_read_of_child = [&](const char* how) {
            const object* holder = child->has_local_property(prop::ratio) ? child : parent;
            const abstract_property* stored = dynamic_cast<const object_impl&>(*holder).local_value(prop::ratio);
            read_outcome expected_read =
                expected_for(stored ? std::unique_ptr<abstract_property>(stored->clone()) : nullptr);
            if (!expected_read.accepted) {
                expected_read = {true, expected_read.called, "<none>"};
            } else if (stored && expected_read.value == "<none>") {
                // A candidate the hooks took away leaves the value found.
                expected_read.value = stored->as_string();
            }
            called.clear();
            const value_ref value = child->read_property(prop::ratio);
            EXPECT_EQ(outcome_of(true, value.get()), expected_read) << how;
        };
        if (c.starts_with_value) commit([&] { ASSERT_TRUE(parent->set_property(prop::ratio, double_property(-1))); });
        check_read_of_child("inherited");
        commit([&] { ASSERT_TRUE(child->set_property(prop::ratio, double_property(2.5))); });
        check_read_of_child("local");
        m->undo();
        ASSERT_FALSE(child->has_local_property(prop::ratio));
        check_read_of_child("undone");
        child_impl->set_hooks(own_hooks);
        if (c.starts_with_value) commit([&] { ASSERT_TRUE(parent->delete_property(prop::ratio)); });
    }
}

}  // namespace
