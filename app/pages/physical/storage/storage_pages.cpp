#include "storage_pages.h"

#include "framework/prop_sheet.h"
#include "logfile_group_page.h"

namespace qm::pages::storage {

void registerStoragePages() {
    registerPageClass("CPPMySQLLogfileGroup",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPMySQLLogfileGroup(sheet); });
}

}  // namespace qm::pages::storage
