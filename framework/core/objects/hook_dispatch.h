#pragma once
// Running the hooks of one kind for one object: the shared loop and one
// entry per kind. Internal to the framework library.
//
// A run goes through the kind's list in order and stops at the first hook
// that answers false; the run then answers false. While the hooks run, the
// framework's semantics-suspended flag is set, and the value it had is put
// back on every way out (refusals and exceptions included). The reads
// (kinds 4, 5 and 6) leave the flag alone. A table without a list for the
// kind runs nothing and answers true.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "meta/meta_property_inheritance.h"
#include "model/semantics_flag.h"
#include "opf/framework.h"
#include "opf/semantic.h"

namespace opf {

class abstract_property;
class message;
class model;
class object;
class subject;

namespace hooks {

inline bool has(const semantics_table* table, int kind) {
    return table && kind >= 0 && kind < semantic_kind_count && !(*table)[static_cast<std::size_t>(kind)].empty();
}

inline constexpr bool is_read_kind(int kind) {
    return kind == semantic_kind::pre_prop_get || kind == semantic_kind::post_prop_get ||
           kind == semantic_kind::post_prop_get_as_string;
}

// The hook as its kind interface, or null when it was not built as one. The
// list of a kind only takes hooks whose type() is that kind, and the kind
// interfaces fix type(); a hook class that bypassed them is passed over
// rather than called with the wrong arguments. The kind the interface
// recorded on construction stands for the type check, which spares a
// dynamic_cast (a string compare per base class across libraries) per call.
template <class Interface, class Hook>
Interface* as_interface(Hook* hook) {
    static_assert(std::is_base_of_v<semantic, Interface>);
    if (!hook || hook->interface_kind() != Interface::kind) return nullptr;
    return static_cast<Interface*>(hook);
}

// The shared loop. `call` takes the hook as its kind interface and answers
// its do_it; `go_on` is asked before each hook and ends the run with true
// when it answers false.
template <class Interface, class Call, class GoOn>
bool run_while(const semantics_table* table, Call&& call, GoOn&& go_on) {
    if (!has(table, Interface::kind)) return true;
    const auto& list = (*table)[static_cast<std::size_t>(Interface::kind)];
    [[maybe_unused]] const opf::detail::semantics_flag_scope<!is_read_kind(Interface::kind)> suspended;
    for (const semantic_ptr& hook : list) {
        if (!go_on()) return true;
        Interface* typed = as_interface<Interface>(hook.get());
        if (!typed) continue;
        if (!call(*typed)) return false;
    }
    return true;
}

template <class Interface, class Call>
bool run(const semantics_table* table, Call&& call) {
    return run_while<Interface>(table, std::forward<Call>(call), [] { return true; });
}

// --- one entry per kind -------------------------------------------------------
// `table` is the hook table of the object whose meta type holds the hooks.

// Every message an object hears runs them (a million for a build of a
// thousand tables, most with one hook): made in place where it is heard.
inline bool update(const semantics_table* table, object* o, subject* sender, const message& msg) {
    return run<update_semantic>(table, [&](update_semantic& h) { return h.do_it(o, sender, msg); });
}
bool obj_create(const semantics_table* table, object* o);
bool obj_delete(const semantics_table* table, object* o);
bool obj_pre_delete(const semantics_table* table, object* o);
bool pre_prop_get(const semantics_table* table, object* o, std::uint32_t id);

namespace detail {

// Which post-get hooks of a hook table want the reads of one property (see
// post_prop_get_semantic::reads): a bit per hook in the order of the list,
// for a read that found no value ([0]) and for one that found one ([1]).
// Hooks from the 64th on share the last bit, which says that one of them
// may want the read: they are asked one by one.
//
// Every read asks, and asking every read hook each time was the largest
// single cost of building a model; a hook's answer depends on the property
// alone, so the answers are kept in a small table per thread. A hook table
// is never changed once made (a meta type makes a new one), and an answer is
// kept only as long as the meta model's hooks stay as they were.
//
// The answers are an open table: a key (hook table, property) starts at the
// place its bits pick (the properties of one table spread evenly, each table
// shifted by its scrambled address) and takes the next free one when that is
// taken, so no key ever pushes another out, and how the hook tables happen to
// lie in memory decides no more than how far a look-up walks. A read looks
// at a key's first two places inline; a key read beyond them takes its
// second place over (the key there moves to where this one was, which its
// own walk still reaches), so the keys read now sit where a read looks, and
// two keys of one first place that are read in turn do not keep pushing
// each other out of it (a few hundred keys among four thousand places make
// a dozen such pairs, wherever the hook tables lie). The table is emptied
// once half its places are taken.
//
// Beside them, the hooks among those wanting a read (found or not) that are
// not declared to only shape values (opf/shaping_read_hooks.h), in the same
// bits: a mark asks it before every change, and the declarations are known
// once the hooks are asked. A declaration changed later moves the meta
// model's count on, so the answers kept go.
struct wanted_answer {
    const semantics_table* table = nullptr;  // null: a free place
    std::uint64_t meta_state = 0;
    std::uint64_t wanting[2] = {0, 0};
    std::uint64_t beyond_shaping = 0;
    std::uint32_t id = 0;
};
inline constexpr std::size_t wanted_places = 4096;  // a power of two
struct wanted_answers {
    std::array<wanted_answer, wanted_places> places;
    std::size_t taken = 0;
};

// The calling thread's table of answers, null until its first read. A plain
// thread-local word read at a fixed offset from the thread pointer
// (hook_dispatch.cpp says why).
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
extern thread_local constinit wanted_answers* thread_wanted_answers;

// Where the look-up of the key starts.
inline std::size_t first_wanted_place(const semantics_table* table, std::uint32_t id) {
    constexpr int place_bits = std::countr_zero(wanted_places);
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(table));
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>((address * golden ^ std::uint64_t{id} * golden) >> (64 - place_bits));
}

inline std::size_t next_wanted_place(std::size_t place) { return (place + 1) & (wanted_places - 1); }

// The answers kept for the key further along its walk (moved to its second
// place); else asks the hooks and keeps their answers at the key's place
// (making the thread's table first when it has none).
const wanted_answer& find_or_ask_read_hooks(const semantics_table* table, std::uint32_t id);

// The answers kept at one of the key's first two places, for a table that
// has post-get hooks; null when they are not there (a caller then asks
// find_or_ask_read_hooks, which costs a call).
inline const wanted_answer* read_hooks_wanting_kept(const semantics_table* table, std::uint32_t id) {
    if (wanted_answers* held = thread_wanted_answers) {
        const std::size_t first = first_wanted_place(table, id);
        const wanted_answer& at_first = held->places[first];
        if (at_first.table == table && at_first.id == id && at_first.meta_state == meta_structure_changes::current())
            return &at_first;
        const wanted_answer& at_second = held->places[next_wanted_place(first)];
        if (at_second.table == table && at_second.id == id && at_second.meta_state == meta_structure_changes::current())
            return &at_second;
    }
    return nullptr;
}

// The answers for a table that has post-get hooks. Most keys sit at their
// first or second place: only those are looked at here.
inline const wanted_answer& read_hooks_wanting(const semantics_table* table, std::uint32_t id) {
    if (const wanted_answer* kept = read_hooks_wanting_kept(table, id)) return *kept;
    return find_or_ask_read_hooks(table, id);
}

}  // namespace detail

// Whether any post-get hook of the table wants the read (see
// post_prop_get_semantic::reads).
inline bool post_prop_get_wanted(const semantics_table* table, std::uint32_t id, bool value_found) {
    return has(table, post_prop_get_semantic::kind) &&
           detail::read_hooks_wanting(table, id).wanting[value_found ? 1 : 0] != 0;
}
// Whether a post-get hook of the table that is not declared a shaping one
// (opf/shaping_read_hooks.h) takes part in reads of the property, found or
// not: a read made only for the sake of the hooks may be left out otherwise.
inline bool post_prop_get_wanted_beyond_shaping(const semantics_table* table, std::uint32_t id) {
    return has(table, post_prop_get_semantic::kind) && detail::read_hooks_wanting(table, id).beyond_shaping != 0;
}
// The post-get hooks of the table that want reads of one property, as bits
// (see detail::wanted_answer), found or not: a read asks once and hands the
// bits to the run, which would otherwise look them up again.
struct read_hooks_wanted {
    std::uint64_t wanting[2] = {0, 0};
    bool any(bool value_found) const { return wanting[value_found ? 1 : 0] != 0; }
};
inline read_hooks_wanted post_prop_get_wanting(const semantics_table* table, std::uint32_t id) {
    if (!has(table, post_prop_get_semantic::kind)) return {};
    const detail::wanted_answer& answer = detail::read_hooks_wanting(table, id);
    return {{answer.wanting[0], answer.wanting[1]}};
}
// Runs the post-get hooks that want the read; `value` is the candidate.
bool post_prop_get(const semantics_table* table, object* o, std::uint32_t id,
                   std::unique_ptr<abstract_property>& value);
// The same run, with the bits post_prop_get_wanting gave for the read.
bool post_prop_get(const semantics_table* table, object* o, std::uint32_t id, read_hooks_wanted wanted,
                   std::unique_ptr<abstract_property>& value);
bool post_prop_get_as_string(const semantics_table* table, object* o, std::uint32_t id, std::string& text,
                             shared_value& value);
// The post-get-as-string hooks that show something for a missing value (see
// post_prop_get_as_string_semantic::shows_missing_value), with no value.
void post_prop_get_missing_as_string(const semantics_table* table, object* o, std::uint32_t id, std::string& text);
bool pre_prop_set(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* new_value,
                  object* originator);
// Stops, answering true, as soon as the object is neither normal nor being
// created: a post-set hook that deletes the object ends the run.
bool post_prop_set(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* new_value,
                   const shared_value& old_value, object* originator, object* old_holder);
bool pre_prop_set_vecprop(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* element,
                          std::uint32_t index, object* originator);
bool post_prop_set_vecprop(const semantics_table* table, object* o, std::uint32_t id, const abstract_property* element,
                           std::uint32_t index, const shared_value& old_element, object* originator);
bool pre_prop_insert_vecprop(const semantics_table* table, object* o, std::uint32_t id,
                             const abstract_property* element, std::uint32_t position, object* originator);
bool post_prop_insert_vecprop(const semantics_table* table, object* o, std::uint32_t id,
                              const abstract_property* element, std::uint32_t position, object* originator);
bool pre_prop_change_vecprop_elem_order(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t from,
                                        std::uint32_t to, object* originator);
bool post_prop_change_vecprop_elem_order(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t from,
                                         std::uint32_t to, object* originator);
bool pre_prop_delete(const semantics_table* table, object* o, std::uint32_t id, object* originator);
bool post_prop_delete(const semantics_table* table, object* o, std::uint32_t id, const shared_value& old_value,
                      object* originator);
bool pre_prop_delete_vecprop(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t index,
                             object* originator);
bool post_prop_delete_vecprop(const semantics_table* table, object* o, std::uint32_t id, std::uint32_t index,
                              const shared_value& old_element, object* originator);
bool pre_prop_set_not_inheritable(const semantics_table* table, object* o, std::uint32_t id, bool mark,
                                  object* originator);
bool post_prop_set_not_inheritable(const semantics_table* table, object* o, std::uint32_t id,
                                   const shared_value& value_before, bool mark, object* originator);
// Whether any post-mark hook of the table reads the value before the mark
// of the property changed (post_prop_set_not_inheritable_semantic::
// reads_value_before).
bool post_prop_set_not_inheritable_reads_value(const semantics_table* table, std::uint32_t id);
bool pre_add_child(const semantics_table* table, object* owner, object* child);
bool post_add_child(const semantics_table* table, object* owner, object* child);
bool pre_remove_child(const semantics_table* table, object* owner, object* child);
bool post_remove_child(const semantics_table* table, object* owner, object* child);
bool pre_set_child_order(const semantics_table* table, object* owner, object* child, std::uint32_t new_position);
bool post_set_child_order(const semantics_table* table, object* owner, object* child, std::uint32_t new_position,
                          std::uint32_t old_position);
bool pre_children_get(const semantics_table* table, object* o);
bool post_children_get(const semantics_table* table, object* o);
bool pre_add_inherits_from(const semantics_table* table, object* o, object* parent);
bool post_add_inherits_from(const semantics_table* table, object* o, object* parent);
bool pre_cancel_inherits_from(const semantics_table* table, object* o, object* parent);
bool post_cancel_inherits_from(const semantics_table* table, object* o, object* parent);
bool pre_replace_inherits_from(const semantics_table* table, object* o, object* new_parent, object* replaced);
bool post_replace_inherits_from(const semantics_table* table, object* o, object* new_parent, object* replaced);
bool pre_insert_inherits_from(const semantics_table* table, object* o, object* parent, std::uint32_t position);
bool post_insert_inherits_from(const semantics_table* table, object* o, object* parent, std::uint32_t position);
bool pre_set_inherits_from_order(const semantics_table* table, object* o, object* parent, std::uint32_t new_position);
bool post_set_inherits_from_order(const semantics_table* table, object* o, object* parent, std::uint32_t new_position,
                                  std::uint32_t old_position);
bool pre_set_owner(const semantics_table* table, object* o, object* new_owner);
bool post_set_owner(const semantics_table* table, object* o, object* new_owner, object* old_owner);
// Run on the model's meta type by the model and its readers.
bool post_model_load(const semantics_table* table, model* m, std::int32_t version, std::int32_t minor_version);
bool post_end_transaction(const semantics_table* table, model* m);
// Every hook is called; the answers are ignored.
void read_newer_model(const semantics_table* table, std::int32_t version, std::int32_t minor_version);

}  // namespace hooks
}  // namespace opf
