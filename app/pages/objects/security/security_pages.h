#pragma once
// The pages of users, roles, their privileges and schemas, registered with
// the property sheet by the program at start-up.

namespace qm::pages {

void registerSecurityPages();

}  // namespace qm::pages
