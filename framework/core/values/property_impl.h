#pragma once
// Private to the library: the member definitions of property<T>, shared by
// the source files of the value families. Each family file defines
// value_codec<T> for its types (text, XML, binary forms and equality), then
// includes this header and instantiates property<T> explicitly. A codec is
// defined in exactly one source file, the one that instantiates its class.

#include <string>
#include <string_view>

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

// The text of an element as the scalar values read it: the value of its
// first child, empty when it has none.
inline std::string element_text(const xml_element* element) {
    std::string text;
    if (element != nullptr && !get_xml_text(element, text, false)) text.clear();
    return text;
}

}  // namespace opf::detail

namespace opf {

template <class T>
bool property<T>::equals(const abstract_property* other) const {
    const auto* same = dynamic_cast<const property<T>*>(other);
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
