// The shadow of a model that the history reader walks as undo and redo
// would (history_shadow.h).

#include "files/history_shadow.h"

#include <algorithm>
#include <functional>

#include "files/object_record.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/framework.h"
#include "opf/property.h"

namespace opf {
namespace {

const object_impl& shadow_impl_of(const object* o) { return *detail::impl(o); }

}  // namespace

std::size_t history_shadow::slot_hash::operator()(const slot_key& k) const {
    return std::hash<const void*>()(k.holder) ^ (std::hash<std::uint32_t>()(k.property_id) * 31);
}

history_shadow::history_shadow(model_impl& m, const std::vector<object*>& deleted)
    : root_(m.as_object()),
      longest_chain_(m.object_count() + deleted.size() + 1),
      deleted_(deleted.begin(), deleted.end()) {
    objects_.reserve(m.object_count() + deleted.size());
}

history_shadow::object_view& history_shadow::view(const object* o) {
    if (o == last_viewed_) return *last_view_;
    auto [found, fresh] = objects_.try_emplace(o);
    object_view& v = found->second;
    if (fresh) {
        const object_impl& read = shadow_impl_of(o);
        v.live = deleted_.count(o) == 0;
        v.owner = v.owner_as_read = read.owner();
        // A live object of the tree sits in its owner's child list; an
        // object kept for undo sits in none.
        v.placed_in = v.live ? v.owner : nullptr;
        v.children = read.child_count();
        v.values = read.local_value_count();
        v.referencing = read.referencing_count();
        v.inheriting = read.inheriting_count();
    }
    last_viewed_ = o;
    last_view_ = &v;
    return v;
}

// --- objects ---------------------------------------------------------------------------------

bool history_shadow::at_or_below(const object* above, const object* o) {
    std::size_t steps = 0;
    for (const object* up = o; up != nullptr; up = view(up).owner)
        if (up == above || ++steps > longest_chain_) return true;
    return false;
}

std::vector<const object*>& history_shadow::group(const object* owner, std::uint32_t type) {
    auto [found, fresh] = child_groups_.try_emplace({owner, type});
    if (fresh) {
        const object_impl& read = shadow_impl_of(owner);
        const auto count = static_cast<std::uint32_t>(read.num_children_of_type(type));
        found->second.reserve(count);
        for (std::uint32_t n = 0; n < count; ++n) found->second.push_back(read.child_at(type, n));
    }
    return found->second;
}

bool history_shadow::place(const object* o, const object* owner, std::size_t at) {
    if (!set_owner_of(o, owner)) return false;
    std::vector<const object*>& children = group(owner, o->type());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(std::min(at, children.size())), o);
    view(o).placed_in = owner;
    ++view(owner).children;
    return true;
}

void history_shadow::take_out(const object* o) {
    const std::ptrdiff_t at = child_position(o);
    object_view& v = view(o);
    if (v.placed_in == nullptr) return;
    if (at >= 0) {
        std::vector<const object*>& children = group(v.placed_in, o->type());
        children.erase(children.begin() + at);
    }
    object_view& owner = view(v.placed_in);
    if (owner.children > 0) --owner.children;
    v.placed_in = nullptr;
}

std::ptrdiff_t history_shadow::child_position(const object* o) {
    const object* owner = view(o).placed_in;
    if (owner == nullptr) return -1;
    const std::vector<const object*>& children = group(owner, o->type());
    // From the back, as the objects do: undo meets the newest children first.
    for (std::size_t i = children.size(); i-- > 0;)
        if (children[i] == o) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void history_shadow::move_child(const object* o, std::size_t to) {
    const std::ptrdiff_t from = child_position(o);
    if (from < 0) return;
    std::vector<const object*>& children = group(view(o).placed_in, o->type());
    children.erase(children.begin() + from);
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(std::min(to, children.size())), o);
}

bool history_shadow::set_owner_of(const object* o, const object* owner) {
    if (owner != nullptr && at_or_below(o, owner)) return false;
    object_view& v = view(o);
    if (v.owner == v.owner_as_read && owner != v.owner) owner_changes_.push_back(o);
    v.owner = owner;
    return true;
}

bool history_shadow::below_model(const object* o) {
    std::size_t steps = 0;
    for (const object* up = o; up != nullptr && ++steps <= longest_chain_; up = view(up).owner)
        if (up == root_) return true;
    return false;
}

bool history_shadow::unlinked(const object* o) {
    const object_view& v = view(o);
    return v.placed_in == nullptr && v.children == 0 && v.referencing == 0 && v.inheriting == 0 && inherits(o).empty();
}

bool history_shadow::live_objects_placed() {
    for (const auto& [o, v] : objects_)
        if (v.live && v.placed_in == nullptr && o != root_ && o->type() != meta_type::library) return false;
    return true;
}

bool history_shadow::owners_as_read() {
    for (const object* o : owner_changes_)
        if (view(o).owner != view(o).owner_as_read) return false;
    return true;
}

// --- values --------------------------------------------------------------------------------------

std::size_t history_shadow::linking_value_count(const object* o) {
    const object_impl& read = shadow_impl_of(o);
    const auto links = [&](std::uint32_t property_id, const abstract_property* held) {
        return held != nullptr &&
               (held->may_reference_objects() || object_record_io::saves_property(read, property_id));
    };
    std::size_t found = 0;
    // The values the object was read with, as the steps left them, then
    // those the steps put in where it was read without one.
    for (const std::uint32_t id : read.local_value_ids())
        if (links(id, value(o, id))) ++found;
    const auto put_in = [&](std::uint32_t property_id, const abstract_property* held) {
        if (object_record_io::local_value(read, property_id) == nullptr && links(property_id, held)) ++found;
    };
    const object_view& v = view(o);
    if (!v.changed_values_moved) {
        for (const auto& [id, held] : v.changed_values) put_in(id, held);
    } else {
        for (const auto& [key, held] : values_)
            if (key.holder == o) put_in(key.property_id, held);
    }
    return found;
}

abstract_property* history_shadow::value(const object* o, std::uint32_t property_id) {
    const object_view& v = view(o);
    if (!v.changed_values_moved) {
        for (const auto& [id, value] : v.changed_values)
            if (id == property_id) return value;
    } else if (const auto found = values_.find({o, property_id}); found != values_.end()) {
        return found->second;
    }
    return object_record_io::local_value(shadow_impl_of(o), property_id);
}

abstract_property*& history_shadow::value_slot(const object* o, object_view& v, std::uint32_t property_id) {
    // A short list searched from the end (the same value is often changed
    // by steps close to each other) until it would make the search long.
    constexpr std::size_t kept_in_view = 32;
    if (!v.changed_values_moved) {
        for (auto it = v.changed_values.rbegin(); it != v.changed_values.rend(); ++it)
            if (it->first == property_id) return it->second;
        if (v.changed_values.size() < kept_in_view) {
            v.changed_values.emplace_back(property_id, object_record_io::local_value(shadow_impl_of(o), property_id));
            return v.changed_values.back().second;
        }
        for (const auto& [id, value] : v.changed_values) values_.emplace(slot_key{o, id}, value);
        v.changed_values = {};
        v.changed_values_moved = true;
    }
    auto [slot, fresh] = values_.try_emplace({o, property_id}, nullptr);
    if (fresh) slot->second = object_record_io::local_value(shadow_impl_of(o), property_id);
    return slot->second;
}

history_shadow::value_swap history_shadow::swap_value(const object* o, std::uint32_t property_id,
                                                      const abstract_property* expected,
                                                      abstract_property* replacement) {
    object_view& v = view(o);
    abstract_property*& slot = value_slot(o, v, property_id);
    abstract_property* before = slot;
    if (before != expected) return value_swap::other_value;
    slot = replacement;
    if (before != nullptr) --v.values;
    if (replacement != nullptr) ++v.values;
    count_references(before, -1);
    return count_references(replacement, +1) ? value_swap::done : value_swap::refers_to_gone;
}

std::vector<abstract_property*>& history_shadow::vector_elements(abstract_property* vector) {
    auto [found, fresh] = vectors_.try_emplace(vector);
    if (fresh) found->second = static_cast<const vector_property*>(vector)->elements();
    return found->second;
}

const std::vector<abstract_property*>* history_shadow::elements(const object* o, std::uint32_t property_id) {
    abstract_property* v = value(o, property_id);
    if (dynamic_cast<const vector_property*>(v) == nullptr) return nullptr;
    return &vector_elements(v);
}

bool history_shadow::set_element(const object* o, std::uint32_t property_id, std::size_t at,
                                 abstract_property* element) {
    std::vector<abstract_property*>& list = vector_elements(value(o, property_id));
    abstract_property* before = list[at];
    list[at] = element;
    return count_references(before, -1) && count_references(element, +1);
}

bool history_shadow::insert_element(const object* o, std::uint32_t property_id, std::size_t at,
                                    abstract_property* element) {
    std::vector<abstract_property*>& list = vector_elements(value(o, property_id));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), element);
    return count_references(element, +1);
}

void history_shadow::erase_element(const object* o, std::uint32_t property_id, std::size_t at) {
    std::vector<abstract_property*>& list = vector_elements(value(o, property_id));
    abstract_property* gone = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    count_references(gone, -1);
}

void history_shadow::move_element(const object* o, std::uint32_t property_id, std::size_t from, std::size_t to) {
    std::vector<abstract_property*>& list = vector_elements(value(o, property_id));
    abstract_property* moving = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), moving);
}

bool history_shadow::count_references(const abstract_property* value, int step) {
    if (value == nullptr || !value->may_reference_objects()) return true;
    // As the back-references of the objects count them: a reference value,
    // or each reference element of a vector value.
    const auto count = [&](const abstract_property* reference) {
        const object* target = detail::reference_target(reference);
        if (target == nullptr) return true;
        object_view& t = view(target);
        if (step < 0) {
            if (t.referencing > 0) --t.referencing;
            return true;
        }
        ++t.referencing;
        return t.live;
    };
    if (detail::reference_target(value) != nullptr) return count(value);
    const auto* vector = dynamic_cast<const vector_property*>(value);
    if (vector == nullptr) return true;
    const auto shadowed = vectors_.find(vector);
    const std::vector<abstract_property*>& list = shadowed != vectors_.end() ? shadowed->second : vector->elements();
    bool all_live = true;
    for (const abstract_property* element : list) all_live = count(element) && all_live;
    return all_live;
}

// --- marks and inherits-from lists --------------------------------------------------------------

bool history_shadow::not_inheritable(const object* o, std::uint32_t property_id) {
    const auto found = marks_.find({o, property_id});
    return found != marks_.end() ? found->second : shadow_impl_of(o).is_not_inheritable(property_id);
}

void history_shadow::set_not_inheritable(const object* o, std::uint32_t property_id, bool mark) {
    marks_[{o, property_id}] = mark;
}

const std::vector<const object*>& history_shadow::inherits(const object* o) {
    object_view& v = view(o);
    if (!v.inherits_copied) {
        std::vector<object*> read;
        shadow_impl_of(o).inherits_from_list(read);
        v.inherits.assign(read.begin(), read.end());
        v.inherits_copied = true;
    }
    return v.inherits;
}

bool history_shadow::inherits_deep(const object* from, const object* target) {
    std::vector<const object*> pending{from};
    std::unordered_set<const object*> seen{from};
    while (!pending.empty()) {
        const object* o = pending.back();
        pending.pop_back();
        for (const object* entry : inherits(o)) {
            if (entry == target) return true;
            if (seen.insert(entry).second) pending.push_back(entry);
        }
    }
    return false;
}

void history_shadow::insert_inherits(const object* o, std::size_t at, const object* parent) {
    inherits(o);
    std::vector<const object*>& list = view(o).inherits;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), parent);
    ++view(parent).inheriting;
}

void history_shadow::erase_inherits(const object* o, std::size_t at) {
    inherits(o);
    std::vector<const object*>& list = view(o).inherits;
    object_view& parent = view(list[at]);
    if (parent.inheriting > 0) --parent.inheriting;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
}

void history_shadow::replace_inherits(const object* o, std::size_t at, const object* parent) {
    erase_inherits(o, at);
    insert_inherits(o, at, parent);
}

void history_shadow::move_inherits(const object* o, std::size_t from, std::size_t to) {
    inherits(o);
    std::vector<const object*>& list = view(o).inherits;
    const object* moving = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), moving);
}

}  // namespace opf
