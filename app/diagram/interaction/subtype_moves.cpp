#include "subtype_moves.h"

#include <QGraphicsItem>
#include <algorithm>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "core/symbol.h"
#include "nbx/database_families.h"
#include "nbx/diagram_edits.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "table_symbols.h"

namespace qm::diagram::interaction {
namespace {

using nbx::diagrams::NBXDiagramEdits;

constexpr std::int32_t kLive = 0;

opf::model* modelOf(const CnubixModel& canvas) {
    return canvas.diagram() != nullptr ? canvas.diagram()->model() : nullptr;
}

// The table a box shows; null for other boxes and deleted tables.
opf::object* tableOf(const CnubixObjectComp* box) {
    opf::object* o = box != nullptr && qgraphicsitem_cast<const CnubixTableComp*>(box) != nullptr
                         ? box->shownObject()
                         : nullptr;
    return o != nullptr && o->type() == nbx::meta_type::table && o->state() == kLive ? o : nullptr;
}

// The box an item under the pointer belongs to (a row's proxy is a child
// of its box); null for lines and labels.
CnubixComponentRectBase* boxOf(QGraphicsItem* item) {
    for (; item != nullptr; item = item->parentItem())
        if (auto* box = dynamic_cast<CnubixComponentRectBase*>(item)) return box;
    return nullptr;
}

bool drawnInside(const CnubixObjectComp* box, const CnubixObjectComp* outer) {
    // A loop of containment ends the walk.
    for (int depth = 0; box != nullptr && depth < 64; ++depth, box = box->containerBox())
        if (box == outer) return true;
    return false;
}

// The one table box moved, when the selection is that box alone.
CnubixObjectComp* loneTableBox(const CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved) {
    if (moved.size() != 1 || canvas.selectedItems().size() != 1) return nullptr;
    auto* box = dynamic_cast<CnubixObjectComp*>(moved.front());
    return tableOf(box) != nullptr ? box : nullptr;
}

std::int32_t positionIn(const opf::object* list, std::uint32_t property, const opf::object* o) {
    const opf::value_ref value = list->read_property(property);
    const opf::vector_property* elements = value.as_vector();
    if (elements == nullptr) return -1;
    std::int32_t at = 0;
    for (const opf::abstract_property* element : elements->elements()) {
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(element); ref && ref->value() == o)
            return at;
        ++at;
    }
    return -1;
}

}  // namespace

bool placesSubtypesInside(const CnubixModel& canvas) {
    const opf::model* m = modelOf(canvas);
    return m != nullptr && canvas.options().notation == Notation::Barker &&
           nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(m));
}

CnubixObjectComp* subtypeTarget(const CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved,
                                QPointF scenePoint) {
    if (!placesSubtypesInside(canvas)) return nullptr;
    CnubixObjectComp* box = loneTableBox(canvas, moved);
    if (box == nullptr) return nullptr;
    for (QGraphicsItem* item : canvas.items(scenePoint, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        CnubixComponentRectBase* under = boxOf(item);
        if (under == nullptr || !under->isVisible() || !under->boxRect().contains(scenePoint)) continue;
        // The moved box, and what is drawn inside it, move with the pointer.
        auto* table = dynamic_cast<CnubixObjectComp*>(under);
        if (table != nullptr && drawnInside(table, box)) continue;
        // The topmost box there decides: a note or a view over a table is no target.
        return tableOf(table) != nullptr ? table : nullptr;
    }
    return nullptr;
}

QCursor movingCursor(const CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved,
                     QPointF scenePoint) {
    return subtypeTarget(canvas, moved, scenePoint) != nullptr ? QCursor(Qt::DragCopyCursor)
                                                               : QCursor(Qt::SizeAllCursor);
}

SubtypePlacement::SubtypePlacement(CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved,
                                   QPointF scenePoint)
    : canvas_(canvas) {
    if (!placesSubtypesInside(canvas)) return;
    box_ = loneTableBox(canvas, moved);
    target_ = subtypeTarget(canvas, moved, scenePoint);
    // Once the move is written the supertype may place its boxes again.
    if (box_ != nullptr) droppedAt_ = box_->pos();
}

bool SubtypePlacement::beforeMove(Refusal* refusal) {
    // Only a subtype drawn inside its supertype and let go over no table
    // leaves it; a table standing on its own keeps its relations.
    if (box_ == nullptr || target_ != nullptr || box_->containerBox() == nullptr) return true;
    opf::object* table = tableOf(box_);
    if (table == nullptr || NBXDiagramEdits::subtypeRelations(table).empty()) return true;
    removing_.open(modelOf(canvas_), "Remove Subtype Relations");
    if (NBXDiagramEdits::removeSubtypeRelations(canvas_.diagram(), table)) return true;
    removing_.rollback();
    if (refusal != nullptr)
        refusal->message = QStringLiteral("The subtype relations of \"%1\" could not be removed; nothing was moved.")
                               .arg(QString::fromStdString(nbx::NBXObject::stringProp(table, 1)));
    return false;
}

void SubtypePlacement::afterMove(bool moved, Refusal* refusal) {
    if (removing_.is_open()) {
        // The deletions and the move are one change, undone together.
        if (!moved) {
            removing_.rollback();
        } else if (!removing_.commit() && refusal != nullptr) {
            refusal->message = QStringLiteral("The subtype could not be taken out of its supertype.");
        }
        return;
    }
    if (moved && target_ != nullptr) placeInside(refusal);
}

void SubtypePlacement::placeInside(Refusal* refusal) {
    opf::object* supertype = tableOf(target_);
    opf::object* subtype = tableOf(box_);
    if (supertype == nullptr || subtype == nullptr) return;
    // The target is a subtype of the moved table already: only the move.
    if (NBXDiagramEdits::isSubtypeOf(supertype, subtype)) return;
    if (NBXDiagramEdits::isSubtypeOf(subtype, supertype)) {
        if (!moveInside(*box_, *target_) && refusal != nullptr)
            refusal->message = QStringLiteral("The subtype could not be placed there.");
        return;
    }
    opf::transaction_object adding(modelOf(canvas_), "Add Subtype Table");
    // The symbols keep the places the move gave them when this is refused.
    if (NBXDiagramEdits::removeSubtypeRelations(canvas_.diagram(), subtype) &&
        NBXDiagramEdits::addSubtypeRelation(canvas_.diagram(), supertype, subtype) != nullptr && adding.commit())
        return;
    adding.rollback();
    if (refusal != nullptr)
        refusal->message = QStringLiteral("\"%1\" could not be made a subtype of \"%2\".")
                               .arg(QString::fromStdString(nbx::NBXObject::stringProp(subtype, 1)),
                                    QString::fromStdString(nbx::NBXObject::stringProp(supertype, 1)));
}

bool SubtypePlacement::moveInside(CnubixObjectComp& box, CnubixObjectComp& supertype) {
    opf::object* figure = box.drawable();
    opf::object* outer = supertype.drawable();
    if (figure == nullptr || outer == nullptr) return false;
    opf::transaction_object moving(modelOf(canvas_), "Move Subtype Table");
    const QPointF from = droppedAt_ - supertype.nestedAreaCorner();
    const int x = std::max(0, qRound(from.x()));
    const int y = std::max(0, qRound(from.y()));
    bool changed = false;
    if (x != 0 || y != 0) {
        const auto now = pointProperty(figure, drawable_prop::drawable_offset);
        if (now && now->x == x && now->y == y) return true;
        if (!figure->set_property(drawable_prop::drawable_offset, nbx::point_property(nbx::OPFPoint{x, y})))
            return false;
        changed = true;
    } else {
        // At the corner: the first place, without an offset.
        if (figure->has_local_property(drawable_prop::drawable_offset)) {
            if (!figure->delete_property(drawable_prop::drawable_offset)) return false;
            changed = true;
        }
        const std::int32_t at = positionIn(outer, drawable_prop::contained_drawables, figure);
        if (at > 0) {
            if (!outer->move_vecprop_element(drawable_prop::contained_drawables, static_cast<std::uint32_t>(at), 0))
                return false;
            changed = true;
        }
    }
    return !changed || moving.commit();
}

void addNestedPlaces(std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& places) {
    // Breadth first through what each moved box holds; a box listed once.
    for (std::size_t i = 0; i < places.size() && places.size() < 100000; ++i) {
        auto* box = dynamic_cast<CnubixObjectComp*>(places[i].first);
        if (box == nullptr) continue;
        for (CnubixObjectComp* inner : box->nestedBoxes()) {
            const bool listed = std::any_of(places.begin(), places.end(),
                                            [inner](const auto& place) { return place.first == inner; });
            if (!listed && inner->containerBox() == box) places.emplace_back(inner, inner->pos());
        }
    }
}

bool nudgeContainedSubtypes(CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& boxes, int dx, int dy,
                            Refusal* refusal) {
    std::vector<CnubixObjectComp*> inside;
    for (CnubixComponentRectBase* box : boxes)
        if (auto* table = dynamic_cast<CnubixObjectComp*>(box); tableOf(table) != nullptr && table->containerBox())
            inside.push_back(table);
    if (inside.empty()) return false;
    opf::transaction_object moving(modelOf(canvas), "Move Subtype Table");
    bool changed = false;
    for (CnubixObjectComp* box : inside) {
        opf::object* figure = box->drawable();
        const auto old = pointProperty(figure, drawable_prop::drawable_offset);
        const bool had = figure->has_local_property(drawable_prop::drawable_offset);
        const int x = (old ? old->x : 0) + dx;
        const int y = std::max(0, (old ? old->y : 0) + dy);
        bool done = false;
        if (x <= 0 && y == 0) {
            // Back at the corner: the default place.
            done = !had || figure->delete_property(drawable_prop::drawable_offset);
            changed = changed || had;
        } else {
            const nbx::OPFPoint to{std::max(0, x), y};
            if (old && old->x == to.x && old->y == to.y) continue;
            done = figure->set_property(drawable_prop::drawable_offset, nbx::point_property(to));
            changed = changed || done;
        }
        if (!done) {
            moving.rollback();
            if (refusal != nullptr) refusal->message = QStringLiteral("The subtype could not be moved there.");
            return true;
        }
    }
    if (changed && !moving.commit() && refusal != nullptr)
        refusal->message = QStringLiteral("The subtype could not be moved there.");
    // Boxes drawn inside a supertype stay there; the others wait.
    return true;
}

}  // namespace qm::diagram::interaction
