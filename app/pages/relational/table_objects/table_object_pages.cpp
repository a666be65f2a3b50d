#include "table_object_pages.h"

#include "comment_page.h"
#include "default_page.h"
#include "fk_conflict_dialog.h"
#include "framework/prop_sheet.h"
#include "host/question_handlers.h"
#include "key_members_page.h"
#include "lob_storage_page.h"
#include "valid_value_pages.h"

namespace qm::pages {

void registerTableObjectPages() {
    registerPageClass("CnubixConstraintMembersPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixConstraintMembersPP(sheet);
    });
    registerPageClass("CPPDefaultDomain", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return defaultForm(spec.dialogId).empty() ? nullptr : new CPPDefaultDomain(sheet, spec.dialogId);
    });
    registerPageClass("CnubixLobStoragePP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixLobStoragePP(sheet);
    });
    registerPageClass("CPPValidValue",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CPPValidValue(sheet); });
    registerPageClass("CPPValidValueList", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPValidValueList(sheet);
    });
    // In place of the framework's plain text page: the database's limit and
    // the white-space rule.
    registerPageClass("CPPComment",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new comments::CPPComment(sheet); });
    shell::setFKReplaceAsker(askFKConflict);
}

}  // namespace qm::pages
