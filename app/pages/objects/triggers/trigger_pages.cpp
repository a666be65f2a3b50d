#include "trigger_pages.h"

#include "framework/prop_sheet.h"
#include "trigger_body_page.h"
#include "trigger_page.h"

namespace qm::pages {

void registerTriggerPages() {
    // Every database's form: PostgreSQL's, DB2's, SQL Server's of a table's
    // or view's trigger and of a database or server trigger, and the form of
    // every database without one of its own.
    registerPageClass("CPPTrigger", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        switch (spec.dialogId) {
        case 233:
        case 1497:
        case 1498:
        case 1722:
        case 1741: return new triggers::CPPTrigger(sheet, spec.dialogId);
        default: return nullptr;
        }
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
