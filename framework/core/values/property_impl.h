#pragma once
// Private to the library: what the source files of the framework's value
// families share besides the public codec protocol (opf/property_codec.h).
// Each family file defines value_codec<T> for its types, then instantiates
// property<T> explicitly. A codec is defined in exactly one source file, the
// one that instantiates its class.

#include <string>
#include <string_view>

#include "opf/property_codec.h"

namespace opf::detail {

// The text of an element as the scalar values read it: the value of its
// first child, empty when it has none.
inline std::string element_text(const xml_element* element) {
    std::string text;
    if (element != nullptr && !get_xml_text(element, text, false)) text.clear();
    return text;
}

}  // namespace opf::detail
