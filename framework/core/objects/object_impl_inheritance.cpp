// The inherits-from list: its operations through the change protocol, what
// a change of the list does to the values the object inherits (hooks before,
// notifications and hooks after), and the raw list primitives.

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>

#include "history/message_impl.h"
#include "meta/meta_property_inheritance.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "objects/per_thread.h"
#include "objects/property_order.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"

namespace opf {

using detail::impl;
using detail::shared_copy;

namespace {

std::int32_t index_in(const short_object_list& list, const object* o) {
    if (!o) return -1;
    auto it = std::find(list.begin(), list.end(), o);
    return it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
}

// A property whose inherited value changed between two snapshots: the value
// appeared, went, or differs.
bool value_changed(const abstract_property* before, const abstract_property* after) {
    if (!before) return after != nullptr;
    return !after || !after->equals(before);
}

std::map<std::uint32_t, const inherited_value*> by_property(const inherited_snapshot& snapshot) {
    std::map<std::uint32_t, const inherited_value*> index;
    for (const inherited_value& v : snapshot) index.emplace(v.property_id, &v);
    return index;
}

}  // namespace

// --- queries ----------------------------------------------------------------------

bool object_impl::inherits_from(const object* other, bool deep) const {
    read_tracking::noted(this, read_tracking::read::structure);
    if (inherits_from_.empty() || !other) return false;
    if (std::find(inherits_from_.begin(), inherits_from_.end(), other) != inherits_from_.end()) return true;
    if (!deep) return false;
    // Every change of an inherits-from list asks this to refuse cycles, with
    // `other` mostly a new object that nothing inherits from, and this one
    // maybe at the end of a long chain: the search goes up from here and
    // down from `other` in turns and ends when either side has nowhere left
    // to go, so it costs the shorter of the two.
    const object_impl* target = impl(other);
    if (!target || target->inheriting_count() == 0) return false;
    std::vector<const object_impl*> up{this};
    std::vector<const object_impl*> down{target};
    std::unordered_set<const object*> above{this};
    std::unordered_set<const object*> below{other};
    for (std::size_t next_up = 0, next_down = 0; next_up < up.size() && next_down < down.size();
         ++next_up, ++next_down) {
        if (const object_impl* o = up[next_up]; !o->inherits_from_.empty()) {
            for (object* entry : o->inherits_from_) {
                if (below.count(entry)) return true;
                if (above.insert(entry).second) up.push_back(impl(entry));
            }
        }
        if (const object_impl* o = down[next_down]; o->inheriting_) {
            // Nothing records the inheriting list's changes on its object.
            read_tracking::noted(o, read_tracking::read::unsafe);
            for (object* inheritor : o->inheriting_->in_order()) {
                if (above.count(inheritor)) return true;
                if (below.insert(inheritor).second) down.push_back(impl(inheritor));
            }
        }
    }
    return false;
}

std::size_t object_impl::inherits_from_list(std::vector<object*>& out, std::uint32_t type) const {
    read_tracking::noted(this, read_tracking::read::structure);
    for (object* entry : inherits_from_)
        if (type == 0 || entry->type() == type) out.push_back(entry);
    return out.size();
}

std::int32_t object_impl::inherits_from_index(const object* parent) const {
    read_tracking::noted(this, read_tracking::read::structure);
    return index_in(inherits_from_, parent);
}

object* object_impl::inherits_from_at(std::uint32_t index) const {
    read_tracking::noted(this, read_tracking::read::structure);
    return index < inherits_from_.size() ? inherits_from_[index] : nullptr;
}

// --- inherited-value snapshots ------------------------------------------------------

namespace {

// The objects above an object gathered for their value ids: a column, a
// figure or a key column of a short chain reaches two or three. A longer
// chain is asked property by property, as its remembered sources answer.
constexpr std::size_t most_objects_gathered = 16;

// Which properties a read through some entries can find a value of. A
// column's type has about a hundred properties and its template holds a
// handful of values: a snapshot or a check of an inheritance change asks
// only those. `all`: not gathered, any property may have a value.
struct value_ids {
    bool all = true;
    std::vector<std::uint32_t> ids;  // ascending
    // Bit `id % 64` of every id: most properties are passed over on it alone.
    std::uint64_t bits = 0;

    static std::uint64_t bit(std::uint32_t id) { return std::uint64_t{1} << (id % 64); }
    void gather(std::span<object* const> entries) {
        all = !object_impl::ids_held_above(entries, ids);
        bits = 0;
        for (const std::uint32_t id : ids) bits |= bit(id);
    }
    bool none() const { return !all && ids.empty(); }
    bool may_hold(std::uint32_t id) const {
        return all || ((bits & bit(id)) != 0 && std::binary_search(ids.begin(), ids.end(), id));
    }
};

// What the checks of add_inherits_from gathered for the one entry of an
// object that inherited from nothing before, handed to the snapshot of the
// values it inherits after the add: the same objects above, their same ids,
// asked in the same order of the same type's list, as long as nothing changed
// what any object holds or inherits in between (the inherited state stands
// where the add left it). A column taking its template gathered all this
// twice. Lives only while that add_inherits_from runs.
struct handed_on_gathering {
    const object_impl* taker = nullptr;
    const object* entry = nullptr;
    const meta_object* type = nullptr;
    std::uint64_t state = 0;
    value_ids held;
    placed_properties asked;
};
// Asked by every snapshot of inherited values.
using thread_handed_on = per_thread<handed_on_gathering, handed_on_gathering>;

// The gathering handed on to `o`'s snapshot, when it still holds; taken
// once. It stays in place until the next add_inherits_from hands one on.
const handed_on_gathering* take_handed_on(const object_impl& o, const short_object_list& entries,
                                          const meta_object* type) {
    handed_on_gathering* held = thread_handed_on::if_used();
    if (held == nullptr || held->taker != &o) return nullptr;
    handed_on_gathering& handed_on = *held;
    handed_on.taker = nullptr;
    if (entries.size() != 1 || entries[0] != handed_on.entry || type != handed_on.type ||
        handed_on.state != object_impl::inherited_state())
        return nullptr;
    return &handed_on;
}

void hand_on(const object_impl& o, const object* entry, const meta_object* type, value_ids& held,
             const placed_properties& asked) {
    handed_on_gathering& handed_on = thread_handed_on::get();
    handed_on.taker = &o;
    handed_on.entry = entry;
    handed_on.type = type;
    handed_on.state = object_impl::inherited_state();
    handed_on.held.all = held.all;
    handed_on.held.bits = held.bits;
    handed_on.held.ids.swap(held.ids);
    handed_on.asked.assign(asked.begin(), asked.end());
}

// Forgets what an add_inherits_from handed on, whichever way it ends.
struct handed_on_scope {
    handed_on_scope() = default;
    handed_on_scope(const handed_on_scope&) = delete;
    handed_on_scope& operator=(const handed_on_scope&) = delete;
    ~handed_on_scope() {
        if (handed_on_gathering* held = thread_handed_on::if_used()) held->taker = nullptr;
    }
};

// An entry of an inherits-from list and the meta type it is asked through
// for a property of another type (null: the entry has the object's type and
// is asked for every property). A snapshot looks the types up once per
// entry instead of once per property and entry (walk_entries): a column
// taking its template asks for every property of its type, three times.
struct snapshot_entry {
    const object_impl* entry;
    bool same_type;
    const meta_object* entry_type;
};

std::vector<snapshot_entry> snapshot_entries(const object_impl& o, const short_object_list& entries) {
    std::vector<snapshot_entry> out;
    out.reserve(entries.size());
    const meta_object* own = o.meta();
    const meta_model* mm = own ? own->owning_meta_model() : nullptr;
    for (object* entry : entries) {
        const object_impl* entry_impl = impl(entry);
        if (!entry_impl) continue;
        if (entry->type() == o.type()) {
            out.push_back({entry_impl, true, nullptr});
            continue;
        }
        const meta_object* entry_type = mm ? mm->meta_object(entry->type()) : nullptr;
        if (!entry_type) entry_type = entry_impl->meta();
        if (entry_type) out.push_back({entry_impl, false, entry_type});
    }
    return out;
}

}  // namespace

bool object_impl::ids_held_above(std::span<object* const> entries, std::vector<std::uint32_t>& ids) {
    ids.clear();
    std::array<const object_impl*, most_objects_gathered> found{};
    std::size_t count = 0;
    // False when there is no room left for an object not seen yet.
    auto visit = [&](const object* o) {
        const object_impl* e = impl(o);
        if (!e || std::find(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), e) !=
                      found.begin() + static_cast<std::ptrdiff_t>(count))
            return true;
        if (count == found.size()) return false;
        found[count++] = e;
        return true;
    };
    for (const object* entry : entries)
        if (!visit(entry)) return false;
    for (std::size_t next = 0; next < count; ++next) {
        const object_impl* o = found[next];
        // Grown once per object, not value by value (a template's handful
        // took four allocations).
        ids.reserve(ids.size() + o->properties_.size());
        for (const auto& local : o->properties_) ids.push_back(local.first);
        for (const object* entry : o->inherits_from_)
            if (!visit(entry)) return false;
    }
    // One object's values come in ascending order already.
    if (count > 1) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    return true;
}

inherited_snapshot object_impl::inherited_properties() const {
    inherited_snapshot snapshot;
    if (inherits_from_.empty()) return snapshot;  // nothing can be inherited
    const meta_object* meta_type = meta();
    const handed_on_gathering* handed = take_handed_on(*this, inherits_from_, meta_type);
    value_ids gathered;
    if (!handed) gathered.gather({inherits_from_.begin(), inherits_from_.end()});
    const value_ids& held = handed ? handed->held : gathered;
    if (held.none()) return snapshot;
    if (!meta_type) return snapshot;
    // An object that remembers its sources finds each in one step; the
    // others walk their entries as walk_entries does, with the entries'
    // types looked up once.
    const bool remembered = remembers_sources();
    const std::vector<snapshot_entry> entries =
        remembered ? std::vector<snapshot_entry>{} : snapshot_entries(*this, inherits_from_);
    // At most one value per id held above.
    if (!held.all) snapshot.reserve(held.ids.size());
    auto take = [&](const meta_property& property) {
        const std::uint32_t id = property.id();
        if (has_local_property(id) || is_not_inheritable(id) || !meta_property_inheritance::can_be_inherited(property))
            return;
        object* holder = nullptr;
        const abstract_property* value = nullptr;
        if (remembered) {
            value = find_through_entries(id, nullptr, &holder, nullptr);
        } else {
            for (const snapshot_entry& e : entries) {
                if (!e.same_type && !e.entry_type->has_property(id)) continue;
                if ((value = e.entry->find_raw_property(id, &holder))) break;
            }
        }
        if (value) snapshot.push_back(inherited_value{id, value, holder});
    };
    if (held.all) {
        for (const meta_property* property : meta_type->all_properties()) take(*property);
    } else {
        // Only the ids held above, in the list's order.
        placed_properties ordered;
        if (!handed) properties_in_list_order(*meta_type, held.ids, ordered);
        for (const placed_property& p : handed ? handed->asked : ordered) take(*p.property);
    }
    return snapshot;
}

std::atomic<std::uint64_t> object_impl::inherited_changes_{0};

std::uint64_t object_impl::inherited_state() {
    // The meta counts move on rarely: folded in, one word says it all.
    return inherited_changes_.load(std::memory_order_relaxed) + meta_structure_changes::current() +
           meta_attribute_changes::current();
}

bool object_impl::notify_inherited_property_changes(const inherited_snapshot& before, bool report_removals, bool live,
                                                    inherited_snapshot* after_out) {
    // An object taking its template is mostly watched by none and inherited
    // by none yet: there is nobody to tell.
    const bool heard = observed() || inheriting_;
    if (!heard && !after_out) return true;
    inherited_snapshot taken = inherited_properties();
    const inherited_snapshot& after = after_out ? (*after_out = std::move(taken)) : taken;
    if (!heard) return true;
    const auto old_values = by_property(before);
    object* self = this;
    // These messages only tell observers: they are not recorded and do not
    // own the values they name, so they are deleted without releasing them.
    auto tell = [&](message_impl* notice, std::uint32_t id) {
        if (!live) notice->set_flag_a(false);
        std::unique_ptr<message> owned(notice);
        return notify(*owned) && notify_inheriting_objects(*owned, id);
    };
    for (const inherited_value& now : after) {
        auto old = old_values.find(now.property_id);
        const abstract_property* old_value = old == old_values.end() ? nullptr : old->second->value;
        if (!value_changed(old_value, now.value)) continue;
        object* old_holder = old == old_values.end() ? self : old->second->holder;
        if (!tell(
                make_property_set_notice(self, const_cast<abstract_property*>(old_value),
                                         const_cast<abstract_property*>(now.value), now.property_id, old_holder, self),
                now.property_id))
            return false;
    }
    if (!report_removals) return true;
    const auto new_values = by_property(after);
    for (const inherited_value& was : before) {
        if (new_values.count(was.property_id)) continue;
        if (!tell(make_property_delete_notice(self, const_cast<abstract_property*>(was.value), was.property_id,
                                              was.holder),
                  was.property_id))
            return false;
    }
    return true;
}

bool object_impl::run_inherited_post_hooks(const inherited_snapshot& before, bool report_removals,
                                           const inherited_snapshot* held) {
    inherited_snapshot taken;
    if (!held) taken = inherited_properties();
    const inherited_snapshot& after = held ? *held : taken;
    const auto old_values = by_property(before);
    object* self = this;
    for (const inherited_value& now : after) {
        auto old = old_values.find(now.property_id);
        const abstract_property* old_value = old == old_values.end() ? nullptr : old->second->value;
        if (!value_changed(old_value, now.value)) continue;
        object* old_holder = old == old_values.end() ? nullptr : old->second->holder;
        const std::uint32_t id = now.property_id;
        if (!hooks::post_prop_set(hooks_, self, id, now.value, shared_copy(old_value), now.holder, old_holder)) {
            rollback_open_transaction();
            return false;
        }
        if (!detail::propagate_hooks(*this, now.holder, id, [&](object_impl& i) {
                return hooks::post_prop_set(i.hooks_, &i, id, now.value, shared_copy(old_value), now.holder,
                                            old_holder);
            }))
            return false;
    }
    if (!report_removals) return true;
    const auto new_values = by_property(after);
    for (const inherited_value& was : before) {
        if (new_values.count(was.property_id)) continue;
        const std::uint32_t id = was.property_id;
        if (!hooks::post_prop_delete(hooks_, self, id, shared_copy(was.value), was.holder)) {
            rollback_open_transaction();
            return false;
        }
        if (!detail::propagate_hooks(*this, was.holder, id, [&](object_impl& i) {
                return hooks::post_prop_delete(i.hooks_, &i, id, shared_copy(was.value), was.holder);
            }))
            return false;
    }
    return true;
}

// --- the pre-change checks ----------------------------------------------------------

bool object_impl::inheritance_checks_needed() const {
    // The checks call only pre-set and pre-delete hooks, of this object and,
    // through propagation, of the objects inheriting from it.
    return hooks::has(hooks_, semantic_kind::pre_prop_set) || hooks::has(hooks_, semantic_kind::pre_prop_delete) ||
           inheriting_;
}

const abstract_property* object_impl::supplied_by(object* entry, std::uint32_t id, object** holder) const {
    *holder = nullptr;
    const object_impl* e = impl(entry);
    if (!e || e == this) return nullptr;
    if (e->type() != type_) {
        const meta_object* entry_type = nullptr;
        if (const meta_object* own = meta(); own && own->owning_meta_model())
            entry_type = own->owning_meta_model()->meta_object(e->type());
        if (!entry_type) entry_type = e->meta();
        if (!entry_type || !entry_type->has_property(id)) return nullptr;
    }
    return e->find_raw_property(id, holder);
}

bool object_impl::pre_set_inherited(std::uint32_t id, const abstract_property* value, object* holder) {
    object* self = this;
    if (!hooks::pre_prop_set(hooks_, self, id, value, holder)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(
        *this, holder, id, [&](object_impl& i) { return hooks::pre_prop_set(i.hooks_, &i, id, value, holder); });
}

bool object_impl::pre_delete_inherited(std::uint32_t id, object* holder) {
    object* self = this;
    if (!hooks::pre_prop_delete(hooks_, self, id, holder)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, holder, id,
                                   [&](object_impl& i) { return hooks::pre_prop_delete(i.hooks_, &i, id, holder); });
}

namespace {

// Calls `check(id, current value, its holder, the entry it comes through)`
// for every property of the object's type that the object could inherit,
// passing over those `concerned(id)` says the check does nothing for.
template <class Concerned, class Check>
bool for_each_inheritable(const object_impl& o, Concerned&& concerned, Check&& check) {
    const meta_object* meta_type = o.meta();
    if (!meta_type) return true;
    const std::vector<meta_property*> properties = meta_type->all_properties();
    for (const meta_property* property : properties) {
        const std::uint32_t id = property->id();
        if (!concerned(id) || o.has_local_property(id) || o.is_not_inheritable(id) ||
            !meta_property_inheritance::can_be_inherited(*property))
            continue;
        object* holder = nullptr;
        object* via = nullptr;
        const abstract_property* value = o.find_through_entries(id, nullptr, &holder, &via);
        if (!check(id, value, holder, via)) return false;
    }
    return true;
}

constexpr auto every_property = [](std::uint32_t) { return true; };

// for_each_inheritable over the ids `held` gathered alone, in the order of
// the type's list. A check that gathers `held` again sets `gathered_again`:
// the rest of the list is then asked as for_each_inheritable does.
// `asked`: the properties of `held`, in the order of the list of the type.
template <class Check>
bool for_each_held_inheritable(const object_impl& o, const value_ids& held, const placed_properties& asked,
                               bool& gathered_again, Check&& check) {
    const meta_object* meta_type = o.meta();
    if (!meta_type) return true;
    auto ask = [&](const meta_property& property) {
        const std::uint32_t id = property.id();
        if (o.has_local_property(id) || o.is_not_inheritable(id) ||
            !meta_property_inheritance::can_be_inherited(property))
            return true;
        object* holder = nullptr;
        object* via = nullptr;
        const abstract_property* value = o.find_through_entries(id, nullptr, &holder, &via);
        return check(id, value, holder, via);
    };
    for (const placed_property& at : asked) {
        if (!ask(*at.property)) return false;
        if (!gathered_again) continue;
        // A copy: a hook could change the meta type's list.
        const std::vector<meta_property*> rest = meta_type->all_properties();
        for (std::size_t k = at.position + 1; k < rest.size(); ++k)
            if (held.may_hold(rest[k]->id()) && !ask(*rest[k])) return false;
        return true;
    }
    return true;
}

// What one entry can supply to the object, as supplied_by answers, with the
// entry's type looked up once: the pre-change checks of an inheritance
// change ask the entry for every property of the object's type.
class entry_supplier {
public:
    entry_supplier(const object_impl& o, object* entry) {
        const object_impl* e = impl(entry);
        if (!e || e == &o) return;
        if (e->type() != o.type()) {
            if (const meta_object* own = o.meta(); own && own->owning_meta_model())
                entry_type_ = own->owning_meta_model()->meta_object(e->type());
            if (!entry_type_) entry_type_ = e->meta();
            if (!entry_type_) return;
        }
        entry_ = e;
    }
    const abstract_property* operator()(std::uint32_t id, object** holder) const {
        *holder = nullptr;
        if (!entry_ || (entry_type_ && !entry_type_->has_property(id))) return nullptr;
        return entry_->find_raw_property(id, holder);
    }

private:
    const object_impl* entry_ = nullptr;
    const meta_object* entry_type_ = nullptr;  // null: the object's own type
};

}  // namespace

// --- the list operations --------------------------------------------------------------

bool object_impl::add_inherits_from(object* parent) {
    object* self = this;
    if (!hooks::pre_add_inherits_from(hooks_, self, parent)) {
        rollback_open_transaction();
        return false;
    }
    const handed_on_scope handing;
    value_ids supplied;
    placed_properties asked;
    std::uint64_t gathered_at = 0;
    bool gathered_again = false;
    const bool entry_checked = inheritance_checks_needed() && parent && parent != self;
    if (entry_checked) {
        // Only a value the new entry supplies can call anyone: the values
        // it and the objects above it hold, gathered again whenever a hook
        // changed what some object holds or inherits.
        object* const entry[] = {parent};
        supplied.gather(entry);
        gathered_at = inherited_state();
        auto check = [&, supply = entry_supplier(*this, parent)](std::uint32_t id, const abstract_property* value,
                                                                 object*, object*) {
            if (value) return true;
            object* holder = nullptr;
            const abstract_property* supplied_value = supply(id, &holder);
            if (!supplied_value) return true;
            const bool checked = pre_set_inherited(id, supplied_value, holder);
            if (const std::uint64_t now = inherited_state(); now != gathered_at) {
                supplied.gather(entry);
                gathered_at = now;
                gathered_again = true;
            }
            return checked;
        };
        if (supplied.all) {
            if (!for_each_inheritable(*this, [&](std::uint32_t id) { return supplied.may_hold(id); }, check))
                return false;
        } else {
            if (const meta_object* type = meta()) properties_in_list_order(*type, supplied.ids, asked);
            if (!for_each_held_inheritable(*this, supplied, asked, gathered_again, check)) return false;
        }
    }
    if (state_ == state_deleted) return true;
    if (inherits_from_index(parent) >= 0) return true;  // already an entry: nothing to do
    opf::model* m = model();
    const bool first_entry = inherits_from_.empty();
    const inherited_snapshot before = inherited_properties();
    const std::uint64_t state_before_add = inherited_state();
    if (!m || !do_add_inherits_from(parent)) {
        rollback_open_transaction();
        return false;
    }
    // The add changed this object's list alone, which none of the objects
    // above the entry reach: what the checks gathered of them still holds.
    if (entry_checked && first_entry && !supplied.all && !gathered_again && gathered_at == state_before_add)
        hand_on(*this, parent, meta(), supplied, asked);
    const auto index = static_cast<std::int32_t>(inherits_from_.size() - 1);
    auto* msg = make_inherits_add_message(self, parent, index, m);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    // The snapshot the notices are worked out from serves the post-set hooks
    // too, unless an observer or a hook changed what it shows.
    inherited_snapshot after;
    const std::uint64_t state_after = inherited_state();
    if (!notify_inherited_property_changes(before, false, true, &after)) return false;
    if (!hooks::post_add_inherits_from(hooks_, self, parent)) {
        rollback_open_transaction();
        return false;
    }
    return run_inherited_post_hooks(before, false, inherited_state() == state_after ? &after : nullptr);
}

bool object_impl::insert_inherits_from(object* parent, std::uint32_t index) {
    object* self = this;
    if (!parent || parent == self) {
        rollback_open_transaction();
        return false;
    }
    if (inherits_from_index(parent) >= 0) return true;
    // A cycle, or an index beyond the end of the list, cannot be inserted.
    const std::size_t size = inherits_from_.size();
    if (parent->inherits_from(self, true) || index > size) {
        rollback_open_transaction();
        return false;
    }
    if (!hooks::pre_insert_inherits_from(hooks_, self, parent, index)) {
        rollback_open_transaction();
        return false;
    }
    if (inheritance_checks_needed() &&
        !for_each_inheritable(*this, every_property,
                              [&, supply = entry_supplier(*this, parent)](
                                  std::uint32_t id, const abstract_property* value, object*, object* via) {
                                  // The new entry goes before the current supplier (or there is none).
                                  if (value && inherits_from_index(via) < static_cast<std::int32_t>(index)) return true;
                                  object* holder = nullptr;
                                  const abstract_property* supplied = supply(id, &holder);
                                  return !supplied || pre_set_inherited(id, supplied, holder);
                              }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    const inherited_snapshot before = inherited_properties();
    if (!m || !do_insert_inherits_from(parent, index)) {
        rollback_open_transaction();
        return false;
    }
    auto* msg = make_inherits_insert_message(self, parent, static_cast<std::int32_t>(index));
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!notify_inherited_property_changes(before, false)) return false;
    if (!hooks::post_insert_inherits_from(hooks_, self, parent, index)) {
        rollback_open_transaction();
        return false;
    }
    return run_inherited_post_hooks(before, false);
}

bool object_impl::cancel_one_inherits_from(object* parent, bool& removed) {
    removed = false;
    object* self = this;
    if (!hooks::pre_cancel_inherits_from(hooks_, self, parent)) {
        rollback_open_transaction();
        return false;
    }
    if (inheritance_checks_needed() && inherits_from_index(parent) >= 0 &&
        !for_each_inheritable(
            *this, every_property,
            [&](std::uint32_t id, const abstract_property* value, object* current_holder, object* via) {
                if (!value || via != parent) return true;
                object* holder = nullptr;
                if (const abstract_property* next = find_property_skipping(id, parent, &holder))
                    return pre_set_inherited(id, next, holder);
                return pre_delete_inherited(id, current_holder);
            }))
        return false;
    if (state_ == state_deleted) return true;
    const std::int32_t index = inherits_from_index(parent);
    if (!parent || parent == self || index < 0) return true;
    opf::model* m = model();
    if (!m) return false;
    const inherited_snapshot before = inherited_properties();
    do_remove_inherits_from_at(static_cast<std::uint32_t>(index));
    removed = true;
    auto* msg = make_inherits_cancel_message(self, parent, index);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!notify_inherited_property_changes(before, true)) return false;
    if (!hooks::post_cancel_inherits_from(hooks_, self, parent)) {
        rollback_open_transaction();
        return false;
    }
    return run_inherited_post_hooks(before, true);
}

bool object_impl::cancel_inherits_from(object* parent) {
    bool removed = false;
    return cancel_one_inherits_from(parent, removed);
}

bool object_impl::cancel_inherits_from() {
    while (!inherits_from_.empty()) {
        object* last = inherits_from_.back();
        bool removed = false;
        if (!cancel_one_inherits_from(last, removed)) return false;
        // A deleted object changes nothing; an entry that stayed (hooks put
        // it back) would make this loop endless.
        if (state_ == state_deleted || !removed) return true;
    }
    return true;
}

bool object_impl::replace_inherits_from(object* new_parent, std::uint32_t index) {
    object* self = this;
    if (!new_parent || new_parent == self) {
        rollback_open_transaction();
        return false;
    }
    if (inherits_from_index(new_parent) >= 0) return true;
    const std::size_t size = inherits_from_.size();
    if (new_parent->inherits_from(self, true) || index >= size) {
        rollback_open_transaction();
        return false;
    }
    object* replaced = inherits_from_[index];
    if (!hooks::pre_replace_inherits_from(hooks_, self, new_parent, replaced)) {
        rollback_open_transaction();
        return false;
    }
    if (inheritance_checks_needed()) {
        // A check calls a hook only for a value the object inherits now or
        // one the new entry supplies: the values the entries and the new one
        // and the objects above them hold (a foreign-key column trading its
        // template for its parent column reaches a few dozen of the hundred
        // properties of its type), gathered again whenever a hook changed
        // what some object holds or inherits.
        value_ids held;
        auto gather = [&] {
            std::vector<object*> reached(inherits_from_.begin(), inherits_from_.end());
            reached.push_back(new_parent);
            held.gather(reached);
        };
        gather();
        std::uint64_t gathered_at = inherited_state();
        auto checked = [&](bool passed) {
            if (const std::uint64_t now = inherited_state(); now != gathered_at) {
                gather();
                gathered_at = now;
            }
            return passed;
        };
        if (!for_each_inheritable(
                *this, [&](std::uint32_t id) { return held.may_hold(id); },
                [&, supply = entry_supplier(*this, new_parent)](std::uint32_t id, const abstract_property* value,
                                                                object* current_holder, object* via) {
                    object* holder = nullptr;
                    const abstract_property* supplied = supply(id, &holder);
                    if (!value || (via != replaced && inherits_from_index(via) > static_cast<std::int32_t>(index)))
                        return !supplied || checked(pre_set_inherited(id, supplied, holder));
                    if (via != replaced) return true;  // supplied by an entry before the replaced one
                    if (supplied) return checked(pre_set_inherited(id, supplied, holder));
                    if (const abstract_property* next = find_property_skipping(id, replaced, &holder))
                        return checked(pre_set_inherited(id, next, holder));
                    return checked(pre_delete_inherited(id, current_holder));
                }))
            return false;
    }
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    const inherited_snapshot before = inherited_properties();
    if (!m || !do_replace_inherits_from(new_parent, index)) {
        rollback_open_transaction();
        return false;
    }
    auto* msg = make_inherits_replace_message(self, new_parent, replaced, static_cast<std::int32_t>(index));
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    // The snapshot the notices are worked out from serves the post-set hooks
    // too, unless an observer or a hook changed what it shows.
    inherited_snapshot after;
    const std::uint64_t state_after = inherited_state();
    if (!notify_inherited_property_changes(before, true, true, &after)) return false;
    if (!hooks::post_replace_inherits_from(hooks_, self, new_parent, replaced)) {
        rollback_open_transaction();
        return false;
    }
    return run_inherited_post_hooks(before, false, inherited_state() == state_after ? &after : nullptr);
}

bool object_impl::replace_inherits_from(object* new_parent, object* old_parent) {
    const std::int32_t index = inherits_from_index(old_parent);
    if (index < 0) return false;
    return replace_inherits_from(new_parent, static_cast<std::uint32_t>(index));
}

bool object_impl::set_inherits_from_order(object* parent, std::uint32_t index) {
    object* self = this;
    if (!hooks::pre_set_inherits_from_order(hooks_, self, parent, index)) {
        rollback_open_transaction();
        return false;
    }
    const std::int32_t current = inherits_from_index(parent);
    const auto size = static_cast<std::int32_t>(inherits_from_.size());
    if (inheritance_checks_needed() && current >= 0 && static_cast<std::int32_t>(index) < size &&
        !for_each_inheritable(*this, every_property,
                              [&](std::uint32_t id, const abstract_property* value, object*, object* via) {
                                  if (!value) return true;
                                  const auto target = static_cast<std::int32_t>(index);
                                  object* holder = nullptr;
                                  if (via == parent && target > current) {
                                      // The entries between the old and the new place come before
                                      // the moved one: the first of them that supplies the value
                                      // becomes its supplier.
                                      for (std::int32_t k = current + 1; k <= target; ++k) {
                                          if (const abstract_property* next =
                                                  supplied_by(inherits_from_[static_cast<std::size_t>(k)], id, &holder))
                                              return pre_set_inherited(id, next, holder);
                                      }
                                      return true;
                                  }
                                  // Moved before the current supplier: the moved entry takes over
                                  // where it supplies the value.
                                  if (via != parent && target < current && inherits_from_index(via) >= target) {
                                      if (const abstract_property* supplied = supplied_by(parent, id, &holder))
                                          return pre_set_inherited(id, supplied, holder);
                                  }
                                  return true;
                              }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    const inherited_snapshot before = inherited_properties();
    const std::int32_t old_index = m ? do_set_inherits_from_order(parent, index) : -1;
    if (old_index < 0) {
        rollback_open_transaction();
        return false;
    }
    auto* msg = make_inherits_from_order_message(self, parent, static_cast<std::int32_t>(index), old_index);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!notify_inherited_property_changes(before, false)) return false;
    if (!hooks::post_set_inherits_from_order(hooks_, self, parent, index, static_cast<std::uint32_t>(old_index))) {
        rollback_open_transaction();
        return false;
    }
    return run_inherited_post_hooks(before, false);
}

// --- raw primitives ---------------------------------------------------------------

bool object_impl::do_add_inherits_from(object* parent) {
    return do_insert_inherits_from(parent, static_cast<std::uint32_t>(inherits_from_.size()));
}

bool object_impl::do_insert_inherits_from(object* parent, std::uint32_t index) {
    object* self = this;
    if (!parent || parent == self) return false;
    if (inherits_from_index(parent) >= 0) return true;
    if (parent->inherits_from(self, true)) return false;  // a cycle
    if (index > inherits_from_.size()) return false;
    inherits_from_.insert(index, parent);
    if (object_impl* p = impl(parent)) p->add_inheriting_object(self);
    forget_all_sources_from_here();
    return true;
}

bool object_impl::do_replace_inherits_from(object* new_parent, std::uint32_t index) {
    object* self = this;
    if (!new_parent || new_parent == self) return false;
    if (inherits_from_index(new_parent) >= 0) return true;
    if (new_parent->inherits_from(self, true) || index >= inherits_from_.size()) return false;
    object*& entry = inherits_from_[index];
    if (object_impl* old = impl(entry)) old->remove_inheriting_object(self);
    entry = new_parent;
    if (object_impl* p = impl(new_parent)) p->add_inheriting_object(self);
    forget_all_sources_from_here();
    return true;
}

std::int32_t object_impl::do_set_inherits_from_order(object* parent, std::uint32_t index) {
    const std::int32_t old_index = inherits_from_index(parent);
    if (old_index < 0 || index >= inherits_from_.size()) return -1;
    inherits_from_.erase(static_cast<std::size_t>(old_index));
    inherits_from_.insert(index, parent);
    forget_all_sources_from_here();
    return old_index;
}

bool object_impl::do_remove_inherits_from_at(std::uint32_t index) {
    if (index >= inherits_from_.size()) return false;
    object* entry = inherits_from_[index];
    inherits_from_.erase(index);
    // An object listed once per list: no other entry keeps the back-link.
    if (object_impl* e = impl(entry)) e->remove_inheriting_object(this);
    forget_all_sources_from_here();
    return true;
}

}  // namespace opf
