#include "documents/child_frame.h"

#include <QCloseEvent>
#include <QPalette>

#include "documents/diagram_document.h"
#include "documents/document_manager.h"

namespace qm::shell {

CChildFrame::CChildFrame(CMultDocManager& manager, CnubixDoc& document) : manager_(manager), document_(document) {
    setObjectName("diagramWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* view = new QWidget(this);
    view->setObjectName("diagramView");
    // A click into the diagram puts the keyboard there, so that its keys
    // (Delete) act on the diagram.
    view->setFocusPolicy(Qt::ClickFocus);
    view->setAutoFillBackground(true);
    QPalette paper = view->palette();
    paper.setColor(QPalette::Window, Qt::white);
    view->setPalette(paper);
    setWidget(view);
    setWindowTitle(document.pathName());
    connect(&document, &CnubixDoc::pathNameChanged, this, &QWidget::setWindowTitle);
    resize(640, 480);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    manager_.frameClosing(*this);
    QMdiSubWindow::closeEvent(event);
}

}  // namespace qm::shell
