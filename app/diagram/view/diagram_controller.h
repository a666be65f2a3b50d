#pragma once
// The controller of one diagram window: it loads every figure of the
// diagram into its component (a link once both its ends stand), makes and
// removes components as figures come and go, and turns every change of the
// diagram's display settings into the picture: the canvas follows the
// model's change messages, undo and redo included, and never the other way
// round. Figures that have no component yet (a relation whose other table
// is not shown, a hidden figure) are watched until they may have one.

#include <QObject>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/controller_hooks.h"
#include "opf/observer.h"

namespace opf {
class message;
class object;
}  // namespace opf

namespace qm::diagram {

class CnubixModel;

// Which kinds of figures a load takes.
struct LoadFlags {
    bool tableRelations = true;
    bool viewRelations = true;
    bool selectFromRelations = true;
    bool refRelations = true;
    bool diagramNotes = true;
    bool inheritsRelations = true;
};

class CnubixController : public QObject, public CnubixControllerHooks, public opf::observer {
    Q_OBJECT
public:
    explicit CnubixController(CnubixModel& canvas, QObject* parent = nullptr);
    ~CnubixController() override;

    opf::object* modelView() const;
    CnubixModel& diagramModel() const { return canvas_; }

    // Loads every figure of the diagram, with the kinds the diagram shows.
    void loadModelView();
    void loadDrawables(std::vector<opf::object*> drawables, const LoadFlags& flags);
    bool canShowDrawable(const opf::object* drawable) const;
    // Makes the components of a group's figures inside the group's component.
    void loadGroupChildren(opf::object* drawable, QGraphicsItem* group);
    // The notes attached to the box's figure and to its rows' figures.
    void loadAttachedNotes(opf::object* figure);
    // Makes, registers and places the component of a figure; null when no
    // component shows it.
    QGraphicsItem* createComponent(opf::object* drawable);
    bool loading() const { return loading_; }

    // --- what the components ask ----------------------------------------------------------
    void removeDrawableComponent(opf::object* drawable) override;
    void removeSymbolComponent(QGraphicsItem* symbol) override;
    QGraphicsItem* findOrCreateComponent(opf::object* drawable, bool liveChange,
                                         opf::observer* observerToDrop) override;
    void watchObject(opf::object* o) override;
    void unwatchObject(opf::object* o) override;
    // A component is going (its destructor tells): the components taken
    // off and waiting to be deleted, and every keeper, let go of it.
    void forgetComponent(QGraphicsItem* component) override;
    const std::vector<opf::object*>& watched() const { return watched_; }

    // What keeps components beside the canvas (a gesture's boxes, a lit
    // row) hears of each that goes, before it is gone.
    using ComponentKeeper = std::function<void(QGraphicsItem*)>;
    int addComponentKeeper(ComponentKeeper keeper);
    void removeComponentKeeper(int id);
    // The components taken off the canvas and not deleted yet.
    std::size_t doomedCount() const { return doomed_.size(); }

    // A figure changed in a way that may show or hide it.
    void refreshDisplayedObject(opf::object* drawable, bool withDependents, const opf::message* msg);

    bool notify(opf::subject& sender, const opf::message& msg) override;

    // Stops following the model: every subscription ends.
    void detachFromModel();
    // The components taken off the canvas inside a change are deleted.
    void deleteDoomed();
    // Whether the changes since the last call reached the whole diagram;
    // cleared by the call.
    bool takeWholeRepaint() { return std::exchange(wholeRepaint_, false); }

signals:
    // Queued: the diagram was deleted; its window closes after the change.
    void diagramDeleted(std::uint32_t diagramId);
    // A change of the model ended (undo and redo too): lay out and paint.
    // Each item the change touched has asked for its old and new areas to
    // be painted again; takeWholeRepaint says whether the change also
    // reached what the whole diagram shows (an option of the diagram, its
    // notation, the stacking of its figures).
    void changeEnded();
    void titleChanged();
    void backgroundChanged();

private:
    void diagramPropertyChanged(std::uint32_t property, const opf::message& msg);
    // Shows again, or takes away, the components of one relation kind.
    void showRelationKind(std::uint32_t drawableType, bool shown);
    // Gives the figures still waiting for their ends another chance.
    void retryWatched(bool liveChange);
    void notationChanged();
    // Takes a component off the canvas at once, deleting it after the change.
    void takeOff(QGraphicsItem* component);
    void modelClosing();
    // A figure moved under a group or back to the diagram: its symbol
    // follows; false when the change is none of that.
    bool regroup(opf::object* owner, opf::object* child);
    // The groups on the canvas are heard: their members come and go.
    void followGroup(opf::object* group);

    CnubixModel& canvas_;
    opf::object* diagram_ = nullptr;
    opf::object* root_ = nullptr;
    std::vector<opf::object*> watched_;
    std::vector<opf::object*> groups_;
    // Boxes taken off the canvas inside a change, deleted after it.
    std::vector<QGraphicsItem*> doomed_;
    bool loading_ = false;
    bool detached_ = false;
    bool wholeRepaint_ = false;
    std::vector<std::pair<int, ComponentKeeper>> keepers_;
    int nextKeeper_ = 0;
};

// Writes the component's place into its figure, inside the transaction the
// caller runs: a box's top-left point (never its width or height). A free
// text's place and size, as it stands sized to its text, become its
// figure's points (its top-left point goes). False when the model refused
// a value.
bool storeComponentGeometry(QGraphicsItem* component, opf::object* drawable);

}  // namespace qm::diagram
