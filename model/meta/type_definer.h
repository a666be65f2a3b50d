#pragma once
// The one interpreter of the type definitions. A definition function names its
// type and then hands over, step by step in its own order, what the type gets:
// bases, abstract flag, class attributes, hooks, child types, kind-of ids,
// properties with their attributes and local overrides. Most of a definition
// is data (tables of property rows); the steps stay calls so that a
// definition may interleave them the way its type needs (hooks between child
// types, a base added after the attributes).
//
// Every step checks what the framework answers. A slip in the data (a
// property declared twice, an override of a property no base has, a child
// type or hook refused, an unknown attribute or type id) is a definition
// fault: builds with assertions stop with an exception that names the type and
// the step; optimised builds log it and go on with the rest of the meta model.

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hooks/editing/deep_inh.h"
#include "opf/property.h"

namespace opf {
class meta_base;
class meta_object;
class meta_property;
class semantic;
}  // namespace opf

namespace nbx::definitions {

// Makes a default value of a datatype a plain number or text cannot give
// (vectors, domain values).
using value_factory = std::unique_ptr<opf::abstract_property> (*)();

// One meta attribute value, in the compact form of the definitions.
struct attribute_setting {
    enum class form : std::uint8_t {
        boolean,       // +N / -N
        short_int,     // N=value stored as a short
        integer,       // N=value stored as an int
        unsigned_int,  // N=value stored as an unsigned int (meta type ids)
        text,          // N="text"
        only_in,       // "only N": restricted to the database family of first-version attribute N
        default_value  // attribute 7, converted to the property's own datatype
    };
    std::uint32_t id = 0;
    form kind = form::boolean;
    std::int64_t number = 0;
    double real = 0;
    const char* text = nullptr;
    value_factory make = nullptr;
    bool is_real = false;
};

// +N
constexpr attribute_setting on(std::uint32_t id) { return {id, attribute_setting::form::boolean, 1}; }
// -N
constexpr attribute_setting off(std::uint32_t id) { return {id, attribute_setting::form::boolean, 0}; }
constexpr attribute_setting short_value(std::uint32_t id, std::int16_t v) {
    return {id, attribute_setting::form::short_int, v};
}
constexpr attribute_setting int_value(std::uint32_t id, std::int32_t v) {
    return {id, attribute_setting::form::integer, v};
}
// A meta type id or another unsigned number (1011, 1012, 1013, 1044).
constexpr attribute_setting type_value(std::uint32_t id, std::uint32_t v) {
    return {id, attribute_setting::form::unsigned_int, v};
}
constexpr attribute_setting text_value(std::uint32_t id, const char* v) {
    return {id, attribute_setting::form::text, 0, 0, v};
}
// Restricts a property or child type to one database family
// (restrictMetaPropertyToDatabase), in its place among the attributes.
constexpr attribute_setting only_in(std::uint32_t version_attribute) {
    return {version_attribute, attribute_setting::form::only_in};
}

// Attribute 7 "Property Default Value": a number, flag, real or text that is
// converted to the property's datatype, or a value made by a function.
constexpr attribute_setting default_number(std::int64_t v) { return {7, attribute_setting::form::default_value, v}; }
constexpr attribute_setting default_flag(bool v) { return {7, attribute_setting::form::default_value, v ? 1 : 0}; }
constexpr attribute_setting default_real(double v) {
    return {7, attribute_setting::form::default_value, 0, v, nullptr, nullptr, true};
}
constexpr attribute_setting default_text(const char* v) { return {7, attribute_setting::form::default_value, 0, 0, v}; }
constexpr attribute_setting default_made_by(value_factory make) {
    return {7, attribute_setting::form::default_value, 0, 0, nullptr, make};
}

using attribute_list = std::initializer_list<attribute_setting>;

// A property a definition adds, with its attributes in the order set.
struct property_row {
    std::uint32_t id;
    const char* name;
    std::uint32_t datatype;
    const char* help;
    attribute_list attributes = {};
};

// A local override of an inherited property (or, with properties_as_found,
// attributes set on a property the type has already).
struct override_row {
    std::uint32_t id;
    attribute_list attributes = {};
};

// A child type with the attributes of its containment rule.
struct child_row {
    std::uint32_t type;
    attribute_list attributes = {};
};

// What happens to a definition fault. The default handler throws
// std::logic_error in builds with assertions and logs otherwise.
using definition_fault_handler = std::function<void(const std::string& fault)>;
// Installs a handler (an empty one restores the default); answers the one
// installed before.
definition_fault_handler setDefinitionFaultHandler(definition_fault_handler handler);

class type_definer {
public:
    // Fetches the type from the application meta model.
    explicit type_definer(std::uint32_t type_id);

    opf::meta_object* type() const { return type_; }

    type_definer& abstract();
    type_definer& bases(std::initializer_list<std::uint32_t> base_ids);
    type_definer& attributes(attribute_list settings);
    // restrictMetaClassToDatabase with the version attribute.
    type_definer& only_in(std::uint32_t version_attribute);

    // One new hook of each class, default-constructed, attached in order.
    // Each is owned through the base class from the start: a std::unique_ptr
    // of each of the hundreds of hook classes (what std::make_unique<Hook>
    // makes) was three quarters of what compiling the definitions cost.
    template <class... Hooks>
    type_definer& hooks() {
        (attach(std::unique_ptr<opf::semantic>(new Hooks()), typeid(Hooks).name()), ...);
        return *this;
    }
    // One hook made with the arguments (a generic hook with its property ids).
    template <class Hook, class... Arguments>
    type_definer& hook(Arguments&&... arguments) {
        attach(std::unique_ptr<opf::semantic>(new Hook(std::forward<Arguments>(arguments)...)), typeid(Hook).name());
        return *this;
    }
    // NSPropertyReadOnly for the listed properties.
    type_definer& read_only(std::initializer_list<std::uint32_t> property_ids);
    // addDeleteVecPropIfEmptySemantic with the listed properties.
    type_definer& delete_if_empty(std::initializer_list<std::uint32_t> property_ids);
    // The six deep-inheritance hooks, each with its own copy of the entries, in
    // the order post replace, post add, pre replace, pre cancel, update, validate.
    type_definer& deep_inheritance(std::initializer_list<editing::NBXDeepInhEntry> entries);

    type_definer& children(std::initializer_list<child_row> rows);
    type_definer& kinds(std::initializer_list<std::uint32_t> type_ids);
    type_definer& properties(std::initializer_list<property_row> rows);
    type_definer& overrides(std::initializer_list<override_row> rows);
    // Overrides made only where the type has the property through a base; a
    // type without it is left as it is (no fault).
    type_definer& overrides_if_inherited(std::initializer_list<override_row> rows);
    // Attributes set on properties the type already has (Generic Object gives
    // the framework's Name and Definition theirs).
    type_definer& properties_as_found(std::initializer_list<override_row> rows);

private:
    void attach(std::unique_ptr<opf::semantic> hook, const char* hook_class);
    void apply(opf::meta_base& element, const attribute_setting& setting, std::uint32_t datatype,
               const std::string& where);
    void apply_all(opf::meta_property& property, attribute_list settings, const std::string& where);
    void fault(const std::string& what) const;

    std::uint32_t type_id_;
    opf::meta_object* type_ = nullptr;
};

}  // namespace nbx::definitions
