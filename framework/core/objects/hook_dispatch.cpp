#include "objects/hook_dispatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

#include "meta/meta_property_inheritance.h"
#include "objects/object_impl.h"
#include "opf/object.h"
#include "opf/shaping_read_hooks.h"

namespace opf::hooks {

bool obj_create(const semantics_table* table, object* o) {
    return run<obj_create_semantic>(table, [&](obj_create_semantic& h) { return h.do_it(o); });
}

bool obj_delete(const semantics_table* table, object* o) {
    return run<obj_delete_semantic>(table, [&](obj_delete_semantic& h) { return h.do_it(o); });
}

bool obj_pre_delete(const semantics_table* table, object* o) {
    return run<obj_pre_delete_semantic>(table, [&](obj_pre_delete_semantic& h) { return h.do_it(o); });
}

bool pre_prop_get(const semantics_table* table, object* o, std::uint32_t id) {
    return run<pre_prop_get_semantic>(table, [&](pre_prop_get_semantic& h) { return h.do_it(o, id); });
}

namespace detail {

// The answers are made on the heap, on a thread's first read: as static
// thread storage the table would grow every thread of the host program, and
// a thread started with a small stack could not start at all. The pointer is
// a plain thread-local word (no guard, one look-up per read); the owner that
// frees the table at the thread's end is touched only when the table is
// made. The initial-exec model reads the word at a fixed offset from the
// thread pointer: the default model of a shared library calls into the
// loader on every read, a fifth of the question's cost. The library is
// loaded with the program (its users link it), and a word fits the static
// room the loader keeps for libraries opened later.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit wanted_answers* thread_wanted_answers = nullptr;

namespace {

struct wanted_answers_owner {
    std::unique_ptr<wanted_answers> table;
    ~wanted_answers_owner() { thread_wanted_answers = nullptr; }
};

wanted_answers& make_thread_wanted_answers() {
    thread_local wanted_answers_owner owner;
    owner.table = std::make_unique<wanted_answers>();
    thread_wanted_answers = owner.table.get();
    return *thread_wanted_answers;
}

constexpr std::size_t last_bit = 63;

}  // namespace

// Out of line: the answer kept at one of the key's first two places is the common case,
// and it then needs none of the registers the walk or the hooks' calls would.
[[gnu::noinline]] const wanted_answer& find_or_ask_read_hooks(const semantics_table* table, std::uint32_t id) {
    wanted_answers* held = thread_wanted_answers;
    wanted_answers& answers = held != nullptr ? *held : make_thread_wanted_answers();
    // The key's own place when it has one, else the first free place of
    // its walk.
    const std::size_t first = first_wanted_place(table, id);
    std::size_t at = first;
    while (answers.places[at].table != nullptr && (answers.places[at].table != table || answers.places[at].id != id))
        at = next_wanted_place(at);
    if (answers.places[at].table != nullptr && answers.places[at].meta_state == meta_structure_changes::current()) {
        // Read now, a key beyond its first two places takes its second; the
        // key there moves to this one, which its own walk still reaches
        // (every place between is taken).
        const std::size_t second = next_wanted_place(first);
        if (at == first || at == second) return answers.places[at];
        std::swap(answers.places[second], answers.places[at]);
        return answers.places[second];
    }
    // The count is read before the hooks are asked: a change made meanwhile
    // moves it past the one kept, so they are asked again.
    wanted_answer fresh{table, meta_structure_changes::current(), {0, 0}, 0, id};
    const auto& list = (*table)[static_cast<std::size_t>(post_prop_get_semantic::kind)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const post_prop_get_semantic* typed = as_interface<const post_prop_get_semantic>(list[i].get());
        if (!typed) continue;
        const std::uint64_t bit = std::uint64_t{1} << std::min(i, last_bit);
        const bool wants_missing = typed->reads(id, false);
        const bool wants_found = typed->reads(id, true);
        if (wants_missing) fresh.wanting[0] |= bit;
        if (wants_found) fresh.wanting[1] |= bit;
        if ((wants_missing || wants_found) && !is_shaping_read_hook(typed->id()) && !typed->only_shapes(id))
            fresh.beyond_shaping |= bit;
    }
    if (answers.places[at].table == nullptr) {
        if (answers.taken >= wanted_places / 2) {
            answers.places.fill(wanted_answer{});
            answers.taken = 0;
            at = first_wanted_place(table, id);
        }
        ++answers.taken;
    }
    answers.places[at] = fresh;
    return answers.places[at];
}

}  // namespace detail

bool post_prop_get(const semantics_table* table, object* o, std::uint32_t id,
                   std::unique_ptr<abstract_property>& value) {
    // A copy: the hooks' own reads may take the slot over.
    return post_prop_get(table, o, id, post_prop_get_wanting(table, id), value);
}

bool post_prop_get(const semantics_table* table, object* o, std::uint32_t id, const read_hooks_wanted wanted,
                   std::unique_ptr<abstract_property>& value) {
    if (!has(table, post_prop_get_semantic::kind)) return true;
    const auto& list = (*table)[static_cast<std::size_t>(post_prop_get_semantic::kind)];
    // Each hook is asked about the candidate as the hooks before it left it;
    // only those that want such a read are called. A type's list holds a
    // dozen hooks of which one or two want a given read: only the hooks
    // wanting it found or not are visited, in the order of the list.
    const auto offer = [&](std::size_t i) {
        const bool found = value != nullptr;
        if ((wanted.wanting[found ? 1 : 0] >> std::min(i, detail::last_bit) & 1u) == 0) return true;
        post_prop_get_semantic* typed = as_interface<post_prop_get_semantic>(list[i].get());
        if (!typed) return true;
        if (i >= detail::last_bit && !typed->reads(id, found)) return true;
        return typed->do_it(o, id, value);
    };
    const std::uint64_t wanting_either = wanted.wanting[0] | wanted.wanting[1];
    constexpr std::uint64_t shared_bit = std::uint64_t{1} << detail::last_bit;
    for (std::uint64_t left = wanting_either & ~shared_bit; left != 0; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        if (i >= list.size()) break;
        if (!offer(i)) return false;
    }
    if ((wanting_either & shared_bit) != 0) {
        for (std::size_t i = detail::last_bit; i < list.size(); ++i)
            if (!offer(i)) return false;
    }
    return true;
}

bool post_prop_get_as_string(const semantics_table* table, object* o, std::uint32_t id, std::string& text,
                             shared_value& value) {
    return run<post_prop_get_as_string_semantic>(
        table, [&](post_prop_get_as_string_semantic& h) { return h.do_it(o, id, text, value); });
}

void post_prop_get_missing_as_string(const semantics_table* table, object* o, std::uint32_t id, std::string& text) {
    shared_value none;
    // A refusal has nothing to take back: there is no value either way.
    (void)run<post_prop_get_as_string_semantic>(table, [&](post_prop_get_as_string_semantic& h) {
        return !h.shows_missing_value(id) || h.do_it(o, id, text, none);
    });
}

bool pre_prop_set(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* new_value,
                  object* originator) {
    return run<pre_prop_set_semantic>(table,
                                      [&](pre_prop_set_semantic& h) { return h.do_it(o, id, new_value, originator); });
}

bool post_prop_set(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* new_value,
                   const shared_value& old_value, object* originator, object* old_holder) {
    // Asked before every hook: the state read once, through the class that
    // answers it (every object is an object_impl), costs no virtual call.
    const auto* target = static_cast<const object_impl*>(o);
    return run_while<post_prop_set_semantic>(
        table, [&](post_prop_set_semantic& h) { return h.do_it(o, id, new_value, old_value, originator, old_holder); },
        [target] {
            const std::int32_t state = target->object_impl::state();
            return state == state_normal || state == state_being_created;
        });
}

bool pre_prop_set_vecprop(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* element,
                          std::uint32_t index, object* originator) {
    return run<pre_prop_set_vecprop_semantic>(
        table, [&](pre_prop_set_vecprop_semantic& h) { return h.do_it(o, id, element, index, originator); });
}

bool post_prop_set_vecprop(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* element,
                           std::uint32_t index, const shared_value& old_element, object* originator) {
    return run<post_prop_set_vecprop_semantic>(table, [&](post_prop_set_vecprop_semantic& h) {
        return h.do_it(o, id, element, index, old_element, originator);
    });
}

bool pre_prop_insert_vecprop(const semantics_table* table, object* o, std::uint32_t id,
                             const abstract_property* element, std::uint32_t position, object* originator) {
    return run<pre_prop_insert_vecprop_semantic>(
        table, [&](pre_prop_insert_vecprop_semantic& h) { return h.do_it(o, id, element, position, originator); });
}

bool post_prop_insert_vecprop(const semantics_table* table, object* o, std::uint32_t id,
                              const abstract_property* element, std::uint32_t position, object* originator) {
    return run<post_prop_insert_vecprop_semantic>(
        table, [&](post_prop_insert_vecprop_semantic& h) { return h.do_it(o, id, element, position, originator); });
}

bool pre_prop_change_vecprop_elem_order(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t from,
                                        std::uint32_t to, object* originator) {
    return run<pre_prop_change_vecprop_elem_order_semantic>(
        table, [&](pre_prop_change_vecprop_elem_order_semantic& h) { return h.do_it(o, id, from, to, originator); });
}

bool post_prop_change_vecprop_elem_order(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t from,
                                         std::uint32_t to, object* originator) {
    return run<post_prop_change_vecprop_elem_order_semantic>(
        table, [&](post_prop_change_vecprop_elem_order_semantic& h) { return h.do_it(o, id, from, to, originator); });
}

bool pre_prop_delete(const semantics_table* table, object* o, std::uint32_t id, object* originator) {
    return run<pre_prop_delete_semantic>(table,
                                         [&](pre_prop_delete_semantic& h) { return h.do_it(o, id, originator); });
}

bool post_prop_delete(const semantics_table* table, object* o, std::uint32_t id, const shared_value& old_value,
                      object* originator) {
    return run<post_prop_delete_semantic>(
        table, [&](post_prop_delete_semantic& h) { return h.do_it(o, id, old_value, originator); });
}

bool pre_prop_delete_vecprop(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t index,
                             object* originator) {
    return run<pre_prop_delete_vecprop_semantic>(
        table, [&](pre_prop_delete_vecprop_semantic& h) { return h.do_it(o, id, index, originator); });
}

bool post_prop_delete_vecprop(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t index,
                              const shared_value& old_element, object* originator) {
    return run<post_prop_delete_vecprop_semantic>(
        table, [&](post_prop_delete_vecprop_semantic& h) { return h.do_it(o, id, index, old_element, originator); });
}

bool pre_prop_set_not_inheritable(const semantics_table* table, object* o, std::uint32_t id, bool mark,
                                  object* originator) {
    return run<pre_prop_set_not_inheritable_semantic>(
        table, [&](pre_prop_set_not_inheritable_semantic& h) { return h.do_it(o, id, mark, originator); });
}

bool post_prop_set_not_inheritable(const semantics_table* table, object* o, std::uint32_t id,
                                   const shared_value& value_before, bool mark, object* originator) {
    return run<post_prop_set_not_inheritable_semantic>(table, [&](post_prop_set_not_inheritable_semantic& h) {
        return h.do_it(o, id, value_before, mark, originator);
    });
}

bool post_prop_set_not_inheritable_reads_value(const semantics_table* table, std::uint32_t id) {
    if (!has(table, post_prop_set_not_inheritable_semantic::kind)) return false;
    for (const semantic_ptr& hook : (*table)[static_cast<std::size_t>(post_prop_set_not_inheritable_semantic::kind)]) {
        const auto* typed = as_interface<const post_prop_set_not_inheritable_semantic>(hook.get());
        if (typed && typed->reads_value_before(id)) return true;
    }
    return false;
}

bool pre_add_child(const semantics_table* table, object* owner, object* child) {
    return run<pre_add_child_semantic>(table, [&](pre_add_child_semantic& h) { return h.do_it(owner, child); });
}

bool post_add_child(const semantics_table* table, object* owner, object* child) {
    return run<post_add_child_semantic>(table, [&](post_add_child_semantic& h) { return h.do_it(owner, child); });
}

bool pre_remove_child(const semantics_table* table, object* owner, object* child) {
    return run<pre_remove_child_semantic>(table, [&](pre_remove_child_semantic& h) { return h.do_it(owner, child); });
}

bool post_remove_child(const semantics_table* table, object* owner, object* child) {
    return run<post_remove_child_semantic>(table, [&](post_remove_child_semantic& h) { return h.do_it(owner, child); });
}

bool pre_set_child_order(const semantics_table* table, object* owner, object* child, std::uint32_t new_position) {
    return run<pre_set_child_order_semantic>(
        table, [&](pre_set_child_order_semantic& h) { return h.do_it(owner, child, new_position); });
}

bool post_set_child_order(const semantics_table* table, object* owner, object* child, std::uint32_t new_position,
                          std::uint32_t old_position) {
    return run<post_set_child_order_semantic>(
        table, [&](post_set_child_order_semantic& h) { return h.do_it(owner, child, new_position, old_position); });
}

bool pre_children_get(const semantics_table* table, object* o) {
    return run<pre_children_get_semantic>(table, [&](pre_children_get_semantic& h) { return h.do_it(o); });
}

bool post_children_get(const semantics_table* table, object* o) {
    return run<post_children_get_semantic>(table, [&](post_children_get_semantic& h) { return h.do_it(o); });
}

bool pre_add_inherits_from(const semantics_table* table, object* o, object* parent) {
    return run<pre_add_inherits_from_semantic>(table,
                                               [&](pre_add_inherits_from_semantic& h) { return h.do_it(o, parent); });
}

bool post_add_inherits_from(const semantics_table* table, object* o, object* parent) {
    return run<post_add_inherits_from_semantic>(table,
                                                [&](post_add_inherits_from_semantic& h) { return h.do_it(o, parent); });
}

bool pre_cancel_inherits_from(const semantics_table* table, object* o, object* parent) {
    return run<pre_cancel_inherits_from_semantic>(
        table, [&](pre_cancel_inherits_from_semantic& h) { return h.do_it(o, parent); });
}

bool post_cancel_inherits_from(const semantics_table* table, object* o, object* parent) {
    return run<post_cancel_inherits_from_semantic>(
        table, [&](post_cancel_inherits_from_semantic& h) { return h.do_it(o, parent); });
}

bool pre_replace_inherits_from(const semantics_table* table, object* o, object* new_parent, object* replaced) {
    return run<pre_replace_inherits_from_semantic>(
        table, [&](pre_replace_inherits_from_semantic& h) { return h.do_it(o, new_parent, replaced); });
}

bool post_replace_inherits_from(const semantics_table* table, object* o, object* new_parent, object* replaced) {
    return run<post_replace_inherits_from_semantic>(
        table, [&](post_replace_inherits_from_semantic& h) { return h.do_it(o, new_parent, replaced); });
}

bool pre_insert_inherits_from(const semantics_table* table, object* o, object* parent, std::uint32_t position) {
    return run<pre_insert_inherits_from_semantic>(
        table, [&](pre_insert_inherits_from_semantic& h) { return h.do_it(o, parent, position); });
}

bool post_insert_inherits_from(const semantics_table* table, object* o, object* parent, std::uint32_t position) {
    return run<post_insert_inherits_from_semantic>(
        table, [&](post_insert_inherits_from_semantic& h) { return h.do_it(o, parent, position); });
}

bool pre_set_inherits_from_order(const semantics_table* table, object* o, object* parent, std::uint32_t new_position) {
    return run<pre_set_inherits_from_order_semantic>(
        table, [&](pre_set_inherits_from_order_semantic& h) { return h.do_it(o, parent, new_position); });
}

bool post_set_inherits_from_order(const semantics_table* table, object* o, object* parent, std::uint32_t new_position,
                                  std::uint32_t old_position) {
    return run<post_set_inherits_from_order_semantic>(table, [&](post_set_inherits_from_order_semantic& h) {
        return h.do_it(o, parent, new_position, old_position);
    });
}

bool pre_set_owner(const semantics_table* table, object* o, object* new_owner) {
    return run<pre_set_owner_semantic>(table, [&](pre_set_owner_semantic& h) { return h.do_it(o, new_owner); });
}

bool post_set_owner(const semantics_table* table, object* o, object* new_owner, object* old_owner) {
    return run<post_set_owner_semantic>(table,
                                        [&](post_set_owner_semantic& h) { return h.do_it(o, new_owner, old_owner); });
}

bool post_model_load(const semantics_table* table, model* m, std::int32_t version, std::int32_t minor_version) {
    return run<post_model_load_semantic>(
        table, [&](post_model_load_semantic& h) { return h.do_it(m, version, minor_version); });
}

bool post_end_transaction(const semantics_table* table, model* m) {
    return run<post_end_transaction_semantic>(table, [&](post_end_transaction_semantic& h) { return h.do_it(m); });
}

void read_newer_model(const semantics_table* table, std::int32_t version, std::int32_t minor_version) {
    run<read_newer_model_semantic>(table, [&](read_newer_model_semantic& h) {
        h.do_it(version, minor_version);
        return true;
    });
}

}  // namespace opf::hooks
