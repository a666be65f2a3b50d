#include "layout_graph.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <queue>

namespace qm::diagram::layout {
namespace {

constexpr double kRadiusFactor = 500;
constexpr double kRadiusDivisor = 3.14;
constexpr float kSpacingBase = 50;
constexpr int kPairRadius = 300;
constexpr double kSpringConstant = 1.0;
constexpr double kEnergyThreshold = 0.01;
constexpr int kOuterSteps = 3000;
constexpr int kInnerSteps = 10000;
constexpr int kGroupGap = 20;
// The least room between two symbols of one group.
constexpr int kSymbolGap = 20;

using Connectivity = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

// Ends the spring embedder once the energy settles or the steps run out;
// the counters belong to one group's run.
struct StepCounters {
    int outer = 0;
    int inner = 0;
    bool exhausted() const { return outer > kOuterSteps || inner > kInnerSteps; }
};

class SettledOrExhausted {
public:
    explicit SettledOrExhausted(StepCounters& steps) : steps_(&steps) {}
    bool operator()(double delta, bool global) {
        if (steps_->exhausted()) return true;
        if (global) {
            ++steps_->outer;
            const bool settled = std::abs(lastEnergy_ - delta) < kEnergyThreshold;
            lastEnergy_ = delta;
            return settled;
        }
        ++steps_->inner;
        return delta < kEnergyThreshold;
    }

private:
    StepCounters* steps_;
    double lastEnergy_ = 0.0;
};

struct Group {
    std::vector<int> vertices;  // global indices, in local order
    std::vector<QPoint> offsets;
    int width = 0;
    int height = 0;
};

// The spring embedder knows points, not boxes: the group is spread out from
// its corner (every distance times one factor, so its shape stays) until no
// two of its symbols overlap.
void spreadApart(const LayoutGraph& graph, const std::vector<int>& vertices, std::vector<QPointF>& placed) {
    const std::size_t n = placed.size();
    double factor = 1.0;
    auto sizeOf = [&](std::size_t k) { return graph.symbols[static_cast<std::size_t>(vertices[k])]; };
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const bool aLeft = placed[a].x() <= placed[b].x();
            const bool aAbove = placed[a].y() <= placed[b].y();
            const double dx = std::abs(placed[b].x() - placed[a].x());
            const double dy = std::abs(placed[b].y() - placed[a].y());
            const double needX = (aLeft ? sizeOf(a) : sizeOf(b)).width() + kSymbolGap;
            const double needY = (aAbove ? sizeOf(a) : sizeOf(b)).height() + kSymbolGap;
            if (dx >= needX || dy >= needY) continue;
            // Apart along the axis that needs the smaller factor.
            const double byX = dx > 0 ? needX / dx : std::numeric_limits<double>::infinity();
            const double byY = dy > 0 ? needY / dy : std::numeric_limits<double>::infinity();
            const double pair = std::min(byX, byY);
            if (std::isfinite(pair)) factor = std::max(factor, pair);
        }
    for (QPointF& p : placed) p *= factor;
    // Symbols the embedder put on one point go side by side.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (placed[a] == placed[b]) placed[b].rx() += sizeOf(a).width() + kSymbolGap;
}

// The Kamada-Kawai spring embedder of a connected group, started from where
// the vertices stand: springs as long as the hops between two vertices
// (times the side length over the longest such path) and as stiff as the
// inverse square of the hops; the vertex whose energy changes most moves,
// by Newton steps, until the test says done. The arithmetic is the Boost
// Graph Library's, without the total energy it works out (and never reads)
// on every step, which made one large group cost its size squared per step.
void springLayout(int n, const std::vector<std::pair<int, int>>& edges, double sideLength, std::vector<QPointF>& at,
                  SettledOrExhausted& done) {
    const auto count = static_cast<std::size_t>(n);
    std::vector<std::vector<int>> next(count);
    for (const auto& [a, b] : edges) {
        next[static_cast<std::size_t>(a)].push_back(b);
        next[static_cast<std::size_t>(b)].push_back(a);
    }
    // Hops between every two vertices (every edge weighs 1).
    std::vector<int> hops(count * count, -1);
    int longest = 0;
    for (std::size_t s = 0; s < count; ++s) {
        int* row = &hops[s * count];
        std::queue<int> queue;
        row[s] = 0;
        queue.push(static_cast<int>(s));
        while (!queue.empty()) {
            const int v = queue.front();
            queue.pop();
            for (int w : next[static_cast<std::size_t>(v)])
                if (row[w] < 0) {
                    row[w] = row[v] + 1;
                    longest = std::max(longest, row[w]);
                    queue.push(w);
                }
        }
    }
    if (longest == 0) return;
    const double edgeLength = sideLength / longest;
    auto length = [&](std::size_t m, std::size_t i) { return edgeLength * hops[m * count + i]; };
    auto strength = [&](std::size_t m, std::size_t i) {
        const double d = hops[m * count + i];
        return kSpringConstant / (d * d);
    };
    // The pull of vertex i on vertex m.
    auto partial = [&](std::size_t m, std::size_t i) {
        if (m == i) return QPointF();
        const QPointF diff = at[m] - at[i];
        const double dist = std::hypot(diff.x(), diff.y());
        return strength(m, i) * (diff - length(m, i) / dist * diff);
    };
    auto sumOfPartials = [&](std::size_t m) {
        QPointF sum;
        for (std::size_t i = 0; i < count; ++i) sum += partial(m, i);
        return sum;
    };
    auto norm = [](const QPointF& v) { return std::hypot(v.x(), v.y()); };

    std::vector<QPointF> derivative(count);
    std::size_t p = 0;
    double deltaP = 0;
    for (std::size_t m = 0; m < count; ++m) {
        derivative[m] = sumOfPartials(m);
        if (norm(derivative[m]) > deltaP) {
            p = m;
            deltaP = norm(derivative[m]);
        }
    }
    std::vector<QPointF> pullOfP(count);
    while (!done(deltaP, true)) {
        for (std::size_t i = 0; i < count; ++i) pullOfP[i] = partial(i, p);
        do {
            double xx = 0, xy = 0, yy = 0;
            for (std::size_t i = 0; i < count; ++i) {
                if (i == p) continue;
                const QPointF diff = at[p] - at[i];
                const double dist = std::hypot(diff.x(), diff.y());
                const double squared = dist * dist;
                const double invCubed = 1.0 / (squared * dist);
                const double k = strength(p, i);
                const double l = length(p, i);
                xx += k * (1 + l * (diff.x() * diff.x() - squared) * invCubed);
                yy += k * (1 + l * (diff.y() * diff.y() - squared) * invCubed);
                xy += k * l * diff.x() * diff.y() * invCubed;
            }
            const QPointF gradient = derivative[p];
            const double denominator = xx * yy - xy * xy;
            const QPointF step((gradient.x() * yy - gradient.y() * xy) / denominator,
                               (xx * gradient.y() - xy * gradient.x()) / denominator);
            at[p] -= step;
            derivative[p] = sumOfPartials(p);
            deltaP = norm(derivative[p]);
        } while (!done(deltaP, false));
        const std::size_t moved = p;
        for (std::size_t i = 0; i < count; ++i) {
            derivative[i] += partial(i, moved) - pullOfP[i];
            if (norm(derivative[i]) > deltaP) {
                p = i;
                deltaP = norm(derivative[i]);
            }
        }
    }
}

Group layOutGroup(const LayoutGraph& graph, std::vector<int> vertices, const std::vector<std::pair<int, int>>& edges,
                  int spacing) {
    Group group;
    group.vertices = std::move(vertices);
    const int n = static_cast<int>(group.vertices.size());
    std::vector<QPointF> placed(static_cast<std::size_t>(n));
    if (n >= 2) {
        const double radius = startRadius(n, spacing);
        // On a circle round the origin, in local order (as Boost Graph's
        // circle layout places them).
        const double step = 2 * std::numbers::pi / n;
        for (int k = 0; k < n; ++k)
            placed[static_cast<std::size_t>(k)] = QPointF(radius * std::cos(k * step), radius * std::sin(k * step));
        StepCounters steps;
        SettledOrExhausted done(steps);
        springLayout(n, edges, radius, placed, done);
    }
    spreadApart(graph, group.vertices, placed);
    // Cut to whole units and moved so that the group starts at (0, 0).
    int minX = INT_MAX;
    int minY = INT_MAX;
    group.offsets.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const QPointF& p = placed[static_cast<std::size_t>(k)];
        const QPoint cut(static_cast<int>(p.x()), static_cast<int>(p.y()));
        group.offsets[static_cast<std::size_t>(k)] = cut;
        minX = std::min(minX, cut.x());
        minY = std::min(minY, cut.y());
    }
    for (int k = 0; k < n; ++k) {
        QPoint& p = group.offsets[static_cast<std::size_t>(k)];
        p -= QPoint(minX, minY);
        const QSize size = graph.symbols[static_cast<std::size_t>(group.vertices[static_cast<std::size_t>(k)])];
        group.width = std::max(group.width, p.x() + size.width());
        group.height = std::max(group.height, p.y() + size.height());
    }
    return group;
}

}  // namespace

int startRadius(int vertices, int spacing) {
    if (vertices == 2) return kPairRadius;
    const float quotient = static_cast<float>(spacing) / kSpacingBase;
    const double circle = std::trunc(vertices * kRadiusFactor / kRadiusDivisor);
    return static_cast<int>(std::trunc(static_cast<double>(quotient) * circle));
}

std::vector<QPoint> arrangeSymbols(const LayoutGraph& graph, int spacing) {
    const int count = static_cast<int>(graph.symbols.size());
    std::vector<QPoint> result(static_cast<std::size_t>(count));
    if (count == 0) return result;

    // Connected groups, numbered by their first vertex in list order.
    Connectivity connectivity(static_cast<std::size_t>(count));
    for (const auto& [a, b] : graph.edges)
        if (a != b && a >= 0 && b >= 0 && a < count && b < count)
            boost::add_edge(static_cast<std::size_t>(a), static_cast<std::size_t>(b), connectivity);
    std::vector<int> component(static_cast<std::size_t>(count));
    const int groups = static_cast<int>(boost::connected_components(connectivity, component.data()));

    // Each group's vertices in local order: the ends of its edges as they
    // come, then (for a group without edges) its one vertex.
    std::vector<std::vector<int>> members(static_cast<std::size_t>(groups));
    std::vector<std::vector<std::pair<int, int>>> localEdges(static_cast<std::size_t>(groups));
    std::vector<int> local(static_cast<std::size_t>(count), -1);
    for (const auto& [a, b] : graph.edges) {
        if (a == b || a < 0 || b < 0 || a >= count || b >= count) continue;
        const auto i = static_cast<std::size_t>(component[static_cast<std::size_t>(a)]);
        for (int v : {a, b})
            if (local[static_cast<std::size_t>(v)] < 0) {
                local[static_cast<std::size_t>(v)] = static_cast<int>(members[i].size());
                members[i].push_back(v);
            }
        localEdges[i].emplace_back(local[static_cast<std::size_t>(a)], local[static_cast<std::size_t>(b)]);
    }
    for (int v = 0; v < count; ++v) {
        const auto i = static_cast<std::size_t>(component[static_cast<std::size_t>(v)]);
        if (members[i].empty()) members[i].push_back(v);
    }

    std::vector<Group> laidOut;
    laidOut.reserve(static_cast<std::size_t>(groups));
    for (int i = 0; i < groups; ++i)
        laidOut.push_back(layOutGroup(graph, std::move(members[static_cast<std::size_t>(i)]),
                                      localEdges[static_cast<std::size_t>(i)], spacing));

    // Smallest first; groups of equal size keep their order.
    std::vector<int> order(static_cast<std::size_t>(groups));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&laidOut](int a, int b) {
        const Group& ga = laidOut[static_cast<std::size_t>(a)];
        const Group& gb = laidOut[static_cast<std::size_t>(b)];
        return ga.width + ga.height < gb.width + gb.height;
    });

    struct Row {
        int width = 0;
        int height = 0;
    };
    std::vector<Row> rows(1);
    for (int index : order) {
        const Group& group = laidOut[static_cast<std::size_t>(index)];
        std::size_t chosen = 0;
        int chosenY = 0;
        long long best = std::numeric_limits<long long>::max();
        int above = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int y = kGroupGap * static_cast<int>(k + 1) + above;
            // A row with rows of groups below it may not grow taller: it
            // would reach into them.
            const bool rowsBelow = k + 2 < rows.size();
            if (rowsBelow && group.height > rows[k].height) {
                above += rows[k].height;
                continue;
            }
            const double dx = rows[k].width + group.width + kGroupGap;
            const double dy = y + group.height;
            const auto d = static_cast<long long>(std::trunc(std::sqrt(dx * dx + dy * dy)));
            if (d < best) {
                best = d;
                chosen = k;
                chosenY = y;
            }
            above += rows[k].height;
        }
        if (chosen + 1 == rows.size() && rows[chosen].height == 0) rows.emplace_back();
        const QPoint corner(rows[chosen].width + kGroupGap, chosenY);
        rows[chosen].width += group.width + kGroupGap;
        rows[chosen].height = std::max(rows[chosen].height, group.height);
        for (std::size_t k = 0; k < group.vertices.size(); ++k)
            result[static_cast<std::size_t>(group.vertices[k])] = corner + group.offsets[k];
    }
    return result;
}

}  // namespace qm::diagram::layout
