#pragma once
// The nodes of the framework's in-memory XML tree: a document node, elements,
// texts and CDATA sections. Every node belongs to one `opf::xml_document`,
// lives in that document's memory and goes with it; nodes are never copied,
// moved or freed one by one.
//
// Models of hundreds of thousands of objects make trees of tens of millions
// of nodes, so a node is kept small: no parent link, one link from a parent
// to its children, element names shared per document, the characters of a
// text stored right behind its node. An element takes 32 bytes, a text 16
// and its characters. All text is UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace opf {

class xml_element;
struct xml_attribute;
struct xml_name;
struct xml_tree;

enum class xml_node_type : std::uint8_t { document, element, text, cdata };

class xml_node {
public:
    xml_node(const xml_node&) = delete;
    xml_node& operator=(const xml_node&) = delete;

    xml_node_type type() const { return static_cast<xml_node_type>(packed_ & type_bits); }
    bool is_element() const { return type() == xml_node_type::element; }
    // Text and CDATA nodes hold characters; the document and elements hold
    // children.
    bool has_value() const { return type() == xml_node_type::text || type() == xml_node_type::cdata; }

    // Null for text and CDATA nodes and for nodes without children.
    xml_node* first_child() const;
    xml_node* last_child() const;
    xml_node* next_sibling() const { return (packed_ & last_bit) != 0 ? nullptr : next_; }

    // The characters of a text or CDATA node; empty for the other kinds.
    std::string_view value() const {
        if (!has_value()) return {};
        return {reinterpret_cast<const char*>(this) + sizeof(xml_node), static_cast<std::size_t>(packed_ >> 3)};
    }

protected:
    // `payload` is the length of a text, or the address of an element's name
    // (8-byte aligned, so that its low three bits are free).
    xml_node(xml_node_type type, std::uint64_t payload) : packed_(static_cast<std::uint64_t>(type) | payload) {}
    ~xml_node() = default;

private:
    friend struct xml_tree;
    static constexpr std::uint64_t type_bits = 0x3;
    static constexpr std::uint64_t last_bit = 0x4;
    static constexpr std::uint64_t flag_bits = type_bits | last_bit;

    // The children of a node form a ring: each child's `next_` leads to the
    // following one, the last child's back to the first, and the parent keeps
    // the last. So a child is appended in constant time and an element needs
    // a single link to its children.
    xml_node* next_ = nullptr;
    // The node type (two bits) and whether the node is the last child of
    // its parent (one bit), below the payload.
    std::uint64_t packed_;
};

class xml_element : public xml_node {
public:
    // The tag name.
    std::string_view name() const;

    bool has_attribute(std::string_view name) const;
    // The attribute's value; empty when the element has no such attribute.
    std::string_view attribute(std::string_view name) const;
    // Sets the attribute, replacing an attribute of the same name. Text that
    // is not UTF-8 is taken as Latin-1, byte by byte.
    void set_attribute(std::string_view name, std::string_view value);
    std::size_t attribute_count() const;

private:
    friend class xml_node;
    friend struct xml_tree;
    xml_element(xml_node_type type, const xml_name* name)
        : xml_node(type, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name))) {}
    ~xml_element() = default;

    xml_node* last_child_ = nullptr;
    xml_attribute* attributes_ = nullptr;
};

inline xml_node* xml_node::first_child() const {
    if (has_value()) return nullptr;
    const xml_node* last = static_cast<const xml_element*>(this)->last_child_;
    return last == nullptr ? nullptr : last->next_;
}

inline xml_node* xml_node::last_child() const {
    return has_value() ? nullptr : static_cast<const xml_element*>(this)->last_child_;
}

}  // namespace opf
