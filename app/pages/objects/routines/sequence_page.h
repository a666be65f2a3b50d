#pragma once
// The page of sequences and sequence templates: name, schema, template,
// the sequence's numbers and flags. PostgreSQL's form is bound control by
// control through the binding engine, which refuses a number typed wrongly.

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

    static constexpr int postgreSqlTemplate = 1743;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

// The controls of the sequence page's template; empty for a template the
// page has no form for.
std::span<const widgets::FormControl> sequenceForm(int templateId);

}  // namespace qm::pages
