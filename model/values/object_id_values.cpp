// The forms of the values made of object ids: Ids Filter (22) and Id Map
// (23). Their XML forms are "item" elements; every count read from a stored
// form is checked against the bytes left before anything is allocated.

#include <utility>
#include <vector>

#include "nbx/domain_values.h"
#include "opf/number_text.h"
#include "values/codec_support.h"

namespace nbx::values {
namespace {

constexpr std::size_t ids_filter_entry_size = 8;  // type, id count
constexpr std::size_t id_size = 4;
constexpr std::size_t id_pair_size = 8;  // source id, target id

// The text of an element read as an id, as the writer writes ids: a whole
// number from 0 to 4294967295; damage (noted) otherwise.
bool element_id(const opf::xml_element* element, std::uint32_t& id) {
    if (opf::get_xml_text(element, id)) return true;
    return note_damaged_text(element, element_text(element), "an object id");
}

// The text of a child element read as an id; false when the child is
// missing (passed over) and `damaged` set when its text is no id.
bool child_id(const opf::xml_element* element, std::string_view name, std::uint32_t& id, bool& damaged) {
    const opf::xml_element* child = opf::get_xml_elem(element, name);
    if (child == nullptr) return false;
    damaged = damaged || !element_id(child, id);
    return !damaged;
}

struct ids_filter_codec {
    static bool equal(const NBXObjectIdsFilter& a, const NBXObjectIdsFilter& b) { return a == b; }
    // A fixed word: the content has no text form and is left as it is.
    static void to_text(const NBXObjectIdsFilter&, std::string& out) { out = "Ids Filter"; }
    static void from_text(NBXObjectIdsFilter&, std::string_view, const opf::model*) {}

    // One "item" per type, ascending, with its ids under "ids" when it has
    // any.
    static void write_xml(const NBXObjectIdsFilter& v, opf::xml_element* element, std::uint32_t) {
        for (const auto& [type, ids] : v.typeIds) {
            opf::xml_element* item = opf::add_xml_elem(element, "item");
            opf::add_xml_att(item, "type", type);
            if (ids.empty()) continue;
            opf::xml_element* list = opf::add_xml_elem(item, "ids");
            for (const std::uint32_t id : ids) opf::add_xml_text(opf::add_xml_elem(list, "id"), id);
        }
    }
    // Each item with ids replaces the list of its type; an item without ids,
    // or without a type, is passed over.
    static bool read_xml(NBXObjectIdsFilter& v, const opf::xml_element* element, std::uint32_t, read_target) {
        std::vector<opf::xml_element*> items;
        opf::get_child_elems_by_name(element, "item", items);
        for (const opf::xml_element* item : items) {
            if (!item->has_attribute("type")) continue;
            const opf::xml_element* list = opf::get_xml_elem(item, "ids");
            if (list == nullptr) continue;
            std::uint32_t type = 0;
            if (!opf::get_xml_att(item, "type", type)) return false;
            std::vector<opf::xml_element*> id_elements;
            opf::get_child_elems_by_name(list, "id", id_elements);
            std::vector<std::uint32_t> ids(id_elements.size());
            for (std::size_t i = 0; i < id_elements.size(); ++i)
                if (!element_id(id_elements[i], ids[i])) return false;
            v.typeIds[type] = std::move(ids);
        }
        return true;
    }

    static void write(const NBXObjectIdsFilter& v, opf::binary_output& out) {
        out.write_uint32(static_cast<std::uint32_t>(v.typeIds.size()));
        for (const auto& [type, ids] : v.typeIds) {
            out.write_uint32(type);
            out.write_uint32(static_cast<std::uint32_t>(ids.size()));
            for (const std::uint32_t id : ids) out.write_uint32(id);
        }
    }
    // Each entry's list replaces the list kept for its type; a damaged form
    // changes nothing.
    static bool read(NBXObjectIdsFilter& v, opf::binary_input& in, read_target) {
        std::uint32_t count = 0;
        if (!in.read_uint32(count) || !in.can_hold(count, ids_filter_entry_size)) return false;
        std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> entries;
        entries.reserve(count);
        for (std::uint32_t e = 0; e < count; ++e) {
            std::uint32_t type = 0;
            std::uint32_t id_count = 0;
            if (!in.read_uint32(type) || !in.read_uint32(id_count) || !in.can_hold(id_count, id_size)) return false;
            std::vector<std::uint32_t> ids(id_count);
            for (std::uint32_t& id : ids)
                if (!in.read_uint32(id)) return false;
            entries.emplace_back(type, std::move(ids));
        }
        for (auto& [type, ids] : entries) v.typeIds[type] = std::move(ids);
        return true;
    }
};

struct id_map_codec {
    static bool equal(const NBXObjectIdMap& a, const NBXObjectIdMap& b) { return a == b; }
    // "source,target" per pair, joined by line feeds; appended to `out`.
    static void to_text(const NBXObjectIdMap& v, std::string& out) {
        bool first = true;
        for (const auto& [source, target] : v.idMap) {
            if (!first) out += '\n';
            first = false;
            out += opf::format_uint(source) + "," + opf::format_uint(target);
        }
    }
    // Adds the pairs of the text; an entry without two parts is passed over.
    static void from_text(NBXObjectIdMap& v, std::string_view text, const opf::model*) {
        for (const std::string& entry : split_parts(std::string(text), '\n')) {
            const std::vector<std::string> parts = split_parts(entry, ',');
            if (parts.size() < 2) continue;
            v.idMap.emplace(parse_id(parts[0]), parse_id(parts[1]));
        }
    }

    static void write_xml(const NBXObjectIdMap& v, opf::xml_element* element, std::uint32_t) {
        for (const auto& [source, target] : v.idMap) {
            opf::xml_element* item = opf::add_xml_elem(element, "item");
            opf::add_xml_text(opf::add_xml_elem(item, "src_id"), source);
            opf::add_xml_text(opf::add_xml_elem(item, "tgt_id"), target);
        }
    }
    // Adds each item's pair; an item without both ids is passed over.
    static bool read_xml(NBXObjectIdMap& v, const opf::xml_element* element, std::uint32_t, read_target) {
        std::vector<opf::xml_element*> items;
        opf::get_child_elems_by_name(element, "item", items);
        bool damaged = false;
        for (const opf::xml_element* item : items) {
            std::uint32_t source = 0;
            std::uint32_t target = 0;
            if (child_id(item, "src_id", source, damaged) && child_id(item, "tgt_id", target, damaged))
                v.idMap.emplace(source, target);
            if (damaged) return false;
        }
        return true;
    }

    static void write(const NBXObjectIdMap& v, opf::binary_output& out) {
        out.write_uint32(static_cast<std::uint32_t>(v.idMap.size()));
        for (const auto& [source, target] : v.idMap) {
            out.write_uint32(source);
            out.write_uint32(target);
        }
    }
    // Adds the pairs read to those the value holds; a damaged form changes
    // nothing.
    static bool read(NBXObjectIdMap& v, opf::binary_input& in, read_target) {
        std::uint32_t count = 0;
        if (!in.read_uint32(count) || !in.can_hold(count, id_pair_size)) return false;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs(count);
        for (auto& [source, target] : pairs)
            if (!in.read_uint32(source) || !in.read_uint32(target)) return false;
        for (const auto& pair : pairs) v.idMap.emplace(pair);
        return true;
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::NBXObjectIdsFilter> : nbx::values::ids_filter_codec {};
template <>
struct value_codec<nbx::NBXObjectIdMap> : nbx::values::id_map_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXObjectIdsFilter>;
template class opf::property<nbx::NBXObjectIdMap>;
