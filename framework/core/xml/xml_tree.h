#pragma once
// Private to the library: how a document keeps its tree. Nodes, attributes
// and names are carved out of the document's arena and are freed only with
// the whole arena, so nothing is freed node by node and no walk over a deep
// tree is needed to release it. Every node type is trivially destructible.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "opf/xml_document.h"
#include "opf/xml_node.h"
#include "xml/xml_arena.h"

namespace opf {

struct xml_document_data;

// A tag or attribute name, stored once per document; its characters follow
// the record. Elements find their document through their name.
struct xml_name {
    xml_document_data* document;
    std::size_t size;
    std::string_view text() const { return {reinterpret_cast<const char*>(this + 1), size}; }
};

// An attribute in an element's list, kept in the order set; its characters
// follow the record.
struct xml_attribute {
    xml_attribute* next;
    const xml_name* name;
    std::size_t size;
    std::string_view value() const { return {reinterpret_cast<const char*>(this + 1), size}; }
};

struct xml_document_data {
    xml_arena memory;
    // Keys view the characters of the names in the arena.
    std::unordered_map<std::string_view, const xml_name*> names;
    // Names found lately, by their first character and length: a document
    // is written with a few names over and over (each value's "v", "p" and
    // "t"), which are found here without hashing them.
    std::array<const xml_name*, 32> recent_names{};
    // The document node: an element record of kind document, parent of the
    // document element.
    xml_element* node = nullptr;
};

// The operations that make and change nodes; the node classes let no one
// else at their insides.
struct xml_tree {
    // A document with its document node and no document element yet.
    static std::unique_ptr<xml_document_data> new_document();

    // The document of an element or of the document node.
    static xml_document_data& document_of(const xml_element& element) { return *name_of(element)->document; }
    // The document of a node that can have children; null for texts.
    static xml_document_data* document_of(const xml_node* node);

    // The name stored for the text (which must be UTF-8), made on first use.
    static const xml_name* intern(xml_document_data& doc, std::string_view name);
    static const xml_name* name_of(const xml_element& element) {
        return reinterpret_cast<const xml_name*>(static_cast<std::uintptr_t>(element.packed_ & ~xml_node::flag_bits));
    }

    // Appends a new child after the existing children. The document node
    // takes one element and no text: null when it cannot take the child.
    static xml_element* append_element(xml_node& parent, const xml_name* name);
    static xml_node* append_characters(xml_node& parent, xml_node_type type, std::string_view utf8);

    // Appends an attribute after `last`, the one appended before (null for
    // the first of an element that has none), without looking for one of the
    // same name: the parser has already refused duplicates. Answers the new
    // attribute, the `last` of the next call.
    static xml_attribute* append_attribute(xml_element& element, xml_attribute* last, const xml_name* name,
                                           std::string_view utf8);
    static void set_attribute(xml_element& element, const xml_name* name, std::string_view utf8);
    static const xml_attribute* first_attribute(const xml_element& element) { return element.attributes_; }
    static const xml_attribute* find_attribute(const xml_element& element, std::string_view name);

    // Forgets the element's children and attributes; their memory stays in
    // the arena (see xml_arena::rewind).
    static void clear_element(xml_element& element) {
        element.last_child_ = nullptr;
        element.attributes_ = nullptr;
    }

private:
    static void append_child(xml_element& parent, xml_node* child);
};

// Writes the tree below the document node as the XML pretty-printer of the
// framework always has (see xml_printer.h).
void serialize_xml_tree(const xml_element& document_node, bool crlf, xml_layout layout, std::string& out);

// Tags deeper than this level (the document element is level 0) are
// indented as deep as a tag of this level, so that the text of a deep
// document grows in proportion to its depth, not with its square.
inline constexpr std::size_t deepest_indented_level = 64;

// Parses `text` into the empty document; false with the first error
// ("line L, column C: message") otherwise. Never throws.
bool parse_xml_tree(xml_document_data& doc, std::string_view text, std::string& error);

}  // namespace opf
