#pragma once
// A hash table from a 32-bit id (node id or object id) to the nodes that
// hold it, in one array of slots probed in turn. A full compare enters every
// node two or three times and drops them all at the end: a node-based hash
// map would allocate and free an entry each time and miss the cache on
// every step. An id may be entered more than once with different nodes.
//
// A slot is empty, used, or a gap left by an erase; a lookup walks from the
// id's home slot to the first empty one, so gaps keep the walk going. The
// table is rebuilt without gaps when used slots and gaps fill three
// quarters of it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace opf {

template <class Node>
class node_table {
public:
    // Enters the pair; an id may hold several nodes.
    void insert(std::uint32_t id, Node* node) {
        if ((filled_ + 1) * 4 > slots_.size() * 3) rebuild(live_ * 2 > slots_.size() / 2 ? slots_.size() * 2 : 0);
        slot* gap = nullptr;
        for (std::size_t i = home(id);; i = next(i)) {
            slot& s = slots_[i];
            if (s.state == state_empty) {
                slot& target = gap ? *gap : s;
                if (!gap) ++filled_;
                target = slot{id, state_used, node};
                ++live_;
                return;
            }
            if (s.state == state_gap && !gap) gap = &s;
        }
    }

    // Points the id at the node alone: every other node of the id goes.
    void assign(std::uint32_t id, Node* node) {
        bool kept = false;
        if (!slots_.empty())
            for (std::size_t i = home(id); slots_[i].state != state_empty; i = next(i)) {
                slot& s = slots_[i];
                if (s.state != state_used || s.id != id) continue;
                if (kept) {
                    drop(s);
                } else {
                    s.node = node;
                    kept = true;
                }
            }
        if (!kept) insert(id, node);
    }

    // Takes the pair out; false when it is not there.
    bool erase(std::uint32_t id, const Node* node) {
        if (slots_.empty()) return false;
        for (std::size_t i = home(id); slots_[i].state != state_empty; i = next(i)) {
            slot& s = slots_[i];
            if (s.state == state_used && s.id == id && s.node == node) {
                drop(s);
                return true;
            }
        }
        return false;
    }

    // Calls `f` with each node of the id, in no particular order.
    template <class F>
    void for_each(std::uint32_t id, F&& f) const {
        if (slots_.empty()) return;
        for (std::size_t i = home(id); slots_[i].state != state_empty; i = next(i))
            if (slots_[i].state == state_used && slots_[i].id == id) f(slots_[i].node);
    }

    // The first node of the id found, or null.
    Node* find(std::uint32_t id) const {
        Node* found = nullptr;
        for_each(id, [&](Node* node) {
            if (!found) found = node;
        });
        return found;
    }

    std::size_t size() const { return live_; }

    // Empties the table and gives its memory back.
    void clear() {
        std::vector<slot>().swap(slots_);
        filled_ = 0;
        live_ = 0;
    }

private:
    static constexpr std::uint32_t state_empty = 0;
    static constexpr std::uint32_t state_used = 1;
    static constexpr std::uint32_t state_gap = 2;
    static constexpr std::size_t first_size = 64;

    struct slot {
        std::uint32_t id = 0;
        std::uint32_t state = state_empty;
        Node* node = nullptr;
    };

    // Ids come in runs (node ids count up, object ids nearly so): the
    // multiplication spreads a run over the whole table.
    std::size_t home(std::uint32_t id) const {
        return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void drop(slot& s) {
        s.state = state_gap;
        s.node = nullptr;
        --live_;
    }

    // Moves the used slots into a table of `size` slots (0: the same size,
    // which clears the gaps; at least first_size, always a power of two).
    void rebuild(std::size_t size) {
        if (size == 0) size = slots_.size();
        if (size < first_size) size = first_size;
        std::vector<slot> old(size);
        old.swap(slots_);
        filled_ = 0;
        live_ = 0;
        for (const slot& s : old)
            if (s.state == state_used) insert(s.id, s.node);
    }

    std::vector<slot> slots_;
    std::size_t filled_ = 0;  // used slots and gaps
    std::size_t live_ = 0;    // used slots
};

}  // namespace opf
