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
    // A list value that gained, lost or moved an element (a template's
    // Default For types) is shown again like any other value.
    if (form() != nullptr && containsObject(msg.object()) &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop)) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && showsProperty(change->property_id())) refresh(change->property_id());
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::settings
