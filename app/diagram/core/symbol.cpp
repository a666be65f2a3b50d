#include "symbol.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas_model.h"
#include "controller_hooks.h"
#include "diagram_ids.h"
#include "nbx/domain_values.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/object.h"
#include "property_values.h"

namespace qm::diagram {
namespace {

namespace kind = opf::message_kind;
constexpr int kPortDragFrame = 15;

}  // namespace

// --- CnubixComponentSymbol ---------------------------------------------------------

CnubixComponentSymbol::CnubixComponentSymbol(CnubixControllerHooks* controller) : CnubixDrawableObserver(controller) {
    setFlag(ItemIsSelectable);
}

CnubixComponentSymbol::~CnubixComponentSymbol() {
    if (controller() != nullptr) controller()->forgetComponent(this);
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->unregisterComponent(this);
}

// --- CnubixComponentRectBase ---------------------------------------------------------

CnubixComponentRectBase::CnubixComponentRectBase(CnubixControllerHooks* controller)
    : CnubixComponentSymbol(controller) {
    setFlag(ItemSendsGeometryChanges);
}

CnubixComponentRectBase::~CnubixComponentRectBase() {
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->forgetLayout(this);
    detach();
}

QRectF CnubixComponentRectBase::boundingRect() const {
    // The shadow and the 3D edge fall outside the box by a few units.
    constexpr qreal kOutside = 6;
    return QRectF(QPointF(0, 0), size_).adjusted(-1, -1, kOutside, kOutside);
}

void CnubixComponentRectBase::setDrawable(opf::object* drawable) {
    CnubixDrawableObserver::setDrawable(drawable);
    if (this->drawable() == nullptr) return;
    autoWidth_ = !this->drawable()->has_property(widthPropertyId());
    autoHeight_ = !this->drawable()->has_property(heightPropertyId());
    if (const auto p = pointProperty(this->drawable(), drawable_prop::top_left_point)) setPos(p->x, p->y);
    markLayoutInvalid();
}

std::uint32_t CnubixComponentRectBase::widthPropertyId() const { return drawable_prop::width; }
std::uint32_t CnubixComponentRectBase::heightPropertyId() const { return drawable_prop::height; }

int CnubixComponentRectBase::drawableWidth() const { return intProperty(drawable(), widthPropertyId()).value_or(0); }
int CnubixComponentRectBase::drawableHeight() const { return intProperty(drawable(), heightPropertyId()).value_or(0); }

bool CnubixComponentRectBase::writePosition(int x, int y) {
    if (drawable() == nullptr) return false;
    return drawable()->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{x, y}));
}

int CnubixComponentRectBase::threeDInset() const {
    const auto* model = dynamic_cast<const CnubixModel*>(scene());
    return model != nullptr && model->options().display3D ? 2 : 0;
}

void CnubixComponentRectBase::setLayoutInvalid(bool invalid) {
    layoutInvalid_ = invalid;
    if (!invalid) return;
    onlyContentAsked_ = false;
    lookChanged();
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->requestLayout(this);
    repaintOnViews(*this);
}

void CnubixComponentRectBase::contentChanged() {
    if (layoutInvalid_) return;
    layoutInvalid_ = true;
    lookChanged();
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) {
        model->requestLayout(this);
        // Laid out, and so drawn again, by the change's end or the next
        // paint, and else from the event loop.
        model->layoutPendingBoxesLater();
    }
}

void CnubixComponentRectBase::ensureLayout() {
    if (!layoutInvalid_) return;
    layoutInvalid_ = false;
    const bool contentAlone = std::exchange(onlyContentAsked_, true);
    const std::uint64_t contentBefore = contentMark();
    const QSizeF sizeBefore = size_;
    const qreal width = autoWidth_ ? -1 : drawableWidth();
    QSizeF wanted(width < 0 ? 0 : width, autoHeight_ ? 0 : drawableHeight());
    if (autoWidth_ || autoHeight_) {
        const QSizeF content = contentSize(autoWidth_ ? -1 : width);
        if (autoWidth_) wanted.setWidth(content.width());
        if (autoHeight_) wanted.setHeight(content.height());
    }
    setBoxSize(wanted.expandedTo(minimumBoxSize()));
    relayout();
    lookChanged();
    const std::optional<std::vector<QRectF>> parts =
        contentAlone && size_ == sizeBefore ? contentChangedSince(contentBefore) : std::nullopt;
    if (parts)
        repaintPartsOnViews(*this, *parts);
    else
        repaintOnViews(*this);
}

void CnubixComponentRectBase::setBoxSize(const QSizeF& size) {
    if (size == size_) return;
    const bool repainted = repaintBeforeExtentChange(*this);
    if (!repainted) prepareGeometryChange();
    size_ = size;
    if (repainted) repaintOnViews(*this);
    lookChanged();
    tellListeners();
}

void CnubixComponentRectBase::repairTransform() {
    const QTransform t = transform();
    const bool finite = std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
                        std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
    if (finite && t.dx() >= 0 && t.dy() >= 0) return;
    setTransform(QTransform());
    noteGeometryChange(this);
    if (const auto p = pointProperty(drawable(), drawable_prop::top_left_point)) setPos(p->x, p->y);
}

void CnubixComponentRectBase::addGeometryListener(BoxGeometryListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void CnubixComponentRectBase::removeGeometryListener(BoxGeometryListener* listener) {
    std::erase(listeners_, listener);
}

void CnubixComponentRectBase::tellListeners() {
    if (tearingDown_) return;
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) {
        model->noteBoxArea(boxRect());
        model->itemGeometryChanged(this);
    }
    if (auto* holder = dynamic_cast<CnubixComponentSymbol*>(parentItem())) holder->memberGeometryChanged();
    tellEachListener(&BoxGeometryListener::boxGeometryChanged);
}

void CnubixComponentRectBase::tellEachListener(void (BoxGeometryListener::*tell)(CnubixComponentRectBase&)) {
    // A listener may leave while it is told.
    const std::vector<BoxGeometryListener*> told = listeners_;
    for (BoxGeometryListener* listener : told)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) (listener->*tell)(*this);
}

void CnubixComponentRectBase::tellRowsMoved() {
    if (!tearingDown_) tellEachListener(&BoxGeometryListener::boxRowsMoved);
}

void CnubixComponentRectBase::setPortDragHighlight(bool on) {
    portDragHighlight_ = on;
    update();
}

void CnubixComponentRectBase::paintPortDragHighlight(QPainter* painter) const {
    if (!portDragHighlight_) return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(QColor(255, 0, 0), Qt::CrossPattern));
    const QRectF r(QPointF(0, 0), size_);
    const qreal f = kPortDragFrame;
    const QPointF tl = r.topLeft(), tr = r.topRight(), br = r.bottomRight(), bl = r.bottomLeft();
    const QPointF itl = tl + QPointF(f, f), itr = tr + QPointF(-f, f), ibr = br + QPointF(-f, -f),
                  ibl = bl + QPointF(f, -f);
    painter->drawPolygon(QPolygonF({tl, tr, itr, itl}));
    painter->drawPolygon(QPolygonF({tr, br, ibr, itr}));
    painter->drawPolygon(QPolygonF({br, bl, ibl, ibr}));
    painter->drawPolygon(QPolygonF({bl, tl, itl, ibl}));
    painter->restore();
}

void CnubixComponentRectBase::setComponentRect(const QRectF& rect) {
    if (rect.topLeft() != pos()) setPos(rect.topLeft());
    QSizeF size = rect.size();
    if (autoWidth_) size.setWidth(size_.width());
    if (autoHeight_) size.setHeight(size_.height());
    setBoxSize(size);
}

bool CnubixComponentRectBase::scaleToWidth(int width) {
    if (size_.width() == width || size_.width() == 0) return false;
    setBoxSize(QSizeF(width, size_.height()));
    markLayoutInvalid();
    return true;
}

bool CnubixComponentRectBase::scaleToHeight(int height) {
    if (size_.height() == height || size_.height() == 0) return false;
    setBoxSize(QSizeF(size_.width(), height));
    markLayoutInvalid();
    return true;
}

void CnubixComponentRectBase::drawablePropertyChanged(std::uint32_t k, std::uint32_t property,
                                                      const opf::message& msg) {
    switch (property) {
    case drawable_prop::bounds:
        if (k == kind::property_set) {
            markLayoutInvalid();
            CnubixDrawableObserver::drawablePropertyChanged(k, property, msg);
        }
        return;
    case drawable_prop::not_displayed:
        if (!nbx::NBXObject::displayed(drawable()) && controller() != nullptr)
            controller()->removeSymbolComponent(this);
        return;
    case drawable_prop::top_left_point: {
        if (k != kind::property_set) return;
        const auto* set = msg.as_property_set();
        const auto p = set != nullptr ? pointValue(set->new_value().get()) : std::nullopt;
        if (!p) return;
        update();
        if (QPointF(p->x, p->y) != pos()) {
            markLayoutInvalid();
            setPos(p->x, p->y);
        }
        afterMove();
        return;
    }
    case drawable_prop::width:
    case drawable_prop::height: {
        const bool isWidth = property == drawable_prop::width;
        // A width or height inherited from the template is still a size the
        // box keeps; only a figure without any sizes itself.
        (isWidth ? autoWidth_ : autoHeight_) = !drawable()->has_property(property);
        markLayoutInvalid();
        return;
    }
    default: CnubixDrawableObserver::drawablePropertyChanged(k, property, msg); return;
    }
}

QVariant CnubixComponentRectBase::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemPositionHasChanged) tellListeners();
    if (change == ItemSceneHasChanged && layoutInvalid_)
        if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->requestLayout(this);
    return QGraphicsItem::itemChange(change, value);
}

}  // namespace qm::diagram
