#pragma once
// The objects a page watches beside the objects it edits (an index's filter
// expression, an index's members, a member's expression): their changes
// send no message to the edited objects, so the page observes them itself,
// and lets go of them when they go, when the page's objects change, or
// when their model was closed.

#include <vector>

namespace opf {
class model;
class object;
class observer;
}  // namespace opf

namespace qm::pages::indexes {

class ObjectWatch {
public:
    explicit ObjectWatch(opf::observer& observer) : observer_(observer) {}
    ~ObjectWatch() { stop(); }
    ObjectWatch(const ObjectWatch&) = delete;
    ObjectWatch& operator=(const ObjectWatch&) = delete;

    // Watches these objects (nulls left out) instead of the ones so far.
    void watch(const std::vector<opf::object*>& objects);
    void watchOne(opf::object* o) { watch(std::vector<opf::object*>{o}); }
    void stop();
    // Forgets the object without detaching (it is being deleted).
    void forget(const opf::object* o);
    bool isWatched(const opf::object* o) const;
    // The first watched object, or null.
    opf::object* first() const { return watched_.empty() ? nullptr : watched_.front(); }

private:
    opf::observer& observer_;
    std::vector<opf::object*> watched_;
    opf::model* model_ = nullptr;
};

}  // namespace qm::pages::indexes
