#include "contents_pages.h"

#include "framework/prop_sheet.h"
#include "perspective_page.h"

namespace qm::pages::settings {

void registerContentsSettingsPages() {
    registerPageClass("CPPDisplayedContents", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPDisplayedContents(sheet);
    });
}

}  // namespace qm::pages::settings
