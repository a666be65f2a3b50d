#pragma once
// The objects the frame shows as selected, observed so that an object
// deleted while selected drops out of the selection at once.

#include <functional>
#include <vector>

#include "opf/observer.h"

namespace opf {
class object;
}

namespace qm::shell {

class ObservedSelection : public opf::observer {
public:
    // `dropped` runs after a deleted object left the selection.
    explicit ObservedSelection(std::function<void()> dropped);
    ~ObservedSelection() override;
    ObservedSelection(const ObservedSelection&) = delete;
    ObservedSelection& operator=(const ObservedSelection&) = delete;

    const std::vector<opf::object*>& objects() const { return objects_; }
    // Stops observing the old objects and observes the new ones.
    void replace(const std::vector<opf::object*>& objects);
    void clear() { replace({}); }

    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    std::vector<opf::object*> objects_;
    std::function<void()> dropped_;
};

}  // namespace qm::shell
