// The rules every descriptor shares: applicability of its property to the
// edited objects, relevance of a change, and the bookkeeping of what it
// showed last.

#include "prop_vis.h"

#include <QWidget>

#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "prop_vis_handler.h"
#include "prop_vis_page.h"

namespace qm::pages {

void CPPPropVis::refresh(CPPPropVisHandler&, PropVisRefreshContext&) {}

bool CPPPropVis::apply(CPPPropVisHandler&, bool, PropVisNotify) { return false; }

void CPPPropVis::hide(CPPPropVisHandler& handler) {
    if (QWidget* control = handler.page().control(controlId)) {
        control->hide();
        control->setEnabled(false);
    }
}

bool CPPPropVis::applicable(const CPPPropVisHandler& handler) const {
    const nbx::selection& objects = handler.page().objects();
    if (objects.empty()) return false;
    return nbx::NBXObjects::allowsPropToBeSet(objects, propertyId, handler.page().metaFilter());
}

bool CPPPropVis::relevant(const CPPPropVisHandler& handler, const PropVisRefreshContext& context) const {
    if (context.changedPropertyId == 0 || context.changedPropertyId == propertyId) return true;
    // A control that was hidden showed nothing while its value may have
    // changed (or it showed other objects): coming back it shows the value.
    if (!lastApplicable) return true;
    const opf::object* first = nbx::NBXObjects::firstObj(handler.page().objects());
    return first != nullptr &&
           nbx::NBXObject::property1DependsOnProperty2(first->type(), propertyId, context.changedPropertyId);
}

void CPPPropVis::noteApplicability(const CPPPropVisHandler& handler, PropVisRefreshContext& context, bool nowApplicable,
                                   int topOffset) {
    if (nowApplicable != lastApplicable && context.firstMovedTop != nullptr && *context.firstMovedTop == -1) {
        if (const QWidget* control = handler.window()) *context.firstMovedTop = control->geometry().top() - topOffset;
    }
    lastApplicable = nowApplicable;
}

}  // namespace qm::pages
