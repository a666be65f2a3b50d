#pragma once
// The pages of synonyms, Oracle clusters (with their indexes and columns)
// and user-defined types, registered with the property sheet by the class
// names its page plan uses.

namespace qm::pages {

void registerObjectTypePages();

}  // namespace qm::pages
