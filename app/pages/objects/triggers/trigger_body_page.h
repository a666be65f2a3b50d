#pragma once
// The page of a trigger's body (and of a PostgreSQL rule's command). The SQL
// view shows the body as it will be generated and lets the user overwrite
// it, which stores the trigger's own text; the script view edits the
// trigger's local template, from which the body is generated while no own
// text overrides it. A rule has no template, so only its command is shown.
//
// A trigger's "Script &Type:" chooses where the body comes from: "Local
// Property" (its own template) or one of the shared scripts of the model's
// trigger-bodies category, which the trigger then references. "&Save As
// Script" makes the trigger's own template a new shared script. The page
// follows the category: a script added, removed or renamed there shows in
// the combo at once.

#include <cstdint>
#include <vector>

#include "views/sql_editor_page.h"

namespace qm::pages::triggers {

// What one kind of body page edits.
struct BodyProperties {
    std::uint32_t metaType = 0;
    std::uint32_t generatedText = 0;    // the body as generated, or the user's own text
    std::uint32_t localTemplate = 0;    // 0: the object has no template
    std::uint32_t scriptReference = 0;  // 0: the object references no shared script
};

// A trigger's body: Trigger Body Text from Trigger Body Script, or from the
// script Trigger Body Script Ref references.
inline constexpr BodyProperties triggerBody{13, 176, 338, 475};
// A PostgreSQL rule's Command.
inline constexpr BodyProperties ruleCommand{240, 1018, 0, 0};

// The combo's entry of the object's own template.
inline constexpr const char* localPropertyText = "Local Property";

class CnubixTriggerBodyPP : public CnubixBaseSQLPP {
    Q_OBJECT
public:
    CnubixTriggerBodyPP(CnubixPropSheet* sheet, const QString& caption, BodyProperties properties);
    ~CnubixTriggerBodyPP() override;

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 451; }
    bool notify(opf::subject& sender, const opf::message& msg) override;
    std::uint32_t scriptPropertyId() const override;
    bool canGenerateSQL() const override { return true; }
    // Without a template there is nothing to edit but the body itself.
    bool hasScriptView() const override { return properties_.localTemplate != 0; }
    bool commitScript() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void clearObjects() override;

    // The shared script the first object references; null for its own template.
    opf::object* referencedScript() const;
    // Whether "&Save As Script" may run: the script view of a trigger with its
    // own template, in a model that has the trigger-bodies category.
    bool canSaveAsScript() const;
    // "Save As Script": a new script in the category, its text the first
    // object's own template; the trigger keeps its template and reference.
    // The new script, or null when the model refused (nothing is left then).
    opf::object* saveAsScript();

    const BodyProperties& properties() const { return properties_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    void showSql() override;
    void fillScriptTypes(QComboBox& combo) override;
    void scriptTypeChosen() override;
    void refreshScriptLink() override;

private:
    // The choice of the combo made the objects' source of the body: the
    // reference set to the chosen script, or deleted for "Local Property".
    bool applyScriptChoice();
    // The combo shows the first object's source, without it being an edit.
    void selectSource();
    // Observes the category and each of its scripts, and no other.
    void watchCategory();
    void unwatchCategory();
    bool isWatched(const opf::object* o) const;

    BodyProperties properties_;
    std::vector<opf::object*> watched_;
    bool categoryRefreshQueued_ = false;
};

}  // namespace qm::pages::triggers
