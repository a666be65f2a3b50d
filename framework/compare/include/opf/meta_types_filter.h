#pragma once
// Which meta types, and which of their properties, take part in an operation
// that walks a model (the model compare, filter dialogs, reports). A tree of
// filter items mirrors the containment of the meta model: the top item names
// a meta type (usually the model type) with the property ids kept for it and
// one child item per contained meta type that is kept, and so on downwards.
//
// The filter has the forms of a property value (binary, text, XML) so that
// the domain library can keep one in a property. Reading a binary or XML form
// is reading outside input: every count is checked against what is left and
// a damaged form is refused, leaving the filter as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "opf/xml.h"

namespace opf {

class binary_input;
class binary_output;
class meta_filter;
class meta_object;

class meta_types_filter {
public:
    // Lookups rely on `props` ascending and `childs` ascending by `type`, at
    // every level; child types are unique within one item.
    struct filter_item {
        std::uint32_t type = 0;  // 0: no set, no filtering at this level
        std::vector<std::uint32_t> props;
        std::vector<filter_item> childs;

        // Brings a stored item up to date after the set of selectable types
        // and properties changed: the user's choices are kept for what was
        // selectable before and still is, what is no longer selectable is
        // dropped, and what has become selectable is added. The previous
        // filters may be null (there were none); the new ones must be given.
        void mergeFilterContainer(const meta_object& meta, const meta_filter& new_compositions,
                                  const meta_filter* previous_compositions, const meta_filter& new_properties,
                                  const meta_filter* previous_properties, std::vector<std::uint32_t> path);
        // Binary search of `childs`.
        bool has_child(std::uint32_t type) const;
        // A copy of the child item of the type; an empty item when there is
        // none or when this item's own type is 0.
        filter_item find_child(std::uint32_t type) const;
        // The same without copying: null where find_child answers an empty item.
        const filter_item* child(std::uint32_t type) const;
        // False when there is no child item of the type.
        bool remove_child(std::uint32_t type);
        // Fills this (fresh) item from the meta type: the accepted properties,
        // and a child item for every accepted composition to a type that is
        // not abstract. A type already on the path is listed with its
        // properties but not expanded again.
        void build(const meta_object& meta, const meta_filter& compositions, const meta_filter& properties,
                   std::vector<std::uint32_t> path);
        // Whether the property id is kept (binary search of `props`).
        bool has_prop(std::uint32_t property_id) const;

        bool operator==(const filter_item& other) const = default;
    };

    // Deepest nesting that the readers accept. Built filters never nest
    // deeper than the number of meta types; a damaged or hostile input must
    // not exhaust the stack.
    static constexpr std::size_t max_read_depth = 1024;

    meta_types_filter() = default;
    // Copies the item tree, then sorts it.
    explicit meta_types_filter(const filter_item& top);
    // Copies keep the order they are given.
    meta_types_filter(const meta_types_filter&) = default;
    meta_types_filter& operator=(const meta_types_filter&) = default;
    ~meta_types_filter() = default;

    bool operator==(const meta_types_filter& other) const { return top_ == other.top_; }
    bool operator!=(const meta_types_filter& other) const { return !(*this == other); }

    bool no_set() const { return top_.type == 0; }
    const filter_item& top_item() const { return top_; }

    // Binary form: per item, uint32 type, uint32 count and the property ids,
    // uint32 count and the child items, little-endian, depth first.
    void write(binary_output& out) const;
    // Appends what it reads to the top item (a fresh filter is expected).
    // False, leaving the filter unchanged, when the input ends early, a count
    // claims more than what is left, or the nesting is too deep.
    bool read(binary_input& in);

    // The text form holds nothing but a fixed word; the content survives
    // only in the binary and XML forms.
    std::string as_string() const { return "filter_types"; }
    void from_string(const std::string& text) { (void)text; }

    // Appends an "item" element under the node.
    void to_xml(xml_node* node) const;
    // Reads the node's first "item" child element, appending to the top item
    // in document order. False, leaving the filter unchanged, when there is
    // no such element, a "prop" has no text, or the nesting is too deep.
    bool from_xml(const xml_node* node);

private:
    static void prepare_set(filter_item& item);

    filter_item top_;
};

}  // namespace opf
