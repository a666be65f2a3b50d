#pragma once
// The diagram window's view: shows the canvas of one diagram at a zoom
// (a whole percentage, 10 to 200 by the zoom commands' steps of 10,
// a tenth of the zoom per notch of the wheel with Ctrl held),
// lays out the boxes marked since the last paint before it paints (only
// what is in view is drawn: a paint visits the items its canvas's paint
// index finds in the area it exposes, never every item of the diagram),
// and follows the end of every change of the model by painting again what
// the change touched (the whole viewport only when the change reached what
// the whole diagram shows).

#include <QGraphicsView>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frame/zoomable_view.h"

namespace opf {
class object;
}

namespace qm::diagram {

class CnubixController;
class CnubixModel;

class CnubixView : public QGraphicsView, public qm::shell::ZoomableView {
    Q_OBJECT
public:
    // Up to so many boxes waiting for their layout are laid out before a
    // paint; of more, only those the paint may show, the rest afterwards.
    static constexpr std::size_t kBoxesLaidOutAtOnce = 50;

    // Loads every figure of the diagram; `displayState` is the box-state
    // stream of the diagram's last window in this run (empty for none).
    CnubixView(opf::object* modelView, const QByteArray& displayState, QWidget* parent = nullptr);
    // With the key-row stream of that window too (empty for none).
    CnubixView(opf::object* modelView, const QByteArray& displayState, const QByteArray& keyRowState,
               QWidget* parent = nullptr);
    ~CnubixView() override;

    CnubixModel& canvas() const { return *canvas_; }
    CnubixController& controller() const { return *controller_; }
    opf::object* modelView() const;

    // --- zoom --------------------------------------------------------------------------------
    int magnification() const override { return zoom_; }
    void setMagnification(int percent) override;
    void zoomIn() override;
    void zoomOut() override;
    // Zoom Diagram to Fit: every figure in view at the largest zoom that
    // shows them all (at most 200 percent). Zoom to Selection: the same
    // for the selected figures; false when none is selected.
    void zoomToFit();
    bool zoomToSelection();
    bool hasSelectedFigures() const;

    // What the program adds to every view made after it (the pointer and
    // key handling of the diagram, for one), in the order given.
    using ViewPart = std::function<void(CnubixView&)>;
    static void addViewPart(ViewPart part);

    // The views open in the program, in opening order.
    static const std::vector<CnubixView*>& openViews();
    // The open view of the diagram with that object id, or null.
    static CnubixView* findDiagramView(std::uint32_t diagramId);
    // The view of the active diagram window among the main window's (the one
    // worked in last while the program has no focus), or null.
    static CnubixView* activeIn(QWidget* mainWindow);

    // The grid and page bounds the diagram's properties ask for.
    struct Paper {
        QColor background = Qt::white;
        bool grid = false;
        int gridX = 16;
        int gridY = 16;
        QColor gridColour = Qt::black;
        bool pageBounds = true;
        QSizeF page;  // one printed page in diagram units
    };
    const Paper& paper() const { return paper_; }

    // The box-state stream of what the window shows now.
    QByteArray displayState() const;
    // The key-row stream of what the window shows now: empty unless the
    // diagram places its line ends by the rows ("Auto Position Endpoints" 2).
    QByteArray keyRowState() const;
    // The messages of the kept streams that were damaged and dropped when
    // the window opened.
    const QStringList& droppedStreams() const { return droppedStreams_; }

    // Reads everything the diagram shows again from the model: every box
    // its rows and look, every line its route; then paints it all.
    void refreshAll();

    // Paints the canvas's `source` area into `target` of another device (a
    // printed page, a picture): every box laid out first and drawn afresh,
    // not from the pictures the window keeps of them on screen.
    void paintRegion(QPainter& painter, const QRectF& target, const QRectF& source) const;

    // A paint visits the items the canvas's paint index finds in the area it
    // exposes (the default) or, off, every item the scene holds; both draw
    // the same picture. Taken from the next paint on.
    void setPaintIndexed(bool on) { paintIndexed_ = on; }
    bool paintIndexed() const { return paintIndexed_; }

    // What the program draws over the canvas in the window only (never in
    // a print or a picture): the handles of the selected boxes.
    using ForegroundPainter = std::function<void(QPainter& painter, const QRectF& exposed)>;
    void setForegroundPainter(ForegroundPainter painter) { foreground_ = std::move(painter); }

signals:
    void magnificationChanged(int percent);
    // The diagram was deleted: the window closes (after the change).
    void diagramDeleted(std::uint32_t diagramId);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new look of the application reaches the scroll bars too.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The keyboard coming or going draws the view's frame again only where
    // the style draws a frame with the keyboard otherwise than without.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // With Ctrl held the wheel zooms about the mouse, one step for every
    // notch collected; without it, it scrolls.
    void wheelEvent(QWheelEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void readBackground();
    void fitSceneRect();
    // Paints what the region of the viewport shows: the background, the
    // items the canvas's paint index finds there, the foreground.
    void paintExposed(const QRegion& region);
    void zoomToArea(const QRectF& area);
    bool frameShowsFocus();

    std::unique_ptr<CnubixModel> canvas_;
    std::unique_ptr<CnubixController> controller_;
    int zoom_ = 100;
    int wheelAccumulator_ = 0;  // wheel movement collected with Ctrl held
    Paper paper_;
    QStringList droppedStreams_;
    ForegroundPainter foreground_;
    // The viewport size the last paint of the scene's own way covered whole.
    bool paintIndexed_ = true;
    QSize paintedWhole_;
    // Whether the frame looks otherwise with the keyboard, for the style it
    // was asked for.
    const QStyle* focusLookStyle_ = nullptr;
    bool frameShowsFocus_ = true;
};

}  // namespace qm::diagram
