#pragma once
// The observer part of an object wrapper: what ties a wrapper to its
// object's observer list when a host asks for it. It accepts every message
// and does nothing with it.
//
// An observer must leave its subjects before it goes, and a subject that is
// freed (a closed model, a deleted object dropped from the history) drops
// its observers without telling them. The tie keeps the list of subjects it
// is attached to (the framework keeps it in step both ways) and leaves each
// of them as it goes, so nothing is left pointing at a freed tie: not even a
// deleted object kept for undo, which no id finds.

#include "opf/observer.h"

namespace tpx {

class ObjectObserverTie final : public opf::observer_impl {
public:
    ObjectObserverTie() = default;
    ObjectObserverTie(const ObjectObserverTie&) = delete;
    ObjectObserverTie& operator=(const ObjectObserverTie&) = delete;
    ~ObjectObserverTie() override {
        for (opf::subject* subject : subjects()) subject->detach(this);
    }
};

}  // namespace tpx
