// How deep objects lie. Every way of placing an object asks these first, so
// that no tree grows deeper than max_object_depth: the model files refuse
// deeper trees, and the walks of a tree that recurse stay within the stack.
// Each question looks at no more than the limit allows, so a damaged owner
// chain that loops still gives an answer.

#include <algorithm>
#include <utility>
#include <vector>

#include "objects/object_impl.h"

namespace opf {

std::size_t object_impl::depth() const {
    std::size_t owners = 0;
    for (const object* up = owner_; up != nullptr && owners <= max_object_depth;
         up = static_cast<const object_impl*>(up)->owner_)
        ++owners;
    return owners;
}

std::size_t object_impl::height(std::size_t limit) const {
    if (!children_ || children_->empty()) return 0;
    std::size_t highest = 0;
    // With a stack of its own: the sub-tree may be as deep as the limit.
    std::vector<std::pair<const object_impl*, std::size_t>> pending{{this, 0}};
    while (!pending.empty() && highest <= limit) {
        const auto [o, level] = pending.back();
        pending.pop_back();
        highest = std::max(highest, level);
        if (o->children_)
            for (const object* child : *o->children_)
                pending.emplace_back(static_cast<const object_impl*>(child), level + 1);
    }
    return highest;
}

bool object_impl::has_room_for(const object_impl& child) const {
    // Placed under one of its own sub-tree, the child would own itself.
    std::size_t owners = 0;
    for (const object_impl* up = this; up != nullptr; up = static_cast<const object_impl*>(up->owner_)) {
        if (up == &child) return false;
        if (up != this && ++owners >= max_object_depth) return false;
    }
    // The child lands one level below this object, its sub-tree below it.
    const std::size_t room_below_child = max_object_depth - owners - 1;
    return child.height(room_below_child) <= room_below_child;
}

}  // namespace opf
