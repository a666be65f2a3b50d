#pragma once
// A hash table from a 32-bit id (node id or object id) to the nodes that
// hold it, flat (probed_slots.h). An id may be entered more than once with
// different nodes.

#include <cstdint>

#include "engine/probed_slots.h"

namespace opf {

template <class Node>
class node_table {
public:
    // Enters the pair; an id may hold several nodes.
    void insert(std::uint32_t id, Node* node) { slots_.insert(id, node); }

    // Points the id at the node alone: every other node of the id goes.
    void assign(std::uint32_t id, Node* node) {
        bool kept = false;
        slots_.find_if(id, [&](slot& s) {
            if (kept) {
                slots_.drop(s);
            } else {
                s.value = node;
                kept = true;
            }
            return false;
        });
        if (!kept) insert(id, node);
    }

    // Takes the pair out; false when it is not there.
    bool erase(std::uint32_t id, const Node* node) {
        slot* s = slots_.find_if(id, [&](const slot& candidate) { return candidate.value == node; });
        if (!s) return false;
        slots_.drop(*s);
        return true;
    }

    // Calls `f` with each node of the id, in no particular order.
    template <class F>
    void for_each(std::uint32_t id, F&& f) const {
        slots_.find_if(id, [&](const slot& s) {
            f(s.value);
            return false;
        });
    }

    // The first node of the id found, or null.
    Node* find(std::uint32_t id) const {
        const slot* s = slots_.find_if(id, [](const slot&) { return true; });
        return s ? s->value : nullptr;
    }

    std::size_t size() const { return slots_.size(); }

    // Empties the table and gives its memory back.
    void clear() { slots_.clear(); }

private:
    using slot = typename probed_slots<std::uint32_t, Node*>::slot;
    probed_slots<std::uint32_t, Node*> slots_;
};

}  // namespace opf
