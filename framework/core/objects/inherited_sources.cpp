// The remembered sources of inherited values. A foreign-key column migrated
// down a chain of tables inherits from the column above it, which inherits
// from the one above it, and so on: without a memory every read of the last
// column walks the whole chain. An object whose entries inherit themselves
// remembers, per property read, where the walk ended; an object inheriting
// straight from objects that inherit nothing (a column from its template)
// walks one step and remembers nothing.
//
// What a walk finds changes only when, on an object the walk passes, a local
// value of the property appears or goes, the property's not-inheritable mark
// changes, the inherits-from list changes, or the hook table changes; or when
// the meta model changes what a type has or inherits. The first four forget
// the sources of the object and of everything that inherits from it, deeply;
// the last is noticed through the meta change counts.

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "meta/meta_property_inheritance.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"

namespace opf {

using detail::impl;

namespace {

// Objects that remember sources now: while there are none, a change has
// nothing to forget and walks no inheriting objects.
std::atomic<std::size_t> objects_remembering{0};

std::uint64_t meta_state() {
    // Both counts only grow: their sum moves whenever either does.
    return meta_attribute_changes::current() + meta_structure_changes::current();
}

bool id_below(const inherited_source& source, std::uint32_t id) { return source.property_id < id; }

}  // namespace

bool object_impl::remembers_sources() const {
    if (inherits_from_.empty()) return false;
    for (const object* entry : inherits_from_) {
        const object_impl* e = impl(entry);
        if (e && !e->inherits_from_.empty()) return true;
    }
    return false;
}

const inherited_source* object_impl::source_of(std::uint32_t id) const {
    const std::uint64_t state = meta_state();
    if (sources_ && sources_->meta_changes != state) {
        sources_->by_property.clear();
        sources_->meta_changes = state;
    }
    if (sources_) {
        auto at = std::lower_bound(sources_->by_property.begin(), sources_->by_property.end(), id, id_below);
        if (at != sources_->by_property.end() && at->property_id == id) return &*at;
    }
    inherited_source found;
    found.property_id = id;
    walk_entries(id, nullptr, found.holder, found.via);
    found.read_unshaped = reads_unshaped_through_entries(id);
    if (!sources_) {
        sources_ = std::make_unique<inherited_sources>();
        sources_->meta_changes = state;
        objects_remembering.fetch_add(1, std::memory_order_relaxed);
    }
    std::vector<inherited_source>& list = sources_->by_property;
    return &*list.insert(std::lower_bound(list.begin(), list.end(), id, id_below), found);
}

void object_impl::forget_source(std::uint32_t id) {
    if (!sources_) return;
    std::vector<inherited_source>& list = sources_->by_property;
    auto at = std::lower_bound(list.begin(), list.end(), id, id_below);
    if (at != list.end() && at->property_id == id) list.erase(at);
}

void object_impl::forget_sources() {
    if (!sources_) return;
    sources_.reset();
    objects_remembering.fetch_sub(1, std::memory_order_relaxed);
}

namespace {

// Calls `forget` on `from` (when `include_from`) and on every object that
// inherits from it, directly or through others, once each.
template <class Forget>
void for_inheriting_deeply(object_impl& from, bool include_from, Forget&& forget) {
    if (include_from) forget(from);
    if (from.inheriting_count() == 0 || objects_remembering.load(std::memory_order_relaxed) == 0) return;
    std::vector<object*> pending = from.inheriting_objects();
    std::unordered_set<const object*> seen(pending.begin(), pending.end());
    while (!pending.empty()) {
        object_impl* o = impl(pending.back());
        pending.pop_back();
        if (!o) continue;
        forget(*o);
        if (o->inheriting_count() == 0) continue;
        for (object* next : o->inheriting_objects())
            if (seen.insert(next).second) pending.push_back(next);
    }
}

}  // namespace

void object_impl::forget_sources_below(std::uint32_t id) {
    note_inherited_change();
    // This object's own sources say where a read through its list ends,
    // which its own local value or mark does not change.
    for_inheriting_deeply(*this, false, [id](object_impl& o) { o.forget_source(id); });
}

namespace {

[[gnu::noinline]] void forget_all_sources_deeply(object_impl& from) {
    for_inheriting_deeply(from, true, [](object_impl& o) { o.forget_sources(); });
}

}  // namespace

void object_impl::forget_all_sources_from_here() {
    note_inherited_change();
    // Whether this object's name is its stored one may have changed (an
    // object without a name of its own that starts to inherit one): its
    // owner's names in order read it again.
    note_name_changed();
    // Most objects (every object a file reads takes its hooks here) remember
    // nothing and pass nothing on: asked first, that costs no frame.
    if (!sources_ && inheriting_count() == 0) return;
    forget_all_sources_deeply(*this);
}

}  // namespace opf
