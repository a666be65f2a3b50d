#pragma once
// An XML document: the tree of the framework's XML forms, with parsing from
// and serialising to text. The document owns every node of its tree; the
// nodes stay where they are when the document is moved and go with it.

#include <memory>
#include <string>
#include <string_view>

#include "opf/xml.h"

namespace opf {

struct xml_document_data;

// Where the white space between tags goes when a document is written.
// `indented`: every start tag on a line of its own, two spaces deeper per
// level (the XML library's pretty-printer wrote every model file that way
// before). `unindented`: every start tag on a line of its own, at the start
// of the line. `flat`: no white space between tags at all, one line end
// after the document element; model files are written so, since in a large
// model the indentation was a third of the file and the line ends another
// fifteenth. Readers skip white space between tags, so all three read the
// same.
enum class xml_layout { indented, unindented, flat };

class xml_document {
public:
    // A new document whose document element has the given tag name (an XML
    // name; the program's own tag names are).
    static xml_document create(std::string_view root_name);
    // Parses well-formed XML text (no validation, no external entities, no
    // DTD loading, bounded entity expansion). The encoding comes from a
    // byte-order mark or the declaration, UTF-8 when there is neither. On
    // failure answers an empty document and fills `error` with the parser's
    // message and position ("line L, column C: message"); never throws.
    //
    // The tree holds elements, their attributes, texts and CDATA sections;
    // comments, processing instructions and the document type are left out.
    // A text is one node however the parser delivered it (entities and
    // character references included). Text of white space alone is dropped
    // where it stands between child elements; an element whose only content
    // is text keeps that text exactly.
    static xml_document parse(std::string_view text, std::string& error);

    xml_document();
    xml_document(xml_document&&) noexcept;
    xml_document& operator=(xml_document&&) noexcept;
    ~xml_document();

    explicit operator bool() const { return data_ != nullptr; }
    // The document node, parent of the document element; null for an empty
    // document.
    xml_node* document_node() const;
    xml_element* root() const;

    // UTF-8 text with an XML declaration, in the layout asked for; line
    // ends are CR LF when `crlf` is true, LF otherwise. Characters XML 1.0
    // cannot hold (most control characters, U+FFFE, U+FFFF) are written as
    // U+FFFD; the document itself is left as it is. An empty document gives
    // "".
    std::string serialize(bool crlf = true, xml_layout layout = xml_layout::indented) const;

private:
    explicit xml_document(std::unique_ptr<xml_document_data> data);
    std::unique_ptr<xml_document_data> data_;
};

}  // namespace opf
