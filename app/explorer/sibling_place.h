#pragma once
// Where a tree item whose text or order changed belongs among its siblings,
// which are in order without it: a binary search, so that moving one item
// of a long list costs a few comparisons, not a sort.

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace qm::explorer {

// The row the item at `row` moves to (counted as the rows stand with the
// item taken out), after every sibling that does not come after it; `row`
// itself when it is in its place. `less` orders two nodes.
template <class Node, class Less>
int placeAmongSiblings(const std::vector<std::unique_ptr<Node>>& children, int row, Less less) {
    const Node& item = *children[static_cast<std::size_t>(row)];
    const int last = static_cast<int>(children.size()) - 1;
    const bool afterPrevious = row == 0 || !less(item, *children[static_cast<std::size_t>(row - 1)]);
    const bool beforeNext = row == last || !less(*children[static_cast<std::size_t>(row + 1)], item);
    if (afterPrevious && beforeNext) return row;
    int low = 0, high = last;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (!less(item, *children[static_cast<std::size_t>(mid >= row ? mid + 1 : mid)]))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Moves the item at `row` to `place` (as placeAmongSiblings counts it) and
// renumbers the rows between; between the model's begin and end of the move.
template <class Node>
void moveAmongSiblings(std::vector<std::unique_ptr<Node>>& children, int row, int place) {
    std::unique_ptr<Node> moving = std::move(children[static_cast<std::size_t>(row)]);
    children.erase(children.begin() + row);
    children.insert(children.begin() + place, std::move(moving));
    for (int at = std::min(row, place); at <= std::max(row, place); ++at) children[static_cast<std::size_t>(at)]->row = at;
}

// The last item queued to move, taken off the queue.
template <class Node>
Node* takeQueued(std::vector<Node*>& queue) {
    Node* item = queue.back();
    queue.pop_back();
    item->resortPending = false;
    return item;
}

// Runs `work` once control is back in the event loop, however often it is
// asked for meanwhile (`posted` remembers that it is on its way).
template <class Work>
void runOnceSoon(QObject* owner, bool& posted, Work work) {
    if (posted) return;
    posted = true;
    QTimer::singleShot(0, owner, [&posted, work] {
        posted = false;
        work();
    });
}

}  // namespace qm::explorer
