#pragma once
// The dependency rules of Types (55), of datatype users (102) and the rule
// that keeps a table Type's Type Table child: built on first use.

#include "tables/property_dependency.h"

namespace nbx::database_objects {

// Rules of Types: what a kind, supertype, datatype or "Generate As" change
// allows of the dependent properties.
const NBXPropertyDependency::rule_table& typeRules();
// Rules of datatype users: what a datatype or REF change allows.
const NBXPropertyDependency::rule_table& typeUserRules();

// A Type that resolves to a table Type keeps one Type Table child; any other
// loses it.
class check_for_sub_table_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* type, std::uint32_t trigger) const override;
};

}  // namespace nbx::database_objects
