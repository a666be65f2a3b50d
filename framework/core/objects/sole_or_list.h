#pragma once
// The objects that reference one object, kept in one word while there is
// only one: most referenced objects of a model are named by a single
// reference (a figure naming its column), and a back-link list cost two
// allocations for it. The word is empty, that one referencing object, or
// (marked in its lowest bit, which no object's address has) the list of
// two or more. Internal.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "objects/back_link_list.h"

namespace opf {

class object;

class sole_or_list {
public:
    sole_or_list() = default;
    ~sole_or_list() { clear(); }
    sole_or_list(const sole_or_list&) = delete;
    sole_or_list& operator=(const sole_or_list&) = delete;

    bool empty() const { return word_ == nullptr; }
    std::size_t size() const { return is_list() ? list()->size() : (word_ != nullptr ? 1 : 0); }
    bool contains(const object* o) const { return is_list() ? list()->contains(o) : (o != nullptr && word_ == o); }
    // Adds an entry (duplicates kept). While a batch gathers links only the
    // list form collects them; true the first time this batch touches the
    // list: the caller keeps the list to settle.
    bool insert(object* o, bool batched);
    // Fills an empty list at once with entries in address order, none null.
    void assign_in_order(std::span<object* const> in_address_order);
    void settle_batch() {
        if (is_list()) list()->settle_batch(false);
    }
    // Removes one occurrence.
    void erase_one(const object* o);
    // The entries in address order.
    std::vector<object*> in_order() const;
    void clear();

private:
    static constexpr std::uintptr_t list_mark = 1;

    bool is_list() const { return (reinterpret_cast<std::uintptr_t>(word_) & list_mark) != 0; }
    back_link_list* list() const {
        return reinterpret_cast<back_link_list*>(reinterpret_cast<std::uintptr_t>(word_) & ~list_mark);
    }

    object* word_ = nullptr;
};

}  // namespace opf
