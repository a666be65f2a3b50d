// Parsing XML text straight into the framework's tree with the XML library's
// SAX2 reader: no intermediate DOM, no UTF-16 copy of the whole document.

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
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
#include "xml/xml_faults.h"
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

// An attribute of a start tag: its name and value, each terminated.
struct tag_attribute {
    const XMLCh* name;
    const XMLCh* value;
};

// The tag of the element the reader has just started.
class xml_stream_tag_source {
public:
    xml_stream_tag_source(const XMLCh* qname, std::span<const tag_attribute> attributes, name_cache& names,
                          std::string& scratch)
        : qname_(qname), attributes_(attributes), names_(names), scratch_(scratch) {}

    std::u16string_view name() const { return qname_; }
    bool has_attributes() const { return !attributes_.empty(); }
    std::size_t attribute_count() const { return attributes_.size(); }
    std::u16string_view attribute_name(std::size_t index) const { return attributes_[index].name; }
    std::u16string_view attribute_value(std::size_t index) const { return attributes_[index].value; }

    std::u16string_view attribute(std::u16string_view name) const {
        for (const tag_attribute& a : attributes_)
            if (is_name(a.name, name)) return a.value;
        return {};
    }

    bool has_attribute(std::u16string_view name) const {
        for (const tag_attribute& a : attributes_)
            if (is_name(a.name, name)) return true;
        return false;
    }

    xml_element* append_to(xml_node& parent) const {
        xml_document_data* doc = xml_tree::document_of(&parent);
        if (doc == nullptr) return nullptr;
        xml_element* element = xml_tree::append_element(parent, names_.get(*doc, qname_));
        if (element == nullptr) return nullptr;
        xml_attribute* last = nullptr;
        for (const tag_attribute& a : attributes_) {
            const xml_name* attribute_name = names_.get(*doc, a.name);
            std::array<char, 32> buffer;
            last = xml_tree::append_attribute(*element, last, attribute_name, utf8_of_value(a.value, buffer, scratch_));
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
    std::span<const tag_attribute> attributes_;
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
// tag and becomes one node. The events come straight from the reader
// (direct_events) or as the reader recorded them on a thread of its own
// (event_recorder); both give the same calls in the same order.
class tree_builder final {
public:
    explicit tree_builder(xml_document_data& doc) : text_level_(1) { open_.push_back({doc.node, false}); }
    // A stream's builder counts the elements it meets, so that damage the
    // handler notes (xml_faults.h) knows where it stands.
    explicit tree_builder(xml_stream_handler& stream)
        : stream_(&stream), text_level_(0), faults_(xml_fault_scope::current()) {
        if (faults_ != nullptr) faults_->follow(&elements_started_);
    }
    tree_builder(const tree_builder&) = delete;
    tree_builder& operator=(const tree_builder&) = delete;
    ~tree_builder() {
        if (faults_ != nullptr) faults_->follow(nullptr);
    }

    const std::string& first_error() const { return error_; }
    bool saw_document_element() const { return saw_document_element_; }

    void start_element(const XMLCh* qname, std::span<const tag_attribute> attributes) {
        saw_document_element_ = true;
        ++elements_started_;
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

    void end_element() {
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

    void characters(const XMLCh* chars, std::size_t length) {
        if (open_.size() > text_level_ || text_only_.parent != nullptr) pending_.append(chars, length);
    }

    void start_cdata() {
        if (text_only_.parent != nullptr) build_text_element();
        flush_text(false);
        in_cdata_ = true;
    }
    void end_cdata() {
        in_cdata_ = false;
        if (open_.size() > text_level_) append_characters(xml_node_type::cdata);
    }

    // The reader found the text not well-formed: the first such report is
    // the parse's error.
    void fail(std::string_view reason) {
        if (error_.empty()) error_ = reason;
    }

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
    xml_fault_scope* faults_ = nullptr;
    std::size_t elements_started_ = 0;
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

// The reader's report of a text that is not well-formed, with its place.
std::string describe(const xercesc::SAXParseException& e) {
    return "line " + format_uint(e.getLineNumber()) + ", column " + format_uint(e.getColumnNumber()) + ": " +
           utf8_of(e.getMessage());
}

// The reader's events handed straight to the builder.
class direct_events final : public xercesc::DefaultHandler {
public:
    explicit direct_events(tree_builder& builder) : builder_(builder) {}

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        attributes_.clear();
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            attributes_.push_back({attributes.getQName(i), attributes.getValue(i)});
        builder_.start_element(qname, attributes_);
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { builder_.end_element(); }
    void characters(const XMLCh* const chars, const XMLSize_t length) override { builder_.characters(chars, length); }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override {
        builder_.characters(chars, length);
    }
    void startCDATA() override { builder_.start_cdata(); }
    void endCDATA() override { builder_.end_cdata(); }
    void warning(const xercesc::SAXParseException&) override {}
    // The first error stops the parse there.
    void error(const xercesc::SAXParseException& e) override { stop(e); }
    void fatalError(const xercesc::SAXParseException& e) override { stop(e); }

private:
    [[noreturn]] void stop(const xercesc::SAXParseException& e) {
        builder_.fail(describe(e));
        throw e;
    }

    tree_builder& builder_;
    std::vector<tag_attribute> attributes_;
};

// Without `limits` the reader counts no entity expansions.
void configure(xercesc::SAX2XMLReader& reader, xercesc::DefaultHandler& handler, xercesc::SecurityManager* limits) {
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader.setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    if (limits != nullptr) reader.setProperty(xercesc::XMLUni::fgXercesSecurityManager, limits);
    reader.setContentHandler(&handler);
    reader.setLexicalHandler(&handler);
    reader.setErrorHandler(&handler);
}

// Runs the reader over the text with the handler. Model files and pasted
// XML come from outside: the reader neither validates nor fetches anything
// (no external DTD, no external entities), and where the text declares a
// document type the security manager bounds entity expansion. The reason
// when the reader gave up other than by reporting an error to the handler
// (which ends the parse with the handler's exception); else empty. The
// handler's own exceptions pass through.
std::string read_with(std::string_view text, xercesc::DefaultHandler& handler) {
    std::string failure;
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
        configure(*reader, handler, well_formed_only ? nullptr : &limits);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "text", false);
        // The reader reads the caller's text where it is; by default it would
        // first copy the whole text, as much memory again as the file.
        source.setCopyBufToStream(false);
        if (reads_as_latin1(text)) source.setEncoding(xercesc::XMLUni::fgISO88591EncodingString);
        try {
            reader->parse(source);
        } catch (const xercesc::SAXParseException&) {}
        return failure;
    } catch (const xercesc::XMLException& e) {
        failure = utf8_of(e.getMessage());
    } catch (const xercesc::SAXException& e) {
        failure = utf8_of(e.getMessage());
    } catch (const xercesc::OutOfMemoryException&) {
        failure = "out of memory";
    }
    if (failure.empty()) failure = "unknown XML parser error";
    return failure;
}

// The outcome of a parse whose events the builder has taken: false with
// the first error.
bool conclude(const tree_builder& builder, const std::string& failure, std::string& error) {
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    if (!builder.first_error().empty()) {
        error = builder.first_error();
        return false;
    }
    if (!builder.saw_document_element()) {
        error = "no document element";
        return false;
    }
    return true;
}

bool run_parse(std::string_view text, tree_builder& builder, std::string& error) {
    direct_events events(builder);
    return conclude(builder, read_with(text, events), error);
}

// --- the reader on a thread of its own ---------------------------------------
//
// Reading a large model file is about half the reader's scanning and half
// making the objects. The reader runs on a thread of its own and records its
// events in chunks; the caller's thread takes them in order and hands them
// to the builder, so the objects are made on the caller's thread as before
// (the handler's code needs no locks) while the reader scans ahead.

// Characters the reader gave, one piece after another: the reader hands
// out names and values terminated, a few characters each, millions of them,
// so each is measured and copied in plain loops, with one check for room.
class recorded_text {
public:
    const XMLCh* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

    // Copies the terminated text, its terminator included; where it starts.
    std::size_t put_terminated(const XMLCh* text) {
        std::size_t length = 0;
        while (text[length] != 0) ++length;
        ++length;
        const std::size_t at = size_;
        if (capacity_ - size_ < length) grow(length);
        XMLCh* const into = data_.get() + size_;
        for (std::size_t i = 0; i < length; ++i) into[i] = text[i];
        size_ += length;
        return at;
    }

    std::size_t put(const XMLCh* text, std::size_t length) {
        const std::size_t at = size_;
        if (capacity_ - size_ < length) grow(length);
        std::copy_n(text, length, data_.get() + size_);
        size_ += length;
        return at;
    }

private:
    void grow(std::size_t at_least) {
        const std::size_t capacity = std::max({std::size_t{64 * 1024}, 2 * capacity_, size_ + at_least});
        auto data = std::make_unique_for_overwrite<XMLCh[]>(capacity);
        std::copy_n(data_.get(), size_, data.get());
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<XMLCh[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Events as the reader gave them: names, values and character data are
// copied into one text, each name and value terminated.
struct recorded_chunk {
    enum class kind : std::uint8_t { start, end, characters, start_cdata, end_cdata, failure };
    struct event {
        kind what;
        // start: the tag's name at `at`, `count` attributes from `first`;
        // characters: `count` characters at `at`; failure: the reason's index.
        std::uint32_t count = 0;
        std::size_t at = 0;
        std::size_t first = 0;
    };

    recorded_text text;
    std::vector<event> events;
    // Where each attribute's name and value stand in `text`, two a tag's
    // attribute.
    std::vector<std::size_t> attributes;
    std::vector<std::string> reasons;

    // Full enough to hand over: the reader and the builder take turns at
    // the lock about once a hundred kilobytes of text.
    bool full() const { return text.size() >= 32 * 1024 || events.size() >= 4096; }

    void clear() {
        text.clear();
        events.clear();
        attributes.clear();
        reasons.clear();
    }
};

// Thrown through the reader when the caller no longer takes its events.
struct parse_cancelled {};

// Full chunks from the reader to the caller, and used ones back. The
// reader waits while four full chunks are not taken yet, so a file is never
// held twice.
class chunk_channel {
public:
    chunk_channel() { spare_.reserve(capacity + 2); }

    // The reader hands over a full chunk and gets an empty one (none when
    // `want_another` is false). Throws parse_cancelled once the caller has
    // cancelled.
    std::unique_ptr<recorded_chunk> send(std::unique_ptr<recorded_chunk> full, bool want_another) {
        std::unique_ptr<recorded_chunk> next;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return cancelled_ || count_ < capacity; });
            if (cancelled_) throw parse_cancelled{};
            full_[(head_ + count_) % capacity] = std::move(full);
            ++count_;
            if (want_another && !spare_.empty()) {
                next = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        changed_.notify_all();
        if (want_another && next == nullptr) next = std::make_unique<recorded_chunk>();
        return next;
    }

    // The reader is done; `failure` as read_with gives it.
    void close(std::string failure) noexcept {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            failure_ = std::move(failure);
        }
        changed_.notify_all();
    }

    // The caller gives back the chunk it has taken (when it has one) and
    // waits for the next; none once the reader has closed and every chunk
    // is taken.
    std::unique_ptr<recorded_chunk> receive(std::unique_ptr<recorded_chunk> used) {
        if (used != nullptr) used->clear();
        std::unique_ptr<recorded_chunk> next;
        {
            std::unique_lock lock(mutex_);
            if (used != nullptr && spare_.size() < spare_.capacity()) spare_.push_back(std::move(used));
            changed_.wait(lock, [&] { return count_ != 0 || closed_; });
            if (count_ == 0) return nullptr;
            next = std::move(full_[head_]);
            head_ = (head_ + 1) % capacity;
            --count_;
        }
        changed_.notify_all();
        return next;
    }

    // The caller takes no more chunks: a reader waiting to hand one over,
    // or handing one over later, stops.
    void cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
    }

    // After receive gave none: why the reader gave up, or empty.
    const std::string& failure() const { return failure_; }

private:
    static constexpr std::size_t capacity = 4;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::array<std::unique_ptr<recorded_chunk>, capacity> full_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<recorded_chunk>> spare_;
    bool closed_ = false;
    bool cancelled_ = false;
    std::string failure_;
};

// Records the reader's events chunk by chunk and hands each full one over.
class event_recorder final : public xercesc::DefaultHandler {
public:
    explicit event_recorder(chunk_channel& channel) : channel_(channel), chunk_(std::make_unique<recorded_chunk>()) {}

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        recorded_chunk& c = *chunk_;
        const std::size_t first = c.attributes.size();
        const std::size_t at = c.text.put_terminated(qname);
        const XMLSize_t count = attributes.getLength();
        for (XMLSize_t i = 0; i < count; ++i) {
            c.attributes.push_back(c.text.put_terminated(attributes.getQName(i)));
            c.attributes.push_back(c.text.put_terminated(attributes.getValue(i)));
        }
        c.events.push_back({recorded_chunk::kind::start, static_cast<std::uint32_t>(count), at, first});
        hand_over_when_full();
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        chunk_->events.push_back({recorded_chunk::kind::end});
        hand_over_when_full();
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        // A run longer than a count holds (a text of gigabytes) is recorded
        // in pieces; the builder joins the pieces of a text in any case.
        for (XMLSize_t from = 0; from < length;) {
            const auto count = static_cast<std::uint32_t>(std::min<XMLSize_t>(length - from, UINT32_MAX));
            const std::size_t at = chunk_->text.put(chars + from, count);
            chunk_->events.push_back({recorded_chunk::kind::characters, count, at});
            from += count;
            hand_over_when_full();
        }
    }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override { characters(chars, length); }
    void startCDATA() override {
        chunk_->events.push_back({recorded_chunk::kind::start_cdata});
        hand_over_when_full();
    }
    void endCDATA() override {
        chunk_->events.push_back({recorded_chunk::kind::end_cdata});
        hand_over_when_full();
    }
    void warning(const xercesc::SAXParseException&) override {}
    // The first error stops the parse there, as with the direct events.
    void error(const xercesc::SAXParseException& e) override { stop(e); }
    void fatalError(const xercesc::SAXParseException& e) override { stop(e); }

    // Hands over what is recorded so far: the reader is done.
    void hand_over_last() { channel_.send(std::move(chunk_), false); }

private:
    void hand_over_when_full() {
        if (chunk_->full()) chunk_ = channel_.send(std::move(chunk_), true);
    }

    [[noreturn]] void stop(const xercesc::SAXParseException& e) {
        chunk_->reasons.push_back(describe(e));
        chunk_->events.push_back({recorded_chunk::kind::failure, 0, chunk_->reasons.size() - 1});
        throw e;
    }

    chunk_channel& channel_;
    std::unique_ptr<recorded_chunk> chunk_;
};

// The reader's thread: records the whole text, then closes the channel.
void record_events(std::string_view text, chunk_channel& channel) noexcept {
    std::string failure;
    try {
        event_recorder recorder(channel);
        failure = read_with(text, recorder);
        recorder.hand_over_last();
    } catch (const parse_cancelled&) {
    } catch (const std::bad_alloc&) {
        failure = "out of memory";
    } catch (...) {
        failure = "unknown XML parser error";
    }
    channel.close(std::move(failure));
}

// Hands the chunk's events to the builder as the reader gave them.
void replay(const recorded_chunk& chunk, tree_builder& builder, std::vector<tag_attribute>& attributes) {
    const XMLCh* const text = chunk.text.data();
    for (const recorded_chunk::event& e : chunk.events) {
        switch (e.what) {
        case recorded_chunk::kind::start:
            attributes.clear();
            for (std::size_t i = 0; i < e.count; ++i)
                attributes.push_back(
                    {text + chunk.attributes[e.first + 2 * i], text + chunk.attributes[e.first + 2 * i + 1]});
            builder.start_element(text + e.at, attributes);
            break;
        case recorded_chunk::kind::end: builder.end_element(); break;
        case recorded_chunk::kind::characters: builder.characters(text + e.at, e.count); break;
        case recorded_chunk::kind::start_cdata: builder.start_cdata(); break;
        case recorded_chunk::kind::end_cdata: builder.end_cdata(); break;
        case recorded_chunk::kind::failure: builder.fail(chunk.reasons[e.at]); break;
        }
    }
}

// The reader's thread while the caller takes its events; leaving cancels
// the reader and waits for it, also when the handler throws.
class reader_thread {
public:
    reader_thread(std::string_view text, chunk_channel& channel)
        : channel_(channel), thread_(record_events, text, std::ref(channel)) {}
    reader_thread(const reader_thread&) = delete;
    reader_thread& operator=(const reader_thread&) = delete;
    ~reader_thread() {
        channel_.cancel();
        thread_.join();
    }

private:
    chunk_channel& channel_;
    std::thread thread_;
};

bool run_parse_alongside(std::string_view text, tree_builder& builder, std::string& error) {
    ensure_xml_platform();
    chunk_channel channel;
    std::unique_ptr<reader_thread> reader;
    try {
        reader = std::make_unique<reader_thread>(text, channel);
    } catch (const std::system_error&) {
        // No thread to be had: the reader runs on this one.
        return run_parse(text, builder, error);
    }
    std::vector<tag_attribute> attributes;
    std::unique_ptr<recorded_chunk> chunk;
    while ((chunk = channel.receive(std::move(chunk))) != nullptr) replay(*chunk, builder, attributes);
    return conclude(builder, channel.failure(), error);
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
        const bool parsed = text.size() >= xml_stream_reader_thread_from ? run_parse_alongside(text, builder, error)
                                                                         : run_parse(text, builder, error);
        return parsed ? xml_stream_outcome::parsed : xml_stream_outcome::not_well_formed;
    } catch (const parse_stopped&) {
        return xml_stream_outcome::stopped;
    }
}

}  // namespace opf
