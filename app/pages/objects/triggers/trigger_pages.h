#pragma once
// The trigger page, registered with the property sheet by the class name
// its page plan uses.

namespace qm::pages {

void registerTriggerPages();

}  // namespace qm::pages
