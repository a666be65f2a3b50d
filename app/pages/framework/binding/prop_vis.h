#pragma once
// The descriptor of one bound control of a property page: which property the
// control edits, which label and companions go with it, how the edited
// objects' value is shown in it and how an edit is written back. A
// descriptor holds no window and no object: it reaches both through the
// window handler it is given on every call, which owns it.

#include <cstdint>

namespace qm::pages {

class CPPPropVisHandler;

// How an edit reached the engine: the notification that asks for an apply.
enum class PropVisNotify : int {
    none = 0,            // the handler's own apply
    editKillFocus = 1,   // a text edit lost the focus or took Return
    comboSelChange = 2,  // a combo box's item was chosen
    comboEditEnd = 3,    // the typed text of an editable combo was ended
    buttonClicked = 4,   // a check box, radio button or push button was clicked
    linkClicked = 5,     // a hyperlink was clicked
};

// The record every refresh receives, passed down a page's handler tree.
struct PropVisRefreshContext {
    // The property whose change caused the refresh, 0 for a full refresh.
    std::uint32_t changedPropertyId = 0;
    // In and out: the control below which the next group is placed; a shown
    // group replaces it with its lowest control. -1 is no anchor.
    int anchorControlId = -1;
    // In and out: the running bottom of category rows and custom rows.
    int bottom = -1;
    // When it points to -1, the first control whose applicability changes
    // stores its top here, so that the page repaints from there.
    int* firstMovedTop = nullptr;
    // Vertical gap between groups.
    int gap = 8;
    // Controls are repositioned only; their visibility is left alone.
    bool moveOnly = false;
};

class CPPPropVis {
public:
    CPPPropVis(std::uint32_t propertyId, int controlId) : propertyId(propertyId), controlId(controlId) {}
    CPPPropVis(const CPPPropVis&) = delete;
    CPPPropVis& operator=(const CPPPropVis&) = delete;
    virtual ~CPPPropVis() = default;

    // Brings the control (and its label and companions) up to date with the
    // edited objects. The base has nothing to show.
    virtual void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context);
    // Writes the control's value to all edited objects in one transaction:
    // true when applied, false when refused or not applicable. The base
    // edits nothing and says so.
    virtual bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode);
    // Hides and disables the control.
    virtual void hide(CPPPropVisHandler& handler);

    // Whether the property can be set on the handler's edited objects under
    // the page's meta filter.
    bool applicable(const CPPPropVisHandler& handler) const;
    // Whether a change of `context.changedPropertyId` asks this control to
    // show its value again: a full refresh, its own property, a property
    // its property depends on for the first object's type, or any change
    // once the control was not applicable at its last refresh (it showed
    // nothing meanwhile, and the value may have changed since).
    bool relevant(const CPPPropVisHandler& handler, const PropVisRefreshContext& context) const;
    // After laying out: records the control's top in the context when the
    // applicability changed, then remembers the new one.
    void noteApplicability(const CPPPropVisHandler& handler, PropVisRefreshContext& context, bool nowApplicable,
                           int topOffset);

    // The property the control edits; 0 for descriptors of no single property.
    const std::uint32_t propertyId;
    // The control's id in the page's dialog template.
    const int controlId;
    // Combo kinds: true places control and label with the collapse layout,
    // false only shows or hides them in place.
    bool collapses = true;
    // The handler stretches the control to the page's right edge.
    bool stretchRight = false;
    // The applicability the group-box kinds showed last.
    bool shownState = true;
    // The applicability the single-control kinds showed last.
    bool lastApplicable = false;
};

}  // namespace qm::pages
