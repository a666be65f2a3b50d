#pragma once
// Typed property values. Every property of a model object, every meta
// attribute value and every old and new value carried by a change message is
// an abstract_property. Each value has three external forms besides equality:
// a text form (display, scripts, editing), an XML form (the content of a
// property's "value" element) and a binary form (the bytes that follow a
// property's datatype code in binary records).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "opf/guid.h"
#include "opf/xml.h"

namespace opf {

class object;
class model;
class abstract_property;
class binary_input;
class binary_output;

// Left behind by reading a reference value: the reference is set once the
// whole object tree has been read and the target can be found by id.
// A large file leaves millions: the id and the flag share the last eight
// bytes, and the list grows in chunks rather than by copying itself into
// ever larger blocks (which touched three times the memory it ends with).
struct reference_fixup {
    abstract_property* value = nullptr;  // the reference value to set
    object* owner = nullptr;             // the object holding the property
    std::uint32_t target_id = 0;
    bool from_message = false;  // made while reading a message record
};
using fixup_list = std::deque<reference_fixup>;

template <class T>
class property;

class abstract_property {
public:
    abstract_property() = default;
    abstract_property(const abstract_property&) = default;
    abstract_property& operator=(const abstract_property&) = default;
    virtual ~abstract_property() = default;

    // Values come from the framework's pool of small blocks rather than one
    // heap allocation each: a model holds millions of them. Every way of
    // making and deleting a value (new, delete, smart pointers, placement
    // new) works as for any class.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void* operator new(std::size_t size, void* where) noexcept {
        (void)size;
        return where;
    }
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept;
    static void operator delete(void* p, void* where) noexcept {
        (void)p;
        (void)where;
    }

    // A new value of the same class with an equal value; the caller owns it.
    virtual abstract_property* clone() const = 0;
    // `other` is of the same class (only vectors check); null is never equal.
    virtual bool equals(const abstract_property* other) const = 0;
    // For vectors: for each listed element (pointer identity), take it out of
    // its place, then append it (also when it was not found). Scalars: nothing.
    // The listed pointers end up owned by this vector: the caller takes them
    // out of the list (remove_at) without deleting them.
    virtual void move_elements_to_end(const abstract_property& list) { (void)list; }

    std::string as_string() const {
        std::string s;
        to_string(s);
        return s;
    }
    // Replaces the content of `out` with the text form; a Model Id appends
    // its text to what `out` already holds.
    virtual void to_string(std::string& out) const = 0;
    // A reference value cannot find an object without a model: it becomes
    // none. Use the two-argument form to read a reference from text.
    virtual void from_string(const std::string& text) = 0;
    // As from_string; a reference value resolves its object id in `context`.
    virtual void from_string(const std::string& text, const model& context) {
        (void)context;
        from_string(text);
    }

    virtual void write_xml(xml_element* element, std::uint32_t property_id) const = 0;
    // Answers false when the element holds something that cannot be read
    // (an unknown datatype code inside a vector).
    virtual bool read_xml(const xml_element* element, std::uint32_t property_id, fixup_list& fixups, object* owner) = 0;

    virtual void write(binary_output& out) const = 0;
    // True for the value classes that can point at objects (references and
    // vectors), so that the hot paths skip every other value cheaply.
    virtual bool may_reference_objects() const { return false; }
    // This value as an object reference, null for every other value: asked
    // of every value a file reads, where a run-time cast cost more than the
    // rest of linking it.
    virtual const property<object*>* as_reference() const { return nullptr; }
    // Answers false when the input ends early or holds an unknown datatype
    // code; the input is then marked failed and the value is unusable.
    virtual bool read(binary_input& in, fixup_list* fixups, object* owner) = 0;
};

using property_ptr = std::unique_ptr<abstract_property>;

// The 32-bit "Long" datatype is kept apart from the 32-bit "Integer" as its
// own value class, as files and the datatype registry tell them apart.
struct long_int {
    std::int32_t v = 0;
    constexpr long_int() = default;
    constexpr long_int(std::int32_t x) : v(x) {}  // NOLINT: implicit on purpose
    constexpr operator std::int32_t() const { return v; }
};

using id_map = std::multimap<std::uint32_t, std::uint32_t>;

// Scalar values. The framework's T are: bool, std::int16_t, std::int32_t,
// long_int, std::uint32_t (meta attribute "Property Class"), std::string,
// double, object*, std::int64_t, guid, id_map. Other libraries add value
// types of their own through opf/property_codec.h.
template <class T>
class property final : public abstract_property {
public:
    using value_type = T;

    property() : value_() {}
    explicit property(T v) : value_(std::move(v)) {}

    const T& value() const { return value_; }
    T& value() { return value_; }
    void set_value(T v) { value_ = std::move(v); }

    abstract_property* clone() const override { return new property(value_); }
    bool equals(const abstract_property* other) const override;
    void to_string(std::string& out) const override;
    void from_string(const std::string& text) override;
    void from_string(const std::string& text, const model& context) override;
    void write_xml(xml_element* element, std::uint32_t property_id) const override;
    bool read_xml(const xml_element* element, std::uint32_t property_id, fixup_list& fixups, object* owner) override;
    void write(binary_output& out) const override;
    bool read(binary_input& in, fixup_list* fixups, object* owner) override;
    bool may_reference_objects() const override { return std::is_same_v<T, object*>; }
    const property<object*>* as_reference() const override {
        if constexpr (std::is_same_v<T, object*>)
            return this;
        else
            return nullptr;
    }

private:
    T value_;
};

// An ordered list of element values of any datatype, owned by the vector.
class vector_property final : public abstract_property {
public:
    vector_property() = default;
    vector_property(const vector_property& other);
    vector_property& operator=(const vector_property& other);
    ~vector_property() override;

    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    // Null when the index is not below the size.
    abstract_property* element_at(std::size_t index) const;
    const std::vector<abstract_property*>& elements() const { return elements_; }

    void push_back(abstract_property* element);  // takes ownership
    // Before the element at `position`; the size appends; beyond: false.
    bool insert_at(std::size_t position, abstract_property* element);
    // Replaces the pointer; the caller deals with the old one.
    bool set_at(std::size_t index, abstract_property* element);
    // Takes the pointer out without deleting it; the caller deals with it.
    bool remove_at(std::size_t index);
    // Moves an element; `to` counts after the removal. A `from` beyond the
    // end changes nothing and answers true; a `to` beyond the end after the
    // removal leaves the element where it was and answers false.
    bool move_element(std::size_t from, std::size_t to);
    // Deletes every element.
    void clear();

    abstract_property* clone() const override { return new vector_property(*this); }
    bool equals(const abstract_property* other) const override;
    void move_elements_to_end(const abstract_property& list) override;
    void to_string(std::string& out) const override;
    // "[text|code][text|code]...": parts that do not split into exactly two
    // pieces, or name an unregistered code, are skipped.
    void from_string(const std::string& text) override;
    void from_string(const std::string& text, const model& context) override;
    void write_xml(xml_element* element, std::uint32_t property_id) const override;
    bool read_xml(const xml_element* element, std::uint32_t property_id, fixup_list& fixups, object* owner) override;
    void write(binary_output& out) const override;
    bool read(binary_input& in, fixup_list* fixups, object* owner) override;
    bool may_reference_objects() const override { return true; }

private:
    void from_string_impl(const std::string& text, const model* context);
    std::vector<abstract_property*> elements_;
};

// The value as the value class V, null when it is of another class or null.
// Every value class is final, so this answers what a dynamic_cast answers, by
// one comparison of type ids rather than a search of the class's bases: values
// are compared, and vectors looked up, on every change.
template <class V>
const V* value_as(const abstract_property* value) {
    static_assert(std::is_final_v<V>, "only a final value class is known by its type id");
    return value != nullptr && typeid(*value) == typeid(V) ? static_cast<const V*>(value) : nullptr;
}
template <class V>
V* value_as(abstract_property* value) {
    return const_cast<V*>(value_as<V>(static_cast<const abstract_property*>(value)));
}

using bool_property = property<bool>;
using short_property = property<std::int16_t>;
using int_property = property<std::int32_t>;
using long_property = property<long_int>;
using uint_property = property<std::uint32_t>;
using string_property = property<std::string>;
using double_property = property<double>;
using reference_property = property<object*>;
using long_long_property = property<std::int64_t>;
using model_id_property = property<guid>;
using id_map_property = property<id_map>;

// The explicit instantiations live in the library.
extern template class property<bool>;
extern template class property<std::int16_t>;
extern template class property<std::int32_t>;
extern template class property<long_int>;
extern template class property<std::uint32_t>;
extern template class property<std::string>;
extern template class property<double>;
extern template class property<object*>;
extern template class property<std::int64_t>;
extern template class property<guid>;
extern template class property<id_map>;

// Datatype codes of the framework's own value classes.
namespace datatype {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t vector = 1;
inline constexpr std::uint32_t boolean = 2;
inline constexpr std::uint32_t short_int = 3;
inline constexpr std::uint32_t integer = 4;
inline constexpr std::uint32_t long_int = 5;
inline constexpr std::uint32_t string = 6;
inline constexpr std::uint32_t real = 7;
inline constexpr std::uint32_t object_reference = 8;
inline constexpr std::uint32_t long_long = 1001;
inline constexpr std::uint32_t model_id = 1002;
inline constexpr std::uint32_t id_map = 1003;
}  // namespace datatype

}  // namespace opf
