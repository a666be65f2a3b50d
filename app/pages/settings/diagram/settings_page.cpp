#include "settings_page.h"

#include "opf/message.h"

namespace qm::pages::settings {

bool SettingsPage::notify(opf::subject& sender, const opf::message& msg) {
    const std::uint32_t kind = msg.kind();
    if (form() != nullptr && containsObject(msg.object()) &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::settings
