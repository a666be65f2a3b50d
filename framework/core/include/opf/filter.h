#pragma once
// Object predicates and orders. A filter answers true for an object that is
// to be LEFT OUT and false for one that stays in; a sorter is a strict weak
// order (true when a comes before b).

namespace opf {

class object;

class filter {
public:
    filter() = default;
    filter(const filter&) = default;
    filter& operator=(const filter&) = default;
    virtual ~filter() = default;
    virtual bool do_it(const object* o) const = 0;
};

class sorter {
public:
    sorter() = default;
    sorter(const sorter&) = default;
    sorter& operator=(const sorter&) = default;
    virtual ~sorter() = default;
    virtual bool do_it(const object* a, const object* b) const = 0;
};

}  // namespace opf
