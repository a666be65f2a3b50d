#pragma once
// The general page of procedures, functions and packages: name, schema and
// the routine's options of the model's database. The routine's SQL text is
// edited on the text pages the sheet shows after it, not here.
// PostgreSQL's function form is bound control by control through the
// binding engine.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixProcedurePP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixProcedurePP(CnubixPropSheet* sheet, int templateId, const QString& caption);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override;

    static constexpr int postgreSqlFunctionTemplate = 1745;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    // On PostgreSQL See Also lists the routine's children by type, each with "(Create)".
    bool wantsChildrenLinks() const override;
};

// The controls of the routine page's template; empty for a template the
// page has no form for.
std::span<const widgets::FormControl> procedureForm(int templateId);

}  // namespace qm::pages
