#pragma once
// The canvas of one diagram window: one QGraphicsScene per diagram (the
// model view, meta type 5), holding the components that show its figures.
// The view and the controller fill it when the diagram opens (a component
// per figure, registered here) and drive it afterwards. It keeps
// - the two-way map between components and the figures they show;
// - the diagram's display options, read once when bound and again one by
//   one when the controller reports a change;
// - the page set-up, in step with the diagram's print properties;
// - the paint order, from the diagram's "Z Order";
// - the boxes whose layout waits for the next paint;
// - the box-state and key-row streams that carry what the window showed of
//   its boxes to the next opening of the diagram within a run.
// Its undo and redo are the model's: the diagram keeps no history of its own.

#include <QColor>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "box_state_stream.h"
#include "diagram_ids.h"
#include "scene_grid_index.h"

class QGraphicsItem;
class QGraphicsView;
class QPainter;
class QWidget;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::diagram {

class CnubixComponentRectBase;
class CnubixDrawableObserver;
struct DiagramFontEntry;

// What a box keeps from one opening of its diagram to the next.
class BoxStateHolder {
public:
    virtual ~BoxStateHolder() = default;
    virtual BoxState boxState() const = 0;
    virtual void applyBoxState(const BoxState& state) = 0;
    // The rectangles of the key-column rows, by column id, in the box's
    // coordinates; boxes without key rows answer none.
    virtual std::map<std::int32_t, QRect> keyRowRects() const { return {}; }
    // The rectangles its key rows had when the diagram was last open (by
    // column id): they stand for the rows until the box lays them out.
    virtual void takeKeyRowRects(const std::map<std::int32_t, QRect>& /*kept*/) {}
};

struct DiagramDisplayOptions {
    Notation notation = Notation::IDEF1X;
    bool displayTableOwner = false;
    bool display3D = false;
    bool drawNameBackground = false;
    bool displayTableShadow = false;
    bool centerObjectNames = false;
    bool rightJustifyIcon = false;
    bool drawDiagonalRelationLines = false;
    int autoPositionEndpoints = 0;
    int autoPositionSelectFromRelEndpoints = 0;
    bool displayRelationPhrasesAtEndpoints = false;
    bool draw3D = false;
    int width3D = 0;
    bool displayRelName = false;
    bool displayRelParentToChildPhrase = false;
    bool displayRelChildToParentPhrase = false;
    bool displayTableRelations = true;
    bool displayViewRelations = true;
    bool displaySelectFromRelations = true;
    bool displayRefRelations = true;
    bool displayNoteRelations = true;
    bool displayInheritsRelations = false;
    bool dashedNonIdentifyingRelations = false;
    bool categoryFillIsSolid = false;
    QColor categoryFillColor = Qt::white;
    QColor categoryBlendFromColor = Qt::white;
    QColor categoryBlendToColor = Qt::white;
    QColor categoryFontColor = Qt::black;
    QColor categorySeparatorColor = Qt::black;
    int categorySeparatorHeight = 1;
    bool expandIconFillIsSolid = false;
    QColor expandIconFillColor = Qt::white;
    QColor expandIconBlendFromColor = Qt::white;
    QColor expandIconBlendToColor = Qt::white;
};

// Tells the canvas that shows the item (if any) that the item moved or
// changed its extent; every change of a component's place or size calls it.
void noteGeometryChange(QGraphicsItem* item);

// Repaints the item's extent on every view of its canvas without marking the
// item dirty in the scene: the scene brings its dirty items in step by
// looking at every top-level item it holds, each box and line of the diagram
// (tens of thousands on a large one), for any pass of the event loop that
// marked one, while this goes to the views straight. What a component's own
// change repaints goes this way; anything else stays the scene's.
void repaintOnViews(const QGraphicsItem& item);
// The same for parts of the item (its coordinates), each with what a
// smoothed drawing spills past it: a unit, and two pixels of every view.
void repaintPartsOnViews(const QGraphicsItem& item, const std::vector<QRectF>& parts);

// Called before the extent of a component changes, in place of the scene's
// preparation and for the same reason: true when the item's old extent was
// repainted, and the item repaints its new extent itself once it changed.
// That holds for a top-level item of a canvas, which keeps no index of its
// items' extents (the canvas files them itself, through noteGeometryChange)
// and has a scene rectangle of its own; for any other item (one inside
// another, whose extent its parent keeps) it is false, and the item must
// call prepareGeometryChange().
bool repaintBeforeExtentChange(const QGraphicsItem& item);

// A colour of the model (0x00BBGGRR).
QColor colorFromRef(std::uint32_t colorRef);

// The paper size codes the diagram stores ("Paper Size") and the page sizes
// they name; 0 is a paper of its own size ("Paper Dimensions").
QPageSize pageSizeOfCode(int code);
std::int16_t paperCodeOf(const QPageSize& size);

class CnubixModel : public QGraphicsScene {
    Q_OBJECT
public:
    explicit CnubixModel(QObject* parent = nullptr);
    ~CnubixModel() override;

    // Binds the canvas to its diagram and reads its display options.
    void attachModelView(opf::object* diagram);
    opf::object* diagram() const { return diagram_; }
    std::uint32_t diagramId() const { return diagramId_; }
    // The diagram's model closed: the canvas reads nothing of it any more.
    void forgetModel();
    bool destroying() const { return destroying_; }

    // --- components and their figures ---------------------------------------------
    // The pair replaces an earlier one of the component or of the figure.
    void registerComponent(QGraphicsItem* component, opf::object* drawable);
    QGraphicsItem* componentForDrawable(const opf::object* drawable) const;
    opf::object* drawableForComponent(const QGraphicsItem* component) const;
    // The first component whose model-object figure shows the object.
    QGraphicsItem* componentForModelObject(const opf::object* o) const;
    bool unregisterComponent(QGraphicsItem* component);
    // Takes the component off the canvas and deletes it; false for null.
    bool deleteComponent(QGraphicsItem* component);
    std::size_t componentCount() const { return componentToDrawable_.size(); }
    // The registered components, in no particular order.
    std::vector<QGraphicsItem*> components() const;

    std::vector<std::uint32_t>& hiddenTypes() { return hiddenTypes_; }

    // --- what a paint visits ------------------------------------------------------
    // In place of the scene's own: a component put on the canvas is filed in
    // its paint index, any other top-level item (an outline, a preview) is
    // kept as passing and drawn wherever it is.
    void addItem(QGraphicsItem* item);
    void removeItem(QGraphicsItem* item);
    // A component (or an item inside one) moved or changed its extent: it is
    // filed again before the next paint, and where it was is painted again.
    void itemGeometryChanged(QGraphicsItem* item);
    // The top-level items a paint of the area visits, back to front as the
    // scene stacks them: the components that may reach into the area and
    // the passing items.
    std::vector<QGraphicsItem*> paintOrderIn(const QRectF& area);
    // Paints those items (their children with them) through the scene's own
    // item painting (the views' pictures of the boxes, their clipping to
    // what the view exposes) onto the viewport `widget` of a view.
    void paintItems(QPainter* painter, std::vector<QGraphicsItem*>& items, QWidget* widget);
    const SceneGridIndex& paintIndex() const { return paintIndex_; }
    std::size_t passingCount() const { return passing_.size(); }

    // --- display options ------------------------------------------------------------
    const DiagramDisplayOptions& options() const { return options_; }
    // Re-reads the option the diagram property holds (and the category font
    // for its properties); answers whether the canvas knew the property.
    bool reloadOption(std::uint32_t propertyId);
    // Every box lays itself out again before the next paint.
    void refreshAfterOptionChange();
    DiagramFontEntry* categoryFont() const { return categoryFont_; }
    bool categoryFontChanged() const { return categoryFontChanged_; }
    bool categoryFontColorChanged() const { return categoryFontColorChanged_; }
    // Takes the category font the diagram's properties describe.
    void reloadDiagramFont();

    // --- layout before paint ----------------------------------------------------------
    void requestLayout(CnubixComponentRectBase* box);
    void forgetLayout(CnubixComponentRectBase* box);
    // Lays out every box marked since the last paint; the views call it
    // before they paint.
    void layoutPendingBoxes();
    std::size_t pendingLayouts() const { return pendingLayout_.size(); }
    // Lays out the marked boxes that may reach into the area: a box's size
    // is known only once it is laid out, so one whose top-left lies as far
    // above or left of the area as the largest box known (800 by 1200 at
    // least) may reach in.
    // The others wait for layoutPendingBoxesLater or for a call that needs
    // them all (a large diagram opens and paints what is in view first).
    void layoutPendingBoxesIn(const QRectF& area);
    // Lays the marked boxes out from the event loop, a slice of a few
    // milliseconds at a time, those nearest the area asked for last first;
    // boxesLaidOut follows each slice.
    void layoutPendingBoxesLater();
    // The area the boxes moved or grew into since it was last taken: the
    // view widens what it scrolls over by it, without measuring every item.
    void noteBoxArea(const QRectF& area) { grownArea_ |= area; }
    QRectF takeGrownArea() { return std::exchange(grownArea_, QRectF()); }

    // --- paint order ------------------------------------------------------------------
    // Stacks every component as the diagram's "Z Order" lists its figure;
    // a component whose figure is not listed is hidden.
    void applyAllZOrder();
    // Restacks one component where its figure stands in "Z Order".
    void applyDrawablePosition(const opf::object* drawable, QGraphicsItem* component);

    // --- page set-up -------------------------------------------------------------------
    const QPageLayout& pageLayout() const { return pageLayout_; }
    bool isPrintLandscape() const { return pageLayout_.orientation() == QPageLayout::Landscape; }
    int printPaperSize() const { return paperSizeCode_; }
    // 4 thousandths of an inch, 8 hundredths of a millimetre.
    int pageSetupUnits() const { return pageUnits_; }
    bool pageLayoutChanged() const { return pageLayoutChanged_; }
    void clearPageLayoutChanged() { pageLayoutChanged_ = false; }
    void applyPageOrientation();
    void applyPaperSize();
    void applyCustomPaperSize();
    // Settings the page set-up writes ("Settings", name, value); the
    // program gives the settings store, tests a recorder.
    using SettingsWriter = std::function<void(const char* name, int value)>;
    using SettingsReader = std::function<int(const char* name, int defaultValue)>;
    static void setSettingsAccess(SettingsReader reader, SettingsWriter writer);
    // A value of the "Settings" section; the default without a reader.
    static int readIntSetting(const char* name, int defaultValue);
    static void writeIntSetting(const char* name, int value);

    // --- undo and redo are the model's -------------------------------------------------
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();

    // --- streams ------------------------------------------------------------------------
    QByteArray writeObjectCompInfo() const;
    // Applies the states of the boxes on the canvas; a damaged stream is
    // dropped whole (no box takes a state from it) and gives its message.
    bool readObjectCompInfo(const QByteArray& stream, QString* message = nullptr);
    QByteArray writeKeyRowRects() const;
    // Keeps the rectangles and hands each box those of its key rows; a
    // damaged stream is dropped whole, with its message.
    bool readKeyRowRects(const QByteArray& stream, QString* message = nullptr);
    const std::map<std::int32_t, QRect>& keyRowRects() const { return keyRowRects_; }

    // How many changes of the model the canvas has followed: what is worked
    // out from the model once per change (display scripts) keys on it.
    std::uint64_t changeCount() const { return changeCount_; }
    void noteModelChange() { ++changeCount_; }

    // The view that shows the canvas first (null when none does).
    QGraphicsView* view() const;

signals:
    // A damaged stream was dropped.
    void streamDropped(const QString& message);
    // A slice of layoutPendingBoxesLater laid boxes out (they may have grown
    // past the extent the views scroll over).
    void boxesLaidOut();

private:
    friend class PassingItemWatch;
    void readAllOptions();
    // Files the component where it and what it holds now reach.
    void fileForPaint(QGraphicsItem* item);
    void refileMoved();
    void notePassing(QGraphicsItem* item);
    void forgetPassing(const QGraphicsItem* item);
    // The page size from "Paper Dimensions", "Paper Size" and the default.
    void readPaper();

    opf::object* diagram_ = nullptr;
    std::uint32_t diagramId_ = 0;
    bool destroying_ = false;
    std::unordered_map<const QGraphicsItem*, opf::object*> componentToDrawable_;
    std::unordered_map<const opf::object*, QGraphicsItem*> drawableToComponent_;
    std::vector<std::uint32_t> hiddenTypes_;
    std::map<std::int32_t, QRect> keyRowRects_;
    DiagramDisplayOptions options_;
    DiagramFontEntry* categoryFont_ = nullptr;
    bool categoryFontChanged_ = false;
    bool categoryFontColorChanged_ = false;
    std::set<CnubixComponentRectBase*> pendingLayout_;
    // Laying out as the area asks and in the background.
    void layOut(CnubixComponentRectBase* box);
    void layoutSlice();
    QSizeF largestBox_;
    QRectF askedArea_;
    std::vector<CnubixComponentRectBase*> laterOrder_;  // nearest the asked area last
    bool sliceScheduled_ = false;
    QPageLayout pageLayout_;
    int paperSizeCode_ = 0;
    QPageSize defaultPaper_{QPageSize::Letter};
    int pageUnits_ = 4;
    bool pageLayoutChanged_ = false;
    std::uint64_t changeCount_ = 0;
    QRectF grownArea_;
    SceneGridIndex paintIndex_;
    std::vector<QGraphicsItem*> moved_;  // filed items to file again
    std::unordered_map<const QGraphicsItem*, bool> movedMarked_;
    std::vector<QGraphicsItem*> passing_;
    // The order items came onto the canvas in: the scene's stacking order
    // among items of one stacking value.
    std::unordered_map<const QGraphicsItem*, std::uint64_t> arrival_;
    std::uint64_t arrivals_ = 0;
};

}  // namespace qm::diagram
