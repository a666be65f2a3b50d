#pragma once
// The base of the symbols the program puts on a diagram, and of the boxes
// among them. A symbol is a graphics item with the drawable-observer part;
// a box (table, view, note, subtype category) is a rectangle that follows
// its figure's "Top Left Point", "Width" and "Height" (a figure without a
// width or height sizes itself from its content in that direction) and
// tells the links that end on it when it moves or changes size.

#include <QGraphicsItem>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

#include "drawable_observer.h"

namespace qm::diagram {

class CnubixComponentRectBase;

class CnubixComponentSymbol : public QGraphicsItem, public CnubixDrawableObserver {
public:
    explicit CnubixComponentSymbol(CnubixControllerHooks* controller);
    ~CnubixComponentSymbol() override;

    QGraphicsItem* asComponent() override { return this; }

    // A symbol inside this one (a group's member) moved or changed size.
    virtual void memberGeometryChanged() {}
};

// Told when a box moved or changed size: the links ending on it re-route.
class BoxGeometryListener {
public:
    virtual ~BoxGeometryListener() = default;
    virtual void boxGeometryChanged(CnubixComponentRectBase& box) = 0;
    // The rows inside the box moved (laid out again, scrolled) while the box
    // may have kept its place and size.
    virtual void boxRowsMoved(CnubixComponentRectBase& /*box*/) {}
};

class CnubixComponentRectBase : public CnubixComponentSymbol {
public:
    // Item type of boxes, for qgraphicsitem_cast and hit tests.
    enum { Type = UserType + 1 };
    int type() const override { return Type; }

    explicit CnubixComponentRectBase(CnubixControllerHooks* controller);
    ~CnubixComponentRectBase() override;

    QRectF boundingRect() const override;
    // The box's own rectangle (its top-left at the item's position).
    QRectF boxRect() const { return QRectF(pos(), size_); }

    void setDrawable(opf::object* drawable) override;
    bool isAutoWidth() const { return autoWidth_; }
    bool isAutoHeight() const { return autoHeight_; }
    virtual std::uint32_t widthPropertyId() const;
    virtual std::uint32_t heightPropertyId() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Puts the figure's "Top Left Point"; the caller owns the transaction.
    bool writePosition(int x, int y);

    // 2 while the diagram draws in 3D, else 0.
    int threeDInset() const;

    bool layoutInvalid() const { return layoutInvalid_; }
    void setLayoutInvalid(bool invalid);
    void markLayoutInvalid() { setLayoutInvalid(true); }
    // Reads all it shows again from its figure and object (the Refresh
    // command), laid out anew before the next paint.
    virtual void refreshContents() { markLayoutInvalid(); }
    // Lays the content out again when marked; done before every paint.
    void ensureLayout();
    // The content asks for a layout: the box is drawn again once laid out,
    // only where the content changed when nothing else asked and the content
    // can tell where.
    void contentChanged();

    // Resets a transform that cannot be right (not finite, or moving the
    // box off to negative coordinates) to the figure's top-left point.
    void repairTransform();

    void addGeometryListener(BoxGeometryListener* listener);
    void removeGeometryListener(BoxGeometryListener* listener);

    bool tearingDown() const { return tearingDown_; }
    void setTearingDown() { tearingDown_ = true; }
    bool portDragHighlight() const { return portDragHighlight_; }
    void setPortDragHighlight(bool on);

    // --- the figure's place and size -------------------------------------------
    QRectF componentRect() override { return boxRect(); }
    void setComponentRect(const QRectF& rect) override;
    bool scaleToWidth(int width) override;
    bool scaleToHeight(int height) override;

protected:
    // The size the content asks for (the auto directions take it); the
    // base has no content and keeps the size it has.
    virtual QSizeF contentSize(qreal /*width*/) { return size_; }
    // The least size the box takes, whatever its figure says (room for what
    // it holds); none by default.
    virtual QSizeF minimumBoxSize() { return {}; }
    // Lays out the content inside the rectangle.
    virtual void relayout() {}
    virtual void afterMove() {}
    // What the box shows may have changed (laid out, resized, marked for a
    // new layout): a box that keeps pictures of itself forgets them.
    virtual void lookChanged() {}
    // A mark of the content as last laid out, and the rectangles (the box's
    // coordinates) of what its layouts since changed; none when it cannot
    // tell, as for a box without content.
    virtual std::uint64_t contentMark() const { return 0; }
    virtual std::optional<std::vector<QRectF>> contentChangedSince(std::uint64_t /*mark*/) const {
        return std::nullopt;
    }
    void drawablePropertyChanged(std::uint32_t kind, std::uint32_t property, const opf::message& msg) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void paintPortDragHighlight(QPainter* painter) const;
    void setBoxSize(const QSizeF& size);
    void tellListeners();
    void tellRowsMoved();

private:
    void tellEachListener(void (BoxGeometryListener::*tell)(CnubixComponentRectBase&));

    QSizeF size_{0, 0};
    bool layoutInvalid_ = true;
    // Since the last layout, nothing but the content asked for one.
    bool onlyContentAsked_ = true;
    bool autoWidth_ = true;
    bool autoHeight_ = true;
    bool portDragHighlight_ = false;
    bool tearingDown_ = false;
    std::vector<BoxGeometryListener*> listeners_;
};

}  // namespace qm::diagram
