#include "object_watch.h"

#include <algorithm>

#include "opf/framework.h"
#include "opf/object.h"

namespace qm::pages::indexes {

void ObjectWatch::watch(const std::vector<opf::object*>& objects) {
    std::vector<opf::object*> wanted;
    for (opf::object* o : objects)
        if (o != nullptr && o->state() == opf::state_normal) wanted.push_back(o);
    if (wanted == watched_) return;
    stop();
    for (opf::object* o : wanted)
        if (o->attach(&observer_)) {
            watched_.push_back(o);
            model_ = o->model();
        }
}

void ObjectWatch::stop() {
    // The objects of a closed model went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), model_) != open.end())
        for (opf::object* o : watched_)
            if (o->is_attached(&observer_) && !o->detach(&observer_)) {
                // Not observed any more.
            }
    watched_.clear();
    model_ = nullptr;
}

void ObjectWatch::forget(const opf::object* o) {
    watched_.erase(std::remove(watched_.begin(), watched_.end(), o), watched_.end());
}

bool ObjectWatch::isWatched(const opf::object* o) const {
    return o != nullptr && std::find(watched_.begin(), watched_.end(), o) != watched_.end();
}

}  // namespace qm::pages::indexes
