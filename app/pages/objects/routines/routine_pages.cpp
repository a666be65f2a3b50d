#include "routine_pages.h"

#include "framework/prop_sheet.h"
#include "procedure_page.h"
#include "sequence_page.h"

namespace qm::pages {

void registerRoutinePages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CnubixOracleSequencePP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return sequenceForm(spec.dialogId).empty() ? nullptr : new CnubixOracleSequencePP(sheet, spec.dialogId);
    });
    registerPageClass("CnubixProcedurePP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return procedureForm(spec.dialogId).empty() ? nullptr
                                                    : new CnubixProcedurePP(sheet, spec.dialogId, spec.caption);
    });
}

}  // namespace qm::pages
