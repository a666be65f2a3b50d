#pragma once
// An index page whose PostgreSQL template the binding engine binds, beside
// a few controls the page serves itself on every template (a filter, a key
// or column link, an expression): after the engine's refresh the page's own
// controls are refreshed under the refresh guard and laid out again.

#include "framework/prop_page.h"
#include "refresh_guard.h"

namespace qm::pages::indexes {

class PartlyBoundPage : public CnubixPropPage {
public:
    using CnubixPropPage::CnubixPropPage;

    void refreshBoundControls(std::uint32_t propertyId) override {
        CnubixPropPage::refreshBoundControls(propertyId);
        if (!usesPropVis() || firstObject() == nullptr) return;
        {
            const RefreshGuard guard(*this);
            refreshOwnControls(propertyId);
        }
        enableControls();
    }

protected:
    // The controls the engine does not bind, for the property (0: all).
    virtual void refreshOwnControls(std::uint32_t propertyId) = 0;
};

}  // namespace qm::pages::indexes
