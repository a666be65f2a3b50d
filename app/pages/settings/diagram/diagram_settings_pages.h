#pragma once
// The settings pages of diagrams and diagram templates (Diagram, relation
// display options, Header, Grid) and the Graphics page of drawables and
// graphics templates, registered with the property sheet by the class names
// its page plan uses, and the task panel's "Diagram Properties",
// which shows the active diagram's pages in the Property Browser.

namespace qm::pages::settings {

void registerDiagramSettingsPages();

}  // namespace qm::pages::settings
