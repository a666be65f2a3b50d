#pragma once
// The pages of indexes (general, members) and of index members, registered
// with the property sheet by the class names its page plan uses.

namespace qm::pages {

void registerIndexPages();

}  // namespace qm::pages
