#pragma once
// An object's children: grouped by meta type id (ascending), in insertion
// order within a type, with where each type's group starts. Nearly every
// question about children is one about a group (how many children of a
// type, the n-th of them, where a child stands among its type), asked of a
// table's few dozen children or a model root's thousands: a search of the
// children touches a child object at every step, where the starts of the
// handful of groups answer from one small array. Internal.
//
// Every change goes through here and keeps the starts true: a child goes in
// or out only at a place within its type's group (or where that group
// would begin), and moves only within it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "objects/child_names.h"
#include "opf/object.h"
#include "values/value_pool.h"

namespace opf {

class child_list {
public:
    using const_iterator = std::vector<object*>::const_iterator;

    // Made for most objects a file or a build gives children (every table,
    // key and index): taken from the value pool beside the objects.
    static void* operator new(std::size_t size) { return value_pool::allocate(size, value_pool::area::objects); }
    static void operator delete(void* block, std::size_t size) noexcept {
        value_pool::release(block, size, value_pool::area::objects);
    }

    const std::vector<object*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    object* operator[](std::size_t i) const { return items_[i]; }
    object* back() const { return items_.back(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    // Room for `count` children, for a reader that knows how many come.
    void reserve(std::size_t count) { items_.reserve(count); }

    // Where the children of the type stand: [first, end); for a type with
    // none, the place their group would begin, twice.
    std::pair<std::size_t, std::size_t> group(std::uint32_t type) const {
        std::size_t g = 0;
        while (g < groups_.size() && groups_[g].type < type) ++g;
        const std::size_t first = g < groups_.size() ? groups_[g].first : items_.size();
        if (g == groups_.size() || groups_[g].type != type) return {first, first};
        return {first, g + 1 < groups_.size() ? groups_[g + 1].first : items_.size()};
    }

    // Puts the child of `type` at `at`, a place within its group or at one
    // of the group's ends (where the group begins when it has no child yet).
    void insert(std::size_t at, object* child, std::uint32_t type) {
        std::size_t g = 0;
        while (g < groups_.size() && groups_[g].type < type) ++g;
        if (g == groups_.size() || groups_[g].type != type) add_group(g, type, at);
        for (std::size_t later = g + 1; later < groups_.size(); ++later) ++groups_[later].first;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), child);
        if (names_) names_->added(child, type);
    }

    // Puts last a child of `type` when its type is not below the last
    // child's (a file lists children in their groups); false, changing
    // nothing, when it is, or when there is no child yet.
    bool push_back_in_order(object* child, std::uint32_t type) {
        if (groups_.empty() || groups_.back().type > type) return false;
        if (groups_.back().type != type) add_group(groups_.size(), type, items_.size());
        items_.push_back(child);
        if (names_) names_->added(child, type);
        return true;
    }

    // Takes out the child at `at`, of `type`.
    void erase(std::size_t at, std::uint32_t type) {
        std::size_t g = 0;
        while (groups_[g].type != type) ++g;
        if (names_) names_->removed(items_[at], type);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t later = g + 1; later < groups_.size(); ++later) --groups_[later].first;
        const std::size_t end = g + 1 < groups_.size() ? groups_[g + 1].first : items_.size();
        if (end == groups_[g].first) groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(g));
    }

    // Moves the child at `from` to `to`, both places within one group.
    void move_within_group(std::size_t from, std::size_t to) {
        const auto first = items_.begin();
        const auto f = first + static_cast<std::ptrdiff_t>(from);
        const auto t = first + static_cast<std::ptrdiff_t>(to);
        if (f < t)
            std::rotate(f, f + 1, t + 1);
        else if (t < f)
            std::rotate(t, f, f + 1);
    }

    // The children's names in order, made on the first question about them.
    child_names& names() {
        if (!names_) names_ = std::make_unique<child_names>();
        return *names_;
    }
    child_names* names_if_kept() const { return names_.get(); }

private:
    struct group_start {
        std::uint32_t type;
        std::uint32_t first;
    };
    // Most objects hold children of a few types: room for four from the
    // first spares the growth a block at a time (a file of 10,000 tables
    // makes a list per table, key and index).
    static constexpr std::size_t initial_groups = 4;

    void add_group(std::size_t g, std::uint32_t type, std::size_t first) {
        if (groups_.capacity() == 0) groups_.reserve(initial_groups);
        groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(g), {type, static_cast<std::uint32_t>(first)});
    }

    std::vector<object*> items_;
    // Ascending by type, each group holding a child. The few words come
    // from the value pool, beside the objects, not the general heap.
    std::vector<group_start, pooled_allocator<group_start, value_pool::area::objects>> groups_;
    // Made for the few owners whose children's order of names is asked.
    std::unique_ptr<child_names> names_;
};

}  // namespace opf
