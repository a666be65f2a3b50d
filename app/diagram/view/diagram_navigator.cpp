#include "diagram_navigator.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

#include "core/canvas_model.h"
#include "diagram_view.h"

namespace qm::diagram {
namespace {

constexpr int kMinNavigatorMagnification = 1;
constexpr int kMaxNavigatorMagnification = 10;

}  // namespace

// The miniature: the same canvas in a second view, nothing of its own to draw
// but the frame of what the window shows.
class DiagramNavigator::Miniature : public QGraphicsView {
public:
    explicit Miniature(DiagramNavigator& navigator) : navigator_(navigator) {
        setObjectName(QStringLiteral("navigatorView"));
        setInteractive(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setBackgroundBrush(Qt::white);
    }

protected:
    void drawForeground(QPainter* painter, const QRectF& /*rect*/) override {
        if (navigator_.view() == nullptr) return;
        painter->save();
        painter->setPen(QPen(Qt::red, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(navigator_.visibleRect());
        painter->restore();
    }
    void mousePressEvent(QMouseEvent* event) override { navigator_.centreOn(mapToScene(event->pos())); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton) navigator_.centreOn(mapToScene(event->pos()));
    }
    void paintEvent(QPaintEvent* event) override {
        // The window's boxes are laid out before anything of them is drawn.
        if (auto* canvas = dynamic_cast<CnubixModel*>(scene())) canvas->layoutPendingBoxes();
        QGraphicsView::paintEvent(event);
    }

private:
    DiagramNavigator& navigator_;
};

DiagramNavigator::DiagramNavigator(QWidget* parent) : QWidget(parent), miniature_(new Miniature(*this)) {
    setObjectName(QStringLiteral("diagramNavigator"));
    magnification_ = std::clamp(CnubixModel::readIntSetting("DiagNavMag", 5), kMinNavigatorMagnification,
                                kMaxNavigatorMagnification);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("navigatorZoomSlider"));
    slider_->setRange(1, 200);
    slider_->setToolTip(QStringLiteral("Diagram Zoom Level"));
    zoomIn_ = new QToolButton(this);
    zoomIn_->setText(QStringLiteral("+"));
    zoomIn_->setToolTip(QStringLiteral("Zoom In"));
    zoomOut_ = new QToolButton(this);
    zoomOut_->setText(QStringLiteral("-"));
    zoomOut_->setToolTip(QStringLiteral("Zoom Out"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(zoomOut_);
    bar->addWidget(zoomIn_);
    bar->addWidget(slider_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addLayout(bar);
    column->addWidget(miniature_, 1);
    connect(zoomIn_, &QToolButton::clicked, this, [this] { setMagnification(magnification_ + 1); });
    connect(zoomOut_, &QToolButton::clicked, this, [this] { setMagnification(magnification_ - 1); });
    connect(slider_, &QSlider::actionTriggered, this, [this] {
        if (view_ != nullptr) view_->setMagnification(slider_->sliderPosition());
    });
    setMagnification(magnification_);
    setView(nullptr);
}

QGraphicsView* DiagramNavigator::miniature() const { return miniature_; }

void DiagramNavigator::setMagnification(int percent) {
    percent = std::clamp(percent, kMinNavigatorMagnification, kMaxNavigatorMagnification);
    if (percent != magnification_) CnubixModel::writeIntSetting("DiagNavMag", percent);
    magnification_ = percent;
    miniature_->setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    zoomIn_->setEnabled(view_ != nullptr && percent < kMaxNavigatorMagnification);
    zoomOut_->setEnabled(view_ != nullptr && percent > kMinNavigatorMagnification);
}

bool DiagramNavigator::eventFilter(QObject* watched, QEvent* event) {
    // The window's visible part changes size with its window (and its scroll bars).
    if (view_ != nullptr && watched == view_->viewport() && event->type() == QEvent::Resize) updateVisibleRect();
    return QWidget::eventFilter(watched, event);
}

void DiagramNavigator::setView(CnubixView* view) {
    for (const QMetaObject::Connection& link : links_) disconnect(link);
    links_.clear();
    if (view_ != nullptr) view_->viewport()->removeEventFilter(this);
    view_ = view;
    if (view_ != nullptr) view_->viewport()->installEventFilter(this);
    miniature_->setScene(view != nullptr ? &view->canvas() : nullptr);
    slider_->setEnabled(view != nullptr);
    if (view != nullptr) {
        miniature_->setSceneRect(view->sceneRect());
        const auto follow = [this] { updateVisibleRect(); };
        links_ << connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow)
               << connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, follow)
               << connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, follow)
               << connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, follow)
               << connect(view, &CnubixView::magnificationChanged, this, follow);
        slider_->setValue(view->magnification());
    }
    setMagnification(magnification_);
    updateVisibleRect();
}

void DiagramNavigator::updateVisibleRect() {
    if (view_ == nullptr) {
        visible_ = QRectF();
    } else {
        visible_ = view_->mapToScene(view_->viewport()->rect()).boundingRect();
        slider_->setValue(view_->magnification());
        miniature_->setSceneRect(view_->sceneRect());
    }
    miniature_->viewport()->update();
}

void DiagramNavigator::centreOn(QPointF point) {
    if (view_ == nullptr) return;
    view_->centerOn(point);
    updateVisibleRect();
}

// --- the pane ---------------------------------------------------------------------------------------

namespace {

CnubixView* activeDiagramView(QMdiArea* area) {
    return area != nullptr ? CnubixView::activeIn(area->window()) : nullptr;
}

}  // namespace

DiagramNavigator* diagramNavigatorOf(QWidget* mainWindow) {
    auto* frame = qobject_cast<QMainWindow*>(mainWindow);
    if (frame == nullptr) return nullptr;
    if (auto* pane = frame->findChild<QDockWidget*>(QStringLiteral("diagramNavigatorPane")))
        return qobject_cast<DiagramNavigator*>(pane->widget());
    auto* pane = new QDockWidget(QStringLiteral("Diagram Navigator"), frame);
    pane->setObjectName(QStringLiteral("diagramNavigatorPane"));
    auto* navigator = new DiagramNavigator(pane);
    pane->setWidget(navigator);
    frame->addDockWidget(Qt::RightDockWidgetArea, pane);
    // Shown when the user asks for it (the panes' menu): drawing the whole
    // diagram in miniature costs what a large diagram costs.
    pane->hide();
    auto* area = frame->findChild<QMdiArea*>();
    QObject::connect(pane, &QDockWidget::visibilityChanged, navigator,
                     [navigator, area](bool shown) { navigator->setView(shown ? activeDiagramView(area) : nullptr); });
    if (area != nullptr)
        QObject::connect(area, &QMdiArea::subWindowActivated, navigator, [navigator, pane, area] {
            CnubixView* view = activeDiagramView(area);
            // With the pane hidden a change of window leaves it bound as it was.
            if (pane->isVisible() || view == nullptr) navigator->setView(pane->isVisible() ? view : nullptr);
        });
    for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>())
        if (menu->title().remove(QLatin1Char('&')) == QStringLiteral("View")) {
            menu->addAction(pane->toggleViewAction());
            break;
        }
    return navigator;
}

}  // namespace qm::diagram
