// The binary and XML forms of the meta types filter. Both readers read into
// a scratch item and hand it over only when the whole form was sound.

#include "opf/binary_io.h"
#include "opf/meta_types_filter.h"

namespace opf {
namespace {

using filter_item = meta_types_filter::filter_item;

// The smallest item record: type and two zero counts.
constexpr std::size_t min_item_bytes = 12;

void write_item(binary_output& out, const filter_item& item) {
    out.write_uint32(item.type);
    out.write_uint32(static_cast<std::uint32_t>(item.props.size()));
    for (std::uint32_t id : item.props) out.write_uint32(id);
    out.write_uint32(static_cast<std::uint32_t>(item.childs.size()));
    for (const filter_item& child : item.childs) write_item(out, child);
}

bool read_item(binary_input& in, filter_item& item, std::size_t depth) {
    if (depth > meta_types_filter::max_read_depth) return false;
    std::uint32_t count = 0;
    if (!in.read_uint32(item.type) || !in.read_uint32(count) || !in.can_hold(count, 4)) return false;
    item.props.reserve(item.props.size() + count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = 0;
        if (!in.read_uint32(id)) return false;
        item.props.push_back(id);
    }
    if (!in.read_uint32(count) || !in.can_hold(count, min_item_bytes)) return false;
    item.childs.reserve(item.childs.size() + count);
    for (std::uint32_t i = 0; i < count; ++i) {
        filter_item child;
        if (!read_item(in, child, depth + 1)) return false;
        item.childs.push_back(std::move(child));
    }
    return true;
}

void item_to_xml(xml_node* parent, const filter_item& item) {
    xml_element* element = add_xml_elem(parent, "item");
    add_xml_att(element, "type", item.type);
    if (!item.props.empty()) {
        xml_element* props = add_xml_elem(element, "props");
        for (std::uint32_t id : item.props) add_xml_text(add_xml_elem(props, "prop"), static_cast<std::int64_t>(id));
    }
    if (!item.childs.empty()) {
        xml_element* childs = add_xml_elem(element, "childs");
        for (const filter_item& child : item.childs) item_to_xml(childs, child);
    }
}

bool item_from_xml(const xml_element* element, filter_item& item, std::size_t depth) {
    if (depth > meta_types_filter::max_read_depth) return false;
    // A missing attribute leaves the type as it was.
    if (element->has_attribute("type")) get_xml_att(element, "type", item.type);
    if (const xml_element* props = get_xml_elem(element, "props")) {
        std::vector<xml_element*> entries;
        get_child_elems_by_name(props, "prop", entries);
        for (const xml_element* entry : entries) {
            std::uint32_t id = 0;
            if (!get_xml_text(entry, id)) return false;
            item.props.push_back(id);
        }
    }
    if (const xml_element* childs = get_xml_elem(element, "childs")) {
        std::vector<xml_element*> entries;
        get_child_elems_by_name(childs, "item", entries);
        for (const xml_element* entry : entries) {
            filter_item child;
            if (!item_from_xml(entry, child, depth + 1)) return false;
            item.childs.push_back(std::move(child));
        }
    }
    return true;
}

// Appends what was read to the top item, as the readers promise.
void append_read(filter_item& top, filter_item&& read) {
    top.type = read.type;
    top.props.insert(top.props.end(), read.props.begin(), read.props.end());
    for (filter_item& child : read.childs) top.childs.push_back(std::move(child));
}

}  // namespace

void meta_types_filter::write(binary_output& out) const { write_item(out, top_); }

bool meta_types_filter::read(binary_input& in) {
    filter_item read;
    read.type = top_.type;
    if (!read_item(in, read, 0)) {
        in.fail();
        return false;
    }
    append_read(top_, std::move(read));
    return true;
}

void meta_types_filter::to_xml(xml_node* node) const { item_to_xml(node, top_); }

bool meta_types_filter::from_xml(const xml_node* node) {
    const xml_element* element = get_xml_elem(node, "item");
    if (!element) return false;
    filter_item read;
    read.type = top_.type;
    if (!item_from_xml(element, read, 0)) return false;
    append_read(top_, std::move(read));
    return true;
}

}  // namespace opf
