#pragma once
// The page of a script of the model's script library: its name above the
// script text, and the output of running the script. It opens on the text;
// "Execute the Script" runs each edited script with the model's
// forward-engineering option set and shows what they wrote, one after the
// other. Undoing or redoing a change of the text always brings the text
// back into view, so the user sees what was restored.

#include "views/sql_editor_page.h"

namespace qm::pages {

namespace script_page {
inline constexpr int dialogId = 594;
inline constexpr int tabImage = 37;
inline constexpr std::uint32_t text = sql_page::textProperty;
}  // namespace script_page

class CnubixScriptPP : public CnubixBaseSQLPP {
    Q_OBJECT
public:
    explicit CnubixScriptPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // Shows the text again once the change that sent the message is over;
    // after an undo or a redo in the script text view.
    void refreshTextAfterChange(bool backToText);

    bool refreshQueued_ = false;
    bool backToTextQueued_ = false;
};

}  // namespace qm::pages
