// The inherits-from list: its operations and refusals, the hooks and
// notifications an inheritance change gives for the values it alters, the
// propagation of property changes to inheriting objects, and undo and redo.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "history/message_arena.h"
#include "model/model_internals.h"
#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::name_of;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;
namespace kind = semantic_kind;

using texts = std::vector<std::optional<std::string>>;

// Keeps what observers of one object hear: the kind, the object the message
// names and, for property messages, the property and values.
struct heard_message {
    std::uint32_t kind;
    object* about;
    std::uint32_t property;
    std::optional<std::string> new_value;
    std::optional<std::string> old_value;
    object* old_holder;
};

std::optional<std::string> object_inheritance_test_text_of(const shared_value& v) {
    return v ? std::optional<std::string>(v->as_string()) : std::nullopt;
}

// The framework's own object, for the raw changes that tell no one.
object_impl* object_inheritance_test_raw(object* o) { return static_cast<object_impl*>(o); }

struct listening_observer : observer {
    std::vector<heard_message> heard;
    bool refuse = false;
    bool notify(subject&, const message& msg) override {
        heard_message h{msg.kind(), msg.object(), 0, std::nullopt, std::nullopt, nullptr};
        if (auto* change = dynamic_cast<const property_change_message*>(&msg)) h.property = change->property_id();
        if (auto* set = dynamic_cast<const property_set_message*>(&msg)) {
            h.new_value = object_inheritance_test_text_of(set->new_value());
            h.old_value = object_inheritance_test_text_of(set->old_value());
            h.old_holder = set->old_owner();
        } else if (auto* deleted = dynamic_cast<const property_delete_message*>(&msg)) {
            h.old_value = object_inheritance_test_text_of(deleted->old_value());
        }
        heard.push_back(h);
        return !refuse;
    }
    std::vector<heard_message> about(std::uint32_t property) const {
        std::vector<heard_message> out;
        for (const heard_message& h : heard)
            if (h.property == property) out.push_back(h);
        return out;
    }
};

class ObjectInheritanceTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* a = m.create(type::table, nullptr, "A");
    object* b = m.create(type::table, nullptr, "B");
    object* c = m.create(type::table, nullptr, "C");
    spy::journal& j = spy::current();

    void commit(const std::function<void()>& edit) {
        transaction_object t(&m.model(), "Edit");
        edit();
        ASSERT_TRUE(t.commit());
    }

    std::optional<std::string> value(const object* o, std::uint32_t id) const {
        return object_inheritance_test_text_of(o->get_property(id));
    }

    std::vector<object*> entries(const object* o) const {
        std::vector<object*> out;
        o->inherits_from_list(out);
        return out;
    }

    // The properties the table spies of `o` were called for with hooks of
    // the kind, in call order.
    std::vector<std::uint32_t> told(int hook_kind, const object* o) const {
        std::vector<std::uint32_t> ids;
        for (const spy::call& call : j.of(hook_kind, o))
            if (call.hook_id == spy::all_kinds_id(type::table)) ids.push_back(call.numbers.at(0));
        return ids;
    }

    // Twenty tables, each inheriting from the one before, more than a change
    // gathers the values of: the first holds a comment, the tenth a ratio.
    // Answers the last.
    object* chainOfTwenty() {
        object* above = nullptr;
        for (int k = 0; k < 20; ++k) {
            object* next = m.create(type::table, nullptr, "Chain");
            if (above != nullptr) {
                EXPECT_TRUE(next->add_inherits_from(above));
            }
            if (k == 0) {
                EXPECT_TRUE(next->set_property(prop::comment, string_property("top")));
            } else if (k == 9) {
                EXPECT_TRUE(next->set_property(prop::ratio, double_property(0.25)));
            }
            above = next;
        }
        return above;
    }
};

TEST_F(ObjectInheritanceTest, ListQueriesAndRefusals) {
    commit([&] {
        EXPECT_TRUE(c->add_inherits_from(a));
        EXPECT_TRUE(c->insert_inherits_from(b, 0));
    });
    EXPECT_EQ(entries(c), (std::vector<object*>{b, a}));
    EXPECT_EQ(c->inherits_from_index(a), 1);
    EXPECT_EQ(c->inherits_from_index(c), -1);
    EXPECT_EQ(c->inherits_from_at(0), b);
    EXPECT_EQ(c->inherits_from_at(2), nullptr);
    EXPECT_EQ(a->inheriting_objects(), std::vector<object*>{c});
    EXPECT_TRUE(c->inherits_from(a, false));
    object* column = m.create(type::column, nullptr, "col");
    std::vector<object*> out{column};
    EXPECT_EQ(c->inherits_from_list(out, type::table), 3u);  // appends
    EXPECT_EQ(c->inherits_from_list(type::table), (std::vector<object*>{b, a}));
    EXPECT_TRUE(c->inherits_from_list(0u).empty());

    object* d = m.create(type::table, nullptr, "D");
    commit([&] { EXPECT_TRUE(d->add_inherits_from(c)); });
    EXPECT_TRUE(d->inherits_from(a, true));
    EXPECT_FALSE(d->inherits_from(a, false));

    object* e = m.create(type::table, nullptr, "E");
    struct refusal {
        const char* what;
        std::function<bool()> run;
        bool result;
        bool rolls_back;
    };
    const refusal refusals[] = {
        {"an entry again", [&] { return c->add_inherits_from(a); }, true, false},
        {"itself", [&] { return c->add_inherits_from(c); }, false, true},
        {"a cycle", [&] { return a->add_inherits_from(d); }, false, true},
        {"nothing", [&] { return c->add_inherits_from(nullptr); }, false, true},
        {"insert itself", [&] { return c->insert_inherits_from(c, 0); }, false, true},
        {"insert an entry again", [&] { return c->insert_inherits_from(a, 0); }, true, false},
        {"insert beyond the end", [&] { return c->insert_inherits_from(e, 3); }, false, true},
        {"insert a cycle", [&] { return b->insert_inherits_from(d, 0); }, false, true},
        {"replace beyond the end", [&] { return c->replace_inherits_from(e, 2u); }, false, true},
        {"replace a non-entry", [&] { return c->replace_inherits_from(e, column); }, false, false},
        {"replace by a cycle", [&] { return a->replace_inherits_from(d, 0u); }, false, true},
        {"move a non-entry", [&] { return c->set_inherits_from_order(e, 0); }, false, true},
        {"move beyond the end", [&] { return c->set_inherits_from_order(a, 2); }, false, true},
        {"cancel a non-entry", [&] { return c->cancel_inherits_from(e); }, true, false},
    };
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const std::uint32_t size = m->history_size();
        transaction_object t(&m.model(), "Refusal");
        EXPECT_TRUE(b->set_property(prop::width, int_property(1)));
        EXPECT_EQ(r.run(), r.result);
        if (r.rolls_back) {
            EXPECT_FALSE(m->in_transaction());  // rolled back, the earlier change with it
            EXPECT_EQ(m->history_size(), size);
        } else {
            EXPECT_EQ(m->history_message(m->history_size() - 1)->kind(), message_kind::property_set);
            t.rollback();
        }
        EXPECT_EQ(entries(c), (std::vector<object*>{b, a}));
        EXPECT_EQ(entries(a), std::vector<object*>{});
        EXPECT_EQ(entries(b), std::vector<object*>{});
    }
    // The hooks of a cancel run even for an object that is no entry.
    EXPECT_EQ(j.count(kind::pre_cancel_inherits_from, c), 1u);
    EXPECT_EQ(j.count(kind::post_cancel_inherits_from, c), 0u);
}

TEST_F(ObjectInheritanceTest, InsertingAParentBeforeAnotherTakesOverItsValues) {
    object* d = m.create(type::table, nullptr, "D");
    commit([&] {
        EXPECT_TRUE(a->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(b->set_property(prop::comment, string_property("b")));
        EXPECT_TRUE(c->add_inherits_from(a));
        EXPECT_TRUE(d->add_inherits_from(c));
    });
    listening_observer on_c;
    listening_observer on_d;
    opf_test::attached watch_c(*c, on_c);
    opf_test::attached watch_d(*d, on_d);
    j.calls.clear();
    commit([&] { EXPECT_TRUE(c->insert_inherits_from(b, 0)); });
    EXPECT_EQ(value(c, prop::comment), "b");
    EXPECT_EQ(value(d, prop::comment), "b");

    // Before: the new value, from the new parent, on c and passed on to d.
    const auto pre_c = j.of(kind::pre_prop_set, c);
    ASSERT_EQ(pre_c.size(), 2u);  // the type probe, the table spy
    EXPECT_EQ(pre_c[1].objects, (std::vector<object*>{c, b}));
    EXPECT_EQ(pre_c[1].values, texts{"b"});
    const auto pre_d = j.of(kind::pre_prop_set, d);
    ASSERT_EQ(pre_d.size(), 2u);
    EXPECT_EQ(pre_d[1].objects, (std::vector<object*>{d, b}));

    // Observers: the list change, then the changed value, also on d.
    ASSERT_EQ(on_c.heard.size(), 2u);
    EXPECT_EQ(on_c.heard[0].kind, message_kind::inherits_insert);
    const heard_message& changed = on_c.heard[1];
    EXPECT_EQ(changed.kind, message_kind::property_set);
    EXPECT_EQ(changed.about, c);
    EXPECT_EQ(changed.new_value, "b");
    EXPECT_EQ(changed.old_value, "a");
    EXPECT_EQ(changed.old_holder, a);
    const auto on_d_comment = on_d.about(prop::comment);
    ASSERT_EQ(on_d_comment.size(), 1u);
    EXPECT_EQ(on_d_comment[0].about, d);

    // After: the new holder as originator, the old holder.
    const auto post_c = j.of(kind::post_prop_set, c);
    ASSERT_EQ(post_c.size(), 2u);
    EXPECT_EQ(post_c[1].objects, (std::vector<object*>{c, b, a}));
    EXPECT_EQ(post_c[1].values, (texts{"b", "a"}));
    EXPECT_EQ(j.count(kind::post_prop_set, d), 2u);

    // Nothing was recorded but the list change.
    m->undo();
    EXPECT_EQ(value(c, prop::comment), "a");
    EXPECT_EQ(entries(c), std::vector<object*>{a});
    EXPECT_EQ(b->inheriting_objects(), std::vector<object*>{});
    m->redo();
    EXPECT_EQ(value(d, prop::comment), "b");
}

// The notices that tell observers of the values an object takes from a new
// entry are no change of the model: they go at once and take no room among
// the messages its history keeps (a column taking its template tells one
// per value of the template). Taking a template of four values costs the
// model's arena what taking one of a single value costs.
TEST_F(ObjectInheritanceTest, NoticesOfTakenValuesTakeNoRoomInTheModelsArena) {
    object* one = m.create(type::table, nullptr, "One");
    object* four = m.create(type::table, nullptr, "Four");
    commit([&] {
        EXPECT_TRUE(one->set_property(prop::comment, string_property("one")));
        EXPECT_TRUE(four->set_property(prop::comment, string_property("four")));
        EXPECT_TRUE(four->set_property(prop::width, int_property(4)));
        EXPECT_TRUE(four->set_property(prop::ratio, double_property(0.5)));
        EXPECT_TRUE(four->set_property(prop::flag, bool_property(true)));
    });
    listening_observer on_b;
    listening_observer on_c;
    opf_test::attached watch_b(*b, on_b);
    opf_test::attached watch_c(*c, on_c);
    message_arena& arena = message_arena_of(a);
    // The room a committed edit takes in the arena: from the start of a
    // block of its own to the piece asked for after it.
    auto room_taken = [&](const std::function<void()>& edit) {
        constexpr std::size_t piece = 16;
        void* filler = arena.allocate(message_arena::block_size - 64);
        void* rest = arena.allocate(48);
        void* before = arena.allocate(piece);
        commit(edit);
        void* after = arena.allocate(piece);
        const auto start = reinterpret_cast<std::uintptr_t>(before);
        const auto end = reinterpret_cast<std::uintptr_t>(after);
        const bool same_block = start / message_arena::block_size == end / message_arena::block_size;
        for (void* p : {filler, rest, before, after}) message_arena::release(p);
        return same_block ? end - start : std::uintptr_t{0};
    };
    const std::uintptr_t taking_one = room_taken([&] { EXPECT_TRUE(b->add_inherits_from(one)); });
    const std::uintptr_t taking_four = room_taken([&] { EXPECT_TRUE(c->add_inherits_from(four)); });
    EXPECT_EQ(on_b.about(prop::comment).size(), 1u);
    EXPECT_EQ(on_c.about(prop::comment).size() + on_c.about(prop::width).size() + on_c.about(prop::ratio).size() +
                  on_c.about(prop::flag).size(),
              4u);
    EXPECT_GT(taking_one, 0u);
    EXPECT_EQ(taking_four, taking_one);
}

TEST_F(ObjectInheritanceTest, CancellingTheOnlySupplierReportsTheRemoval) {
    commit([&] {
        EXPECT_TRUE(a->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(c->add_inherits_from(a));
    });
    listening_observer on_c;
    opf_test::attached watch(*c, on_c);
    j.calls.clear();
    commit([&] { EXPECT_TRUE(c->cancel_inherits_from(a)); });
    EXPECT_EQ(value(c, prop::comment), std::nullopt);
    const auto pre = j.of(kind::pre_prop_delete, c);
    ASSERT_EQ(pre.size(), 1u);
    EXPECT_EQ(pre[0].objects, (std::vector<object*>{c, a}));
    const auto removal = on_c.about(prop::comment);
    ASSERT_EQ(removal.size(), 1u);
    EXPECT_EQ(removal[0].kind, message_kind::property_delete);
    EXPECT_EQ(removal[0].old_value, "a");
    const auto post = j.of(kind::post_prop_delete, c);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].objects, (std::vector<object*>{c, a}));
    EXPECT_EQ(post[0].values, texts{"a"});
    EXPECT_EQ(a->inheriting_objects(), std::vector<object*>{});

    m->undo();
    EXPECT_EQ(value(c, prop::comment), "a");
    EXPECT_EQ(a->inheriting_objects(), std::vector<object*>{c});
}

TEST_F(ObjectInheritanceTest, ReplacingByAParentWithoutTheValueReportsButRunsNoDeleteHook) {
    commit([&] {
        EXPECT_TRUE(a->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(c->add_inherits_from(a));
    });
    listening_observer on_c;
    opf_test::attached watch(*c, on_c);
    j.calls.clear();
    commit([&] { EXPECT_TRUE(c->replace_inherits_from(b, a)); });
    EXPECT_EQ(entries(c), std::vector<object*>{b});
    EXPECT_EQ(value(c, prop::comment), std::nullopt);
    const auto removal = on_c.about(prop::comment);
    ASSERT_EQ(removal.size(), 1u);
    EXPECT_EQ(removal[0].kind, message_kind::property_delete);
    EXPECT_EQ(j.count(kind::pre_prop_delete, c), 1u);
    EXPECT_EQ(j.count(kind::post_prop_delete, c), 0u);
    EXPECT_EQ(j.count(kind::post_replace_inherits_from, c), 1u);
    m->undo();
    EXPECT_EQ(entries(c), std::vector<object*>{a});
    EXPECT_EQ(value(c, prop::comment), "a");
    EXPECT_EQ(b->inheriting_objects(), std::vector<object*>{});
}

TEST_F(ObjectInheritanceTest, CancellingAllGoesFromTheLastEntry) {
    object* d = m.create(type::table, nullptr, "D");
    commit([&] {
        for (object* parent : {a, b, d}) EXPECT_TRUE(c->add_inherits_from(parent));
    });
    listening_observer on_c;
    opf_test::attached watch(*c, on_c);
    commit([&] { EXPECT_TRUE(c->cancel_inherits_from()); });
    EXPECT_TRUE(entries(c).empty());
    std::vector<object*> cancelled;
    for (std::uint32_t i = 0; i < m->history_size(); ++i)
        if (auto* cancel = dynamic_cast<inherits_cancel_message*>(m->history_message(i)))
            cancelled.push_back(cancel->inherits_from());
    EXPECT_EQ(cancelled, (std::vector<object*>{d, b, a}));
    EXPECT_EQ(on_c.heard.size(), 3u);
    m->undo();
    EXPECT_EQ(entries(c), (std::vector<object*>{a, b, d}));
    EXPECT_TRUE(c->cancel_inherits_from(nullptr));  // nothing to do
}

TEST_F(ObjectInheritanceTest, MovingAnEntryChangesWhichValueWins) {
    commit([&] {
        EXPECT_TRUE(a->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(b->set_property(prop::comment, string_property("b")));
        EXPECT_TRUE(c->add_inherits_from(a));
        EXPECT_TRUE(c->add_inherits_from(b));
    });
    j.calls.clear();
    commit([&] { EXPECT_TRUE(c->set_inherits_from_order(a, 1)); });
    EXPECT_EQ(entries(c), (std::vector<object*>{b, a}));
    EXPECT_EQ(value(c, prop::comment), "b");
    // The hooks before the move see the value of the entry that takes over.
    const auto pre = j.of(kind::pre_prop_set, c);
    ASSERT_EQ(pre.size(), 2u);
    EXPECT_EQ(pre[1].values, texts{"b"});
    EXPECT_EQ(pre[1].objects, (std::vector<object*>{c, b}));
    auto* order = dynamic_cast<inherits_from_order_message*>(m->history_message(m->history_size() - 2));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->new_position(), 1);
    EXPECT_EQ(order->old_position(), 0);

    // Back to the front: the moved entry takes over.
    j.calls.clear();
    commit([&] { EXPECT_TRUE(c->set_inherits_from_order(a, 0)); });
    EXPECT_EQ(value(c, prop::comment), "a");
    const auto back = j.of(kind::pre_prop_set, c);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].values, texts{"a"});

    m->undo();
    EXPECT_EQ(value(c, prop::comment), "b");
    m->undo();
    EXPECT_EQ(value(c, prop::comment), "a");
    EXPECT_EQ(entries(c), (std::vector<object*>{a, b}));
}

TEST_F(ObjectInheritanceTest, PropagationSkipsWhatDoesNotInherit) {
    object* holds_own = m.create(type::table, nullptr, "own");
    object* marked = m.create(type::table, nullptr, "marked");
    object* column = m.create(type::column, nullptr, "column");  // declares no comment
    commit([&] {
        for (object* o : {c, holds_own, marked, column}) EXPECT_TRUE(o->add_inherits_from(a));
        EXPECT_TRUE(holds_own->set_property(prop::comment, string_property("own")));
        EXPECT_TRUE(marked->set_not_inheritable(prop::comment, true));
    });
    listening_observer on_column;
    opf_test::attached watch(*column, on_column);
    j.calls.clear();
    commit([&] {
        EXPECT_TRUE(a->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(a->set_property(prop::local_note, string_property("note")));
    });
    EXPECT_EQ(j.count(kind::pre_prop_set, c), 2u);  // the comment's two hooks; the note reaches nobody
    for (object* o : {holds_own, marked, column}) EXPECT_EQ(j.count(kind::pre_prop_set, o), 0u) << name_of(o);
    EXPECT_TRUE(on_column.heard.empty());
    EXPECT_EQ(value(c, prop::comment), "a");
    EXPECT_EQ(value(c, prop::local_note), std::nullopt);
    EXPECT_EQ(value(holds_own, prop::comment), "own");
    EXPECT_EQ(value(marked, prop::comment), std::nullopt);
}

// Every kind of change of a list reaches the objects inheriting it, down to
// those inheriting from them: their observers hear it pointed at them and
// their post-change hooks run. An object holding a list of its own hears
// nothing and runs nothing.
TEST_F(ObjectInheritanceTest, EveryKindOfListChangeReachesTheInheritingObjectsTwoLevelsDown) {
    object* own_list = m.create(type::table, nullptr, "own list");
    auto s = [](const char* t) { return string_property(t); };
    commit([&] {
        vector_property tags;
        for (const char* t : {"a", "b", "c"}) tags.push_back(new string_property(t));
        EXPECT_TRUE(a->set_property(prop::tags, tags));
        EXPECT_TRUE(b->add_inherits_from(a));
        EXPECT_TRUE(c->add_inherits_from(b));
        EXPECT_TRUE(own_list->add_inherits_from(a));
        EXPECT_TRUE(own_list->set_property(prop::tags, vector_property()));
    });
    struct change_case {
        const char* what;
        std::function<bool()> run;
        std::uint32_t message;
        int post_hook;
        std::optional<std::string> after;
    };
    vector_property one;
    one.push_back(new string_property("z"));
    const change_case cases[] = {
        {"an element inserted in the middle", [&] { return a->insert_vecprop_element(prop::tags, s("x"), 1); },
         message_kind::property_insert_vec_prop, kind::post_prop_insert_vecprop, "a, x, b, c"},
        {"an element appended", [&] { return a->append_vecprop_element(prop::tags, s("x")); },
         message_kind::property_insert_vec_prop, kind::post_prop_insert_vecprop, "a, b, c, x"},
        {"an element replaced", [&] { return a->set_vecprop_element(prop::tags, s("x"), 1); },
         message_kind::property_set_vec_prop, kind::post_prop_set_vecprop, "a, x, c"},
        {"an element deleted", [&] { return a->delete_vecprop_element(prop::tags, 1); },
         message_kind::property_delete_vec_prop, kind::post_prop_delete_vecprop, "a, c"},
        {"an element moved", [&] { return a->move_vecprop_element(prop::tags, 0, 2); },
         message_kind::element_position_vec_prop, kind::post_prop_change_vecprop_elem_order, "b, c, a"},
        {"the list replaced", [&] { return a->set_property(prop::tags, one); }, message_kind::property_set,
         kind::post_prop_set, "z"},
        {"the list deleted", [&] { return a->delete_property(prop::tags); }, message_kind::property_delete,
         kind::post_prop_delete, std::nullopt},
    };
    for (const change_case& cc : cases) {
        SCOPED_TRACE(cc.what);
        listening_observer on_b;
        listening_observer on_c;
        listening_observer on_own;
        opf_test::attached watch_b(*b, on_b);
        opf_test::attached watch_c(*c, on_c);
        opf_test::attached watch_own(*own_list, on_own);
        j.calls.clear();
        commit([&] { EXPECT_TRUE(cc.run()); });
        for (const auto& [o, heard] : {std::pair{b, &on_b}, std::pair{c, &on_c}}) {
            const std::vector<heard_message> about = heard->about(prop::tags);
            ASSERT_EQ(about.size(), 1u) << name_of(o);
            EXPECT_EQ(about[0].kind, cc.message) << name_of(o);
            EXPECT_EQ(about[0].about, o) << name_of(o);
            // As many post-change hooks as run on the changed object itself.
            EXPECT_EQ(j.count(cc.post_hook, o), j.count(cc.post_hook, a)) << name_of(o);
            EXPECT_EQ(value(o, prop::tags), cc.after) << name_of(o);
        }
        EXPECT_GT(j.count(cc.post_hook, a), 0u);
        EXPECT_TRUE(on_own.about(prop::tags).empty());
        EXPECT_EQ(j.count(cc.post_hook, own_list), 0u);
        EXPECT_EQ(value(own_list, prop::tags), "");
        m->undo();
        for (object* o : {a, b, c}) EXPECT_EQ(value(o, prop::tags), "a, b, c") << name_of(o);
    }
}

// Nothing watches the marked object or the one between: the mark still
// reaches the observers of the object at the end of the chain, as it is
// made and as it is undone and redone, and every object's post-mark hooks
// run.
TEST_F(ObjectInheritanceTest, AMarkOfAnUnwatchedObjectReachesTheObserversOfWhatInheritsIt) {
    commit([&] {
        EXPECT_TRUE(c->add_inherits_from(a));
        EXPECT_TRUE(b->add_inherits_from(c));
    });
    listening_observer on_b;
    opf_test::attached watch(*b, on_b);
    j.calls.clear();
    commit([&] { EXPECT_TRUE(a->set_not_inheritable(prop::comment, true)); });
    for (object* o : {a, c, b}) EXPECT_EQ(j.count(kind::post_prop_set_not_inheritable, o), 1u) << name_of(o);
    m->undo();
    EXPECT_FALSE(a->is_not_inheritable(prop::comment));
    m->redo();
    EXPECT_TRUE(a->is_not_inheritable(prop::comment));
    struct heard_mark {
        std::uint32_t kind;
        object* about;
        std::uint32_t property;
        bool operator==(const heard_mark&) const = default;
    };
    std::vector<heard_mark> heard;
    for (const heard_message& h : on_b.heard) heard.push_back({h.kind, h.about, h.property});
    const heard_mark mark{message_kind::property_set_not_inheritable, b, prop::comment};
    // Made, undone, redone.
    EXPECT_EQ(heard, (std::vector<heard_mark>{mark, mark, mark}));
}

TEST_F(ObjectInheritanceTest, AnInheritingObjectsObserversCanRefuseTheParentsChange) {
    commit([&] { EXPECT_TRUE(c->add_inherits_from(a)); });
    listening_observer refusing;
    refusing.refuse = true;
    opf_test::attached watch(*c, refusing);
    j.calls.clear();
    transaction_object t(&m.model(), "Refused downstream");
    const std::uint32_t size = m->history_size();
    EXPECT_FALSE(a->set_property(prop::comment, string_property("a")));
    EXPECT_EQ(m->history_size(), size + 1);  // the change and its message stay
    EXPECT_EQ(value(a, prop::comment), "a");
    EXPECT_EQ(j.count(kind::post_prop_set, a), 0u);
    EXPECT_TRUE(t.commit());
}

}  // namespace

// Whether a property may be inherited is worked out from its meta property's
// "Property Not Inheritable" attribute and held between reads; every change
// of that attribute, on the meta property itself or on a base it takes the
// attribute from, shows at once in reads and in the inherited-value snapshot.
TEST_F(ObjectInheritanceTest, TheInheritableAnswerFollowsMetaAttributeChanges) {
    auto& inheriting = dynamic_cast<object_impl&>(*c);
    meta_property* comment = inheriting.meta()->property(prop::comment);
    ASSERT_NE(comment, nullptr);
    ASSERT_EQ(comment->own_attribute(meta_attr::property_not_inheritable), nullptr);
    meta_property base(prop::comment);
    // The meta model is shared by every test: whatever happens, it is left
    // as it was found.
    struct restore {
        meta_property* comment;
        meta_property* base;
        ~restore() {
            comment->remove_base(base);
            comment->remove_attribute(meta_attr::property_not_inheritable);
        }
    } restored{comment, &base};
    commit([&] {
        EXPECT_TRUE(c->add_inherits_from(a));
        EXPECT_TRUE(a->set_property(prop::comment, string_property("a")));
    });
    auto snapshot_has_comment = [&] {
        for (const inherited_value& v : inheriting.inherited_properties())
            if (v.property_id == prop::comment) return true;
        return false;
    };
    const bool_property yes(true);
    const bool_property no(false);
    struct step {
        const char* change;
        std::function<void()> apply;
        bool inherited;
    };
    const step steps[] = {
        {"as declared", [] {}, true},
        {"marked", [&] { comment->set_attribute(meta_attr::property_not_inheritable, yes); }, false},
        {"mark set to false", [&] { comment->set_attribute(meta_attr::property_not_inheritable, no); }, true},
        {"reset to the default mark", [&] { comment->reset_attribute(meta_attr::property_not_inheritable); }, false},
        {"mark removed", [&] { comment->remove_attribute(meta_attr::property_not_inheritable); }, true},
        {"a marked base linked",
         [&] {
             base.set_attribute(meta_attr::property_not_inheritable, yes);
             comment->add_base(&base);
         },
         false},
        {"the base's mark removed", [&] { base.remove_attribute(meta_attr::property_not_inheritable); }, true},
        {"the base marked again", [&] { base.set_attribute(meta_attr::property_not_inheritable, yes); }, false},
        {"the base unlinked", [&] { comment->remove_base(&base); }, true},
    };
    for (const step& s : steps) {
        s.apply();
        EXPECT_EQ(value(c, prop::comment), s.inherited ? std::optional<std::string>("a") : std::nullopt) << s.change;
        EXPECT_EQ(c->has_inherited_property(prop::comment, true), s.inherited) << s.change;
        EXPECT_EQ(snapshot_has_comment(), s.inherited) << s.change;
    }
}

// An entry of another type supplies a property only while its type declares
// it: a read made before the entry's type gains or loses the property does
// not decide the reads made after.
TEST_F(ObjectInheritanceTest, AnEntryOfAnotherTypeSuppliesWhatItsTypeDeclaresAsItStandsNow) {
    object* column = m.create(type::column, nullptr, "K");
    meta_object* table_type = dynamic_cast<object_impl&>(*a).meta();
    ASSERT_NE(table_type, nullptr);
    ASSERT_EQ(table_type->property(prop::length), nullptr);
    // The meta model is shared by every test: whatever happens, it is left
    // as it was found.
    struct restore {
        meta_object* type;
        ~restore() { type->remove_property(prop::length); }
    } restored{table_type};
    commit([&] { EXPECT_TRUE(column->add_inherits_from(a)); });
    // Placed without a change: the table's type does not declare it yet.
    delete object_inheritance_test_raw(a)->do_set_property(prop::length, new long_property(5));
    struct step {
        const char* change;
        std::function<void()> apply;
        bool supplied;
    };
    const step steps[] = {
        {"the entry's type without it", [] {}, false},
        {"the entry's type declares it",
         [&] { ASSERT_NE(table_type->add_property(prop::length, "Length", datatype::long_int, ""), nullptr); }, true},
        {"the entry's type drops it", [&] { EXPECT_TRUE(table_type->remove_property(prop::length)); }, false},
        {"the entry's type declares it again",
         [&] { ASSERT_NE(table_type->add_property(prop::length, "Length", datatype::long_int, ""), nullptr); }, true},
    };
    for (const step& s : steps) {
        s.apply();
        // Asked twice: the second read meets what the first one left.
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(value(column, prop::length), s.supplied ? std::optional<std::string>("5") : std::nullopt)
                << s.change;
            EXPECT_EQ(column->read_property(prop::length).get(),
                      s.supplied ? object_inheritance_test_raw(a)->local_value(prop::length) : nullptr)
                << s.change;
        }
    }
}

// What taking a new entry tells: the pre-set hooks, the notices and the
// post-set hooks name exactly the properties whose value the object reads
// differently afterwards, in its type's order, however far above the value
// is held, and none that stayed (held here, supplied by an earlier entry,
// marked not inheritable on the way).
TEST_F(ObjectInheritanceTest, TakingAnEntryTellsEveryValueItChangesAndNoOther) {
    struct setup {
        const char* what;
        // Builds the objects above; answers the entry the object `x` takes.
        std::function<object*(object* x)> build;
    };
    auto table = [&](const char* name) { return m.create(type::table, nullptr, name); };
    const setup setups[] = {
        {"an entry holding its values",
         [&](object*) {
             object* e = table("E");
             EXPECT_TRUE(e->set_property(prop::comment, string_property("e")));
             EXPECT_TRUE(e->set_property(prop::ratio, double_property(0.5)));
             EXPECT_TRUE(e->set_property(prop::big, long_long_property(7)));
             return e;
         }},
        {"values two levels up, one replaced on the way, one held here",
         [&](object* x) {
             object* g = table("G");
             object* e = table("E");
             EXPECT_TRUE(g->set_property(prop::comment, string_property("g")));
             EXPECT_TRUE(g->set_property(prop::width, int_property(1)));
             EXPECT_TRUE(g->set_property(prop::flag, bool_property(true)));
             EXPECT_TRUE(e->add_inherits_from(g));
             EXPECT_TRUE(e->set_property(prop::width, int_property(2)));
             EXPECT_TRUE(x->set_property(prop::flag, bool_property(false)));
             return e;
         }},
        {"a value marked not inheritable on the way",
         [&](object*) {
             object* g = table("G");
             object* e = table("E");
             EXPECT_TRUE(g->set_property(prop::comment, string_property("g")));
             EXPECT_TRUE(g->set_property(prop::width, int_property(1)));
             EXPECT_TRUE(e->add_inherits_from(g));
             EXPECT_TRUE(e->set_not_inheritable(prop::width, true));
             return e;
         }},
        {"an earlier entry supplying some of them",
         [&](object* x) {
             object* f = table("F");
             object* e = table("E");
             EXPECT_TRUE(f->set_property(prop::comment, string_property("f")));
             EXPECT_TRUE(x->add_inherits_from(f));
             EXPECT_TRUE(e->set_property(prop::comment, string_property("e")));
             EXPECT_TRUE(e->set_property(prop::width, int_property(2)));
             return e;
         }},
        {"a chain of twenty objects above", [&](object*) { return chainOfTwenty(); }},
        {"values of the base type's properties, listed after the table's own",
         [&](object*) {
             object* e = table("E");
             EXPECT_TRUE(e->set_property(property_id::definition, string_property("d")));
             EXPECT_TRUE(e->set_property(prop::big, long_long_property(3)));
             EXPECT_TRUE(e->set_property(prop::comment, string_property("e")));
             return e;
         }},
        {"an entry holding nothing", [&](object*) { return table("E"); }},
    };
    const std::vector<meta_property*>& properties =
        framework::instance().meta_model().meta_object(type::table)->all_properties();
    // Who hears the notices: the object's own observer, or (the object
    // watched by none) the observer of an object inheriting from it, which
    // hears them forwarded; or nobody, and the hooks alone are told.
    enum class watcher { itself, an_inheritor, nobody };
    // Plain names, not structured bindings: the lambdas below capture them.
    for (const auto& setup_and_watcher : [&] {
             std::vector<std::pair<setup, watcher>> all;
             for (const setup& one : setups)
                 for (const watcher each : {watcher::itself, watcher::an_inheritor, watcher::nobody})
                     all.emplace_back(one, each);
             return all;
         }()) {
        const setup& s = setup_and_watcher.first;
        const watcher w = setup_and_watcher.second;
        SCOPED_TRACE(s.what);
        SCOPED_TRACE(w == watcher::itself ? "watched" : w == watcher::an_inheritor ? "inheritor watched" : "unwatched");
        object* x = table("X");
        object* entry = nullptr;
        object* y = table("Y");
        commit([&] {
            entry = s.build(x);
            if (w == watcher::an_inheritor) {
                EXPECT_TRUE(y->add_inherits_from(x));
            }
        });
        std::vector<std::optional<std::string>> before;
        for (const meta_property* p : properties) before.push_back(value(x, p->id()));
        listening_observer on_x;
        std::optional<opf_test::attached> watch;
        if (w != watcher::nobody) watch.emplace(w == watcher::itself ? *x : *y, on_x);
        j.calls.clear();
        commit([&] { EXPECT_TRUE(x->add_inherits_from(entry)); });
        std::vector<std::uint32_t> changed;
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (value(x, properties[i]->id()) != before[i]) changed.push_back(properties[i]->id());

        std::vector<std::uint32_t> noticed;
        for (const heard_message& h : on_x.heard) {
            if (h.kind != message_kind::property_set) continue;
            noticed.push_back(h.property);
            EXPECT_EQ(h.about, w == watcher::itself ? x : y);
        }
        EXPECT_EQ(told(kind::pre_prop_set, x), changed);
        EXPECT_EQ(told(kind::post_prop_set, x), changed);
        EXPECT_EQ(noticed, w == watcher::nobody ? std::vector<std::uint32_t>{} : changed);
    }
}

// What the checks before taking a first entry learnt of the objects above
// no longer holds once an observer of the list change alters them: the
// values told afterwards are those the object reads then. An undo gives
// back the values read before, a redo those read after, and a value the
// entry takes later reaches the object.
TEST_F(ObjectInheritanceTest, TakingAFirstEntryTellsTheValuesAsTheyStandAfterTheListChange) {
    struct change_case {
        const char* what;
        // Alters the objects above without telling anyone, as a load or an
        // undo would; `e` is the entry, `g` the object above it.
        std::function<void(object* e, object* g)> alter;
    };
    const change_case cases[] = {
        {"nothing altered", [](object*, object*) {}},
        {"a value the entry did not hold appears",
         [](object* e, object*) {
             object_inheritance_test_raw(e)->do_set_property(prop::flag, new bool_property(true));
         }},
        {"a value the entry held goes",
         [](object* e, object*) {
             std::unique_ptr<abstract_property> gone(object_inheritance_test_raw(e)->do_take_property(prop::comment));
             EXPECT_NE(gone, nullptr);
         }},
        {"a value appears above the entry",
         [](object*, object* g) {
             object_inheritance_test_raw(g)->do_set_property(prop::big, new long_long_property(5));
         }},
        {"the entry marks a value of the object above not inheritable",
         [](object* e, object*) {
             EXPECT_TRUE(object_inheritance_test_raw(e)->do_set_not_inheritable(prop::width, true));
         }},
    };
    const std::vector<meta_property*>& properties =
        framework::instance().meta_model().meta_object(type::table)->all_properties();
    auto read_all = [&](const object* o) {
        std::vector<std::optional<std::string>> values;
        for (const meta_property* p : properties) values.push_back(value(o, p->id()));
        return values;
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        object* g = m.create(type::table, nullptr, "G");
        object* e = m.create(type::table, nullptr, "E");
        object* x = m.create(type::table, nullptr, "X");
        commit([&] {
            EXPECT_TRUE(g->set_property(prop::width, int_property(1)));
            EXPECT_TRUE(e->add_inherits_from(g));
            EXPECT_TRUE(e->set_property(prop::comment, string_property("e")));
            EXPECT_TRUE(x->set_property(prop::ratio, double_property(0.5)));
        });
        const auto before = read_all(x);

        struct altering_observer : listening_observer {
            std::function<void()> on_add;
            bool notify(subject& s, const message& msg) override {
                if (msg.kind() == message_kind::inherits_add && on_add) std::exchange(on_add, nullptr)();
                return listening_observer::notify(s, msg);
            }
        } on_x;
        on_x.on_add = [&] { c.alter(e, g); };
        opf_test::attached watch(*x, on_x);
        j.calls.clear();
        commit([&] { EXPECT_TRUE(x->add_inherits_from(e)); });
        const auto after = read_all(x);
        std::vector<std::uint32_t> changed;
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (after[i] != before[i]) changed.push_back(properties[i]->id());
        EXPECT_FALSE(changed.empty());

        std::vector<std::uint32_t> noticed;
        for (const heard_message& h : on_x.heard)
            if (h.kind == message_kind::property_set) noticed.push_back(h.property);
        EXPECT_EQ(told(kind::post_prop_set, x), changed);
        EXPECT_EQ(noticed, changed);

        m->undo();
        EXPECT_EQ(read_all(x), before);
        m->redo();
        EXPECT_EQ(read_all(x), after);
        commit([&] { EXPECT_TRUE(e->set_property(prop::width, int_property(8))); });
        EXPECT_EQ(value(x, prop::width), "8");
        EXPECT_EQ(value(x, prop::ratio), "0.5");  // held by the object itself
    }
}

// A check before the change that gives the new entry another value is
// followed: the value is checked, told and inherited as well, whether the
// object takes the entry or trades its only entry for it.
TEST_F(ObjectInheritanceTest, AValueAHookGivesTheEntryDuringTheChecksIsCheckedToo) {
    struct change_case {
        const char* what;
        std::function<void(object* x, object* entry)> before;
        std::function<bool(object* x, object* entry)> change;
    };
    const change_case cases[] = {
        {"taken", [](object*, object*) {}, [](object* x, object* entry) { return x->add_inherits_from(entry); }},
        {"traded for the only entry",
         [&](object* x, object*) { EXPECT_TRUE(x->add_inherits_from(m.create(type::table, nullptr, "Old"))); },
         [](object* x, object* entry) { return x->replace_inherits_from(entry, 0u); }},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        object* x = m.create(type::table, nullptr, "X");
        object* entry = m.create(type::table, nullptr, "E");
        commit([&] {
            EXPECT_TRUE(entry->set_property(prop::comment, string_property("e")));
            c.before(x, entry);
        });
        bool given = false;
        j.decide = [&](const spy::call& call) {
            if (!given && call.kind == kind::pre_prop_set && call.o() == x && call.numbers.at(0) == prop::comment) {
                given = true;
                EXPECT_TRUE(entry->set_property(prop::big, long_long_property(9)));
            }
            return true;
        };
        j.calls.clear();
        commit([&] { EXPECT_TRUE(c.change(x, entry)); });
        j.decide = nullptr;
        ASSERT_TRUE(given);
        EXPECT_EQ(told(kind::pre_prop_set, x), (std::vector<std::uint32_t>{prop::comment, prop::big}));
        EXPECT_EQ(value(x, prop::big), "9");
        EXPECT_EQ(j.count(kind::post_prop_set, x), 4u);  // two values, two hooks each
    }
}

// What trading one entry for another checks and tells: a pre-set hook for
// every property the new entry supplies that no earlier entry supplies, and
// for every one the replaced entry supplied that a later entry supplies
// instead; a pre-delete hook for every one the replaced entry alone
// supplied; none for a property held here, marked not inheritable here, or
// supplied by nobody either way; each in the type's order, however far
// above the value is held. The post-set hooks and the notices name exactly
// what reads differently afterwards.
TEST_F(ObjectInheritanceTest, TradingAnEntryChecksEveryValueItCouldChangeAndNoOther) {
    struct setup {
        const char* what;
        // Builds the entries of `x` and the objects above; answers the entry
        // replaced and the one taking its place.
        std::function<std::pair<object*, object*>(object* x)> build;
        std::vector<std::uint32_t> pre_set;
        std::vector<std::uint32_t> pre_delete;
    };
    using values = std::vector<std::pair<std::uint32_t, std::shared_ptr<abstract_property>>>;
    auto held = [](std::uint32_t id, const abstract_property& value) {
        return std::pair{id, std::shared_ptr<abstract_property>(value.clone())};
    };
    auto holding = [&](const char* name, const values& held_values) {
        object* o = m.create(type::table, nullptr, name);
        for (const auto& [id, value] : held_values) {
            EXPECT_TRUE(o->set_property(id, *value));
        }
        return o;
    };
    // `x` inheriting from the entries in turn, the replaced one among them.
    auto inheriting = [](object* x, std::initializer_list<object*> entries) {
        for (object* entry : entries) {
            EXPECT_TRUE(x->add_inherits_from(entry));
        }
    };
    const setup setups[] = {
        {"both entries holding values",
         [&](object* x) {
             object* r = holding("R", {held(prop::comment, string_property("r")), held(prop::width, int_property(1))});
             inheriting(x, {r});
             return std::pair{r, holding("N", {held(prop::comment, string_property("n")),
                                               held(prop::ratio, double_property(0.5))})};
         },
         {prop::comment, prop::ratio},
         {prop::width}},
        {"values two levels above the new entry, one held here",
         [&](object* x) {
             object* g = holding("G", {held(prop::comment, string_property("g")), held(prop::width, int_property(1)),
                                       held(prop::flag, bool_property(true))});
             object* n = holding("N", {});
             inheriting(n, {g});
             EXPECT_TRUE(n->set_property(prop::width, int_property(2)));
             EXPECT_TRUE(x->set_property(prop::flag, bool_property(false)));
             object* r = holding("R", {});
             inheriting(x, {r});
             return std::pair{r, n};
         },
         {prop::comment, prop::width},
         {}},
        {"entries before and after the replaced one",
         [&](object* x) {
             object* r = holding("R", {held(prop::ratio, double_property(0.5)), held(prop::big, long_long_property(1))});
             inheriting(x, {holding("F", {held(prop::comment, string_property("f"))}), r,
                            holding("L", {held(prop::big, long_long_property(2)), held(prop::width, int_property(3)),
                                          held(prop::flag, bool_property(true))})});
             return std::pair{r, holding("N", {held(prop::comment, string_property("n")),
                                               held(prop::width, int_property(4))})};
         },
         {prop::width, prop::big},
         {prop::ratio}},
        {"a value marked not inheritable here",
         [&](object* x) {
             EXPECT_TRUE(x->set_not_inheritable(prop::comment, true));
             object* r = holding("R", {});
             inheriting(x, {r});
             return std::pair{r, holding("N", {held(prop::comment, string_property("n")),
                                               held(prop::ratio, double_property(0.5))})};
         },
         {prop::ratio},
         {}},
        {"a chain of twenty objects above the new entry",
         [&](object* x) {
             object* r = holding("R", {held(prop::width, int_property(1))});
             inheriting(x, {r});
             return std::pair{r, chainOfTwenty()};
         },
         {prop::comment, prop::ratio},
         {prop::width}},
        {"values of the base type's properties",
         [&](object* x) {
             object* r = holding("R", {held(property_id::definition, string_property("r"))});
             inheriting(x, {r});
             return std::pair{r, holding("N", {held(prop::big, long_long_property(3)),
                                               held(prop::comment, string_property("n"))})};
         },
         {prop::comment, prop::big},
         {property_id::definition}},
        {"entries holding nothing",
         [&](object* x) {
             object* r = holding("R", {});
             inheriting(x, {r});
             return std::pair{r, holding("N", {})};
         },
         {},
         {}},
    };
    const std::vector<meta_property*>& properties =
        framework::instance().meta_model().meta_object(type::table)->all_properties();
    auto in_type_order = [&](const std::vector<std::uint32_t>& ids) {
        std::vector<std::uint32_t> ordered;
        for (const meta_property* p : properties)
            if (std::find(ids.begin(), ids.end(), p->id()) != ids.end()) ordered.push_back(p->id());
        return ordered;
    };
    for (const setup& s : setups) {
        SCOPED_TRACE(s.what);
        object* x = holding("X", {});
        std::pair<object*, object*> traded;
        commit([&] { traded = s.build(x); });
        std::vector<std::optional<std::string>> before;
        for (const meta_property* p : properties) before.push_back(value(x, p->id()));
        listening_observer on_x;
        opf_test::attached watch(*x, on_x);
        j.calls.clear();
        commit([&] { EXPECT_TRUE(x->replace_inherits_from(traded.second, traded.first)); });
        std::vector<std::uint32_t> changed;
        std::vector<std::uint32_t> gone;
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const std::optional<std::string> now = value(x, properties[i]->id());
            if (now == before[i]) continue;
            (now ? changed : gone).push_back(properties[i]->id());
        }

        std::vector<std::uint32_t> noticed_set;
        std::vector<std::uint32_t> noticed_gone;
        for (const heard_message& h : on_x.heard) {
            if (h.kind == message_kind::property_set) noticed_set.push_back(h.property);
            if (h.kind == message_kind::property_delete) noticed_gone.push_back(h.property);
        }
        EXPECT_EQ(told(kind::pre_prop_set, x), in_type_order(s.pre_set));
        EXPECT_EQ(told(kind::pre_prop_delete, x), in_type_order(s.pre_delete));
        EXPECT_EQ(told(kind::post_prop_set, x), changed);
        EXPECT_EQ(noticed_set, changed);
        EXPECT_EQ(noticed_gone, gone);
    }
}
