#pragma once
// Private to the library: parsing XML text as a stream of elements, for a
// reader that builds its objects as the text goes by instead of from a tree
// of the whole document. The reader sees each element as it starts and
// answers what to do with it: descend into it (its child elements come one
// by one, its text is ignored), build it whole as a tree under an element
// the reader gives (with the same nodes parse_xml_tree would make), take
// only its text, or skip it with everything inside.
//
// Taking the text spares making an element for each of the millions of
// small elements of a file that hold a text and nothing else: the reader
// gets the value the element's first child would have in the tree. An
// element that holds more than text (attributes, child elements, CDATA) is
// built as a tree instead, under the parent the reader gave, so the reader
// never loses what the tree would hold.
//
// Names of built elements are looked up in a small cache per document: a
// handler that gives back memory of a document (xml_arena::rewind) must keep
// the names made in it meanwhile, as xml_text_writer does.

#include <cstddef>
#include <string>
#include <string_view>

#include "opf/xml_node.h"

namespace opf {

struct xml_document_data;
class xml_stream_tag_source;

// An element as it starts: its name and attributes, valid during the call.
class xml_stream_tag {
public:
    xml_stream_tag(const xml_stream_tag_source& source, std::u16string_view name) : source_(source), name_(name) {}
    std::u16string_view name() const { return name_; }
    // The value of the attribute of that name; empty when it has none.
    std::u16string_view attribute(std::u16string_view name) const;
    bool has_attribute(std::u16string_view name) const;
    std::size_t attribute_count() const;
    // The attributes in the order of the tag (index below attribute_count):
    // a reader of several attributes looks at each name once.
    std::u16string_view attribute_name(std::size_t index) const;
    std::u16string_view attribute_value(std::size_t index) const;
    // A new last child of `parent` with this tag's name and attributes.
    xml_element* append_to(xml_element& parent) const;

private:
    const xml_stream_tag_source& source_;
    std::u16string_view name_;
};

class xml_stream_handler {
public:
    // text_alone takes the text as text does, also of an element with
    // attributes: the reader has taken those from the tag.
    enum class action { descend, build, text, text_alone, skip, stop };
    struct answer {
        action what;
        // For build: the element made with append_to, which takes the
        // content. For text: the parent the element is built under when it
        // holds more than text.
        xml_element* element = nullptr;
    };

    xml_stream_handler() = default;
    xml_stream_handler(const xml_stream_handler&) = delete;
    xml_stream_handler& operator=(const xml_stream_handler&) = delete;
    virtual ~xml_stream_handler() = default;

    // The document element and every child element of an element the
    // handler descended into. Stop ends the parse at once.
    virtual answer start_element(const xml_stream_tag& tag) = 0;
    // The end of an element the handler descended into.
    virtual void end_element() = 0;
    // The end of an element built as a tree: its content is complete.
    virtual void end_built_element(xml_element& element) = 0;
    // The end of an element whose text was taken: the text (UTF-8, valid
    // during the call) when the element holds any, as the value of the text
    // node that would be its first child; has_text false when the element
    // is empty.
    virtual void end_text_element(std::string_view text, bool has_text) = 0;
};

enum class xml_stream_outcome { parsed, stopped, not_well_formed };

// From this size on, parse_xml_stream scans the text on a thread of its own
// while the handler takes the elements on the caller's thread (a large
// model file is about half scanning, half making its objects). The handler
// sees the same calls in the same order either way, always on the caller's
// thread.
inline constexpr std::size_t xml_stream_reader_thread_from = std::size_t{1} << 20;

// Parses `text`, giving its elements to the handler. not_well_formed with
// the first error ("line L, column C: message", or "no document element")
// as parse_xml_tree gives it; the text is read in place, not copied, and the
// same limits hold. Exceptions the handler throws pass through (the
// reader's thread, if any, is stopped first).
xml_stream_outcome parse_xml_stream(std::string_view text, xml_stream_handler& handler, std::string& error);

}  // namespace opf
