#include "link_router.h"

#include <algorithm>

#include "line_routes.h"
#include "port_layout.h"

namespace qm::diagram::links {

namespace {
const std::vector<Point> kNoRoute;
}

void LinkRouter::setOptions(const RouterOptions& options) {
    options_ = options;
    for (const auto& [id, link] : links_) dirty_.insert(id);
}

void LinkRouter::setBox(BoxId id, const Box& bounds, bool subcategory, bool autoHeight) {
    BoxState& box = boxes_[id];
    const bool changed = box.bounds != bounds || box.subcategory != subcategory || box.autoHeight != autoHeight;
    box.bounds = bounds;
    box.subcategory = subcategory;
    box.autoHeight = autoHeight;
    if (!changed) return;
    for (LinkId link : box.links) dirty_.insert(link);
    // Ends that follow key rows depend on the box at the far end too.
    if (options_.positioning == EndpointPositioning::TrackKeys) {
        for (LinkId link : box.links) {
            const LinkState& l = links_.at(link);
            const BoxId far = l.spec.source == id ? l.spec.target : l.spec.source;
            auto other = boxes_.find(far);
            if (other == boxes_.end()) continue;
            for (LinkId farLink : other->second.links) dirty_.insert(farLink);
        }
    }
}

std::vector<LinkId> LinkRouter::linksOn(BoxId id) const {
    const auto found = boxes_.find(id);
    return found != boxes_.end() ? found->second.links : std::vector<LinkId>{};
}

void LinkRouter::removeBox(BoxId id) {
    auto it = boxes_.find(id);
    if (it == boxes_.end()) return;
    for (LinkId link : it->second.links) dirty_.insert(link);
    boxes_.erase(it);
}

void LinkRouter::attach(LinkId id, BoxId box) {
    auto& links = boxes_[box].links;
    if (std::find(links.begin(), links.end(), id) == links.end()) links.push_back(id);
}

void LinkRouter::detach(LinkId id, BoxId box) {
    auto it = boxes_.find(box);
    if (it == boxes_.end()) return;
    auto& links = it->second.links;
    links.erase(std::remove(links.begin(), links.end(), id), links.end());
}

void LinkRouter::setLink(LinkId id, const LinkSpec& spec) {
    auto it = links_.find(id);
    if (it != links_.end()) {
        // The ends' old sides are laid out again without this link.
        const LinkState& old = it->second;
        for (BoxId box : {old.spec.source, old.spec.target}) {
            if (box == spec.source || box == spec.target) continue;
            detach(id, box);
            auto b = boxes_.find(box);
            if (b != boxes_.end())
                for (LinkId other : b->second.links) dirty_.insert(other);
        }
    }
    LinkState& link = links_[id];
    link.spec = spec;
    attach(id, spec.source);
    attach(id, spec.target);
    dirty_.insert(id);
}

void LinkRouter::removeLink(LinkId id) {
    auto it = links_.find(id);
    if (it == links_.end()) return;
    for (BoxId box : {it->second.spec.source, it->second.spec.target}) {
        detach(id, box);
        auto b = boxes_.find(box);
        if (b != boxes_.end())
            for (LinkId other : b->second.links) dirty_.insert(other);
    }
    links_.erase(it);
    dirty_.erase(id);
}

void LinkRouter::markDirty(LinkId id) {
    if (links_.count(id) != 0) dirty_.insert(id);
}

const std::vector<Point>& LinkRouter::route(LinkId id) const {
    auto it = links_.find(id);
    return it == links_.end() ? kNoRoute : it->second.route;
}

PortSide LinkRouter::sourceSide(LinkId id) const {
    auto it = links_.find(id);
    return it == links_.end() ? PortSide::None : it->second.sourceSide;
}

PortSide LinkRouter::targetSide(LinkId id) const {
    auto it = links_.find(id);
    return it == links_.end() ? PortSide::None : it->second.targetSide;
}

SidePair LinkRouter::sidesFor(const LinkState& link) const {
    const BoxState& s = boxes_.at(link.spec.source);
    const BoxState& t = boxes_.at(link.spec.target);
    SidePair sides;
    const bool relation = link.spec.kind == LinkKind::Relation || link.spec.kind == LinkKind::SelectFromRelation;
    const EndpointPositioning rule =
        link.spec.kind == LinkKind::SelectFromRelation ? options_.selectFromPositioning : options_.positioning;
    if (relation && rule == EndpointPositioning::TrackKeys && link.spec.plainRelation && s.bounds != t.bounds) {
        sides = chooseTrackedSides(s.bounds, t.bounds);
    } else {
        sides = chooseSides(s.bounds, t.bounds);
    }
    if (link.spec.kind == LinkKind::Relation && s.subcategory) sides.source = PortSide::Bottom;
    if (link.spec.kind == LinkKind::CategoryLine && t.subcategory) sides.target = PortSide::Top;
    if (link.spec.storedSourceSide != PortSide::None) sides.source = link.spec.storedSourceSide;
    if (link.spec.storedTargetSide != PortSide::None) sides.target = link.spec.storedTargetSide;
    return sides;
}

bool LinkRouter::straightRule(const LinkSpec& spec) const {
    switch (spec.kind) {
    case LinkKind::Relation: return options_.positioning == EndpointPositioning::Straighten || spec.straighten;
    case LinkKind::SelectFromRelation:
        return options_.selectFromPositioning == EndpointPositioning::Straighten || spec.straighten;
    case LinkKind::Inherits:
    case LinkKind::CategoryLine: return true;
    case LinkKind::NoteLink: return false;
    }
    return false;
}

void LinkRouter::layoutSide(BoxId boxId, PortSide side, std::unordered_set<LinkId>& moved) {
    auto found = boxes_.find(boxId);
    if (found == boxes_.end() || side == PortSide::None) return;
    const BoxState& box = found->second;
    std::vector<SidePort> ports;
    // A self link has two ends on the box: its source and its target.
    std::vector<std::pair<LinkId, bool>> ends;  // link, source end
    const bool horizontal = isHorizontalSide(side);
    for (LinkId id : box.links) {
        LinkState& link = links_.at(id);
        const auto far = [&](bool sourceEnd) { return sourceEnd ? link.spec.target : link.spec.source; };
        for (bool sourceEnd : {true, false}) {
            if ((sourceEnd ? link.spec.source : link.spec.target) != boxId) continue;
            if ((sourceEnd ? link.sourceSide : link.targetSide) != side) continue;
            auto other = boxes_.find(far(sourceEnd));
            if (other == boxes_.end()) continue;
            SidePort p;
            p.id = static_cast<int>(ends.size());
            p.side = side;
            p.selfLink = link.spec.source == link.spec.target;
            const auto& stored = sourceEnd ? link.spec.sourcePosition : link.spec.targetPosition;
            if (stored && stored->side == side) p.storedThousandths = stored->thousandths;
            p.otherBox = &other->second;
            p.otherBounds = other->second.bounds;
            p.relationNormal = link.spec.relationNormal;
            p.endLength = sourceEnd ? link.spec.sourceEndLength : link.spec.targetEndLength;
            p.farEndLength = sourceEnd ? link.spec.targetEndLength : link.spec.sourceEndLength;
            const Box& sourceBounds = boxes_.at(link.spec.source).bounds;
            const Box& targetBounds = boxes_.at(link.spec.target).bounds;
            p.straightenable = !p.selfLink && straightRule(link.spec) &&
                               canStraighten(sourceBounds, link.sourceSide, targetBounds, link.targetSide);
            if (p.straightenable) {
                p.straightPosition = straightenLinkPosition(sourceBounds, targetBounds, link.targetSide,
                                                            boxes_.at(link.spec.target).subcategory);
                const int offset = horizontal ? link.spec.straightenOffset.y : link.spec.straightenOffset.x;
                if (offset != 0) p.straightenOffset = offset;
                const auto& farStored = sourceEnd ? link.spec.targetPosition : link.spec.sourcePosition;
                p.farEndStoredOnOpposite = farStored && farStored->side == oppositeSide(side);
            }
            // A row's note link leaves the box level with its row, whatever the diagram's rule.
            const bool tracks =
                ((link.spec.kind == LinkKind::Relation || link.spec.kind == LinkKind::SelectFromRelation) &&
                 link.spec.plainRelation && options_.positioning == EndpointPositioning::TrackKeys) ||
                (link.spec.kind == LinkKind::NoteLink && link.spec.rowNote && sourceEnd);
            if (tracks && !p.selfLink && !p.storedThousandths && keyRowAlong_) {
                if (auto along = keyRowAlong_(boxId, id, sourceEnd, side)) {
                    p.tracked = true;
                    Point& at = sourceEnd ? link.sourcePoint : link.targetPoint;
                    const Point to = portPoint(box.bounds, side, *along, p.endLength);
                    if (to != at) moved.insert(id);
                    at = to;
                }
            }
            ports.push_back(p);
            ends.emplace_back(id, sourceEnd);
        }
    }
    const SideLayout layout = layoutSidePorts(box.bounds, side, ports);
    for (const PortPlacement& placement : layout.placements) {
        const auto [id, sourceEnd] = ends[static_cast<std::size_t>(placement.id)];
        LinkState& link = links_.at(id);
        Point& at = sourceEnd ? link.sourcePoint : link.targetPoint;
        if (at != placement.point) moved.insert(id);
        at = placement.point;
    }
    for (const FarEndAlong& far : layout.farEnds) {
        const auto [id, sourceEnd] = ends[static_cast<std::size_t>(far.id)];
        LinkState& link = links_.at(id);
        Point& at = sourceEnd ? link.targetPoint : link.sourcePoint;
        int& along = horizontal ? at.y : at.x;
        if (along != far.along) moved.insert(id);
        along = far.along;
    }
}

void LinkRouter::untangleSide(BoxId boxId, PortSide side) {
    auto found = boxes_.find(boxId);
    if (found == boxes_.end()) return;
    const Box& bounds = found->second.bounds;
    std::vector<RoutedPort> others;
    std::vector<RoutedPort> selfs;
    for (LinkId id : found->second.links) {
        LinkState& link = links_.at(id);
        if (!link.spec.orthogonal) continue;
        const bool self = link.spec.source == link.spec.target;
        for (bool sourceEnd : {true, false}) {
            if ((sourceEnd ? link.spec.source : link.spec.target) != boxId) continue;
            if ((sourceEnd ? link.sourceSide : link.targetSide) != side) continue;
            const BoxId far = sourceEnd ? link.spec.target : link.spec.source;
            RoutedPort p{portDirectionKey(bounds, boxes_.at(far).bounds, side), &link.route, sourceEnd};
            (self ? selfs : others).push_back(p);
        }
    }
    if (!others.empty()) orderSidePorts(others, side, false);
    if (!selfs.empty() && (side == PortSide::Right || side == PortSide::Bottom)) orderSidePorts(selfs, side, true);
}

std::vector<LinkId> LinkRouter::reroute() {
    std::vector<SideKey> pairs;
    std::unordered_set<SideKey, SideKeyHash> seen;
    const auto addPair = [&](BoxId box, PortSide side) {
        if (side == PortSide::None) return;
        if (seen.insert({box, side}).second) pairs.push_back({box, side});
    };
    std::unordered_set<LinkId> moved;
    for (LinkId id : dirty_) {
        auto it = links_.find(id);
        if (it == links_.end()) continue;
        LinkState& link = it->second;
        if (boxes_.count(link.spec.source) == 0 || boxes_.count(link.spec.target) == 0) {
            if (!link.route.empty()) moved.insert(id);
            link.route.clear();
            continue;
        }
        const SidePair sides = sidesFor(link);
        const PortSide oldSource = link.sourceSide;
        const PortSide oldTarget = link.targetSide;
        link.sourceSide = sides.source;
        link.targetSide = sides.target;
        addPair(link.spec.source, sides.source);
        if (boxes_.at(link.spec.source).autoHeight) addPair(link.spec.source, PortSide::Bottom);
        addPair(link.spec.target, sides.target);
        if (oldSource != sides.source) addPair(link.spec.source, oldSource);
        if (oldTarget != sides.target) addPair(link.spec.target, oldTarget);
        moved.insert(id);
    }
    dirty_.clear();
    for (const SideKey& pair : pairs) layoutSide(pair.box, pair.side, moved);
    for (LinkId id : moved) {
        auto it = links_.find(id);
        if (it == links_.end() || boxes_.count(it->second.spec.source) == 0 ||
            boxes_.count(it->second.spec.target) == 0)
            continue;
        LinkState& link = it->second;
        if (link.spec.orthogonal) {
            link.route = orthogonalRoute(link.sourcePoint, link.sourceSide, link.targetPoint, link.targetSide);
            applyVertexOffsets(link.route, link.spec.vertexOffset, link.spec.vertexOffset2);
        } else {
            link.route = {link.sourcePoint};
            link.route.insert(link.route.end(), link.spec.innerPoints.begin(), link.spec.innerPoints.end());
            link.route.push_back(link.targetPoint);
        }
    }
    for (const SideKey& pair : pairs) untangleSide(pair.box, pair.side);
    return {moved.begin(), moved.end()};
}

}  // namespace qm::diagram::links
