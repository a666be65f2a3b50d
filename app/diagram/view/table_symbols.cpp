#include "table_symbols.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "on_diagram_rows.h"
#include "row_proxies.h"
#include "rows_area.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/message.h"
#include "opf/object.h"

namespace qm::diagram {
namespace {

namespace kind = opf::message_kind;
constexpr std::uint32_t kRelationType = 1254;
constexpr std::int32_t kNormal = 0;

}  // namespace

// --- boxes with rows -------------------------------------------------------------------------------

CnubixTableBaseComp::~CnubixTableBaseComp() {
    // The proxies go while the box is whole: they tell it and the controller.
    std::vector<QGraphicsItem*> proxies;
    for (QGraphicsItem* child : childItems())
        if (qgraphicsitem_cast<COnDiagramObjectProxy*>(child) != nullptr) proxies.push_back(child);
    for (QGraphicsItem* proxy : proxies) delete proxy;
}

void CnubixTableBaseComp::forgetProxy(const QGraphicsItem* proxy) {
    if (proxy == litRow_) litRow_ = nullptr;
}

int CnubixTableBaseComp::fixedContentTop() const {
    const rows::RowsArea* area = rowsAreaOf(*this);
    const rows::COnDiagramObject* name = area != nullptr ? area->nameRow() : nullptr;
    if (name == nullptr) return 0;
    // Before its first paint the name row has its height, not yet its place.
    return name->rect().isValid() ? name->rect().bottom() + 1 : name->height();
}

void CnubixTableBaseComp::contentLaidOut() { placeRowProxies(*this); }

void CnubixTableBaseComp::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    const QGraphicsView* view = scene() != nullptr && !scene()->views().isEmpty() ? scene()->views().front() : nullptr;
    const qreal zoom = view != nullptr ? view->transform().m11() : 1.0;
    rolloverRowAt(*this, event->scenePos(), zoom, litRow_);
    CnubixObjectComp::hoverMoveEvent(event);
}

void CnubixTableBaseComp::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    if (litRow_ != nullptr) {
        std::vector<QGraphicsItem*> redraw;
        litRow_->collectHighlight(false, redraw, true);
        litRow_ = nullptr;
        for (QGraphicsItem* item : redraw) item->update();
    }
    CnubixObjectComp::hoverLeaveEvent(event);
}

CnubixTableComp::CnubixTableComp(CnubixControllerHooks* controller) : CnubixTableBaseComp(controller) {}

CnubixTableComp::~CnubixTableComp() { unwatchRelations(); }

void CnubixTableComp::setDrawable(opf::object* drawable) {
    CnubixTableBaseComp::setDrawable(drawable);
    watchRelations();
    updateRoundedOutline();
}

void CnubixTableComp::detach() {
    unwatchRelations();
    CnubixTableBaseComp::detach();
}

void CnubixTableComp::modelGone() {
    relations_.clear();
    CnubixTableBaseComp::modelGone();
}

void CnubixTableComp::watchRelations() {
    unwatchRelations();
    opf::object* table = modelObject();
    if (table == nullptr) return;
    for (opf::object* child : table->children()) {
        if (child->type() != nbx::meta_type::relation) continue;
        if (!child->is_attached(this) && child->attach(this)) relations_.push_back(child);
    }
}

void CnubixTableComp::unwatchRelations() {
    for (opf::object* relation : relations_)
        if (relation->is_attached(this) && !relation->detach(this)) {
            // It was not attached.
        }
    relations_.clear();
}

void CnubixTableComp::updateRoundedOutline() {
    opf::object* table = modelObject();
    if (table == nullptr || table->state() != kNormal) return;
    bool rounded = false;
    switch (displayOptions().notation) {
    case Notation::Barker: rounded = true; break;
    case Notation::IDEF1X: rounded = nbx::diagrams::NBXDiagramFigures::isDependentTable(table); break;
    default: rounded = false; break;
    }
    if (rounded == outline().rounded()) return;
    outline().setRounded(rounded);
    markLayoutInvalid();
}

void CnubixTableComp::notationChanged() {
    updateRoundedOutline();
    markLayoutInvalid();
}

bool CnubixTableComp::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t k = msg.kind();
    if (o != nullptr && std::find(relations_.begin(), relations_.end(), o) != relations_.end()) {
        if (k == kind::obj_pre_delete || k == kind::obj_delete) {
            std::erase(relations_, o);
            if (o->is_attached(this) && !o->detach(this)) {
                // Gone already.
            }
            updateRoundedOutline();
        } else if ((k == kind::property_set || k == kind::property_delete) && msg.as_property_change() != nullptr &&
                   msg.as_property_change()->property_id() == kRelationType &&
                   displayOptions().notation == Notation::IDEF1X) {
            updateRoundedOutline();
        }
        return true;
    }
    const bool handled = CnubixTableBaseComp::notify(sender, msg);
    if (o != nullptr && o == modelObject()) {
        if (k == kind::child_add) {
            const auto* add = msg.as_child_add();
            opf::object* child = add != nullptr ? add->child() : nullptr;
            if (child != nullptr && child->type() == nbx::meta_type::relation && !child->is_attached(this) &&
                child->attach(this)) {
                relations_.push_back(child);
                updateRoundedOutline();
            }
        } else if (k == kind::child_remove) {
            const auto* removed = msg.as_child_remove();
            opf::object* child = removed != nullptr ? removed->child() : nullptr;
            if (child != nullptr && std::find(relations_.begin(), relations_.end(), child) != relations_.end()) {
                std::erase(relations_, child);
                if (child->is_attached(this) && !child->detach(this)) {
                    // Gone already.
                }
                updateRoundedOutline();
            }
        }
    }
    return handled;
}

CnubixGroupComp::CnubixGroupComp(CnubixControllerHooks* controller) : CnubixComponentSymbol(controller) {}

void CnubixGroupComp::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    if (!isSelected()) return;
    painter->save();
    painter->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect().adjusted(1, 1, -1, -1));
    painter->restore();
}

QVariant CnubixGroupComp::itemChange(GraphicsItemChange change, const QVariant& value) {
    // The frame runs round the members: it changes with them. A member
    // leaving is still a child when the group hears of it.
    if (change == ItemChildAddedChange) refreshFrame();
    if (change == ItemChildRemovedChange) refreshFrame(value.value<QGraphicsItem*>());
    return CnubixComponentSymbol::itemChange(change, value);
}

void CnubixGroupComp::refreshFrame(const QGraphicsItem* leaving) {
    QRectF around;
    for (const QGraphicsItem* member : childItems())
        if (member != leaving)
            around |= member->mapRectToParent(member->boundingRect() | member->childrenBoundingRect());
    const QRectF frame = around.isNull() ? QRectF() : around.adjusted(-4, -4, 4, 4);
    if (frame == frame_) return;
    prepareGeometryChange();
    noteGeometryChange(this);
    frame_ = frame;
    // A group inside a group moves its holder's frame too.
    if (auto* holder = dynamic_cast<CnubixComponentSymbol*>(parentItem())) holder->memberGeometryChanged();
}

CnubixViewComp::CnubixViewComp(CnubixControllerHooks* controller) : CnubixTableBaseComp(controller) {
    outline().setRounded(true);
}

}  // namespace qm::diagram
