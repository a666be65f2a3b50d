// The values kept by messages of applied history texts. Few messages keep
// any, so they are listed here by message rather than in every message.
// Models on different threads may read histories at once: the list is
// guarded.

#include <mutex>
#include <unordered_map>
#include <vector>

#include "history/message_impl.h"

namespace opf {

namespace {

struct kept_read_values {
    std::mutex guard;
    std::unordered_map<const message_impl*, std::vector<property_ptr>> by_message;
};

kept_read_values& kept() {
    // Never destroyed: a message may outlive static destruction (one kept
    // by a thread's stray arena).
    static auto* values = new kept_read_values;
    return *values;
}

}  // namespace

void message_impl::keep_read_value(abstract_property* value) {
    property_ptr owned(value);
    kept_read_values& list = kept();
    const std::lock_guard lock(list.guard);
    list.by_message[this].push_back(std::move(owned));
    keeps_read_values_ = true;
}

void message_impl::free_read_values() noexcept {
    std::vector<property_ptr> values;
    {
        kept_read_values& list = kept();
        const std::lock_guard lock(list.guard);
        auto it = list.by_message.find(this);
        if (it == list.by_message.end()) return;
        values = std::move(it->second);
        list.by_message.erase(it);
    }
    // Freed outside the lock: a value's destructor may free other values.
}

}  // namespace opf
