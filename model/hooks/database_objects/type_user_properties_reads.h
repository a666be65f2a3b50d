#pragma once
// A read of a datatype property that passes on to the alias Type the object
// uses marks the object for its duration; a read that comes back to a marked
// object (aliases naming each other, as a damaged file may hold) takes the
// value as found instead of passing on again, so the read ends.

#include <algorithm>
#include <vector>

namespace opf {
class object;
}

namespace nbx::database_objects {

class alias_read_guard {
public:
    explicit alias_read_guard(const opf::object* o) : object_(o) {
        std::vector<const opf::object*>& reading = objectsBeingRead();
        entered_ = std::find(reading.begin(), reading.end(), o) == reading.end();
        if (entered_) reading.push_back(o);
    }
    ~alias_read_guard() {
        if (!entered_) return;
        std::vector<const opf::object*>& reading = objectsBeingRead();
        reading.erase(std::find(reading.begin(), reading.end(), object_));
    }
    alias_read_guard(const alias_read_guard&) = delete;
    alias_read_guard& operator=(const alias_read_guard&) = delete;

    // False when the object was already being read further up.
    bool entered() const { return entered_; }

private:
    static std::vector<const opf::object*>& objectsBeingRead() {
        thread_local std::vector<const opf::object*> reading;
        return reading;
    }

    const opf::object* object_;
    bool entered_ = false;
};

}  // namespace nbx::database_objects
