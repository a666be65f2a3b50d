#pragma once
// The general page of procedures, functions and packages: name, schema and
// the routine's options of the model's database. The routine's SQL text is
// edited on the text pages the sheet shows after it, not here.
// PostgreSQL's function form is bound control by control through the
// binding engine; the form of the other databases (and of every package)
// is the page's own: name, schema, and MySQL's definer; SQL Server's forms
// add the parameters and the routine's options.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixListBoxEditControl;

class CnubixProcedurePP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixProcedurePP(CnubixPropSheet* sheet, int templateId, const QString& caption);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    static constexpr int postgreSqlFunctionTemplate = 1745;
    // The routines of the databases without a form of their own, and every package.
    static constexpr int otherTemplate = 234;
    static constexpr int sqlServerProcedureTemplate = 1499;
    static constexpr int sqlServerFunctionTemplate = 1541;
    static constexpr int db2zOSFunctionTemplate = 1759;
    static constexpr int db2zOSProcedureTemplate = 1761;

    // SQL Server's list of parameters; null on the other forms.
    CnubixListBoxEditControl* parametersEditor() const { return parameters_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
    // On PostgreSQL See Also lists the routine's children by type, each with "(Create)".
    bool wantsChildrenLinks() const override;

private:
    bool isMySql() const;

    CnubixListBoxEditControl* parameters_ = nullptr;
    bool parametersQueued_ = false;
};

// The controls of the routine page's template; empty for a template the
// page has no form for.
std::span<const widgets::FormControl> procedureForm(int templateId);

}  // namespace qm::pages
