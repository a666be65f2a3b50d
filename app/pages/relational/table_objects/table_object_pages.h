#pragma once
// The pages of the objects that hang off tables and columns (key members,
// defaults, valid values, comments) and the dialog that settles a
// foreign-key column conflict, registered by the program at start-up.

namespace qm::pages {

void registerTableObjectPages();

}  // namespace qm::pages
