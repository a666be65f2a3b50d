#include "diagram_navigator.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas_commands.h"
#include "core/canvas_model.h"
#include "core/diagram_settings.h"
#include "core/symbol.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/pane_dock.h"

namespace qm::diagram {
namespace {

constexpr int kMinNavigatorMagnification = 1;
constexpr int kMaxNavigatorMagnification = 10;
// The smallest frame a resize leaves, in diagram units.
constexpr qreal kSmallestFrame = 20;

}  // namespace

// The miniature: the same canvas in a second view, drawn reduced (boxes as
// their outlines, no lines, which a miniature of thousands of boxes could
// not show anyway), the page lines and the frame of what the window shows
// on top.
class DiagramNavigator::Miniature : public QGraphicsView {
public:
    explicit Miniature(DiagramNavigator& navigator) : navigator_(navigator) {
        setObjectName(QStringLiteral("navigatorView"));
        setInteractive(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setBackgroundBrush(Qt::white);
        viewport()->setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), Qt::white);
        CnubixView* view = navigator_.view();
        auto* canvas = dynamic_cast<CnubixModel*>(scene());
        if (view == nullptr || canvas == nullptr) {
            painter.fillRect(event->rect(), QColor(125, 125, 125));
            return;
        }
        // The window's boxes are laid out before anything of them is drawn;
        // of a large diagram the miniature does not wait for all of them:
        // each shows once the window's background pass has laid it out.
        if (canvas->pendingLayouts() <= CnubixView::kBoxesLaidOutAtOnce)
            canvas->layoutPendingBoxes();
        else
            canvas->layoutPendingBoxesLater();
        painter.setTransform(viewportTransform());
        const QRectF exposed = mapToScene(event->rect()).boundingRect();
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        for (QGraphicsItem* item : canvas->items(exposed, Qt::IntersectsItemBoundingRect))
            if (auto* box = dynamic_cast<CnubixComponentRectBase*>(item);
                box != nullptr && item->isVisible() && !box->layoutInvalid())
                painter.drawRect(item->sceneBoundingRect());
        drawPageLines(painter, exposed, view->paper());
        painter.setPen(QPen(Qt::red, 0));
        painter.drawRect(frameShown());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (navigator_.view() == nullptr || event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        pressScene_ = mapToScene(at);
        if (onCorner(at)) {
            gesture_ = Gesture::resizing;
            frame_ = navigator_.visibleRect();
        } else if ((pageLine_ = pageLineAt(at)) != 0) {
            gesture_ = Gesture::pageLine;
            pageLineAt_ = pressScene_;
        } else {
            gesture_ = Gesture::scrolling;
            navigator_.centreOn(pressScene_);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (gesture_ == Gesture::none) {
            viewport()->setCursor(onCorner(at)             ? Qt::SizeFDiagCursor
                                  : pageLineAt(at) > 0     ? Qt::SizeHorCursor
                                  : pageLineAt(at) < 0     ? Qt::SizeVerCursor
                                                           : Qt::ArrowCursor);
            return;
        }
        if (!(event->buttons() & Qt::LeftButton)) return;
        const QPointF scene = mapToScene(at);
        if (gesture_ == Gesture::scrolling) navigator_.centreOn(scene);
        if (gesture_ == Gesture::resizing) frame_ = resized(scene);
        if (gesture_ == Gesture::pageLine) pageLineAt_ = scene;
        viewport()->update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const Gesture gesture = std::exchange(gesture_, Gesture::none);
        const QPointF scene = mapToScene(event->position().toPoint());
        if (gesture == Gesture::resizing) navigator_.showArea(resized(scene));
        if (gesture == Gesture::pageLine) releasePageLine(scene);
        viewport()->update();
    }

private:
    enum class Gesture { none, scrolling, resizing, pageLine };

    qreal zoom() const { return navigator_.magnification() / 100.0; }
    // While the frame is resized it shows the new size, not the window's.
    QRectF frameShown() const { return gesture_ == Gesture::resizing ? frame_ : navigator_.visibleRect(); }
    bool onCorner(QPoint at) const {
        const QRectF shown = navigator_.visibleRect();
        if (shown.isEmpty()) return false;
        return (mapFromScene(shown.bottomRight()) - at).manhattanLength() <= kGrip * 2;
    }
    // The frame from its top left corner to the pointer, in the window's proportions.
    QRectF resized(QPointF pointer) const {
        const QRectF shown = navigator_.visibleRect();
        if (shown.isEmpty()) return shown;
        const qreal ratio = shown.height() / shown.width();
        qreal width = std::max({pointer.x() - shown.left(), (pointer.y() - shown.top()) / ratio, kSmallestFrame});
        return QRectF(shown.topLeft(), QSizeF(width, width * ratio));
    }
    // The page line under the point: its number along the axis, positive for
    // a line across the diagram's width, negative for one across its height.
    int pageLineAt(QPoint at) const {
        const CnubixView* view = navigator_.view();
        if (view == nullptr) return 0;
        const CnubixView::Paper& paper = view->paper();
        if (!paper.pageBounds || paper.page.width() < 1 || paper.page.height() < 1) return 0;
        const QPointF scene = mapToScene(at);
        const long column = std::lround(scene.x() / paper.page.width());
        const long row = std::lround(scene.y() / paper.page.height());
        const qreal offX = std::abs(scene.x() - column * paper.page.width()) * zoom();
        const qreal offY = std::abs(scene.y() - row * paper.page.height()) * zoom();
        const bool onColumn = column >= 1 && offX <= kGrip;
        const bool onRow = row >= 1 && offY <= kGrip;
        if (!onColumn && !onRow) return 0;
        return onColumn && (!onRow || offX <= offY) ? static_cast<int>(column) : -static_cast<int>(row);
    }
    void releasePageLine(QPointF scene) {
        CnubixView* view = navigator_.view();
        const int line = std::exchange(pageLine_, 0);
        if (view == nullptr || line == 0) return;
        const CnubixView::Paper& paper = view->paper();
        const qreal page = line > 0 ? paper.page.width() : paper.page.height();
        const qreal moved = line > 0 ? scene.x() - pressScene_.x() : scene.y() - pressScene_.y();
        const qreal reached = page + moved / std::abs(line);
        if (page <= 0 || reached <= 0) return;
        (void)storePrintScale(*view, printScale(view->modelView()) * reached / page, "Change Print Scale");
    }
    void drawPageLines(QPainter& painter, const QRectF& rect, const CnubixView::Paper& paper) const {
        if (!paper.pageBounds || paper.page.width() < 1 || paper.page.height() < 1) return;
        painter.setPen(QPen(QColor(128, 128, 128), 0, Qt::DashLine));
        const qreal w = paper.page.width();
        const qreal h = paper.page.height();
        for (qreal x = std::ceil(rect.left() / w) * w; x <= rect.right(); x += w)
            if (x > 0) painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        for (qreal y = std::ceil(rect.top() / h) * h; y <= rect.bottom(); y += h)
            if (y > 0) painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        // The line held follows the pointer.
        if (gesture_ == Gesture::pageLine) {
            painter.setPen(QPen(Qt::blue, 0));
            if (pageLine_ > 0)
                painter.drawLine(QPointF(pageLineAt_.x(), rect.top()), QPointF(pageLineAt_.x(), rect.bottom()));
            else
                painter.drawLine(QPointF(rect.left(), pageLineAt_.y()), QPointF(rect.right(), pageLineAt_.y()));
        }
    }

    DiagramNavigator& navigator_;
    Gesture gesture_ = Gesture::none;
    QPointF pressScene_;
    QRectF frame_;
    int pageLine_ = 0;
    QPointF pageLineAt_;
};

QToolButton* DiagramNavigator::addButton(const char* name, const QString& text, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(name));
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

DiagramNavigator::DiagramNavigator(QWidget* parent) : QWidget(parent), miniature_(new Miniature(*this)) {
    setObjectName(QStringLiteral("diagramNavigator"));
    magnification_ = std::clamp(CnubixModel::readIntSetting("DiagNavMag", 5), kMinNavigatorMagnification,
                                kMaxNavigatorMagnification);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("navigatorZoomSlider"));
    slider_->setRange(1, 200);
    slider_->setToolTip(QStringLiteral("Diagram Zoom Level"));
    zoomIn_ = addButton("navigatorZoomIn", QStringLiteral("+"), QStringLiteral("Zoom In"));
    zoomOut_ = addButton("navigatorZoomOut", QStringLiteral("-"), QStringLiteral("Zoom Out"));
    fit_ = addButton("navigatorZoomToFit", QStringLiteral("Fit"), QStringLiteral("Zoom Diagram to Fit"));
    struct Move {
        const char* name;
        Qt::ArrowType arrow;
        QPointF direction;
    };
    const Move moves[] = {{"navigatorUp", Qt::UpArrow, {0, -1}},
                          {"navigatorDown", Qt::DownArrow, {0, 1}},
                          {"navigatorLeft", Qt::LeftArrow, {-1, 0}},
                          {"navigatorRight", Qt::RightArrow, {1, 0}}};
    auto* bar = new QHBoxLayout;
    bar->addWidget(zoomIn_);
    bar->addWidget(zoomOut_);
    bar->addWidget(fit_);
    bar->addSpacing(8);
    for (const Move& move : moves) {
        QToolButton* button = addButton(move.name, QString(), QString());
        button->setArrowType(move.arrow);
        bar->addWidget(button);
        // Shift as it was held when the button was let go, however it was clicked.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, direction = move.direction] {
            moveFrame(direction * (buttonKeys_.testFlag(Qt::ShiftModifier) ? kShiftStep : kStep));
        });
    }
    bar->addStretch(1);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(QStringLiteral("Zoom Slider:"), this));
    zoomRow->addWidget(slider_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addLayout(bar);
    column->addLayout(zoomRow);
    column->addWidget(miniature_, 1);
    connect(zoomIn_, &QToolButton::clicked, this, [this] { setMagnification(magnification_ + 1); });
    connect(zoomOut_, &QToolButton::clicked, this, [this] { setMagnification(magnification_ - 1); });
    connect(fit_, &QToolButton::clicked, this, [this] { zoomToFit(); });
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
    fit_->setEnabled(view_ != nullptr);
}

void DiagramNavigator::zoomToFit() {
    if (view_ == nullptr) return;
    view_->canvas().layoutPendingBoxes();
    QRectF all;
    for (QGraphicsItem* item : view_->canvas().components())
        if (item->isVisible()) all |= item->sceneBoundingRect();
    if (all.isEmpty()) return;
    // The miniature shows the diagram from its top left corner.
    const QSize room = miniature_->viewport()->size();
    const qreal fit = std::min(room.width() / std::max<qreal>(all.right(), 1),
                               room.height() / std::max<qreal>(all.bottom(), 1));
    setMagnification(static_cast<int>(std::floor(fit * 100)));
}

bool DiagramNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
        if (qobject_cast<QToolButton*>(watched) != nullptr)
            buttonKeys_ = static_cast<QInputEvent*>(event)->modifiers();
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

void DiagramNavigator::moveFrame(QPointF offset) {
    if (view_ == nullptr) return;
    QRectF moved = visible_.translated(offset);
    // Inside the diagram: not before its top left corner, not past its
    // right and bottom edges unless the frame is larger than the diagram.
    const QRectF diagram = view_->sceneRect();
    const qreal x = moved.right() > diagram.right() ? std::max(diagram.left(), diagram.right() - moved.width())
                                                    : std::max(diagram.left(), moved.left());
    const qreal y = moved.bottom() > diagram.bottom() ? std::max(diagram.top(), diagram.bottom() - moved.height())
                                                      : std::max(diagram.top(), moved.top());
    moved.moveTopLeft(QPointF(x, y));
    centreOn(moved.center());
}

void DiagramNavigator::showArea(const QRectF& area) {
    if (view_ == nullptr || area.width() <= 0 || area.height() <= 0) return;
    const QSize room = view_->viewport()->size();
    const qreal fit = std::min(room.width() / area.width(), room.height() / area.height());
    view_->setMagnification(static_cast<int>(std::floor(fit * 100)));
    // What the window shows from the area's top left corner on.
    const QRectF shown = view_->mapToScene(view_->viewport()->rect()).boundingRect();
    centreOn(area.topLeft() + QPointF(shown.width() / 2, shown.height() / 2));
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
    auto* pane = new shell::PaneDock(QStringLiteral("Diagram Navigator"), frame);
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
    // Its toggle stands on the Window menu with the other panes' toggles.
    QAction* toggle = pane->toggleViewAction();
    toggle->setText(QStringLiteral("Diagram &Navigator"));
    toggle->setObjectName(QStringLiteral("toggleDiagramNavigator"));
    for (QAction* entry : frame->menuBar()->actions())
        if (QMenu* menu = entry->menu(); menu != nullptr && menu->title() == QStringLiteral("&Window")) {
            const QList<QAction*> entries = menu->actions();
            // After the explorers' toggles, before the result panes'.
            QAction* before = nullptr;
            for (int i = 0; i + 1 < entries.size(); ++i)
                if (entries[i]->data().toInt() == shell::command::toggleScriptExplorer) before = entries[i + 1];
            menu->insertAction(before, toggle);
            break;
        }
    return navigator;
}

}  // namespace qm::diagram
