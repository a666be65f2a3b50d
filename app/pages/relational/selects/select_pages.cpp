#include "select_pages.h"

#include "framework/prop_sheet.h"
#include "select_column_page.h"
#include "select_columns_page.h"
#include "select_expression_page.h"
#include "select_from_page.h"
#include "select_from_relation_page.h"

namespace qm::pages {

void registerSelectPages() {
    registerPageClass("CnubixSelectColumnsPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixSelectColumnsPP(sheet);
    });
    registerPageClass("CnubixSelectColumnPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixSelectColumnPP(sheet);
    });
    registerPageClass("CnubixSelectFromPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixSelectFromPP(sheet);
    });
    registerPageClass("CnubixSelectFromRelationPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixSelectFromRelationPP(sheet);
    });
    registerPageClass("CnubixTableExpressionPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixTableExpressionPP(sheet);
    });
    // The plan names the clause (or expression column) a page edits as its child type.
    registerPageClass("CnubixSelectExpressionPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return spec.childType != 0 ? new CnubixSelectExpressionPP(sheet, spec.childType, spec.caption) : nullptr;
    });
}

}  // namespace qm::pages
