#include "observed_objects.h"

#include <algorithm>

#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages {

void ObservedObjects::observe(opf::model* model, const std::vector<opf::object*>& objects) {
    release();
    model_ = model;
    if (model_ == nullptr) return;
    for (opf::object* o : objects)
        if (o != nullptr && (o->is_attached(&observer_) || o->attach(&observer_))) objects_.emplace_back(o->id(), o);
}

void ObservedObjects::release() {
    for (const auto& [id, o] : objects_)
        if (model_ != nullptr && model_->find_object(id) == o && o->is_attached(&observer_) && !o->detach(&observer_)) {
            // Not observed any more.
        }
    objects_.clear();
    model_ = nullptr;
}

bool ObservedObjects::contains(const opf::object* o) const {
    return std::any_of(objects_.begin(), objects_.end(), [o](const auto& entry) { return entry.second == o; });
}

void ObservedObjects::forget(const opf::object* o) {
    std::erase_if(objects_, [o](const auto& entry) { return entry.second == o; });
}

}  // namespace qm::pages
