#include "drawable_observer.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <algorithm>

#include "canvas_model.h"
#include "controller_hooks.h"
#include "diagram_ids.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "property_values.h"
#include "symbol.h"
#include "transform_text.h"

namespace qm::diagram {
namespace {

using nbx::diagrams::NBXDiagramFigures;
namespace kind = opf::message_kind;

constexpr std::uint32_t kShortcutLink = 204;
constexpr int kMaxShortcutLines = 8;
constexpr int kHtmlFormat = 6;

QString modelText(const TooltipOptions& options, const std::string& text) {
    const QString plain = QString::fromStdString(text);
    return options.format == kHtmlFormat ? plain.toHtmlEscaped() : plain;
}

// The model's relation types: a relation's tool tip names its parent
// without "(first)", since it has only one.
bool isRelation(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t t = o->type();
    return t == 12 || t == 43 || t == 76 || t == 77;
}

opf::property_ptr_shared newValueOf(const opf::message& msg) {
    if (const auto* set = msg.as_property_set()) return set->new_value();
    return nullptr;
}

std::uint32_t propertyOf(const opf::message& msg) {
    if (const auto* change = msg.as_property_change()) return change->property_id();
    return 0;
}

bool isPropertyKind(std::uint32_t k) {
    return k == kind::property_set || k == kind::property_delete || k == kind::property_set_not_inheritable;
}

constexpr std::int32_t kBeingDeleted = 2;

}  // namespace

// --- CnubixComponent ------------------------------------------------------------

void CnubixComponent::appendHelpLine(const TooltipOptions& options, QString& text, const QString& key,
                                     const QString& explanation) {
    const bool html = options.format == kHtmlFormat;
    if (!text.isEmpty()) text += html ? QStringLiteral("<br />") : QStringLiteral("\n");
    text += html ? QStringLiteral("<b>") + key + QStringLiteral("</b>") : key;
    text += explanation;
}

void CnubixComponent::appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const {
    if (o == nullptr) return;
    if (options.showDefinition) text += modelText(options, nbx::NBXObject::definition(o));
    if (options.showComment && o->has_property(drawable_prop::comment))
        text += modelText(options, nbx::NBXObject::stringProp(o, drawable_prop::comment));
    if (options.showNote) text += modelText(options, nbx::NBXObject::note(o));
    if (options.showIncomplete) {
        std::string reasons;
        if (!nbx::NBXObject::isComplete(const_cast<opf::object*>(o), &reasons, true))
            text += modelText(options, reasons).replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    }
    if (!options.showKeyboard) return;
    const bool relation = isRelation(o);
    const QString first = relation ? QString() : QStringLiteral(" (first)");
    if (const opf::object* parent = nbx::NBXObject::firstParent(o))
        appendHelpLine(options, text, QStringLiteral("Ctrl+9: "),
                       QStringLiteral("go to") + first + QStringLiteral(" Parent: ") +
                           modelText(options, opf::object_full_path_name(parent)));
    if (const opf::object* child = nbx::NBXObject::firstChild(o))
        appendHelpLine(options, text, QStringLiteral("Ctrl+0: "),
                       QStringLiteral("go to") + first + QStringLiteral(" Child: ") +
                           modelText(options, opf::object_full_path_name(child)));
    int shortcut = 0;
    for (const opf::object* child : o->children()) {
        if (child->type() != kShortcutLink) continue;
        if (++shortcut > kMaxShortcutLines) break;
        appendHelpLine(options, text, QStringLiteral("Ctrl+%1: ").arg(shortcut),
                       QStringLiteral("go to ") + modelText(options, nbx::NBXObject::stringProp(child, 1)));
    }
}

void CnubixComponent::collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool /*recursive*/) {
    rollover_ = on;
    if (QGraphicsItem* item = asComponent()) redraw.push_back(item);
}

void CnubixComponent::setDropTarget(bool on, int value, const QPoint* point, int value2, int value3) {
    dropTarget_ = on;
    if (point != nullptr) dropPoint_ = *point;
    dropData_[0] = value;
    dropData_[1] = value2;
    dropData_[2] = value3;
}

// --- CnubixDrawableObserver -------------------------------------------------------

CnubixDrawableObserver::CnubixDrawableObserver(CnubixControllerHooks* controller) : controller_(controller) {}

CnubixDrawableObserver::~CnubixDrawableObserver() {
    detach();
    for (opf::object* child : pendingChildren_)
        if (child->is_attached(this) && !child->detach(this)) {
            // Already gone from the child's list.
        }
    // The component itself is gone by now (its item destructor ran first):
    // the controller forgets it by the pointer it knew.
}

void CnubixDrawableObserver::setDrawable(opf::object* drawable) {
    if (drawable == drawable_ || drawable == nullptr) return;
    detach();
    drawable_ = drawable;
    if (!drawable_->attach(this)) {
        // Attached already.
    }
}

void CnubixDrawableObserver::detach() {
    if (drawable_ != nullptr && drawable_->is_attached(this) && !drawable_->detach(this)) {
        // It was not attached.
    }
    drawable_ = nullptr;
}

void CnubixDrawableObserver::modelGone() {
    drawable_ = nullptr;
    pendingChildren_.clear();
}

CnubixModel* CnubixDrawableObserver::canvas() {
    QGraphicsItem* item = asComponent();
    return item != nullptr ? dynamic_cast<CnubixModel*>(item->scene()) : nullptr;
}

opf::object* CnubixDrawableObserver::shownObject() const {
    if (drawable_ == nullptr) return nullptr;
    if (NBXDiagramFigures::isModelObjectDrawable(drawable_->type()))
        if (opf::object* shown = NBXDiagramFigures::modelObject(drawable_)) return shown;
    return drawable_;
}

void CnubixDrawableObserver::appendTooltipText(const TooltipOptions& options, QString& text,
                                               const opf::object* /*o*/) const {
    const opf::object* shown = shownObject();
    if (shown == nullptr) return;
    if (!options.showDefinition && !options.showKeyboard && !options.showNote && !options.showComment &&
        !options.showIncomplete)
        return;
    CnubixComponent::appendTooltipText(options, text, shown);
    if (!options.showKeyboard) return;
    appendHelpLine(options, text, QStringLiteral("Shift+Up/Down/Left/Right: "),
                   QStringLiteral("nudge in that direction"));
    appendHelpLine(options, text, QStringLiteral("Delete: "), QStringLiteral("delete the selected object(s)"));
}

void CnubixDrawableObserver::collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool recursive) {
    CnubixComponent::collectHighlight(on, redraw, recursive);
    if (QGraphicsItem* item = asComponent()) item->update();
}

bool CnubixDrawableObserver::notify(opf::subject& /*sender*/, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o == nullptr || drawable_ == nullptr) return true;
    const std::uint32_t k = msg.kind();
    if (o == drawable_) {
        if (k == kind::obj_delete) {
            opf::object* gone = drawable_;
            detach();
            if (controller_ != nullptr) controller_->removeDrawableComponent(gone);
            return true;
        }
        if (isPropertyKind(k)) {
            if (o->state() != kBeingDeleted) drawablePropertyChanged(k, propertyOf(msg), msg);
        } else if (k == kind::property_insert_vec_prop || k == kind::property_delete_vec_prop) {
            if (propertyOf(msg) == drawable_prop::object_points)
                applyPoints(pointsProperty(drawable_, drawable_prop::object_points));
        } else if (k == kind::child_add) {
            if (const auto* add = msg.as_child_add()) childDrawableAdded(add->child(), msg);
        }
        return true;
    }
    if (o->owner() == drawable_ && NBXDiagramFigures::isModelObjectDrawable(o->type()) && isPropertyKind(k) &&
        o->state() != kBeingDeleted)
        childDrawableChanged(o, k, propertyOf(msg), msg);
    return true;
}

void CnubixDrawableObserver::drawablePropertyChanged(std::uint32_t k, std::uint32_t property, const opf::message& msg) {
    const bool set = k == kind::property_set;
    // Held for the whole reaction: a message may hand out a copy of its value
    // that lives only as long as the pointer to it.
    const opf::property_ptr_shared held = newValueOf(msg);
    const opf::abstract_property* value = held.get();
    switch (property) {
    case drawable_prop::object_points:
        if (set) applyPoints(pointsValue(value));
        break;
    case drawable_prop::bounds:
        if (set)
            if (const auto r = rectValue(value)) applyBounds(*r);
        break;
    case drawable_prop::horz_alignment:
    case drawable_prop::vert_alignment:
    case drawable_prop::text:
        invalidateComponent();
        applyText();
        invalidateComponent();
        break;
    case drawable_prop::coordinate_transform:
        if (set) applyTransform(transformValue(value));
        break;
    case drawable_prop::top_left_point:
        if (set)
            if (const auto p = pointValue(value)) moveTo(p->x, p->y);
        break;
    case drawable_prop::width:
        if (set)
            if (const auto w = intValue(value)) scaleToWidth(*w);
        break;
    case drawable_prop::height:
        if (set)
            if (const auto h = intValue(value)) scaleToHeight(*h);
        break;
    case drawable_prop::line_color:
    case drawable_prop::line_width:
        invalidateComponent();
        applyLine();
        invalidateComponent();
        break;
    case drawable_prop::fill_color:
        applyFill();
        invalidateComponent();
        break;
    default:
        if (property >= drawable_prop::font_name && property <= drawable_prop::font_strikeout) {
            invalidateComponent();
            applyFont();
            invalidateComponent();
        }
        break;
    }
}

void CnubixDrawableObserver::childDrawableAdded(opf::object* child, const opf::message& msg) {
    // A note attached to the figure stands beside its symbol at once, and a
    // note's line runs to its symbol.
    const bool noteOrItsLine =
        child != nullptr && (child->type() == nbx::meta_type::diagram_note ||
                             (drawable_->type() == nbx::meta_type::diagram_note &&
                              child->type() == nbx::meta_type::diagram_note_relation));
    if (noteOrItsLine && controller_ != nullptr && child->owner() == drawable_) {
        if (controller_->findOrCreateComponent(child, msg.flag_a(), nullptr) == nullptr) controller_->watchObject(child);
        return;
    }
    if (child == nullptr || child->owner() != drawable_ || !NBXDiagramFigures::isModelObjectDrawable(child->type()))
        return;
    if (opf::object* shown = NBXDiagramFigures::modelObject(child)) {
        addToEnclosingBox(child, shown);
        return;
    }
    // Not ready: heard again once it shows its object.
    if (!child->is_attached(this) && child->attach(this)) pendingChildren_.push_back(child);
}

void CnubixDrawableObserver::childDrawableChanged(opf::object* child, std::uint32_t /*k*/, std::uint32_t property,
                                                  const opf::message& /*msg*/) {
    if (property != drawable_prop::model_object && property != drawable_prop::displayed_type) return;
    if (!child->has_local_property(drawable_prop::displayed_type) ||
        !child->has_local_property(drawable_prop::model_object))
        return;
    const auto pending = std::find(pendingChildren_.begin(), pendingChildren_.end(), child);
    if (pending != pendingChildren_.end()) {
        pendingChildren_.erase(pending);
        if (child->is_attached(this) && !child->detach(this)) {
            // Already detached.
        }
    }
    addToEnclosingBox(child, NBXDiagramFigures::modelObject(child));
}

bool CnubixDrawableObserver::addToEnclosingBox(opf::object* /*drawable*/, opf::object* /*o*/) {
    // A component that holds no rows has nothing to take; boxes take the row.
    invalidateComponent();
    return true;
}

void CnubixDrawableObserver::invalidateComponent(const QRectF* also) {
    QGraphicsItem* item = asComponent();
    if (item == nullptr) return;
    item->update();
    if (also != nullptr && item->scene() != nullptr) item->scene()->update(*also);
}

QRectF CnubixDrawableObserver::componentRect() {
    QGraphicsItem* item = asComponent();
    return item != nullptr ? item->sceneBoundingRect() : QRectF();
}

void CnubixDrawableObserver::setComponentRect(const QRectF& rect) {
    QGraphicsItem* item = asComponent();
    if (item == nullptr) return;
    const QRectF now = componentRect();
    item->moveBy(rect.left() - now.left(), rect.top() - now.top());
    noteGeometryChange(item);
}

bool CnubixDrawableObserver::scaleToWidth(int width) {
    QRectF r = componentRect();
    if (r.width() == width || r.width() == 0) return false;
    r.setWidth(width);
    setComponentRect(r);
    return true;
}

bool CnubixDrawableObserver::scaleToHeight(int height) {
    QRectF r = componentRect();
    if (r.height() == height || r.height() == 0) return false;
    r.setHeight(height);
    setComponentRect(r);
    return true;
}

void CnubixDrawableObserver::applyBounds(const nbx::OPFRect& bounds) {
    const QRectF now = componentRect();
    const QRectF wanted(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (wanted == now) {
        invalidateComponent();
        return;
    }
    if (wanted.width() == 0 || wanted.height() == 0) {
        setComponentRect(QRectF(wanted.topLeft(), now.size()));
    } else {
        setComponentRect(wanted);
    }
    invalidateComponent(&now);
}

void CnubixDrawableObserver::moveTo(int x, int y) {
    QGraphicsItem* item = asComponent();
    if (item == nullptr || item->scene() == nullptr) return;
    // Inside a box it follows its box; a member of a group keeps its own place.
    if (item->parentItem() != nullptr && dynamic_cast<CnubixComponentRectBase*>(item->parentItem()) != nullptr) return;
    const QRectF now = componentRect();
    if (now.topLeft() == QPointF(x, y)) return;
    setComponentRect(QRectF(QPointF(x, y), now.size()));
}

void CnubixDrawableObserver::applyTransform(const nbx::NBXTransform* transform) {
    QGraphicsItem* item = asComponent();
    if (item == nullptr || item->parentItem() != nullptr) return;
    const nbx::NBXTransform wanted = transform != nullptr ? *transform : nbx::NBXTransform();
    const QTransform q = toQTransform(wanted);
    if (q == item->transform()) return;
    invalidateComponent();
    item->setTransform(q);
    noteGeometryChange(item);
    invalidateComponent();
}

void CnubixDrawableObserver::applyPoints(const std::vector<nbx::OPFPoint>& /*points*/) {
    // Only shapes and links have vertices; a box has none to follow.
    invalidateComponent();
}

CnubixDrawableObserver* observerOf(QGraphicsItem* item) { return dynamic_cast<CnubixDrawableObserver*>(item); }

}  // namespace qm::diagram
