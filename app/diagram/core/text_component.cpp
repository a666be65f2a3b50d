#include "text_component.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas_model.h"
#include "controller_hooks.h"
#include "diagram_ids.h"
#include "font_cache.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "opf/object.h"
#include "property_values.h"

namespace qm::diagram {
namespace {

constexpr std::uint32_t kTextFigure = 160;
constexpr std::uint32_t kTextDisplayScript = 834;
constexpr FontPropertyIds kFigureFont{drawable_prop::font_name,      drawable_prop::font_size,
                                      drawable_prop::font_weight,    drawable_prop::font_italic,
                                      drawable_prop::font_underline, drawable_prop::font_strikeout};

}  // namespace

CnubixComponentText::CnubixComponentText(CnubixControllerHooks* controller) : CnubixDrawableObserver(controller) {
    setFlag(ItemIsSelectable);
    font_ = DiagramFontCache::instance().defaultFont()->font;
}

CnubixComponentText::~CnubixComponentText() {
    if (fontEntry_ != nullptr) DiagramFontCache::instance().release(fontEntry_);
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->unregisterComponent(this);
    if (controller() != nullptr) controller()->forgetComponent(this);
}

void CnubixComponentText::setDrawable(opf::object* drawable) {
    CnubixDrawableObserver::setDrawable(drawable);
    applyFont();
    applyText();
    readPlace();
}

void CnubixComponentText::noteArea() {
    // The view scrolls over what the text now covers too.
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->noteBoxArea(sceneBoundingRect());
}

void CnubixComponentText::readPlace() {
    const opf::object* d = drawable();
    if (d == nullptr) return;
    const std::vector<nbx::OPFPoint> points = pointsProperty(d, drawable_prop::object_points);
    const auto topLeft = pointProperty(d, drawable_prop::top_left_point);
    if (points.empty() && !topLeft) {
        prepareGeometryChange();
        noteGeometryChange(this);
        rect_ = QRectF();
        update();
        return;
    }
    applyPoints(points);
    if (topLeft && !points.empty()) moveTo(topLeft->x, topLeft->y);
    noteArea();
}

void CnubixComponentText::drawablePropertyChanged(std::uint32_t kind, std::uint32_t property,
                                                  const opf::message& msg) {
    // Read again from what the figure holds after the change, not from the
    // value changed alone: a top-left point stands over the points, and an
    // undo gives them back one at a time, in either order.
    if (property == drawable_prop::object_points || property == drawable_prop::top_left_point) {
        readPlace();
        return;
    }
    CnubixDrawableObserver::drawablePropertyChanged(kind, property, msg);
}

void CnubixComponentText::modelGone() {
    CnubixDrawableObserver::modelGone();
    scriptRunAt_ = ~std::uint64_t{0};
}

void CnubixComponentText::applyText() {
    const opf::object* d = drawable();
    if (d == nullptr) return;
    prepareGeometryChange();
    noteGeometryChange(this);
    text_ = QString::fromStdString(nbx::NBXObject::stringProp(d, drawable_prop::text));
    // The script's output is read again at the next paint.
    scriptRunAt_ = ~std::uint64_t{0};
    update();
    noteArea();
}

void CnubixComponentText::applyFont() {
    const opf::object* d = drawable();
    if (d == nullptr) return;
    if (holdFont(DiagramFontCache::instance(), fontEntry_, d, kFigureFont) && fontEntry_ != nullptr) {
        prepareGeometryChange();
        noteGeometryChange(this);
        font_ = fontEntry_->font;
    }
    bool found = false;
    const std::int32_t colour = nbx::NBXObject::intProp(d, drawable_prop::font_color, &found);
    colour_ = colorFromRef(found ? static_cast<std::uint32_t>(colour) : 0);
    update();
}

void CnubixComponentText::applyPoints(const std::vector<nbx::OPFPoint>& points) {
    prepareGeometryChange();
    noteGeometryChange(this);
    if (points.empty()) {
        if (const auto p = pointProperty(drawable(), drawable_prop::top_left_point)) rect_ = QRectF(p->x, p->y, 0, 0);
    } else if (points.size() >= 3) {
        rect_ = QRectF(QPointF(points[0].x, points[0].y), QPointF(points[2].x, points[2].y)).normalized();
    } else {
        rect_ = QRectF(points[0].x, points[0].y, 0, 0);
    }
    update();
}

void CnubixComponentText::moveTo(int x, int y) {
    if (rect_.topLeft() == QPointF(x, y)) return;
    prepareGeometryChange();
    noteGeometryChange(this);
    rect_.moveTopLeft(QPointF(x, y));
    update();
    noteArea();
}

void CnubixComponentText::runScriptIfStale() {
    opf::object* d = drawable();
    auto* model = dynamic_cast<CnubixModel*>(scene());
    if (d == nullptr || d->type() != kTextFigure || !d->has_property(kTextDisplayScript)) return;
    const std::uint64_t now = model != nullptr ? model->changeCount() : 0;
    if (now == scriptRunAt_) return;
    scriptRunAt_ = now;
    const std::string script = nbx::NBXObject::stringProp(d, kTextDisplayScript);
    std::string result;
    std::string error;
    ++scriptRuns_;
    if (nbx::evaluatePropertyTemplate(d, kTextDisplayScript, script, result, error) != nbx::NBXEvaluation::evaluated)
        return;
    const QString output = QString::fromStdString(result);
    if (output.isEmpty() || output == text_) return;
    prepareGeometryChange();
    noteGeometryChange(this);
    text_ = output;
}

QString CnubixComponentText::shownText() {
    runScriptIfStale();
    return text_;
}

QRectF CnubixComponentText::textRect() {
    const QSizeF natural = QFontMetricsF(font_).size(0, shownText());
    return QRectF(rect_.topLeft(), QSizeF(std::ceil(natural.width()), std::ceil(natural.height())));
}

std::vector<nbx::OPFPoint> CnubixComponentText::textCorners() {
    const QRect r = textRect().toRect();
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    return {{r.left(), r.top()}, {right, r.top()}, {right, bottom}, {r.left(), bottom}};
}

QRectF CnubixComponentText::boundingRect() const {
    const QFontMetricsF metrics(font_);
    const QSizeF natural = metrics.size(0, text_);
    const QSizeF size(std::max(rect_.width(), natural.width()), std::max(rect_.height(), natural.height()));
    return QRectF(rect_.topLeft(), size).adjusted(-1, -1, 1, 1);
}

void CnubixComponentText::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    const QString text = shownText();
    painter->save();
    painter->setFont(font_);
    painter->setPen(colour_);
    painter->drawText(boundingRect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

}  // namespace qm::diagram
