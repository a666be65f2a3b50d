#include "documents/diagram_document.h"

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "opf/object.h"

namespace qm::shell {

CnubixDoc::CnubixDoc(CnubixDocTemplate& owner, opf::object* modelView)
    : owner_(owner), modelView_(modelView), modelViewId_(modelView != nullptr ? modelView->id() : 0) {}

QByteArray CnubixDoc::displayState() const {
    if (displaySource_)
        if (std::optional<QByteArray> live = displaySource_()) return *std::move(live);
    return displayState_;
}

QByteArray CnubixDoc::keyRowState() const {
    if (keyRowSource_)
        if (std::optional<QByteArray> live = keyRowSource_()) return *std::move(live);
    return keyRowState_;
}

void CnubixDoc::setStateSources(StateSource displayState, StateSource keyRowState) {
    displaySource_ = std::move(displayState);
    keyRowSource_ = std::move(keyRowState);
}

void CnubixDoc::setPathName(const QString& path, bool /*addToRecentFiles*/) {
    pathName_ = path;
    emit pathNameChanged(path);
}

bool CnubixDoc::saveDocument(const QString& path) const {
    return CMainFrame::canSaveModel(path, nubixSingleton::instance().currentModel());
}

}  // namespace qm::shell
