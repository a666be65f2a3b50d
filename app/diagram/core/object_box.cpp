#include "object_box.h"

#include <QGraphicsSceneHoverEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "box_backgrounds.h"
#include "box_pictures.h"
#include "box_scroll_bar.h"
#include "device_fill.h"
#include "diagram_ids.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "property_values.h"

namespace qm::diagram {
namespace {

namespace kind = opf::message_kind;

// Style properties of a box's figure.
constexpr std::uint32_t kFillIsSolid = 479;
constexpr std::uint32_t kFillBlendFrom = 480;
constexpr std::uint32_t kFillBlendTo = 481;
constexpr std::uint32_t kRolloverHighlighting = 1032;
constexpr std::int32_t kDeleted = 3;

// The largest background, in pixels, kept for other boxes of its size and look.
constexpr qint64 kMostKeptBackgroundPixels = 128 * 1024;

const QColor kShadowColor(0x6E, 0x6E, 0x6E);
const QColor kLightEdge(0xF5, 0xF5, 0xF5);
const QColor kMidLightEdge(0xD7, 0xD7, 0xD7);
const QColor kButtonShadow(0xA0, 0xA0, 0xA0);

QColor colorProp(const opf::object* o, std::uint32_t id, std::uint32_t fallback) {
    bool found = false;
    const std::int32_t value = nbx::NBXObject::intProp(o, id, &found);
    return colorFromRef(found ? static_cast<std::uint32_t>(value) : fallback);
}

QPainterPath outlinePath(const QRectF& r, bool rounded, qreal radius) {
    QPainterPath path;
    if (rounded)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

// What drawBackground fills with opaque colour throughout on a screen, box
// coordinates: the plain or graded fill of a box filled unclipped (through
// the outline's shape no part is sure); none otherwise.
std::optional<QRectF> opaqueFillOf(const CnubixObjectComp& box) {
    const CnubixObjectOutlineComp& o = box.outline();
    if (o.rounded() || !box.isAutoWidth() || !box.isAutoHeight()) return std::nullopt;
    if (!o.fillIsOpaque()) return std::nullopt;
    const int t = o.thickness();
    const int s = o.shadowMargin();
    return o.rect().adjusted(t, t, -(s + t - 1), -(s + t - 1));
}

// Clears the image's pixels but those of `kept`, which the caller covers.
void clearAround(QImage& image, const QRect& kept) {
    const QRect keep = kept & image.rect();
    const qsizetype line = image.bytesPerLine();
    uchar* bits = image.bits();
    for (int y = 0; y < image.height(); ++y, bits += line) {
        if (y < keep.top() || y > keep.bottom()) {
            std::memset(bits, 0, static_cast<std::size_t>(line));
            continue;
        }
        std::memset(bits, 0, 4 * static_cast<std::size_t>(keep.left()));
        std::memset(bits + 4 * (keep.right() + 1), 0, static_cast<std::size_t>(line - 4 * (keep.right() + 1)));
    }
}

// A box's picture takes the window painter's settings, under the zoom of
// the key, with the box's origin where the key puts it in its first pixel.
void preparePicturePainter(QPainter& into, const QPainter& painter, const PictureKey& key) {
    into.setRenderHints(painter.renderHints());
    into.setFont(painter.font());
    into.setPen(painter.pen());
    into.setBrush(painter.brush());
    into.setLayoutDirection(painter.layoutDirection());
    into.setWorldTransform(QTransform(key.scale, 0, 0, key.scale, key.offset.x(), key.offset.y()));
}

// Nested boxes stand this far from the inner area's edges and from each other.
constexpr int kNestedMargin = 20;

opf::object* liveFigure(const opf::object* near, std::uint32_t id) {
    opf::model* m = near != nullptr ? near->model() : nullptr;
    opf::object* o = m != nullptr && id != 0 ? m->find_object(id) : nullptr;
    return o != nullptr && o->state() != kDeleted ? o : nullptr;
}

std::vector<std::uint32_t> containedIds(const opf::object* figure) {
    std::vector<std::uint32_t> ids;
    if (figure == nullptr) return ids;
    const opf::value_ref value = figure->read_property(drawable_prop::contained_drawables);
    if (const opf::vector_property* list = value.as_vector())
        for (const opf::abstract_property* element : list->elements())
            if (const auto* ref = dynamic_cast<const opf::reference_property*>(element); ref && ref->value())
                ids.push_back(ref->value()->id());
    return ids;
}

const DiagramDisplayOptions& defaultOptions() {
    static const DiagramDisplayOptions options;
    return options;
}

}  // namespace

// --- outline ------------------------------------------------------------------------------

void CnubixObjectOutlineComp::readStyles(const opf::object* d) {
    if (d == nullptr) return;
    fillIsSolid_ = nbx::NBXObject::boolProp(d, kFillIsSolid, false);
    fillColor_ = colorProp(d, drawable_prop::fill_color, 0xFFFFFF);
    blendFromColor_ = colorProp(d, kFillBlendFrom, 0xFFFFFF);
    blendToColor_ = colorProp(d, kFillBlendTo, 0xFFFFFF);
    lineColor_ = colorProp(d, drawable_prop::line_color, 0);
    bool found = false;
    const int width = nbx::NBXObject::intProp(d, drawable_prop::line_width, &found);
    lineWidth_ = found ? std::clamp(width, 0, 20) : 1;
}

int CnubixObjectOutlineComp::thickness() const { return box_.displayOptions().display3D ? 2 : lineWidth_; }

int CnubixObjectOutlineComp::shadowMargin() const { return box_.displayOptions().displayTableShadow ? 4 : 0; }

void CnubixObjectOutlineComp::drawBackground(QPainter& painter, bool printing, const QRect& needed) const {
    const int t = thickness();
    const int s = shadowMargin();
    painter.save();
    // Square shadows and fills that cover whole device pixels go to the
    // device as those pixels (see device_fill.h); prints keep their shapes.
    const bool clipped = rounded_ || !box_.isAutoWidth() || !box_.isAutoHeight();
    const QRectF fill = rect_.adjusted(t, t, -(s + t - 1), -(s + t - 1));
    if (s != 0) {
        const QRectF shadow = rect_.adjusted(t + 4, t + 4, 0, 0).adjusted(-1, -1, 1, 1);
        const std::optional<QRect> whole =
            printing || rounded_ ? std::nullopt : wholeDevicePixels(painter, shadow);
        if (!whole) {
            painter.fillPath(outlinePath(shadow, rounded_, 10), kShadowColor);
        } else {
            // The fill covers most of the shadow: what it covers whole, in
            // opaque pixels, is left out of the shadow.
            const std::optional<QRect> covered =
                clipped || !fillIsOpaque() ? std::nullopt : innerDevicePixels(painter, fill);
            const QRect pixels = needed.isNull() ? *whole : *whole & needed;
            for (const QRect& part : covered ? QRegion(pixels).subtracted(*covered) : QRegion(pixels))
                fillDevicePixels(painter, part, kShadowColor);
        }
    }
    const QRectF inside = rect_.adjusted(0, 0, -s, -s);
    if (clipped)
        painter.setClipPath(outlinePath(inside.adjusted(t - 1, t - 1, 1 - t, 1 - t), rounded_, 8), Qt::IntersectClip);
    const auto fillPlain = [&](const QColor& colour) {
        if (printing || clipped)
            painter.fillRect(fill, colour);
        else
            fillInDevicePixels(painter, fill, colour, needed);
    };
    if (printing || fillIsSolid_) {
        fillPlain(fillColor_);
    } else if (blendFromColor_ == blendToColor_) {
        // A blend between one colour and itself is that colour.
        fillPlain(blendFromColor_);
    } else {
        QLinearGradient gradient(fill.topLeft(), fill.topRight());
        gradient.setColorAt(0, blendFromColor_);
        gradient.setColorAt(1, blendToColor_);
        if (clipped)
            painter.fillRect(fill, gradient);
        else
            fillRowsAlikeInDevicePixels(painter, fill, gradient, needed);
    }
    painter.restore();
}

std::optional<CnubixObjectOutlineComp::BackgroundSlot> CnubixObjectOutlineComp::backgroundSlot(
    const QPainter& painter) const {
    const QPaintDevice* device = painter.device();
    const QTransform world = painter.worldTransform();
    if (device == nullptr || device->devicePixelRatio() != 1 || world.type() > QTransform::TxScale ||
        world.m11() <= 0 || world.m22() <= 0 || !BoxBackgrounds::instance().enabled())
        return std::nullopt;
    if (device->devType() != QInternal::Pixmap && device->devType() != QInternal::Image) return std::nullopt;
    // The background's extent (the shadow reaches a unit beyond the
    // outline) in whole pixels and one more on each side, as far as the
    // picture reaches; the box stands in it where it stands in its first pixel.
    const QRect area = world.mapRect(rect_.adjusted(-1, -1, 1, 1)).toAlignedRect().adjusted(-1, -1, 1, 1) &
                       QRect(0, 0, device->width(), device->height());
    // Large boxes are few in a view and seldom share a background; a copy
    // of theirs costs more than it saves.
    if (area.isEmpty() || qint64(area.width()) * area.height() > kMostKeptBackgroundPixels) return std::nullopt;
    const auto millionths = [](qreal v) { return static_cast<std::int64_t>(std::llround(v * 1e6)); };
    BackgroundKey key;
    key.rect = rect_;
    key.size = area.size();
    key.thickness = thickness();
    key.shadow = shadowMargin();
    key.rounded = rounded_;
    key.clipped = rounded_ || !box_.isAutoWidth() || !box_.isAutoHeight();
    key.fill = fillIsSolid_ || blendFromColor_ == blendToColor_ ? 1 : 0;
    key.colour = fillIsSolid_ ? fillColor_.rgba() : blendFromColor_.rgba();
    key.from = key.fill == 0 ? blendFromColor_.rgba() : 0;
    key.to = key.fill == 0 ? blendToColor_.rgba() : 0;
    key.scaleX = millionths(world.m11());
    key.scaleY = millionths(world.m22());
    key.offsetX = millionths(world.dx() - area.left());
    key.offsetY = millionths(world.dy() - area.top());
    key.renderHints = static_cast<int>(painter.renderHints());
    return BackgroundSlot{key, area};
}

bool CnubixObjectOutlineComp::drawKeptBackground(QPainter& painter) const {
    const std::optional<BackgroundSlot> slot = backgroundSlot(painter);
    const QImage* kept = slot ? BoxBackgrounds::instance().find(slot->key) : nullptr;
    if (kept == nullptr) return false;
    if (putOnClearPixels(painter, slot->area.topLeft(), *kept)) return true;
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.drawImage(slot->area.topLeft(), *kept);
    painter.restore();
    return true;
}

void CnubixObjectOutlineComp::keepBackground(QPainter& painter) const {
    const std::optional<BackgroundSlot> slot = backgroundSlot(painter);
    if (!slot) return;
    // What the painter drew of the background alone, copied from its picture.
    QPaintDevice* device = painter.device();
    const QImage image = device->devType() == QInternal::Pixmap
                             ? static_cast<QPixmap*>(device)->copy(slot->area).toImage()
                             : static_cast<QImage*>(device)->copy(slot->area);
    if (!image.isNull()) BoxBackgrounds::instance().insert(slot->key, image);
}

void CnubixObjectOutlineComp::drawOutline(QPainter& painter, bool highlighted, const QColor& rollover) const {
    const QColor c = highlighted ? rollover : lineColor_;
    const int t = thickness();
    const int s = shadowMargin();
    const bool raised = box_.displayOptions().display3D;
    const QRectF r = rect_.adjusted(0, 0, -s, -s);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    if (rounded_) {
        if (t > 1) painter.setClipPath(outlinePath(r.adjusted(-1, -1, 1, 1), true, 8));
        if (raised) {
            painter.setPen(QPen(highlighted ? c : kShadowColor, 2));
            painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
            painter.setPen(QPen(highlighted ? c : kButtonShadow, 1));
            painter.drawRoundedRect(r.adjusted(2, 2, -2, -2), 8, 8);
            painter.setPen(QPen(highlighted ? c : kLightEdge, 2));
            painter.drawArc(QRectF(r.topLeft(), QSizeF(16, 16)), 90 * 16, 90 * 16);
            painter.setPen(QPen(highlighted ? c : kMidLightEdge, 1));
            painter.drawArc(QRectF(r.topLeft() + QPointF(1, 1), QSizeF(16, 16)), 90 * 16, 90 * 16);
        } else {
            for (int i = 0; i < std::max(t, 1); ++i) {
                const bool innermost = i == std::max(t, 1) - 1;
                painter.setPen(QPen(c, innermost ? 1 : 2));
                painter.drawRoundedRect(r.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5), 8, 8);
            }
        }
    } else if (raised) {
        const QRectF e = r.adjusted(0.5, 0.5, 0.5, 0.5);
        painter.setPen(QPen(kLightEdge, 1));
        drawLineInDevicePixels(painter, QLineF(e.topLeft(), e.topRight()));
        drawLineInDevicePixels(painter, QLineF(e.topLeft(), e.bottomLeft()));
        painter.setPen(QPen(kShadowColor, 1));
        drawLineInDevicePixels(painter, QLineF(e.bottomLeft(), e.bottomRight()));
        drawLineInDevicePixels(painter, QLineF(e.topRight(), e.bottomRight()));
        if (highlighted) {
            painter.setPen(QPen(c, 1));
            painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
        }
    } else {
        painter.setPen(QPen(c, 1));
        for (int i = 0; i < t; ++i) painter.drawRect(r.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5));
    }
    painter.restore();
}

qreal CnubixObjectOutlineComp::drawSeparator(QPainter& painter, qreal x, qreal y, qreal width, bool printing) const {
    const DiagramDisplayOptions& o = box_.displayOptions();
    painter.save();
    if (!printing && o.display3D) {
        painter.setPen(QPen(kLightEdge, 1));
        painter.drawLine(QPointF(x, y + 0.5), QPointF(x + width, y + 0.5));
        painter.setPen(QPen(kShadowColor, 1));
        painter.drawLine(QPointF(x, y + 1.5), QPointF(x + width, y + 1.5));
        y += 2;
    } else {
        painter.setPen(QPen(o.categorySeparatorColor, 1));
        for (int i = 0; i < o.categorySeparatorHeight; ++i) {
            painter.drawLine(QPointF(x, y + 0.5), QPointF(x + width, y + 0.5));
            y += 1;
        }
    }
    painter.restore();
    return y;
}

// --- box -------------------------------------------------------------------------------------

CnubixObjectComp::CnubixObjectComp(CnubixControllerHooks* controller)
    : CnubixComponentRectBase(controller), outline_(*this) {
    setAcceptHoverEvents(true);
    // The box keeps pictures of itself, one per zoom (see paintFromPicture):
    // a scroll or a zoom back to where the user was puts them back.
}

CnubixObjectComp::~CnubixObjectComp() {
    BoxPictures::instance().forget(this);
    // The bar's widget scrolls this box: it goes while the box is whole.
    delete scrollBar_;
    scrollBar_ = nullptr;
    content_.reset();
    unbindModelObject();
}

const DiagramDisplayOptions& CnubixObjectComp::displayOptions() const {
    const auto* model = dynamic_cast<const CnubixModel*>(scene());
    return model != nullptr ? model->options() : defaultOptions();
}

void CnubixObjectComp::forgetPictures() { BoxPictures::instance().forget(this); }

void CnubixObjectComp::setPicturesAside() { BoxPictures::instance().setAside(this); }

void CnubixObjectComp::setDrawable(opf::object* drawable) {
    forgetPictures();
    CnubixComponentRectBase::setDrawable(drawable);
    if (this->drawable() == nullptr) return;
    bindModelObject(nbx::diagrams::NBXDiagramFigures::modelObject(this->drawable()));
    outline_.readStyles(this->drawable());
    readNesting();
}

void CnubixObjectComp::detach() {
    unbindModelObject();
    CnubixComponentRectBase::detach();
}

void CnubixObjectComp::modelGone() {
    modelObject_ = nullptr;
    content_.reset();
    CnubixComponentRectBase::modelGone();
}

void CnubixObjectComp::bindModelObject(opf::object* o) {
    if (o == modelObject_) return;
    unbindModelObject();
    modelObject_ = o;
    if (modelObject_ != nullptr && !modelObject_->is_attached(this) && !modelObject_->attach(this)) {
        // Attached already.
    }
}

void CnubixObjectComp::unbindModelObject() {
    if (modelObject_ != nullptr && modelObject_->state() != kDeleted && modelObject_->is_attached(this) &&
        !modelObject_->detach(this)) {
        // It was not attached.
    }
    modelObject_ = nullptr;
}

opf::object* CnubixObjectComp::shownObject() const {
    return modelObject_ != nullptr && modelObject_->state() != kDeleted ? modelObject_ : nullptr;
}

void CnubixObjectComp::setContent(std::unique_ptr<BoxContent> content) {
    content_ = std::move(content);
    if (content_) content_->setLayoutRequestHandler([this] { contentChanged(); });
    markLayoutInvalid();
}

std::uint64_t CnubixObjectComp::contentMark() const { return content_ ? content_->drawnMark() : 0; }

std::optional<std::vector<QRectF>> CnubixObjectComp::contentChangedSince(std::uint64_t mark) const {
    // Scrolled rows stand elsewhere than they were laid out.
    if (!content_ || scrollBar_ != nullptr) return std::nullopt;
    const std::optional<std::vector<QRect>> changed = content_->changedSince(mark);
    if (!changed) return std::nullopt;
    std::vector<QRectF> parts;
    parts.reserve(changed->size());
    for (const QRect& rect : *changed) parts.push_back(QRectF(rect).translated(contentOffset()));
    return parts;
}

QPointF CnubixObjectComp::contentOffset() const {
    const qreal t = outline_.thickness();
    return QPointF(t, t);
}

QSizeF CnubixObjectComp::contentSize(qreal /*width*/) {
    const QSizeF content = content_ ? content_->layout() : QSizeF(60, 20);
    contentHeight_ = qRound(content.height());
    const int t = outline_.thickness();
    const int s = outline_.shadowMargin();
    return QSizeF(content.width() + 4 + 2 * t - 1 + s, content.height() + 2 * t - 1 + s);
}

void CnubixObjectComp::relayout() {
    // A box of a fixed size lays its content out all the same.
    if (content_ && !isAutoWidth() && !isAutoHeight()) contentHeight_ = qRound(content_->layout().height());
    outline_.setRect(QRectF(QPointF(0, 0), boxRect().size()));
    updateScrollBar();
    contentLaidOut();
    // The rows may stand elsewhere in a box that kept its size (a fixed
    // one): the lines that end at key rows are placed again.
    tellRowsMoved();
    placeNestedBoxes();
    if (std::exchange(laidOutSize_, boxRect().size()) != boxRect().size()) tellContainer();
}

// --- nested boxes --------------------------------------------------------------------------

std::vector<CnubixObjectComp*> CnubixObjectComp::nestedBoxes() const {
    std::vector<CnubixObjectComp*> boxes;
    const auto* canvas = dynamic_cast<const CnubixModel*>(scene());
    if (canvas == nullptr || nestedIds_.empty()) return boxes;
    for (std::uint32_t id : nestedIds_)
        if (auto* box = dynamic_cast<CnubixObjectComp*>(canvas->componentForDrawable(liveFigure(drawable(), id))))
            if (box != this) boxes.push_back(box);
    return boxes;
}

CnubixObjectComp* CnubixObjectComp::containerBox() const {
    const auto* canvas = dynamic_cast<const CnubixModel*>(scene());
    if (canvas == nullptr || containerId_ == 0 || drawable() == nullptr) return nullptr;
    auto* box = dynamic_cast<CnubixObjectComp*>(canvas->componentForDrawable(liveFigure(drawable(), containerId_)));
    // Only while it still lists this one.
    if (box == nullptr || std::find(box->nestedIds_.begin(), box->nestedIds_.end(), drawable()->id()) ==
                              box->nestedIds_.end())
        return nullptr;
    return box;
}

QPointF CnubixObjectComp::nestedAreaCorner() const {
    return pos() + QPointF(kNestedMargin, rowsBottom_ + kNestedMargin);
}

void CnubixObjectComp::readNesting() {
    std::vector<std::uint32_t> ids = containedIds(drawable());
    if (ids == nestedIds_) return;
    const std::vector<CnubixObjectComp*> before = nestedBoxes();
    nestedIds_ = std::move(ids);
    if (nestedIds_.empty() && content_) content_->setLeastWidth(0);
    for (CnubixObjectComp* box : before) {
        if (box->drawable() == nullptr ||
            std::find(nestedIds_.begin(), nestedIds_.end(), box->drawable()->id()) != nestedIds_.end())
            continue;
        // Let go: it stands where its figure says again.
        box->containerId_ = 0;
        if (const auto p = pointProperty(box->drawable(), drawable_prop::top_left_point)) box->setPos(p->x, p->y);
        box->markLayoutInvalid();
    }
    markLayoutInvalid();
}

QSizeF CnubixObjectComp::minimumBoxSize() {
    const std::vector<CnubixObjectComp*> nested = nestedBoxes();
    if (nested.empty()) return {};
    const int t = outline_.thickness();
    const int s = outline_.shadowMargin();
    qreal widest = 0;
    qreal stack = 0;
    qreal lowest = 0;
    bool first = true;
    for (CnubixObjectComp* box : nested) {
        box->ensureLayout();
        const QSizeF size = box->boxRect().size();
        if (const auto offset = pointProperty(box->drawable(), drawable_prop::drawable_offset)) {
            widest = std::max(widest, size.width() + offset->x);
            lowest = std::max(lowest, offset->y + size.height());
        } else {
            widest = std::max(widest, size.width());
            stack += size.height() + (first ? 0 : kNestedMargin);
            first = false;
        }
    }
    const qreal width = widest + 2 * kNestedMargin;
    const qreal height = std::max(stack, lowest) + 2 * kNestedMargin;
    // The rows run across the room the nested boxes take.
    if (content_) content_->setLeastWidth(qRound(width) - 4);
    const QSizeF content = content_ ? content_->layout() : QSizeF(60, 20);
    rowsBottom_ = qRound(content.height()) + 2 * t - 1;
    return QSizeF(std::max(width, content.width() + 4) + 2 * t - 1 + s, rowsBottom_ + height + s);
}

void CnubixObjectComp::placeNestedBoxes() {
    if (nestedIds_.empty() || drawable() == nullptr) return;
    // Figures that contain each other in a loop are placed once round it.
    static int depth = 0;
    if (depth > 16) return;
    ++depth;
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    const QPointF corner = nestedAreaCorner();
    qreal y = corner.y();
    for (CnubixObjectComp* box : nestedBoxes()) {
        box->containerId_ = drawable()->id();
        QPointF target;
        if (const auto offset = pointProperty(box->drawable(), drawable_prop::drawable_offset)) {
            target = corner + QPointF(offset->x, offset->y);
        } else {
            target = QPointF(corner.x(), y);
            y = target.y() + box->boxRect().height() + kNestedMargin;
        }
        // Drawn above the box it stands in.
        if (box->zValue() <= zValue()) box->setZValue(zValue() + 0.25);
        if (box->pos() != target) box->setPos(target);
    }
}

void CnubixObjectComp::tellContainer() {
    if (CnubixObjectComp* container = containerBox()) container->markLayoutInvalid();
}

QVariant CnubixObjectComp::itemChange(GraphicsItemChange change, const QVariant& value) {
    const QVariant answer = CnubixComponentRectBase::itemChange(change, value);
    // A move keeps the pictures (they know where in a pixel they were
    // drawn); the selection frame is drawn over them; anything else may
    // change the look (another canvas, other display options).
    if (change != ItemPositionChange && change != ItemPositionHasChanged && change != ItemSelectedChange &&
        change != ItemSelectedHasChanged)
        forgetPictures();
    // The nested boxes follow the box, a drag included.
    if (change == ItemPositionHasChanged && !nestedIds_.empty() && !layoutInvalid()) placeNestedBoxes();
    return answer;
}

QRectF CnubixObjectComp::scrolledRowsRect() const {
    const QPointF offset = contentOffset();
    const qreal bottom = outline_.rect().bottom() - outline_.shadowMargin() - outline_.thickness();
    const qreal top = offset.y() + fixedContentTop();
    const qreal right = outline_.rect().right() - outline_.shadowMargin() - outline_.thickness();
    return QRectF(QPointF(offset.x(), top), QPointF(right, std::max(top, bottom)));
}

void CnubixObjectComp::updateScrollBar() {
    const QRectF rows = scrolledRowsRect();
    const int total = contentHeight_ - fixedContentTop();
    const int shown = static_cast<int>(rows.height());
    const bool needed = content_ && !isAutoHeight() && total > shown && rows.width() > COnDiagramScrollBarComp::kWidth;
    if (!needed) {
        if (scrollBar_ != nullptr) {
            // The rows fit again: the bar goes and the rows stand at their top.
            delete scrollBar_;
            scrollBar_ = nullptr;
        }
        scrollOffset_ = 0;
        return;
    }
    if (scrollBar_ == nullptr) scrollBar_ = new COnDiagramScrollBarComp(*this);
    scrollOffset_ = std::clamp(scrollOffset_, 0, total - shown);
    const QRectF at(rows.right() - COnDiagramScrollBarComp::kWidth + 1, rows.top(), COnDiagramScrollBarComp::kWidth,
                    rows.height());
    scrollBar_->place(at, total, shown, scrollOffset_);
}

void CnubixObjectComp::scrollTo(int position) {
    const int last = scrollBar_ != nullptr ? scrollBar_->bar()->lastPosition() : 0;
    const int to = std::clamp(position, 0, last);
    if (to == scrollOffset_) return;
    scrollOffset_ = to;
    forgetPictures();
    if (scrollBar_ != nullptr && scrollBar_->bar()->value() != to) scrollBar_->bar()->scrollToPosition(to);
    contentLaidOut();
    tellRowsMoved();
    update(scrolledRowsRect());
}

QPointF CnubixObjectComp::sceneToContent(QPointF scenePoint) const {
    QPointF local = mapFromScene(scenePoint) - contentOffset();
    if (scrollOffset_ > 0 && local.y() >= fixedContentTop()) local.ry() += scrollOffset_;
    return local;
}

QPointF CnubixObjectComp::contentToScene(QPointF contentPoint) const {
    QPointF local = contentPoint;
    if (scrollOffset_ > 0 && local.y() >= fixedContentTop()) local.ry() -= scrollOffset_;
    return mapToScene(local + contentOffset());
}

void CnubixObjectComp::paintContent(QPainter& painter, qreal zoom, bool printing, const QRegion* redraw) {
    const QRectF clip = outline_.rect().adjusted(0, 0, -outline_.shadowMargin(), -outline_.shadowMargin());
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    if (scrollBar_ == nullptr || scrollOffset_ == 0) {
        if (redraw != nullptr)
            content_->paintPart(painter, contentOffset(), zoom, *redraw);
        else
            content_->paint(painter, contentOffset(), zoom, printing);
        painter.restore();
        return;
    }
    // The rows below the name are drawn shifted up by the offset, then the
    // name in its place. The rows keep the places of this last drawing, the
    // unscrolled ones, which is what hits and editors map through.
    const QRectF rows = scrolledRowsRect();
    painter.save();
    painter.setClipRect(rows, Qt::IntersectClip);
    content_->paint(painter, contentOffset() - QPointF(0, scrollOffset_), zoom, printing);
    painter.restore();
    painter.setClipRect(QRectF(clip.left(), clip.top(), clip.width(), rows.top() - clip.top()), Qt::IntersectClip);
    content_->paint(painter, contentOffset(), zoom, printing);
    painter.restore();
}

QRectF CnubixObjectComp::boundingRect() const { return CnubixComponentRectBase::boundingRect(); }

bool CnubixObjectComp::rolloverHighlighting() const {
    const opf::object* d = drawable();
    if (d != nullptr && d->has_property(kRolloverHighlighting))
        return nbx::NBXObject::boolProp(d, kRolloverHighlighting, true);
    return CnubixModel::readIntSetting("Rollover Highlighting", 1) == 1;
}

void CnubixObjectComp::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    if (layoutInvalid()) return;
    const bool printing = painter->device() != nullptr && painter->device()->devType() == QInternal::Printer;
    // The rollover highlight lasts while the pointer is over the box: drawn
    // afresh, so that the pictures keep the plain look.
    const bool highlighted = rollover() && rolloverHighlighting();
    if (printing || highlighted || !paintFromPicture(*painter, option, widget))
        paintBody(*painter, option, printing, highlighted);
    paintMarks(*painter);
}

void CnubixObjectComp::paintBody(QPainter& painter, const QStyleOptionGraphicsItem* option, bool printing,
                                 bool highlighted, bool picture, const QRegion* redraw) {
    const qreal zoom = option != nullptr ? option->levelOfDetailFromTransform(painter.worldTransform()) : 1.0;
    // On a clear picture the background is the first thing drawn: a copy of
    // the one kept for boxes of its size and look is the same, and the
    // first box of its kind leaves a copy of its own for the others.
    if (!picture || printing) {
        outline_.drawBackground(painter, printing);
    } else if (redraw != nullptr) {
        // Drawn again in part: the fills where the picture changed, nothing kept for other boxes.
        outline_.drawBackground(painter, false, redraw->boundingRect());
    } else if (!outline_.drawKeptBackground(painter)) {
        outline_.drawBackground(painter, false);
        outline_.keepBackground(painter);
    }
    if (content_) {
        paintContent(painter, zoom, printing, redraw);
    } else if (const opf::object* shown = shownObject()) {
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(outline_.rect().adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(nbx::NBXObject::stringProp(shown, 1)));
        painter.restore();
    }
    if (!nestedIds_.empty() && rowsBottom_ > 0) {
        // The rows end above the boxes drawn inside.
        const qreal t = outline_.thickness();
        outline_.drawSeparator(painter, t, rowsBottom_, outline_.rect().width() - 2 * t - outline_.shadowMargin(),
                               printing);
    }
    const QColor rolloverColor =
        highlighted ? colorProp(drawable(), drawable_prop::rollover_border_color, 0) : QColor(Qt::black);
    outline_.drawOutline(painter, highlighted, rolloverColor);
}

void CnubixObjectComp::paintMarks(QPainter& painter) {
    if (isSelected()) {
        painter.save();
        // Kept to the box's extent, as when the whole box was one picture.
        painter.setClipRect(boundingRect(), Qt::IntersectClip);
        painter.setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
        painter.drawRect(outline_.rect().adjusted(-2, -2, 2, 2));
        painter.restore();
    }
    paintPortDragHighlight(&painter);
}

bool CnubixObjectComp::paintFromPicture(QPainter& painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    // Only what goes to a window: prints and exports draw afresh. With the
    // pictures switched off the box still goes through a picture, drawn for
    // this paint alone, so that it looks the same either way.
    BoxPictures& pictures = BoxPictures::instance();
    if (widget == nullptr || painter.device() == nullptr) return false;
    const QTransform world = painter.worldTransform();
    if (world.type() > QTransform::TxScale || world.m11() <= 0 || world.m11() != world.m22()) return false;
    // The picture covers the box's extent in whole device pixels, one more
    // on each side for what the smoothing spreads; it remembers where in
    // its first pixel the box stood, which a scroll by whole pixels keeps.
    QRect area = world.mapRect(boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty()) return false;
    const qreal ratio = painter.device()->devicePixelRatio();
    // A box too large to keep (a quarter of the budget) is drawn through a
    // picture of the part the window shows, kept for no other paint.
    const bool keep = qint64(area.width()) * area.height() * 4 * ratio * ratio <= pictures.budget() / 4;
    if (!keep) area &= widget->rect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty()) return true;
    const PictureKey key{world.m11(), ratio, QPointF(world.dx() - area.left(), world.dy() - area.top()),
                         content_ ? content_->paintStamp() : 0};
    const QPixmap* picture = keep ? pictures.find(this, key) : nullptr;
    QPixmap drawn;
    if (picture == nullptr) {
        const QSize size(static_cast<int>(std::ceil(area.width() * ratio)),
                         static_cast<int>(std::ceil(area.height() * ratio)));
        PictureOrigin origin{bodyLook(painter), 0};
        // Back to what the picture kept from before the last change of the
        // box's size shows (that change undone, or redone): it is taken up
        // again, not drawn anew.
        const std::uint64_t mark = content_ ? content_->drawnMark() : 0;
        if (keep && content_)
            picture = pictures.restoreEarlier(this, key, origin.look, content_->drawnDigest(mark), mark);
        if (picture == nullptr) {
            // What the picture set aside shows, for it to be kept should the
            // new one not be drawn into it.
            std::uint64_t asideDrawn = 0;
            PictureOrigin aside;
            if (keep && content_ && pictures.setAsidePicture(this, key, &aside) != nullptr)
                asideDrawn = aside.drawn != 0 ? aside.drawn : content_->drawnDigest(aside.content);
            // Drawn again where it changed into the picture set aside, when
            // there is one to tell that by.
            QImage image = keep && ratio == 1 ? repairedPicture(painter, option, key, size, origin.look) : QImage();
            if (image.isNull()) image = drawnPicture(painter, option, key, size);
            if (image.isNull()) return false;
            drawn = QPixmap::fromImage(std::move(image));
            if (drawn.isNull()) return false;
            // The mark after the drawing: the content lays itself out first when it must.
            origin.content = content_ ? content_->drawnMark() : 0;
            origin.drawn = content_ ? content_->drawnDigest(origin.content) : 0;
            if (keep) pictures.insert(this, key, drawn, origin, asideDrawn);
            picture = &drawn;
        }
    }
    painter.save();
    painter.setWorldTransform(QTransform());
    drawPixmapThroughExposedRects(painter, area.topLeft(), *picture);
    painter.restore();
    return true;
}

QImage CnubixObjectComp::drawnPicture(const QPainter& painter, const QStyleOptionGraphicsItem* option,
                                     const PictureKey& key, QSize size, const QRegion* redraw) {
    // Drawn as an image, whose pixels a fill may write straight (see
    // device_fill.h), then taken over by the pixmap without a copy.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(key.pixelRatio);
    QPainter into(&image);
    preparePicturePainter(into, painter, key);
    // The picture starts clear but for the box's fill, which the
    // background is drawn first over in whole opaque pixels.
    std::optional<QRect> filled;
    if (const std::optional<QRectF> fill = opaqueFillOf(*this); fill && key.pixelRatio == 1)
        filled = innerDevicePixels(into, *fill);
    clearAround(image, filled.value_or(QRect()));
    paintBody(into, option, false, false, true, redraw);
    return image;
}

std::uint64_t CnubixObjectComp::bodyLook(const QPainter& painter) const {
    std::uint64_t digest = 14695981039346656037ULL;
    const auto fold = [&digest](std::uint64_t value) { digest = (digest ^ value) * 1099511628211ULL; };
    const auto foldReal = [&fold](qreal value) { fold(static_cast<std::uint64_t>(std::llround(value * 1e6))); };
    const auto foldRect = [&foldReal](const QRectF& r) {
        foldReal(r.x());
        foldReal(r.y());
        foldReal(r.width());
        foldReal(r.height());
    };
    foldRect(boundingRect());
    foldRect(outline_.rect());
    fold(outline_.rounded());
    fold(outline_.fillIsSolid());
    for (const QColor& c : {outline_.fillColor(), outline_.blendFromColor(), outline_.blendToColor(),
                            outline_.lineColor()})
        fold(c.rgba64());
    fold(static_cast<std::uint64_t>(outline_.lineWidth()));
    fold(static_cast<std::uint64_t>(outline_.thickness()));
    fold(static_cast<std::uint64_t>(outline_.shadowMargin()));
    const DiagramDisplayOptions& options = displayOptions();
    fold(options.display3D);
    fold(options.displayTableShadow);
    fold(options.categorySeparatorColor.rgba64());
    fold(static_cast<std::uint64_t>(options.categorySeparatorHeight));
    fold(isAutoWidth());
    fold(isAutoHeight());
    fold(reinterpret_cast<std::uintptr_t>(content_.get()));
    fold(scrollBar_ != nullptr);
    fold(static_cast<std::uint64_t>(scrollOffset_));
    fold(nestedIds_.empty());
    fold(static_cast<std::uint64_t>(rowsBottom_));
    // What a picture's painter takes from the window's.
    fold(static_cast<std::uint64_t>(painter.renderHints().toInt()));
    fold(qHash(painter.font()));
    fold(painter.pen().color().rgba64());
    fold(static_cast<std::uint64_t>(painter.pen().style()));
    fold(painter.brush().color().rgba64());
    fold(static_cast<std::uint64_t>(painter.brush().style()));
    fold(static_cast<std::uint64_t>(painter.layoutDirection()));
    return digest;
}

QImage CnubixObjectComp::repairedPicture(const QPainter& painter, const QStyleOptionGraphicsItem* option,
                                         const PictureKey& key, QSize size, std::uint64_t look) {
    // Scrolled rows are drawn twice over, the name above them; such a box is drawn whole.
    if (!content_ || scrollBar_ != nullptr) return {};
    BoxPictures& pictures = BoxPictures::instance();
    PictureOrigin origin;
    // Left where it is when it cannot be drawn into: it may be kept.
    const QPixmap* held = pictures.setAsidePicture(this, key, &origin);
    if (held == nullptr || held->size() != size || origin.look != look || origin.content == 0) return {};
    const std::optional<std::vector<QRect>> changed = content_->changedSince(origin.content);
    if (!changed) return {};
    QPixmap aside = pictures.takeSetAside(this, key, &origin);
    // The pixmap's own pixels, drawn into without a copy once it is gone.
    QImage image = aside.toImage();
    aside = QPixmap();
    if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied) return {};
    const QTransform world(key.scale, 0, 0, key.scale, key.offset.x(), key.offset.y());
    QRegion redraw;
    for (const QRect& rect : *changed) {
        // What a row draws stays within a unit of its rectangle (a chosen
        // row's fill), the smoothing within a pixel past that.
        const QRectF inBox = QRectF(rect).translated(contentOffset()).adjusted(-1, -1, 1, 1);
        redraw += world.mapRect(inBox).toAlignedRect().adjusted(-1, -1, 1, 1) & image.rect();
    }
    if (!redraw.isEmpty()) {
        // Drawn as a new picture is but for the rows well away from the
        // pixels that changed, and those pixels taken from it: neither a
        // clip on the painter nor a smaller image would do, for either
        // smooths the lines and edges that cross it otherwise.
        QImage fresh = drawnPicture(painter, option, key, size, &redraw);
        if (fresh.isNull()) return {};
        for (const QRect& rect : redraw) {
            const std::size_t bytes = 4 * static_cast<std::size_t>(rect.width());
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                std::memcpy(image.scanLine(y) + 4 * rect.left(), fresh.constScanLine(y) + 4 * rect.left(), bytes);
        }
    }
    pictures.countRepair();
    return image;
}

BoxState CnubixObjectComp::boxState() const {
    BoxState state = content_ ? content_->state() : BoxState{};
    if (scrollOffset_ > 0) state.scrollPosition = scrollOffset_;
    return state;
}

void CnubixObjectComp::applyBoxState(const BoxState& state) {
    if (content_) content_->applyState(state);
    // Clamped to the rows at the next layout.
    scrollOffset_ = std::max(state.scrollPosition.value_or(0), 0);
    markLayoutInvalid();
}

std::map<std::int32_t, QRect> CnubixObjectComp::keyRowRects() const {
    std::map<std::int32_t, QRect> rows;
    if (!content_) return rows;
    const QPoint offset = contentOffset().toPoint();
    for (auto [column, rect] : content_->keyRowRects()) {
        // A row not laid out yet stands where it was last drawn.
        const auto kept = keptKeyRows_.find(column);
        rows[column] = rect.isEmpty() && kept != keptKeyRows_.end() ? kept->second
                                                                    : shownRowRect(rect).translated(offset);
    }
    return rows;
}

void CnubixObjectComp::refreshContents() {
    forgetPictures();
    if (drawable() != nullptr) outline_.readStyles(drawable());
    if (content_) content_->refresh();
    CnubixComponentRectBase::refreshContents();
    update();
}

void CnubixObjectComp::takeKeyRowRects(const std::map<std::int32_t, QRect>& kept) {
    keptKeyRows_.clear();
    if (modelObject_ == nullptr || kept.empty()) return;
    // Only the box's own columns: the map holds those of every box.
    std::vector<opf::object*> children;
    modelObject_->children(children);
    for (const opf::object* child : children)
        if (const auto found = kept.find(static_cast<std::int32_t>(child->id())); found != kept.end())
            keptKeyRows_[found->first] = found->second;
}

std::optional<QRectF> CnubixObjectComp::rowSceneRect(const opf::object* o) const {
    const std::optional<QRect> row = content_ != nullptr ? content_->rowRectOf(o) : std::nullopt;
    if (!row || row->isEmpty()) return std::nullopt;
    const QRect shown = shownRowRect(*row);
    return QRectF(contentToScene(shown.topLeft()), QSizeF(shown.size()));
}

QRect CnubixObjectComp::shownRowRect(const QRect& row) const {
    if (scrollBar_ == nullptr || row.top() < fixedContentTop()) return row;
    // Below the name the rows stand where the scroll put them; a row out of
    // what the box shows is taken at the edge of the rows it passed, so a
    // line ending there meets the box at that edge.
    const QRect shifted = row.translated(0, -scrollOffset_);
    const QRectF visible = scrolledRowsRect().translated(-contentOffset());
    const int top = static_cast<int>(std::lround(visible.top()));
    const int bottom = static_cast<int>(std::lround(visible.bottom())) - 1;
    if (shifted.bottom() < top) return QRect(shifted.left(), top, shifted.width(), 1);
    if (shifted.top() > bottom) return QRect(shifted.left(), bottom, shifted.width(), 1);
    return QRect(QPoint(shifted.left(), std::max(shifted.top(), top)),
                 QPoint(shifted.right(), std::min(shifted.bottom(), bottom)));
}

void CnubixObjectComp::appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const {
    if (!options.showDefinition && !options.showKeyboard && !options.showNote && !options.showComment &&
        !options.showIncomplete)
        return;
    CnubixComponent::appendTooltipText(options, text, shownObject() != nullptr ? shownObject() : o);
    if (!options.showKeyboard) return;
    QString noun = QStringLiteral("Column");
    if (modelObject_ != nullptr && modelObject_->model() != nullptr) {
        const std::string name = nbx::NBXModel::metaNameObj(modelObject_->model(), 7, 0);
        if (!name.empty()) noun = QString::fromStdString(name);
    }
    appendHelpLine(options, text, QStringLiteral("Enter: "), QStringLiteral("toggle on-diagram editing mode"));
    appendHelpLine(options, text, QStringLiteral("Delete: "), QStringLiteral("delete the selected object(s)"));
    appendHelpLine(options, text, QStringLiteral("Ctrl+Enter: "), QStringLiteral("create a new ") + noun);
    appendHelpLine(options, text, QStringLiteral("Up/Down (or Shift+Tab/Tab): "),
                   QStringLiteral("navigate to the previous/next ") + noun);
    appendHelpLine(options, text, QStringLiteral("Shift+Up/Down/Left/Right: "),
                   QStringLiteral("nudge in that direction"));
    appendHelpLine(options, text, QStringLiteral("Ctrl+Up/Down: "),
                   QStringLiteral("move a ") + noun + QStringLiteral("'s order up/down"));
    const bool html = options.format == 6;
    text += html ? QStringLiteral("<br />") : QStringLiteral("\n");
    text += QStringLiteral("You can also Drag/Drop ") + noun + QStringLiteral("(s)");
}

bool CnubixObjectComp::notify(opf::subject& sender, const opf::message& msg) {
    // Every change of the figure or the object may change what the box
    // shows. The object is shown by the content alone, which hears of its
    // changes too and can tell what of it they change; the figure's name
    // follows the object's and is drawn nowhere.
    opf::object* o = msg.object();
    const opf::property_change_message* change = msg.as_property_change();
    const bool figureName = o != nullptr && o == drawable() && change != nullptr &&
                            change->property_id() == drawable_prop::name;
    if (content_ && (figureName || (o != nullptr && o == modelObject_ && o != drawable())))
        setPicturesAside();
    else
        forgetPictures();
    if (o != nullptr && o == drawable() && o->state() != kDeleted) {
        const std::uint32_t k = msg.kind();
        if (k == kind::property_insert_vec_prop || k == kind::property_delete_vec_prop ||
            k == kind::element_position_vec_prop || k == kind::property_set_vec_prop)
            readNesting();
    }
    if (o != nullptr && o == modelObject_ && o != drawable()) {
        const std::uint32_t k = msg.kind();
        if (k == kind::obj_pre_delete) {
            unbindModelObject();
        } else if (!content_ && (k == kind::property_set || k == kind::property_delete)) {
            // Without rows the box shows the name alone.
            markLayoutInvalid();
        }
        return true;
    }
    return CnubixComponentRectBase::notify(sender, msg);
}

void CnubixObjectComp::drawablePropertyChanged(std::uint32_t k, std::uint32_t property, const opf::message& msg) {
    // The figure's name follows its object's, and the box draws it nowhere.
    if (property == drawable_prop::name)
        setPicturesAside();
    else
        forgetPictures();
    switch (property) {
    case drawable_prop::line_color:
    case drawable_prop::line_width:
        outline_.readStyles(drawable());
        if (!displayOptions().display3D) markLayoutInvalid();
        update();
        return;
    case drawable_prop::fill_color:
        outline_.readStyles(drawable());
        if (outline_.fillIsSolid()) markLayoutInvalid();
        update();
        return;
    case kFillIsSolid:
        outline_.readStyles(drawable());
        markLayoutInvalid();
        return;
    case kFillBlendFrom:
    case kFillBlendTo:
        outline_.readStyles(drawable());
        if (!outline_.fillIsSolid()) markLayoutInvalid();
        update();
        return;
    case drawable_prop::model_object:
        bindModelObject(nbx::diagrams::NBXDiagramFigures::modelObject(drawable()));
        markLayoutInvalid();
        return;
    case drawable_prop::contained_drawables: readNesting(); return;
    case drawable_prop::drawable_offset: tellContainer(); return;
    case drawable_prop::top_left_point:
    case drawable_prop::width:
    case drawable_prop::height:
        CnubixComponentRectBase::drawablePropertyChanged(k, property, msg);
        tellContainer();
        return;
    default: CnubixComponentRectBase::drawablePropertyChanged(k, property, msg); return;
    }
}

void CnubixObjectComp::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    std::vector<QGraphicsItem*> redraw;
    collectHighlight(true, redraw, false);
    CnubixComponentRectBase::hoverEnterEvent(event);
}

void CnubixObjectComp::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    std::vector<QGraphicsItem*> redraw;
    collectHighlight(false, redraw, false);
    CnubixComponentRectBase::hoverLeaveEvent(event);
}

}  // namespace qm::diagram
