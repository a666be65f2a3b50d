#pragma once
// The process-wide table of datatypes: code, value class, display name and
// factory. The framework registers its own codes at initialisation; the
// domain library adds its codes the same way.

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace opf {

class abstract_property;

class datatype_registry {
public:
    using factory = std::function<abstract_property*()>;

    static datatype_registry& instance();

    // A code already registered keeps its first registration. Code 0 is
    // reserved (see create) and cannot be registered.
    void add(std::uint32_t code, const std::type_info& value_class, factory make, std::string name);

    // A new value with the initial value of the code; null for an unknown code.
    // Code 0 answers a new property<std::uint32_t>: that value class (the meta
    // attribute "Property Class") has no datatype of its own, so records
    // written for it carry code 0 and must read back as it.
    abstract_property* create(std::uint32_t code) const;
    // The lowest code whose value class is the value's dynamic class; 0 if
    // none (so 0 for property<std::uint32_t>).
    std::uint32_t code_of(const abstract_property& value) const;
    // Whether a record can carry the value with the code `code_of` gives:
    // its class has a datatype, or it is property<std::uint32_t>, carried
    // with code 0. A value of any other class could not be read back.
    bool has_record_form(const abstract_property& value) const;
    // The registered name; empty for an unknown code.
    const std::string& name_of(std::uint32_t code) const;
    bool contains(std::uint32_t code) const;
    // Registered codes in ascending order.
    std::vector<std::uint32_t> codes() const;

private:
    datatype_registry() = default;
    struct entry;
    struct impl;
    impl& data() const;
};

// Registers the framework's eleven datatypes in their order: Boolean, Vector,
// Short, Integer, Long, String, Double, Object Reference, Long Long, Model Id,
// Id Map. Idempotent.
void register_framework_datatypes();

}  // namespace opf
