#include "opf/xml.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>

#include "opf/base64.h"
#include "opf/number_text.h"
#include "opf/property.h"
#include "opf/xml_escape.h"

namespace opf {

// The XML library stays initialised until the process ends: documents are
// held by long-lived objects of this and other libraries, and there is no
// point after which none of them can be alive any more. Terminating it at
// exit would only free memory the system takes back anyway.
void ensure_xml_platform() {
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
}

namespace {

// One UTF-8 transcoder per thread: making one means a look-up by name in the
// transcoding service, too costly for every text node of a model file, and a
// transcoder is not meant to be shared between threads. Get it before
// constructing a TranscodeToStr or TranscodeFromStr: it initialises the
// library, whose memory manager is their default argument.
xercesc::XMLTranscoder& utf8_transcoder() {
    thread_local const std::unique_ptr<xercesc::XMLTranscoder> transcoder = [] {
        ensure_xml_platform();
        xercesc::XMLTransService::Codes result{};
        std::unique_ptr<xercesc::XMLTranscoder> made(
            xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor("UTF-8", result, 16 * 1024));
        if (!made) throw std::runtime_error("The XML library has no UTF-8 transcoder.");
        return made;
    }();
    return *transcoder;
}

bool is_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Names and numbers, the bulk of what passes here, are plain ASCII, which
// reads the same in UTF-8 and UTF-16 without a transcoder.
std::u16string widen_ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

const XMLCh* as_xml(const std::u16string& text) { return text.c_str(); }

xercesc::DOMDocument* owner_document(xml_node* node) {
    if (node->getNodeType() == xercesc::DOMNode::DOCUMENT_NODE)
        return static_cast<xercesc::DOMDocument*>(node);
    return node->getOwnerDocument();
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The transcoder turns half a surrogate pair into bytes that are not UTF-8
// (or merges it with the next character), so such halves are replaced with
// U+FFFD first. Answers whether anything was replaced.
bool replace_unpaired_surrogates(std::u16string& text) {
    bool replaced = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_high_surrogate(text[i]) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            ++i;
        } else if (is_high_surrogate(text[i]) || is_low_surrogate(text[i])) {
            text[i] = u'\uFFFD';
            replaced = true;
        }
    }
    return replaced;
}

// The node value of the element's first child: its text when that child is a
// text or CDATA node; null when there is no child or it has no value.
const XMLCh* first_child_text(const xml_element* element) {
    if (element == nullptr) return nullptr;
    const xml_node* child = element->getFirstChild();
    return child == nullptr ? nullptr : child->getNodeValue();
}

// Unsigned values are written as their decimal value, so a number up to
// 4294967295 reads back exactly; anything else reads as the signed 32-bit
// conversion does, so negative text keeps its bits.
std::uint32_t parse_uint32(std::string_view text) {
    const std::int32_t value = parse_int32_prefix(text);
    if (value != std::numeric_limits<std::int32_t>::max()) return static_cast<std::uint32_t>(value);
    const std::int64_t wide = parse_int64_prefix(text);
    if (wide >= std::numeric_limits<std::int32_t>::max() && wide <= std::numeric_limits<std::uint32_t>::max())
        return static_cast<std::uint32_t>(wide);
    return std::numeric_limits<std::uint32_t>::max();
}

}  // namespace

std::u16string to_xml_string(std::string_view utf8) {
    if (is_ascii(utf8)) return widen_ascii(utf8);
    try {
        xercesc::XMLTranscoder& transcoder = utf8_transcoder();
        xercesc::TranscodeFromStr wide(reinterpret_cast<const XMLByte*>(utf8.data()), utf8.size(), &transcoder);
        return std::u16string(wide.str(), wide.length());
    } catch (const xercesc::XMLException&) {
        // Not UTF-8 (text from some other source): each byte becomes the
        // character of the same number, so nothing is lost and the user sees
        // what was there.
        std::u16string latin1;
        latin1.reserve(utf8.size());
        for (const char c : utf8) latin1.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        return latin1;
    }
}

std::string from_xml_string(const XMLCh* text) {
    if (text == nullptr) return {};
    const std::u16string_view view(text);
    bool ascii = true;
    bool surrogates = false;
    for (const char16_t c : view) {
        ascii = ascii && c < 0x80;
        surrogates = surrogates || is_high_surrogate(c) || is_low_surrogate(c);
    }
    if (ascii) return std::string(view.begin(), view.end());
    std::u16string repaired;
    if (surrogates) {
        repaired.assign(view);
        if (replace_unpaired_surrogates(repaired)) text = repaired.c_str();
    }
    xercesc::XMLTranscoder& transcoder = utf8_transcoder();
    xercesc::TranscodeToStr narrow(text, view.size(), &transcoder);
    return std::string(reinterpret_cast<const char*>(narrow.str()), narrow.length());
}

xml_element* add_xml_elem(xml_node* node, std::string_view name) {
    if (node == nullptr) return nullptr;
    xml_element* element = owner_document(node)->createElement(as_xml(to_xml_string(name)));
    node->appendChild(element);
    return element;
}

void add_xml_att(xml_element* element, std::string_view name, std::int64_t value) {
    if (element == nullptr) return;
    element->setAttribute(as_xml(to_xml_string(name)), as_xml(widen_ascii(format_int(value))));
}

xml_element* add_xml_datatype(xml_node* node, std::uint32_t code) {
    xml_element* element = add_xml_elem(node, "datatype");
    if (element != nullptr)
        element->appendChild(
            owner_document(element)->createTextNode(as_xml(widen_ascii(format_uint(code)))));
    return element;
}

xercesc::DOMText* add_xml_text(xml_node* node, std::string_view text) {
    if (node == nullptr) return nullptr;
    xercesc::DOMText* text_node = owner_document(node)->createTextNode(as_xml(to_xml_string(text)));
    node->appendChild(text_node);
    return text_node;
}

xercesc::DOMText* add_xml_text(xml_node* node, std::int64_t value) {
    return add_xml_text(node, std::string_view(format_int(value)));
}

void add_xml_value(xml_node* node, const void* data, std::size_t size) {
    if (node == nullptr) return;
    std::string encoded;
    Base64::Encode(data, size, encoded);
    node->appendChild(owner_document(node)->createCDATASection(as_xml(widen_ascii(encoded))));
}

xml_element* add_xml_prop_value(xml_node* node, const abstract_property& value, std::uint32_t property_id) {
    xml_element* element = add_xml_elem(node, "value");
    if (element != nullptr) value.write_xml(element, property_id);
    return element;
}

xml_element* get_xml_elem(const xml_node* node, std::string_view name) {
    if (node == nullptr) return nullptr;
    const std::u16string wanted = to_xml_string(name);
    for (xml_node* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE && wanted == child->getNodeName())
            return static_cast<xml_element*>(child);
    }
    return nullptr;
}

void get_child_elems_by_name(const xml_node* node, std::string_view name, std::vector<xml_element*>& out) {
    if (node == nullptr) return;
    const std::u16string wanted = to_xml_string(name);
    for (xml_node* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE && wanted == child->getNodeName())
            out.push_back(static_cast<xml_element*>(child));
    }
}

bool get_xml_text(const xml_element* element, std::string& out, bool unescape) {
    const XMLCh* text = first_child_text(element);
    if (text == nullptr) return false;
    out = from_xml_string(text);
    if (unescape) reverse_process_xml_data(out);
    return true;
}

bool get_xml_text(const xml_element* element, std::uint32_t& out) {
    const XMLCh* text = first_child_text(element);
    if (text == nullptr) return false;
    out = parse_uint32(from_xml_string(text));
    return true;
}

bool get_xml_text_int(const xml_element* element, std::int32_t& out) {
    const XMLCh* text = first_child_text(element);
    if (text == nullptr) return false;
    out = parse_int32_prefix(from_xml_string(text));
    return true;
}

bool get_xml_text_bool(const xml_element* element, bool& out) {
    const XMLCh* text = first_child_text(element);
    if (text == nullptr) return false;
    out = parse_int32_prefix(from_xml_string(text)) > 0;
    return true;
}

bool get_xml_att(const xml_element* element, std::string_view name, std::uint32_t& out) {
    if (element == nullptr) return false;
    const XMLCh* text = element->getAttribute(as_xml(to_xml_string(name)));
    if (text == nullptr) return false;
    out = parse_uint32(from_xml_string(text));
    return true;
}

bool get_xml_att(const xml_element* element, std::string_view name, std::int32_t& out) {
    if (element == nullptr) return false;
    const XMLCh* text = element->getAttribute(as_xml(to_xml_string(name)));
    if (text == nullptr) return false;
    out = parse_int32_prefix(from_xml_string(text));
    return true;
}

bool get_xml_datatype(const xml_node* node, std::uint32_t& code) {
    return get_xml_text(get_xml_elem(node, "datatype"), code);
}

bool get_xml_value(const xml_element* element, std::string& bytes) {
    const XMLCh* text = first_child_text(element);
    if (text == nullptr) return false;
    // Base64 text is ASCII; any other character fails the decoding.
    const std::u16string_view wide(text);
    std::string narrow(wide.size(), '\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        narrow[i] = wide[i] < 0x80 ? static_cast<char>(wide[i]) : '\0';
    return Base64::Decode(narrow, bytes);
}

}  // namespace opf
