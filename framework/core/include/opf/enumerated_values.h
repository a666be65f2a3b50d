#pragma once
// The values an enumerated property may hold. Many Short, Integer and Long
// properties hold a number whose meaning the domain fixes (a relation's
// Migrate Option 0 to 3): the domain library declares those numbers here for
// each meta type and property while it builds its meta model, and the
// readers of model files refuse a file whose value is none of them, instead
// of loading a number no part of the program knows what to do with.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace opf {

class abstract_property;

class enumerated_values {
public:
    void add(std::int32_t value);
    // O(1) for the small numbers enumerations use.
    bool holds(std::int64_t value) const {
        if (value >= 0 && value < small_limit) return ((small_ >> value) & 1u) != 0;
        for (const std::int32_t other : others_)
            if (other == value) return true;
        return false;
    }
    // Every value, in ascending order.
    std::vector<std::int32_t> values() const;
    // "0, 1, 2 or 3", in ascending order.
    std::string listed() const;

private:
    static constexpr std::int64_t small_limit = 64;
    std::uint64_t small_ = 0;           // a bit for each value from 0 to 63
    std::vector<std::int32_t> others_;  // the rest, rare
};

// Declares values the property holds on objects of the meta type: the
// values of several declarations for one pair add up. Called while the
// meta model is built, before any file is read.
void declare_enumerated_values(std::uint32_t type, std::uint32_t property_id, std::span<const std::int32_t> values);
// The values declared for the pair, or null when the property is no
// enumeration on the type (most properties).
const enumerated_values* find_enumerated_values(std::uint32_t type, std::uint32_t property_id);
// The number of a Short, Integer or Long value; false for a value of any
// other class.
bool enumerated_number(const abstract_property& value, std::int64_t& number);

}  // namespace opf
