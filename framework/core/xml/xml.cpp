#include "opf/xml.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "opf/base64.h"
#include "opf/number_text.h"
#include "opf/property.h"
#include "opf/xml_escape.h"
#include "xml/xml_faults.h"
#include "xml/xml_numbers.h"
#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {
namespace {

// The value of the element's first child: its text when that child is a
// text or CDATA node; null when there is no child or it has no value. An
// element holding an element where its text belongs is damage: noted, and
// read as holding no text.
const xml_node* first_child_text(const xml_element* element) {
    if (element == nullptr || !holds_text_alone(element)) return nullptr;
    const xml_node* child = element->first_child();
    return child != nullptr && child->has_value() ? child : nullptr;
}

// A damaged text quoted in a reason, cut short: a hostile file may hold
// megabytes where a number belongs.
std::string quoted(std::string_view text) {
    constexpr std::size_t longest = 40;
    if (text.size() <= longest) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, longest)) + "...\"";
}

std::string range_text(std::int64_t least, std::int64_t most) {
    return "a whole number from " + format_int(least) + " to " + format_int(most);
}

// The text as a number of the range, or a note of the damage naming what
// held it.
bool read_number(const xml_element* at, std::string_view what, std::string_view text, std::int64_t least,
                 std::int64_t most, std::int64_t& out) {
    if (parse_whole_number(text, least, most, out)) return true;
    note_xml_fault(at, what.empty() ? quoted(text) + " is not " + range_text(least, most)
                                    : std::string(what) + " is " + quoted(text) + ", not " + range_text(least, most));
    return false;
}

std::string element_text_of(std::string_view element) {
    return "the text of the element \"" + std::string(element) + "\"";
}

std::string attribute_text(std::string_view name, std::string_view element) {
    return "the attribute \"" + std::string(name) + "\" of the element \"" + std::string(element) + "\"";
}

std::string text_of_element(const xml_element* element) { return element_text_of(element->name()); }

std::string attribute_of_element(const xml_element* element, std::string_view name) {
    return attribute_text(name, element->name());
}

constexpr std::int64_t uint32_most = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t int32_least = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_most = std::numeric_limits<std::int32_t>::max();

thread_local xml_fault_scope* open_fault_scope = nullptr;

// The child elements of `node` named `name`, handed to `found` in document
// order. Names are stored once per document, so the text of each distinct
// name is compared once in a row, not for every child; comparing texts
// spares hashing the name to find it among the document's names, which a
// reader looking up a few names on each of millions of small elements
// would do every time.
template <class Found>
void for_each_child_named(const xml_node* node, std::string_view name, Found found) {
    if (xml_tree::document_of(node) == nullptr) return;
    const xml_name* wanted = nullptr;
    const xml_name* other = nullptr;
    for (xml_node* child = node->first_child(); child != nullptr; child = child->next_sibling()) {
        if (!child->is_element()) continue;
        auto* element = static_cast<xml_element*>(child);
        const xml_name* child_name = xml_tree::name_of(*element);
        if (child_name != wanted) {
            if (child_name == other || child_name->text() != name) {
                other = child_name;
                continue;
            }
            wanted = child_name;
        }
        if (!found(element)) return;
    }
}

}  // namespace

xml_fault_scope::xml_fault_scope() : outer_(open_fault_scope) { open_fault_scope = this; }

xml_fault_scope::~xml_fault_scope() { open_fault_scope = outer_; }

xml_fault_scope* xml_fault_scope::current() { return open_fault_scope; }

void xml_fault_scope::note(const xml_element* at, std::string reason) {
    if (failed()) return;
    reason_ = reason.empty() ? std::string("a text is damaged") : std::move(reason);
    // A streamed element has no tree to be found in: its number counts.
    element_number_ = placed_number_ != 0 ? placed_number_ : elements_started();
    element_ = element_number_ != 0 ? nullptr : (placed_element_ != nullptr ? placed_element_ : at);
}

void xml_fault_scope::clear() {
    reason_.clear();
    element_ = nullptr;
    element_number_ = 0;
}

xml_fault_place::xml_fault_place(const xml_element* element) : scope_(open_fault_scope) {
    if (scope_ == nullptr) return;
    number_before_ = scope_->placed_number_;
    element_before_ = scope_->placed_element_;
    if (number_before_ == 0 && element_before_ == nullptr) scope_->placed_element_ = element;
}

xml_fault_place::xml_fault_place(std::size_t element_number) : scope_(open_fault_scope) {
    if (scope_ == nullptr) return;
    number_before_ = scope_->placed_number_;
    element_before_ = scope_->placed_element_;
    if (number_before_ == 0 && element_before_ == nullptr) scope_->placed_number_ = element_number;
}

xml_fault_place::~xml_fault_place() {
    if (scope_ == nullptr) return;
    scope_->placed_number_ = number_before_;
    scope_->placed_element_ = element_before_;
}

std::size_t xml_element_number(const xml_element& element) {
    const xml_element* top = xml_tree::document_of(element).node;
    // Depth first, in document order, without parent links.
    std::vector<const xml_node*> pending{top};
    std::size_t number = 0;
    while (!pending.empty()) {
        const xml_node* node = pending.back();
        pending.pop_back();
        if (node != top) {
            ++number;
            if (node == &element) return number;
        }
        const std::size_t first = pending.size();
        for (const xml_node* child = node->first_child(); child != nullptr; child = child->next_sibling())
            if (child->is_element()) pending.push_back(child);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
    return 0;
}

bool holds_text_alone(const xml_element* element, std::string_view child_name) {
    for (const xml_node* c = element->first_child(); c != nullptr; c = c->next_sibling()) {
        if (!c->is_element()) continue;
        if (!child_name.empty() && static_cast<const xml_element*>(c)->name() == child_name) continue;
        note_xml_fault(static_cast<const xml_element*>(c),
                       "the element \"" + std::string(element->name()) + "\" holds the element \"" +
                           std::string(static_cast<const xml_element*>(c)->name()) + "\" where its text belongs");
        return false;
    }
    return true;
}

void note_xml_fault(const xml_element* at, std::string reason) {
    if (open_fault_scope != nullptr) open_fault_scope->note(at, std::move(reason));
}

void note_xml_text_fault(const xml_element* element, std::string_view text, std::string_view expected) {
    if (open_fault_scope == nullptr) return;
    const std::string what = element != nullptr ? text_of_element(element) : std::string("the text");
    note_xml_fault(element, what + " is " + quoted(text) + ", not " + std::string(expected));
}

bool parse_xml_uint32(std::string_view text, std::uint32_t& out, const char* attribute, const char* element) {
    std::int64_t value = 0;
    if (!parse_whole_number(text, 0, uint32_most, value)) {
        const std::string what = attribute != nullptr ? attribute_text(attribute, element) : element_text_of(element);
        return read_number(nullptr, what, text, 0, uint32_most, value);
    }
    out = static_cast<std::uint32_t>(value);
    return true;
}

xml_element* add_xml_elem(xml_node* node, std::string_view name) {
    xml_document_data* doc = xml_tree::document_of(node);
    if (doc == nullptr) return nullptr;
    std::string scratch;
    return xml_tree::append_element(*node, xml_tree::intern(*doc, utf8_or_latin1(name, scratch)));
}

void add_xml_att(xml_element* element, std::string_view name, std::int64_t value) {
    if (element != nullptr) element->set_attribute(name, format_int(value));
}

xml_element* add_xml_datatype(xml_node* node, std::uint32_t code) {
    xml_element* element = add_xml_elem(node, "datatype");
    if (element != nullptr) xml_tree::append_characters(*element, xml_node_type::text, format_uint(code));
    return element;
}

xml_node* add_xml_text(xml_node* node, std::string_view text) {
    if (node == nullptr) return nullptr;
    std::string scratch;
    return xml_tree::append_characters(*node, xml_node_type::text, utf8_or_latin1(text, scratch));
}

xml_node* add_xml_text(xml_node* node, std::int64_t value) {
    if (node == nullptr) return nullptr;
    return xml_tree::append_characters(*node, xml_node_type::text, format_int(value));
}

void add_xml_value(xml_node* node, const void* data, std::size_t size) {
    if (node == nullptr) return;
    std::string encoded;
    Base64::Encode(data, size, encoded);
    xml_tree::append_characters(*node, xml_node_type::cdata, encoded);
}

xml_element* add_xml_prop_value(xml_node* node, const abstract_property& value, std::uint32_t property_id) {
    xml_element* element = add_xml_elem(node, "value");
    if (element != nullptr) value.write_xml(element, property_id);
    return element;
}

xml_element* get_xml_elem(const xml_node* node, std::string_view name) {
    xml_element* first = nullptr;
    for_each_child_named(node, name, [&first](xml_element* element) {
        first = element;
        return false;
    });
    return first;
}

void get_child_elems_by_name(const xml_node* node, std::string_view name, std::vector<xml_element*>& out) {
    for_each_child_named(node, name, [&out](xml_element* element) {
        out.push_back(element);
        return true;
    });
}

bool get_xml_text(const xml_element* element, std::string& out, bool unescape) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    out = text->value();
    if (unescape) reverse_process_xml_data(out);
    return true;
}

bool get_xml_number(const xml_element* element, std::int64_t least, std::int64_t most, std::int64_t& out) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    return read_number(element, text_of_element(element), text->value(), least, most, out);
}

bool get_xml_text(const xml_element* element, std::uint32_t& out) {
    std::int64_t value = 0;
    if (!get_xml_number(element, 0, uint32_most, value)) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool get_xml_text_int(const xml_element* element, std::int32_t& out) {
    std::int64_t value = 0;
    if (!get_xml_number(element, int32_least, int32_most, value)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool get_xml_text_int(const xml_element* element, std::int32_t& out, std::string_view child_name) {
    if (element == nullptr || !holds_text_alone(element, child_name)) return false;
    const xml_node* text = element->first_child();
    if (text == nullptr || !text->has_value()) return false;
    // Files laid out with a tag on each line put a line end between the
    // text and the child element.
    std::string_view number = text->value();
    while (!number.empty() &&
           (number.back() == ' ' || number.back() == '\t' || number.back() == '\n' || number.back() == '\r'))
        number.remove_suffix(1);
    std::int64_t value = 0;
    if (!read_number(element, text_of_element(element), number, int32_least, int32_most, value)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool get_xml_text_bool(const xml_element* element, bool& out) {
    std::int64_t value = 0;
    if (!get_xml_number(element, 0, 1, value)) return false;
    out = value > 0;
    return true;
}

bool get_xml_att_number(const xml_element* element, std::string_view name, std::int64_t least, std::int64_t most,
                        std::int64_t& out) {
    if (element == nullptr) return false;
    if (!element->has_attribute(name)) {
        out = 0;
        return true;
    }
    return read_number(element, attribute_of_element(element, name), element->attribute(name), least, most, out);
}

bool get_xml_att(const xml_element* element, std::string_view name, std::uint32_t& out) {
    std::int64_t value = 0;
    if (!get_xml_att_number(element, name, 0, uint32_most, value)) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool get_xml_att(const xml_element* element, std::string_view name, std::int32_t& out) {
    std::int64_t value = 0;
    if (!get_xml_att_number(element, name, int32_least, int32_most, value)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool get_xml_datatype(const xml_node* node, std::uint32_t& code) {
    return get_xml_text(get_xml_elem(node, "datatype"), code);
}

bool get_xml_value(const xml_element* element, std::string& bytes) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    // Base64 text is ASCII; any other character fails the decoding.
    return Base64::Decode(text->value(), bytes);
}

}  // namespace opf
