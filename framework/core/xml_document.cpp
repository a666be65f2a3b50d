#include "opf/xml_document.h"

#include <stdexcept>
#include <utility>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace opf {
namespace {

xercesc::DOMImplementation* ls_implementation() {
    ensure_xml_platform();
    static const char16_t features[] = u"LS";
    return xercesc::DOMImplementationRegistry::getDOMImplementation(features);
}

// Keeps the first error the parser reports, with its position, and stops the
// parse there.
class first_error_handler final : public xercesc::DOMErrorHandler {
public:
    bool handleError(const xercesc::DOMError& error) override {
        if (error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_WARNING) return true;
        if (message_.empty()) {
            const xercesc::DOMLocator* where = error.getLocation();
            if (where != nullptr)
                message_ = "line " + std::to_string(where->getLineNumber()) + ", column " +
                           std::to_string(where->getColumnNumber()) + ": ";
            message_ += from_xml_string(error.getMessage());
        }
        return false;
    }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

template <class Release>
struct releaser {
    void operator()(Release* p) const {
        if (p != nullptr) p->release();
    }
};
template <class T>
using released_ptr = std::unique_ptr<T, releaser<T>>;

}  // namespace

xml_document::xml_document() = default;

xml_document::xml_document(xml_document&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}

xml_document& xml_document::operator=(xml_document&& other) noexcept {
    if (this != &other) {
        if (doc_ != nullptr) doc_->release();
        doc_ = std::exchange(other.doc_, nullptr);
    }
    return *this;
}

xml_document::~xml_document() {
    if (doc_ != nullptr) doc_->release();
}

xml_element* xml_document::root() const { return doc_ == nullptr ? nullptr : doc_->getDocumentElement(); }

xml_document xml_document::create(std::string_view root_name) {
    const std::u16string name = to_xml_string(root_name);
    return xml_document(ls_implementation()->createDocument(nullptr, name.c_str(), nullptr));
}

// Model files and pasted XML come from outside: the parser neither validates
// nor fetches anything (no external DTD, no external entities), and the
// security manager bounds entity expansion. Nothing escapes as an exception.
xml_document xml_document::parse(std::string_view text, std::string& error) {
    error.clear();
    try {
        // Declared before the parser, which keeps pointers to them.
        first_error_handler errors;
        xercesc::SecurityManager limits;
        released_ptr<xercesc::DOMLSParser> parser(
            ls_implementation()->createLSParser(xercesc::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
        xercesc::DOMConfiguration* config = parser->getDomConfig();
        config->setParameter(xercesc::XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(&errors));
        config->setParameter(xercesc::XMLUni::fgDOMValidate, false);
        config->setParameter(xercesc::XMLUni::fgDOMValidateIfSchema, false);
        config->setParameter(xercesc::XMLUni::fgDOMNamespaces, false);
        config->setParameter(xercesc::XMLUni::fgDOMDatatypeNormalization, false);
        config->setParameter(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        config->setParameter(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        config->setParameter(xercesc::XMLUni::fgXercesSecurityManager, &limits);
        config->setParameter(xercesc::XMLUni::fgXercesUserAdoptsDOMDocument, true);

        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          "text", false);
        xercesc::Wrapper4InputSource input(&source, false);
        xml_document parsed(parser->parse(&input));
        if (!errors.message().empty()) {
            error = errors.message();
            return {};
        }
        if (!parsed || parsed.root() == nullptr) {
            error = "no document element";
            return {};
        }
        return parsed;
    } catch (const xercesc::XMLException& e) {
        error = from_xml_string(e.getMessage());
    } catch (const xercesc::DOMException& e) {
        error = from_xml_string(e.getMessage());
    } catch (const xercesc::OutOfMemoryException&) {
        error = "out of memory";
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown XML parser error";
    }
    if (error.empty()) error = "unknown XML parser error";
    return {};
}

namespace {

bool allowed_in_xml(char16_t c) {
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == 0x9 || c == 0xA || c == 0xD;
}

// XML 1.0 has no form at all for most control characters or half surrogate
// pairs; each becomes U+FFFD so that the rest of the text survives.
bool repair_text(std::u16string& text) {
    bool changed = false;
    const auto is_high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto is_low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (is_high(c) && i + 1 < text.size() && is_low(text[i + 1])) {
            ++i;
            continue;
        }
        if (is_high(c) || is_low(c) || !allowed_in_xml(c)) {
            text[i] = u'\uFFFD';
            changed = true;
        }
    }
    return changed;
}

void repair_node(xercesc::DOMNode* node) {
    switch (node->getNodeType()) {
    case xercesc::DOMNode::TEXT_NODE:
    case xercesc::DOMNode::CDATA_SECTION_NODE:
    case xercesc::DOMNode::COMMENT_NODE:
    case xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE: {
        std::u16string text(node->getNodeValue());
        if (repair_text(text)) node->setNodeValue(text.c_str());
        break;
    }
    case xercesc::DOMNode::ELEMENT_NODE: {
        xercesc::DOMNamedNodeMap* attributes = node->getAttributes();
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            xercesc::DOMNode* attribute = attributes->item(i);
            std::u16string value(attribute->getNodeValue());
            if (repair_text(value)) attribute->setNodeValue(value.c_str());
        }
        break;
    }
    default:
        break;
    }
}

// Walks the whole tree in document order without recursion, so that a deep
// tree cannot exhaust the stack.
void repair_tree(xercesc::DOMNode* root) {
    xercesc::DOMNode* node = root;
    while (node != nullptr) {
        repair_node(node);
        if (node->getFirstChild() != nullptr) {
            node = node->getFirstChild();
            continue;
        }
        while (node != root && node->getNextSibling() == nullptr) node = node->getParentNode();
        node = node == root ? nullptr : node->getNextSibling();
    }
}

bool try_serialize(xercesc::DOMNode* doc, bool crlf, std::string& out) {
    try {
        released_ptr<xercesc::DOMLSSerializer> serializer(ls_implementation()->createLSSerializer());
        xercesc::DOMConfiguration* config = serializer->getDomConfig();
        config->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        // Without this the pretty printer adds an empty line around nested elements.
        config->setParameter(xercesc::XMLUni::fgDOMWRTXercesPrettyPrint, false);
        config->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, true);
        serializer->setNewLine(crlf ? u"\r\n" : u"\n");

        xercesc::MemBufFormatTarget target;
        released_ptr<xercesc::DOMLSOutput> output(ls_implementation()->createLSOutput());
        output->setEncoding(u"UTF-8");
        output->setByteStream(&target);
        if (!serializer->write(doc, output.get())) return false;
        out.assign(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
        return true;
    } catch (const xercesc::DOMLSException&) {
    } catch (const xercesc::DOMException&) {
    } catch (const xercesc::XMLException&) {
    }
    return false;
}

}  // namespace

std::string xml_document::serialize(bool crlf) const {
    if (doc_ == nullptr) return {};
    std::string text;
    if (try_serialize(doc_, crlf, text)) return text;
    // Text that XML cannot hold: write a repaired copy rather than nothing,
    // leaving the caller's document as it is.
    released_ptr<xercesc::DOMNode> copy(doc_->cloneNode(true));
    repair_tree(copy.get());
    if (try_serialize(copy.get(), crlf, text)) return text;
    throw std::runtime_error("The XML document could not be written.");
}

}  // namespace opf
