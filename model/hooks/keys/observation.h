#pragma once
// Starting and stopping the observation of one object by another, each only
// when needed: observer links are recorded changes, so an edit that finds the
// link already as wanted records nothing.

#include <algorithm>
#include <vector>

#include "opf/object.h"

namespace nbx::keys {

inline bool observes(const opf::object* watcher, const opf::object* watched) {
    if (watcher == nullptr || watched == nullptr) return false;
    const std::vector<opf::subject*> observed = watcher->observed_subjects();
    return std::find(observed.begin(), observed.end(), static_cast<const opf::subject*>(watched)) != observed.end();
}

[[nodiscard]] inline bool startObserving(opf::object* watcher, opf::object* watched) {
    if (watcher == nullptr || watched == nullptr || observes(watcher, watched)) return true;
    return watched->add_observer(watcher);
}

[[nodiscard]] inline bool stopObserving(opf::object* watcher, opf::object* watched) {
    if (!observes(watcher, watched)) return true;
    return watched->remove_observer(watcher);
}

}  // namespace nbx::keys
