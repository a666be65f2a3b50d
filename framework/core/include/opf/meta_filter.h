#pragma once
// Meta filters: predicates over meta types, meta properties and compositions,
// built from tests of meta attribute values combined with or, and and not.
// The three combining functions are spelled `either` (or), `both` (and) and
// `negate` (not), since `or`, `and` and `not` are C++ keywords; every library
// uses these three names.

#include <cstdint>
#include <memory>

#include "opf/property.h"

namespace opf {

class meta_object;
class meta_property;
class meta_composition;

// One attribute test: the attribute `id` must be found and equal `value`.
// For meta properties, `check_owner` also tries the meta type that holds the
// property when the property itself does not pass.
struct attribute_value_pair {
    attribute_value_pair() = default;
    attribute_value_pair(std::uint32_t id, abstract_property* value, bool check_owner)
        : id(id), value(value), check_owner(check_owner) {}
    attribute_value_pair(std::uint32_t id, const abstract_property& value, bool check_owner = false)
        : id(id), value(value.clone()), check_owner(check_owner) {}

    std::uint32_t id = 0;
    std::unique_ptr<abstract_property> value;  // owned
    bool check_owner = false;
};

class meta_filter {
public:
    meta_filter() = default;
    meta_filter(const meta_filter&) = delete;
    meta_filter& operator=(const meta_filter&) = delete;
    virtual ~meta_filter() = default;

    virtual bool evaluate(const meta_composition& composition) const = 0;
    virtual bool evaluate(const meta_property& property) const = 0;
    virtual bool evaluate(const meta_object& meta) const = 0;
};

using meta_filter_ptr = std::unique_ptr<meta_filter>;

// True for user-defined meta types, properties and compositions.
class user_defined_meta_filter : public meta_filter {
public:
    bool evaluate(const meta_composition& composition) const override;
    bool evaluate(const meta_property& property) const override;
    bool evaluate(const meta_object& meta) const override;
};

// A leaf: the attribute test. Takes ownership of the pair.
meta_filter_ptr factor(std::unique_ptr<attribute_value_pair> pair);
meta_filter_ptr factor(std::uint32_t id, const abstract_property& value, bool check_owner = false);
// Or: true if `left` is true, else the value of `right` (evaluated only then).
meta_filter_ptr either(meta_filter_ptr left, meta_filter_ptr right);
// And: false if `left` is false, else the value of `right`.
meta_filter_ptr both(meta_filter_ptr left, meta_filter_ptr right);
// Not.
meta_filter_ptr negate(meta_filter_ptr operand);

}  // namespace opf
