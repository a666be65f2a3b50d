#pragma once
// The settings pages of what diagrams display and of the model's subsets,
// registered with the property sheet by the class names its page plan uses.

namespace qm::pages::settings {

void registerContentsSettingsPages();

}  // namespace qm::pages::settings
