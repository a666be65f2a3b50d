#include "objects/child_names.h"

#include <algorithm>
#include <iterator>

#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/framework.h"
#include "opf/meta_changes.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/sibling_order.h"
#include "opf/string_utils.h"

namespace opf {

bool child_names::stored_name(const object* child, std::string& key) {
    const object_impl* o = detail::impl(child);
    if (hooks::has(o->hooks_, semantic_kind::pre_prop_get)) return false;
    // A name of its own wins over one it could inherit.
    const abstract_property* local = o->properties_.value_of(property_id::name);
    if (local == nullptr && !o->inherits_from_.empty()) return false;
    if (hooks::post_prop_get_wanted(o->hooks_, property_id::name, local != nullptr)) return false;
    key.clear();
    if (local != nullptr) local->to_string(key);
    lower_case(key);
    return true;
}

void child_names::drop_if_stale() {
    const std::uint64_t meta_now = meta_structure_changes::current();
    if (meta_now == meta_seen_) return;
    meta_seen_ = meta_now;
    groups_.clear();
}

child_names::group* child_names::find(std::uint32_t type) {
    for (group& g : groups_)
        if (g.type == type) return &g;
    return nullptr;
}

void child_names::put(group& g, const object* child) {
    std::string key;
    if (!stored_name(child, key)) {
        g.unsure.insert(child);
        return;
    }
    ++g.counts[key];
    g.keys[child] = std::move(key);
}

bool child_names::take(group& g, const object* child) {
    if (!g.unsure.empty() && g.unsure.erase(child) > 0) return true;
    const auto found = g.keys.find(child);
    if (found == g.keys.end()) return false;
    const auto count = g.counts.find(found->second);
    if (count != g.counts.end() && --count->second == 0) g.counts.erase(count);
    g.keys.erase(found);
    return true;
}

void child_names::added(const object* child, std::uint32_t type) {
    drop_if_stale();
    if (group* g = find(type)) put(*g, child);
}

void child_names::removed(const object* child, std::uint32_t type) {
    drop_if_stale();
    if (group* g = find(type)) take(*g, child);
}

void child_names::renamed(const object* child, std::uint32_t type) {
    drop_if_stale();
    // A new object's creation hooks name it before it is placed among its
    // owner's children: it is read when it comes.
    group* g = find(type);
    if (g != nullptr && take(*g, child)) put(*g, child);
}

child_names::side child_names::neighbour(const object* child, std::uint32_t type, std::span<object* const> children,
                                         bool previous) {
    drop_if_stale();
    group* g = find(type);
    if (g == nullptr) {
        g = &groups_.emplace_back();
        g->type = type;
        g->keys.reserve(children.size());
        for (const object* c : children) put(*g, c);
    }
    if (!g->unsure.empty()) return side::unknown;
    const auto mine = g->keys.find(child);
    if (mine == g->keys.end() || g->counts.empty()) return side::unknown;
    const auto end = previous ? g->counts.begin() : std::prev(g->counts.end());
    if (end->first != mine->second) return side::some;
    // The child holds the first (last) name: alone, nothing is on that side;
    // with others of the same name their places decide, which the caller
    // reads.
    return end->second == 1 ? side::none : side::unknown;
}

void object_impl::note_name_changed() const {
    const object_impl* owner = owner_ != nullptr ? detail::impl(owner_) : nullptr;
    if (owner == nullptr || !owner->children_) return;
    if (child_names* names = owner->children_->names_if_kept()) names->renamed(this, type());
}

named_sibling object_impl::named_sibling_side(const object* child, bool previous) const {
    // A recorded run notes what it reads; hooks may change which children a
    // read answers.
    if (read_tracking::active != nullptr || !children_ || hooks::has(hooks_, semantic_kind::pre_children_get) ||
        hooks::has(hooks_, semantic_kind::post_children_get))
        return named_sibling::unknown;
    const std::uint32_t type = child->type();
    const auto [first, end] = child_group(type);
    const std::span<object* const> group(children_->items().data() + first, end - first);
    switch (children_->names().neighbour(child, type, group, previous)) {
    case child_names::side::none: return named_sibling::none;
    case child_names::side::some: return named_sibling::present;
    case child_names::side::unknown: break;
    }
    return named_sibling::unknown;
}

named_sibling sibling_by_name(const object* o, bool previous) {
    if (o == nullptr || o->owner() == nullptr || name_cache_enabled()) return named_sibling::unknown;
    return detail::impl(o->owner())->named_sibling_side(o, previous);
}

}  // namespace opf
