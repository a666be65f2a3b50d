#pragma once
// The scroll bar a box of a fixed height gets while its rows need more
// height than it gives them: a vertical bar 15 units wide at the right of
// the rows, below the name, that scrolls the rows by their box's scroll
// offset. A line step is one unit, a page step 30 units; the bar ranges
// from 0 to the rows' height less the height shown, and a step asked for
// at either end is ignored. The bar is a component of the box (a child
// item hosting the scroll bar widget), so it moves and zooms with the box.

#include <QGraphicsProxyWidget>
#include <QScrollBar>

namespace qm::diagram {

class CnubixObjectComp;

class COnDiagramScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit COnDiagramScrollBar(CnubixObjectComp& box);

    // One scroll request of the bar (line up and down, page up and down,
    // thumb track); the others are ignored.
    void scrollBy(int delta);
    void scrollToPosition(int position);
    // The last position the rows can scroll to.
    int lastPosition() const { return maximum(); }

    static constexpr int kLineStep = 1;
    static constexpr int kPageStep = 30;

private:
    void action(int action);

    CnubixObjectComp& box_;
};

class COnDiagramScrollBarComp : public QGraphicsProxyWidget {
public:
    enum { Type = UserType + 30 };
    int type() const override { return Type; }

    explicit COnDiagramScrollBarComp(CnubixObjectComp& box);

    COnDiagramScrollBar* bar() const { return bar_; }
    // Places the bar at `rect` (box coordinates) for rows `total` high of
    // which `shown` are visible, at `position`.
    void place(const QRectF& rect, int total, int shown, int position);

    static constexpr int kWidth = 15;

private:
    COnDiagramScrollBar* bar_;
};

}  // namespace qm::diagram
