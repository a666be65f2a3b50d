#pragma once
// The nodes of the framework's in-memory XML tree: a document node, elements,
// texts and CDATA sections. Every node belongs to one `opf::xml_document`,
// lives in that document's memory and goes with it; nodes are never copied,
// moved or freed one by one.
//
// Models of hundreds of thousands of objects make trees of tens of millions
// of nodes, so a node is kept small: no parent link, children as a chain of
// next-sibling links, element names shared per document, the characters of a
// text stored right behind its node. All text is UTF-8.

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

    xml_node_type type() const { return static_cast<xml_node_type>(packed_ & type_mask); }
    bool is_element() const { return type() == xml_node_type::element; }
    // Text and CDATA nodes hold characters; the document and elements hold
    // children.
    bool has_value() const { return type() == xml_node_type::text || type() == xml_node_type::cdata; }

    // Null for text and CDATA nodes and for nodes without children.
    xml_node* first_child() const;
    xml_node* last_child() const;
    xml_node* next_sibling() const { return next_; }

    // The characters of a text or CDATA node; empty for the other kinds.
    std::string_view value() const
    {
        if (!has_value()) return {};
        return {reinterpret_cast<const char*>(this) + sizeof(xml_node), static_cast<std::size_t>(packed_ >> 8)};
    }

protected:
    explicit xml_node(xml_node_type type, std::size_t size = 0)
        : packed_(static_cast<std::uint64_t>(type) | (static_cast<std::uint64_t>(size) << 8))
    {
    }
    ~xml_node() = default;

private:
    friend struct xml_tree;
    static constexpr std::uint64_t type_mask = 0xFF;

    xml_node* next_ = nullptr;
    // The node type in the low byte, the length of a text above it.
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
    xml_element(xml_node_type type, const xml_name* name) : xml_node(type), name_(name) {}
    ~xml_element() = default;

    const xml_name* name_;
    xml_node* first_child_ = nullptr;
    xml_node* last_child_ = nullptr;
    xml_attribute* attributes_ = nullptr;
};

inline xml_node* xml_node::first_child() const
{
    return has_value() ? nullptr : static_cast<const xml_element*>(this)->first_child_;
}

inline xml_node* xml_node::last_child() const
{
    return has_value() ? nullptr : static_cast<const xml_element*>(this)->last_child_;
}

}  // namespace opf
