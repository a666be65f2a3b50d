#include "sqlgen/dependency_graph.h"

#include <algorithm>
#include <boost/graph/depth_first_search.hpp>
#include <boost/graph/topological_sort.hpp>
#include <iterator>

namespace nbx::dependency_graph {
namespace {

using edge = boost::graph_traits<graph>::edge_descriptor;

// Records every back edge the search meets, in the order met.
class back_edge_recorder : public boost::default_dfs_visitor {
public:
    explicit back_edge_recorder(std::vector<edge>& edges) : edges_(&edges) {}
    void back_edge(edge e, const graph&) { edges_->push_back(e); }

private:
    std::vector<edge>* edges_;
};

}  // namespace

std::vector<vertex> removeBackEdges(graph& g) {
    std::vector<edge> back_edges;
    boost::depth_first_search(g, boost::visitor(back_edge_recorder(back_edges)));
    std::vector<vertex> sources;
    sources.reserve(back_edges.size());
    for (auto e = back_edges.rbegin(); e != back_edges.rend(); ++e) {
        sources.push_back(boost::source(*e, g));
        boost::remove_edge(*e, g);
    }
    return sources;
}

std::vector<vertex> sourcesFirst(const graph& g) {
    std::vector<vertex> order;
    order.reserve(boost::num_vertices(g));
    boost::topological_sort(g, std::back_inserter(order));  // targets first
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<int> dependentLevels(const graph& g) {
    std::vector<int> level(boost::num_vertices(g), 0);
    for (const vertex v : sourcesFirst(g)) {
        int highest = -1;
        for (auto [e, end] = boost::in_edges(v, g); e != end; ++e)
            highest = std::max(highest, level[boost::source(*e, g)]);
        level[v] = highest + 1;
    }
    return level;
}

}  // namespace nbx::dependency_graph
