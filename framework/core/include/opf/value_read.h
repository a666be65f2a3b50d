#pragma once
// An object's effective property value, read in place.
//
// object::get_property hands out a copy of the value in a shared pointer;
// object::read_property (opf/object.h) looks at the stored value itself, so
// a read costs no allocation unless a read hook makes a new value. What a
// read returns is valid until the object, or an object it inherits from,
// changes: read, use, drop; never keep a value_ref across a change.
//
//     if (const std::string* name = table.read_property(id::name).as<std::string>()) ...
//     const bool logical = opf::value_of<bool>(column, id::logical_only);

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "opf/property.h"

namespace opf {

// One effective value: the object's stored value (not owned), or a value a
// read hook made for this read (owned). Empty when the object has none.
class value_ref {
public:
    value_ref() = default;
    explicit value_ref(const abstract_property* stored) : value_(stored) {}
    explicit value_ref(std::unique_ptr<abstract_property> made) : value_(made.get()), made_(std::move(made)) {}
    value_ref(value_ref&&) noexcept = default;
    value_ref& operator=(value_ref&&) noexcept = default;
    value_ref(const value_ref&) = delete;
    value_ref& operator=(const value_ref&) = delete;

    const abstract_property* get() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    const abstract_property& operator*() const { return *value_; }
    const abstract_property* operator->() const { return value_; }

    // The value as T (one of the value types of opf::property) when it is of
    // exactly that class; null otherwise.
    template <class T>
    const T* as() const {
        if (!value_ || typeid(*value_) != typeid(property<T>)) return nullptr;
        return &static_cast<const property<T>*>(value_)->value();
    }
    const vector_property* as_vector() const { return dynamic_cast<const vector_property*>(value_); }

    // A value the caller owns: the one made for this read when there is one,
    // else a copy of the stored value; null when empty. Leaves this empty.
    std::unique_ptr<abstract_property> take_copy() {
        std::unique_ptr<abstract_property> copy =
            made_ ? std::move(made_) : std::unique_ptr<abstract_property>(value_ ? value_->clone() : nullptr);
        value_ = nullptr;
        return copy;
    }

private:
    const abstract_property* value_ = nullptr;
    std::unique_ptr<abstract_property> made_;
};

}  // namespace opf
