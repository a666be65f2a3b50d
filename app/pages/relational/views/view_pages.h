#pragma once
// The pages of views and the SQL editor pages, registered with the
// property sheet by the class names its page plan uses.

namespace qm::pages {

void registerViewPages();

}  // namespace qm::pages
