#pragma once
// The page of a trigger's body (and of a PostgreSQL rule's command). The SQL
// view shows the body as it will be generated and lets the user overwrite
// it, which stores the trigger's own text; the script view edits the
// trigger's local template, from which the body is generated while no own
// text overrides it. A rule has no template, so only its command is shown.

#include <cstdint>

#include "views/sql_editor_page.h"

namespace qm::pages::triggers {

// What one kind of body page edits.
struct BodyProperties {
    std::uint32_t metaType = 0;
    std::uint32_t generatedText = 0;  // the body as generated, or the user's own text
    std::uint32_t localTemplate = 0;  // 0: the object has no template
};

// A trigger's body: Trigger Body Text from Trigger Body Script.
inline constexpr BodyProperties triggerBody{13, 176, 338};
// A PostgreSQL rule's Command.
inline constexpr BodyProperties ruleCommand{240, 1018, 0};

class CnubixTriggerBodyPP : public CnubixBaseSQLPP {
    Q_OBJECT
public:
    CnubixTriggerBodyPP(CnubixPropSheet* sheet, const QString& caption, BodyProperties properties);

    bool accepts(const opf::object* o) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    std::uint32_t scriptPropertyId() const override;
    bool canGenerateSQL() const override { return true; }
    // Without a template there is nothing to edit but the body itself.
    bool hasScriptView() const override { return properties_.localTemplate != 0; }
    bool commitScript() override;

    const BodyProperties& properties() const { return properties_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override { return {}; }
    void bindControls() override;
    void showSql() override;

private:
    BodyProperties properties_;
};

}  // namespace qm::pages::triggers
