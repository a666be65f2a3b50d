// The replay of template takes: a recorded run of a fresh object's take,
// what it read and what it changed, applied again to the next fresh object
// of the same kind taking the same template while nothing it read changed.
//
// Why a recording stays sound: a take's outcome is decided by the hooks,
// which see the fresh object (the same for every fresh object of the key:
// type, hooks, owner's type, the ids of its values, their values too when a
// hook read them, what the hooks read of its owner when they asked for it)
// and the rest of the model through the object reads noted here
// (read_tracking.h). Every change of an object is recorded in its model's
// history with the object as the message's subject (change_watch.h), so a
// recording whose objects read saw none is still what the hooks would do.
// A read of the children of one type is watched for changes of children of
// that type only (a change of children names the child).
// The lists whose changes are not recorded on their own object (the objects
// inheriting from or referencing one) are never relied on: a run that reads
// them is not kept. The meta model is checked by its change counts.
//
// The owner is another table for every column: what the hooks read of it
// is kept as the answers it gave before the take (its values by id, its
// marks, entries, state and the owners above it, whether it held children),
// asked of the next fresh object's owner before a replay, so one recording
// serves every owner that answers alike. Only a run that read the owner's
// id, every value or its watchers, or whose changes name the owner, is kept
// for that owner itself. A run may mark the owner (a table's first column
// marks the table): the replay sets the marks on the next owner and lets
// its watchers hear of each, as the long way does, while nothing inherits
// from it, no recording read it, and its watchers are the same objects
// where the run read them and of the same kinds elsewhere (a watcher the
// run did not read answered from nothing of its own).

#include "opf/template_take.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "history/change_watch.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "model/model_internals.h"
#include "model/semantics_flag.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "objects/per_thread.h"
#include "objects/read_tracking.h"
#include "opf/filters.h"
#include "opf/meta_changes.h"
#include "opf/model.h"

namespace opf {

namespace read_tracking {
thread_local constinit tracker* active __attribute__((tls_model("initial-exec"))) = nullptr;
}

namespace {

using detail::impl;

// One change of the recorded run, in the order the history got it.
struct step {
    // A mark step is a run of marks made one after another: `id` is where
    // it starts among the recording's marks, `count` how many it holds.
    enum class what : std::uint8_t { entry, mark, value_set, value_delete, watch };
    what kind = what::entry;
    // A mark step of the owner's marks rather than the object's.
    bool of_owner = false;
    bool not_inheritable = false;
    bool flag_a = true;
    bool user_created = true;
    // The old value of a set was the object's own (a value its creation
    // hooks gave it).
    bool old_held_by_object = false;
    std::uint32_t id = 0;
    std::uint32_t count = 0;
    // The entry added; the object watched; for a set, the holder of the
    // value it replaced when that was not the object itself.
    object* other = nullptr;
    std::unique_ptr<abstract_property> new_value;
    std::unique_ptr<abstract_property> old_value;
};

struct local_value {
    std::uint32_t id = 0;
    std::unique_ptr<abstract_property> value;  // kept only when a hook read it
};

// A value of the owner a hook read by id: its own value, if any, and
// whether it was marked. With the same entries above the owner, every read
// of the value (effective, local, its source, its presence) answers alike.
struct owner_value {
    std::uint32_t id = 0;
    std::unique_ptr<abstract_property> local;
    bool marked = false;
};

// An object watching the owner, which hears of each mark the take sets on
// it: the same object when the run read it, else one of the same kind,
// whose hooks then answered from nothing of their own object.
struct owner_watcher {
    const object* who = nullptr;
    std::uint32_t type = 0;
    const semantics_table* hooks = nullptr;
    bool itself = false;
};

// What the hooks read of the fresh object's owner, as the owner answered
// before the take.
struct owner_answers {
    bool held = false;
    const semantics_table* hooks = nullptr;
    std::int32_t state = 0;
    std::vector<const object*> above;  // the owners above it, nearest first
    std::vector<object*> entries;
    bool marks_read = false;  // the whole set, with its entries and state
    std::vector<std::uint32_t> marks;
    // A read of its children saw none but the fresh object.
    bool childless = false;
    // So did its reads of the children of these types, ascending.
    std::vector<std::uint32_t> childless_types;
    std::vector<owner_value> values;  // ascending by id
    // The take marks the owner: nothing inherits from it, and these watch
    // it, in the order they hear of a change.
    bool marked_by_take = false;
    std::vector<owner_watcher> watchers;
};

struct recording {
    // The key.
    std::uint32_t type = 0;
    std::uint32_t owner_type = 0;
    // Only when a hook asked the object for its owner and read of it what
    // another owner's answers cannot stand for.
    const object* owner = nullptr;
    owner_answers answers;
    const object* template_object = nullptr;
    const opf::model* model = nullptr;
    const semantics_table* hooks = nullptr;
    std::uint64_t structure_changes = 0;
    std::uint64_t attribute_changes = 0;
    std::uint32_t binding_changes = 0;
    // Whether the take ran inside a hook: the messages made then say so.
    bool inside_hook = false;
    bool local_values_read = false;
    std::vector<local_value> locals;  // ascending by id
    // The outcome; a key whose run cannot be replayed is kept without one,
    // so that its takes are not tracked over and over.
    bool replayable = false;
    // The object's marks when the take ended (it had none before, and
    // every change of them is a step): the replay shares the set rather
    // than making each step's change.
    mark_set_handle final_marks;
    // The run marks the owner too, whose watchers hear of it as it happens:
    // the object's marks are then made step by step, so that they hear it
    // with the object as it stood.
    bool marks_owner = false;
    // A key whose run could not be replayed is tried again at once, then
    // after one plain take, three, seven...: a first column of a table marks
    // the table once, the next ones do not; some kinds never can be.
    std::uint32_t plain_takes_left = 0;
    std::uint32_t failures = 0;
    std::vector<step> steps;
    // The marks of the mark steps, their object left out: a replay hands
    // each run to the history as it stands, with the object filled in.
    std::vector<mark_run_message_impl::new_mark> marks;
};

struct captured_change {
    message_impl* msg = nullptr;  // null: a mark
    mark_run_message_impl::new_mark mark{};
};

// A handful of keys at a time (a model's kinds of objects with templates).
constexpr std::size_t max_recordings = 64;

// What of an object a run read, and what a change changed: a column's rules
// read a few of its table's values, while every new column changes the
// table's children and its list of columns; a column watches its template,
// while the rules read the template's values.
using aspects = std::uint8_t;
constexpr aspects values = 1;  // every value and mark (a value read by id is kept apart)
constexpr aspects shape = 2;   // the inherits-from entries, the owner, the state
constexpr aspects children = 4;
constexpr aspects observers = 8;
constexpr aspects every_aspect = values | shape | children | observers;
// A read of the children of one type, its id the type: kept apart, as a
// change of a child of another type leaves it as it was.
constexpr aspects children_of_type = 16;

// A value read by id is kept as its id; id 0 stands for every value.
aspects aspects_read(read_tracking::read what, std::uint32_t id) {
    switch (what) {
    case read_tracking::read::children: return children;
    case read_tracking::read::children_of_type: return children_of_type;
    case read_tracking::read::observers: return observers;
    case read_tracking::read::value:
    case read_tracking::read::presence: return id == 0 ? values : aspects{0};
    case read_tracking::read::marks: return values;
    default: return shape;
    }
}

aspects aspects_changed(std::uint32_t kind) {
    switch (kind) {
    case message_kind::child_add:
    case message_kind::child_pre_remove:
    case message_kind::child_remove:
    case message_kind::child_order: return children;
    case message_kind::observer_add:
    case message_kind::observer_remove: return observers;
    case message_kind::property_set:
    case message_kind::property_set_vec_prop:
    case message_kind::property_insert_vec_prop:
    case message_kind::property_delete:
    case message_kind::property_delete_vec_prop:
    case message_kind::element_position_vec_prop:
    case message_kind::property_set_not_inheritable: return values;
    case message_kind::obj_create:
    case message_kind::obj_pre_delete:
    case message_kind::obj_delete: return every_aspect;
    default: return shape;
    }
}

void add_sorted(std::vector<std::uint32_t>& list, std::uint32_t id) {
    const auto at = std::lower_bound(list.begin(), list.end(), id);
    if (at == list.end() || *at != id) list.insert(at, id);
}

struct watch {
    aspects held = 0;
    std::vector<std::uint32_t> ids;          // values read by id, ascending
    std::vector<std::uint32_t> child_types;  // children read by type, ascending

    void add(aspects a, std::uint32_t id) {
        if (a == children_of_type) {
            add_sorted(child_types, id);
            return;
        }
        held |= a;
        if (id != 0) add_sorted(ids, id);
    }
    void add(const watch& other) {
        held |= other.held;
        for (const std::uint32_t id : other.ids) add_sorted(ids, id);
        for (const std::uint32_t type : other.child_types) add_sorted(child_types, type);
    }
    bool empty() const { return held == 0 && ids.empty() && child_types.empty(); }
    // Whether a change of these aspects (of the value `id`, for a value's
    // change; of a child of type `id`, for a change of children) can alter
    // what was read.
    bool touched_by(aspects changed, std::uint32_t id) const {
        if ((held & changed) != 0) return true;
        if ((changed & children) != 0 && !child_types.empty() &&
            (id == 0 || std::binary_search(child_types.begin(), child_types.end(), id)))
            return true;
        if (ids.empty()) return false;
        if ((changed & shape) != 0) return true;  // every value may now come from elsewhere
        // A value change of an unknown id may be any of them.
        return (changed & values) != 0 && (id == 0 || std::binary_search(ids.begin(), ids.end(), id));
    }
};

using read_set = std::unordered_map<const object*, watch>;

struct read_note {
    const object* o;
    aspects what;
    std::uint32_t id;
};

struct replay_state {
    bool enabled = true;
    std::uint64_t replays = 0;
    std::vector<std::unique_ptr<recording>> recordings;
    // Every object some kept recording read, with what of it was read.
    read_set watched;
    // A bit per hash of the objects watched: most changes are of objects no
    // recording read, answered without a look-up.
    std::array<std::uint64_t, 64> filter{};
    // A replay's run of marks, handed to the history at once.
    std::vector<mark_run_message_impl::new_mark> marks;
    // Replays under way: a change a replay makes may end every recording
    // (another one read what it changes), the one being replayed among
    // them, which is kept here until the replay is over.
    std::uint32_t replays_running = 0;
    std::vector<std::unique_ptr<recording>> retired;
};

// Asked for every change the history records while anything is kept: a
// thread-local object with a constructor would be reached through the
// loader on every use; per_thread's word is at the thread's own offset.
struct replay_state_tag {};
replay_state& state() { return per_thread<replay_state, replay_state_tag>::get(); }

std::size_t filter_bit(const object* o) {
    return (reinterpret_cast<std::uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15u >> 52;
}

void filter_in(const object* o) {
    const std::size_t bit = filter_bit(o);
    state().filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool maybe_watched(const object* o) {
    // Before the thread's first take nothing is watched.
    const replay_state* s = per_thread<replay_state, replay_state_tag>::if_used();
    if (s == nullptr) return false;
    const std::size_t bit = filter_bit(o);
    return (s->filter[bit / 64] >> (bit % 64) & 1u) != 0;
}

void update_watch_flag() {
    change_watch::takes_watching = read_tracking::active != nullptr || !state().watched.empty();
    change_watch::refresh_active();
}

}  // namespace

struct read_tracking::tracker {
    const object* fresh = nullptr;
    std::vector<std::uint32_t> local_ids;  // the fresh object's values before the take
    std::vector<read_note> read;
    // The fresh object's owner: what was read of it is kept apart, to be
    // kept as its answers when the hooks asked for the owner.
    const object* owner = nullptr;
    // The owner's marks before the take, which may mark it.
    mark_set_handle owner_marks;
    watch owner_reads;
    bool owner_id_read = false;
    bool owner_read = false;
    bool local_values_read = false;
    bool noting_beside = false;  // inside a note_beside_the_model
    bool unsafe = false;
    std::vector<captured_change> changes;
};

void read_tracking::note(const object* o, read what, std::uint32_t id) {
    tracker& t = *active;
    if (o != t.fresh) {
        if (what == read::unsafe) t.unsafe = true;
        const aspects a = aspects_read(what, id);
        const std::uint32_t value_id = a == 0 || a == children_of_type ? id : 0;
        if (o == t.owner) {
            if (what == read::identity) t.owner_id_read = true;
            t.owner_reads.add(a, value_id);
            return;
        }
        if (!t.read.empty() && t.read.back().o == o && t.read.back().what == a && t.read.back().id == value_id) return;
        t.read.push_back({o, a, value_id});
        return;
    }
    switch (what) {
    case read::value:
        if (id == 0 || std::binary_search(t.local_ids.begin(), t.local_ids.end(), id)) t.local_values_read = true;
        break;
    case read::owner: t.owner_read = true; break;
    // The id differs from one fresh object to the next.
    case read::identity:
        if (!t.noting_beside) t.unsafe = true;
        break;
    // What the fresh object has of these before the take is the same
    // for every fresh object: only the take itself changes them.
    case read::presence:
    case read::structure:
    case read::marks:
    case read::children:
    case read::children_of_type:
    case read::observers:
    case read::unsafe: break;
    }
}

bool read_tracking::noted_answer(const object* o, read what, std::uint32_t id, bool answer) {
    note(o, what, id);
    return answer;
}

void read_tracking::note_children(const object* o, const filter* f) {
    if (const auto* one = dynamic_cast<const obj_filter_type*>(f); one && !one->include_derived()) {
        note(o, read::children_of_type, one->type());
        return;
    }
    if (const auto* several = dynamic_cast<const obj_filter_types*>(f); several && !several->include_derived()) {
        for (const std::uint32_t type : several->types()) note(o, read::children_of_type, type);
        return;
    }
    note(o, read::children, 0);
}

void read_tracking::note_watcher(const object* subject, const object* watcher) {
    if (watcher != nullptr && watcher == active->fresh) return;
    note(subject, read::observers, 0);
}

namespace {

// The type of the child a change of children names; 0, any type, when it
// names none.
std::uint32_t child_type_of(const message_impl& msg) {
    const object* child = nullptr;
    if (const child_add_message* add = msg.as_child_add())
        child = add->child();
    else if (const child_pre_remove_message* leaving = msg.as_child_pre_remove())
        child = leaving->child();
    else if (const child_remove_message* gone = msg.as_child_remove())
        child = gone->child();
    else if (const child_order_message* moved = msg.as_child_order())
        child = moved->child();
    return child != nullptr ? child->type() : 0;
}

void changed(const object* o, aspects what, std::uint32_t id) {
    const read_set& watched = state().watched;
    const auto found = watched.find(o);
    if (found != watched.end() && found->second.touched_by(what, id)) change_watch::forget_all();
}

}  // namespace

namespace {

// A transaction's begin and end change no object.
bool is_transaction(std::uint32_t kind) { return kind == message_kind::tran_begin || kind == message_kind::tran_end; }

// The change of an object that a recording may have read (the filter says
// it may be): out of line, so that the common way (a change of an object
// nothing recorded read) takes no frame, as it runs for every message the
// history records.
[[gnu::noinline]] void watched_object_changed(const message_impl* msg, std::uint32_t kind) {
    const aspects what = aspects_changed(kind);
    std::uint32_t id = 0;
    if (what == values) {
        if (const property_change_message* change = msg->as_property_change()) id = change->property_id();
    } else if (what == children) {
        id = child_type_of(*msg);
    }
    changed(msg->object(), what, id);
}

// The kind and the object are read where message_impl keeps them, without
// a call through the message's table.
void watch_change(const message_impl* msg) {
    const std::uint32_t kind = msg->message_impl::kind();
    if (is_transaction(kind) || !maybe_watched(msg->message_impl::object())) return;
    watched_object_changed(msg, kind);
}

// While a run is recorded, its changes are collected; the history may free
// a transaction's begin and end at once (an empty transaction), so a run is
// not kept by them.
[[gnu::noinline]] void recorded_in_run(read_tracking::tracker& t, message_impl* msg) {
    if (is_transaction(msg->kind()))
        t.unsafe = true;
    else
        t.changes.push_back({msg, {}});
    watch_change(msg);
}

// Each object of a run of marks is asked after once: most runs are of one.
void watch_marks(std::span<const mark_run_message_impl::new_mark> marks) {
    for (std::size_t i = 0; i < marks.size();) {
        const object* o = marks[i].object;
        std::size_t end = i + 1;
        while (end < marks.size() && marks[end].object == o) ++end;
        if (maybe_watched(o))
            for (std::size_t k = i; k < end; ++k) changed(o, values, marks[k].property_id);
        i = end;
    }
}

[[gnu::noinline]] void marks_recorded_in_run(read_tracking::tracker& t,
                                             std::span<const mark_run_message_impl::new_mark> marks) {
    for (const mark_run_message_impl::new_mark& mark : marks) t.changes.push_back({nullptr, mark});
    watch_marks(marks);
}

}  // namespace

// Asked for every change the history records while anything is kept: the
// way through for a change of an object nobody watches saves no registers.
void change_watch::take_message_recorded(message_impl* msg) {
    if (read_tracking::tracker* t = read_tracking::active) [[unlikely]] {
        recorded_in_run(*t, msg);
        return;
    }
    watch_change(msg);
}

void change_watch::take_marks_recorded(std::span<const mark_run_message_impl::new_mark> marks) {
    if (read_tracking::tracker* t = read_tracking::active) [[unlikely]] {
        marks_recorded_in_run(*t, marks);
        return;
    }
    watch_marks(marks);
}

void change_watch::forget_all() {
    replay_state& s = state();
    if (s.replays_running != 0)
        for (std::unique_ptr<recording>& r : s.recordings) s.retired.push_back(std::move(r));
    s.recordings.clear();
    s.watched.clear();
    s.filter.fill(0);
    // A run being recorded saw the history go back: it is not kept.
    if (read_tracking::active) read_tracking::active->unsafe = true;
    update_watch_flag();
}

namespace {

bool is_fresh(const object_impl& o) {
    return o.state() == state_being_created && o.inherits_from_at(0) == nullptr && !o.has_children() &&
           o.held_marks().size() == 0 && !o.observed() && o.inheriting_count() == 0 && o.referencing_count() == 0;
}

// As many values, each of a recorded id: the same ids, asked without
// listing the object's.
bool same_locals(const recording& r, const object_impl& o) {
    if (o.local_value_count() != r.locals.size()) return false;
    for (const local_value& l : r.locals) {
        const abstract_property* now = o.local_value(l.id);
        if (!now || (r.local_values_read && (!l.value || !now->equals(l.value.get())))) return false;
    }
    return true;
}

// Whether the owner holds children but the fresh object (a child of it
// already or not): most owners asked hold several.
bool holds_children_besides(const object_impl& owner, const object& fresh) {
    const std::size_t count = owner.child_count();
    return count > 1 || (count == 1 && owner.child_position(&fresh) < 0);
}

// The same of the owner's children of one type.
bool holds_children_of_type_besides(const object_impl& owner, std::uint32_t type, const object& fresh) {
    const std::size_t count = owner.num_children_of_type(type);
    return count > 1 || (count == 1 && (fresh.type() != type || owner.child_position(&fresh) < 0));
}

// The owner's answers to what the run read of it, in `out`; false when a
// read is one that only the owner itself answers: its id, every value, its
// watchers, its children (of a type read) once it holds some.
bool answers_of(const read_tracking::tracker& t, const object_impl& owner, const object& fresh, owner_answers& out) {
    const watch& read = t.owner_reads;
    if (t.owner_id_read || (read.held & (values | observers)) != 0) return false;
    if ((read.held & children) != 0) {
        if (holds_children_besides(owner, fresh)) return false;
        out.childless = true;
    }
    for (const std::uint32_t type : read.child_types)
        if (holds_children_of_type_besides(owner, type, fresh)) return false;
    out.childless_types = read.child_types;
    out.hooks = owner.hooks();
    out.state = owner.state();
    for (const object* up = owner.owner(); up != nullptr; up = up->owner()) out.above.push_back(up);
    owner.inherits_from_list(out.entries);
    if ((read.held & shape) != 0) {
        out.marks_read = true;
        const std::span<const std::uint32_t> marks = t.owner_marks.ids();
        out.marks.assign(marks.begin(), marks.end());
    }
    for (const std::uint32_t id : read.ids) {
        const abstract_property* local = owner.local_value(id);
        out.values.push_back(
            {id, std::unique_ptr<abstract_property>(local ? local->clone() : nullptr), t.owner_marks.contains(id)});
    }
    out.held = true;
    return true;
}

// The objects watching the owner, in `out`; false when one is not an
// object, whose hooks the run could not follow.
bool watchers_of(const object_impl& owner, const read_set& read, std::vector<owner_watcher>& out) {
    for (const observer* watcher : owner.subject_impl::observers()) {
        const object* w = watcher->as_object();
        if (w == nullptr) return false;
        out.push_back({w, w->type(), impl(w)->hooks(), read.contains(w)});
    }
    return true;
}

// Whether a take that marks the owner may be replayed on this one: nothing
// inherits from it (whose hooks and watchers would hear of the marks), no
// recording read it (a run that read it other than as its owner saw it
// unmarked, and the replay's marks would end every recording, the one
// replayed among them, halfway) and its watchers are alike.
bool markable_alike(const std::vector<owner_watcher>& recorded, const object_impl& owner) {
    if (owner.inheriting_count() != 0) return false;
    if (maybe_watched(&owner) && state().watched.contains(&owner)) return false;
    const std::vector<observer*> now = owner.subject_impl::observers();
    if (now.size() != recorded.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const object* w = now[i]->as_object();
        const owner_watcher& was = recorded[i];
        if (w == nullptr || (was.itself ? w != was.who : w->type() != was.type || impl(w)->hooks() != was.hooks))
            return false;
    }
    return true;
}

// The answers that tell owners apart most often are asked first.
bool answers_alike(const owner_answers& a, const object_impl& owner, const object& fresh) {
    if (owner.hooks() != a.hooks || owner.state() != a.state) return false;
    if (a.childless && holds_children_besides(owner, fresh)) return false;
    for (const std::uint32_t type : a.childless_types)
        if (holds_children_of_type_besides(owner, type, fresh)) return false;
    for (const owner_value& v : a.values) {
        const abstract_property* now = owner.local_value(v.id);
        if ((now == nullptr) != (v.local == nullptr) || (now != nullptr && !now->equals(v.local.get())) ||
            owner.is_not_inheritable(v.id) != v.marked)
            return false;
    }
    const object* up = owner.owner();
    for (const object* held : a.above) {
        if (up != held) return false;
        up = up->owner();
    }
    if (up != nullptr) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (owner.inherits_from_at(static_cast<std::uint32_t>(i)) != a.entries[i]) return false;
    if (owner.inherits_from_at(static_cast<std::uint32_t>(a.entries.size())) != nullptr) return false;
    if (a.marks_read) {
        const std::span<const std::uint32_t> marks = owner.held_marks().ids();
        if (!std::equal(marks.begin(), marks.end(), a.marks.begin(), a.marks.end())) return false;
    }
    return !a.marked_by_take || markable_alike(a.watchers, owner);
}

recording* find_recording(const object_impl& o, const object* template_object, const opf::model* m) {
    const object* owner = o.owner();
    const std::uint32_t owner_type = owner ? owner->type() : 0;
    for (const auto& r : state().recordings) {
        if (r->type != o.type() || r->template_object != template_object || r->model != m || r->hooks != o.hooks() ||
            r->owner_type != owner_type || (r->owner && r->owner != owner) ||
            r->inside_hook != detail::semantics_suspended_flag)
            continue;
        if (r->structure_changes != meta_structure_changes::current() ||
            r->attribute_changes != meta_attribute_changes::current() ||
            r->binding_changes != meta_binding_changes::current())
            continue;
        if (!same_locals(*r, o)) continue;
        if (r->answers.held && (owner == nullptr || !answers_alike(r->answers, *impl(owner), o))) continue;
        return r.get();
    }
    return nullptr;
}

// Everything a read of an object can reach without another noted read:
// the same of the objects above it through the inherits-from entries, and
// their entries.
void add_entries_above(read_set& read) {
    std::vector<const object*> pending;
    pending.reserve(read.size());
    for (const auto& [o, what] : read) pending.push_back(o);
    std::vector<object*> entries;
    while (!pending.empty()) {
        const object* next = pending.back();
        pending.pop_back();
        entries.clear();
        next->inherits_from_list(entries);
        if (entries.empty()) continue;
        const watch below = read[next];  // a copy: the map may grow
        for (const object* entry : entries) {
            watch& above = read[entry];
            const aspects held_before = above.held;
            const std::size_t ids_before = above.ids.size();
            above.add((below.held & values) | shape, 0);
            for (const std::uint32_t id : below.ids) above.add(0, id);
            if (above.held != held_before || above.ids.size() != ids_before) pending.push_back(entry);
        }
    }
}

// The objects a value names: while they are there, the value replayed
// names what it named.
void add_targets(const abstract_property* value, read_set& read) {
    if (!value || !value->may_reference_objects()) return;
    if (object* target = detail::reference_target(value)) {
        read[target].add(shape, 0);
        return;
    }
    if (const auto* vector = dynamic_cast<const vector_property*>(value))
        for (const abstract_property* element : vector->elements())
            if (object* target = detail::reference_target(element)) read[target].add(shape, 0);
}

// The recording of a run that succeeded, replayable when every change it
// made is one of the fresh object's own that the replay knows to make.
std::unique_ptr<recording> recording_of(const read_tracking::tracker& t, object_impl& o, const object* template_object,
                                        const opf::model* m, std::vector<local_value> locals, read_set& read) {
    auto r = std::make_unique<recording>();
    r->type = o.type();
    object_impl* owner = impl(o.owner());
    r->owner_type = owner ? owner->type() : 0;
    const bool by_answers = t.owner_read && owner && answers_of(t, *owner, o, r->answers);
    r->owner = t.owner_read && !by_answers ? owner : nullptr;
    r->template_object = template_object;
    r->model = m;
    r->hooks = o.hooks();
    r->structure_changes = meta_structure_changes::current();
    r->attribute_changes = meta_attribute_changes::current();
    r->binding_changes = meta_binding_changes::current();
    r->inside_hook = detail::semantics_suspended_flag;
    r->local_values_read = t.local_values_read;
    if (!t.local_values_read)
        for (local_value& l : locals) l.value.reset();
    r->locals = std::move(locals);
    if (t.unsafe) return r;

    for (const captured_change& c : t.changes) {
        step s;
        if (!c.msg) {
            // The owner's marks are set on the next owner, which answers alike.
            const bool of_owner = c.mark.object != &o;
            if (of_owner && (!by_answers || c.mark.object != owner)) return r;
            r->marks_owner = r->marks_owner || of_owner;
            r->marks.push_back({nullptr, c.mark.property_id, c.mark.not_inheritable, c.mark.user_created});
            if (!r->steps.empty() && r->steps.back().kind == step::what::mark && r->steps.back().of_owner == of_owner) {
                ++r->steps.back().count;
                continue;
            }
            s.kind = step::what::mark;
            s.of_owner = of_owner;
            s.id = static_cast<std::uint32_t>(r->marks.size() - 1);
            s.count = 1;
            r->steps.push_back(std::move(s));
            continue;
        }
        message_impl* msg = c.msg;
        if (msg->undone()) return r;
        s.flag_a = msg->flag_a();
        s.user_created = msg->user_created();
        if (auto* watch = dynamic_cast<observer_add_message_impl*>(msg)) {
            // The object starting to watch another (its template).
            const opf::observer* watcher = watch->observer();
            if (!watcher || watcher->as_object() != &o || !msg->object()) return r;
            // The run read the watchers of what it starts to watch: the next
            // fresh object would find this one among them.
            const bool owners_watchers = msg->object() == o.owner() && (t.owner_reads.held & observers) != 0;
            if (const auto seen = read.find(msg->object());
                owners_watchers || (seen != read.end() && (seen->second.held & observers) != 0))
                return r;
            s.kind = step::what::watch;
            s.other = msg->object();
            r->steps.push_back(std::move(s));
            continue;
        }
        if (msg->object() != &o) return r;
        if (auto* add = dynamic_cast<inherits_add_message_impl*>(msg)) {
            s.kind = step::what::entry;
            s.other = add->inherits_from();
            if (!s.other) return r;
        } else if (auto* set = dynamic_cast<property_set_message_impl*>(msg)) {
            if (set->real_owner() != &o) return r;
            s.kind = step::what::value_set;
            s.id = set->property_id();
            const property_ptr_shared now = set->new_value();
            if (!now) return r;
            s.new_value.reset(now->clone());
            if (const property_ptr_shared before = set->old_value()) s.old_value.reset(before->clone());
            s.old_held_by_object = set->old_owner() == &o;
            s.other = s.old_held_by_object ? nullptr : set->old_owner();
        } else if (auto* gone = dynamic_cast<property_delete_message_impl*>(msg)) {
            if (gone->real_owner() != &o) return r;
            s.kind = step::what::value_delete;
            s.id = gone->property_id();
        } else {
            return r;
        }
        r->steps.push_back(std::move(s));
    }

    // What the replay names stays what it was only while those objects do.
    // (The object watched is asked nothing of its watchers by the replay.)
    for (const step& s : r->steps) {
        if (s.other) read[s.other].add(shape, 0);
        add_targets(s.new_value.get(), read);
        add_targets(s.old_value.get(), read);
    }
    // A change that names the owner names the same for every other; one
    // that changes it is made on each owner that answers alike.
    if (by_answers && read.contains(owner)) {
        if (r->marks_owner) return r;
        r->answers = owner_answers{};
        r->owner = owner;
    }
    if (owner && !t.owner_reads.empty()) read[owner].add(t.owner_reads);
    // A recording kept for one owner serves it while it is that object.
    if (r->owner) read[r->owner].add(shape, 0);
    add_entries_above(read);
    if (r->marks_owner) {
        if (owner->inheriting_count() != 0 || !watchers_of(*owner, read, r->answers.watchers)) return r;
        r->answers.marked_by_take = true;
    }
    // The answers are asked again of the owner at each replay, its entries
    // watched as anything else read.
    if (r->answers.held) read.erase(owner);
    read.erase(&o);
    if (o.held_marks()) r->final_marks.share(o.held_marks());
    // An object still being made changes without a recorded change of its own.
    for (const auto& [seen, what] : read)
        if (seen->state() != state_normal) return r;
    r->replayable = true;
    return r;
}

void forget(const recording* r) {
    auto& recordings = state().recordings;
    const auto at = std::find_if(recordings.begin(), recordings.end(),
                                 [r](const std::unique_ptr<recording>& kept) { return kept.get() == r; });
    if (at != recordings.end()) recordings.erase(at);
}

void keep(std::unique_ptr<recording> r, const read_set& read) {
    replay_state& s = state();
    if (s.recordings.size() >= max_recordings) change_watch::forget_all();
    if (r->replayable)
        for (const auto& [seen, what] : read) {
            s.watched[seen].add(what);
            filter_in(seen);
        }
    s.recordings.push_back(std::move(r));
    update_watch_flag();
}

// The owner's marks of a run, each made, recorded and heard by the owner's
// watchers before the next, as a mark set through the object is.
bool mark_owner(object_impl& owner, std::span<const mark_run_message_impl::new_mark> run,
                message_history_impl& history) {
    for (mark_run_message_impl::new_mark mark : run) {
        if (!owner.do_set_not_inheritable(mark.property_id, mark.not_inheritable)) return false;
        mark.object = &owner;
        history.add_mark(mark);
        if (!owner.observed()) continue;
        property_set_not_inheritable_message_impl msg(&owner, mark.property_id, mark.not_inheritable);
        if (!static_cast<subject&>(owner).notify(msg)) return false;
    }
    return true;
}

// While it lives, the recordings that a change ends are kept (retired)
// rather than freed, so that the one being replayed outlives its replay.
class replay_under_way {
public:
    explicit replay_under_way(replay_state& s) : state_(s) { ++state_.replays_running; }
    ~replay_under_way() {
        if (--state_.replays_running == 0) state_.retired.clear();
    }
    replay_under_way(const replay_under_way&) = delete;
    replay_under_way& operator=(const replay_under_way&) = delete;

private:
    replay_state& state_;
};

bool replay(const recording& r, object_impl& o, opf::model& m) {
    auto& history = static_cast<model_impl&>(m).history_impl();
    // Nothing reads the object's marks in between, unless the owner's
    // watchers hear of its marks: the set is then made step by step.
    if (r.final_marks && !r.marks_owner) o.do_add_not_inheritable_marks(r.final_marks);
    object_impl* owner = r.marks_owner ? impl(o.owner()) : nullptr;
    std::vector<mark_run_message_impl::new_mark>& marks = state().marks;
    for (const step& s : r.steps) {
        message_impl* msg = nullptr;
        switch (s.kind) {
        case step::what::entry: {
            if (!o.do_add_inherits_from(s.other)) return false;
            const auto index = static_cast<std::int32_t>(o.inherits_from_index(s.other));
            msg = make_inherits_add_message(&o, s.other, index);
            break;
        }
        case step::what::mark: {
            const auto run = r.marks.begin() + s.id;
            if (s.of_owner) {
                if (!mark_owner(*owner, {run, run + s.count}, history)) return false;
                continue;
            }
            marks.assign(run, run + s.count);
            for (mark_run_message_impl::new_mark& mark : marks) mark.object = &o;
            if (r.marks_owner)
                for (const mark_run_message_impl::new_mark& mark : marks)
                    if (!o.do_set_not_inheritable(mark.property_id, mark.not_inheritable)) return false;
            history.add_marks(marks);
            continue;
        }
        case step::what::watch: {
            object_impl* subject = impl(s.other);
            observer* watcher = detail::as_observer(&o);
            if (!subject->subject_impl::attach(watcher)) return false;
            msg = make_observer_add_message(subject, watcher, o.recorded_id());
            msg->set_flag_a(s.flag_a);
            msg->set_user_created(s.user_created);
            record_message(m, msg);
            continue;
        }
        case step::what::value_set: {
            abstract_property* stored = s.new_value->clone();
            std::unique_ptr<abstract_property> old_local(o.do_set_property(s.id, stored));
            o.add_back_references(stored);
            abstract_property* old_value = nullptr;
            if (s.old_held_by_object)
                old_value = old_local.release();
            else if (s.old_value)
                old_value = s.old_value->clone();
            msg = make_property_set_message(&o, old_value, stored, s.id, s.old_held_by_object ? &o : s.other, &o);
            break;
        }
        case step::what::value_delete: {
            abstract_property* old_value = o.do_take_property(s.id);
            if (!old_value) return false;
            msg = make_property_delete_message(&o, old_value, s.id, &o);
            break;
        }
        }
        msg->set_flag_a(s.flag_a);
        msg->set_user_created(s.user_created);
        record_message(m, msg);
        if (!static_cast<subject&>(o).notify(*msg)) return false;
    }
    return true;
}

}  // namespace

bool take_template(object* o, object* template_object, bool* replayed) {
    if (replayed) *replayed = false;
    object_impl* self = impl(o);
    opf::model* m = o ? o->model() : nullptr;

    if (!state().enabled || read_tracking::active || !self || !template_object || template_object == o || !m ||
        !m->in_transaction())
        return o->add_inherits_from(template_object);
    const message_history_impl& history = static_cast<model_impl&>(*m).history_impl();
    if (history.in_undo() || history.in_redo() || history.in_rollback() || !is_fresh(*self))
        return o->add_inherits_from(template_object);

    std::uint32_t failures = 0;
    if (recording* r = find_recording(*self, template_object, m)) {
        if (!r->replayable) {
            if (r->plain_takes_left > 0) {
                --r->plain_takes_left;
                return o->add_inherits_from(template_object);
            }
            failures = r->failures;
            forget(r);
        } else {
            replay_state& s = state();
            ++s.replays;
            if (replayed) *replayed = true;
            const replay_under_way during(s);
            return replay(*r, *self, *m);
        }
    }

    const std::vector<std::uint32_t> ids = self->local_value_ids();
    std::vector<local_value> locals;
    for (const std::uint32_t id : ids)
        locals.push_back({id, std::unique_ptr<abstract_property>(self->local_value(id)->clone())});
    read_tracking::tracker t;
    t.read.reserve(256);
    t.changes.reserve(64);
    t.fresh = o;
    t.owner = self->owner();
    if (t.owner) t.owner_marks.share(impl(t.owner)->held_marks());
    t.local_ids = ids;
    read_tracking::active = &t;
    update_watch_flag();
    bool taken = false;
    try {
        taken = o->add_inherits_from(template_object);
    } catch (...) {
        read_tracking::active = nullptr;
        update_watch_flag();
        throw;
    }
    read_tracking::active = nullptr;
    update_watch_flag();
    if (!taken || o->state() != state_being_created) return taken;

    read_set read;
    for (const read_note& seen : t.read) read[seen.o].add(seen.what, seen.id);
    // The take gathers every value the template and the objects above it
    // hold, reading them in place.
    read[template_object].add(values | shape, 0);
    auto rec = recording_of(t, *self, template_object, m, std::move(locals), read);
    if (!rec->replayable) {
        rec->failures = failures + 1;
        rec->plain_takes_left = (std::uint32_t{1} << std::min<std::uint32_t>(failures, 6)) - 1;
    }
    keep(std::move(rec), read);
    return taken;
}

note_beside_the_model::note_beside_the_model() : saved_(false) {
    if (read_tracking::tracker* t = read_tracking::active) {
        saved_ = t->noting_beside;
        t->noting_beside = true;
    }
}

note_beside_the_model::~note_beside_the_model() {
    if (read_tracking::tracker* t = read_tracking::active) t->noting_beside = saved_;
}

void set_template_replay(bool on) {
    state().enabled = on;
    if (!on) change_watch::forget_all();
}

std::uint64_t template_replays() { return state().replays; }

}  // namespace opf
