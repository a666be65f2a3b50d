#pragma once
// The members of the name scopes that hold each name, for every scope of a
// model in one table: a key stands for a name in one scope (the caller
// mixes the scope and the name's hash into it) and holds the ids of the
// members that hold the name. Nearly always there is one (names are unique
// in their scope but while the user has two alike), so a slot keeps the
// first holder in place and only a second one makes a list. A model of a
// million columns keeps a million of these: the slots are open-addressed,
// sixteen bytes each, where a node-based map took a node and a bucket per
// name.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nbx::naming {

class name_holders {
public:
    // Object ids; 0 is no object's. Keys are spread over all their bits
    // already (the slot is taken from the low bits).
    void add(std::uint64_t key, std::uint32_t id);

    // Takes every entry of the id out of the key's holders; false when there
    // was none. The others keep their order; a key left without holders goes.
    bool remove(std::uint64_t key, std::uint32_t id);

    // Calls f(id) for each holder of the key, in the order they were added.
    template <class F>
    void for_each(std::uint64_t key, F&& f) const {
        const slot* s = find(key);
        if (s == nullptr) return;
        f(s->first);
        if (s->more != 0)
            for (const std::uint32_t id : lists_[s->more - 1]) f(id);
    }

    std::size_t count(std::uint64_t key) const {
        const slot* s = find(key);
        if (s == nullptr) return 0;
        return 1 + (s->more != 0 ? lists_[s->more - 1].size() : 0);
    }
    // The keys that have holders.
    std::size_t keys() const { return used_; }

    // Forgets every key and gives the memory back.
    void clear();

private:
    // Empty while `first` is 0; `more` is 1 + the index of the list of the
    // holders after the first, 0 for none.
    struct slot {
        std::uint64_t key = 0;
        std::uint32_t first = 0;
        std::uint32_t more = 0;
    };

    std::size_t home(std::uint64_t key) const { return static_cast<std::size_t>(key) & (slots_.size() - 1); }
    const slot* find(std::uint64_t key) const;
    void grow();
    // Empties the slot, moving later slots of the probe run back into it so
    // that no search stops short (linear probing without tombstones).
    void vacate(std::size_t at);
    void release_list(std::uint32_t more);

    std::vector<slot> slots_;
    std::size_t used_ = 0;
    std::vector<std::vector<std::uint32_t>> lists_;
    std::vector<std::uint32_t> free_lists_;
};

}  // namespace nbx::naming
