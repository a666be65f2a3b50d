#include "view_pages.h"

#include "framework/prop_sheet.h"
#include "mview_log_page.h"
#include "mview_page.h"
#include "mview_refresh_page.h"
#include "selects_grid_binding.h"
#include "sql_page.h"
#include "view_column_page.h"
#include "view_page.h"

namespace qm::pages {

void registerViewPages() {
    // The selects grid of the templates the engine binds.
    registerSelectsGridBinding();
    registerPageClass("CnubixSQLPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CnubixSQLPP(sheet); });
    registerPageClass("CnubixViewColumnPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixViewColumnPP(sheet);
    });
    registerPageClass("CPPMView", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CPPMView(sheet, spec.dialogId, spec.caption);
    });
    registerPageClass("CPPMViewRefresh",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CPPMViewRefresh(sheet); });
    registerPageClass("CPPMViewLog",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CPPMViewLog(sheet); });
    registerPageClass("CnubixViewPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CnubixViewPP(sheet, spec.dialogId);
    });
}

}  // namespace qm::pages
