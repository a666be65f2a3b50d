// Parsing XML text straight into the framework's tree with the XML library's
// SAX2 reader: no intermediate DOM, no UTF-16 copy of the whole document.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
#include "xml/xml_stream.h"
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

// The terminated UTF-16 value as UTF-8. A short value of ASCII alone (the
// ids, numbers and codes that are nearly every attribute of a model file)
// is narrowed into `buffer` as it is measured, in one pass; any other is
// converted in `scratch`.
std::string_view utf8_of_value(const XMLCh* value, std::array<char, 32>& buffer, std::string& scratch) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const XMLCh c = value[i];
        if (c == 0) return {buffer.data(), i};
        if (c >= 0x80) break;
        buffer[i] = static_cast<char>(c);
    }
    scratch.clear();
    append_utf16_as_utf8(scratch, value, std::char_traits<char16_t>::length(value));
    return scratch;
}

bool is_white_space(std::u16string_view text) {
    for (const char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
    return true;
}

// The names of one document by their UTF-16 text: a model file uses a
// dozen names millions of times, and looking them up here spares turning
// each into UTF-8 and hashing it. Past the first few names it interns
// directly.
//
// The names of a file come in a pattern that repeats ("prop", "id",
// "datatype", "value", "prop", ...), so each entry remembers the entry asked
// for after it last time, and that one is tried first.
class name_cache {
public:
    const xml_name* get(xml_document_data& doc, const XMLCh* text) {
        if (last_ < entries_.size()) {
            const std::size_t expected = entries_[last_].next;
            if (expected < entries_.size() && matches(entries_[expected], doc, text)) return take(expected);
        }
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (matches(entries_[i], doc, text)) return take(i);
        const std::u16string_view name(text);
        scratch_.clear();
        append_utf16_as_utf8(scratch_, name.data(), name.size());
        const xml_name* made = xml_tree::intern(doc, scratch_);
        if (entries_.size() < max_entries) {
            entries_.push_back({&doc, std::u16string(name), made});
            return take(entries_.size() - 1);
        }
        return made;
    }

private:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    struct entry {
        xml_document_data* document;
        std::u16string text;
        const xml_name* name;
        std::size_t next = none;  // the entry asked for after this one last time
    };

    static bool matches(const entry& e, const xml_document_data& doc, const XMLCh* text) {
        return e.document == &doc && is_text(e.text, text);
    }

    const xml_name* take(std::size_t index) {
        if (last_ < entries_.size()) entries_[last_].next = index;
        last_ = index;
        return entries_[index].name;
    }

    // Whether the terminated text is `known`, without measuring it first:
    // most names differ in their first character.
    static bool is_text(std::u16string_view known, const XMLCh* text) {
        std::size_t i = 0;
        for (; i < known.size(); ++i)
            if (text[i] != known[i]) return false;
        return text[i] == 0;
    }

    static constexpr std::size_t max_entries = 32;
    std::vector<entry> entries_;
    std::size_t last_ = none;  // the entry found last
    std::string scratch_;
};

}  // namespace

// The tag of the element the reader has just started.
class xml_stream_tag_source {
public:
    xml_stream_tag_source(const XMLCh* qname, const xercesc::Attributes& attributes, name_cache& names,
                          std::string& scratch)
        : qname_(qname), attributes_(attributes), names_(names), scratch_(scratch) {}

    std::u16string_view name() const { return qname_; }
    bool has_attributes() const { return attributes_.getLength() != 0; }
    std::size_t attribute_count() const { return attributes_.getLength(); }
    std::u16string_view attribute_name(std::size_t index) const { return attributes_.getQName(index); }
    std::u16string_view attribute_value(std::size_t index) const { return attributes_.getValue(index); }

    std::u16string_view attribute(std::u16string_view name) const {
        for (XMLSize_t i = 0; i < attributes_.getLength(); ++i)
            if (is_name(attributes_.getQName(i), name)) return attributes_.getValue(i);
        return {};
    }

    bool has_attribute(std::u16string_view name) const {
        for (XMLSize_t i = 0; i < attributes_.getLength(); ++i)
            if (is_name(attributes_.getQName(i), name)) return true;
        return false;
    }

    xml_element* append_to(xml_node& parent) const {
        xml_document_data* doc = xml_tree::document_of(&parent);
        if (doc == nullptr) return nullptr;
        xml_element* element = xml_tree::append_element(parent, names_.get(*doc, qname_));
        if (element == nullptr) return nullptr;
        xml_attribute* last = nullptr;
        for (XMLSize_t i = 0; i < attributes_.getLength(); ++i) {
            const xml_name* attribute_name = names_.get(*doc, attributes_.getQName(i));
            std::array<char, 32> buffer;
            last = xml_tree::append_attribute(*element, last, attribute_name,
                                              utf8_of_value(attributes_.getValue(i), buffer, scratch_));
        }
        return element;
    }

private:
    // Whether the terminated name is `known`, without measuring it first:
    // the attributes asked for differ from the others in their first
    // character or their length.
    static bool is_name(const XMLCh* name, std::u16string_view known) {
        for (const char16_t c : known)
            if (*name++ != c) return false;
        return *name == 0;
    }

    const XMLCh* qname_;
    const xercesc::Attributes& attributes_;
    name_cache& names_;
    std::string& scratch_;
};

std::u16string_view xml_stream_tag::attribute(std::u16string_view name) const { return source_.attribute(name); }

bool xml_stream_tag::has_attribute(std::u16string_view name) const { return source_.has_attribute(name); }

std::size_t xml_stream_tag::attribute_count() const { return source_.attribute_count(); }

std::u16string_view xml_stream_tag::attribute_name(std::size_t index) const { return source_.attribute_name(index); }

std::u16string_view xml_stream_tag::attribute_value(std::size_t index) const { return source_.attribute_value(index); }

xml_element* xml_stream_tag::append_to(xml_element& parent) const { return source_.append_to(parent); }

namespace {

// Thrown through the reader when the stream's handler stops the parse.
struct parse_stopped {};

// Builds trees from the reader's events: the whole document, or (with a
// stream handler) the elements the handler asks for. Character data may
// come in any number of pieces (around entities, at buffer ends, even
// between the halves of a surrogate pair), so it is collected until the next
// tag and becomes one node.
class tree_builder final : public xercesc::DefaultHandler {
public:
    explicit tree_builder(xml_document_data& doc) : text_level_(1) { open_.push_back({doc.node, false}); }
    explicit tree_builder(xml_stream_handler& stream) : stream_(&stream), text_level_(0) {}

    const std::string& first_error() const { return error_; }
    bool saw_document_element() const { return saw_document_element_; }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        saw_document_element_ = true;
        if (skipping_ > 0) {
            ++skipping_;
            return;
        }
        const xml_stream_tag_source tag(qname, attributes, names_, scratch_);
        if (text_only_.parent != nullptr) build_text_element();
        if (open_.empty()) {
            start_streamed(tag);
            return;
        }
        flush_text(true);
        xml_element* element = tag.append_to(*open_.back().element);
        // The reader refuses a second document element before it gets here.
        if (element == nullptr) throw std::runtime_error("a second document element");
        open_.back().has_element_child = true;
        open_.push_back({element, false});
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        if (text_only_.parent != nullptr) {
            end_text_element();
            return;
        }
        if (open_.empty()) {
            stream_->end_element();
            return;
        }
        flush_text(false);
        xml_element* ended = open_.back().element;
        open_.pop_back();
        if (open_.empty()) stream_->end_built_element(*ended);
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (open_.size() > text_level_ || text_only_.parent != nullptr) pending_.append(chars, length);
    }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override { characters(chars, length); }

    void startCDATA() override {
        if (text_only_.parent != nullptr) build_text_element();
        flush_text(false);
        in_cdata_ = true;
    }
    void endCDATA() override {
        in_cdata_ = false;
        if (open_.size() > text_level_) append_characters(xml_node_type::cdata);
    }

    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& e) override { stop(e); }
    void fatalError(const xercesc::SAXParseException& e) override { stop(e); }

private:
    struct open_element {
        xml_element* element;
        bool has_element_child;
    };

    // An element outside every tree being built goes to the stream handler.
    void start_streamed(const xml_stream_tag_source& source) {
        pending_.clear();
        const std::u16string_view name = source.name();
        const xml_stream_handler::answer answer = stream_->start_element(xml_stream_tag(source, name));
        switch (answer.what) {
        case xml_stream_handler::action::descend: break;
        case xml_stream_handler::action::build: open_.push_back({answer.element, false}); break;
        case xml_stream_handler::action::text:
        case xml_stream_handler::action::text_alone:
            if (answer.what == xml_stream_handler::action::text && source.has_attributes()) {
                open_.push_back({source.append_to(*answer.element), false});
            } else {
                text_only_.parent = answer.element;
                text_only_.name = name;
            }
            break;
        case xml_stream_handler::action::skip: skipping_ = 1; break;
        case xml_stream_handler::action::stop: throw parse_stopped{};
        }
    }

    // An element whose text alone was asked for holds more than text: it
    // is built from here on as if it had been built from its start, with
    // the text gathered so far still pending.
    void build_text_element() {
        xml_element* parent = text_only_.parent;
        text_only_.parent = nullptr;
        xml_document_data* doc = xml_tree::document_of(parent);
        xml_element* element =
            doc != nullptr ? xml_tree::append_element(*parent, names_.get(*doc, text_only_.name.c_str())) : nullptr;
        if (element == nullptr) throw std::runtime_error("an element whose text was asked for has no place");
        open_.push_back({element, false});
    }

    // The end of an element that held nothing but text: the text, white
    // space alone included, is what its one text node would hold.
    void end_text_element() {
        text_only_.parent = nullptr;
        const bool has_text = !pending_.empty();
        scratch_.clear();
        append_utf16_as_utf8(scratch_, pending_.data(), pending_.size());
        pending_.clear();
        stream_->end_text_element(scratch_, has_text);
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

    xml_stream_handler* stream_ = nullptr;
    // Text is kept inside elements being built, deeper than this many open
    // elements (the document node of a whole document is the first).
    std::size_t text_level_;
    std::vector<open_element> open_;
    std::size_t skipping_ = 0;  // open elements inside a skipped one
    // The streamed element whose text alone is being taken: where it is
    // built if it holds more, and its name.
    struct {
        xml_element* parent = nullptr;
        std::u16string name;
    } text_only_;
    bool saw_document_element_ = false;
    std::u16string pending_;
    bool in_cdata_ = false;
    name_cache names_;
    std::string scratch_;
    std::string error_;
};

// Whether the text may be read as Latin-1 whatever it declares: every
// byte is ASCII other than NUL (so no byte-order mark, and no encoding of
// two or four bytes a character, whose ASCII characters hold NULs), and the
// declaration names no encoding or one that reads ASCII as ASCII. The
// reader's Latin-1 decoder widens each byte as it is, where its UTF-8
// decoder checks every byte for the start of a sequence; the text, line
// and column numbers included, reads the same.
bool reads_as_latin1(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    // Eight bytes at a time: any high bit, or any zero byte.
    constexpr std::uint64_t low_bits = 0x0101010101010101u;
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        if (((word | (word - low_bits)) & high_bits) != 0) return false;
    }
    for (; i < text.size(); ++i)
        if (bytes[i] == 0 || bytes[i] >= 0x80) return false;
    if (!text.starts_with("<?xml")) return true;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) return true;
    const std::size_t quote = declaration.find_first_of("\"'", name);
    if (quote == std::string_view::npos) return false;
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) return false;
    const std::string_view encoding = declaration.substr(quote + 1, end - quote - 1);
    const auto is = [&](std::string_view known) {
        return encoding.size() == known.size() &&
               std::equal(encoding.begin(), encoding.end(), known.begin(),
                          [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
    };
    return is("UTF-8") || is("US-ASCII") || is("ISO-8859-1");
}

// Whether the text declares no document type: its prolog (the part before
// the document element) holds no "<!DOCTYPE". Read byte by byte, so only
// for an encoding that writes the prolog's characters as ASCII bytes; a NUL
// (UTF-16 or UTF-32) or the end of the text before the document element
// answers no.
bool has_no_document_type(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        at = text.find_first_of(std::string_view("<\0", 2), at);
        if (at == std::string_view::npos || text[at] == '\0' || at + 1 >= text.size()) return false;
        const char next = text[at + 1];
        if (next == '?') {
            at = text.find("?>", at + 2);
        } else if (text.substr(at).starts_with("<!--")) {
            at = text.find("-->", at + 4);
        } else if (next == '!') {
            return false;
        } else {
            return true;
        }
        if (at == std::string_view::npos) return false;
    }
}

// Without `limits` the reader counts no entity expansions.
void configure(xercesc::SAX2XMLReader& reader, tree_builder& builder, xercesc::SecurityManager* limits) {
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader.setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    if (limits != nullptr) reader.setProperty(xercesc::XMLUni::fgXercesSecurityManager, limits);
    reader.setContentHandler(&builder);
    reader.setLexicalHandler(&builder);
    reader.setErrorHandler(&builder);
}

// Parses the text with the builder's handlers; false with the first error.
// Model files and pasted XML come from outside: the reader neither validates
// nor fetches anything (no external DTD, no external entities), and where
// the text declares a document type the security manager bounds entity
// expansion. Nothing but the stream handler's own exceptions escapes.
bool run_parse(std::string_view text, tree_builder& builder, std::string& error) {
    try {
        ensure_xml_platform();
        // Declared before the reader, which keeps a pointer to it.
        xercesc::SecurityManager limits;
        // The program's own documents declare no entities (the five
        // predefined ones and character references are not counted), so ten
        // thousand expansions is far above any real use; the parser's default
        // of fifty thousand only lets a hostile document cost more.
        limits.setEntityExpansionLimit(10000);
        const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        // A document without a document type has no declarations for the
        // reader to keep (entities, attribute defaults): the scanner that only
        // checks well-formedness reads it the same, without looking every
        // element and attribute up in a grammar. It would pass over a
        // document type's declarations, so a document with one keeps the
        // full scanner. No entity can be declared without a document type,
        // so there is nothing to bound; that scanner would count the
        // predefined entities (every escaped character of a model file's
        // texts) against the bound.
        const bool well_formed_only = has_no_document_type(text);
        if (well_formed_only)
            reader->setProperty(xercesc::XMLUni::fgXercesScannerName,
                                const_cast<XMLCh*>(xercesc::XMLUni::fgWFXMLScanner));
        configure(*reader, builder, well_formed_only ? nullptr : &limits);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "text", false);
        // The reader reads the caller's text where it is; by default it would
        // first copy the whole text, as much memory again as the file.
        source.setCopyBufToStream(false);
        if (reads_as_latin1(text)) source.setEncoding(xercesc::XMLUni::fgISO88591EncodingString);
        try {
            reader->parse(source);
        } catch (const xercesc::SAXParseException&) {}
        if (!builder.first_error().empty()) {
            error = builder.first_error();
            return false;
        }
        if (!builder.saw_document_element()) {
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
    }
    if (error.empty()) error = "unknown XML parser error";
    return false;
}

}  // namespace

bool parse_xml_tree(xml_document_data& doc, std::string_view text, std::string& error) {
    try {
        tree_builder builder(doc);
        return run_parse(text, builder, error);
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

xml_stream_outcome parse_xml_stream(std::string_view text, xml_stream_handler& handler, std::string& error) {
    tree_builder builder(handler);
    try {
        return run_parse(text, builder, error) ? xml_stream_outcome::parsed : xml_stream_outcome::not_well_formed;
    } catch (const parse_stopped&) {
        return xml_stream_outcome::stopped;
    }
}

}  // namespace opf
