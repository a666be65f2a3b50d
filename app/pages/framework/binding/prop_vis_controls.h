#pragma once
// The kinds whose control is one of the framework's own: a link to the
// object a property refers to (or to a page), and the editable list of a
// string-vector property.

#include <memory>

#include "prop_vis.h"
#include "prop_vis_handler.h"

namespace qm::pages {

class CnubixHyperlink;
class CnubixListBoxEditControl;

// A link of the page: shown wherever it applies, naming the object the
// property refers to when `showTargetName` ("None" without one,
// "<multiple>" where the objects differ).
class CPPPropVis_Hyperlink : public CPPPropVis {
public:
    CPPPropVis_Hyperlink(std::uint32_t propertyId, int controlId, int targetPageId, int labelId, bool stretch,
                         bool showTargetName);
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;

    int targetPageId;  // 0: none
    int labelId;       // -1: none
    bool showTargetName;
};

// The link control of a hyperlink kind: the template's link label driven as
// a CnubixHyperlink.
class CPPPropVisHandler_Hyperlink : public CPPPropVisHandler {
public:
    CPPPropVisHandler_Hyperlink(CPPPropVisHandler* parent, PropVisPage& page, std::unique_ptr<CPPPropVis> descriptor);
    CnubixHyperlink* link() const { return link_; }

private:
    CnubixHyperlink* link_ = nullptr;
};

// The editable list of property 916 Enum Values (control 1859).
class CPPPropVis_ListCtrl : public CPPPropVis {
public:
    CPPPropVis_ListCtrl(std::uint32_t propertyId, int controlId) : CPPPropVis(propertyId, controlId) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;
};

// Puts the list editor where the template has its list control, for the
// first edited object; the edits are the editor's own.
class CPPPropVisHandler_ListCtrl : public CPPPropVisHandler {
public:
    CPPPropVisHandler_ListCtrl(CPPPropVisHandler* parent, PropVisPage& page, std::unique_ptr<CPPPropVis> descriptor);
    ~CPPPropVisHandler_ListCtrl() override;
    void setObjects(const nbx::selection& objects) override;
    QWidget* window() const override;
    CnubixListBoxEditControl* editor() const { return editor_; }

private:
    CnubixListBoxEditControl* editor_ = nullptr;
};

}  // namespace qm::pages
