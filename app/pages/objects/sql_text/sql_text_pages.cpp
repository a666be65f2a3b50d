#include "sql_text_pages.h"

#include "framework/prop_sheet.h"
#include "script_page.h"
#include "sql_text_page.h"

namespace qm::pages {

void registerSqlTextPages() {
    registerPageClass("CnubixSQLTextPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return spec.propertyId != 0 ? new CnubixSQLTextPP(sheet, spec.propertyId, spec.caption) : nullptr;
    });
    registerPageClass("CnubixScriptPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixScriptPP(sheet);
    });
}

}  // namespace qm::pages
