#include "object_type_pages.h"

#include "cluster_pages.h"
#include "framework/prop_sheet.h"
#include "synonym_page.h"
#include "type_page.h"

namespace qm::pages {

void registerObjectTypePages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CnubixSynonymPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return synonymForm(spec.dialogId).empty() ? nullptr : new CnubixSynonymPP(sheet, spec.dialogId, spec.caption);
    });
    registerPageClass("CnubixOracleClusterPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixOracleClusterPP(sheet);
    });
    registerPageClass("CnubixOracleClusterIndexPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixOracleClusterIndexPP(sheet);
    });
    registerPageClass("CnubixOracleClusterColumnPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixOracleClusterColumnPP(sheet);
    });
    registerPageClass("CPPType", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return typeForm(spec.dialogId).empty() ? nullptr : new CPPType(sheet, spec.dialogId);
    });
}

}  // namespace qm::pages
