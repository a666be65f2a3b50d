#pragma once
// Back-links gathered while a file is resolved. Each object keeps the
// objects that reference and inherit from it in address order; a file read
// links hundreds of thousands of objects to a few (the column template, a
// display entry, a graphics template), and putting each link in its place as
// it came moved the rest of the list each time. While a batch lives on this
// thread the links are only collected; when it ends they go into their lists
// in address order, each to its list's end.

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
