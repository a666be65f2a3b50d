#pragma once
// Owning wrapper of a DOM document with parsing from and serialising to text.

#include <memory>
#include <string>
#include <string_view>

#include "opf/xml.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace opf {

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
    static xml_document parse(std::string_view text, std::string& error);

    xml_document();
    xml_document(xml_document&&) noexcept;
    xml_document& operator=(xml_document&&) noexcept;
    ~xml_document();

    explicit operator bool() const { return doc_ != nullptr; }
    xercesc::DOMDocument* document() const { return doc_; }
    xml_element* root() const;

    // UTF-8 text with an XML declaration, indented; line ends are CR LF
    // when `crlf` is true, LF otherwise. Characters XML 1.0 cannot hold
    // (most control characters, half surrogate pairs) are written as U+FFFD;
    // the document itself is left as it is. An empty document gives "".
    std::string serialize(bool crlf = true) const;

private:
    explicit xml_document(xercesc::DOMDocument* doc) : doc_(doc) {}
    xercesc::DOMDocument* doc_ = nullptr;
};

}  // namespace opf
