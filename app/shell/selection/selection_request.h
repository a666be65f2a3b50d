#pragma once
// The argument of CMainFrame::SelectObjects: what is selected and who asks.
// Every change of the selection, wherever it starts, is one such request.

#include <vector>

class QWidget;

namespace opf {
class object;
}

namespace qm::shell {

// Who sends a selection request. A tree that sends one is not told to select
// again; the diagram is left alone for the diagram's own reports.
enum class SelectionSource : int {
    program = 0,         // also shown in the diagram (Go To, find results, history)
    diagram = 1,         // the diagram's own selection, or a selection that leaves it alone
    objectsTree = 2,     // the model objects tree of the model explorer
    modelViewsTree = 3,  // the diagrams tree of the model explorer
    singleObject = 4,    // one object, perhaps with a sub-item (pages, grids, the history)
    scriptsTree = 5,
    templatesTree = 6,
    graphicTemplatesTree = 7,
    other = 8,
};

struct SelectionRequest {
    QWidget* view = nullptr;  // the diagram window the request concerns, or none
    const std::vector<opf::object*>* objects = nullptr;
    SelectionSource source = SelectionSource::program;
    bool recordHistory = true;
    bool pageFlag = true;      // handed on to the property browser
    bool subItemFlag = false;  // the selection is one displayed item inside a symbol
    const void* subItem = nullptr;
    int propertyId = 0;
};

}  // namespace qm::shell
