#include "canvas_model.h"

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPageSize>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <tuple>

#include "drawable_observer.h"
#include "font_cache.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/value_read.h"
#include "property_values.h"
#include "symbol.h"

namespace qm::diagram {
namespace {

using nbx::diagrams::NBXDiagramFigures;
namespace dp = diagram_prop;

CnubixModel::SettingsReader& settingsReader() {
    static CnubixModel::SettingsReader reader;
    return reader;
}
CnubixModel::SettingsWriter& settingsWriter() {
    static CnubixModel::SettingsWriter writer;
    return writer;
}

int readSetting(const char* name, int defaultValue) {
    return settingsReader() ? settingsReader()(name, defaultValue) : defaultValue;
}
void writeSetting(const char* name, int value) {
    if (settingsWriter()) settingsWriter()(name, value);
}

bool boolOption(const opf::object* d, std::uint32_t id, bool fallback) {
    return nbx::NBXObject::boolProp(d, id, fallback);
}
int shortOption(const opf::object* d, std::uint32_t id, int fallback) {
    return nbx::NBXObject::shortProp(d, id, static_cast<std::int16_t>(fallback));
}
QColor colorOption(const opf::object* d, std::uint32_t id, std::uint32_t fallback) {
    bool found = false;
    const std::int32_t value = nbx::NBXObject::intProp(d, id, &found);
    return colorFromRef(found ? static_cast<std::uint32_t>(value) : fallback);
}
int intOption(const opf::object* d, std::uint32_t id, int fallback) {
    bool found = false;
    const std::int32_t value = nbx::NBXObject::intProp(d, id, &found);
    if (found) return value;
    if (d->has_property(id)) return nbx::NBXObject::shortProp(d, id, static_cast<std::int16_t>(fallback));
    return fallback;
}

constexpr FontPropertyIds kCategoryFont{dp::category_font_name,   dp::category_font_size,      dp::category_font_weight,
                                        dp::category_font_italic, dp::category_font_underline, 0};

}  // namespace

QColor colorFromRef(std::uint32_t ref) {
    return QColor(static_cast<int>(ref & 0xFFu), static_cast<int>((ref >> 8) & 0xFFu),
                  static_cast<int>((ref >> 16) & 0xFFu));
}

namespace {

struct PaperCode {
    int code;
    QPageSize::PageSizeId size;
};

constexpr PaperCode kPaperCodes[] = {
    {1, QPageSize::Letter}, {3, QPageSize::Tabloid}, {5, QPageSize::Legal},
    {8, QPageSize::A3},     {9, QPageSize::A4},      {11, QPageSize::A5},
};

}  // namespace

QPageSize pageSizeOfCode(int code) {
    for (const PaperCode& paper : kPaperCodes)
        if (paper.code == code) return QPageSize(paper.size);
    return QPageSize(QPageSize::Letter);
}

std::int16_t paperCodeOf(const QPageSize& size) {
    for (const PaperCode& paper : kPaperCodes)
        if (paper.size == size.id()) return static_cast<std::int16_t>(paper.code);
    return 0;
}

// Rides on an item that passes over the canvas (an outline, a preview):
// the canvas lets go of the item when it leaves the canvas or is deleted,
// which the item itself tells nobody. It draws nothing and is never hit.
class PassingItemWatch final : public QGraphicsItem {
public:
    PassingItemWatch(QGraphicsItem* watched, CnubixModel* canvas)
        : QGraphicsItem(watched), watched_(watched), canvas_(canvas) {
        setFlag(ItemHasNoContents);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    ~PassingItemWatch() override {
        // Reached from the watched item's own destructor: the pointer is
        // only a key by now.
        if (canvas_ != nullptr) canvas_->forgetPassing(watched_);
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) override {}
    void watchFor(CnubixModel* canvas) { canvas_ = canvas; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
        if (change == ItemSceneChange && canvas_ != nullptr && value.value<QGraphicsScene*>() != canvas_) {
            canvas_->forgetPassing(watched_);
            canvas_ = nullptr;
        }
        return QGraphicsItem::itemChange(change, value);
    }

private:
    QGraphicsItem* watched_;
    CnubixModel* canvas_;
};

void noteGeometryChange(QGraphicsItem* item) {
    if (item == nullptr) return;
    if (auto* canvas = qobject_cast<CnubixModel*>(item->scene())) canvas->itemGeometryChanged(item);
}

void repaintOnViews(const QGraphicsItem& item) {
    // A hidden item shows nothing; the scene repaints what its hiding uncovers.
    QGraphicsScene* scene = item.scene();
    if (scene != nullptr && item.isVisible()) scene->update(item.sceneBoundingRect());
}

void repaintPartsOnViews(const QGraphicsItem& item, const std::vector<QRectF>& parts) {
    QGraphicsScene* scene = item.scene();
    if (scene == nullptr || !item.isVisible() || parts.empty()) return;
    // Two pixels of the view that shows the canvas smallest.
    qreal least = 1;
    for (const QGraphicsView* view : scene->views())
        if (const qreal scale = view->transform().m11(); scale > 0) least = std::min(least, scale);
    const qreal spill = 1 + 2 / least;
    const QRectF whole = item.sceneBoundingRect();
    for (const QRectF& part : parts)
        scene->update(item.mapRectToScene(part.adjusted(-spill, -spill, spill, spill)) & whole);
}

bool repaintBeforeExtentChange(const QGraphicsItem& item) {
    const auto* canvas = qobject_cast<const CnubixModel*>(item.scene());
    if (canvas == nullptr || item.parentItem() != nullptr || canvas->itemIndexMethod() != QGraphicsScene::NoIndex)
        return false;
    repaintOnViews(item);
    return true;
}

void CnubixModel::setSettingsAccess(SettingsReader reader, SettingsWriter writer) {
    settingsReader() = std::move(reader);
    settingsWriter() = std::move(writer);
}

int CnubixModel::readIntSetting(const char* name, int defaultValue) { return readSetting(name, defaultValue); }

void CnubixModel::writeIntSetting(const char* name, int value) { writeSetting(name, value); }

CnubixModel::CnubixModel(QObject* parent)
    : QGraphicsScene(parent),
      pageLayout_(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter) {
    // No index: the scene's tree of areas costs more than linear in the
    // diagram for each change of a box or line on a large diagram, and is
    // rebuilt whole as the diagram opens; what is in view is found in one
    // pass over the components.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    const int paper = readSetting("PrintPaperSize", 0);
    if (paper != 0) {
        paperSizeCode_ = paper;
        defaultPaper_ = pageSizeOfCode(paper);
        pageLayout_.setPageSize(defaultPaper_);
    }
}

CnubixModel::~CnubixModel() {
    destroying_ = true;
    NBXDiagramFigures::drawnSizesGone(diagram_);
    for (auto& [item, drawable] : componentToDrawable_)
        if (auto* box = dynamic_cast<CnubixComponentRectBase*>(const_cast<QGraphicsItem*>(item))) box->setTearingDown();
    pendingLayout_.clear();
    if (categoryFont_ != nullptr) DiagramFontCache::instance().release(categoryFont_);
    categoryFont_ = nullptr;
    // The items go with the scene; they must not reach back into the maps.
    std::vector<QGraphicsItem*> topLevel;
    for (QGraphicsItem* item : items())
        if (item->parentItem() == nullptr) topLevel.push_back(item);
    componentToDrawable_.clear();
    drawableToComponent_.clear();
    for (QGraphicsItem* item : topLevel) {
        removeItem(item);
        delete item;
    }
}

void CnubixModel::attachModelView(opf::object* diagram) {
    NBXDiagramFigures::drawnSizesGone(diagram_);
    NBXDiagramFigures::drawnSizesGone(diagram);
    diagram_ = diagram;
    diagramId_ = diagram != nullptr ? diagram->id() : 0;
    if (diagram_ == nullptr) return;
    readAllOptions();
    holdFont(DiagramFontCache::instance(), categoryFont_, diagram_, kCategoryFont);
}

void CnubixModel::forgetModel() {
    NBXDiagramFigures::drawnSizesGone(diagram_);
    diagram_ = nullptr;
    // The figures are gone: the components stay until the window goes,
    // shown by nothing.
    drawableToComponent_.clear();
    componentToDrawable_.clear();
    pendingLayout_.clear();
}

void CnubixModel::readAllOptions() {
    const opf::object* d = diagram_;
    DiagramDisplayOptions& o = options_;
    o.notation = static_cast<Notation>(NBXDiagramFigures::notation(d));
    o.displayTableOwner = boolOption(d, dp::display_table_owner, false);
    o.display3D = boolOption(d, dp::display_3d, false);
    o.drawNameBackground = boolOption(d, dp::draw_name_background, false);
    o.displayTableShadow = boolOption(d, dp::display_table_shadow, false);
    o.centerObjectNames = boolOption(d, dp::center_object_names, false);
    o.rightJustifyIcon = boolOption(d, dp::right_justify_icon, false);
    o.drawDiagonalRelationLines = boolOption(d, dp::draw_diagonal_relation_lines, false);
    o.autoPositionEndpoints = shortOption(d, dp::auto_position_endpoints, 0);
    o.autoPositionSelectFromRelEndpoints = shortOption(d, dp::auto_position_select_from_rel_endpoints, 0);
    o.displayRelationPhrasesAtEndpoints = boolOption(d, dp::display_relation_phrases_at_endpoints, false);
    o.draw3D = boolOption(d, dp::draw_3d, false);
    o.width3D = shortOption(d, dp::width_3d, 0);
    o.displayRelName = boolOption(d, dp::display_rel_name, false);
    o.displayRelParentToChildPhrase = boolOption(d, dp::display_rel_parent_to_child_phrase, false);
    o.displayRelChildToParentPhrase = boolOption(d, dp::display_rel_child_to_parent_phrase, false);
    o.displayTableRelations = boolOption(d, dp::display_table_relations, true);
    o.displayViewRelations = boolOption(d, dp::display_view_relations, true);
    o.displaySelectFromRelations = boolOption(d, dp::display_select_from_relations, true);
    o.displayRefRelations = boolOption(d, dp::display_ref_relations, true);
    o.displayNoteRelations = boolOption(d, dp::display_note_relations, true);
    o.displayInheritsRelations = boolOption(d, dp::display_inherits_relations, false);
    o.dashedNonIdentifyingRelations =
        o.notation == Notation::IE && boolOption(d, dp::display_dashed_non_ident_rels, false);
    o.categoryFillIsSolid = boolOption(d, dp::category_fill_is_solid, false);
    o.categoryFillColor = colorOption(d, dp::category_fill_color, 0xFFFFFF);
    o.categoryBlendFromColor = colorOption(d, dp::category_blend_from_color, 0xFFFFFF);
    o.categoryBlendToColor = colorOption(d, dp::category_blend_to_color, 0xFFFFFF);
    o.categoryFontColor = colorOption(d, dp::category_font_color, 0x000000);
    o.categorySeparatorColor = colorOption(d, dp::category_separator_color, 0x000000);
    o.categorySeparatorHeight = intOption(d, dp::category_separator_height, 1);
    o.expandIconFillIsSolid = boolOption(d, dp::expand_icon_fill_is_solid, false);
    o.expandIconFillColor = colorOption(d, dp::expand_icon_fill_color, 0xFFFFFF);
    o.expandIconBlendFromColor = colorOption(d, dp::expand_icon_blend_from_color, 0xFFFFFF);
    o.expandIconBlendToColor = colorOption(d, dp::expand_icon_blend_to_color, 0xFFFFFF);
}

bool CnubixModel::reloadOption(std::uint32_t id) {
    if (diagram_ == nullptr) return false;
    switch (id) {
    case dp::category_font_name:
    case dp::category_font_size:
    case dp::category_font_weight:
    case dp::category_font_italic:
    case dp::category_font_underline: reloadDiagramFont(); return true;
    default: break;
    }
    readAllOptions();
    if (id == dp::category_font_color) categoryFontColorChanged_ = true;
    // The blend colours of the expand icon are not drawn while it is solid.
    if ((id == dp::expand_icon_blend_from_color || id == dp::expand_icon_blend_to_color) &&
        options_.expandIconFillIsSolid)
        return true;
    static const std::set<std::uint32_t> known{1197,
                                               dp::display_table_owner,
                                               dp::display_table_shadow,
                                               dp::display_rel_parent_to_child_phrase,
                                               dp::display_rel_name,
                                               dp::display_rel_child_to_parent_phrase,
                                               dp::display_3d,
                                               dp::draw_name_background,
                                               dp::category_fill_is_solid,
                                               dp::category_fill_color,
                                               dp::category_blend_from_color,
                                               dp::category_blend_to_color,
                                               dp::category_font_color,
                                               dp::category_separator_color,
                                               dp::category_separator_height,
                                               dp::expand_icon_fill_is_solid,
                                               dp::expand_icon_fill_color,
                                               dp::expand_icon_blend_from_color,
                                               dp::expand_icon_blend_to_color,
                                               dp::draw_diagonal_relation_lines,
                                               dp::display_relation_phrases_at_endpoints,
                                               dp::display_table_relations,
                                               dp::display_view_relations,
                                               dp::display_select_from_relations,
                                               dp::display_ref_relations,
                                               dp::auto_position_endpoints,
                                               dp::draw_3d,
                                               dp::width_3d,
                                               dp::auto_position_select_from_rel_endpoints,
                                               dp::display_dashed_non_ident_rels,
                                               dp::display_note_relations,
                                               dp::center_object_names,
                                               dp::right_justify_icon,
                                               dp::display_inherits_relations};
    if (known.count(id) == 0) return false;
    refreshAfterOptionChange();
    return true;
}

void CnubixModel::reloadDiagramFont() {
    if (diagram_ == nullptr) return;
    if (!holdFont(DiagramFontCache::instance(), categoryFont_, diagram_, kCategoryFont)) return;
    categoryFontChanged_ = true;
    refreshAfterOptionChange();
}

void CnubixModel::refreshAfterOptionChange() {
    for (auto& [item, drawable] : componentToDrawable_)
        if (auto* box = dynamic_cast<CnubixComponentRectBase*>(const_cast<QGraphicsItem*>(item)))
            box->markLayoutInvalid();
}

// --- components ------------------------------------------------------------------

void CnubixModel::registerComponent(QGraphicsItem* component, opf::object* drawable) {
    if (component == nullptr || drawable == nullptr) return;
    if (const auto old = componentToDrawable_.find(component); old != componentToDrawable_.end())
        drawableToComponent_.erase(old->second);
    if (const auto old = drawableToComponent_.find(drawable); old != drawableToComponent_.end())
        componentToDrawable_.erase(old->second);
    componentToDrawable_[component] = drawable;
    drawableToComponent_[drawable] = component;
    NBXDiagramFigures::drawnSizeMayChange(diagram_, drawable);
    if (component->scene() == this) {
        forgetPassing(component);
        fileForPaint(component);
    }
}

QGraphicsItem* CnubixModel::componentForDrawable(const opf::object* drawable) const {
    const auto found = drawableToComponent_.find(drawable);
    return found != drawableToComponent_.end() ? found->second : nullptr;
}

opf::object* CnubixModel::drawableForComponent(const QGraphicsItem* component) const {
    const auto found = componentToDrawable_.find(component);
    return found != componentToDrawable_.end() ? found->second : nullptr;
}

QGraphicsItem* CnubixModel::componentForModelObject(const opf::object* o) const {
    if (o == nullptr) return nullptr;
    // The object's figures on this diagram, searched from the object's side
    // would need the domain's index; the map holds one entry per figure.
    QGraphicsItem* first = nullptr;
    std::uint32_t firstId = 0;
    for (const auto& [item, drawable] : componentToDrawable_) {
        if (!NBXDiagramFigures::isModelObjectDrawable(drawable->type())) continue;
        if (NBXDiagramFigures::modelObject(drawable) != o) continue;
        // The lowest figure id stands first, whatever the hash order.
        if (first == nullptr || drawable->id() < firstId) {
            first = const_cast<QGraphicsItem*>(item);
            firstId = drawable->id();
        }
    }
    return first;
}

bool CnubixModel::unregisterComponent(QGraphicsItem* component) {
    // Also a component the map had already let go of (another took its
    // figure): it goes from the paint index before it is deleted.
    if (const auto filed = paintIndex_.extentOf(component)) {
        paintIndex_.remove(component);
        arrival_.erase(component);
        if (!destroying_) update(*filed);
    }
    const auto found = componentToDrawable_.find(component);
    if (found == componentToDrawable_.end()) return false;
    NBXDiagramFigures::drawnSizeMayChange(diagram_, found->second);
    drawableToComponent_.erase(found->second);
    componentToDrawable_.erase(found);
    if (auto* box = dynamic_cast<CnubixComponentRectBase*>(component)) pendingLayout_.erase(box);
    return true;
}

bool CnubixModel::deleteComponent(QGraphicsItem* component) {
    if (component == nullptr) return false;
    update(component->sceneBoundingRect());
    unregisterComponent(component);
    if (component->scene() == this) removeItem(component);
    delete component;
    return true;
}

// --- what a paint visits ---------------------------------------------------------

namespace {

// Components of these families take themselves off the canvas's lists as
// they are deleted; only they are filed, anything else is passing.
bool tellsItsDeletion(QGraphicsItem* item) { return dynamic_cast<CnubixDrawableObserver*>(item) != nullptr; }

// Where the item and everything inside it reach, in scene coordinates.
QRectF reachOf(const QGraphicsItem& item) {
    QRectF reach = item.sceneBoundingRect();
    const QRectF children = item.childrenBoundingRect();
    if (!children.isNull()) reach |= item.mapRectToScene(children);
    return reach;
}

}  // namespace

void CnubixModel::addItem(QGraphicsItem* item) {
    if (item == nullptr) return;
    QGraphicsScene::addItem(item);
    if (item->scene() != this) return;
    arrival_[item] = ++arrivals_;
    if (componentToDrawable_.count(item) != 0 && tellsItsDeletion(item))
        fileForPaint(item);
    else if (item->parentItem() == nullptr)
        notePassing(item);
}

void CnubixModel::removeItem(QGraphicsItem* item) {
    if (item == nullptr) return;
    if (const auto filed = paintIndex_.extentOf(item)) {
        paintIndex_.remove(item);
        if (!destroying_) update(*filed);
    }
    forgetPassing(item);
    arrival_.erase(item);
    QGraphicsScene::removeItem(item);
}

void CnubixModel::fileForPaint(QGraphicsItem* item) {
    if (!tellsItsDeletion(item)) {
        if (item->parentItem() == nullptr) notePassing(item);
        return;
    }
    if (arrival_.count(item) == 0) arrival_[item] = ++arrivals_;
    paintIndex_.file(item, reachOf(*item));
}

void CnubixModel::notePassing(QGraphicsItem* item) {
    if (std::find(passing_.begin(), passing_.end(), item) != passing_.end()) return;
    passing_.push_back(item);
    for (QGraphicsItem* child : item->childItems())
        if (auto* watch = dynamic_cast<PassingItemWatch*>(child)) {
            watch->watchFor(this);
            return;
        }
    new PassingItemWatch(item, this);
}

void CnubixModel::forgetPassing(const QGraphicsItem* item) {
    const auto at = std::find(passing_.begin(), passing_.end(), item);
    if (at != passing_.end()) passing_.erase(at);
}

void CnubixModel::itemGeometryChanged(QGraphicsItem* item) {
    if (destroying_ || item == nullptr) return;
    const auto mark = [this](QGraphicsItem* moved) {
        const auto filed = paintIndex_.extentOf(moved);
        if (!filed || !movedMarked_.emplace(moved, true).second) return;
        moved_.push_back(moved);
        // Where it was last filed is where it was last drawn.
        update(*filed);
    };
    mark(item);
    if (QGraphicsItem* top = item->topLevelItem(); top != item) mark(top);
}

void CnubixModel::refileMoved() {
    for (QGraphicsItem* item : moved_)
        // One deleted since it moved is no longer filed: its pointer is only
        // looked up, never followed.
        if (paintIndex_.contains(item)) paintIndex_.file(item, reachOf(*item));
    moved_.clear();
    movedMarked_.clear();
}

std::vector<QGraphicsItem*> CnubixModel::paintOrderIn(const QRectF& area) {
    refileMoved();
    std::vector<QGraphicsItem*> found = paintIndex_.itemsIn(area);
    found.insert(found.end(), passing_.begin(), passing_.end());
    // A member of a group is drawn with its group.
    using Key = std::tuple<qreal, std::uint64_t, QGraphicsItem*>;
    std::vector<Key> keys;
    keys.reserve(found.size());
    for (QGraphicsItem* item : found) {
        QGraphicsItem* top = item->topLevelItem();
        const auto arrived = arrival_.find(top);
        keys.emplace_back(top->zValue(),
                          arrived != arrival_.end() ? arrived->second : std::numeric_limits<std::uint64_t>::max(), top);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    found.clear();
    for (const Key& key : keys) found.push_back(std::get<2>(key));
    return found;
}

void CnubixModel::paintItems(QPainter* painter, std::vector<QGraphicsItem*>& items, QWidget* widget) {
    if (items.empty()) return;
    // The scene's painting reads no options of its own; one each is its contract.
    const std::vector<QStyleOptionGraphicsItem> options(items.size());
    drawItems(painter, static_cast<int>(items.size()), items.data(), options.data(), widget);
}

std::vector<QGraphicsItem*> CnubixModel::components() const {
    std::vector<QGraphicsItem*> out;
    out.reserve(componentToDrawable_.size());
    for (const auto& [item, drawable] : componentToDrawable_) out.push_back(const_cast<QGraphicsItem*>(item));
    return out;
}

// --- layout -----------------------------------------------------------------------

void CnubixModel::requestLayout(CnubixComponentRectBase* box) {
    if (destroying_) return;
    pendingLayout_.insert(box);
    // Where the library puts a new figure depends on how large the others
    // are drawn.
    if (opf::object* drawable = drawableForComponent(box))
        NBXDiagramFigures::drawnSizeMayChange(diagram_, drawable);
}

void CnubixModel::forgetLayout(CnubixComponentRectBase* box) { pendingLayout_.erase(box); }

void CnubixModel::layoutPendingBoxes() {
    // A box's layout may mark another (a linked box that tracks key rows).
    while (!pendingLayout_.empty()) {
        std::set<CnubixComponentRectBase*> now;
        now.swap(pendingLayout_);
        for (CnubixComponentRectBase* box : now) layOut(box);
    }
    laterOrder_.clear();
}

void CnubixModel::layOut(CnubixComponentRectBase* box) {
    box->ensureLayout();
    largestBox_ = largestBox_.expandedTo(box->boxRect().size());
}

void CnubixModel::layoutPendingBoxesIn(const QRectF& area) {
    askedArea_ = area;
    // A box of some forty rows reaches in from its place even before a box
    // as large is known; the reach grows with the boxes laid out: look
    // again until it stays.
    static const QSizeF kLeastReach(800, 1200);
    for (QSizeF reach; !pendingLayout_.empty() && reach != largestBox_.expandedTo(kLeastReach);) {
        reach = largestBox_.expandedTo(kLeastReach);
        const QRectF corners = area.adjusted(-reach.width(), -reach.height(), 0, 0);
        std::vector<CnubixComponentRectBase*> near;
        for (CnubixComponentRectBase* box : pendingLayout_)
            if (corners.contains(box->scenePos()) || area.intersects(box->sceneBoundingRect())) near.push_back(box);
        for (CnubixComponentRectBase* box : near)
            if (pendingLayout_.erase(box) != 0) layOut(box);
    }
}

void CnubixModel::layoutPendingBoxesLater() {
    if (sliceScheduled_ || pendingLayout_.empty() || destroying_) return;
    sliceScheduled_ = true;
    QTimer::singleShot(0, this, &CnubixModel::layoutSlice);
}

void CnubixModel::layoutSlice() {
    sliceScheduled_ = false;
    if (destroying_) return;
    if (pendingLayout_.empty()) {
        // Laid out meanwhile by a paint or by what needed them all: told all the same.
        laterOrder_.clear();
        emit boxesLaidOut();
        return;
    }
    constexpr qint64 kSliceNs = 8'000'000;
    QElapsedTimer clock;
    clock.start();
    while (!pendingLayout_.empty() && clock.nsecsElapsed() < kSliceNs) {
        if (laterOrder_.empty()) {
            // Farthest from the area asked for first in the list, taken from its end.
            laterOrder_.assign(pendingLayout_.begin(), pendingLayout_.end());
            const QPointF centre = askedArea_.center();
            const auto distance = [&](const CnubixComponentRectBase* box) {
                const QPointF d = box->scenePos() - centre;
                return d.x() * d.x() + d.y() * d.y();
            };
            std::sort(laterOrder_.begin(), laterOrder_.end(),
                      [&](const auto* a, const auto* b) { return distance(a) > distance(b); });
        }
        CnubixComponentRectBase* box = laterOrder_.back();
        laterOrder_.pop_back();
        // A box laid out meanwhile, or gone, has left the marked ones.
        if (pendingLayout_.erase(box) != 0) layOut(box);
    }
    emit boxesLaidOut();
    layoutPendingBoxesLater();
}

// --- paint order -------------------------------------------------------------------

void CnubixModel::applyAllZOrder() {
    if (diagram_ == nullptr) return;
    std::unordered_map<const QGraphicsItem*, bool> listed;
    const opf::value_ref order = diagram_->read_property(dp::z_order);
    qreal z = 0;
    if (const opf::vector_property* list = order.as_vector()) {
        for (const opf::abstract_property* element : list->elements()) {
            const auto* ref = dynamic_cast<const opf::reference_property*>(element);
            if (ref == nullptr) continue;
            QGraphicsItem* component = componentForDrawable(ref->value());
            if (component == nullptr) continue;
            component->setZValue(z);
            z += 1;
            listed[component] = true;
        }
    }
    for (const auto& [item, drawable] : componentToDrawable_) {
        if (item->parentItem() != nullptr || listed.count(item) != 0) continue;
        const_cast<QGraphicsItem*>(item)->setVisible(false);
    }
}

void CnubixModel::applyDrawablePosition(const opf::object* drawable, QGraphicsItem* component) {
    if (diagram_ == nullptr || component == nullptr) return;
    const std::int32_t position = NBXDiagramFigures::drawablePosition(diagram_, drawable);
    if (position < 0) return;
    // Stacking values are the figures' places: the others keep theirs, and
    // the one moved takes its new place just in front of the figure below.
    component->setZValue(position - 0.5);
    component->setVisible(true);
}

// --- page set-up ---------------------------------------------------------------------

void CnubixModel::applyPageOrientation() {
    if (diagram_ == nullptr) return;
    const bool landscape = nbx::NBXObject::boolProp(diagram_, dp::print_landscape, false);
    pageLayout_.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    pageLayoutChanged_ = true;
    writeSetting("PrintLandscape", landscape ? 1 : 0);
}

void CnubixModel::applyPaperSize() {
    if (diagram_ == nullptr) return;
    const int paper = nbx::NBXObject::shortProp(diagram_, dp::paper_size, 0);
    if (paper != paperSizeCode_) {
        paperSizeCode_ = paper;
        readPaper();
    }
    writeSetting("PrintPaperSize", paper);
}

void CnubixModel::applyCustomPaperSize() {
    if (diagram_ == nullptr) return;
    const int units = nbx::NBXObject::shortProp(diagram_, dp::print_units, 0);
    pageUnits_ = units == 0 ? 4 : units;
    readPaper();
    if (const auto dimensions = pointProperty(diagram_, dp::paper_dimensions)) {
        writeSetting("PrintPaperWidth", dimensions->x);
        writeSetting("PrintPaperLength", dimensions->y);
    }
}

void CnubixModel::readPaper() {
    // The diagram's own dimensions, else the paper its code names, else the
    // paper the canvas started with: an undo that takes a value away gives
    // the paper back that the diagram had without it.
    QPageSize paper = defaultPaper_;
    if (paperSizeCode_ != 0) paper = pageSizeOfCode(paperSizeCode_);
    if (const auto dimensions = pointProperty(diagram_, dp::paper_dimensions)) {
        // Thousandths of an inch, or hundredths of a millimetre.
        const QSizeF size = pageUnits_ == 8 ? QSizeF(dimensions->x / 100.0, dimensions->y / 100.0)
                                            : QSizeF(dimensions->x * 25.4 / 1000.0, dimensions->y * 25.4 / 1000.0);
        // Dimensions of a standard paper (rounded to the units) are that paper.
        if (size.width() > 0 && size.height() > 0)
            paper = QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    }
    if (!paper.isEquivalentTo(pageLayout_.pageSize())) pageLayout_.setPageSize(paper);
    pageLayoutChanged_ = true;
}

// --- undo and redo -----------------------------------------------------------------------

bool CnubixModel::canUndo() const {
    opf::model* m = diagram_ != nullptr ? diagram_->model() : nullptr;
    return m != nullptr && m->can_undo();
}

bool CnubixModel::canRedo() const {
    opf::model* m = diagram_ != nullptr ? diagram_->model() : nullptr;
    return m != nullptr && m->can_redo();
}

bool CnubixModel::undo() {
    if (!canUndo()) return false;
    diagram_->model()->undo();
    return true;
}

bool CnubixModel::redo() {
    if (!canRedo()) return false;
    diagram_->model()->redo();
    return true;
}

// --- streams -------------------------------------------------------------------------------

QByteArray CnubixModel::writeObjectCompInfo() const {
    std::vector<std::pair<std::uint32_t, BoxStateEntry>> boxes;
    for (const auto& [item, drawable] : componentToDrawable_) {
        const auto* holder = dynamic_cast<const BoxStateHolder*>(item);
        if (holder == nullptr) continue;
        boxes.push_back({drawable->id(), BoxStateEntry{static_cast<std::int32_t>(drawable->id()), holder->boxState()}});
    }
    // In the order of the figures, so that the stream is the same each time.
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BoxStateEntry> entries;
    entries.reserve(boxes.size());
    for (auto& [id, entry] : boxes) entries.push_back(std::move(entry));
    return qm::diagram::writeBoxStates(entries);
}

bool CnubixModel::readObjectCompInfo(const QByteArray& stream, QString* message) {
    std::vector<BoxStateEntry> entries;
    QString reason;
    if (!readBoxStates(stream, entries, &reason)) {
        const QString text = QStringLiteral("The box states of the diagram were dropped: %1").arg(reason);
        if (message != nullptr) *message = text;
        emit streamDropped(text);
        return false;
    }
    if (entries.empty()) return true;
    std::unordered_map<std::uint32_t, BoxStateHolder*> holders;
    for (const auto& [item, drawable] : componentToDrawable_)
        if (auto* holder = dynamic_cast<BoxStateHolder*>(const_cast<QGraphicsItem*>(item)))
            holders[drawable->id()] = holder;
    for (const BoxStateEntry& entry : entries) {
        const auto found = holders.find(static_cast<std::uint32_t>(entry.drawableId));
        if (found != holders.end()) found->second->applyBoxState(entry.state);
    }
    return true;
}

QByteArray CnubixModel::writeKeyRowRects() const {
    std::map<std::int32_t, QRect> rows;
    for (const auto& [item, drawable] : componentToDrawable_) {
        const auto* holder = dynamic_cast<const BoxStateHolder*>(item);
        if (holder == nullptr) continue;
        const opf::object* shown = NBXDiagramFigures::modelObject(drawable);
        if (shown == nullptr || shown->state() == 2) continue;
        for (const auto& [column, rect] : holder->keyRowRects()) rows[column] = rect;
    }
    return qm::diagram::writeKeyRowRects(rows);
}

bool CnubixModel::readKeyRowRects(const QByteArray& stream, QString* message) {
    std::map<std::int32_t, QRect> read = keyRowRects_;
    QString reason;
    if (!qm::diagram::readKeyRowRects(stream, read, &reason)) {
        const QString text = QStringLiteral("The key rows of the diagram were dropped: %1").arg(reason);
        if (message != nullptr) *message = text;
        emit streamDropped(text);
        return false;
    }
    keyRowRects_ = std::move(read);
    if (keyRowRects_.empty()) return true;
    for (const auto& [item, drawable] : componentToDrawable_)
        if (auto* holder = dynamic_cast<BoxStateHolder*>(const_cast<QGraphicsItem*>(item)))
            holder->takeKeyRowRects(keyRowRects_);
    return true;
}

QGraphicsView* CnubixModel::view() const {
    const QList<QGraphicsView*> shown = views();
    return shown.isEmpty() ? nullptr : shown.first();
}

}  // namespace qm::diagram
