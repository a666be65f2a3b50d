#pragma once
// The routes of all links of one diagram: which sides their ends sit on,
// where on those sides, and the lines between them. Links are re-routed in
// one pass after a change; a moved box re-routes only its own links and the
// sides they touch, so the cost of a pass follows what changed, not the
// size of the diagram.

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "link_geometry.h"

namespace qm::diagram::links {

using BoxId = int;
using LinkId = int;

// The kind of line between two boxes: its rules of straightening differ.
enum class LinkKind { Relation, SelectFromRelation, Inherits, NoteLink, CategoryLine };

// A stored position of a link end: the side and thousandths along it.
struct StoredEnd {
    PortSide side = PortSide::None;
    int thousandths = 0;
};

struct LinkSpec {
    BoxId source = 0;
    BoxId target = 0;
    LinkKind kind = LinkKind::Relation;
    bool plainRelation = true;                   // a relation of type 12, not recursive
    PortSide storedSourceSide = PortSide::None;  // 0 chooses the side
    PortSide storedTargetSide = PortSide::None;
    std::optional<StoredEnd> sourcePosition;
    std::optional<StoredEnd> targetPosition;
    bool straighten = false;  // the link's own "Straighten"
    Point straightenOffset;   // x on top and bottom sides, y on left and right
    bool relationNormal = true;
    int sourceEndLength = 0;
    int targetEndLength = 0;
    Point vertexOffset;              // the kept shift of a four-point route's middle run
    Point vertexOffset2;             // of a five-point route's
    bool orthogonal = true;          // false: a straight (diagonal) line
    std::vector<Point> innerPoints;  // a diagonal line's own vertices between its ends
    bool rowNote = false;            // a note link whose box end stands at a row of the box
};

struct RouterOptions {
    EndpointPositioning positioning = EndpointPositioning::Center;            // "Auto Position Endpoints"
    EndpointPositioning selectFromPositioning = EndpointPositioning::Center;  // for select-from relations
};

class LinkRouter {
public:
    // The along value of a link end at its key row, when the box shows the
    // row (tracked ends); empty lets the side place it.
    using KeyRowAlong = std::function<std::optional<int>(BoxId box, LinkId link, bool sourceEnd, PortSide side)>;

    void setOptions(const RouterOptions& options);
    const RouterOptions& options() const { return options_; }
    void setKeyRowAlong(KeyRowAlong f) { keyRowAlong_ = std::move(f); }

    // A box's bounds; a moved or resized box re-routes its links.
    void setBox(BoxId id, const Box& bounds, bool subcategory = false, bool autoHeight = false);
    void removeBox(BoxId id);
    bool hasBox(BoxId id) const { return boxes_.count(id) != 0; }
    // The links with an end on the box; none for a box it does not know.
    std::vector<LinkId> linksOn(BoxId id) const;

    void setLink(LinkId id, const LinkSpec& spec);
    void removeLink(LinkId id);
    bool hasLink(LinkId id) const { return links_.count(id) != 0; }
    void markDirty(LinkId id);
    bool isDirty(LinkId id) const { return dirty_.count(id) != 0; }

    // Re-routes every dirty link; answers the links whose line changed.
    std::vector<LinkId> reroute();

    // The line of a link, from its source end; empty before it is routed.
    const std::vector<Point>& route(LinkId id) const;
    PortSide sourceSide(LinkId id) const;
    PortSide targetSide(LinkId id) const;

private:
    struct BoxState {
        Box bounds;
        bool subcategory = false;
        bool autoHeight = false;
        std::vector<LinkId> links;  // every link with an end on this box
    };
    struct LinkState {
        LinkSpec spec;
        PortSide sourceSide = PortSide::None;
        PortSide targetSide = PortSide::None;
        Point sourcePoint;
        Point targetPoint;
        std::vector<Point> route;
    };
    struct SideKey {
        BoxId box;
        PortSide side;
        bool operator==(const SideKey&) const = default;
    };
    struct SideKeyHash {
        std::size_t operator()(const SideKey& k) const {
            return std::hash<long long>()((static_cast<long long>(k.box) << 3) ^ static_cast<int>(k.side));
        }
    };

    void attach(LinkId id, BoxId box);
    void detach(LinkId id, BoxId box);
    SidePair sidesFor(const LinkState& link) const;
    bool straightRule(const LinkSpec& spec) const;
    void layoutSide(BoxId box, PortSide side, std::unordered_set<LinkId>& moved);
    void untangleSide(BoxId box, PortSide side);

    RouterOptions options_;
    KeyRowAlong keyRowAlong_;
    std::unordered_map<BoxId, BoxState> boxes_;
    std::unordered_map<LinkId, LinkState> links_;
    std::unordered_set<LinkId> dirty_;
};

}  // namespace qm::diagram::links
