#pragma once
// The base of the diagram settings pages: a page over diagrams, diagram
// templates or drawables that shows everything again when the objects'
// templates change (a template added, taken away or replaced), since any of
// its values may then come from elsewhere.

#include "framework/prop_page.h"

namespace qm::pages::settings {

class SettingsPage : public CnubixPropPage {
    Q_OBJECT
public:
    using CnubixPropPage::CnubixPropPage;
    bool notify(opf::subject& sender, const opf::message& msg) override;
};

}  // namespace qm::pages::settings
