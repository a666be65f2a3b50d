#pragma once
// Which properties a function, procedure or parameter may have, and the rule
// tables that take away what stops applying when the routine's type,
// language or options change.

#include <cstdint>
#include <string>

#include "tables/property_dependency.h"

namespace opf {
class object;
}

namespace nbx::database_objects::routine_rules {

// What functions and procedures share (language, path, collection, ASU time, failures).
bool sharedAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// Functions (18): the shared rule and the DB2 z/OS function type.
bool functionAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// Procedures (17): the shared rule and the DB2 z/OS procedure type.
bool procedureAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// Parameters (241).
bool paramAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

const NBXPropertyDependency::rule_table& sharedRules();
const NBXPropertyDependency::rule_table& functionRules();
const NBXPropertyDependency::rule_table& procedureRules();

// The completeness checks of functions and procedures; with a message every
// reason is appended, without one the first failure answers.
bool functionComplete(const opf::object* o, std::string* message);
bool procedureComplete(const opf::object* o, std::string* message);

}  // namespace nbx::database_objects::routine_rules
