#include "selection_rules.h"

#include <QGraphicsItem>
#include <algorithm>

#include "link_item.h"

namespace qm::diagram::interaction {

bool isLink(const QGraphicsItem* item) { return item != nullptr && item->type() == links::LinkItem::kType; }

std::vector<QGraphicsItem*> itemsToUnselect(const std::vector<QGraphicsItem*>& selected) {
    std::vector<QGraphicsItem*> out;
    if (selected.size() < 2) return out;
    const bool anyLink = std::any_of(selected.begin(), selected.end(), isLink);
    const bool anyOther = std::any_of(selected.begin(), selected.end(), [](auto* i) { return !isLink(i); });
    if (!anyLink || !anyOther) return out;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(out), isLink);
    return out;
}

}  // namespace qm::diagram::interaction
