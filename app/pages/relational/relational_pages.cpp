#include "relational_pages.h"

#include "attribute_page.h"
#include "column_page.h"
#include "framework/prop_sheet.h"
#include "key_page.h"
#include "not_null_page.h"
#include "table_page.h"

namespace qm::pages {

void registerRelationalPages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CPPTable", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return tableForm(spec.dialogId).empty() ? nullptr : new CPPTable(sheet, spec.dialogId);
    });
    registerPageClass("CPPColumn", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return columnForm(spec.dialogId).empty() ? nullptr : new CPPColumn(sheet, spec.dialogId);
    });
    registerPageClass("CPPNotNullConstraint", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPNotNullConstraint(sheet);
    });
    registerPageClass("CnubixKeyPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return keyForm(spec.dialogId).empty() ? nullptr : new CnubixKeyPP(sheet, spec.dialogId);
    });
    registerPageClass("CPPAttribute",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CPPAttribute(sheet); });
}

}  // namespace qm::pages
