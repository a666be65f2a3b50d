#pragma once
// The page of an Oracle profile and of a profile template: name, template,
// Generate and the resource and password limits, each a list of its special
// values ("UNLIMITED" or "NULL", and "DEFAULT") that also takes a typed
// value. Every control is bound through the binding engine.

#include "framework/prop_page.h"

namespace qm::pages::storage {

class CPPOracleProfile : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1808;

    explicit CPPOracleProfile(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

}  // namespace qm::pages::storage
