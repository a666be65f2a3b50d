#include "documents/child_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QPalette>

#include "documents/diagram_document.h"
#include "documents/document_manager.h"

namespace qm::shell {
namespace {

CChildFrame::DiagramViewMaker& viewMaker() {
    static CChildFrame::DiagramViewMaker maker;
    return maker;
}

QWidget* blankView(QWidget* window) {
    auto* view = new QWidget(window);
    view->setObjectName("diagramView");
    // A click into the diagram puts the keyboard there, so that its keys
    // (Delete) act on the diagram.
    view->setFocusPolicy(Qt::ClickFocus);
    view->setAutoFillBackground(true);
    QPalette paper = view->palette();
    paper.setColor(QPalette::Window, Qt::white);
    view->setPalette(paper);
    return view;
}

}  // namespace

void CChildFrame::setDiagramViewMaker(DiagramViewMaker maker) { viewMaker() = std::move(maker); }

CChildFrame::CChildFrame(CMultDocManager& manager, CnubixDoc& document) : manager_(manager), document_(document) {
    setObjectName("diagramWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget* view = viewMaker() ? viewMaker()(document, this) : nullptr;
    setWidget(view != nullptr ? view : blankView(this));
    setWindowTitle(document.pathName());
    connect(&document, &CnubixDoc::pathNameChanged, this, &QWidget::setWindowTitle);
    // Qt's sub-window draws its frame again at every focus change inside it,
    // even when it is active already and maximized without a title bar, as
    // the tabbed windows are: it has no frame then, but the strips it asks
    // to be drawn lie over the view's frame and scroll bars, which were drawn
    // again at every rename in the diagram. The window takes the focus
    // changes first and hands on those that can change it. Should Qt's
    // handler ever go by another name, Qt keeps handling them all.
    if (QObject::disconnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this,
                            SLOT(_q_processFocusChanged(QWidget*, QWidget*))))
        connect(qApp, &QApplication::focusChanged, this, &CChildFrame::followFocus);
    resize(640, 480);
}

bool CChildFrame::drawsNoFrame() const {
    // Qt gives the sub-window's content its whole area exactly when it draws
    // neither frame nor title bar.
    return (isMaximized() || windowFlags().testFlag(Qt::FramelessWindowHint)) && contentsMargins().isNull();
}

void CChildFrame::followFocus(QWidget* old, QWidget* now) {
    // Focus moving to a widget inside the window while the window is active
    // changes nothing but the frame, which a window without one need not draw.
    const bool activeAlready = windowState().testFlag(Qt::WindowActive);
    if (activeAlready && now != nullptr && now != this && isAncestorOf(now) && drawsNoFrame()) return;
    QMetaObject::invokeMethod(this, "_q_processFocusChanged", Qt::DirectConnection, Q_ARG(QWidget*, old),
                              Q_ARG(QWidget*, now));
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    manager_.frameClosing(*this);
    QMdiSubWindow::closeEvent(event);
}

}  // namespace qm::shell
