#pragma once
// Letting go of a value without recursing once per link.
//
// The end of a container lets go of what it holds (a script object's fields,
// a dictionary's keys and items, an array's elements), and each of those may
// hold the last reference to another container: a linked list of 200,000
// script objects, or an array nested 200,000 deep, would end in 200,000
// nested destructors and overflow the stack. So while one end is under way
// on a thread, every end it causes waits in that thread's queue, and the end
// that came first works the queue off in a loop. The order is the one the
// recursion had (depth first, each container's contents in their own order),
// so what an end shows a script (a Class_Terminate) comes in the same order.

#include <vector>

namespace qm::automation {

class Variant;

namespace release_queue {

struct Queue;

// Destroys `elements` (an array's, as it goes), or leaves them to the end
// under way on this thread; `elements` is empty afterwards.
void destroyElements(std::vector<Variant>& elements) noexcept;

}  // namespace release_queue

// While one lives, the ends of this thread start afresh, as though none were
// under way: for code that runs inside an end and must see what it lets go
// end at once (a script's Class_Terminate, whose run the end of its object
// started). The ends waiting when it was made wait until it goes.
class FreshReleases {
public:
    FreshReleases() noexcept;
    ~FreshReleases();
    FreshReleases(const FreshReleases&) = delete;
    FreshReleases& operator=(const FreshReleases&) = delete;

private:
    release_queue::Queue* outer_;  // the ends that wait, kept aside
};

}  // namespace qm::automation
