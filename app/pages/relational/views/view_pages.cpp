#include "view_pages.h"

#include "framework/prop_sheet.h"
#include "mview_page.h"
#include "sql_page.h"
#include "view_column_page.h"
#include "view_page.h"

namespace qm::pages {

void registerViewPages() {
    registerPageClass("CnubixSQLPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CnubixSQLPP(sheet); });
    registerPageClass("CnubixViewColumnPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixViewColumnPP(sheet);
    });
    registerPageClass("CPPMView", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CPPMView(sheet, spec.dialogId, spec.caption);
    });
    registerPageClass("CnubixViewPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CnubixViewPP(sheet, spec.dialogId);
    });
}

}  // namespace qm::pages
