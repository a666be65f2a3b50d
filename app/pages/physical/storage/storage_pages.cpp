#include "storage_pages.h"

#include "framework/prop_sheet.h"
#include "logfile_group_page.h"
#include "sql_server_storage_pages.h"

namespace qm::pages::storage {

void registerStoragePages() {
    registerPageClass("CPPMySQLLogfileGroup",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPMySQLLogfileGroup(sheet); });
    registerPageClass("CPPSQSFilegroup",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSFilegroup(sheet); });
    registerPageClass("CPPSQSPartitionScheme",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSPartitionScheme(sheet); });
}

}  // namespace qm::pages::storage
