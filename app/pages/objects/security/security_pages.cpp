#include "security_pages.h"

#include "framework/prop_sheet.h"
#include "role_page.h"
#include "schema_page.h"
#include "user_privs_page.h"

namespace qm::pages {

void registerSecurityPages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CPPRole", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return roleForm(spec.dialogId).empty() ? nullptr : new CPPRole(sheet, spec.dialogId);
    });
    registerPageClass("CPPUserPrivs", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPUserPrivs(sheet);
    });
    registerPageClass("CPPSchema", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return schemaForm(spec.dialogId).empty() ? nullptr : new CPPSchema(sheet, spec.dialogId);
    });
}

}  // namespace qm::pages
