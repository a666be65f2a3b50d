#pragma once
// What the codecs of the domain values share. Each codec is a struct of this
// namespace with the seven operations of the framework's codec protocol
// (opf/property_codec.h); the source file that defines it hands it to the
// framework as value_codec<record> and instantiates the value class there.

#include <cstdint>
#include <string>

#include "opf/property_codec.h"
#include "values/value_text.h"

namespace nbx::values {

using opf::detail::read_target;

// The XML form of the values stored as their text: one text node, written
// only when the text is not empty. It is read back strictly
// (Codec::read_xml_text, the text as the writer writes it): a file whose
// text is no value of the type is damaged, refused with the place and
// Codec::xml_text_form saying what the text should be, never read as a
// default.
template <class Codec, class Record>
struct xml_as_text {
    static void write_xml(const Record& v, opf::xml_element* element, std::uint32_t) {
        std::string text;
        Codec::to_text(v, text);
        write_text_element(element, text);
    }
    static bool read_xml(Record& v, const opf::xml_element* element, std::uint32_t, read_target) {
        const std::string text = element_text(element);
        Record read_value = v;
        if (!Codec::read_xml_text(read_value, text)) return note_damaged_text(element, text, Codec::xml_text_form);
        v = read_value;
        return true;
    }
};

}  // namespace nbx::values
