#pragma once
// Dragging the page bounds of a diagram window: a press on a dashed page
// line (where no symbol lies, with no creation tool chosen) takes it, the
// line follows the pointer, and letting go scales the printed page so that
// that line stands there: the diagram's "Print Scale" in one "Scale Page
// Size". A drag back to where it was records nothing.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QRubberBand;

namespace qm::diagram {

class CnubixView;

class PageBoundsDrag : public QObject {
    Q_OBJECT
public:
    explicit PageBoundsDrag(CnubixView& view);

    // How near (in pixels of the window) a press must be to a page line.
    static constexpr int kGrip = 3;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool dragging() const { return line_ != 0; }

private:
    bool press(QPoint at);
    void follow(QPoint at);
    void release(QPoint at);

    CnubixView& view_;
    QPointer<QWidget> viewport_;
    // The page line held: its number along the axis (1 for the first line),
    // vertical when positive, horizontal when negative; 0 for none.
    int line_ = 0;
    QPoint pressAt_;
    QPointer<QRubberBand> band_;
};

// Gives every diagram window made from now on its page-bounds dragging.
// Installed after the diagram's pointer handling, so that it sees a press
// first.
void installPageBoundsDragging();

}  // namespace qm::diagram
