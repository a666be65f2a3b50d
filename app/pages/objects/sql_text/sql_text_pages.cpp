#include "sql_text_pages.h"

#include "framework/prop_sheet.h"
#include "script_page.h"
#include "sql_text_page.h"

namespace qm::pages {

void registerSqlTextPages() {
    registerPageClass("CnubixSQLTextPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        if (spec.propertyId == 0) return nullptr;
        return new CnubixSQLTextPP(sheet, spec.propertyId, spec.caption,
                                   spec.dialogId == sql_text_page::xmlSchemaCollection ? spec.dialogId : 235);
    });
    registerPageClass("CnubixScriptPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixScriptPP(sheet);
    });
}

}  // namespace qm::pages
