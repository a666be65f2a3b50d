#pragma once
// Look-ups by name compare the name with every candidate's: this compares
// with the stored name in place instead of copying it out (meta_base::name()
// answers a copy). Lists asked by name again and again (templates ask a type
// for its properties and child types by name for every object) keep an index
// of the names instead.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "meta/meta_property_inheritance.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace opf {

// item.name() == text.
inline bool meta_name_equals(const meta_base& item, std::string_view text) {
    const abstract_property* value = item.find_attribute(meta_attr::name);
    if (value == nullptr) return text == meta_base::no_name;
    if (const auto* stored = dynamic_cast<const string_property*>(value)) return stored->value() == text;
    return value->as_string() == text;
}

// The first item of a list with each name. A name is an attribute, found
// on the item, its bases or (for a child type) the child meta type, so the
// index is made again once any attribute anywhere changed after it was made
// (the count of such changes is never 0); the owner of the list resets it
// when the list itself changes.
//
// Templates ask a type by name for every property they read, so a look-up
// is an open-addressed table probed from a hash of the name's length and
// its first and last eight bytes: a string hash over every byte and the
// division of a node map's bucket were most of the look-up's cost. Names
// that share those bytes only probe further; a hit is always the whole name
// compared.
template <class T>
class meta_name_index {
public:
    T* find(const std::vector<T*>& items, const std::string& name) {
        const std::uint64_t attribute_changes = meta_attribute_changes::current();
        if (made_at_ != attribute_changes) {
            make(items);
            made_at_ = attribute_changes;
        }
        if (slots_.empty()) return nullptr;
        const std::uint32_t hash = hash_of(name);
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const slot& s = slots_[at];
            if (s.item == nullptr) return nullptr;
            if (s.hash == hash && s.name == name) return s.item;
        }
    }

    void reset() {
        slots_.clear();
        mask_ = 0;
        made_at_ = 0;
    }

private:
    struct slot {
        std::string name;
        T* item = nullptr;
        std::uint32_t hash = 0;
    };

    static std::uint32_t hash_of(std::string_view name) {
        const std::size_t n = name.size();
        const char* p = name.data();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (n >= 8) {
            std::memcpy(&head, p, 8);
            std::memcpy(&tail, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t h = 0;
            std::uint32_t t = 0;
            std::memcpy(&h, p, 4);
            std::memcpy(&t, p + n - 4, 4);
            head = h;
            tail = t;
        } else if (n > 0) {
            head = static_cast<unsigned char>(p[0]) |
                   (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
                   (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
        }
        std::uint64_t mixed =
            (head ^ ((tail << 29) | (tail >> 35)) ^ (static_cast<std::uint64_t>(n) << 56)) * 0x9E3779B97F4A7C15ull;
        mixed ^= mixed >> 29;
        return static_cast<std::uint32_t>(mixed * 0xBF58476D1CE4E5B9ull >> 32);
    }

    void make(const std::vector<T*>& items) {
        std::size_t size = 8;
        while (size < items.size() * 2) size *= 2;
        slots_.assign(size, slot{});
        mask_ = size - 1;
        for (T* item : items) {
            if (item == nullptr) continue;
            std::string name = item->name();
            const std::uint32_t hash = hash_of(name);
            std::size_t at = hash & mask_;
            // The first item with a name keeps it.
            while (slots_[at].item != nullptr && !(slots_[at].hash == hash && slots_[at].name == name))
                at = (at + 1) & mask_;
            if (slots_[at].item == nullptr) slots_[at] = slot{std::move(name), item, hash};
        }
    }

    std::vector<slot> slots_;
    std::size_t mask_ = 0;
    std::uint64_t made_at_ = 0;
};

}  // namespace opf
