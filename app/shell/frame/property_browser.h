#pragma once
// The "Property Browser" pane's content: the property editor bar of the
// page framework, which stands above the shell. The program registers its
// maker at start-up; without one (the shell's own tests) the pane is empty
// and hears nothing.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "selection/selection_request.h"

namespace opf {
class object;
}

namespace qm::shell {

class CMainFrame;

class PropertyBrowser : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Every selection the frame carried out, with the objects it selected.
    virtual void setSelection(const SelectionRequest& request, const std::vector<opf::object*>& objects) = 0;
    // The current model changed: nothing remembered of the old one stays.
    virtual void forgetModel() = 0;
    // Shows the first page of the class among the pages of the selection;
    // false when there is none.
    virtual bool showPageOfClass(const std::string& pageClass) {
        (void)pageClass;
        return false;
    }
};

using PropertyBrowserMaker = std::function<PropertyBrowser*(CMainFrame& frame)>;
// The maker of the pane's content for the frames made from now on.
void setPropertyBrowserMaker(PropertyBrowserMaker maker);
const PropertyBrowserMaker& propertyBrowserMaker();

}  // namespace qm::shell
