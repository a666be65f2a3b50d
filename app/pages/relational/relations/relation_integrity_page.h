#pragma once
// The second page of a relation: how many children a parent row may have
// and how many parents a child needs, whether the relation is identifying,
// the UML aggregation and composition, and the referential actions on
// delete and update. One template per diagram notation (IDEF1X, IE and
// Barker, UML), all writing the same relation properties. Every edit
// changes all selected relations in one named transaction, or none.

#include <functional>

#include "framework/prop_page.h"

namespace qm::pages::relations {

class CnubixRelationIntegrityPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixRelationIntegrityPP(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // One transaction over every relation the step changes; a relation the
    // step leaves as it is counts as done. Nothing is recorded when no
    // relation changed; a refusal rolls the whole edit back.
    bool applyToAll(const char* name, const std::function<bool(opf::object*)>& changes,
                    const std::function<bool(opf::object*)>& step);
    void onRadio(int controlId);
    void onCondition(int controlId);
    void onUmlLimit(int controlId);
    bool applyNumber(int controlId, const QString& text);
    void setChecked(int controlId, bool checked);
    bool isChecked(int controlId) const;
};

// The form of an integrity template; empty for a template it has none of.
std::span<const widgets::FormControl> relationIntegrityForm(int templateId);

}  // namespace qm::pages::relations
