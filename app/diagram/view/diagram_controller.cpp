#include "diagram_controller.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMetaObject>
#include <algorithm>

#include "component_factory.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/drawable_observer.h"
#include "core/property_bridge.h"
#include "core/property_values.h"
#include "core/symbol.h"
#include "core/text_component.h"
#include "link_components.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "table_symbols.h"

namespace qm::diagram {
namespace {

using nbx::diagrams::NBXDiagramFigures;
namespace kind = opf::message_kind;
namespace type = nbx::meta_type;
namespace dp = diagram_prop;

constexpr std::uint32_t kImageData = 211;  // a picture's "Image Data"
constexpr std::uint32_t kInheritsTo = 1231;
constexpr std::uint32_t kInheritsFrom = 1232;
constexpr std::uint32_t kCategory = 326;
constexpr std::int32_t kBeingDeleted = 2;

bool isShape(std::uint32_t t) { return t >= type::rectangle && t <= 161; }

// The notes attached to a figure: its own and those of the figures of its
// rows (a column's), whose boxes they stand beside.
void attachedNotes(const opf::object* figure, std::vector<opf::object*>& out) {
    for (opf::object* child : figure->children()) {
        if (child == nullptr) continue;
        if (child->type() == type::diagram_note)
            out.push_back(child);
        else if (NBXDiagramFigures::isModelObjectDrawable(child->type()))
            attachedNotes(child, out);
    }
}

bool hasBox(const CnubixModel& canvas, const opf::object* drawable) {
    if (drawable == nullptr) return false;
    return dynamic_cast<CnubixComponentRectBase*>(canvas.componentForDrawable(drawable)) != nullptr;
}

bool isDrawableObject(const opf::object* o) { return o != nullptr && nbx::diagrams::NBXDrawableTypes::isDrawable(o); }

std::uint32_t propertyOf(const opf::message& msg) {
    const auto* change = msg.as_property_change();
    return change != nullptr ? change->property_id() : 0;
}

}  // namespace

CnubixController::CnubixController(CnubixModel& canvas, QObject* parent) : QObject(parent), canvas_(canvas) {
    diagram_ = canvas_.diagram();
    if (diagram_ == nullptr) return;
    if (!diagram_->attach(this)) {
        // Attached already.
    }
    // The notation and the end of every change are told to the model's root.
    root_ = diagram_->model() != nullptr ? diagram_->model()->as_object() : nullptr;
    if (root_ != nullptr && !root_->attach(this)) {
        // Attached already.
    }
}

CnubixController::~CnubixController() {
    detachFromModel();
    deleteDoomed();
}

void CnubixController::detachFromModel() {
    if (detached_) return;
    detached_ = true;
    for (opf::object* o : watched_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Gone already.
        }
    watched_.clear();
    for (opf::object* group : groups_)
        if (group->is_attached(this) && !group->detach(this)) {
            // Gone already.
        }
    groups_.clear();
    if (diagram_ != nullptr && diagram_->is_attached(this) && !diagram_->detach(this)) {
        // Gone already.
    }
    if (root_ != nullptr && root_->is_attached(this) && !root_->detach(this)) {
        // Gone already.
    }
    root_ = nullptr;
}

opf::object* CnubixController::modelView() const { return diagram_; }

// --- loading --------------------------------------------------------------------------------

void CnubixController::loadModelView() {
    if (diagram_ == nullptr) return;
    loading_ = true;
    const DiagramDisplayOptions& o = canvas_.options();
    LoadFlags flags;
    flags.tableRelations = o.displayTableRelations;
    flags.viewRelations = o.displayViewRelations;
    flags.selectFromRelations = o.displaySelectFromRelations;
    flags.refRelations = o.displayRefRelations;
    flags.diagramNotes = nbx::NBXObject::boolProp(diagram_, 1108, true);
    flags.inheritsRelations = o.displayInheritsRelations;
    std::vector<opf::object*> drawables;
    for (opf::object* child : diagram_->children())
        if (isDrawableObject(child)) drawables.push_back(child);
    loadDrawables(std::move(drawables), flags);
    canvas_.applyAllZOrder();
    canvas_.applyPageOrientation();
    canvas_.applyPaperSize();
    canvas_.applyCustomPaperSize();
    loading_ = false;
}

void CnubixController::loadDrawables(std::vector<opf::object*> drawables, const LoadFlags& flags) {
    bool created = true;
    while (created && !drawables.empty()) {
        created = false;
        // Those not shown in this round, tried again in the next (a line
        // before the boxes it joins); kept apart rather than erased one by
        // one, which would cost the square of the diagram's figures.
        std::vector<opf::object*> waiting;
        for (opf::object* d : drawables) {
            const std::uint32_t t = d->type();
            const bool skipped = (t == type::relation_graphics && !flags.tableRelations) ||
                                 (t == type::view_relation_graphics && !flags.viewRelations) ||
                                 (t == type::select_from_relation_graphics && !flags.selectFromRelations) ||
                                 (t == type::ref_relation_graphics && !flags.refRelations) ||
                                 (t == type::diagram_note && !flags.diagramNotes) ||
                                 (t == type::inherits_relation_graphics && !flags.inheritsRelations);
            if (skipped) {
                waiting.push_back(d);
                continue;
            }
            if (!NBXDiagramFigures::isTopLevelDrawable(d)) {
                std::vector<opf::object*> children;
                for (opf::object* child : d->children())
                    if (isDrawableObject(child)) children.push_back(child);
                if (!children.empty()) loadDrawables(std::move(children), flags);
                continue;
            }
            QGraphicsItem* component = nullptr;
            if (canShowDrawable(d)) {
                component = canvas_.componentForDrawable(d);
                if (component == nullptr) component = createComponent(d);
            }
            if (component == nullptr) {
                waiting.push_back(d);
                continue;
            }
            created = true;
            if (t == type::group) loadGroupChildren(d, component);
            if (flags.diagramNotes && NBXDiagramFigures::isModelObjectDrawable(t)) loadAttachedNotes(d);
            if (auto* box = dynamic_cast<CnubixComponentRectBase*>(component)) box->repairTransform();
        }
        drawables = std::move(waiting);
    }
    // What is left waits for its ends (a relation whose other table is not
    // on the diagram) or is hidden: watched until it may be shown.
    for (opf::object* d : drawables)
        if (NBXDiagramFigures::isTopLevelDrawable(d)) watchObject(d);
}

void CnubixController::loadAttachedNotes(opf::object* figure) {
    std::vector<opf::object*> notes;
    attachedNotes(figure, notes);
    for (opf::object* note : notes)
        if (findOrCreateComponent(note, false, this) == nullptr) watchObject(note);
}

void CnubixController::loadGroupChildren(opf::object* drawable, QGraphicsItem* group) {
    for (opf::object* child : drawable->children()) {
        if (!isDrawableObject(child) || !canShowDrawable(child)) continue;
        QGraphicsItem* member = canvas_.componentForDrawable(child);
        if (member == nullptr) member = createComponent(child);
        if (member == nullptr) continue;
        member->setParentItem(group);
        canvas_.itemGeometryChanged(member);
        if (child->type() == type::group) loadGroupChildren(child, member);
        if (NBXDiagramFigures::isModelObjectDrawable(child->type())) loadAttachedNotes(child);
    }
}

bool CnubixController::canShowDrawable(const opf::object* d) const {
    if (d == nullptr) return false;
    const DiagramDisplayOptions& o = canvas_.options();
    const std::uint32_t t = d->type();
    if ((t == type::relation_graphics && !o.displayTableRelations) ||
        (t == type::view_relation_graphics && !o.displayViewRelations) ||
        (t == type::select_from_relation_graphics && !o.displaySelectFromRelations) ||
        (t == type::ref_relation_graphics && !o.displayRefRelations) ||
        (t == type::diagram_note_relation && !o.displayNoteRelations) ||
        (t == type::inherits_relation_graphics && !o.displayInheritsRelations))
        return false;
    if (!nbx::NBXObject::displayed(d)) return false;
    if (NBXDiagramFigures::isRelationBase(t)) {
        if (t == type::diagram_note_relation) {
            opf::object* drawable = const_cast<opf::object*>(d);
            return hasBox(canvas_, NBXDiagramFigures::tableDrawable(drawable)) &&
                   hasBox(canvas_, NBXDiagramFigures::relationChildTable(d));
        }
        if (t == type::inherits_relation_graphics) {
            const opf::object* from = nbx::NBXObject::referenceProp(d, kInheritsFrom);
            const opf::object* to = nbx::NBXObject::referenceProp(d, kInheritsTo);
            return from != nullptr && to != nullptr &&
                   hasBox(canvas_, NBXDiagramFigures::findObjectDrawable(diagram_, from)) &&
                   hasBox(canvas_, NBXDiagramFigures::findObjectDrawable(diagram_, to));
        }
        const opf::object* relation = NBXDiagramFigures::modelObject(d);
        if (relation == nullptr) return false;
        const bool categoryEnds = o.notation != Notation::IDEF1X && o.notation != Notation::IE;
        opf::object* parent = NBXDiagramFigures::relationParentTable(relation, false);
        if (parent != nullptr && parent->type() == kCategory && categoryEnds)
            parent = NBXDiagramFigures::relationParentTable(relation, true);
        const opf::object* child = NBXDiagramFigures::relationChildTable(relation);
        if (parent == nullptr || child == nullptr) return false;
        return hasBox(canvas_, NBXDiagramFigures::findObjectDrawable(diagram_, parent)) &&
               hasBox(canvas_, NBXDiagramFigures::findObjectDrawable(diagram_, child));
    }
    if (!NBXDiagramFigures::isModelObjectDrawable(t)) {
        // A free text stands where its points or top-left point put it, or
        // at the origin: one made without either (a new one) is drawn too.
        if (t == type::text) return true;
        // A picture made without points stands at the origin.
        if (t == type::image) return true;
        if (isShape(t)) return d->has_property(drawable_prop::object_points);
        if (t == type::diagram_note) {
            const opf::object* owner = d->owner();
            const bool topLevel = owner != nullptr && (owner->type() == type::diagram || owner->type() == type::group);
            if (topLevel) return d->has_property(drawable_prop::top_left_point);
            opf::object* table = NBXDiagramFigures::tableDrawable(const_cast<opf::object*>(d));
            return table != nullptr && canvas_.componentForDrawable(table) != nullptr;
        }
        return true;
    }
    if (NBXDiagramFigures::modelObject(d) == nullptr) return false;
    return d->has_property(drawable_prop::top_left_point);
}

QGraphicsItem* CnubixController::createComponent(opf::object* drawable) {
    QGraphicsItem* component = createComponentForDrawable(drawable, diagram_, this);
    if (component == nullptr) return nullptr;
    canvas_.registerComponent(component, drawable);
    if (drawable->type() == type::group) followGroup(drawable);
    CnubixDrawableObserver* observer = observerOf(component);
    if (component->scene() != &canvas_) canvas_.addItem(component);
    if (observer != nullptr) {
        observer->setDrawable(drawable);
        DrawablePropertyMap::instance().applyDrawable(drawable, *observer);
        observer->invalidateComponent();
    }
    return component;
}

// --- what the components ask ------------------------------------------------------------------

QGraphicsItem* CnubixController::findOrCreateComponent(opf::object* drawable, bool liveChange,
                                                       opf::observer* observerToDrop) {
    if (drawable == nullptr) return nullptr;
    if (QGraphicsItem* existing = canvas_.componentForDrawable(drawable)) return existing;
    if (!canShowDrawable(drawable)) return nullptr;
    if (observerToDrop != nullptr && drawable->is_attached(observerToDrop) && !drawable->detach(observerToDrop)) {
        // It was not attached.
    }
    QGraphicsItem* component = createComponent(drawable);
    if (component == nullptr) return nullptr;
    if (liveChange && drawable->type() != type::group && !NBXDiagramFigures::isRelationBase(drawable->type()) &&
        !storeComponentGeometry(component, drawable)) {
        // The model refused the geometry; the component shows what the figure holds.
    }
    canvas_.applyDrawablePosition(drawable, component);
    return component;
}

void CnubixController::removeDrawableComponent(opf::object* drawable) {
    if (drawable == nullptr) return;
    unwatchObject(drawable);
    // The component hears of its figure's deletion itself: it leaves the
    // canvas now and is deleted once the change has told everybody.
    if (QGraphicsItem* component = canvas_.componentForDrawable(drawable)) takeOff(component);
}

void CnubixController::takeOff(QGraphicsItem* component) {
    if (std::find(doomed_.begin(), doomed_.end(), component) != doomed_.end()) return;
    if (CnubixDrawableObserver* observer = observerOf(component)) observer->detach();
    if (auto* box = dynamic_cast<CnubixComponentRectBase*>(component)) box->setTearingDown();
    canvas_.update(component->sceneBoundingRect());
    canvas_.unregisterComponent(component);
    component->setVisible(false);
    // Off the scene now, so that nothing but the controller deletes it.
    if (component->scene() != nullptr && component->parentItem() == nullptr) component->scene()->removeItem(component);
    doomed_.push_back(component);
    if (doomed_.size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { deleteDoomed(); }, Qt::QueuedConnection);
}

void CnubixController::removeSymbolComponent(QGraphicsItem* symbol) {
    if (symbol == nullptr || std::find(doomed_.begin(), doomed_.end(), symbol) != doomed_.end()) return;
    opf::object* drawable = canvas_.drawableForComponent(symbol);
    // The notes attached to the symbol or to its rows go with it, and come back with it.
    if (drawable != nullptr && drawable->type() != type::diagram_note) {
        std::vector<opf::object*> notes;
        attachedNotes(drawable, notes);
        for (opf::object* child : notes)
            if (QGraphicsItem* note = canvas_.componentForDrawable(child)) removeSymbolComponent(note);
    }
    // The box is told inside the change that hides it: it leaves the canvas
    // now and is deleted once the change has told everybody.
    if (CnubixDrawableObserver* observer = observerOf(symbol)) observer->detach();
    if (auto* box = dynamic_cast<CnubixComponentRectBase*>(symbol)) box->setTearingDown();
    canvas_.unregisterComponent(symbol);
    symbol->setVisible(false);
    doomed_.push_back(symbol);
    if (doomed_.size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { deleteDoomed(); }, Qt::QueuedConnection);
    // The figure stays in the model, hidden: watched until shown again.
    if (drawable != nullptr && drawable->state() != kBeingDeleted) watchObject(drawable);
    // The lines that end on the box go with it, and wait for it to come back.
    if (drawable == nullptr) return;
    for (links::LinkComponent* line : links::LinkRouting::of(canvas_).linksOn(drawable)) {
        opf::object* lineFigure = canvas_.drawableForComponent(line);
        takeOff(line);
        if (lineFigure != nullptr && lineFigure->state() != kBeingDeleted) watchObject(lineFigure);
    }
}

void CnubixController::deleteDoomed() {
    // A member of a group taken off with its group goes with the group.
    const std::vector<QGraphicsItem*> all = doomed_;
    std::erase_if(doomed_, [&all](QGraphicsItem* item) {
        return item->parentItem() != nullptr && std::find(all.begin(), all.end(), item->topLevelItem()) != all.end();
    });
    // One at a time: a component's destructor takes itself off the list
    // (forgetComponent), so that none is deleted twice.
    while (!doomed_.empty()) {
        QGraphicsItem* item = doomed_.back();
        doomed_.pop_back();
        if (item->scene() != nullptr) item->scene()->removeItem(item);
        delete item;
    }
}

void CnubixController::watchObject(opf::object* o) {
    if (o == nullptr || std::find(watched_.begin(), watched_.end(), o) != watched_.end()) return;
    watched_.push_back(o);
    if (!o->is_attached(this) && !o->attach(this)) {
        // Attached already.
    }
}

void CnubixController::unwatchObject(opf::object* o) {
    const auto found = std::find(watched_.begin(), watched_.end(), o);
    if (found == watched_.end()) return;
    watched_.erase(found);
    if (o != diagram_ && o != root_ && o->is_attached(this) && !o->detach(this)) {
        // It was not attached.
    }
}

void CnubixController::forgetComponent(QGraphicsItem* component) {
    if (component == nullptr) return;
    std::erase(doomed_, component);
    // A keeper may remove itself while told: it is told from a copy.
    const auto keepers = keepers_;
    for (const auto& [id, keeper] : keepers) keeper(component);
}

int CnubixController::addComponentKeeper(ComponentKeeper keeper) {
    keepers_.emplace_back(++nextKeeper_, std::move(keeper));
    return nextKeeper_;
}

void CnubixController::removeComponentKeeper(int id) {
    std::erase_if(keepers_, [id](const auto& keeper) { return keeper.first == id; });
}

void CnubixController::refreshDisplayedObject(opf::object* drawable, bool withDependents, const opf::message* msg) {
    if (drawable == nullptr) return;
    if (!nbx::NBXObject::displayed(drawable)) {
        watchObject(drawable);
        return;
    }
    const bool live = msg != nullptr && msg->flag_a();
    if (findOrCreateComponent(drawable, live, this) == nullptr) {
        watchObject(drawable);
        return;
    }
    unwatchObject(drawable);
    if (withDependents) retryWatched(live);
}

void CnubixController::retryWatched(bool liveChange) {
    // A box that appeared may complete the ends of a waiting line.
    const std::vector<opf::object*> waiting = watched_;
    for (opf::object* d : waiting) {
        if (d->state() == kBeingDeleted || !nbx::NBXObject::displayed(d)) continue;
        if (findOrCreateComponent(d, liveChange, this) != nullptr) unwatchObject(d);
    }
}

// --- the model's messages --------------------------------------------------------------------------

bool CnubixController::notify(opf::subject& /*sender*/, const opf::message& msg) {
    if (detached_) return true;
    opf::object* o = msg.object();
    const std::uint32_t k = msg.kind();
    switch (k) {
    case kind::model_close: modelClosing(); return true;
    case kind::tran_end:
        if (const auto* end = msg.as_tran_end(); end != nullptr && end->level() <= 1) {
            // What a display script works out may have changed with it.
            canvas_.noteModelChange();
            emit changeEnded();
        }
        return true;
    case kind::tran_rollback:
        canvas_.noteModelChange();
        emit changeEnded();
        return true;
    case kind::obj_pre_delete:
    case kind::obj_delete:
        if (o == diagram_) {
            const std::uint32_t id = canvas_.diagramId();
            // Everything on the diagram goes with it, told or not: every
            // component lets go of what it watches while it is all still there.
            for (QGraphicsItem* component : canvas_.components()) {
                if (CnubixDrawableObserver* observer = observerOf(component)) {
                    observer->detach();
                    observer->modelGone();
                }
                takeOff(component);
            }
            detachFromModel();
            // Closed after the change has told everybody, never from inside it.
            QMetaObject::invokeMethod(
                this, [this, id] { emit diagramDeleted(id); }, Qt::QueuedConnection);
            return true;
        }
        if (o != nullptr && o->owner() == diagram_) unwatchObject(o);
        if (const auto group = std::find(groups_.begin(), groups_.end(), o); group != groups_.end()) {
            if (o->is_attached(this) && !o->detach(this)) {
                // Gone already.
            }
            groups_.erase(group);
        }
        return true;
    case kind::property_set:
    case kind::property_delete:
    case kind::property_set_not_inheritable: {
        if (o == nullptr || o->state() == kBeingDeleted) return true;
        const std::uint32_t p = propertyOf(msg);
        if (o == diagram_) {
            // The diagram's name shows in the window's title only.
            if (p != 1) wholeRepaint_ = true;
            diagramPropertyChanged(p, msg);
            return true;
        }
        if (o == root_) {
            if (p == diagram_prop::notation) {
                wholeRepaint_ = true;
                notationChanged();
            }
            return true;
        }
        if (isDrawableObject(o) && std::find(watched_.begin(), watched_.end(), o) != watched_.end()) {
            // A picture is drawn once it has its data.
            if (p == drawable_prop::object_points || p == drawable_prop::model_object ||
                p == drawable_prop::not_displayed || p == drawable_prop::top_left_point || p == kInheritsTo ||
                p == kInheritsFrom || (p == kImageData && o->type() == type::image)) {
                const bool withDependents = p == drawable_prop::not_displayed &&
                                            NBXDiagramFigures::isModelObjectDrawable(o->type()) &&
                                            NBXDiagramFigures::isTopLevelDrawable(o);
                refreshDisplayedObject(o, withDependents, &msg);
            }
        }
        return true;
    }
    case kind::property_insert_vec_prop:
    case kind::element_position_vec_prop:
        if (o == diagram_ && propertyOf(msg) == dp::z_order) {
            wholeRepaint_ = true;
            canvas_.applyAllZOrder();
        }
        return true;
    case kind::child_add: {
        const auto* add = msg.as_child_add();
        opf::object* child = add != nullptr ? add->child() : nullptr;
        if (regroup(o, child)) return true;
        if (o != diagram_ || !isDrawableObject(child) || canvas_.componentForDrawable(child) != nullptr) return true;
        if (findOrCreateComponent(child, msg.flag_a(), this) == nullptr) {
            watchObject(child);
        } else if (dynamic_cast<CnubixComponentRectBase*>(canvas_.componentForDrawable(child)) != nullptr) {
            retryWatched(msg.flag_a());
        }
        return true;
    }
    default: return true;
    }
}

bool CnubixController::regroup(opf::object* owner, opf::object* child) {
    QGraphicsItem* member = isDrawableObject(child) ? canvas_.componentForDrawable(child) : nullptr;
    if (member == nullptr || owner == nullptr) return false;
    // A figure that went under a group: its symbol goes into the group's.
    if (owner->type() == type::group) {
        if (QGraphicsItem* group = canvas_.componentForDrawable(owner)) {
            member->setParentItem(group);
            // The group is drawn with it now, wherever it reaches.
            canvas_.itemGeometryChanged(member);
        }
        return true;
    }
    // A figure given back to the diagram (ungrouped, or a grouping undone).
    if (owner == diagram_ && member->parentItem() != nullptr) {
        member->setParentItem(nullptr);
        canvas_.itemGeometryChanged(member);
        return true;
    }
    return false;
}

void CnubixController::followGroup(opf::object* group) {
    if (std::find(groups_.begin(), groups_.end(), group) != groups_.end()) return;
    groups_.push_back(group);
    if (!group->is_attached(this) && !group->attach(this)) {
        // Attached already.
    }
}

void CnubixController::modelClosing() {
    // Every object of the model goes with it: nothing is told any more.
    for (QGraphicsItem* component : canvas_.components())
        if (CnubixDrawableObserver* observer = observerOf(component)) observer->modelGone();
    // So do the components taken off and not deleted yet: their rows let go
    // of the model's objects now, not after the objects are gone.
    for (QGraphicsItem* component : doomed_)
        if (CnubixDrawableObserver* observer = observerOf(component)) observer->modelGone();
    watched_.clear();
    groups_.clear();
    diagram_ = nullptr;
    root_ = nullptr;
    detached_ = true;
    canvas_.forgetModel();
}

void CnubixController::diagramPropertyChanged(std::uint32_t p, const opf::message& /*msg*/) {
    switch (p) {
    case 1: emit titleChanged(); return;
    case diagram_prop::background_color:
    case dp::grid_is_visible:
    case dp::vertical_grid_spacing:
    case dp::horizontal_grid_spacing:
    case dp::grid_color:
    case dp::page_bounds:
    case dp::print_scale: emit backgroundChanged(); return;
    case dp::display_table_relations:
    case dp::display_view_relations:
    case dp::display_select_from_relations:
    case dp::display_ref_relations:
    case dp::display_note_relations:
    case dp::display_inherits_relations: {
        canvas_.reloadOption(p);
        const DiagramDisplayOptions& o = canvas_.options();
        switch (p) {
        case dp::display_table_relations: showRelationKind(type::relation_graphics, o.displayTableRelations); break;
        case dp::display_view_relations: showRelationKind(type::view_relation_graphics, o.displayViewRelations); break;
        case dp::display_select_from_relations:
            showRelationKind(type::select_from_relation_graphics, o.displaySelectFromRelations);
            break;
        case dp::display_ref_relations: showRelationKind(type::ref_relation_graphics, o.displayRefRelations); break;
        case dp::display_note_relations: showRelationKind(type::diagram_note_relation, o.displayNoteRelations); break;
        default: showRelationKind(type::inherits_relation_graphics, o.displayInheritsRelations); break;
        }
        return;
    }
    case dp::print_landscape:
        canvas_.applyPageOrientation();
        emit backgroundChanged();
        return;
    case dp::paper_size:
        canvas_.applyPaperSize();
        emit backgroundChanged();
        return;
    case dp::paper_dimensions:
    case dp::print_units:
        canvas_.applyCustomPaperSize();
        emit backgroundChanged();
        return;
    case dp::displayed_contents: canvas_.refreshAfterOptionChange(); return;
    default: canvas_.reloadOption(p); return;
    }
}

void CnubixController::showRelationKind(std::uint32_t drawableType, bool shown) {
    if (diagram_ == nullptr) return;
    if (!shown) {
        for (QGraphicsItem* component : canvas_.components()) {
            opf::object* d = canvas_.drawableForComponent(component);
            if (d == nullptr || d->type() != drawableType) continue;
            takeOff(component);
            watchObject(d);
        }
        return;
    }
    for (opf::object* child : diagram_->children()) {
        if (child->type() != drawableType) continue;
        if (findOrCreateComponent(child, false, this) != nullptr)
            unwatchObject(child);
        else
            watchObject(child);
    }
}

void CnubixController::notationChanged() {
    canvas_.reloadOption(diagram_prop::notation);
    for (QGraphicsItem* component : canvas_.components())
        if (auto* table = dynamic_cast<CnubixTableComp*>(component)) table->notationChanged();
}

namespace {

// A free text's corners become its points, which then say where it stands.
bool storeTextGeometry(CnubixComponentText& text, opf::object* drawable) {
    const std::vector<nbx::OPFPoint> corners = text.textCorners();
    if (pointsProperty(drawable, drawable_prop::object_points) != corners) {
        opf::vector_property points;
        for (const nbx::OPFPoint& p : corners) points.push_back(new nbx::point_property(p));
        if (!drawable->set_property(drawable_prop::object_points, points)) return false;
    }
    return !drawable->has_local_property(drawable_prop::top_left_point) ||
           drawable->delete_property(drawable_prop::top_left_point);
}

}  // namespace

bool storeComponentGeometry(QGraphicsItem* component, opf::object* drawable) {
    if (auto* text = dynamic_cast<CnubixComponentText*>(component); text != nullptr && drawable != nullptr)
        return storeTextGeometry(*text, drawable);
    auto* box = dynamic_cast<CnubixComponentRectBase*>(component);
    if (box == nullptr || drawable == nullptr) return true;
    // A box keeps its place only: its size is its own (measured, or what
    // the user gave it), written where it changes.
    const QRectF r = box->boxRect();
    const nbx::OPFPoint place{static_cast<std::int32_t>(r.left()), static_cast<std::int32_t>(r.top())};
    return pointProperty(drawable, drawable_prop::top_left_point) == place ||
           drawable->set_property(drawable_prop::top_left_point, nbx::point_property(place));
}

}  // namespace qm::diagram
