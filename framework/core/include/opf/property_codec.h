#pragma once
// How property<T> gives its value the forms of a property value. Every
// member of property<T> hands its work to value_codec<T>, which knows the
// text, XML and binary forms of T and when two values of T are equal.
//
// The framework defines the codecs of its own value types. A library that
// keeps values of a type of its own in property<T> does the same in the one
// source file that instantiates property<T>:
//
//     #include "opf/property_codec.h"
//     namespace opf::detail {
//     template <> struct value_codec<my_type> { ...the seven operations... };
//     }
//     template class opf::property<my_type>;
//
// and declares `extern template class opf::property<my_type>;` in its public
// header, so that no other file instantiates the class without the codec.
// The codec's operations:
//     static bool equal(const T&, const T&);
//     static void to_text(const T&, std::string& out);             // replaces or appends, as the type's form says
//     static void from_text(T&, std::string_view, const model*);
//     static void write_xml(const T&, xml_element*, std::uint32_t property_id);
//     static bool read_xml(T&, const xml_element*, std::uint32_t property_id, read_target);
//     static void write(const T&, binary_output&);
//     static bool read(T&, binary_input&, read_target);
// The readers answer false for input that cannot be read; a binary reader
// then marks the input failed.

#include <cstdint>
#include <string>

#include "opf/binary_io.h"
#include "opf/property.h"
#include "opf/xml.h"

namespace opf::detail {

// What a read needs besides the stream: the value being read (a reference
// value records a fixup pointing to itself), the fixups and the owner.
struct read_target {
    abstract_property* self;
    fixup_list* fixups;
    object* owner;
};

template <class T>
struct value_codec;

}  // namespace opf::detail

namespace opf {

template <class T>
bool property<T>::equals(const abstract_property* other) const {
    const auto* same = value_as<property<T>>(other);
    return same != nullptr && detail::value_codec<T>::equal(value_, same->value_);
}

template <class T>
void property<T>::to_string(std::string& out) const {
    detail::value_codec<T>::to_text(value_, out);
}

template <class T>
void property<T>::from_string(const std::string& text) {
    detail::value_codec<T>::from_text(value_, text, nullptr);
}

template <class T>
void property<T>::from_string(const std::string& text, const model& context) {
    detail::value_codec<T>::from_text(value_, text, &context);
}

template <class T>
void property<T>::write_xml(xml_element* element, std::uint32_t property_id) const {
    detail::value_codec<T>::write_xml(value_, element, property_id);
}

template <class T>
bool property<T>::read_xml(const xml_element* element, std::uint32_t property_id, fixup_list& fixups, object* owner) {
    return detail::value_codec<T>::read_xml(value_, element, property_id, detail::read_target{this, &fixups, owner});
}

template <class T>
void property<T>::write(binary_output& out) const {
    detail::value_codec<T>::write(value_, out);
}

template <class T>
bool property<T>::read(binary_input& in, fixup_list* fixups, object* owner) {
    return detail::value_codec<T>::read(value_, in, detail::read_target{this, fixups, owner});
}

}  // namespace opf
