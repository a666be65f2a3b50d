#pragma once
// The objects that reference or inherit from one object, in address order
// (address_ordered_list.h): a referencing object is listed once per
// reference. Internal.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "objects/address_ordered_list.h"
#include "objects/address_sort.h"
#include "values/value_pool.h"

namespace opf {

class object;

class back_link_list {
public:
    // A file's read makes one for every object referenced twice or more (each
    // column of a large model): they come from the pool of small blocks the
    // values use, where the general heap cost more than filling them.
    static void* operator new(std::size_t size) { return value_pool::allocate(size, value_pool::area::values); }
    static void operator delete(void* block, std::size_t size) noexcept {
        value_pool::release(block, size, value_pool::area::values);
    }

    back_link_list() = default;
    // The entries given, already in address order.
    explicit back_link_list(std::span<object* const> in_address_order) : list_(in_address_order) {}

    // Keeps duplicates.
    void insert(object* o) { settled().insert(o); }
    // Inserts `o` unless listed; whether it went in.
    bool insert_if_absent(object* o) { return settled().insert_if_absent(o); }
    // Removes one occurrence; false when there was none.
    bool erase_one(const object* o) { return settled().erase_one(o); }
    // While a batch gathers links (back_link_batch.h) an entry is only
    // noted: a file's read links objects in the order of their ids, not of
    // their addresses, and placing each one searched the list. The noted
    // entries go in all at once the next time the list is asked, at the
    // latest when the batch settles it. True the first time this batch
    // touches the list: the caller then keeps the list to settle.
    bool insert_batched(object* o) {
        if (!noted_) noted_ = std::make_unique<std::vector<object*>>();
        noted_->push_back(o);
        return !std::exchange(batched_, true);
    }
    // Ends the batch; `as_set` then drops repeated entries.
    void settle_batch(bool as_set) {
        batched_ = false;
        if (as_set)
            settled().drop_repeats();
        else
            (void)settled();
    }
    bool contains(const object* o) const { return settled().contains(o); }
    std::size_t size() const { return settled().size(); }
    bool empty() const { return settled().empty(); }
    // The first entry after `o` in address order (the first of all when `o`
    // is null), null when there is none.
    object* first_after(const object* o) const { return settled().first_after(o); }
    // The whole list in address order.
    std::vector<object*> in_order() const { return settled().in_order(); }
    template <class F>
    void for_each(F&& f) const {
        settled().for_each(std::forward<F>(f));
    }

private:
    // The list with the noted entries in their places.
    address_ordered_list<object>& settled() const {
        if (noted_) take_noted();
        return list_;
    }
    void take_noted() const {
        std::vector<object*> entries = std::move(*noted_);
        noted_.reset();
        sort_ascending_runs(entries.begin(), entries.end(), std::less<const object*>());
        if (!list_.empty()) {
            const std::vector<object*> held = list_.in_order();
            std::vector<object*> merged(held.size() + entries.size());
            std::merge(held.begin(), held.end(), entries.begin(), entries.end(), merged.begin(),
                       std::less<const object*>());
            entries = std::move(merged);
        }
        list_ = address_ordered_list<object>(std::span<object* const>(entries));
    }

    mutable address_ordered_list<object> list_;
    mutable std::unique_ptr<std::vector<object*>> noted_;
    bool batched_ = false;
};

}  // namespace opf
