#pragma once
// The graph the creation orders are read from: an edge from the dependent
// object to the object it depends on, an int weight on each edge (the layout
// reads it), in-edges kept.
//
// Breaking cycles: removing a back edge never changes the tree of a
// depth-first search (a back edge leads to a vertex already on the stack, so
// it discovers nothing), so a search run again after each removal would meet
// the same back edges less the removed ones. One search therefore finds every
// edge to remove, and they are removed latest first, which keeps the work
// linear where a search per removed edge would be quadratic.

#include <boost/graph/adjacency_list.hpp>
#include <vector>

namespace nbx::dependency_graph {

using graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using vertex = boost::graph_traits<graph>::vertex_descriptor;

// Removes the edges that close cycles, latest found first; answers the source
// of each removed edge in that order. The graph is acyclic afterwards.
std::vector<vertex> removeBackEdges(graph& g);

// The vertices of an acyclic graph, each before the targets of its edges.
std::vector<vertex> sourcesFirst(const graph& g);

// Per vertex of an acyclic graph: 0 when no edge ends there, else one more
// than the highest level among the sources of its in-edges.
std::vector<int> dependentLevels(const graph& g);

}  // namespace nbx::dependency_graph
