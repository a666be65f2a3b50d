#include "relation_pages.h"

#include "framework/prop_sheet.h"
#include "relation_general_page.h"
#include "relation_integrity_page.h"
#include "relation_migrate_page.h"

namespace qm::pages {

void registerRelationPages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CnubixRelationGeneralPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return relations::relationGeneralForm(spec.dialogId).empty()
                   ? nullptr
                   : new relations::CnubixRelationGeneralPP(sheet, spec.dialogId);
    });
    registerPageClass("CnubixRelationIntegrityPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return relations::relationIntegrityForm(spec.dialogId).empty()
                   ? nullptr
                   : new relations::CnubixRelationIntegrityPP(sheet, spec.dialogId);
    });
    registerPageClass("CnubixRelationMigratePP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new relations::CnubixRelationMigratePP(sheet);
    });
}

}  // namespace qm::pages
