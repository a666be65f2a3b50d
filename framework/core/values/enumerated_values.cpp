#include "opf/enumerated_values.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "opf/number_text.h"
#include "opf/property.h"

namespace opf {
namespace {

// Filled while the meta model is built, read-only afterwards.
std::unordered_map<std::uint64_t, enumerated_values>& declared() {
    static std::unordered_map<std::uint64_t, enumerated_values> values;
    return values;
}

std::uint64_t key_of(std::uint32_t type, std::uint32_t property_id) {
    return (std::uint64_t{type} << 32) | property_id;
}

}  // namespace

void enumerated_values::add(std::int32_t value) {
    if (value >= 0 && value < small_limit) {
        small_ |= std::uint64_t{1} << value;
    } else if (std::find(others_.begin(), others_.end(), value) == others_.end()) {
        others_.insert(std::upper_bound(others_.begin(), others_.end(), value), value);
    }
}

std::vector<std::int32_t> enumerated_values::values() const {
    std::vector<std::int32_t> all;
    for (const std::int32_t v : others_)
        if (v < 0) all.push_back(v);
    for (std::int32_t v = 0; v < small_limit; ++v)
        if (holds(v)) all.push_back(v);
    for (const std::int32_t v : others_)
        if (v >= small_limit) all.push_back(v);
    return all;
}

std::string enumerated_values::listed() const {
    const std::vector<std::int32_t> all = values();
    std::string text;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) text += i + 1 == all.size() ? " or " : ", ";
        text += format_int(all[i]);
    }
    return text;
}

void declare_enumerated_values(std::uint32_t type, std::uint32_t property_id, std::span<const std::int32_t> values) {
    enumerated_values& held = declared()[key_of(type, property_id)];
    for (const std::int32_t v : values) held.add(v);
}

const enumerated_values* find_enumerated_values(std::uint32_t type, std::uint32_t property_id) {
    const auto& values = declared();
    const auto found = values.find(key_of(type, property_id));
    return found == values.end() ? nullptr : &found->second;
}

bool enumerated_number(const abstract_property& value, std::int64_t& number) {
    const std::type_info& kind = typeid(value);
    if (kind == typeid(short_property)) {
        number = static_cast<const short_property&>(value).value();
    } else if (kind == typeid(int_property)) {
        number = static_cast<const int_property&>(value).value();
    } else if (kind == typeid(long_property)) {
        number = static_cast<const long_property&>(value).value().v;
    } else {
        return false;
    }
    return true;
}

}  // namespace opf
