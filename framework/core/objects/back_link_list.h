#pragma once
// The objects that reference or inherit from one object, in address order
// (address_ordered_list.h): a referencing object is listed once per
// reference. Internal.

#include <cstddef>
#include <vector>

#include "objects/address_ordered_list.h"

namespace opf {

class object;

class back_link_list {
public:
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
};

}  // namespace opf
