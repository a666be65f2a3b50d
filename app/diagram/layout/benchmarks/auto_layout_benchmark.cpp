// Auto-layout of a diagram of 1,000 tables (goal: at most 5 s): the
// arrangement of their symbols, related as a model's tables are (trees of
// parents and children of a few dozen tables each, some tables alone), from
// the graph to every symbol's corner.

#include <benchmark/benchmark.h>

#include "layout_graph.h"

namespace {

using qm::diagram::layout::LayoutGraph;

// Groups of `groupSize` tables, each table the child of the one `fanOut`
// places before it in its group; every tenth table stands alone.
LayoutGraph modelLikeGraph(int tables, int groupSize, int fanOut) {
    LayoutGraph graph;
    for (int i = 0; i < tables; ++i) graph.symbols.emplace_back(120 + (i % 5) * 20, 60 + (i % 7) * 15);
    int inGroup = 0;
    int groupStart = 0;
    for (int i = 0; i < tables; ++i) {
        if (i % 10 == 9) continue;
        if (inGroup == groupSize) {
            inGroup = 0;
            groupStart = i;
        }
        if (i > groupStart) graph.edges.emplace_back(groupStart + (i - groupStart - 1) / fanOut, i);
        ++inGroup;
    }
    return graph;
}

void BM_AutoLayout(benchmark::State& state) {
    const LayoutGraph graph = modelLikeGraph(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 3);
    for (auto _ : state) benchmark::DoNotOptimize(qm::diagram::layout::arrangeSymbols(graph, 30));
    state.counters["tables"] = static_cast<double>(graph.symbols.size());
    state.counters["relations"] = static_cast<double>(graph.edges.size());
}
// 1,000 tables in groups of 40, and in one group of them all.
BENCHMARK(BM_AutoLayout)->Args({1000, 40})->Args({1000, 1000})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
