#pragma once
// Ready-made object filters and the adapters that turn a filter or a sorter
// into a copyable function object for the standard algorithms.
//
// A filter answers true for an object that is LEFT OUT and false for one that
// stays in. No filter owns what it points to: sub-filters and objects must
// outlive it. A null object is always left out by the type and name filters;
// a null sub-filter (a default-constructed combination that was never
// assigned) keeps every object, like a query given no filter at all.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "opf/filter.h"

namespace opf {

class meta_object;

// Leaves out what a or b leaves out; b is asked only when a keeps the object.
class or_filter : public filter {
public:
    or_filter() = default;
    or_filter(const filter* a, const filter* b) : a_(a), b_(b) {}
    bool do_it(const object* o) const override;

private:
    const filter* a_ = nullptr;
    const filter* b_ = nullptr;
};

// Leaves out only what both a and b leave out; b is not asked when a keeps
// the object.
class and_filter : public filter {
public:
    and_filter() = default;
    and_filter(const filter* a, const filter* b) : a_(a), b_(b) {}
    bool do_it(const object* o) const override;

private:
    const filter* a_ = nullptr;
    const filter* b_ = nullptr;
};

// Leaves out what a keeps and keeps what a leaves out.
class not_filter : public filter {
public:
    not_filter() = default;
    explicit not_filter(const filter* a) : a_(a) {}
    bool do_it(const object* o) const override;

private:
    const filter* a_ = nullptr;
};

// Keeps the objects of one meta type; with `include_derived` also those whose
// meta type has it as a base at any depth. The meta object is looked up once,
// here, in the application meta model; a type it does not know matches only
// objects of exactly that type.
class obj_filter_type : public filter {
public:
    obj_filter_type() = default;
    obj_filter_type(std::uint32_t type, bool include_derived);
    bool do_it(const object* o) const override;

    // Read by object children queries to select by type groups directly.
    std::uint32_t type() const { return type_; }
    bool include_derived() const { return include_derived_; }

private:
    std::uint32_t type_ = 0;
    bool include_derived_ = false;
    const meta_object* meta_ = nullptr;
};

// Keeps the objects of any of several meta types (with `include_derived`,
// also of types derived from them). An empty list leaves every object out.
class obj_filter_types : public filter {
public:
    obj_filter_types() = default;
    obj_filter_types(std::vector<std::uint32_t> types, bool include_derived);
    obj_filter_types(const obj_filter_types&) = default;
    obj_filter_types& operator=(const obj_filter_types&) = default;
    // Takes the lists over and leaves the source's empty.
    obj_filter_types(obj_filter_types&& other) noexcept;
    obj_filter_types& operator=(obj_filter_types&& other) noexcept;
    bool do_it(const object* o) const override;

    const std::vector<std::uint32_t>& types() const { return types_; }
    bool include_derived() const { return include_derived_; }

private:
    std::vector<std::uint32_t> types_;
    bool include_derived_ = false;
    // Parallel to types_ (filled only with include_derived): the meta object
    // of each type, null for a type the application meta model lacks.
    std::vector<const meta_object*> metas_;
};

// Keeps the objects of exactly one meta type whose name equals the given name
// byte for byte.
class obj_filter_name_and_type : public filter {
public:
    obj_filter_name_and_type(std::uint32_t type, std::string name) : type_(type), name_(std::move(name)) {}
    obj_filter_name_and_type(const obj_filter_name_and_type&) = default;
    obj_filter_name_and_type& operator=(const obj_filter_name_and_type&) = default;
    // Takes the name over and leaves the source's empty.
    obj_filter_name_and_type(obj_filter_name_and_type&& other) noexcept;
    obj_filter_name_and_type& operator=(obj_filter_name_and_type&& other) noexcept;
    bool do_it(const object* o) const override;

    std::uint32_t type() const { return type_; }
    const std::string& name() const { return name_; }

private:
    std::uint32_t type_ = 0;
    std::string name_;
};

// As obj_filter_name_and_type, with the names compared ignoring ASCII case.
class obj_filter_name_and_type_no_case : public filter {
public:
    obj_filter_name_and_type_no_case(std::uint32_t type, std::string name) : type_(type), name_(std::move(name)) {}
    obj_filter_name_and_type_no_case(const obj_filter_name_and_type_no_case&) = default;
    obj_filter_name_and_type_no_case& operator=(const obj_filter_name_and_type_no_case&) = default;
    // Takes the name over and leaves the source's empty.
    obj_filter_name_and_type_no_case(obj_filter_name_and_type_no_case&& other) noexcept;
    obj_filter_name_and_type_no_case& operator=(obj_filter_name_and_type_no_case&& other) noexcept;
    bool do_it(const object* o) const override;

    std::uint32_t type() const { return type_; }
    const std::string& name() const { return name_; }

private:
    std::uint32_t type_ = 0;
    std::string name_;
};

// Keeps the objects of exactly one meta type except one given object (its
// siblings of the same type, say, when checking a name for uniqueness).
class filter_type_and_obj : public filter {
public:
    filter_type_and_obj(std::uint32_t type, const object* excluded) : type_(type), excluded_(excluded) {}
    bool do_it(const object* o) const override;

private:
    std::uint32_t type_ = 0;
    const object* excluded_ = nullptr;
};

// Adapters for the standard algorithms (std::remove_if with object_filter,
// std::sort with object_sorter). Each holds a pointer to what it wraps, which
// must outlive it; copying copies the pointer.
class object_filter {
public:
    explicit object_filter(const filter& f) : filter_(&f) {}
    explicit object_filter(const filter* f) : filter_(f) {}
    bool operator()(const object* o) const { return filter_->do_it(o); }

private:
    const filter* filter_;
};

class object_sorter {
public:
    explicit object_sorter(const sorter& s) : sorter_(&s) {}
    explicit object_sorter(const sorter* s) : sorter_(s) {}
    bool operator()(const object* a, const object* b) const { return sorter_->do_it(a, b); }

private:
    const sorter* sorter_;
};

}  // namespace opf
