#include "contents_pages.h"

#include "framework/prop_sheet.h"
#include "category_page.h"
#include "explorer_list_page.h"
#include "model_subset_page.h"
#include "perspective_page.h"

namespace qm::pages::settings {

void registerContentsSettingsPages() {
    registerPageClass("CPPDisplayedContents", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPDisplayedContents(sheet);
    });
    registerPageClass("CPPModelSubset", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPModelSubset(sheet);
    });
    registerPageClass("CPPSubcat", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPSubcat(sheet);
    });
    registerPageClass("CPPExplorerCat", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPExplorerCat(sheet);
    });
}

}  // namespace qm::pages::settings
