#include "diagram_view.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/diagram_settings.h"
#include "core/font_cache.h"
#include "core/symbol.h"
#include "core/device_fill.h"
#include "diagram_controller.h"
#include "frame/main_frame.h"
#include "link_components.h"
#include "scroll_bar_style.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace qm::diagram {
namespace {

constexpr int kZoomStep = 10;
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 200;
// The zoom controls may set any magnification in this range.
constexpr int kMinMagnification = 1;
constexpr int kMaxMagnification = 1000;
// Room around the figures to scroll into.
constexpr qreal kMargin = 200;
// Room around the figures a zoom to fit leaves.
constexpr qreal kFitMargin = 10;
// The wheel's movement of one notch.
constexpr int kWheelNotch = 120;
// A zoom that ends in 9 (a wheel step down from 110 leaves 99) is taken as
// the next ten before a zoom step: 99 goes up to 110 and 109 down to 100.
int stepBase(int percent) { return percent % 10 == 9 ? percent + 1 : percent; }

std::vector<CnubixView*>& views() {
    static std::vector<CnubixView*> open;
    return open;
}

std::vector<CnubixView::ViewPart>& viewParts() {
    static std::vector<CnubixView::ViewPart> parts;
    return parts;
}

}  // namespace

void CnubixView::addViewPart(ViewPart part) { viewParts().push_back(std::move(part)); }

const std::vector<CnubixView*>& CnubixView::openViews() { return views(); }

CnubixView* CnubixView::findDiagramView(std::uint32_t diagramId) {
    for (CnubixView* view : views())
        if (view->canvas().diagram() != nullptr && view->canvas().diagramId() == diagramId) return view;
    return nullptr;
}

CnubixView* CnubixView::activeIn(QWidget* mainWindow) {
    const auto* frame = qobject_cast<const qm::shell::CMainFrame*>(mainWindow);
    QMdiSubWindow* active = frame != nullptr ? frame->activeDiagramWindow() : nullptr;
    return active != nullptr ? qobject_cast<CnubixView*>(active->widget()) : nullptr;
}

CnubixView::CnubixView(opf::object* modelView, const QByteArray& displayState, QWidget* parent)
    : CnubixView(modelView, displayState, QByteArray(), parent) {}

CnubixView::CnubixView(opf::object* modelView, const QByteArray& displayState, const QByteArray& keyRowState,
                       QWidget* parent)
    : QGraphicsView(parent), canvas_(std::make_unique<CnubixModel>()) {
    setObjectName(QStringLiteral("diagramView"));
    setFocusPolicy(Qt::ClickFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Only what changed is painted again; a scroll moves the pixels.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setCacheMode(QGraphicsView::CacheNone);
    drawScrollBarsInBands(*this);
    // The paint covers the viewport with the paper itself: no fill of the
    // palette's colour under it first (the scroll still moves the pixels).
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_->attachModelView(modelView);
    controller_ = std::make_unique<CnubixController>(*canvas_);
    setScene(canvas_.get());
    // The canvas's extent is set, never left to the scene: on its own it
    // measures every item again whenever one grows past the extent, and
    // builds its whole index again, box by box as the diagram loads.
    canvas_->setSceneRect(QRectF(0, 0, 1, 1));
    readBackground();
    controller_->loadModelView();
    QString dropped;
    if (!displayState.isEmpty() && !canvas_->readObjectCompInfo(displayState, &dropped)) droppedStreams_ << dropped;
    if (!keyRowState.isEmpty() && !canvas_->readKeyRowRects(keyRowState, &dropped)) droppedStreams_ << dropped;
    // A small diagram is laid out whole; a large one lays out what its
    // first paint shows and the rest from the event loop.
    if (canvas_->pendingLayouts() <= kBoxesLaidOutAtOnce) canvas_->layoutPendingBoxes();
    // Once at the opening: the figures' whole extent, the boxes not laid
    // out yet by their places (they widen it as they are laid out).
    QRectF used = canvas_->itemsBoundingRect();
    if (canvas_->pendingLayouts() > 0)
        for (QGraphicsItem* item : canvas_->components()) used |= QRectF(item->scenePos(), QSizeF(1, 1));
    canvas_->takeGrownArea();
    const QRectF extent(QPointF(0, 0), used.bottomRight() + QPointF(kMargin, kMargin));
    canvas_->setSceneRect(extent);
    setSceneRect(extent);
    connect(controller_.get(), &CnubixController::changeEnded, this, [this] {
        canvas_->layoutPendingBoxes();
        // The lines between the boxes laid out follow now, so that the areas
        // they leave and take are in the same paint as the boxes'.
        if (links::LinkRouting& routing = links::LinkRouting::of(*canvas_); routing.pending()) routing.flush();
        fitSceneRect();
        // What the change touched asked for its own areas; only a change of
        // what the whole diagram shows paints all of it.
        if (controller_->takeWholeRepaint()) viewport()->update();
    });
    connect(canvas_.get(), &CnubixModel::boxesLaidOut, this, &CnubixView::fitSceneRect);
    connect(controller_.get(), &CnubixController::backgroundChanged, this, [this] {
        readBackground();
        viewport()->update();
    });
    connect(controller_.get(), &CnubixController::diagramDeleted, this, &CnubixView::diagramDeleted);
    views().push_back(this);
    for (const ViewPart& part : viewParts()) part(*this);
}

CnubixView::~CnubixView() {
    std::erase(views(), this);
    // The components go before the controller they were made with, telling
    // nobody: the window around the view may be half gone.
    canvas_->blockSignals(true);
    controller_->detachFromModel();
    controller_->deleteDoomed();
    setScene(nullptr);
    canvas_.reset();
    controller_.reset();
}

opf::object* CnubixView::modelView() const { return canvas_->diagram(); }

QByteArray CnubixView::displayState() const { return canvas_->writeObjectCompInfo(); }

QByteArray CnubixView::keyRowState() const {
    // Only where the line ends follow the rows are the rows' places worth keeping.
    return canvas_->options().autoPositionEndpoints == 2 ? canvas_->writeKeyRowRects() : QByteArray();
}

void CnubixView::refreshAll() {
    links::LinkRouting& routing = links::LinkRouting::of(*canvas_);
    for (QGraphicsItem* item : canvas_->components()) {
        if (auto* box = dynamic_cast<CnubixComponentRectBase*>(item)) {
            box->refreshContents();
        } else if (auto* line = dynamic_cast<links::LinkComponent*>(item)) {
            line->refresh();
            routing.linkChanged(line);
        }
    }
    // The boxes first: the lines end where the new rows put them.
    canvas_->layoutPendingBoxes();
    routing.flush();
    readBackground();
    fitSceneRect();
    viewport()->update();
}

void CnubixView::paintRegion(QPainter& painter, const QRectF& target, const QRectF& source) const {
    canvas_->layoutPendingBoxes();
    std::vector<std::pair<QGraphicsItem*, QGraphicsItem::CacheMode>> cached;
    for (QGraphicsItem* item : canvas_->items())
        if (item->cacheMode() != QGraphicsItem::NoCache) {
            cached.emplace_back(item, item->cacheMode());
            item->setCacheMode(QGraphicsItem::NoCache);
        }
    canvas_->render(&painter, target, source, Qt::IgnoreAspectRatio);
    for (const auto& [item, mode] : cached) item->setCacheMode(mode);
}

void CnubixView::readBackground() {
    const opf::object* d = canvas_->diagram();
    Paper paper;
    if (d != nullptr) {
        bool found = false;
        const std::int32_t background = nbx::NBXObject::intProp(d, diagram_prop::background_color, &found);
        if (found) paper.background = colorFromRef(static_cast<std::uint32_t>(background));
        paper.grid = nbx::NBXObject::boolProp(d, diagram_prop::grid_is_visible, false);
        const GridSpacing spacing = gridSpacingUnits(d);
        paper.gridX = spacing.across;
        paper.gridY = spacing.down;
        const std::int32_t colour = nbx::NBXObject::intProp(d, diagram_prop::grid_color, &found);
        paper.gridColour = colorFromRef(found ? static_cast<std::uint32_t>(colour) : 0);
        paper.pageBounds = nbx::NBXObject::boolProp(d, diagram_prop::page_bounds, true);
    }
    // The canvas draws 96 units to the inch.
    // One printed page covers the paper's size times the print scale.
    const QSizeF points = canvas_->pageLayout().fullRectPoints().size();
    const double scale = printScale(d);
    paper.page = QSizeF(points.width() * 96.0 / 72.0, points.height() * 96.0 / 72.0) * (scale > 0 ? scale : 1.0);
    paper_ = paper;
}

void CnubixView::fitSceneRect() {
    // What the boxes moved or grew into since the last look: measuring every
    // item after each change would cost the whole diagram.
    const QRectF grown = canvas_->takeGrownArea();
    if (grown.isNull() || sceneRect().contains(grown.adjusted(0, 0, kMargin, kMargin))) return;
    const QRectF now = sceneRect() | QRectF(QPointF(0, 0), grown.bottomRight() + QPointF(kMargin, kMargin));
    canvas_->setSceneRect(QRectF(QPointF(0, 0), now.bottomRight()));
    setSceneRect(QRectF(QPointF(0, 0), now.bottomRight()));
}

void CnubixView::setMagnification(int percent) {
    percent = std::clamp(percent, kMinMagnification, kMaxMagnification);
    if (percent == zoom_) return;
    zoom_ = percent;
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
    DiagramFontCache::instance().scaleDefaultFont(zoom_);
    emit magnificationChanged(zoom_);
}

void CnubixView::zoomIn() { setMagnification(std::min(kMaxZoom, stepBase(zoom_) + kZoomStep)); }

void CnubixView::zoomOut() { setMagnification(std::max(kMinZoom, stepBase(zoom_) - kZoomStep)); }

void CnubixView::zoomToArea(const QRectF& area) {
    if (area.width() <= 0 && area.height() <= 0) return;
    // The room the viewport has with both scroll bars shown, so that the
    // figures fit whether or not the bars then show.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize room = maximumViewportSize() - QSize(bar, bar);
    const QRectF shown = area.adjusted(-kFitMargin, -kFitMargin, kFitMargin, kFitMargin);
    const double fit = std::min(room.width() / shown.width(), room.height() / shown.height());
    setMagnification(std::clamp(static_cast<int>(std::floor(fit * 100.0)), kMinMagnification, kMaxZoom));
    centerOn(shown.center());
}

void CnubixView::zoomToFit() {
    canvas_->layoutPendingBoxes();
    QRectF all;
    for (QGraphicsItem* item : canvas_->components())
        if (item->isVisible()) all |= item->sceneBoundingRect();
    zoomToArea(all);
}

bool CnubixView::hasSelectedFigures() const { return !canvas_->selectedItems().isEmpty(); }

bool CnubixView::zoomToSelection() {
    canvas_->layoutPendingBoxes();
    QRectF chosen;
    for (QGraphicsItem* item : canvas_->selectedItems()) chosen |= item->sceneBoundingRect();
    if (chosen.isNull()) return false;
    zoomToArea(chosen);
    return true;
}

void CnubixView::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    wheelAccumulator_ += delta;
    // Less than a notch so far (a fine-grained wheel): nothing yet.
    if (wheelAccumulator_ / kWheelNotch == 0) return;
    const QPoint mouse = event->position().toPoint();
    const QPointF held = mapToScene(mouse);
    const int step = std::max(1, zoom_ / 10);
    setMagnification(delta > 0 ? zoom_ + step : zoom_ - step);
    // The point of the diagram under the mouse stays under it.
    const QPoint moved = mapFromScene(held) - mouse;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
    viewport()->update();
    // What is left of the movement is dropped.
    wheelAccumulator_ = 0;
}

void CnubixView::changeEvent(QEvent* event) {
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        drawScrollBarsInBands(*this);
        // A new style sheet may keep the style and change the frame's look.
        focusLookStyle_ = nullptr;
    }
}

bool CnubixView::frameShowsFocus() {
    if (focusLookStyle_ == style()) return frameShowsFocus_;
    // The frame as this view's style draws it, with the keyboard and without.
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 32, 32);
    const auto drawn = [&](bool focused) {
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionFrame look = option;
        look.state.setFlag(QStyle::State_HasFocus, focused);
        QPainter painter(&image);
        style()->drawControl(QStyle::CE_ShapedFrame, &look, &painter, this);
        return image;
    };
    frameShowsFocus_ = drawn(true) != drawn(false);
    focusLookStyle_ = style();
    return frameShowsFocus_;
}

void CnubixView::focusInEvent(QFocusEvent* event) {
    // Qt draws a widget again whole when the keyboard comes to it: for the
    // view its frame and scroll bars (what the keyboard changes in the
    // viewport draws itself), drawn again each time an in-place edit ends.
    if (frameShowsFocus()) {
        QGraphicsView::focusInEvent(event);
        return;
    }
    // What the graphics view does besides, as it does it: the items told,
    // and input methods for the item with the keyboard if it takes them.
    if (scene() != nullptr) QCoreApplication::sendEvent(scene(), event);
    const QGraphicsItem* focused = scene() != nullptr ? scene()->focusItem() : nullptr;
    const bool inputMethods = focused != nullptr && focused->flags().testFlag(QGraphicsItem::ItemAcceptsInputMethod);
    setAttribute(Qt::WA_InputMethodEnabled, inputMethods);
    viewport()->setAttribute(Qt::WA_InputMethodEnabled, inputMethods);
    setInputMethodHints(inputMethods ? focused->inputMethodHints() : Qt::InputMethodHints());
}

void CnubixView::focusOutEvent(QFocusEvent* event) {
    if (frameShowsFocus()) {
        QGraphicsView::focusOutEvent(event);
        return;
    }
    if (scene() != nullptr) QCoreApplication::sendEvent(scene(), event);
}

bool CnubixView::viewportEvent(QEvent* event) {
    // An in-place editor shown or hidden on the viewport asks the view to
    // lay out its parts again, which raises the scroll bars and so draws
    // them again whole; the viewport holds no layout, and an editor changes
    // neither its size nor the scroll bars.
    if (event->type() == QEvent::LayoutRequest) return true;
    return QGraphicsView::viewportEvent(event);
}

void CnubixView::paintEvent(QPaintEvent* event) {
    // Layout always precedes drawing: of a few boxes all of them, of many
    // those the paint may show, the others afterwards from the event loop.
    if (canvas_->pendingLayouts() <= kBoxesLaidOutAtOnce) {
        canvas_->layoutPendingBoxes();
    } else {
        canvas_->layoutPendingBoxesIn(mapToScene(viewport()->rect()).boundingRect());
        canvas_->layoutPendingBoxesLater();
    }
    // The lines between the boxes just laid out are drawn with them.
    if (links::LinkRouting& routing = links::LinkRouting::of(*canvas_); routing.pending()) routing.flush();
    if (!paintIndexed_) {
        paintedWhole_ = QSize();
        QGraphicsView::paintEvent(event);
        return;
    }
    if (viewport()->size() != paintedWhole_) {
        // The first paint at a viewport size goes the scene's whole way over
        // the whole viewport (the screen takes only what the event exposes):
        // the scene's item painting that the later paints call clips each
        // item to the area the view's last paint of its own way exposed, so
        // that must be all of the viewport.
        paintedWhole_ = viewport()->size();
        QPaintEvent whole(viewport()->rect());
        QGraphicsView::paintEvent(&whole);
        return;
    }
    paintExposed(event->region());
}

void CnubixView::paintExposed(const QRegion& region) {
    QPainter painter(viewport());
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(renderHints(), true);
    const QTransform toViewport = viewportTransform();
    painter.setWorldTransform(toViewport);
    const QRectF exposed = mapToScene(region.boundingRect()).boundingRect();
    painter.save();
    drawBackground(&painter, exposed);
    painter.restore();
    // The items whose place in the paint index meets the exposed area (its
    // edges widened by the few pixels an antialiased edge takes), back to
    // front; each is drawn only where the region needs it.
    const qreal slack = 4.0 / std::max(transform().m11(), 0.01);
    std::vector<QGraphicsItem*> items = canvas_->paintOrderIn(exposed.adjusted(-slack, -slack, slack, slack));
    canvas_->paintItems(&painter, items, viewport());
    painter.setWorldTransform(toViewport);
    drawForeground(&painter, exposed);
}

void CnubixView::drawForeground(QPainter* painter, const QRectF& rect) {
    if (foreground_) foreground_(*painter, rect);
}

void CnubixView::drawBackground(QPainter* painter, const QRectF& rect) {
    fillInDevicePixels(*painter, rect, paper_.background);
    painter->save();
    if (paper_.grid) {
        // Dots at the crossings of the grid, only where the paint reaches.
        QPen dot(paper_.gridColour, 0);
        painter->setPen(dot);
        const qreal left = std::floor(rect.left() / paper_.gridX) * paper_.gridX;
        const qreal top = std::floor(rect.top() / paper_.gridY) * paper_.gridY;
        // Too dense to see at a small zoom: every other line then.
        const int step = zoom_ < 50 ? 2 : 1;
        for (qreal y = top; y <= rect.bottom(); y += paper_.gridY * step)
            for (qreal x = left; x <= rect.right(); x += paper_.gridX * step) painter->drawPoint(QPointF(x, y));
    }
    if (paper_.pageBounds && paper_.page.width() > 0 && paper_.page.height() > 0) {
        QPen bounds(QColor(128, 128, 128), 0, Qt::DashLine);
        painter->setPen(bounds);
        const qreal w = paper_.page.width();
        const qreal h = paper_.page.height();
        for (qreal x = std::ceil(rect.left() / w) * w; x <= rect.right(); x += w)
            if (x > 0) painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        for (qreal y = std::ceil(rect.top() / h) * h; y <= rect.bottom(); y += h)
            if (y > 0) painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    painter->restore();
}

void CnubixView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Home) {
        // Back to the top-left corner of the canvas.
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        viewport()->update();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        for (QGraphicsItem* item : canvas_->components())
            if (item->isVisible() && (item->flags() & QGraphicsItem::ItemIsSelectable)) item->setSelected(true);
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

}  // namespace qm::diagram
