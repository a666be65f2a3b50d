#pragma once
// The storage pages' classes, registered with the property sheet: the sheet
// makes them where its page plan names them.

namespace qm::pages::storage {

void registerStoragePages();

}  // namespace qm::pages::storage
