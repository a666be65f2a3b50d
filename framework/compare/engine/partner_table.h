#pragma once
// The engine's live pairs seen from one side: each object to the object it
// is paired with on the other side. A full compare enters every pair and
// the engine drops them all when it is freed: an ordered map would allocate
// a node per pair and chase pointers on every lookup, so the pairs sit in
// one array of slots probed in turn, as in node_table.h.
//
// A slot is empty, used, or a gap left by an erase; a lookup walks from the
// key's home slot to the first empty one. The table is rebuilt without gaps
// when used slots and gaps fill three quarters of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace opf {

class object;

class partner_table {
public:
    // The partner of the object; null when it has none.
    object* find(const object* o) const {
        if (slots_.empty() || !o) return nullptr;
        for (std::size_t i = home(o); slots_[i].state != state_empty; i = next(i))
            if (slots_[i].state == state_used && slots_[i].key == o) return slots_[i].partner;
        return nullptr;
    }

    // Pairs the object with `partner`, in place of any partner it had.
    void assign(object* o, object* partner) {
        if (!o) return;
        if (slot* s = find_slot(o)) {
            s->partner = partner;
            return;
        }
        if ((filled_ + 1) * 4 > slots_.size() * 3) rebuild(live_ * 2 > slots_.size() / 2 ? slots_.size() * 2 : 0);
        slot* gap = nullptr;
        for (std::size_t i = home(o);; i = next(i)) {
            slot& s = slots_[i];
            if (s.state == state_empty) {
                if (!gap) ++filled_;
                *(gap ? gap : &s) = slot{o, partner, state_used};
                ++live_;
                return;
            }
            if (s.state == state_gap && !gap) gap = &s;
        }
    }

    // Takes the object's entry out when its partner is `partner`; true if so.
    bool erase_if_paired_with(const object* o, const object* partner) {
        slot* s = find_slot(o);
        if (!s || s->partner != partner) return false;
        *s = slot{nullptr, nullptr, state_gap};
        --live_;
        return true;
    }

    std::size_t size() const { return live_; }

    // The pairs in the order of the objects' addresses, as an ordered map
    // lists them.
    std::vector<std::pair<object*, object*>> sorted_pairs() const {
        std::vector<std::pair<object*, object*>> pairs;
        pairs.reserve(live_);
        for (const slot& s : slots_)
            if (s.state == state_used) pairs.emplace_back(s.key, s.partner);
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b) { return std::less<const object*>()(a.first, b.first); });
        return pairs;
    }

    // Empties the table and gives its memory back.
    void clear() {
        std::vector<slot>().swap(slots_);
        filled_ = 0;
        live_ = 0;
    }

private:
    static constexpr std::uint8_t state_empty = 0;
    static constexpr std::uint8_t state_used = 1;
    static constexpr std::uint8_t state_gap = 2;
    static constexpr std::size_t first_size = 64;

    struct slot {
        object* key = nullptr;
        object* partner = nullptr;
        std::uint8_t state = state_empty;
    };

    // Objects lie at addresses a multiple of their alignment apart: the
    // multiplication spreads them over the whole table.
    std::size_t home(const object* o) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    slot* find_slot(const object* o) {
        if (slots_.empty() || !o) return nullptr;
        for (std::size_t i = home(o); slots_[i].state != state_empty; i = next(i))
            if (slots_[i].state == state_used && slots_[i].key == o) return &slots_[i];
        return nullptr;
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
            if (s.state == state_used) assign(s.key, s.partner);
    }

    std::vector<slot> slots_;
    std::size_t filled_ = 0;  // used slots and gaps
    std::size_t live_ = 0;    // used slots
};

}  // namespace opf
