#pragma once
// The model's own pages, registered with the property sheet by the class
// names its page plan uses.

namespace qm::pages {

void registerModelSettingsPages();

}  // namespace qm::pages
