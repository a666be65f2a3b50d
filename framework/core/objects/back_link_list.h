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
    // The entries given, already in address order.
    explicit back_link_list(std::span<object* const> in_address_order) : list_(in_address_order) {}

    // Keeps duplicates.
    void insert(object* o) { list_.insert(o); }
    // Removes one occurrence; false when there was none.
    bool erase_one(const object* o) { return list_.erase_one(o); }
    // While a batch gathers links (back_link_batch.h) an entry goes in as
    // any other; a batch that wants a set drops the repeats of every list it
    // touched once, at its end. True the first time this batch touches the
    // list: the caller then keeps the list to settle.
    bool insert_batched(object* o) {
        list_.insert(o);
        return !std::exchange(batched_, true);
    }
    // Ends the batch; `as_set` then drops repeated entries.
    void settle_batch(bool as_set) {
        batched_ = false;
        if (as_set) list_.drop_repeats();
    }
    bool contains(const object* o) const { return list_.contains(o); }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    // The first entry after `o` in address order (the first of all when `o`
    // is null), null when there is none.
    object* first_after(const object* o) const { return list_.first_after(o); }
    // The whole list in address order.
    std::vector<object*> in_order() const { return list_.in_order(); }
    template <class F>
    void for_each(F&& f) const {
        list_.for_each(std::forward<F>(f));
    }

private:
    address_ordered_list<object> list_;
    bool batched_ = false;
};

}  // namespace opf
