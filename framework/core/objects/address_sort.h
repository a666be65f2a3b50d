#pragma once
// Private to the library: putting a list of addresses in order when it is
// mostly in order already. The objects a file makes are allocated one after
// another, so the lists of them a read gathers (the watchers of a display
// entry, the heirs of a template, the figures referencing it) come in long
// ascending runs, broken where the allocator reused memory freed before;
// std::sort paid n log n for them all the same. Merging the runs pays
// n log r for r runs, and a list that is in no such order (more than a run
// for every 32 entries) is sorted as before.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace opf {

template <class It, class Less>
void sort_ascending_runs(It first, It last, Less less) {
    const std::ptrdiff_t size = last - first;
    if (size < 2) return;
    const std::size_t most_runs = static_cast<std::size_t>(std::max<std::ptrdiff_t>(8, size / 32));
    It at = std::is_sorted_until(first, last, less);
    // Most lists a read gathers are short and in order already: they take no
    // list of runs.
    if (at == last) return;
    // Where each run starts, and the end.
    std::vector<It> bounds{first};
    for (; at != last; at = std::is_sorted_until(at, last, less)) {
        if (bounds.size() >= most_runs) {
            std::sort(first, last, less);
            return;
        }
        bounds.push_back(at);
    }
    bounds.push_back(last);
    // Neighbouring runs merge in pairs until one is left.
    while (bounds.size() > 2) {
        std::size_t kept = 0;
        std::size_t i = 0;
        for (; i + 2 < bounds.size(); i += 2) {
            std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], less);
            bounds[kept++] = bounds[i];
        }
        for (; i < bounds.size(); ++i) bounds[kept++] = bounds[i];
        bounds.resize(kept);
    }
}

}  // namespace opf
