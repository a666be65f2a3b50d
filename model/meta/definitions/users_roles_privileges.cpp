// Type definitions of users, roles and privileges.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// User (193): not written yet.
void define_user() {}

// Role Template (333): not written yet.
void define_role_template() {}

// Role (10): not written yet.
void define_role() {}

// System Privilege (330): not written yet.
void define_system_privilege() {}

// Object Privilege (331): not written yet.
void define_object_privilege() {}

// Role Privilege (332): not written yet.
void define_role_privilege() {}

// User Template (335): not written yet.
void define_user_template() {}

}  // namespace nbx::definitions
