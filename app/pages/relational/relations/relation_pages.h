#pragma once
// The pages of relations (general, integrity, foreign-key migration),
// registered with the property sheet by the class names its page plan uses.

namespace qm::pages {

void registerRelationPages();

}  // namespace qm::pages
