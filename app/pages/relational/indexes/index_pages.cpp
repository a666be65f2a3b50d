#include "index_pages.h"

#include "framework/prop_sheet.h"
#include "index_general_page.h"
#include "index_member_page.h"
#include "index_members_page.h"

namespace qm::pages {

void registerIndexPages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("CPPIndexGeneral", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return indexes::indexGeneralForm(spec.dialogId).empty() ? nullptr
                                                                : new indexes::CPPIndexGeneral(sheet, spec.dialogId);
    });
    registerPageClass("CnubixIndexMembersPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return indexes::indexMembersForm(spec.dialogId).empty()
                   ? nullptr
                   : new indexes::CnubixIndexMembersPP(sheet, spec.dialogId);
    });
    registerPageClass("CPPIndexMember", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return indexes::indexMemberForm(spec.dialogId).empty() ? nullptr
                                                               : new indexes::CPPIndexMember(sheet, spec.dialogId);
    });
}

}  // namespace qm::pages
