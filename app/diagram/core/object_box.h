#pragma once
// The box that shows one model object on a diagram (the base of the table
// and view boxes): its content (the name and rows, drawn by the rows area
// the factory gives it) inside an outline that is square or rounded, flat
// or raised, solid or graded, with an optional shadow. The box follows its
// figure's place, size and look; its content follows the object.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <optional>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "box_backgrounds.h"
#include "box_pictures.h"
#include "canvas_model.h"
#include "symbol.h"

class QPainter;
class QRegion;

namespace qm::diagram {

class CnubixObjectComp;
class COnDiagramScrollBarComp;

// What a box draws inside its outline. The content lays itself out on
// request (it calls the handler it is given when it must be laid out
// again) and draws at any zoom; below 30 % it draws only the name.
class BoxContent {
public:
    virtual ~BoxContent() = default;
    virtual void setLayoutRequestHandler(std::function<void()> handler) = 0;
    // Brings the content up to date and answers the size it needs.
    virtual QSizeF layout() = 0;
    // Draws with the content's top-left at `topLeft` (box coordinates).
    virtual void paint(QPainter& painter, QPointF topLeft, qreal zoom, bool printing) = 0;
    // A mark of the content as last laid out, kept with a picture drawn of
    // it; 0 for a content that cannot tell what changed since.
    virtual std::uint64_t drawnMark() const { return 0; }
    // The parts (content coordinates) that may draw otherwise than in a
    // picture drawn at `mark`: empty when none may; none when more than
    // they may, or the content cannot tell.
    virtual std::optional<std::vector<QRect>> changedSince(std::uint64_t /*mark*/) const { return std::nullopt; }
    // A digest of everything the content drew as laid out at `mark` (its
    // mark now, or the one before it); two layouts of one digest draw the
    // same. 0 when the content cannot tell (or must be laid out first).
    virtual std::uint64_t drawnDigest(std::uint64_t /*mark*/) const { return 0; }
    // Draws on a screen as paint does, for a picture taken only in the
    // device pixels `redraw`: what stands well away from them may be left out.
    virtual void paintPart(QPainter& painter, QPointF topLeft, qreal zoom, const QRegion& /*redraw*/) {
        paint(painter, topLeft, zoom, false);
    }
    // The rectangles of the key-column rows by column id, content coordinates.
    virtual std::map<std::int32_t, QRect> keyRowRects() const { return {}; }
    // The rectangle (content coordinates) of the row that shows the object:
    // the name row for the box's own object; none while no row shows it.
    virtual std::optional<QRect> rowRectOf(const opf::object* /*o*/) const { return std::nullopt; }
    virtual BoxState state() const { return {}; }
    virtual void applyState(const BoxState& /*state*/) {}
    // A digest of what the content draws beyond its layout (rows marked as
    // selected): a picture of the box drawn under another stamp is not used.
    virtual std::uint64_t paintStamp() const { return 0; }
    // The text of the content for tests and tool tips: the rows top to bottom.
    virtual std::vector<std::string> shownRows() const { return {}; }
    // Makes everything it shows again from the model at the next layout.
    virtual void refresh() {}
    // The least width the content lays its rows out across (the room the
    // boxes nested below them need); 0 for none.
    virtual void setLeastWidth(int /*width*/) {}
};

// The box's body and frame: the outline rectangle and the six style values
// of the figure, and the drawing of shadow, background, frame and separators.
class CnubixObjectOutlineComp {
public:
    explicit CnubixObjectOutlineComp(CnubixObjectComp& box) : box_(box) {}

    void readStyles(const opf::object* drawable);
    bool rounded() const { return rounded_; }
    void setRounded(bool on) { rounded_ = on; }
    QRectF rect() const { return rect_; }
    void setRect(const QRectF& rect) { rect_ = rect; }

    bool fillIsSolid() const { return fillIsSolid_; }
    // Its fill, plain or graded, lets nothing under it show.
    bool fillIsOpaque() const {
        return fillIsSolid_ ? fillColor_.alpha() == 255
                            : blendFromColor_.alpha() == 255 && blendToColor_.alpha() == 255;
    }
    QColor fillColor() const { return fillColor_; }
    QColor blendFromColor() const { return blendFromColor_; }
    QColor blendToColor() const { return blendToColor_; }
    QColor lineColor() const { return lineColor_; }
    int lineWidth() const { return lineWidth_; }

    // T: the line thickness (2 in 3D, else the line width); S: the shadow margin.
    int thickness() const;
    int shadowMargin() const;

    // On a screen, the plain fills outside `needed` (device pixels) may be
    // left out: a picture drawn again in part keeps only the pixels needed.
    void drawBackground(QPainter& painter, bool printing, const QRect& needed = QRect()) const;
    // On a clear picture under a scale, before anything else: the
    // background from the copy kept for boxes of this size and look, false
    // (nothing drawn) without one; and the copy of the background just drawn.
    bool drawKeptBackground(QPainter& painter) const;
    void keepBackground(QPainter& painter) const;
    void drawOutline(QPainter& painter, bool highlighted, const QColor& rolloverColor) const;
    // Separator lines across the inner width from y; answers the y below them.
    qreal drawSeparator(QPainter& painter, qreal x, qreal y, qreal width, bool printing) const;

private:
    struct BackgroundSlot {
        BackgroundKey key;
        QRect area;  // in the picture's pixels
    };
    std::optional<BackgroundSlot> backgroundSlot(const QPainter& painter) const;

    CnubixObjectComp& box_;
    QRectF rect_;
    bool rounded_ = false;
    bool fillIsSolid_ = false;
    QColor fillColor_ = Qt::white;
    QColor blendFromColor_ = Qt::white;
    QColor blendToColor_ = Qt::white;
    QColor lineColor_ = Qt::black;
    int lineWidth_ = 1;
};

class CnubixObjectComp : public CnubixComponentRectBase, public BoxStateHolder {
public:
    enum { Type = UserType + 2 };
    int type() const override { return Type; }

    explicit CnubixObjectComp(CnubixControllerHooks* controller);
    ~CnubixObjectComp() override;

    void setDrawable(opf::object* drawable) override;
    void detach() override;
    void modelGone() override;
    // The model object, null once it is deleted.
    opf::object* shownObject() const override;
    opf::object* modelObject() const { return modelObject_; }

    // The content the factory made for the box (rows, or the name alone).
    void setContent(std::unique_ptr<BoxContent> content);
    BoxContent* content() const { return content_.get(); }

    const CnubixObjectOutlineComp& outline() const { return outline_; }
    CnubixObjectOutlineComp& outline() { return outline_; }
    // The options of the canvas the box stands on (defaults off a canvas).
    const DiagramDisplayOptions& displayOptions() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    BoxState boxState() const override;
    void applyBoxState(const BoxState& state) override;
    std::map<std::int32_t, QRect> keyRowRects() const override;
    void takeKeyRowRects(const std::map<std::int32_t, QRect>& kept) override;
    void refreshContents() override;

    void appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // What the box shows changed in a way it does not hear of itself: the
    // pictures it kept of itself (one per zoom) go, and it is drawn afresh.
    void forgetPictures();

    // Whether the box draws its rollover highlight when the pointer is over it.
    bool rolloverHighlighting() const;

    // The zoom below which (and at which) rows are neither drawn nor hit.
    static constexpr qreal kRowsZoomLimit = 0.30;

    // --- rows taller than the box ---------------------------------------------------
    // A box of a fixed height whose rows need more shows a scroll bar at the
    // right of its rows; the rows below the name scroll by the offset.
    COnDiagramScrollBarComp* scrollBar() const { return scrollBar_; }
    int scrollOffset() const { return scrollOffset_; }
    // Scrolls the rows (clamped to what they can scroll) and repaints them.
    void scrollTo(int position);
    // The rows below the name as the box shows them (box coordinates).
    QRectF scrolledRowsRect() const;
    // Between the scene and the content's own coordinates (the rows'),
    // with the scroll offset for what lies below the name.
    QPointF sceneToContent(QPointF scenePoint) const;
    QPointF contentToScene(QPointF contentPoint) const;
    // A row's rectangle (content coordinates) where the box shows it: below
    // the name shifted by the scroll, and kept to the rows shown.
    QRect shownRowRect(const QRect& row) const;
    // Where the box shows the object's row on the canvas (the name row for
    // its own object); none while no row shows it.
    std::optional<QRectF> rowSceneRect(const opf::object* o) const;

    // --- boxes drawn inside this one -------------------------------------------------
    // The boxes whose figures the figure's "Contained Drawables" lists (the
    // subtypes inside a supertype in Barker notation), in order; each stands
    // below the rows, the first 20 from the left and 20 below them, the
    // next 20 below the one before, or at its figure's "Drawable Offset"
    // from that corner. The box grows to hold them; they move with it.
    std::vector<CnubixObjectComp*> nestedBoxes() const;
    // The box this one is drawn inside; null when none.
    CnubixObjectComp* containerBox() const;
    // The corner (scene) that the offsets of the nested boxes count from.
    QPointF nestedAreaCorner() const;

protected:
    QSizeF contentSize(qreal width) override;
    QSizeF minimumBoxSize() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void relayout() override;
    void drawablePropertyChanged(std::uint32_t kind, std::uint32_t property, const opf::message& msg) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    // The content's offset inside the box.
    QPointF contentOffset() const;
    // How much of the content's top stays put while the rows scroll (the
    // name row); the content is laid out by then.
    virtual int fixedContentTop() const { return 0; }
    // The content was laid out again (the rows may have moved).
    virtual void contentLaidOut() {}
    // `redraw`: only those device pixels of a picture are drawn again.
    void paintContent(QPainter& painter, qreal zoom, bool printing, const QRegion* redraw = nullptr);
    // Every change of the layout and size comes here: the content can tell
    // what of it changed, and what is drawn around it is compared with the
    // pictures' own digest of it.
    void lookChanged() override { setPicturesAside(); }
    std::uint64_t contentMark() const override;
    std::optional<std::vector<QRectF>> contentChangedSince(std::uint64_t mark) const override;

private:
    // Background, content, separator and outline: what the pictures hold.
    // `picture`: into the box's picture, whose painter nothing else draws on;
    // `redraw`: a picture taken only in those device pixels.
    void paintBody(QPainter& painter, const QStyleOptionGraphicsItem* option, bool printing, bool highlighted,
                   bool picture = false, const QRegion* redraw = nullptr);
    // The pictures no longer show the box, which heard of its change
    // itself: they are kept aside to be drawn again where it changed.
    void setPicturesAside();
    // A new picture of the body for `key`, of `size` device pixels; with
    // `redraw`, one good only in those pixels (what stands well away from
    // them may be left out).
    QImage drawnPicture(const QPainter& painter, const QStyleOptionGraphicsItem* option, const PictureKey& key,
                        QSize size, const QRegion* redraw = nullptr);
    // A digest of everything the body draws beside its content, and of the
    // painter a picture takes its settings from.
    std::uint64_t bodyLook(const QPainter& painter) const;
    // The picture set aside for `key`, of `size` device pixels, drawn again
    // where the box changed since; a null image when it cannot be: none
    // kept, the box changed around its content, or its content cannot tell
    // what of it changed.
    QImage repairedPicture(const QPainter& painter, const QStyleOptionGraphicsItem* option, const PictureKey& key,
                           QSize size, std::uint64_t look);
    // The selection frame and the port-drag highlight, drawn over the body.
    void paintMarks(QPainter& painter);
    // Puts the body on the viewport from its picture at the painter's zoom,
    // drawing the picture first when there is none; false where pictures
    // are not used (off the screen, a painter that turns or shears).
    bool paintFromPicture(QPainter& painter, const QStyleOptionGraphicsItem* option, QWidget* widget);

    void bindModelObject(opf::object* o);
    void unbindModelObject();
    // Adds, places or takes away the scroll bar after a layout.
    void updateScrollBar();
    // Re-reads "Contained Drawables"; the boxes it no longer lists stand
    // where their figures say.
    void readNesting();
    void placeNestedBoxes();
    // The figure's place and size or offset changed: the box it is drawn in
    // lays its nested boxes out again.
    void tellContainer();

    std::vector<std::uint32_t> nestedIds_;  // figures drawn inside, by id
    std::uint32_t containerId_ = 0;         // the figure this one is drawn in
    int rowsBottom_ = 0;                    // below it the nested boxes stand
    QSizeF laidOutSize_;

    int contentHeight_ = 0;
    int scrollOffset_ = 0;
    std::map<std::int32_t, QRect> keptKeyRows_;  // the key rows as last drawn, by column id
    COnDiagramScrollBarComp* scrollBar_ = nullptr;

    opf::object* modelObject_ = nullptr;
    std::unique_ptr<BoxContent> content_;
    CnubixObjectOutlineComp outline_;
};

}  // namespace qm::diagram
