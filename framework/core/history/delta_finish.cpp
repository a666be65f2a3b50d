// Finishing a transaction summary once the oldest message of the span was
// met: objects that inherit from modified ones, the changed properties, the
// modified details that changed nothing after all, and the trees of deleted
// objects.

#include <algorithm>

#include "history/delta_impl.h"
#include "opf/model.h"
#include "opf/object.h"

namespace opf {
namespace {

template <class Detail>
void close_holes(std::vector<Detail*>& details) {
    details.erase(std::remove(details.begin(), details.end(), nullptr), details.end());
}

}  // namespace

void delta_impl::finish() {
    close_holes(created_);
    close_holes(modified_);
    created_under_.clear();

    add_inheritors();

    // Details without any change leave the list but stay in the map, where
    // the original lookup of the objects inheriting from theirs finds them.
    std::vector<detail_modified_impl*> changed;
    changed.reserve(modified_.size());
    for (detail_modified_impl* d : modified_)
        if (d->settle()) changed.push_back(d);
    modified_ = std::move(changed);

    build_deleted_trees();
}

void delta_impl::add_inheritors() {
    // An object that inherits from a modified one may have changed with it;
    // its own heirs in turn are looked at in the next round.
    std::vector<detail_modified_impl*> batch = modified_;
    while (!batch.empty()) {
        std::vector<detail_modified_impl*> next;
        for (const detail_modified_impl* d : batch) {
            for (object* heir : d->target()->inheriting_objects()) {
                if (!heir || created_detail(heir) || modified_detail(heir)) continue;
                auto made = std::make_unique<detail_modified_impl>(this, heir);
                next.push_back(made.get());
                modified_by_id_[heir->id()] = std::move(made);
            }
        }
        modified_.insert(modified_.end(), next.begin(), next.end());
        batch = std::move(next);
    }
}

void delta_impl::build_deleted_trees() {
    // Each deleted object goes under the detail of the owner it had before
    // the span when that owner was deleted too, else it is a root; the
    // details keep the order in which the walk made them.
    close_holes(deleted_made_);
    for (detail_delete_impl* d : deleted_made_) {
        object* original_owner = d->original_owner();
        detail_delete_impl* owner_detail = deleted_detail(original_owner);
        if (owner_detail && owner_detail != d) {
            d->set_parent(owner_detail);
            owner_detail->add_child(d);
            continue;
        }
        if (original_owner && model_ && model_->find_object(original_owner->id()) == original_owner)
            d->set_owner(original_owner);
        deleted_.push_back(d);
    }
    deleted_made_.clear();
}

}  // namespace opf
