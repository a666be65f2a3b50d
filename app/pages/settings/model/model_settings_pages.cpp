#include "model_settings_pages.h"

#include "diagram_theme_page.h"
#include "framework/prop_sheet.h"
#include "model_database_page.h"
#include "model_general_page.h"
#include "model_naming_page.h"
#include "model_notation_page.h"
#include "theme_picker_page.h"

namespace qm::pages {

void registerModelSettingsPages() {
    registerPageClass("CnubixModelGeneralPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixModelGeneralPP(sheet);
    });
    registerPageClass("CnubixModelNamingPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixModelNamingPP(sheet);
    });
    registerPageClass("CnubixModelDatabasePP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixModelDatabasePP(sheet);
    });
    registerPageClass("CnubixModelNotationPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixModelNotationPP(sheet);
    });
    registerPageClass("CPPDiagramTheme", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPDiagramTheme(sheet);
    });
    registerPageClass("CnubixDiagramThemePickerPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixDiagramThemePickerPP(sheet);
    });
}

}  // namespace qm::pages
