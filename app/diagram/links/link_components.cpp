#include "link_components.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <optional>
#include <utility>

#include "core/controller_hooks.h"
#include "core/diagram_ids.h"
#include "core/diagram_settings.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "nbx/binary_blob.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/relation_lines.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "rtf/rtf_text_document.h"

namespace qm::diagram::links {

namespace {

using nbx::NBXObject;
using nbx::diagrams::NBXDiagramFigures;
using nbx::diagrams::NBXRelationLine;
namespace kind = opf::message_kind;

// Figure types of lines and of the figures beside the boxes.
namespace figure {
constexpr std::uint32_t relation = 144;
constexpr std::uint32_t view_relation = 146;
constexpr std::uint32_t ref_relation = 148;
constexpr std::uint32_t select_from_relation = 150;
constexpr std::uint32_t note = 255;
constexpr std::uint32_t note_link = 257;
constexpr std::uint32_t inherits = 303;
constexpr std::uint32_t category_line = 323;
constexpr std::uint32_t category = 325;
}  // namespace figure

// Properties of line figures and of what they show.
namespace prop {
constexpr std::uint32_t name_offset = 548;
constexpr std::uint32_t parent_to_child_offset = 549;
constexpr std::uint32_t child_to_parent_offset = 550;
constexpr std::uint32_t cardinality_offset = 551;
constexpr std::uint32_t parent_cardinality_offset = 1196;
constexpr std::uint32_t vertex_offset = 666;
constexpr std::uint32_t vertex_offset_2 = 667;
constexpr std::uint32_t vertex_offset_3 = 668;
constexpr std::uint32_t source_port_side = 669;
constexpr std::uint32_t target_port_side = 670;
constexpr std::uint32_t straighten = 782;
constexpr std::uint32_t straighten_offset = 783;
constexpr std::uint32_t display_rel_cardinality = 88;
constexpr std::uint32_t image_data = 211;
constexpr std::uint32_t display_property = 1103;
constexpr std::uint32_t display_text = 1104;
constexpr std::uint32_t category_complete = 1258;
constexpr std::uint32_t category_discriminator = 1265;
constexpr std::uint32_t category_exclusive = 1266;
constexpr std::uint32_t name = 1;
constexpr std::uint32_t inherits_to = 1231;
constexpr std::uint32_t inherits_from = 1232;
}  // namespace prop

constexpr std::uint32_t kCategoryType = 326;

constexpr std::int32_t kBeingDeleted = 2;
constexpr std::int16_t kManyToMany = 4;
constexpr std::int16_t kSubcategoryType = 6;

Point toPoint(const nbx::OPFPoint& p) { return {p.x, p.y}; }

Point pointOr(const opf::object* o, std::uint32_t id) {
    const auto p = pointProperty(o, id);
    return p ? toPoint(*p) : Point{};
}

Box toBox(const QRectF& r) {
    return {static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top())),
            static_cast<int>(std::lround(r.right())), static_cast<int>(std::lround(r.bottom()))};
}

QColor colourOf(const opf::object* o, std::uint32_t id, QColor fallback) {
    const auto v = intProperty(o, id);
    return v ? colorFromRef(static_cast<std::uint32_t>(*v)) : fallback;
}

QFont fontOf(const opf::object* o) {
    QFont font;
    const std::string family = NBXObject::stringProp(o, drawable_prop::font_name);
    if (!family.empty()) font.setFamily(QString::fromStdString(family));
    if (const auto size = intProperty(o, drawable_prop::font_size); size && *size > 0) font.setPointSize(*size);
    if (const auto weight = intProperty(o, drawable_prop::font_weight); weight && *weight >= 700) font.setBold(true);
    font.setItalic(NBXObject::boolProp(o, drawable_prop::font_italic, false));
    font.setUnderline(NBXObject::boolProp(o, drawable_prop::font_underline, false));
    font.setStrikeOut(NBXObject::boolProp(o, drawable_prop::font_strikeout, false));
    return font;
}

// The notation is the model's: read where it is kept, since a change of it
// reaches the diagram through the model, not through the diagram's options.
Notation notationOf(const CnubixModel* canvas) {
    if (canvas == nullptr || canvas->diagram() == nullptr) return Notation::IDEF1X;
    return static_cast<Notation>(std::clamp(NBXDiagramFigures::notation(canvas->diagram()), 0, 3));
}

RelationTraits traitsOf(const opf::object* relation, std::uint32_t drawableType) {
    RelationTraits r;
    const nbx::diagrams::RelationLineFacts f = NBXRelationLine::facts(relation);
    r.known = f.relationBase;
    r.subcatParentLine = drawableType == figure::category_line;
    r.tableOrViewRelation = f.tableOrViewRelation;
    r.isRelation = f.relation;
    r.selectFrom = f.selectFrom;
    r.manyToMany = f.type == kManyToMany;
    r.subcategory = f.type == kSubcategoryType;
    r.refRelation = f.refRelation;
    r.identifying = f.identifying;
    r.notNull = f.notNull;
    r.composition = f.composition;
    r.aggregation = f.aggregation;
    r.childCardinality = static_cast<Cardinality>(std::clamp<int>(f.childCardinality, 0, 2));
    r.childOptionality = static_cast<Optionality>(std::clamp<int>(f.childOptionality, 0, 2));
    r.parentCardinality = static_cast<Cardinality>(std::clamp<int>(f.parentCardinality, 0, 2));
    r.parentOptionality = static_cast<Optionality>(std::clamp<int>(f.parentOptionality, 0, 2));
    return r;
}

// The diagram's options that change how lines are drawn or routed; the
// others (its paint order, say) leave the lines alone.
bool isLineOption(std::uint32_t id) {
    namespace dp = diagram_prop;
    switch (id) {
    case dp::display_rel_parent_to_child_phrase:
    case dp::display_rel_name:
    case prop::display_rel_cardinality:
    case dp::display_rel_child_to_parent_phrase:
    case dp::draw_diagonal_relation_lines:
    case dp::display_relation_phrases_at_endpoints:
    case dp::auto_position_endpoints:
    case dp::draw_3d:
    case dp::width_3d:
    case dp::auto_position_select_from_rel_endpoints:
    case dp::display_dashed_non_ident_rels: return true;
    default: return false;
    }
}

// The lines a figure holds below it (a category symbol's line to its
// supertype, an attached note's link) get their components with it, when
// the controller may show them.
void showChildLines(opf::object* drawable, std::uint32_t lineType, CnubixControllerHooks* controller) {
    if (drawable == nullptr || controller == nullptr) return;
    for (opf::object* child : drawable->children())
        if (child != nullptr && child->type() == lineType) controller->findOrCreateComponent(child, false, nullptr);
}

bool isPropertyKind(std::uint32_t k) {
    return k == kind::property_set || k == kind::property_delete || k == kind::property_set_not_inheritable;
}

}  // namespace

// --- LinkRouting ----------------------------------------------------------------------

LinkRouting& LinkRouting::of(CnubixModel& canvas) {
    if (auto* existing = canvas.findChild<LinkRouting*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
    return *new LinkRouting(canvas);
}

LinkRouting::LinkRouting(CnubixModel& canvas) : QObject(&canvas), canvas_(canvas) {
    router_.setKeyRowAlong([this](BoxId box, LinkId link, bool sourceEnd, PortSide side) {
        return keyRowAlong(box, link, sourceEnd, side);
    });
    if (opf::object* diagram = canvas_.diagram(); diagram != nullptr) {
        diagram_ = diagram;
        if (!diagram->is_attached(this)) diagram->attach(this);
        root_ = diagram->model() != nullptr ? diagram->model()->as_object() : nullptr;
        if (root_ != nullptr && !root_->is_attached(this)) root_->attach(this);
        notation_ = notationOf(&canvas_);
    }
}

LinkRouting::~LinkRouting() {
    // The canvas is gone by now (its children go last): only what was kept here is reached.
    for (opf::object* o : {diagram_, root_})
        if (o != nullptr && o->is_attached(this)) o->detach(this);
}

void LinkRouting::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        if (scheduled_) flush();
    });
}

void LinkRouting::addLink(LinkComponent* link) {
    if (link->routerId() == 0) link->setRouterId(nextLink_++);
    links_[link->routerId()] = link;
    linkChanged(link);
}

void LinkRouting::addAttachedNote(NoteComponent* note) {
    notes_.insert(note);
    boxOf(note->tableFigure());
    if (auto* box = dynamic_cast<CnubixComponentRectBase*>(canvas_.componentForDrawable(note->tableFigure())))
        note->placeBeside(*box);
}

void LinkRouting::removeAttachedNote(NoteComponent* note) { notes_.erase(note); }

void LinkRouting::removeLink(LinkComponent* link) {
    router_.removeLink(link->routerId());
    links_.erase(link->routerId());
    changed_.erase(link);
    schedule();
}

void LinkRouting::linkChanged(LinkComponent* link) {
    changed_.insert(link);
    schedule();
}

BoxId LinkRouting::boxId(opf::object* drawable) {
    auto it = boxIds_.find(drawable);
    if (it != boxIds_.end()) return it->second;
    const BoxId id = nextBox_++;
    boxIds_[drawable] = id;
    boxDrawables_[id] = drawable;
    return id;
}

CnubixComponentRectBase* LinkRouting::boxOf(opf::object* drawable) {
    if (drawable == nullptr) return nullptr;
    auto* box = dynamic_cast<CnubixComponentRectBase*>(canvas_.componentForDrawable(drawable));
    if (box == nullptr) return nullptr;
    auto& listened = listened_[drawable];
    if (listened != box) {
        box->addGeometryListener(this);
        listened = box;
    }
    router_.setBox(boxId(drawable), toBox(box->boxRect()), dynamic_cast<CategorySymbolComponent*>(box) != nullptr,
                   box->isAutoHeight());
    return box;
}

void LinkRouting::boxGeometryChanged(CnubixComponentRectBase& box) {
    opf::object* drawable = canvas_.drawableForComponent(&box);
    auto it = boxIds_.find(drawable);
    if (drawable == nullptr || it == boxIds_.end()) return;
    router_.setBox(it->second, toBox(box.boxRect()), dynamic_cast<CategorySymbolComponent*>(&box) != nullptr,
                   box.isAutoHeight());
    for (NoteComponent* note : notes_)
        if (note->tableFigure() == drawable) note->placeBeside(box);
    schedule();
}

void LinkRouting::boxRowsMoved(CnubixComponentRectBase& box) {
    // Notes stand level with their rows, and the lines of rows' notes leave the box there.
    if (opf::object* drawable = canvas_.drawableForComponent(&box)) {
        bool rowNotes = false;
        for (NoteComponent* note : notes_)
            if (note->tableFigure() == drawable) {
                note->placeBeside(box);
                rowNotes = rowNotes || (note->drawable() != nullptr && note->drawable()->owner() != drawable);
            }
        if (const auto it = boxIds_.find(drawable); rowNotes && it != boxIds_.end()) {
            for (LinkId id : router_.linksOn(it->second))
                if (const auto link = links_.find(id); link != links_.end() && link->second->noteRowObject() != nullptr)
                    router_.markDirty(id);
            schedule();
        }
    }
    // Only ends that follow key rows care where the rows stand.
    const DiagramDisplayOptions& o = canvas_.options();
    const int tracking = static_cast<int>(EndpointPositioning::TrackKeys);
    if (o.autoPositionEndpoints != tracking && o.autoPositionSelectFromRelEndpoints != tracking) return;
    const auto it = boxIds_.find(canvas_.drawableForComponent(&box));
    if (it == boxIds_.end()) return;
    const std::vector<LinkId> lines = router_.linksOn(it->second);
    if (lines.empty()) return;
    for (LinkId id : lines) router_.markDirty(id);
    schedule();
}

std::optional<int> LinkRouting::keyRowAlong(BoxId box, LinkId link, bool sourceEnd, PortSide side) {
    if (!isHorizontalSide(side)) return std::nullopt;
    auto l = links_.find(link);
    auto d = boxDrawables_.find(box);
    if (l == links_.end() || d == boxDrawables_.end()) return std::nullopt;
    if (l->second->kind() == LinkKind::NoteLink) {
        // A row's note: level with the middle of the row, while the box shows it.
        const auto* rows = dynamic_cast<const CnubixObjectComp*>(canvas_.componentForDrawable(d->second));
        const std::optional<QRectF> row =
            rows != nullptr ? rows->rowSceneRect(l->second->noteRowObject()) : std::nullopt;
        if (!row || row->isEmpty()) return std::nullopt;
        return static_cast<int>(std::lround(row->center().y()));
    }
    const opf::object* column = l->second->keyColumn(sourceEnd);
    auto* component = canvas_.componentForDrawable(d->second);
    const auto* holder = dynamic_cast<const BoxStateHolder*>(component);
    if (column == nullptr || holder == nullptr) return std::nullopt;
    const auto rows = holder->keyRowRects();
    auto row = rows.find(static_cast<std::int32_t>(column->id()));
    if (row == rows.end() || row->second.isEmpty()) return std::nullopt;
    // Level with the middle of the row.
    return static_cast<int>(std::lround(component->pos().y())) + row->second.top() + row->second.height() / 2;
}

std::vector<LinkComponent*> LinkRouting::linksOn(const opf::object* boxDrawable) const {
    std::vector<LinkComponent*> out;
    const auto box = boxIds_.find(boxDrawable);
    if (box == boxIds_.end()) return out;
    for (LinkId id : router_.linksOn(box->second))
        if (const auto link = links_.find(id); link != links_.end()) out.push_back(link->second);
    return out;
}

void LinkRouting::flush() {
    scheduled_ = false;
    const DiagramDisplayOptions& o = canvas_.options();
    const RouterOptions options{
        static_cast<EndpointPositioning>(std::clamp(o.autoPositionEndpoints, 0, 2)),
        static_cast<EndpointPositioning>(std::clamp(o.autoPositionSelectFromRelEndpoints, 0, 2))};
    if (options.positioning != router_.options().positioning ||
        options.selectFromPositioning != router_.options().selectFromPositioning)
        router_.setOptions(options);
    const std::unordered_set<LinkComponent*> changed = std::move(changed_);
    changed_.clear();
    for (LinkComponent* link : changed) {
        CnubixComponentRectBase* source = boxOf(link->sourceDrawable());
        CnubixComponentRectBase* target = boxOf(link->targetDrawable());
        if (source == nullptr || target == nullptr) {
            router_.removeLink(link->routerId());
            link->setRoute({}, PortSide::None, PortSide::None);
            continue;
        }
        LinkSpec spec = link->spec();
        spec.source = boxId(link->sourceDrawable());
        spec.target = boxId(link->targetDrawable());
        router_.setLink(link->routerId(), spec);
    }
    for (LinkId id : router_.reroute()) {
        auto it = links_.find(id);
        if (it == links_.end()) continue;
        it->second->setRoute(router_.route(id), router_.sourceSide(id), router_.targetSide(id));
    }
}

bool LinkRouting::notify(opf::subject&, const opf::message& msg) {
    if (msg.kind() == kind::model_close) {
        // The diagram and the root go with the model; they are not reached any more.
        diagram_ = nullptr;
        root_ = nullptr;
        for (auto& [id, link] : links_) link->modelGone();
        return true;
    }
    if (!isPropertyKind(msg.kind()) || msg.object() == nullptr) return true;
    if (msg.object() == root_) {
        // The model's notation: every line takes the ends and styles of the new one.
        const Notation now = notationOf(&canvas_);
        if (now == notation_) return true;
        notation_ = now;
    } else if (msg.object() == canvas_.diagram()) {
        const auto* change = msg.as_property_change();
        if (change == nullptr || !isLineOption(change->property_id())) return true;
        canvas_.reloadOption(change->property_id());
    } else {
        return true;
    }
    for (auto& [id, link] : links_) {
        link->refresh();
        changed_.insert(link);
    }
    schedule();
    return true;
}

// --- LinkComponent ----------------------------------------------------------------------

LinkComponent::LinkComponent(CnubixControllerHooks* controller) : CnubixDrawableObserver(controller) {}

LinkComponent::~LinkComponent() {
    if (routing_) routing_->removeLink(this);
    observeRelation(nullptr);
    if (controller() != nullptr) controller()->forgetComponent(this);
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->unregisterComponent(this);
}

void LinkComponent::setDrawable(opf::object* drawable) {
    CnubixDrawableObserver::setDrawable(drawable);
    opf::object* d = this->drawable();
    if (d == nullptr) return;
    switch (d->type()) {
    case figure::select_from_relation: kind_ = LinkKind::SelectFromRelation; break;
    case figure::inherits: kind_ = LinkKind::Inherits; break;
    case figure::note_link: kind_ = LinkKind::NoteLink; break;
    case figure::category_line: kind_ = LinkKind::CategoryLine; break;
    default: kind_ = LinkKind::Relation; break;
    }
    observeRelation(kind_ == LinkKind::NoteLink || kind_ == LinkKind::Inherits ? nullptr
                                                                               : NBXDiagramFigures::modelObject(d));
    refresh();
    if (CnubixModel* c = canvas(); c != nullptr && !routing_) {
        routing_ = &LinkRouting::of(*c);
        routing_->addLink(this);
    } else {
        changed();
    }
}

void LinkComponent::detach() {
    observeRelation(nullptr);
    CnubixDrawableObserver::detach();
}

void LinkComponent::collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool recursive) {
    CnubixDrawableObserver::collectHighlight(on, redraw, recursive);
    Look look = this->look();
    look.highlighted = on;
    setLook(look);
}

void LinkComponent::modelGone() {
    // The model closed: every object went with it, nothing is told any more.
    relation_ = nullptr;
    CnubixDrawableObserver::modelGone();
}

void LinkComponent::observeRelation(opf::object* relation) {
    if (relation_ == relation) return;
    if (relation_ != nullptr && relation_->is_attached(this)) relation_->detach(this);
    relation_ = relation;
    if (relation_ != nullptr && !relation_->is_attached(this)) relation_->attach(this);
}

QVariant LinkComponent::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged && !routing_ && drawable() != nullptr) {
        if (CnubixModel* c = canvas()) {
            routing_ = &LinkRouting::of(*c);
            refresh();
            routing_->addLink(this);
        }
    }
    // A note's link is seen only with its note: not while the note's row is hidden.
    if (change == ItemVisibleChange && value.toBool() && kind_ == LinkKind::NoteLink)
        if (CnubixModel* c = canvas(); c != nullptr && drawable() != nullptr)
            if (auto* note = dynamic_cast<NoteComponent*>(c->componentForDrawable(drawable()->owner()));
                note != nullptr && note->hiddenForRow())
                return QVariant(false);
    return LinkItem::itemChange(change, value);
}

void LinkComponent::changed() {
    if (routing_) routing_->linkChanged(this);
}

opf::object* LinkComponent::sourceDrawable() const {
    CnubixModel* c = const_cast<LinkComponent*>(this)->canvas();
    opf::object* d = drawable();
    if (c == nullptr || d == nullptr) return nullptr;
    switch (kind_) {
    case LinkKind::NoteLink: return NBXDiagramFigures::tableDrawable(d->owner());
    case LinkKind::CategoryLine:
        if (relation_ == nullptr) return nullptr;
        if (NBXRelationLine::facts(relation_).relationBase)
            return NBXDiagramFigures::findObjectDrawable(c->diagram(), NBXRelationLine::parentTable(relation_));
        return NBXDiagramFigures::findObjectDrawable(c->diagram(), relation_->owner());
    case LinkKind::Inherits:
        return NBXDiagramFigures::findObjectDrawable(c->diagram(), NBXObject::referenceProp(d, prop::inherits_from));
    default: {
        // A subtype relation starts at its category's symbol; notations
        // that draw no category symbol start it at the supertype table.
        opf::object* parent = NBXDiagramFigures::relationParentTable(relation_, false);
        const Notation n = notationOf(c);
        if (parent != nullptr && parent->type() == kCategoryType && n != Notation::IDEF1X && n != Notation::IE)
            parent = NBXDiagramFigures::relationParentTable(relation_, true);
        return NBXDiagramFigures::findObjectDrawable(c->diagram(), parent);
    }
    }
}

opf::object* LinkComponent::targetDrawable() const {
    CnubixModel* c = const_cast<LinkComponent*>(this)->canvas();
    opf::object* d = drawable();
    if (c == nullptr || d == nullptr) return nullptr;
    switch (kind_) {
    case LinkKind::NoteLink:
    case LinkKind::CategoryLine: return d->owner();
    case LinkKind::Inherits:
        return NBXDiagramFigures::findObjectDrawable(c->diagram(), NBXObject::referenceProp(d, prop::inherits_to));
    default: return NBXDiagramFigures::findObjectDrawable(c->diagram(), NBXRelationLine::childTable(relation_));
    }
}

opf::object* LinkComponent::noteRowObject() const {
    const opf::object* d = drawable();
    const opf::object* note = kind_ == LinkKind::NoteLink && d != nullptr ? d->owner() : nullptr;
    opf::object* figure = note != nullptr ? note->owner() : nullptr;
    if (figure == nullptr || NBXDiagramFigures::tableDrawable(figure) == figure) return nullptr;
    return NBXDiagramFigures::modelObject(figure);
}

opf::object* LinkComponent::keyColumn(bool sourceEnd) const {
    return NBXRelationLine::firstPairColumn(relation_, sourceEnd);
}

LinkSpec LinkComponent::spec() const {
    LinkSpec s;
    const opf::object* d = drawable();
    s.kind = kind_;
    const nbx::diagrams::RelationLineFacts facts = NBXRelationLine::facts(relation_);
    s.plainRelation = facts.relation && !facts.recursive;
    s.relationNormal = relation_ == nullptr || relation_->state() != kBeingDeleted;
    s.storedSourceSide = portSideFromInt(intProperty(d, prop::source_port_side).value_or(0));
    s.storedTargetSide = portSideFromInt(intProperty(d, prop::target_port_side).value_or(0));
    for (bool target : {false, true}) {
        nbx::OPFPoint p;
        if (NBXRelationLine::endpointPosition(d, p, target) && portSideFromInt(p.x) != PortSide::None)
            (target ? s.targetPosition : s.sourcePosition) = StoredEnd{portSideFromInt(p.x), p.y};
    }
    s.straighten = NBXObject::boolProp(d, prop::straighten, false);
    s.straightenOffset = pointOr(d, prop::straighten_offset);
    if (d != nullptr && d->has_property(prop::vertex_offset_3)) {
        s.vertexOffset = s.vertexOffset2 = pointOr(d, prop::vertex_offset_3);
    } else {
        s.vertexOffset = pointOr(d, prop::vertex_offset);
        s.vertexOffset2 = pointOr(d, prop::vertex_offset_2);
    }
    s.sourceEndLength = endLengthOf(look().sourceEndStyle);
    s.targetEndLength = endLengthOf(look().targetEndStyle);
    s.orthogonal = look().orthogonal;
    s.rowNote = noteRowObject() != nullptr;
    if (!s.orthogonal && kind_ != LinkKind::NoteLink) {
        // A diagonal line keeps the vertices the user put between its ends.
        const std::vector<nbx::OPFPoint> points = pointsProperty(d, drawable_prop::object_points);
        for (std::size_t i = 1; i + 1 < points.size(); ++i) s.innerPoints.push_back(toPoint(points[i]));
    }
    return s;
}

void LinkComponent::refresh() {
    opf::object* d = drawable();
    if (d == nullptr) return;
    CnubixModel* c = canvas();
    const Notation notation = notationOf(c);
    const DiagramDisplayOptions options = c != nullptr ? c->options() : DiagramDisplayOptions{};
    traits_ = traitsOf(relation_, d->type());
    const nbx::diagrams::RelationLineFacts facts = NBXRelationLine::facts(relation_);

    Look look;
    look.pen.colour = colourOf(d, drawable_prop::line_color, Qt::black);
    look.pen.width = std::max(1, intProperty(d, drawable_prop::line_width).value_or(1));
    look.highlightColour = colourOf(d, drawable_prop::rollover_border_color, Qt::black);
    look.highlighted = rollover();
    look.shaded = options.draw3D && kind_ != LinkKind::NoteLink;
    look.shadedWidth = options.width3D;
    look.phrasesAtEndpoints = options.displayRelationPhrasesAtEndpoints;
    look.labelFont = fontOf(d);
    look.labelColour = colourOf(d, drawable_prop::font_color, Qt::black);
    look.orthogonal = kind_ != LinkKind::NoteLink && (!options.drawDiagonalRelationLines || facts.recursive);
    look.lightning = kind_ == LinkKind::NoteLink;
    switch (kind_) {
    case LinkKind::Relation:
    case LinkKind::SelectFromRelation:
    case LinkKind::CategoryLine: {
        look.pen.style = relationLineStyle(traits_, notation, options.dashedNonIdentifyingRelations);
        if (const auto halves = relationHalfStyles(traits_, notation)) {
            look.firstHalfStyle = halves->first;
            look.secondHalfStyle = halves->second;
        } else if (notation != Notation::UML) {
            look.firstHalfStyle = look.secondHalfStyle = -1;
        }
        look.sourceEndStyle = static_cast<int>(parentEndStyle(traits_, notation));
        look.targetEndStyle = static_cast<int>(childEndStyle(traits_, notation));
        break;
    }
    case LinkKind::Inherits: look.sourceEndStyle = static_cast<int>(EndStyle::HollowTriangle); break;
    case LinkKind::NoteLink: break;
    }
    setLook(look);

    const bool relationLabels = (kind_ == LinkKind::Relation || kind_ == LinkKind::SelectFromRelation) && traits_.known;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    setLabel(LabelKind::Name,
             relationLabels && options.displayRelName ? text(NBXObject::stringProp(relation_, prop::name)) : QString(),
             pointOr(d, prop::name_offset));
    setLabel(LabelKind::ParentToChild,
             relationLabels && options.displayRelParentToChildPhrase
                 ? text(NBXRelationLine::parentToChildPhrase(relation_))
                 : QString(),
             pointOr(d, prop::parent_to_child_offset));
    setLabel(LabelKind::ChildToParent,
             relationLabels && options.displayRelChildToParentPhrase
                 ? text(NBXRelationLine::childToParentPhrase(relation_))
                 : QString(),
             pointOr(d, prop::child_to_parent_offset));
    const bool displayCardinality = c != nullptr && c->diagram() != nullptr &&
                                    NBXObject::boolProp(c->diagram(), prop::display_rel_cardinality, true);
    const bool tableLabels = relationLabels && traits_.tableOrViewRelation;
    const bool child = tableLabels && showsChildCardinality(traits_, notation, displayCardinality);
    setLabel(
        LabelKind::ChildCardinality,
        child ? text(NBXRelationLine::childCardinalityName(relation_, static_cast<std::int16_t>(notation))) : QString(),
        pointOr(d, prop::cardinality_offset));
    // Turning the child's off takes both away.
    const bool parent =
        tableLabels && showsParentCardinality(traits_, notation) && (child || notation == Notation::UML);
    setLabel(LabelKind::ParentCardinality,
             parent ? text(NBXRelationLine::parentCardinalityName(relation_, static_cast<std::int16_t>(notation)))
                    : QString(),
             pointOr(d, prop::parent_cardinality_offset));
}

void LinkComponent::drawablePropertyChanged(std::uint32_t k, std::uint32_t property, const opf::message& msg) {
    if (property == drawable_prop::not_displayed && !NBXObject::displayed(drawable())) {
        if (controller() != nullptr) {
            opf::object* d = drawable();
            controller()->watchObject(d);
            controller()->removeDrawableComponent(d);
        }
        return;
    }
    // A line's vertices are read from its figure when it is routed, not
    // from the message.
    if (property != drawable_prop::object_points) CnubixDrawableObserver::drawablePropertyChanged(k, property, msg);
    refresh();
    changed();
}

bool LinkComponent::notify(opf::subject& sender, const opf::message& msg) {
    if (relation_ != nullptr && msg.object() == relation_) {
        const std::uint32_t k = msg.kind();
        if (k == kind::obj_delete) {
            observeRelation(nullptr);
            changed();
            return true;
        }
        if (relation_->state() == kBeingDeleted) return true;
        if (isPropertyKind(k) || k == kind::owner_set || k == kind::child_add || k == kind::child_remove ||
            k == kind::child_order) {
            refresh();
            changed();
        }
        return true;
    }
    return CnubixDrawableObserver::notify(sender, msg);
}

// --- CategorySymbolComponent ------------------------------------------------------------

CategorySymbolComponent::CategorySymbolComponent(CnubixControllerHooks* controller)
    : CnubixComponentRectBase(controller) {}

CategorySymbolComponent::~CategorySymbolComponent() { detach(); }

void CategorySymbolComponent::setDrawable(opf::object* drawable) {
    CnubixComponentRectBase::setDrawable(drawable);
    if (this->drawable() == nullptr) return;
    category_ = NBXDiagramFigures::modelObject(this->drawable());
    if (category_ != nullptr && !category_->is_attached(this)) category_->attach(this);
    readCategory();
    showChildLines(this->drawable(), figure::category_line, controller());
}

void CategorySymbolComponent::detach() {
    for (opf::object* o : {category_, discriminatorColumn_})
        if (o != nullptr && o->is_attached(this)) o->detach(this);
    category_ = nullptr;
    discriminatorColumn_ = nullptr;
    CnubixComponentRectBase::detach();
}

void CategorySymbolComponent::modelGone() {
    category_ = nullptr;
    discriminatorColumn_ = nullptr;
    CnubixComponentRectBase::modelGone();
}

void CategorySymbolComponent::readCategory() {
    complete_ = NBXObject::boolProp(category_, prop::category_complete, false);
    exclusive_ = NBXObject::boolProp(category_, prop::category_exclusive, false);
    opf::object* column = NBXObject::referenceProp(category_, prop::category_discriminator);
    if (column != discriminatorColumn_) {
        if (discriminatorColumn_ != nullptr && discriminatorColumn_->is_attached(this))
            discriminatorColumn_->detach(this);
        discriminatorColumn_ = column;
        if (column != nullptr && !column->is_attached(this)) column->attach(this);
    }
    discriminator_ = column != nullptr ? QString::fromStdString(NBXObject::stringProp(column, prop::name)) : QString();
    prepareGeometryChange();
    markLayoutInvalid();
    ensureLayout();
    update();
}

bool CategorySymbolComponent::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o != nullptr && (o == category_ || o == discriminatorColumn_)) {
        if (msg.kind() == kind::obj_delete) {
            if (o == discriminatorColumn_) {
                discriminatorColumn_ = nullptr;
                discriminator_.clear();
            } else {
                category_ = nullptr;
            }
            update();
            return true;
        }
        if (o->state() != kBeingDeleted && isPropertyKind(msg.kind())) readCategory();
        return true;
    }
    return CnubixComponentRectBase::notify(sender, msg);
}

QSizeF CategorySymbolComponent::contentSize(qreal) {
    CnubixModel* c = canvas();
    return QSizeF(kCategoryWidth, categoryHeight(notationOf(c), complete_));
}

QRectF CategorySymbolComponent::boundingRect() const {
    QRectF r = CnubixComponentRectBase::boundingRect();
    if (!discriminator_.isEmpty()) {
        const Point offset = pointOr(drawable(), prop::name_offset);
        r |= QRectF(offset.x + 55, offset.y, 10.0 * discriminator_.size() + 20, 20);
    }
    return r;
}

void CategorySymbolComponent::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    CnubixModel* c = canvas();
    const Notation notation = notationOf(c);
    const QSizeF size = boxRect().size();
    const Box local{0, 0, static_cast<int>(size.width()), static_cast<int>(size.height())};
    const CategoryStrokes strokes = categoryStrokes(local, notation, complete_, exclusive_);
    painter->save();
    const QColor pen = rollover() ? colourOf(drawable(), drawable_prop::rollover_border_color, Qt::black) : Qt::black;
    painter->setPen(QPen(pen, 1));
    painter->setBrush(Qt::white);
    const QRectF circle(QPointF(strokes.circle.left, strokes.circle.top),
                        QPointF(strokes.circle.right, strokes.circle.bottom));
    if (strokes.upperHalfOnly) {
        painter->drawChord(circle, 0, 180 * 16);
    } else {
        painter->drawEllipse(circle);
    }
    for (const auto& [a, b] : strokes.lines) painter->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
    if (!discriminator_.isEmpty()) {
        const Point offset = pointOr(drawable(), prop::name_offset);
        painter->setPen(Qt::black);
        painter->setFont(fontOf(drawable()));
        painter->drawText(QPointF(offset.x + 55, offset.y + 14), discriminator_);
    }
    painter->restore();
}

// --- NoteComponent ------------------------------------------------------------------------

namespace {

// A row made anew (the box's rows rebuilt after a change) has its place
// once it is drawn: the box is drawn once off the screen, so that a note
// finds its row before the window paints.
bool rowNotDrawnYet(const CnubixObjectComp& box, const opf::object* o) {
    const std::optional<QRect> row = box.content() != nullptr ? box.content()->rowRectOf(o) : std::nullopt;
    if (!row || !row->isEmpty()) return false;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const_cast<CnubixObjectComp&>(box).paint(&painter, nullptr, nullptr);
    return true;
}

}  // namespace

NoteComponent::NoteComponent(CnubixControllerHooks* controller) : CnubixComponentRectBase(controller) {
    text_.setDocumentMargin(0);
}

NoteComponent::~NoteComponent() {
    observeAnnotated(nullptr);
    if (routing_) routing_->removeAttachedNote(this);
}

void NoteComponent::observeAnnotated(opf::object* o) {
    if (annotated_ == o) return;
    if (annotated_ != nullptr && annotated_->is_attached(this)) annotated_->detach(this);
    annotated_ = o;
    if (annotated_ != nullptr && !annotated_->is_attached(this)) annotated_->attach(this);
}

void NoteComponent::detach() {
    observeAnnotated(nullptr);
    CnubixComponentRectBase::detach();
}

void NoteComponent::modelGone() {
    annotated_ = nullptr;
    CnubixComponentRectBase::modelGone();
}

bool NoteComponent::notify(opf::subject& sender, const opf::message& msg) {
    if (annotated_ == nullptr || msg.object() != annotated_) return CnubixComponentRectBase::notify(sender, msg);
    if (msg.kind() == kind::obj_delete) {
        observeAnnotated(nullptr);
    } else if (isPropertyKind(msg.kind()) && annotated_->state() != kBeingDeleted) {
        applyText();
    }
    return true;
}

void NoteComponent::setDrawable(opf::object* drawable) {
    CnubixComponentRectBase::setDrawable(drawable);
    applyLine();
    applyFill();
    applyText();
    opf::object* d = this->drawable();
    const opf::object* owner = d != nullptr ? d->owner() : nullptr;
    attached_ = owner != nullptr && owner->type() != nbx::meta_type::diagram && !NBXDiagramFigures::isGroup(owner);
    if (attached_ && !routing_) {
        if (CnubixModel* c = canvas()) {
            routing_ = &LinkRouting::of(*c);
            routing_->addAttachedNote(this);
        }
    }
    if (attached_) showChildLines(d, figure::note_link, controller());
}

void NoteComponent::moveTo(int x, int y) {
    // An attached note's place is its box's, not a point of its own.
    if (!attached_) CnubixComponentRectBase::moveTo(x, y);
}

opf::object* NoteComponent::tableFigure() const {
    opf::object* d = drawable();
    return attached_ && d != nullptr ? NBXDiagramFigures::tableDrawable(d->owner()) : nullptr;
}

void NoteComponent::placeBeside(const CnubixComponentRectBase& box) {
    opf::object* d = drawable();
    if (d == nullptr) return;
    // Level with the row of the object the note belongs to: the name row for
    // the table's own note, a column's row for a column's (the note of a
    // column's figure, or the note showing a column's text).
    const auto* rows = dynamic_cast<const CnubixObjectComp*>(&box);
    const opf::object* owner = d->owner();
    const opf::object* object = owner != tableFigure() ? NBXDiagramFigures::modelObject(owner) : annotated_;
    if (object == nullptr && rows != nullptr) object = rows->shownObject();
    std::optional<QRectF> row;
    // Before the box's first layout no row stands anywhere yet.
    const bool laidOut = rows != nullptr && rows->rowSceneRect(rows->shownObject()).has_value();
    if (laidOut) row = rows->rowSceneRect(object);
    if (laidOut && !row && rowNotDrawnYet(*rows, object)) row = rows->rowSceneRect(object);
    // No row shows the object (its category closed, the row filtered away):
    // the note waits unseen until one does.
    if (laidOut && !row) {
        if (isVisible()) {
            hiddenForRow_ = true;
            setVisible(false);
            showLink(false);
        }
        return;
    }
    if (std::exchange(hiddenForRow_, false)) {
        setVisible(true);
        showLink(true);
    }
    Point anchor = attachedNoteAnchor(toBox(box.boxRect()), static_cast<int>(std::lround(row ? row->top() : box.boxRect().top())));
    // Where the diagram snaps to its grid, the anchor is the closest grid point.
    if (const CnubixModel* c = canvas(); c != nullptr && NBXObject::boolProp(c->diagram(), diagram_prop::snap_to_grid, false)) {
        const GridSpacing grid = gridSpacingUnits(c->diagram());
        anchor.x = static_cast<int>(std::lround(std::round(double(anchor.x) / grid.across) * grid.across));
        anchor.y = static_cast<int>(std::lround(std::round(double(anchor.y) / grid.down) * grid.down));
    }
    const Point offset = pointOr(d, drawable_prop::note_offset);
    setPos(anchor.x + offset.x, anchor.y + offset.y);
}

void NoteComponent::showLink(bool shown) {
    CnubixModel* c = canvas();
    opf::object* d = drawable();
    if (c == nullptr || d == nullptr) return;
    for (opf::object* child : d->children())
        if (child != nullptr && child->type() == figure::note_link)
            if (QGraphicsItem* link = c->componentForDrawable(child)) link->setVisible(shown);
}

void NoteComponent::applyText() {
    opf::object* d = drawable();
    if (d == nullptr) return;
    // Which property's text the note shows; script-bearing texts show their evaluated form.
    const auto stored = static_cast<std::uint32_t>(intProperty(d, prop::display_property).value_or(prop::display_text));
    std::uint32_t shown = stored;
    if (shown == 651) shown = 1111;
    if (shown == 652) shown = 1112;
    if (shown == 1109) shown = 1110;
    // The note's own texts are the figure's; the others are the annotated object's.
    const bool ownText = shown == prop::display_text || shown == 1109 || shown == 1110;
    opf::object* source = d;
    if (!ownText && attached_) {
        source = NBXDiagramFigures::modelObject(d);
        if (source == nullptr) source = NBXDiagramFigures::modelObject(d->owner());
    }
    observeAnnotated(source != d ? source : nullptr);
    std::string text = NBXObject::stringProp(source, shown);
    // Where no script engine evaluates the text, it is shown as it is stored.
    if (text.empty() && shown != stored) text = NBXObject::stringProp(source, stored);
    // A rich text keeps its paragraphs, alignment, bullets and emphasis.
    rtf::fillTextDocumentFromStored(text_, text);
    prepareGeometryChange();
    markLayoutInvalid();
    ensureLayout();
    update();
}

void NoteComponent::applyFill() {
    fill_ = colourOf(drawable(), drawable_prop::fill_color, Qt::white);
    update();
}

void NoteComponent::applyLine() {
    lineWidth_ = std::max(0, intProperty(drawable(), drawable_prop::line_width).value_or(1));
    lineColour_ = colourOf(drawable(), drawable_prop::line_color, Qt::black);
    update();
}

void NoteComponent::drawablePropertyChanged(std::uint32_t k, std::uint32_t property, const opf::message& msg) {
    if (attached_ && (property == drawable_prop::top_left_point || property == drawable_prop::note_offset)) {
        // An attached note stands where its box and its offset say.
        if (auto* c = canvas())
            if (auto* box = dynamic_cast<CnubixComponentRectBase*>(c->componentForDrawable(tableFigure())))
                placeBeside(*box);
        return;
    }
    CnubixComponentRectBase::drawablePropertyChanged(k, property, msg);
    if (property == prop::display_property || property == prop::display_text || property == 1109 || property == 1110 ||
        property == static_cast<std::uint32_t>(intProperty(drawable(), prop::display_property).value_or(0)))
        applyText();
}

QSizeF NoteComponent::contentSize(qreal width) {
    const int w = isAutoWidth() ? kNoteDefaultWidth : static_cast<int>(width);
    text_.setTextWidth(noteTextWidth(w, lineWidth_));
    const int h = isAutoHeight() ? noteAutoHeight(static_cast<int>(std::ceil(text_.size().height())), lineWidth_)
                                 : static_cast<int>(boxRect().height());
    return QSizeF(w, h);
}

void NoteComponent::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QSizeF size = boxRect().size();
    painter->save();
    painter->setPen(QPen(lineColour_, std::max(lineWidth_, 1)));
    painter->setBrush(fill_);
    painter->drawRect(QRectF(QPointF(0, 0), size));
    const Point origin = noteTextOrigin(lineWidth_);
    text_.setTextWidth(noteTextWidth(static_cast<int>(size.width()), lineWidth_));
    painter->translate(origin.x, origin.y);
    text_.drawContents(painter, QRectF(0, 0, text_.textWidth(), size.height() - 2 * origin.y));
    painter->restore();
    if (portDragHighlight()) paintPortDragHighlight(painter);
}

// --- ShapeComponent --------------------------------------------------------------------------

ShapeComponent::ShapeComponent(ShapeKind kind, CnubixControllerHooks* controller)
    : ShapeItem(kind), CnubixDrawableObserver(controller) {}

ShapeComponent::~ShapeComponent() {
    if (controller() != nullptr) controller()->forgetComponent(this);
    if (auto* model = dynamic_cast<CnubixModel*>(scene())) model->unregisterComponent(this);
}

void ShapeComponent::setDrawable(opf::object* drawable) {
    CnubixDrawableObserver::setDrawable(drawable);
    if (this->drawable() == nullptr) return;
    applyPoints(pointsProperty(this->drawable(), drawable_prop::object_points));
    applyLine();
    applyFill();
    if (kind() == ShapeKind::Image) {
        nbx::NBXBinary data;
        if (nbx::getPropValue(this->drawable(), prop::image_data, data) && data.len() > 0)
            setImage(QImage::fromData(static_cast<const uchar*>(data.data()), data.len()));
    }
}

void ShapeComponent::applyPoints(const std::vector<nbx::OPFPoint>& points) {
    std::vector<Point> out;
    out.reserve(points.size());
    for (const nbx::OPFPoint& p : points) out.push_back(toPoint(p));
    setPoints(out);
}

void ShapeComponent::applyLine() {
    setLine(colourOf(drawable(), drawable_prop::line_color, Qt::black),
            intProperty(drawable(), drawable_prop::line_width).value_or(1));
}

void ShapeComponent::applyFill() {
    const auto fill = intProperty(drawable(), drawable_prop::fill_color);
    setFill(fill ? colorFromRef(static_cast<std::uint32_t>(*fill)) : QColor());
}

void ShapeComponent::moveTo(int, int) {
    // A shape stands where its points say.
}

QGraphicsItem* createLinkOrFigureComponent(opf::object* drawable, CnubixControllerHooks* controller) {
    if (drawable == nullptr) return nullptr;
    const std::uint32_t type = drawable->type();
    switch (type) {
    case figure::relation:
    case figure::view_relation:
    case figure::ref_relation:
    case figure::select_from_relation:
    case figure::inherits:
    case figure::note_link:
    case figure::category_line: return new LinkComponent(controller);
    case figure::category: return new CategorySymbolComponent(controller);
    case figure::note: return new NoteComponent(controller);
    default: break;
    }
    const ShapeKind kind = shapeKindOf(type);
    if (kind == ShapeKind::Unknown) return nullptr;
    if (kind == ShapeKind::Image) {
        nbx::NBXBinary data;
        if (!nbx::getPropValue(drawable, prop::image_data, data) || data.len() <= 0) return nullptr;
    }
    return new ShapeComponent(kind, controller);
}

}  // namespace qm::diagram::links
