#include "trigger_pages.h"

#include "framework/prop_sheet.h"
#include "trigger_body_page.h"
#include "trigger_page.h"

namespace qm::pages {

void registerTriggerPages() {
    // PostgreSQL's and DB2's forms, SQL Server's form of a table's or view's
    // trigger and the form of every database without one of its own are
    // built; SQL Server's database triggers are left out, as an unbuilt
    // class is.
    registerPageClass("CPPTrigger", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        const bool built =
            spec.dialogId == 1741 || spec.dialogId == 233 || spec.dialogId == 1497 || spec.dialogId == 1722;
        return built ? new triggers::CPPTrigger(sheet, spec.dialogId) : nullptr;
    });
    registerPageClass("CnubixTriggerBodyPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        if (spec.propertyId == triggers::triggerBody.generatedText)
            return new triggers::CnubixTriggerBodyPP(sheet, spec.caption, triggers::triggerBody);
        if (spec.propertyId == triggers::ruleCommand.generatedText)
            return new triggers::CnubixTriggerBodyPP(sheet, spec.caption, triggers::ruleCommand);
        return nullptr;
    });
}

}  // namespace qm::pages
