#pragma once
// The objects a page observes besides the ones it edits (a view's selects, a
// view column's keys). Each is kept with its id in its model and touched
// only while the model still knows it by that id, so letting go never
// reaches an object that went without a message.

#include <cstdint>
#include <utility>
#include <vector>

namespace opf {
class model;
class object;
class observer;
}  // namespace opf

namespace qm::pages {

class ObservedObjects {
public:
    explicit ObservedObjects(opf::observer& observer) : observer_(observer) {}
    ~ObservedObjects() { release(); }
    ObservedObjects(const ObservedObjects&) = delete;
    ObservedObjects& operator=(const ObservedObjects&) = delete;

    // Observes these objects of the model instead of the ones before.
    void observe(opf::model* model, const std::vector<opf::object*>& objects);
    void release();
    bool contains(const opf::object* o) const;
    // The object is going: it is no longer observed.
    void forget(const opf::object* o);

private:
    opf::observer& observer_;
    opf::model* model_ = nullptr;
    std::vector<std::pair<std::uint32_t, opf::object*>> objects_;
};

}  // namespace qm::pages
