#pragma once
// The window of one diagram document, a sub-window of the main window's MDI
// area. Its title is the document's path (the diagram's owner, a full stop
// and the diagram's name). It holds the diagram view that the program
// makes for it (the diagrams are above the shell, so the program hands the
// maker in at start-up); without a maker, a blank canvas.

#include <QMdiSubWindow>
#include <functional>

namespace qm::shell {

class CMultDocManager;
class CnubixDoc;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CMultDocManager& manager, CnubixDoc& document);

    // Makes the view of a diagram window, a child of the window.
    using DiagramViewMaker = std::function<QWidget*(CnubixDoc& document, QWidget* window)>;
    // A later maker replaces the earlier one; null gives blank windows.
    static void setDiagramViewMaker(DiagramViewMaker maker);

    CnubixDoc& document() const { return document_; }
    QWidget* diagramView() const { return widget(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void followFocus(QWidget* old, QWidget* now);
    bool drawsNoFrame() const;

    CMultDocManager& manager_;
    CnubixDoc& document_;
};

}  // namespace qm::shell
