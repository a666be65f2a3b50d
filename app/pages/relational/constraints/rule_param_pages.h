#pragma once
// Two pages bound wholly by the binding engine: a routine's parameter (its
// name, datatype, mode, default, and DB2 for z/OS's Table Like and As
// Locator) and a PostgreSQL rule (its name, the event it fires on, its
// WHERE condition, whether it runs instead of or also with the command).
// Each page only names its object type and its template.

#include "framework/prop_page.h"

namespace qm::pages {

class CPPFunctionParam : public CnubixPropPage {
    Q_OBJECT
public:
    CPPFunctionParam(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }
    // The page's identity whatever the database's template.
    int dialogId() const override { return 1744; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

class CPPPSQLRule : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPPSQLRule(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

// The parameter page's form of the template; empty for another template.
std::span<const widgets::FormControl> paramForm(int templateId);

}  // namespace qm::pages
