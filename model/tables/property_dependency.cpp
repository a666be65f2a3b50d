#include "tables/property_dependency.h"

#include "opf/object.h"

namespace nbx::NBXPropertyDependency {

bool rule::check(opf::object*, std::uint32_t, opf::object*) const { return true; }

void rule_table::add_rule(std::uint32_t trigger, std::unique_ptr<rule> r) {
    // A multimap puts an equal key after those already there.
    rules_.emplace(trigger, std::move(r));
}

bool rule_table::apply_rules(opf::object* o, std::uint32_t changed_property) const {
    if (o == nullptr || o->state() == opf::state_being_deleted) return true;
    const auto [first, last] = rules_.equal_range(changed_property);
    for (auto it = first; it != last; ++it)
        if (!it->second->apply(o, changed_property)) return false;
    return true;
}

bool rule_table::check_rules(opf::object* o, opf::object* new_template) const {
    for (const auto& [trigger, r] : rules_)
        if (!r->check(o, trigger, new_template)) return false;
    return true;
}

std::vector<const rule*> rule_table::rules_of(std::uint32_t trigger) const {
    std::vector<const rule*> found;
    const auto [first, last] = rules_.equal_range(trigger);
    for (auto it = first; it != last; ++it) found.push_back(it->second.get());
    return found;
}

std::vector<std::uint32_t> rule_table::triggers() const {
    std::vector<std::uint32_t> found;
    for (const auto& [trigger, r] : rules_)
        if (found.empty() || found.back() != trigger) found.push_back(trigger);
    return found;
}

// What the general rules do to the dependent property (allow or disallow
// it, mark it not inheritable) rests on the editability rules of the object
// services, which decide whether a property may be inherited. Until those
// exist the rules change nothing and let every change pass.

bool simple_dependency_rule::apply(opf::object*, std::uint32_t) const { return true; }

bool mutually_exclusive_bool_dependency_rule::apply(opf::object*, std::uint32_t) const { return true; }

bool prop_inheritable_from_domain_only::apply(opf::object*, std::uint32_t) const { return true; }

bool prop_inheritable_from_domain_only::check(opf::object*, std::uint32_t, opf::object*) const { return true; }

}  // namespace nbx::NBXPropertyDependency
