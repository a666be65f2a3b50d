#pragma once
// Starting and stopping the observation of a Type (or another object) by the
// objects that use it, each only when needed: observer links are recorded
// changes, so an edit that finds the link as wanted records nothing.

#include <algorithm>
#include <vector>

#include "opf/object.h"

namespace nbx::database_objects {

inline bool typeObserves(const opf::object* watcher, const opf::object* watched) {
    if (watcher == nullptr || watched == nullptr) return false;
    return watched->is_attached(static_cast<const opf::observer*>(watcher));
}

[[nodiscard]] inline bool startObservingType(opf::object* watcher, opf::object* watched) {
    if (watcher == nullptr || watched == nullptr || typeObserves(watcher, watched)) return true;
    return watched->add_observer(watcher);
}

[[nodiscard]] inline bool stopObservingType(opf::object* watcher, opf::object* watched) {
    if (!typeObserves(watcher, watched)) return true;
    return watched->remove_observer(watcher);
}

}  // namespace nbx::database_objects
