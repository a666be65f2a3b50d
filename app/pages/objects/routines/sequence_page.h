#pragma once
// The page of sequences and sequence templates: name, schema, template,
// the sequence's numbers and flags (the schema and the template, chosen
// or made through their links, on the page's own form as well), and on DB2
// and SQL Server its datatype. PostgreSQL's form is bound control by
// control through the binding engine; the other databases' form is the
// page's own. Either refuses a text that is not a number with a message.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixOracleSequencePP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixOracleSequencePP(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return templateId() == postgreSqlTemplate; }
    std::uint32_t domainType() const override;

    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    static constexpr int postgreSqlTemplate = 1743;
    static constexpr int otherTemplate = 239;
    static constexpr int db2Template = 1727;
    static constexpr int sqlServerTemplate = 1802;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    // A number edit's text: empty removes the number, the same number is
    // left alone, a text that is not a number is refused with a message.
    bool applyNumber(int controlId, std::uint32_t propertyId);
    // DB2's and SQL Server's Type list: the integer and decimal Types the
    // model has, in the database's order.
    void fillTypes();
    // The Type chosen in the combo, one undoable edit; refused, the combo
    // shows the sequence's Type again.
    void applyType();
    // A datatype size read by the database's rules.
    bool applySize(int controlId, std::uint32_t propertyId);
};

// The controls of the sequence page's template; empty for a template the
// page has no form for.
std::span<const widgets::FormControl> sequenceForm(int templateId);

}  // namespace qm::pages
