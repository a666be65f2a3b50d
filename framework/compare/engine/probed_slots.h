#pragma once
// The array of slots the engine's flat tables share (node_table.h,
// partner_table.h): a full compare enters every node and pair and drops them
// all at the end, so a node-based map would allocate and free an entry each
// time and miss the cache on every step.
//
// A slot is empty, used, or a gap left by an erase; a walk goes from the
// key's home slot to the first empty one, so gaps keep it going. The table
// is rebuilt without gaps when used slots and gaps fill three quarters of
// it. A key may be entered more than once; the tables above decide whether
// they allow it.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace opf {

template <class Key, class Value>
class probed_slots {
public:
    struct slot {
        Key key{};
        std::uint8_t state = state_empty;
        Value value{};
        bool used() const { return state == state_used; }
    };

    // Enters the pair in a slot of its own.
    void insert(Key key, Value value) {
        if ((filled_ + 1) * 4 > slots_.size() * 3) rebuild(live_ * 2 > slots_.size() / 2 ? slots_.size() * 2 : 0);
        slot* gap = nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            slot& s = slots_[i];
            if (s.state == state_empty) {
                if (!gap) ++filled_;
                *(gap ? gap : &s) = slot{key, state_used, value};
                ++live_;
                return;
            }
            if (s.state == state_gap && !gap) gap = &s;
        }
    }

    // Calls `f` with each used slot of the key until it answers true; the
    // slot it stopped at, or null.
    template <class F>
    slot* find_if(const Key& key, F&& f) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = home(key); slots_[i].state != state_empty; i = next(i))
            if (slots_[i].used() && slots_[i].key == key && f(slots_[i])) return &slots_[i];
        return nullptr;
    }
    template <class F>
    const slot* find_if(const Key& key, F&& f) const {
        return const_cast<probed_slots*>(this)->find_if(key, [&](const slot& s) { return f(s); });
    }

    // Leaves a gap where the slot was.
    void drop(slot& s) {
        s = slot{Key{}, state_gap, Value{}};
        --live_;
    }

    std::size_t size() const { return live_; }
    const std::vector<slot>& slots() const { return slots_; }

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

    // Ids come in runs (node ids count up, object ids nearly so) and objects
    // lie a multiple of their alignment apart: the multiplication spreads
    // either over the whole table.
    static std::uint64_t bits(Key key) {
        if constexpr (std::is_pointer_v<Key>)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(key);
    }
    std::size_t home(Key key) const {
        return static_cast<std::size_t>((bits(key) * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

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
            if (s.used()) insert(s.key, s.value);
    }

    std::vector<slot> slots_;
    std::size_t filled_ = 0;  // used slots and gaps
    std::size_t live_ = 0;    // used slots
};

}  // namespace opf
