#pragma once
// The pages of sequences, procedures and functions, registered with the property sheet by the class
// names its page plan uses.

namespace qm::pages {

void registerRoutinePages();

}  // namespace qm::pages
