#pragma once
// A list of addresses of polymorphic objects that readers see in address
// order: a subject's observers (opf/observer.h), the objects that reference
// or inherit from an object (back_link_list.h). Keeps duplicates; an owner
// that wants a set asks contains() first. Internal.
//
// A few of these lists grow to hundreds of thousands of entries that come and
// go anywhere in the order (a display entry is watched by every column figure
// of its diagram, the column template is inherited by every column, and new
// objects take addresses wherever freed memory lies), while nearly all hold
// one entry or a handful. So a short list is one sorted vector, and a long
// one is a chain of sorted blocks of at most block_size entries, indexed by
// their first entries in a balanced tree: an insert, a removal or a search
// costs a tree search plus a move inside one block, however long the list.
// Entries coming in address order (most of a build, a file's resolve) go to
// the end of the last block without a search, and fill blocks to the brim.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "values/value_pool.h"

namespace opf {

template <class T>
class address_ordered_list {
public:
    // At most this many entries in a block; a list this long or shorter is
    // one vector. A move inside a block stays within a few cache lines' worth.
    static constexpr std::size_t block_size = 128;

    address_ordered_list() = default;
    // The entries given, already in address order.
    explicit address_ordered_list(std::span<T* const> in_address_order) { assign(in_address_order); }

    std::size_t size() const { return blocks_ ? blocks_->size : short_.size(); }
    bool empty() const { return size() == 0; }
    // After the entries equal to it.
    void insert(T* item);
    // Inserts `item` unless the list holds it; whether it went in. An entry
    // above the highest is new and goes last without a search: objects
    // made one after another come at rising addresses, and a list of every
    // column of a model (the column template's inheriting objects) took a
    // search of its tree for each new column.
    bool insert_if_absent(T* item);
    // Removes one occurrence; false when there was none.
    bool erase_one(const T* item);
    bool contains(const T* item) const;
    // The first entry after `bound` in address order (the first of all when
    // `bound` is null), null when there is none.
    T* first_after(const T* bound) const;
    // Calls f(entry) for every entry in address order; f must not change the list.
    template <class F>
    void for_each(F&& f) const;
    std::vector<T*> in_order() const;
    // Drops repeated entries; how many went.
    std::size_t drop_repeats();

private:
    // A function object rather than a function: the searches inline it, where
    // a function pointer costs a call per comparison.
    static constexpr std::less<const T*> before{};

    // Blocks in address order, each keyed by its first entry; equal keys
    // (a run of one address longer than a block) keep their order.
    using block = std::vector<T*>;
    using block_tree = std::multimap<const T*, block, std::less<const T*>>;
    using block_at = typename block_tree::iterator;
    struct long_form {
        block_tree tree;
        std::size_t size = 0;
    };

    void assign(std::span<T* const> in_address_order);
    // The last entry in address order, of a list not empty.
    T* highest() const { return blocks_ ? std::prev(blocks_->tree.end())->second.back() : short_.back(); }
    // The block that holds `item` if any entry equals it: the last whose first
    // entry is not after it; end when `item` comes before every entry.
    block_at block_of(const T* item) const;
    void insert_long(T* item);
    void erase_in_block(block_at at, typename block::iterator entry);
    // Gives the block at `at` the key of its first entry, in the same place.
    void rekey(block_at at);
    static void grow_for_one(block& b);

    // The short form takes its room from the pool of small blocks
    // (values/value_pool.h): a file's read makes one for every object that
    // two or more objects reference or watch, and the general heap, which a
    // model closed before leaves in pieces, cost a few hundred instructions
    // for each.
    using short_vector = std::vector<T*, pooled_allocator<T*, value_pool::area::values>>;
    short_vector short_;
    std::unique_ptr<long_form> blocks_;
};

template <class T>
void address_ordered_list<T>::assign(std::span<T* const> in_address_order) {
    if (in_address_order.size() <= block_size) {
        short_.assign(in_address_order.begin(), in_address_order.end());
        blocks_.reset();
        return;
    }
    short_ = {};
    blocks_ = std::make_unique<long_form>();
    blocks_->size = in_address_order.size();
    for (std::size_t from = 0; from < in_address_order.size(); from += block_size) {
        const auto first = in_address_order.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = in_address_order.begin() +
                          static_cast<std::ptrdiff_t>(std::min(from + block_size, in_address_order.size()));
        blocks_->tree.emplace_hint(blocks_->tree.end(), *first, block(first, last));
    }
}

template <class T>
void address_ordered_list<T>::grow_for_one(block& b) {
    // Doubling as a vector does, but never past a full block.
    if (b.size() == b.capacity()) b.reserve(std::min(block_size, std::max<std::size_t>(4, b.size() * 2)));
}

template <class T>
void address_ordered_list<T>::insert(T* item) {
    if (blocks_) {
        insert_long(item);
        return;
    }
    if (short_.empty() || !before(item, short_.back())) {
        if (short_.size() < block_size) {
            short_.push_back(item);
            return;
        }
    } else if (short_.size() < block_size) {
        short_.insert(std::upper_bound(short_.begin(), short_.end(), item, before), item);
        return;
    }
    // The vector is full: it becomes the first block of the long form.
    blocks_ = std::make_unique<long_form>();
    blocks_->size = short_.size();
    const T* key = short_.front();
    blocks_->tree.emplace(key, block(short_.begin(), short_.end()));
    short_ = {};
    insert_long(item);
}

template <class T>
bool address_ordered_list<T>::insert_if_absent(T* item) {
    if (!empty() && !before(highest(), item) && contains(item)) return false;
    insert(item);
    return true;
}

template <class T>
typename address_ordered_list<T>::block_at address_ordered_list<T>::block_of(const T* item) const {
    block_tree& tree = blocks_->tree;
    auto after = tree.upper_bound(item);
    return after == tree.begin() ? tree.end() : std::prev(after);
}

template <class T>
void address_ordered_list<T>::insert_long(T* item) {
    block_tree& tree = blocks_->tree;
    ++blocks_->size;
    const block_at last = std::prev(tree.end());
    if (!before(item, last->second.back())) {
        // In address order: at the end, in a new block when the last is full.
        if (last->second.size() < block_size) {
            grow_for_one(last->second);
            last->second.push_back(item);
        } else {
            block fresh;
            fresh.reserve(block_size);
            fresh.push_back(item);
            tree.emplace_hint(tree.end(), item, std::move(fresh));
        }
        return;
    }
    block_at at = block_of(item);
    const bool new_first = at == tree.end();
    if (new_first) at = tree.begin();
    block& b = at->second;
    if (b.size() == block_size) {
        // Split in halves; the upper one goes right after this block.
        const auto middle = b.begin() + static_cast<std::ptrdiff_t>(block_size / 2);
        block upper;
        upper.reserve(block_size);
        upper.assign(middle, b.end());
        b.erase(middle, b.end());
        const T* upper_key = upper.front();
        const block_at upper_at = tree.emplace_hint(std::next(at), upper_key, std::move(upper));
        if (!new_first && !before(item, upper_key)) at = upper_at;
    }
    block& into = at->second;
    grow_for_one(into);
    into.insert(std::upper_bound(into.begin(), into.end(), item, before), item);
    if (new_first) rekey(at);
}

template <class T>
void address_ordered_list<T>::rekey(block_at at) {
    block_tree& tree = blocks_->tree;
    const block_at hint = std::next(at);
    auto node = tree.extract(at);
    node.key() = node.mapped().front();
    tree.insert(hint, std::move(node));
}

template <class T>
bool address_ordered_list<T>::erase_one(const T* item) {
    if (!blocks_) {
        const auto at = std::lower_bound(short_.begin(), short_.end(), item, before);
        if (at == short_.end() || *at != item) return false;
        short_.erase(at);
        return true;
    }
    const block_at at = block_of(item);
    if (at == blocks_->tree.end()) return false;
    block& b = at->second;
    const auto entry = std::lower_bound(b.begin(), b.end(), item, before);
    if (entry == b.end() || *entry != item) return false;
    erase_in_block(at, entry);
    return true;
}

template <class T>
void address_ordered_list<T>::erase_in_block(block_at at, typename block::iterator entry) {
    block_tree& tree = blocks_->tree;
    --blocks_->size;
    if (blocks_->size <= block_size / 4) {
        // Short again: back to one vector, without the tree.
        at->second.erase(entry);
        short_vector all;
        all.reserve(blocks_->size);
        for (auto& [key, b] : tree) all.insert(all.end(), b.begin(), b.end());
        blocks_.reset();
        short_ = std::move(all);
        return;
    }
    block& b = at->second;
    const bool was_first = entry == b.begin();
    b.erase(entry);
    if (b.empty()) {
        tree.erase(at);
        return;
    }
    // A block left a quarter full takes in the next when both fit in three
    // quarters of one: however entries come and go, blocks stay a few per
    // block_size entries.
    if (b.size() < block_size / 4) {
        if (const block_at next = std::next(at);
            next != tree.end() && b.size() + next->second.size() <= block_size * 3 / 4) {
            b.insert(b.end(), next->second.begin(), next->second.end());
            tree.erase(next);
        } else if (at != tree.begin() && b.size() + std::prev(at)->second.size() <= block_size * 3 / 4) {
            block& previous = std::prev(at)->second;
            previous.insert(previous.end(), b.begin(), b.end());
            tree.erase(at);
            return;
        }
    }
    if (was_first) rekey(at);
}

template <class T>
bool address_ordered_list<T>::contains(const T* item) const {
    if (!blocks_) return std::binary_search(short_.begin(), short_.end(), item, before);
    // Objects made one after another come at rising addresses: the question
    // of a new figure against its diagram's display entry, watched by every
    // figure before it, is answered by the last entry alone.
    if (before(highest(), item)) return false;
    const block_at at = block_of(item);
    return at != blocks_->tree.end() && std::binary_search(at->second.begin(), at->second.end(), item, before);
}

template <class T>
T* address_ordered_list<T>::first_after(const T* bound) const {
    if (!blocks_) {
        const auto at =
            bound == nullptr ? short_.begin() : std::upper_bound(short_.begin(), short_.end(), bound, before);
        return at == short_.end() ? nullptr : *at;
    }
    const block_tree& tree = blocks_->tree;
    if (bound == nullptr) return tree.begin()->second.front();
    block_at at = block_of(bound);
    if (at != tree.end()) {
        const auto entry = std::upper_bound(at->second.begin(), at->second.end(), bound, before);
        if (entry != at->second.end()) return *entry;
        ++at;
    } else {
        at = blocks_->tree.begin();
    }
    // The blocks after hold entries after `bound`, save a run of it across blocks.
    for (; at != tree.end(); ++at) {
        if (before(bound, at->second.back())) {
            return *std::upper_bound(at->second.begin(), at->second.end(), bound, before);
        }
    }
    return nullptr;
}

template <class T>
template <class F>
void address_ordered_list<T>::for_each(F&& f) const {
    if (!blocks_) {
        for (T* item : short_) f(item);
        return;
    }
    for (const auto& [key, b] : blocks_->tree)
        for (T* item : b) f(item);
}

template <class T>
std::vector<T*> address_ordered_list<T>::in_order() const {
    if (!blocks_) return std::vector<T*>(short_.begin(), short_.end());
    std::vector<T*> all;
    all.reserve(blocks_->size);
    for_each([&all](T* item) { all.push_back(item); });
    return all;
}

template <class T>
std::size_t address_ordered_list<T>::drop_repeats() {
    if (!blocks_) {
        const auto kept_end = std::unique(short_.begin(), short_.end());
        const auto dropped = static_cast<std::size_t>(short_.end() - kept_end);
        short_.erase(kept_end, short_.end());
        return dropped;
    }
    std::vector<T*> all = in_order();
    const auto kept_end = std::unique(all.begin(), all.end());
    const auto dropped = static_cast<std::size_t>(all.end() - kept_end);
    if (dropped == 0) return 0;
    all.erase(kept_end, all.end());
    assign(all);
    return dropped;
}

}  // namespace opf
