#pragma once
// The window of one diagram document, a sub-window of the main window's MDI
// area. Its title is the document's path (the diagram's owner, a full stop
// and the diagram's name). It holds the diagram view; until diagrams are
// drawn, an empty canvas bound to the document's diagram.

#include <QMdiSubWindow>

namespace qm::shell {

class CMultDocManager;
class CnubixDoc;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CMultDocManager& manager, CnubixDoc& document);

    CnubixDoc& document() const { return document_; }
    QWidget* diagramView() const { return widget(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMultDocManager& manager_;
    CnubixDoc& document_;
};

}  // namespace qm::shell
