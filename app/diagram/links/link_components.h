#pragma once
// The components of the lines of a diagram and of the figures beside the
// boxes, on the canvas's drawable observer: every change of their figure or
// of the object they show (an edit, an undo, a redo, a script) reaches them
// through it, and their lines are re-routed in one pass after the change.
//  - LinkComponent: relation lines (and their category lines), inherits
//    lines and note links, with their end symbols and labels;
//  - LinkRouting: the one router of a canvas, which keeps the boxes the
//    lines join and re-routes the lines after a change;
//  - CategorySymbolComponent: the symbol of a subtype category, a box the
//    category's lines end on;
//  - NoteComponent: a diagram note, a box of text;
//  - ShapeComponent: a free drawing shape.

#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <unordered_map>
#include <unordered_set>

#include "core/canvas_model.h"
#include "core/drawable_observer.h"
#include "core/symbol.h"
#include "figure_items.h"
#include "link_item.h"
#include "link_router.h"

namespace qm::diagram::links {

class LinkComponent;
class NoteComponent;

// The routes of the lines of one canvas. Made on first use as a child of the
// canvas; re-routes after each change once the change's messages are in.
class LinkRouting : public QObject, public BoxGeometryListener, public opf::observer {
    Q_OBJECT
public:
    static LinkRouting& of(CnubixModel& canvas);
    ~LinkRouting() override;

    void addLink(LinkComponent* link);
    void removeLink(LinkComponent* link);
    // Notes attached to a table's box stand beside it and follow it.
    void addAttachedNote(NoteComponent* note);
    void removeAttachedNote(NoteComponent* note);
    // The links with an end on the figure's box.
    std::vector<LinkComponent*> linksOn(const opf::object* boxDrawable) const;
    // The link's ends or look changed: it is re-routed in the next pass.
    void linkChanged(LinkComponent* link);
    // Re-routes every changed link now (the pass runs on its own after each
    // change; the views and tests call it before they paint or look).
    void flush();
    bool pending() const { return scheduled_; }
    LinkRouter& router() { return router_; }

    void boxGeometryChanged(CnubixComponentRectBase& box) override;
    void boxRowsMoved(CnubixComponentRectBase& box) override;
    // Changes of the diagram's display options restyle every line.
    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    explicit LinkRouting(CnubixModel& canvas);
    void schedule();
    // The box of a figure on this canvas, listened to; null when it has none.
    CnubixComponentRectBase* boxOf(opf::object* drawable);
    BoxId boxId(opf::object* drawable);
    std::optional<int> keyRowAlong(BoxId box, LinkId link, bool sourceEnd, PortSide side);

    CnubixModel& canvas_;
    LinkRouter router_;
    bool scheduled_ = false;
    std::unordered_map<LinkId, LinkComponent*> links_;
    std::unordered_set<LinkComponent*> changed_;
    std::unordered_set<NoteComponent*> notes_;
    std::unordered_map<const opf::object*, BoxId> boxIds_;
    std::unordered_map<BoxId, opf::object*> boxDrawables_;
    std::unordered_map<opf::object*, CnubixComponentRectBase*> listened_;
    opf::object* diagram_ = nullptr;
    opf::object* root_ = nullptr;  // the model's root, which keeps the notation
    Notation notation_ = Notation::IDEF1X;
    LinkId nextLink_ = 1;
    BoxId nextBox_ = 1;
};

class LinkComponent : public LinkItem, public CnubixDrawableObserver {
public:
    explicit LinkComponent(CnubixControllerHooks* controller);
    ~LinkComponent() override;

    QGraphicsItem* asComponent() override { return this; }
    void setDrawable(opf::object* drawable) override;
    void detach() override;
    void modelGone() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    // A highlighted line is drawn in its figure's "Rollover Border Color".
    void collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool recursive) override;

    // The relation shown; null for note links and inherits lines.
    opf::object* relation() const { return relation_; }
    // The figures of the boxes at the two ends.
    opf::object* sourceDrawable() const;
    opf::object* targetDrawable() const;
    LinkKind kind() const { return kind_; }
    LinkId routerId() const { return routerId_; }
    void setRouterId(LinkId id) { routerId_ = id; }
    // What the router needs of the link; the boxes are filled in by it.
    LinkSpec spec() const;
    // Reads everything the line shows again from its figure, its relation
    // and the diagram's options.
    void refresh();
    // A note link of a row's note: the object of that row (a column); null
    // for every other line and for the note of the table itself.
    opf::object* noteRowObject() const;
    // The key-row columns of the two ends under "Track PK/FK".
    opf::object* keyColumn(bool sourceEnd) const;

    // A line stands where its ends put it: the figure's place, size and
    // transform do not move it.
    void setComponentRect(const QRectF&) override {}
    void applyTransform(const nbx::NBXTransform*) override {}
    bool scaleToWidth(int) override { return false; }
    bool scaleToHeight(int) override { return false; }

protected:
    void drawablePropertyChanged(std::uint32_t kind, std::uint32_t property, const opf::message& msg) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void observeRelation(opf::object* relation);
    void changed();

    opf::object* relation_ = nullptr;
    LinkKind kind_ = LinkKind::Relation;
    LinkId routerId_ = 0;
    RelationTraits traits_;
    QPointer<LinkRouting> routing_;
};

class CategorySymbolComponent : public CnubixComponentRectBase {
public:
    explicit CategorySymbolComponent(CnubixControllerHooks* controller);
    ~CategorySymbolComponent() override;
    void setDrawable(opf::object* drawable) override;
    void detach() override;
    void modelGone() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QRectF boundingRect() const override;
    QString discriminatorText() const { return discriminator_; }
    bool complete() const { return complete_; }

protected:
    QSizeF contentSize(qreal width) override;

private:
    void readCategory();
    opf::object* category_ = nullptr;
    opf::object* discriminatorColumn_ = nullptr;
    bool complete_ = false;
    bool exclusive_ = false;
    QString discriminator_;
};

class NoteComponent : public CnubixComponentRectBase {
public:
    explicit NoteComponent(CnubixControllerHooks* controller);
    ~NoteComponent() override;
    void setDrawable(opf::object* drawable) override;
    // A note of a table or of one of its rows, not of the diagram.
    bool attached() const { return attached_; }
    // The figure of the table whose box the note stands beside.
    opf::object* tableFigure() const;
    // Stands 100 right of the box, level with the row of its object (the
    // name row for the table's own note; on the closest grid point where the
    // diagram snaps), moved by the figure's "Note Offset"; unseen while no
    // row shows its object.
    void placeBeside(const CnubixComponentRectBase& box);
    // Unseen, with its link, while no row of its box shows its object.
    bool hiddenForRow() const { return hiddenForRow_; }
    void moveTo(int x, int y) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QString plainText() const { return text_.toPlainText(); }
    // The text as the note draws it, with its formatting.
    const QTextDocument& textDocument() const { return text_; }
    void applyText() override;
    void applyFill() override;
    void applyLine() override;
    void detach() override;
    void modelGone() override;
    // The annotated object's text changed: the note shows it at once.
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    QSizeF contentSize(qreal width) override;
    void drawablePropertyChanged(std::uint32_t kind, std::uint32_t property, const opf::message& msg) override;

private:
    void observeAnnotated(opf::object* o);
    void showLink(bool shown);
    // The object whose text an attached note shows; null when it shows its own.
    opf::object* annotated_ = nullptr;
    int lineWidth_ = 1;
    QColor lineColour_ = Qt::black;
    QColor fill_ = Qt::white;
    QTextDocument text_;
    bool attached_ = false;
    bool hiddenForRow_ = false;  // unseen because no row of the box shows its object
    QPointer<LinkRouting> routing_;
};

class ShapeComponent : public ShapeItem, public CnubixDrawableObserver {
public:
    ShapeComponent(ShapeKind kind, CnubixControllerHooks* controller);
    ~ShapeComponent() override;
    QGraphicsItem* asComponent() override { return this; }
    void setDrawable(opf::object* drawable) override;
    void applyPoints(const std::vector<nbx::OPFPoint>& points) override;
    void applyLine() override;
    void applyFill() override;
    void moveTo(int x, int y) override;
    // A shape stands where its points say.
    void setComponentRect(const QRectF&) override {}
};

// The component of a line, note, category symbol or drawing shape figure;
// null for figures of other types (and for a picture without image data).
QGraphicsItem* createLinkOrFigureComponent(opf::object* drawable, CnubixControllerHooks* controller);

}  // namespace qm::diagram::links
