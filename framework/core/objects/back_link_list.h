#pragma once
// The objects that reference or inherit from one object, in address order
// (address_ordered_list.h): a referencing object is listed once per
// reference. Internal.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "objects/address_ordered_list.h"
#include "values/value_pool.h"

namespace opf {

class object;

class back_link_list {
public:
    // A file's read makes one for every object referenced twice or more (each
    // column of a large model): they come from the pool of small blocks the
    // values use, where the general heap cost more than filling them.
    static void* operator new(std::size_t size) { return value_pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { value_pool::release(block, size); }

    back_link_list() = default;
    // The entries given, already in address order, with no room to spare.
    explicit back_link_list(std::span<object* const> in_address_order)
        : items_(in_address_order.begin(), in_address_order.end()), ordered_(items_.size()), size_(items_.size()) {}

    // Keeps duplicates.
    void insert(object* o) {
        list().insert(o);
        ++size_;
    }
    // Removes one occurrence; false when there was none.
    bool erase_one(const object* o) {
        if (!list().erase_one(o)) return false;
        --size_;
        return true;
    }
    // While a batch gathers links (back_link_batch.h) an entry is only
    // appended; the batch settles each list it touched once, at its end. True
    // the first time this batch touches the list: the caller then keeps the
    // list to settle.
    bool insert_batched(object* o) {
        list().append(o);
        ++size_;
        return !std::exchange(batched_, true);
    }
    // Puts the appended entries in their places; `as_set` then drops repeated
    // entries.
    void settle_batch(bool as_set) {
        batched_ = false;
        if (as_set)
            size_ -= list().drop_repeats();
        else
            list().in_order();
    }
    bool contains(const object* o) const { return list().contains(o); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The whole list in address order. The reference holds until the list
    // next changes.
    const std::vector<object*>& in_order() const {
        // Anything more than the entries is a mark; anything after the
        // sorted part waits in the tail.
        if (items_.size() == size_ && ordered_ == size_) return items_;
        return list().in_order();
    }

private:
    address_ordered_list<object> list() const { return {items_, ordered_}; }

    mutable std::vector<object*> items_;
    mutable std::size_t ordered_ = 0;
    std::size_t size_ = 0;
    bool batched_ = false;
};

}  // namespace opf
