#include "grid_pages.h"

#include "framework/page_ids.h"
#include "children_page.h"
#include "framework/prop_sheet.h"
#include "image_pages.h"
#include "name_only_page.h"
#include "physical_props_page.h"
#include "reset_page.h"
#include "revisions_page.h"
#include "rich_text_page.h"
#include "used_by_page.h"
#include "user_defined_property_page.h"

namespace qm::pages::grids {

void registerGridPages() {
    registerPageClass("CPPRevisions", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPRevisions(sheet);
    });
    // The definition and the note of an object as formatted text; without a
    // property, on its own template, the page of diagram notes.
    registerPageClass("CPPRTFText", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        if (spec.propertyId == 0 && spec.dialogId == richText::noteTemplate)
            return new CPPRTFText(sheet, 0, spec.caption, spec.dialogId);
        if (spec.propertyId != property::definition && spec.propertyId != property::note) return nullptr;
        return new CPPRTFText(sheet, spec.propertyId, spec.caption, spec.dialogId);
    });
    registerPageClass("CPPUsedBy", [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPUsedBy(sheet); });
    registerPageClass("CPPMySQLTablePhysical",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPMySQLTablePhysical(sheet); });
    registerPageClass("ResetPropertiesPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new ResetPropertiesPP(sheet); });
    registerPageClass("CObjectChildrenPropsPP", [](CnubixPropSheet* sheet, const PageSpec& spec) {
        return new CObjectChildrenPropsPP(sheet, spec.ownerType, spec.childType);
    });
    registerPageClass("CPPNote", [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPNote(sheet); });
    registerPageClass("CPPNameOnly", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CPPNameOnly(sheet, spec.caption);
    });
    registerPageClass("CPPNewStyle", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        if (spec.dialogId != CPPStorageGroup::dialog) return nullptr;
        return new CPPStorageGroup(sheet);
    });
    registerPageClass("CPPImageDrawable",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPImageDrawable(sheet); });
    registerPageClass("CPPUserDefIcon",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPUserDefIcon(sheet); });
    registerPageClass("UDPScratchPP", [](CnubixPropSheet* sheet, const PageSpec&) { return new UDPScratchPP(sheet); });
}

}  // namespace qm::pages::grids
