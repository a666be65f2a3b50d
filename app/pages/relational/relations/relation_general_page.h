#pragma once
// The first page of a relation: its name, parent and child tables, verb
// phrases, template and the constraint-state flags of the model's database
// (SQL Server, Oracle, DB2, PostgreSQL). A new parent table is what makes
// the relation migrate another parent key. Name edits name one relation
// only; every flag changes all selected relations in one transaction. See
// Also links the relation's child and parent columns.

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::relations {

class CnubixRelationGeneralPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixRelationGeneralPP(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    // See Also lists the relation's child and parent columns.
    bool buildsSections() const override { return true; }

protected:
    void addExtraSeeAlso(std::size_t& position) override;
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillTableCombos();
    void fillTemplateCombo();
    void applyParentTable();
    void applyChildTable();
    void applyTemplate();
    void applyMatchType();
    void applyInitially(bool deferred);
    bool applyName();
    bool applyFlag(int controlId, bool checked);
    QComboBox* combo(int id) const;
    void pointLink(int labelId, opf::object* target);
};

// The form of a general page's template; empty for a template it has none of.
std::span<const widgets::FormControl> relationGeneralForm(int templateId);

}  // namespace qm::pages::relations
