#pragma once
// The boxes of tables, views and materialized views. A table box is rounded
// in Barker notation, and in IDEF1X when its table is dependent (the child
// of an identifying relation); it follows the relations it is the child of
// so that the corners change with them. A view box is always rounded.

#include "core/object_box.h"

namespace qm::diagram {

class COnDiagramObjectProxy;

// A box with rows: its rows stand on the canvas through their proxies (lit
// under the pointer, edited in place), and the name stays put while the
// rows below it scroll.
class CnubixTableBaseComp : public CnubixObjectComp {
public:
    using CnubixObjectComp::CnubixObjectComp;
    ~CnubixTableBaseComp() override;

    // The row proxy lit under the pointer, null when none is.
    COnDiagramObjectProxy* litRow() const { return litRow_; }
    // A proxy goes: the box lets go of it.
    void forgetProxy(const QGraphicsItem* proxy);

protected:
    int fixedContentTop() const override;
    void contentLaidOut() override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    COnDiagramObjectProxy* litRow_ = nullptr;
};

class CnubixTableComp : public CnubixTableBaseComp {
public:
    enum { Type = UserType + 3 };
    int type() const override { return Type; }

    explicit CnubixTableComp(CnubixControllerHooks* controller);
    ~CnubixTableComp() override;

    void setDrawable(opf::object* drawable) override;
    void detach() override;
    void modelGone() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    // Re-reads the corners after the diagram's notation changed.
    void notationChanged();
    void updateRoundedOutline();

private:
    void watchRelations();
    void unwatchRelations();
    std::vector<opf::object*> relations_;
};

// A group of figures: its components are its children on the canvas and
// move with it; the group itself draws nothing.
class CnubixGroupComp : public CnubixComponentSymbol {
public:
    enum { Type = UserType + 5 };
    int type() const override { return Type; }

    explicit CnubixGroupComp(CnubixControllerHooks* controller);
    // The frame round the members, as the scene's index last heard of it.
    QRectF boundingRect() const override { return frame_; }
    // The members draw themselves; a selected group is framed around them.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void memberGeometryChanged() override { refreshFrame(); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Takes the frame round the members (but `leaving`) and tells the scene
    // first: an item whose bounding rectangle changes unannounced stays
    // filed in the scene's index where it stood, and is reached there after
    // it has been deleted.
    void refreshFrame(const QGraphicsItem* leaving = nullptr);

    QRectF frame_;
};

class CnubixViewComp : public CnubixTableBaseComp {
public:
    enum { Type = UserType + 4 };
    int type() const override { return Type; }

    explicit CnubixViewComp(CnubixControllerHooks* controller);
};

}  // namespace qm::diagram
