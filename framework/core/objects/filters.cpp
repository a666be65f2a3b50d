// The ready-made object filters. Remember the sense: true leaves the object
// out.

#include "opf/filters.h"

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/string_utils.h"

namespace opf {

namespace {

// A sub-filter that was never set keeps everything, as no filter at all does.
bool leaves_out(const filter* f, const object* o) { return f != nullptr && f->do_it(o); }

const meta_object* application_meta_object(std::uint32_t type) {
    return framework::instance().meta_model().meta_object(type);
}

// The object's type is the wanted one or, through `meta` (which may be null
// for a type the meta model does not know), derives from it at any depth.
bool type_matches(std::uint32_t object_type, std::uint32_t wanted, const meta_object* meta) {
    return object_type == wanted || (meta != nullptr && meta->is_base_of(object_type));
}

}  // namespace

bool or_filter::do_it(const object* o) const { return leaves_out(a_, o) || leaves_out(b_, o); }

bool and_filter::do_it(const object* o) const { return leaves_out(a_, o) && leaves_out(b_, o); }

bool not_filter::do_it(const object* o) const { return !leaves_out(a_, o); }

obj_filter_type::obj_filter_type(std::uint32_t type, bool include_derived)
    : type_(type),
      include_derived_(include_derived),
      meta_(include_derived ? application_meta_object(type) : nullptr) {}

bool obj_filter_type::do_it(const object* o) const {
    if (o == nullptr) return true;
    if (o->type() == type_) return false;
    return !(include_derived_ && type_matches(o->type(), type_, meta_));
}

obj_filter_types::obj_filter_types(std::vector<std::uint32_t> types, bool include_derived)
    : types_(std::move(types)), include_derived_(include_derived) {
    if (!include_derived_) return;
    metas_.reserve(types_.size());
    for (std::uint32_t type : types_) metas_.push_back(application_meta_object(type));
}

obj_filter_types::obj_filter_types(obj_filter_types&& other) noexcept
    : filter(other),
      types_(std::move(other.types_)),
      include_derived_(other.include_derived_),
      metas_(std::move(other.metas_)) {
    other.types_.clear();
    other.metas_.clear();
}

obj_filter_types& obj_filter_types::operator=(obj_filter_types&& other) noexcept {
    if (this != &other) {
        types_ = std::move(other.types_);
        metas_ = std::move(other.metas_);
        include_derived_ = other.include_derived_;
        other.types_.clear();
        other.metas_.clear();
    }
    return *this;
}

bool obj_filter_types::do_it(const object* o) const {
    if (o == nullptr) return true;
    const std::uint32_t type = o->type();
    if (!include_derived_) {
        for (std::uint32_t wanted : types_)
            if (wanted == type) return false;
        return true;
    }
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (type_matches(type, types_[i], metas_[i])) return false;
    return true;
}

obj_filter_name_and_type::obj_filter_name_and_type(obj_filter_name_and_type&& other) noexcept
    : filter(other), type_(other.type_), name_(std::move(other.name_)) {
    other.name_.clear();
}

obj_filter_name_and_type& obj_filter_name_and_type::operator=(obj_filter_name_and_type&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        name_ = std::move(other.name_);
        other.name_.clear();
    }
    return *this;
}

bool obj_filter_name_and_type::do_it(const object* o) const {
    if (o == nullptr || o->type() != type_) return true;
    return fast_unsafe_object_name(o) != name_;
}

obj_filter_name_and_type_no_case::obj_filter_name_and_type_no_case(obj_filter_name_and_type_no_case&& other) noexcept
    : filter(other), type_(other.type_), name_(std::move(other.name_)) {
    other.name_.clear();
}

obj_filter_name_and_type_no_case& obj_filter_name_and_type_no_case::operator=(
    obj_filter_name_and_type_no_case&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        name_ = std::move(other.name_);
        other.name_.clear();
    }
    return *this;
}

bool obj_filter_name_and_type_no_case::do_it(const object* o) const {
    if (o == nullptr || o->type() != type_) return true;
    return !equals_no_case(fast_unsafe_object_name(o), name_);
}

bool filter_type_and_obj::do_it(const object* o) const { return o == nullptr || o->type() != type_ || o == excluded_; }

}  // namespace opf
