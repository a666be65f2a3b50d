// The places of a diagram's top-level figures, kept per thread for every
// diagram a new figure was placed on, and the free place looked up in them.
//
// A kept diagram stays sound as long as every change of one of its figures
// reaches it: a recorded change of a figure (its place and size are its
// own values: the meta model lets no figure inherit them), of the diagram's
// children (a figure made, moved off, deleted) and the program's word that
// a figure is laid out again or that it is drawn no more. Undo, redo and
// rollbacks record nothing as they replay: they drop every kept diagram.

#include "hooks/diagrams/figure_places.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "nbx/drawables.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/recorded_change_listener.h"
#include "opf/value_read.h"

namespace nbx::diagrams::figure_places {
namespace {

constexpr OPFPoint first_place{100, 100};
constexpr OPFPoint new_figure_size{160, 80};
constexpr std::int32_t figure_gap = 20;
constexpr int steps_across = 8;
constexpr int steps_down = 8;

// Where a figure covers the diagram.
struct Area {
    std::int32_t left, top, right, bottom;
    bool meets(const Area& other, std::int32_t gap) const {
        return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
               other.top < bottom + gap;
    }
};

// The places the search looks at: a figure that does not reach them can
// only push the place below every figure further down.
constexpr Area searched{first_place.x, first_place.y, first_place.x + steps_across * (new_figure_size.x + figure_gap),
                        first_place.y + steps_down * (new_figure_size.y + figure_gap)};

bool placesFigure(const opf::object* diagram, const opf::object* o) {
    return o->owner() == diagram && o->state() != opf::state_deleted && NBXDrawable::isTopLevelDrawable(o) &&
           !NBXDrawableDomain::isRelationBase(o) && o->has_property(NBXDrawable::top_left_point);
}

// From its top left, as large as it is drawn, else as its own size says,
// else as a new figure is taken to be.
Area areaOf(opf::object* figure) {
    const OPFPoint at = opf::value_of<OPFPoint>(*figure, NBXDrawable::top_left_point, OPFPoint{});
    OPFPoint size = NBXDiagramFigures::drawnSize(figure);
    if (size.x <= 0 || size.y <= 0)
        size = {opf::value_of<std::int32_t>(*figure, NBXDrawable::width, 0),
                opf::value_of<std::int32_t>(*figure, NBXDrawable::height, 0)};
    if (size.x <= 0 || size.y <= 0) size = new_figure_size;
    return {at.x, at.y, at.x + size.x, at.y + size.y};
}

// One diagram's figures as last looked at, and those to look at again.
class KeptDiagram {
public:
    explicit KeptDiagram(const opf::object* diagram) : diagram_(diagram) {}
    const opf::object* diagram() const { return diagram_; }

    void lookAtEvery(opf::object* diagram) {
        for (opf::object* o : diagram->children()) stale_.insert(o);
    }
    void lookAgain(opf::object* o) { stale_.insert(o); }
    void forget(const opf::object* o) {
        auto* figure = const_cast<opf::object*>(o);
        stale_.erase(figure);
        const auto at = areas_.find(figure);
        if (at == areas_.end()) return;
        bottoms_.erase(bottoms_.find(at->second.bottom));
        if (near_.erase(figure) != 0) nearFull_ = false;
        areas_.erase(at);
    }

    OPFPoint freePlace(const opf::object* placed) {
        bringUpToDate();
        // The searched places stay taken until a figure leaves them: a
        // batch of new figures past the first few goes below at once.
        const bool placedNear = near_.count(const_cast<opf::object*>(placed)) != 0;
        if (!nearFull_ || placedNear) {
            std::vector<Area> taken;
            for (const auto& [o, area] : near_)
                if (o != placed) taken.push_back(area);
            const auto isFree = [&taken](OPFPoint at) {
                const Area wanted{at.x, at.y, at.x + new_figure_size.x, at.y + new_figure_size.y};
                return std::none_of(taken.begin(), taken.end(),
                                    [&wanted](const Area& a) { return a.meets(wanted, figure_gap); });
            };
            for (int down = 0; down < steps_down; ++down)
                for (int across = 0; across < steps_across; ++across) {
                    const OPFPoint at{first_place.x + across * (new_figure_size.x + figure_gap),
                                      first_place.y + down * (new_figure_size.y + figure_gap)};
                    if (isFree(at)) return at;
                }
            if (!placedNear) nearFull_ = true;
        }
        // Below every other figure: the placed one's own bottom, when it has
        // one, is left out.
        std::int32_t lowest = first_place.y;
        auto bottom = bottoms_.rbegin();
        if (const auto own = areas_.find(const_cast<opf::object*>(placed));
            own != areas_.end() && bottom != bottoms_.rend() && *bottom == own->second.bottom)
            ++bottom;
        if (bottom != bottoms_.rend()) lowest = std::max(lowest, *bottom + figure_gap);
        return {first_place.x, lowest};
    }

private:
    // Each stale object looked at once; asking a figure's drawn size may lay
    // out others, which come back stale meanwhile.
    void bringUpToDate() {
        while (!stale_.empty()) {
            opf::object* o = *stale_.begin();
            stale_.erase(stale_.begin());
            forget(o);
            if (!placesFigure(diagram_, o)) continue;
            const Area area = areaOf(o);
            stale_.erase(o);  // laid out again while its size was asked
            areas_.emplace(o, area);
            bottoms_.insert(area.bottom);
            if (area.meets(searched, figure_gap)) near_.emplace(o, area);
        }
    }

    const opf::object* diagram_;
    std::unordered_map<opf::object*, Area> areas_;
    std::multiset<std::int32_t> bottoms_;
    std::unordered_map<opf::object*, Area> near_;  // those that reach the searched places
    bool nearFull_ = false;  // no searched place free among near_ as it stands
    std::unordered_set<opf::object*> stale_;
};

// An object on its way out (its deletion's changes are recorded while it
// is being deleted) or gone: it is forgotten at once, never looked at again.
bool goingOrGone(const opf::object& o) {
    return o.state() == opf::state_being_deleted || o.state() == opf::state_deleted;
}

// The child a change of children names, null for another change.
opf::object* childNamed(const opf::message& msg) {
    if (const opf::child_add_message* add = msg.as_child_add()) return add->child();
    if (const opf::child_pre_remove_message* leaving = msg.as_child_pre_remove()) return leaving->child();
    if (const opf::child_remove_message* gone = msg.as_child_remove()) return gone->child();
    if (const opf::child_order_message* moved = msg.as_child_order()) return moved->child();
    return nullptr;
}

bool isChildChange(std::uint32_t kind) {
    return kind == opf::message_kind::child_add || kind == opf::message_kind::child_pre_remove ||
           kind == opf::message_kind::child_remove || kind == opf::message_kind::child_order;
}

// The kept diagrams of a thread: a few at most (those new figures were
// placed on), each asked about by pointer.
class KeptDiagrams final : public opf::recorded_change_listener {
public:
    KeptDiagrams() {
        // The framework's list of listeners is made before this object is
        // done, so that it is still there when this one goes at the
        // thread's end.
        opf::add_recorded_change_listener(this);
        opf::remove_recorded_change_listener(this);
    }
    ~KeptDiagrams() override { dropAll(); }
    KeptDiagrams(const KeptDiagrams&) = delete;
    KeptDiagrams& operator=(const KeptDiagrams&) = delete;

    KeptDiagram* find(const opf::object* diagram) {
        for (const std::unique_ptr<KeptDiagram>& kept : kept_)
            if (kept->diagram() == diagram) return kept.get();
        return nullptr;
    }
    KeptDiagram& keep(opf::object* diagram) {
        if (KeptDiagram* kept = find(diagram)) return *kept;
        if (kept_.empty()) opf::add_recorded_change_listener(this);
        kept_.push_back(std::make_unique<KeptDiagram>(diagram));
        kept_.back()->lookAtEvery(diagram);
        return *kept_.back();
    }
    void drop(const opf::object* diagram) {
        const auto at = std::find_if(kept_.begin(), kept_.end(),
                                     [diagram](const std::unique_ptr<KeptDiagram>& k) { return k->diagram() == diagram; });
        if (at == kept_.end()) return;
        kept_.erase(at);
        if (kept_.empty()) opf::remove_recorded_change_listener(this);
    }
    void dropAll() {
        if (kept_.empty()) return;
        kept_.clear();
        opf::remove_recorded_change_listener(this);
    }

    // Asked for every change the history records while a diagram is kept:
    // most are of no figure, found so by their owner alone.
    void change_recorded(opf::object& subject, const opf::message* msg, std::uint32_t) override {
        const std::uint32_t kind = msg != nullptr ? msg->kind() : opf::message_kind::property_set_not_inheritable;
        if (isChildChange(kind)) {
            // A figure made on a kept diagram, moved off it or deleted from it.
            if (KeptDiagram* kept = find(&subject))
                if (opf::object* child = childNamed(*msg)) touch(*kept, *child);
            return;
        }
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            // Whatever it was and wherever it is: nothing kept names it once
            // the model may free it.
            drop(&subject);
            for (const std::unique_ptr<KeptDiagram>& kept : kept_) kept->forget(&subject);
            return;
        }
        const opf::object* owner = subject.owner();
        for (const std::unique_ptr<KeptDiagram>& kept : kept_)
            if (kept->diagram() == owner) touch(*kept, subject);
    }
    void history_moved() override { dropAll(); }

private:
    static void touch(KeptDiagram& kept, opf::object& o) {
        if (goingOrGone(o))
            kept.forget(&o);
        else
            kept.lookAgain(&o);
    }

    std::vector<std::unique_ptr<KeptDiagram>> kept_;
};

KeptDiagrams& keptDiagrams() {
    thread_local KeptDiagrams kept;
    return kept;
}

}  // namespace

OPFPoint freePlace(opf::object* diagram, const opf::object* placed) {
    return keptDiagrams().keep(diagram).freePlace(placed);
}

void drawnSizeMayChange(const opf::object* diagram, opf::object* figure) {
    KeptDiagram* kept = keptDiagrams().find(diagram);
    // Only the diagram's own children are looked at for places.
    if (kept != nullptr && figure != nullptr && figure->owner() == diagram && !goingOrGone(*figure))
        kept->lookAgain(figure);
}

void drawnSizesGone(const opf::object* diagram) { keptDiagrams().drop(diagram); }

}  // namespace nbx::diagrams::figure_places
