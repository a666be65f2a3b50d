#include "qm/automation/release_queue.h"

#include <algorithm>
#include <utility>

#include "qm/automation/dispatch.h"
#include "qm/automation/variant.h"

namespace qm::automation {
namespace release_queue {

// One end that waits: an object whose last reference went, or the elements
// of an array that went.
struct Pending {
    const Dispatch* object = nullptr;
    std::vector<Variant> elements;
};

struct Queue {
    std::vector<Pending> waiting;
};

namespace {

// The queue of the end under way on this thread; null when none is. Asked
// at every end of an object or array: a plain word at a fixed offset from
// the thread pointer (the initial-exec model, as the recycled blocks' lists),
// where the general model would call into the loader each time.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit Queue* current = nullptr;

// Runs `first` and then every end it caused, and what those caused, in the
// order the recursion had: the ends one step caused are queued in the order
// they happened and worked off from the first before anything queued earlier.
template <class First>
void drain(First&& first) noexcept {
    Queue queue;
    current = &queue;
    first();
    std::reverse(queue.waiting.begin(), queue.waiting.end());
    while (!queue.waiting.empty()) {
        Pending next = std::move(queue.waiting.back());
        queue.waiting.pop_back();
        const std::size_t before = queue.waiting.size();
        if (next.object != nullptr) {
            endNow(*next.object);
        } else {
            next.elements.clear();
        }
        std::reverse(queue.waiting.begin() + static_cast<std::ptrdiff_t>(before), queue.waiting.end());
    }
    current = nullptr;
}

// Queues one end for the end under way; false when there is none, or no
// memory to queue it (the end then happens at once, recursing as it may).
bool queued(Pending&& pending) noexcept {
    if (current == nullptr) return false;
    try {
        current->waiting.push_back(std::move(pending));
        return true;
    } catch (...) {  // NOLINT: no memory for the queue: end at once
        return false;
    }
}

}  // namespace

void destroyElements(std::vector<Variant>& elements) noexcept {
    if (elements.empty()) return;
    if (current != nullptr) {
        if (queued(Pending{nullptr, std::move(elements)})) return;
        elements.clear();
        return;
    }
    drain([&elements] { elements.clear(); });
}

void endNow(const Dispatch& object) noexcept { object.lastReferenceGone(); }

}  // namespace release_queue

void Dispatch::endOf(const Dispatch& object) noexcept {
    using namespace release_queue;
    if (current != nullptr) {
        if (!queued(Pending{&object, {}})) endNow(object);
        return;
    }
    drain([&object] { endNow(object); });
}

FreshReleases::FreshReleases() noexcept : outer_(std::exchange(release_queue::current, nullptr)) {}

FreshReleases::~FreshReleases() { release_queue::current = outer_; }

}  // namespace qm::automation
