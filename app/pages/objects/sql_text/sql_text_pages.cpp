#include "sql_text_pages.h"

#include "framework/prop_sheet.h"
#include "sql_text_page.h"

namespace qm::pages {

void registerSqlTextPages() {
    registerPageClass("CnubixSQLTextPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return spec.propertyId != 0 ? new CnubixSQLTextPP(sheet, spec.propertyId, spec.caption) : nullptr;
    });
}

}  // namespace qm::pages
