#pragma once
// Meta attributes: flags and settings that meta types, meta properties and
// compositions carry, addressed by numeric id. The registry holds every
// attribute the framework and the domain declare.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "opf/property.h"

namespace opf {

class binary_input;
class binary_output;

class meta_attribute {
public:
    meta_attribute(std::uint32_t id, std::string name, property_ptr default_value, bool inherited);

    std::uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    // The value given when the attribute is reset to its default; may be null.
    const abstract_property* default_value() const { return default_value_.get(); }
    // When true, a meta thing without its own value takes its bases' value.
    bool is_inherited() const { return inherited_; }

    // Binary record: id, name, inherited flag, then the default value if any.
    void write(binary_output& out) const;
    // Answers null when the record is truncated or names an unknown datatype.
    static std::unique_ptr<meta_attribute> read(binary_input& in);

private:
    std::uint32_t id_;
    std::string name_;
    property_ptr default_value_;
    bool inherited_;
};

// Ids of the framework's own meta attributes.
namespace meta_attr {
inline constexpr std::uint32_t name = 0;
inline constexpr std::uint32_t definition = 1;
inline constexpr std::uint32_t property_class = 2;
inline constexpr std::uint32_t generic_object = 3;
inline constexpr std::uint32_t internal = 4;
inline constexpr std::uint32_t non_persistent = 5;
inline constexpr std::uint32_t property_not_inheritable = 6;
inline constexpr std::uint32_t property_default_value = 7;
inline constexpr std::uint32_t property_default_value_choices = 8;
inline constexpr std::uint32_t property_must_exist = 9;
inline constexpr std::uint32_t copy_referenced_object = 10;
inline constexpr std::uint32_t alternative_name = 11;
inline constexpr std::uint32_t skip_in_transaction_summary = 12;
inline constexpr std::uint32_t skip_in_transaction_summary_unless_local = 13;
inline constexpr std::uint32_t skip_in_compare = 14;
inline constexpr std::uint32_t deprecated = 15;
inline constexpr std::uint32_t use_in_compare_if_incomplete = 16;
inline constexpr std::uint32_t multiline_property = 17;
inline constexpr std::uint32_t skip_in_compare_other = 19;
}  // namespace meta_attr

// The process-wide registry of meta attributes, ordered by id.
class meta_attribute_registry {
public:
    static meta_attribute_registry& instance();

    // Refuses (answers null) an id that is already registered.
    meta_attribute* add(std::uint32_t id, const std::string& name, bool inherited);
    meta_attribute* add(std::uint32_t id, const std::string& name, const abstract_property& default_value,
                        bool inherited);
    meta_attribute* find(std::uint32_t id) const;
    // Appends the registered ids in ascending order.
    void ids(std::vector<std::uint32_t>& out) const;
    // True when the attribute is registered and inherited.
    bool is_inherited(std::uint32_t id) const;

private:
    meta_attribute_registry() = default;
    meta_attribute* insert(std::unique_ptr<meta_attribute> attribute);
    std::map<std::uint32_t, std::unique_ptr<meta_attribute>> attributes_;
};

}  // namespace opf
