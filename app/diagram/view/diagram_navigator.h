#pragma once
// The "Diagram Navigator" pane: the active diagram window's canvas in
// miniature (1 to 10 percent) with a red frame around the part the window
// shows. A click or a drag in the miniature scrolls the window there, as do
// the four move buttons (20 units a click, 100 with Shift); dragging the
// frame's lower right corner resizes it in proportion and zooms the window
// to show what it frames; dragging a page line of the miniature scales the
// printed page ("Change Print Scale"). The slider sets the window's zoom;
// the pane's own zoom buttons and Zoom Diagram to Fit its own magnification,
// kept in "Settings" "DiagNavMag". The miniature is reduced: boxes as their
// outlines, no lines.

#include <QGraphicsView>
#include <QPointer>
#include <QWidget>

class QSlider;
class QToolButton;

namespace qm::diagram {

class CnubixView;

class DiagramNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DiagramNavigator(QWidget* parent = nullptr);

    // Shows the view's canvas, or nothing.
    void setView(CnubixView* view);
    CnubixView* view() const { return view_; }
    int magnification() const { return magnification_; }
    void setMagnification(int percent);
    // The part of the diagram the bound window shows, in diagram units.
    QRectF visibleRect() const { return visible_; }
    QGraphicsView* miniature() const;
    QSlider* zoomSlider() const { return slider_; }

    // Scrolls the bound window so that the point of the diagram is its centre.
    void centreOn(QPointF point);
    void updateVisibleRect();
    // Moves the frame by the offset, kept inside the diagram, and scrolls the
    // bound window to show what it frames then.
    void moveFrame(QPointF offset);
    // The miniature's magnification that shows every symbol of the diagram
    // (1 to 10 percent).
    void zoomToFit();
    // The bound window shows the area: zoomed so that it fills the window,
    // scrolled to its top left corner.
    void showArea(const QRectF& area);

    // How near (in pixels of the miniature) a press must be to the frame's
    // corner or to a page line to take it.
    static constexpr int kGrip = 4;
    // A move button moves the frame by so many units, or with Shift by the larger.
    static constexpr int kStep = 20;
    static constexpr int kShiftStep = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Miniature;

    QToolButton* addButton(const char* name, const QString& text, const QString& tip);

    Miniature* miniature_;
    QSlider* slider_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QToolButton* fit_;
    QPointer<CnubixView> view_;
    QRectF visible_;
    int magnification_ = 5;
    QList<QMetaObject::Connection> links_;
    Qt::KeyboardModifiers buttonKeys_;  // held when a move button was last let go
};

// The navigator pane of the main window, made with the first diagram window;
// its toggle stands on the Window menu beside the other panes'.
DiagramNavigator* diagramNavigatorOf(QWidget* mainWindow);

}  // namespace qm::diagram
