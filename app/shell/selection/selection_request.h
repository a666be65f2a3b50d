#pragma once
// The argument of CMainFrame::SelectObjects: what is selected and who asks.
// Every change of the selection, wherever it starts, is one such request.

#include <cstdint>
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
    // Children mode: the one object is the owner and the property browser
    // shows its children of `childType` (the columns of a table) instead of
    // the object's own pages.
    bool childrenMode = false;
    std::uint32_t childType = 0;
};

// The request of a page, a link, a path button or the property browser for
// the objects (source kind 4); with a child type, in children mode for it.
inline SelectionRequest singleObjectRequest(const std::vector<opf::object*>& objects, std::uint32_t childType = 0) {
    SelectionRequest request;
    request.objects = &objects;
    request.source = SelectionSource::singleObject;
    request.childrenMode = childType != 0;
    request.childType = childType;
    return request;
}

}  // namespace qm::shell
