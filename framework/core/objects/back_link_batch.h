#pragma once
// Back-links gathered while a file is resolved. Each object keeps the
// objects that reference and inherit from it in address order; a file read
// links hundreds of thousands of objects to a few (the column template, a
// display entry, a graphics template). While a batch lives on this thread a
// link is only noted on its target's list, without asking first whether it
// is there; the list takes its noted links in at once when it is next asked
// (back_link_list.h), and when the batch ends each list it touched drops its
// repeats once.

namespace opf {

class back_link_batch {
public:
    back_link_batch();
    ~back_link_batch();
    back_link_batch(const back_link_batch&) = delete;
    back_link_batch& operator=(const back_link_batch&) = delete;

private:
    // A batch opened inside another leaves the links to the outer one.
    bool outermost_;
};

}  // namespace opf
