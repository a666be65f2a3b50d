#include "constraint_pages.h"

#include "constraints/check_constraint_forms.h"
#include "constraints/check_constraint_page.h"
#include "constraints/rule_param_pages.h"
#include "framework/prop_sheet.h"

namespace qm::pages {

void registerConstraintPages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CnubixCheckConstraintPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return check_form::checkConstraintForm(spec.dialogId).empty() ? nullptr
                                                                      : new CnubixCheckConstraintPP(sheet, spec.dialogId);
    });
    registerPageClass("CPPFunctionParam", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return paramForm(spec.dialogId).empty() ? nullptr : new CPPFunctionParam(sheet, spec.dialogId);
    });
    registerPageClass("CPPPSQLRule",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CPPPSQLRule(sheet); });
}

}  // namespace qm::pages
