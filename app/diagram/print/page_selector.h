#pragma once
// The print dialog's miniature: a third view of the diagram's canvas (beside
// the window and the navigator) with the print page grid laid over it. A
// click on a page includes or excludes it (included pages show shaded); a
// drag of a page bound scales the pages, which the dialog turns into a new
// "Print Scale". The miniature selects no symbol and moves nothing.

#include <QGraphicsView>

#include "page_grid.h"

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::print {

class PrintPageSelector : public QGraphicsView {
    Q_OBJECT
public:
    PrintPageSelector(CnubixView& view, PrintPageGrid& grid, QWidget* parent = nullptr);

    // The miniature's zoom in percent, 1 to 20.
    int magnification() const { return zoom_; }
    void setMagnification(int percent);
    void zoomIn() { setMagnification(zoom_ + 1); }
    void zoomOut() { setMagnification(zoom_ - 1); }
    // Shows the whole diagram; never more than 10 percent.
    void zoomToFit();

    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 20;

signals:
    // A page was included or excluded.
    void pagesToggled();
    // A page bound was dragged so that one page is `factor` times as large.
    void pageBoundsScaled(double factor);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The page bound under the viewport point: the count of pages before it
    // (1 for the first inner bound), and whether it runs down (a column
    // bound) or across; 0 when none is near.
    struct Bound {
        int index = 0;
        bool vertical = true;
    };
    Bound boundAt(QPoint point) const;

    CnubixView& view_;
    PrintPageGrid& grid_;
    int zoom_ = 5;
    Bound dragged_;
    qreal dragAt_ = 0;  // the dragged bound's place, in diagram units
    bool fitted_ = false;
};

}  // namespace qm::diagram::print
