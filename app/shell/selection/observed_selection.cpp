#include "selection/observed_selection.h"

#include <algorithm>

#include "opf/message.h"
#include "opf/object.h"

namespace qm::shell {

ObservedSelection::ObservedSelection(std::function<void()> dropped) : dropped_(std::move(dropped)) {}

ObservedSelection::~ObservedSelection() { clear(); }

void ObservedSelection::replace(const std::vector<opf::object*>& objects) {
    for (opf::object* o : objects_)
        if (!o->detach(this)) {
            // Already detached: the object told its deletion.
        }
    objects_.clear();
    for (opf::object* o : objects) {
        if (o == nullptr || std::find(objects_.begin(), objects_.end(), o) != objects_.end()) continue;
        objects_.push_back(o);
        if (!o->attach(this)) {
            // Observed already (the same object twice).
        }
    }
}

bool ObservedSelection::notify(opf::subject&, const opf::message& msg) {
    if (msg.kind() != opf::message_kind::obj_pre_delete && msg.kind() != opf::message_kind::obj_delete) return true;
    auto found = std::find(objects_.begin(), objects_.end(), msg.object());
    if (found == objects_.end()) return true;
    if (!(*found)->detach(this)) {
        // Not observed any more.
    }
    objects_.erase(found);
    if (dropped_) dropped_();
    return true;
}

}  // namespace qm::shell
