// Parsing XML text straight into the framework's tree with the XML library's
// SAX2 reader: no intermediate DOM, no UTF-16 copy of the whole document.

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "opf/number_text.h"
#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {
namespace {

// The XML library stays initialised until the process ends: parsing may
// start from any of the long-lived objects of this and other libraries, and
// terminating it at exit would only free memory the system takes back anyway.
void ensure_xml_platform() {
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
}

std::string utf8_of(const XMLCh* text) {
    std::string out;
    if (text != nullptr) append_utf16_as_utf8(out, text, std::char_traits<char16_t>::length(text));
    return out;
}

bool is_white_space(std::u16string_view text) {
    for (const char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
    return true;
}

// Builds the tree from the reader's events. Character data may come in any
// number of pieces (around entities, at buffer ends, even between the halves
// of a surrogate pair), so it is collected until the next tag and becomes
// one node.
class tree_builder final : public xercesc::DefaultHandler {
public:
    explicit tree_builder(xml_document_data& doc) : doc_(doc) { open_.push_back({doc.node, false}); }

    const std::string& first_error() const { return error_; }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        flush_text(true);
        xml_element* element = xml_tree::append_element(*open_.back().element, name(qname));
        // The reader refuses a second document element before it gets here.
        if (element == nullptr) throw std::runtime_error("a second document element");
        open_.back().has_element_child = true;
        xml_attribute* last = nullptr;
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            const xml_name* attribute_name = name(attributes.getQName(i));
            const XMLCh* value = attributes.getValue(i);
            scratch_.clear();
            append_utf16_as_utf8(scratch_, value, std::char_traits<char16_t>::length(value));
            last = xml_tree::append_attribute(*element, last, attribute_name, scratch_);
        }
        open_.push_back({element, false});
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        flush_text(false);
        open_.pop_back();
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (open_.size() > 1) pending_.append(chars, length);
    }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override { characters(chars, length); }

    void startCDATA() override {
        flush_text(false);
        in_cdata_ = true;
    }
    void endCDATA() override {
        in_cdata_ = false;
        append_characters(xml_node_type::cdata);
    }

    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& e) override { stop(e); }
    void fatalError(const xercesc::SAXParseException& e) override { stop(e); }

private:
    struct open_element {
        xml_element* element;
        bool has_element_child;
    };

    const xml_name* name(const XMLCh* text) {
        scratch_.clear();
        append_utf16_as_utf8(scratch_, text, std::char_traits<char16_t>::length(text));
        return xml_tree::intern(doc_, scratch_);
    }

    // White space alone between child elements only lays the text out;
    // no reader reads it, and a model file has millions of such pieces.
    void flush_text(bool element_follows) {
        if (in_cdata_ || pending_.empty()) return;
        if ((element_follows || open_.back().has_element_child) && is_white_space(pending_)) {
            pending_.clear();
            return;
        }
        append_characters(xml_node_type::text);
    }

    void append_characters(xml_node_type type) {
        scratch_.clear();
        append_utf16_as_utf8(scratch_, pending_.data(), pending_.size());
        pending_.clear();
        xml_tree::append_characters(*open_.back().element, type, scratch_);
    }

    // Keeps the first error with its position and stops the parse there.
    [[noreturn]] void stop(const xercesc::SAXParseException& e) {
        if (error_.empty())
            error_ = "line " + format_uint(e.getLineNumber()) + ", column " + format_uint(e.getColumnNumber()) + ": " +
                     utf8_of(e.getMessage());
        throw e;
    }

    xml_document_data& doc_;
    std::vector<open_element> open_;
    std::u16string pending_;
    bool in_cdata_ = false;
    std::string scratch_;
    std::string error_;
};

void configure(xercesc::SAX2XMLReader& reader, tree_builder& builder, xercesc::SecurityManager& limits) {
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader.setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader.setProperty(xercesc::XMLUni::fgXercesSecurityManager, &limits);
    reader.setContentHandler(&builder);
    reader.setLexicalHandler(&builder);
    reader.setErrorHandler(&builder);
}

}  // namespace

// Model files and pasted XML come from outside: the reader neither validates
// nor fetches anything (no external DTD, no external entities), and the
// security manager bounds entity expansion. Nothing escapes as an exception.
bool parse_xml_tree(xml_document_data& doc, std::string_view text, std::string& error) {
    try {
        ensure_xml_platform();
        // Declared before the reader, which keeps pointers to them.
        tree_builder builder(doc);
        xercesc::SecurityManager limits;
        const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        configure(*reader, builder, limits);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "text", false);
        // The reader reads the caller's text where it is; by default it would
        // first copy the whole text, as much memory again as the file.
        source.setCopyBufToStream(false);
        try {
            reader->parse(source);
        } catch (const xercesc::SAXParseException&) {}
        if (!builder.first_error().empty()) {
            error = builder.first_error();
            return false;
        }
        if (doc.node->first_child() == nullptr) {
            error = "no document element";
            return false;
        }
        return true;
    } catch (const xercesc::XMLException& e) {
        error = utf8_of(e.getMessage());
    } catch (const xercesc::SAXException& e) {
        error = utf8_of(e.getMessage());
    } catch (const xercesc::OutOfMemoryException&) {
        error = "out of memory";
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown XML parser error";
    }
    if (error.empty()) error = "unknown XML parser error";
    return false;
}

}  // namespace opf
