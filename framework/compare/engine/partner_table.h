#pragma once
// The engine's live pairs seen from one side: each object to the object it
// is paired with on the other side. A full compare enters every pair and
// the engine drops them all when it is freed: an ordered map would allocate
// a node per pair and chase pointers on every lookup, so the pairs sit in a
// flat table (probed_slots.h), one slot per object.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/probed_slots.h"

namespace opf {

class object;

class partner_table {
public:
    // The partner of the object; null when it has none.
    object* find(const object* o) const {
        const slot* s = find_slot(o);
        return s ? s->value : nullptr;
    }

    // Pairs the object with `partner`, in place of any partner it had.
    void assign(object* o, object* partner) {
        if (!o) return;
        if (slot* s = find_slot(o))
            s->value = partner;
        else
            slots_.insert(o, partner);
    }

    // Takes the object's entry out when its partner is `partner`; true if so.
    bool erase_if_paired_with(const object* o, const object* partner) {
        slot* s = find_slot(o);
        if (!s || s->value != partner) return false;
        slots_.drop(*s);
        return true;
    }

    std::size_t size() const { return slots_.size(); }

    // The pairs in the order of the objects' addresses, as an ordered map
    // lists them.
    std::vector<std::pair<object*, object*>> sorted_pairs() const {
        std::vector<std::pair<object*, object*>> pairs;
        pairs.reserve(slots_.size());
        for (const slot& s : slots_.slots())
            if (s.used()) pairs.emplace_back(s.key, s.value);
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b) { return std::less<const object*>()(a.first, b.first); });
        return pairs;
    }

    // Empties the table and gives its memory back.
    void clear() { slots_.clear(); }

private:
    using slot = probed_slots<object*, object*>::slot;

    slot* find_slot(const object* o) {
        if (!o) return nullptr;
        return slots_.find_if(const_cast<object*>(o), [](const slot&) { return true; });
    }
    const slot* find_slot(const object* o) const { return const_cast<partner_table*>(this)->find_slot(o); }

    probed_slots<object*, object*> slots_;
};

}  // namespace opf
