// Reading property values: local values, values inherited through the
// inherits-from list, and values supplied or vetoed by the read hooks.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "meta/meta_property_inheritance.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/meta_model.h"

namespace opf {

using detail::impl;

namespace {

// Whether an entry of `o`'s inherits-from list is tried for the property:
// an entry of the same type, or one whose type declares the property (in
// the meta model of `o`'s model). `own` is `o`'s meta type: a read through
// the entries looks it up once, not once per entry.
bool entry_may_supply(const object_impl& o, const meta_object* own, const object* entry, std::uint32_t id) {
    const object_impl* e = impl(entry);
    if (!e) return false;
    if (e->type() == o.type()) return true;
    // The entry keeps its own meta type: where it comes from the meta model
    // of `o`'s (both objects in one model, the usual case), it is the one
    // that meta model holds for the entry's type.
    const meta_object* entry_type = e->meta();
    const meta_model* mm = own ? own->owning_meta_model() : nullptr;
    if (mm && (!entry_type || entry_type->owning_meta_model() != mm)) {
        if (const meta_object* in_own_model = mm->meta_object(e->type())) entry_type = in_own_model;
    }
    return entry_type && entry_type->has_property(id);
}

bool entry_may_supply(const object_impl& o, const object* entry, std::uint32_t id) {
    const object_impl* e = impl(entry);
    return e && (e->type() == o.type() || entry_may_supply(o, o.meta(), entry, id));
}

// What can_inherit_property answers, with the meta type at hand.
bool inheritable_in(const meta_object& own, std::uint32_t id) {
    const meta_property* property = own.property(id);
    return property && meta_property_inheritance::can_be_inherited(*property);
}

// What an inherited read asks of the meta types before it goes to its first
// entry: whether the reading object's type lets the property be inherited
// (inheritable_in), and whether the entry may supply it (entry_may_supply).
// Nearly every inherited read asks it of the same few pairs of types (a
// column and its template), and each answer takes a few virtual calls into
// two meta types; the answers are kept per thread, by the two types and the
// property, for as long as the meta models stay as they were: their types
// (meta_binding_changes), the types' properties (meta_structure_changes, which
// a freed type moves on too) and the properties' attributes
// (meta_attribute_changes).
struct inheritance_answer {
    const meta_object* own = nullptr;
    const meta_object* entry_meta = nullptr;
    std::uint64_t structure_changes = 0;
    std::uint64_t attribute_changes = 0;
    std::uint32_t binding_changes = 0;
    std::uint32_t own_type = 0;
    std::uint32_t entry_type = 0;
    std::uint32_t id = 0;
    bool inheritable = false;
    bool supplied = false;
};
constexpr std::size_t inheritance_answer_slots = 1024;  // a power of two
using inheritance_answers = std::array<inheritance_answer, inheritance_answer_slots>;

// A plain thread-local word at a fixed offset from the thread pointer, as the
// read hooks' answers are (hook_dispatch.cpp says why); the table it points to
// is made on the thread's first inherited read and freed at the thread's end.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit inheritance_answers* thread_inheritance_answers = nullptr;

struct inheritance_answers_owner {
    std::unique_ptr<inheritance_answers> table;
    ~inheritance_answers_owner() { thread_inheritance_answers = nullptr; }
};

std::size_t inheritance_slot(const meta_object* own, const meta_object* entry_meta, std::uint32_t id) {
    const auto own_bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(own));
    const auto entry_bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(entry_meta));
    return ((own_bits >> 4) ^ (entry_bits >> 3) ^ (static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull >> 40)) &
           (inheritance_answer_slots - 1);
}

// Works the answer out and keeps it in its slot.
[[gnu::noinline]] const inheritance_answer& work_out_inheritance(const object_impl& o, const meta_object& own,
                                                                 const object_impl& entry, std::uint32_t id) {
    // The counts are read before the meta types are asked: a change made
    // meanwhile moves them past the ones kept, so the answer is worked out
    // again.
    inheritance_answer fresh;
    fresh.structure_changes = meta_structure_changes::current();
    fresh.attribute_changes = meta_attribute_changes::current();
    fresh.binding_changes = meta_binding_changes::current();
    fresh.own = &own;
    fresh.entry_meta = entry.meta();
    fresh.own_type = o.type();
    fresh.entry_type = entry.type();
    fresh.id = id;
    fresh.inheritable = inheritable_in(own, id);
    fresh.supplied = entry_may_supply(o, &own, &entry, id);
    if (thread_inheritance_answers == nullptr) {
        thread_local inheritance_answers_owner owner;
        owner.table = std::make_unique<inheritance_answers>();
        thread_inheritance_answers = owner.table.get();
    }
    inheritance_answer& slot = (*thread_inheritance_answers)[inheritance_slot(&own, fresh.entry_meta, id)];
    slot = fresh;
    return slot;
}

// Asked where a read is made: a call's frame would cost a third of the answer.
[[gnu::always_inline]] inline const inheritance_answer& inheritance_answer_for(const object_impl& o,
                                                                               const meta_object& own,
                                                                               const object_impl& entry,
                                                                               std::uint32_t id) {
    const meta_object* entry_meta = entry.meta();
    if (const inheritance_answers* held = thread_inheritance_answers) {
        const inheritance_answer& slot = (*held)[inheritance_slot(&own, entry_meta, id)];
        if (slot.own == &own && slot.entry_meta == entry_meta && slot.id == id && slot.own_type == o.type() &&
            slot.entry_type == entry.type() && slot.structure_changes == meta_structure_changes::current() &&
            slot.attribute_changes == meta_attribute_changes::current() &&
            slot.binding_changes == meta_binding_changes::current())
            return slot;
    }
    return work_out_inheritance(o, own, entry, id);
}

// Whether an object of meta type `own` lets the property be inherited at
// all, and whether its first entry may supply it: the answers kept per
// thread where the first entry is there (nothing can supply it otherwise).
struct first_entry_answer {
    bool inheritable = false;
    bool supplied = false;
};
[[gnu::always_inline]] inline first_entry_answer inheritance_through_first(const object_impl& o, const meta_object& own,
                                                                           const object* first, std::uint32_t id) {
    const object_impl* entry = impl(first);
    if (!entry) return {inheritable_in(own, id), false};
    const inheritance_answer& answer = inheritance_answer_for(o, own, *entry, id);
    return {answer.inheritable, answer.supplied};
}

}  // namespace

bool object_impl::has_local_property(std::uint32_t id) const {
    const bool held = properties_.count(id) != 0;
    if (read_tracking::active != nullptr) [[unlikely]]
        return read_tracking::noted_answer(this, read_tracking::read::presence, id, held);
    return held;
}

bool object_impl::is_not_inheritable(std::uint32_t id) const {
    const bool marked = not_inheritable_.contains(id);
    if (read_tracking::active != nullptr) [[unlikely]]
        return read_tracking::noted_answer(this, read_tracking::read::value, id, marked);
    return marked;
}

std::vector<std::uint32_t> object_impl::not_inheritable_properties() const {
    read_tracking::noted(this, read_tracking::read::marks);
    const std::span<const std::uint32_t> ids = not_inheritable_.ids();
    return {ids.begin(), ids.end()};
}

bool object_impl::find_effective(std::uint32_t id, const abstract_property*& value, bool& is_new,
                                 object** holder) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    auto* self = const_cast<object_impl*>(this);
    value = nullptr;
    is_new = false;
    object* found_holder = nullptr;
    if (holder) *holder = nullptr;
    // Most types have no pre-get hook: asked inline, that costs no call.
    if (hooks::has(hooks_, semantic_kind::pre_prop_get) && !hooks::pre_prop_get(hooks_, self, id)) return false;

    if (auto local = properties_.find(id); local != properties_.end()) {
        value = local->second.get();
        found_holder = self;
    } else if (const meta_object* own = !inherits_from_.empty() && !not_inheritable_.contains(id) ? meta() : nullptr) {
        // The first entry's answer says whether the property is inherited at
        // all, and whether that entry may supply it.
        const object_impl* first = impl(inherits_from_[0]);
        const inheritance_answer* answer = first ? &inheritance_answer_for(*this, *own, *first, id) : nullptr;
        if (answer ? answer->inheritable : inheritable_in(*own, id)) {
            const bool first_supplies = answer && answer->supplied;
            // An object inheriting from one entry (most do) remembers its
            // sources only when that entry inherits in turn.
            const bool remembers =
                inherits_from_.size() == 1 ? first != nullptr && !first->inherits_from_.empty() : remembers_sources();
            const inherited_source* source = remembers ? source_of(id) : nullptr;
            if (source && source->read_unshaped) {
                // No read hook on the way would run or change anything: the
                // holder's own value is what the walk below would find.
                found_holder = source->holder;
                value = found_holder ? impl(found_holder)->local_value(id) : nullptr;
            }
            // By index: the entries' read hooks run in between and could
            // change the list (not before the first entry is read).
            for (std::size_t i = 0; !(source && source->read_unshaped) && i < inherits_from_.size(); ++i) {
                object* entry = inherits_from_[i];
                const object_impl* entry_impl = impl(entry);
                if (!entry_impl || !(i == 0 ? first_supplies : entry_may_supply(*this, own, entry, id))) continue;
                // The entry's own value, or none, as its find_property would
                // answer (a failed read there leaves what a plain one does).
                if (const abstract_property* plain = nullptr; entry_impl->read_plainly(id, plain)) {
                    if (plain == nullptr) continue;
                    value = plain;
                    found_holder = entry;
                    break;
                }
                if (entry_impl->find_property(id, value, is_new, &found_holder)) break;
            }
        }
    }

    if (const hooks::read_hooks_wanted wanted = hooks::post_prop_get_wanting(hooks_, id);
        wanted.any(value != nullptr)) {
        std::unique_ptr<abstract_property> candidate(value ? value->clone() : nullptr);
        if (!hooks::post_prop_get(hooks_, self, id, wanted, candidate)) {
            if (is_new) delete value;
            value = nullptr;
            is_new = false;
            return false;
        }
        if (candidate && (!value || !candidate->equals(value))) {
            if (is_new) delete value;
            value = candidate.release();
            is_new = true;
            found_holder = nullptr;
        }
    }
    if (holder) *holder = found_holder;
    return value != nullptr;
}

bool object_impl::find_property(std::uint32_t id, const abstract_property*& value, bool& is_new,
                                object** holder) const {
    return find_effective(id, value, is_new, holder);
}

value_ref object_impl::read_property(std::uint32_t id) const {
    const abstract_property* value = nullptr;
    bool is_new = false;
    find_effective(id, value, is_new, nullptr);
    if (!value) return {};
    if (is_new) return value_ref(std::unique_ptr<abstract_property>(const_cast<abstract_property*>(value)));
    return value_ref(value);
}

const abstract_property* object_impl::find_raw_property(std::uint32_t id, object** holder) const {
    return find_property_skipping(id, nullptr, holder, nullptr);
}

const abstract_property* object_impl::find_property_skipping(std::uint32_t id, const object* skip, object** holder,
                                                             object** via) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    if (holder) *holder = nullptr;
    if (via) *via = nullptr;
    if (auto local = properties_.find(id); local != properties_.end()) {
        if (holder) *holder = const_cast<object_impl*>(this);
        if (via) *via = const_cast<object_impl*>(this);
        return local->second.get();
    }
    if (inherits_from_.empty() || holds_mark(id) || !can_inherit_property(id)) return nullptr;
    return find_through_entries(id, skip, holder, via);
}

const abstract_property* object_impl::find_through_entries(std::uint32_t id, const object* skip, object** holder,
                                                           object** via) const {
    object* found_holder = nullptr;
    object* found_via = nullptr;
    const abstract_property* found = nullptr;
    if (skip == nullptr && !inherits_from_.empty() && remembers_sources()) {
        const inherited_source* source = source_of(id);
        found_holder = source->holder;
        found_via = source->via;
        found = found_holder ? impl(found_holder)->local_value(id) : nullptr;
    } else {
        found = walk_entries(id, skip, found_holder, found_via);
    }
    if (holder) *holder = found_holder;
    if (via) *via = found_via;
    return found;
}

const abstract_property* object_impl::walk_entries(std::uint32_t id, const object* skip, object*& holder,
                                                   object*& via) const {
    holder = nullptr;
    via = nullptr;
    if (inherits_from_.empty()) return nullptr;
    for (object* entry : inherits_from_) {
        if (entry == skip) continue;
        const object_impl* entry_impl = impl(entry);
        if (!entry_impl || !entry_may_supply(*this, entry, id)) continue;
        if (const abstract_property* found = entry_impl->find_raw_property(id, &holder)) {
            via = entry;
            return found;
        }
    }
    holder = nullptr;
    return nullptr;
}

bool object_impl::reads_unshaped_through_entries(std::uint32_t id) const {
    if (inherits_from_.empty()) return true;
    for (object* entry : inherits_from_) {
        const object_impl* entry_impl = impl(entry);
        if (!entry_impl || !entry_may_supply(*this, entry, id)) continue;
        const abstract_property* found = entry_impl->find_raw_property(id);
        if (!entry_impl->read_unshaped(id, found != nullptr)) return false;
        if (!entry_impl->holds_local(id) && !entry_impl->inherits_from_.empty() && !entry_impl->holds_mark(id) &&
            entry_impl->can_inherit_property(id)) {
            // The entry's own read goes on through its list.
            const bool unshaped = entry_impl->remembers_sources() ? entry_impl->source_of(id)->read_unshaped
                                                                  : entry_impl->reads_unshaped_through_entries(id);
            if (!unshaped) return false;
        }
        if (found) return true;
    }
    return true;
}

bool object_impl::read_unshaped(std::uint32_t id, bool value_found) const {
    return !hooks::has(hooks_, semantic_kind::pre_prop_get) && !hooks::post_prop_get_wanted(hooks_, id, value_found);
}

const abstract_property* object_impl::local_value(std::uint32_t id) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    auto local = properties_.find(id);
    return local == properties_.end() ? nullptr : local->second.get();
}

bool object_impl::has_local_or_inherited(std::uint32_t id) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    if (holds_local(id)) return true;
    const meta_object* own = !inherits_from_.empty() && !holds_mark(id) ? meta() : nullptr;
    if (!own) return false;
    const first_entry_answer first = inheritance_through_first(*this, *own, inherits_from_[0], id);
    if (!first.inheritable) return false;
    for (std::size_t i = 0; i < inherits_from_.size(); ++i) {
        object* entry = inherits_from_[i];
        const object_impl* entry_impl = impl(entry);
        if (entry_impl && (i == 0 ? first.supplied : entry_may_supply(*this, entry, id)) &&
            entry_impl->has_local_or_inherited(id))
            return true;
    }
    return false;
}

bool object_impl::has_property(std::uint32_t id) const {
    const abstract_property* value = nullptr;
    bool is_new = false;
    const bool found = find_property(id, value, is_new);
    if (is_new) delete value;
    return found;
}

bool object_impl::has_inherited_property(std::uint32_t id, bool deep) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    if (holds_local(id) || inherits_from_.empty() || holds_mark(id)) return false;
    const meta_object* own = meta();
    if (!own) return false;
    // Asked before the first entry is read: its hooks may change the list.
    const first_entry_answer first = inheritance_through_first(*this, *own, inherits_from_[0], id);
    if (!first.inheritable) return false;
    for (std::size_t i = 0; i < inherits_from_.size(); ++i) {
        object* entry = inherits_from_[i];
        const object_impl* entry_impl = impl(entry);
        if (!entry_impl || !(i == 0 ? first.supplied : entry_may_supply(*this, entry, id))) continue;
        if (deep ? entry_impl->has_local_or_inherited(id) : entry_impl->has_property(id)) return true;
    }
    return false;
}

std::shared_ptr<abstract_property> object_impl::get_property(std::uint32_t id) const {
    const abstract_property* value = nullptr;
    bool is_new = false;
    if (!find_property(id, value, is_new)) return nullptr;
    return detail::share_value(is_new ? const_cast<abstract_property*>(value) : value->clone());
}

bool object_impl::get_property_as_string(std::uint32_t id, std::string& text,
                                         std::shared_ptr<abstract_property>* value_out) const {
    const abstract_property* value = nullptr;
    bool is_new = false;
    text.clear();
    // A script reads many values its object holds, or lacks with nothing
    // to inherit, that no read hook wants: those are answered in place.
    if (!(read_plainly(id, value) ? value != nullptr : find_property(id, value, is_new))) {
        if (hooks::has(hooks_, semantic_kind::post_prop_get_as_string))
            hooks::post_prop_get_missing_as_string(hooks_, const_cast<object_impl*>(this), id, text);
        return false;
    }
    // to_string of a Model Id appends: the text was emptied first.
    value->to_string(text);
    shared_value shared = detail::share_value(is_new ? const_cast<abstract_property*>(value) : value->clone());
    const bool accepted = hooks::post_prop_get_as_string(hooks_, const_cast<object_impl*>(this), id, text, shared);
    if (value_out) *value_out = std::move(shared);
    return accepted;
}

bool object_impl::find_property_as_string(std::uint32_t id, std::string& text, const abstract_property*& value,
                                          bool& is_new) const {
    text.clear();
    if (!find_property(id, value, is_new)) {
        if (hooks::has(hooks_, semantic_kind::post_prop_get_as_string))
            hooks::post_prop_get_missing_as_string(hooks_, const_cast<object_impl*>(this), id, text);
        return false;
    }
    value->to_string(text);
    if (!hooks::has(hooks_, semantic_kind::post_prop_get_as_string)) return true;
    // The hooks see the value without taking it: the caller keeps what
    // find_property gave.
    shared_value borrowed(shared_value(), const_cast<abstract_property*>(value));
    if (hooks::post_prop_get_as_string(hooks_, const_cast<object_impl*>(this), id, text, borrowed)) return true;
    if (is_new) delete value;
    value = nullptr;
    is_new = false;
    return false;
}

object* object_impl::property_source(std::uint32_t id) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    if (holds_local(id)) return const_cast<object_impl*>(this);
    if (inherits_from_.empty() || holds_mark(id) || !can_inherit_property(id)) return nullptr;
    for (object* entry : inherits_from_) {
        if (!entry_may_supply(*this, entry, id)) continue;
        if (object* source = entry->property_source(id)) return source;
    }
    return nullptr;
}

std::shared_ptr<abstract_property> object_impl::get_local_property(std::uint32_t id) const {
    read_tracking::noted(this, read_tracking::read::value, id);
    auto local = properties_.find(id);
    return local == properties_.end() ? nullptr : detail::shared_copy(local->second.get());
}

std::size_t object_impl::local_properties(property_map& out) const {
    // Every local value is read: 0 stands for all of them.
    read_tracking::noted(this, read_tracking::read::value, 0);
    for (const auto& [id, value] : properties_) out[id] = detail::shared_copy(value.get());
    return out.size();
}

std::size_t object_impl::all_properties(property_map& out) const {
    const meta_object* meta_type = meta();
    if (!meta_type) return out.size();
    // A copy: a read hook could change the meta type's list.
    const std::vector<meta_property*> properties = meta_type->all_properties();
    for (const meta_property* property : properties)
        if (auto value = get_property(property->id())) out[property->id()] = std::move(value);
    return out.size();
}

std::map<std::uint32_t, const abstract_property*> object_impl::raw_effective_properties() const {
    read_tracking::noted(this, read_tracking::read::value, 0);
    std::map<std::uint32_t, const abstract_property*> result;
    const meta_object* meta_type = meta();
    if (!meta_type) return result;
    for (const meta_property* property : meta_type->all_properties())
        if (const abstract_property* value = find_raw_property(property->id())) result[property->id()] = value;
    return result;
}

}  // namespace opf
