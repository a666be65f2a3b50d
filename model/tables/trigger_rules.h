#pragma once
// The rules of the trigger rule table: the update columns go with the last
// UPDATE event, and a constraint trigger is a row-level AFTER trigger.

#include <cstdint>

#include "tables/property_dependency.h"

namespace nbx::tables {

// When the trigger no longer fires on UPDATE, its 175 Update Columns go.
class remove_update_columns_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// A constraint trigger (1393 true) fires for each row (535 = 2); a refused
// set refuses the change.
class set_level_row_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// A constraint trigger (1393 true) fires after the change (169 = 2); a
// refused set refuses the change.
class set_type_after_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// Whether one of the trigger's 171 Triggering Event names is UPDATE in any
// letter case. The rule keeps the update columns while this holds: an event
// a user wrote as "update" still fires on updates, and deleting the columns
// would lose what the user chose (NBXTrigger::hasUpdateEvent, which decides
// what may be set, asks for the exact word).
bool triggerHasUpdateEvent(const opf::object* trigger);

}  // namespace nbx::tables
