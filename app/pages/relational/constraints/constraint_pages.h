#pragma once

namespace qm::pages {

// Registers the pages of check constraints and their templates, of
// routine parameters and of PostgreSQL rules with the property sheet.
void registerConstraintPages();

}  // namespace qm::pages
