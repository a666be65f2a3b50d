#pragma once
// Registers the SQL text page and the script page with the property sheet.

namespace qm::pages {

void registerSqlTextPages();

}  // namespace qm::pages
