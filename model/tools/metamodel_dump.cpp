#include "tools/metamodel_dump.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "opf/semantic.h"

namespace nbx {
namespace {

void append_json_string(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;  // UTF-8 passes through unchanged
            }
        }
    }
    out += '"';
}

template <class Number>
void append_number(std::string& out, Number n) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

template <class T>
const T* value_as(const opf::abstract_property& value) {
    if (typeid(value) != typeid(opf::property<T>)) return nullptr;
    return &static_cast<const opf::property<T>&>(value).value();
}

void append_json_value(std::string& out, const opf::abstract_property& value) {
    if (const bool* b = value_as<bool>(value)) {
        out += *b ? "true" : "false";
    } else if (const std::int16_t* s = value_as<std::int16_t>(value)) {
        append_number(out, *s);
    } else if (const std::int32_t* i = value_as<std::int32_t>(value)) {
        append_number(out, *i);
    } else if (const opf::long_int* l = value_as<opf::long_int>(value)) {
        append_number(out, l->v);
    } else if (const std::uint32_t* u = value_as<std::uint32_t>(value)) {
        append_number(out, *u);
    } else if (const std::int64_t* ll = value_as<std::int64_t>(value)) {
        append_number(out, *ll);
    } else if (const double* d = value_as<double>(value); d && std::isfinite(*d)) {
        append_number(out, *d);
    } else if (const std::string* text = value_as<std::string>(value)) {
        append_json_string(out, *text);
    } else {
        append_json_string(out, value.as_string());
    }
}

// Framework attributes 0 to 2 have fields of their own.
bool has_own_field(std::uint32_t attribute) {
    return attribute == opf::meta_attr::name || attribute == opf::meta_attr::definition ||
           attribute == opf::meta_attr::property_class;
}

template <class Attributes>
void append_attributes(std::string& out, const Attributes& attributes) {
    out += '{';
    bool first = true;
    for (const auto& [id, value] : attributes) {
        if (has_own_field(id) || !value) continue;
        if (!first) out += ',';
        first = false;
        out += '"';
        append_number(out, id);
        out += "\":";
        append_json_value(out, *value);
    }
    out += '}';
}

void append_ids(std::string& out, const std::vector<std::uint32_t>& ids) {
    out += '[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        append_number(out, ids[i]);
    }
    out += ']';
}

void append_text_or_null(std::string& out, const opf::abstract_property* value) {
    if (value)
        append_json_string(out, value->as_string());
    else
        out += "null";
}

std::string attribute_line(const opf::meta_attribute& attribute) {
    std::string line = "{\"attribute\":";
    append_number(line, attribute.id());
    line += ",\"name\":";
    append_json_string(line, attribute.name());
    line += ",\"default\":";
    if (attribute.default_value())
        append_json_value(line, *attribute.default_value());
    else
        line += "null";
    line += ",\"inherited\":";
    line += attribute.is_inherited() ? "true" : "false";
    line += '}';
    return line;
}

// The own attribute values of a meta type, ascending by id.
std::vector<std::pair<std::uint32_t, const opf::abstract_property*>> own_attributes(const opf::meta_object& type) {
    std::vector<std::pair<std::uint32_t, const opf::abstract_property*>> own;
    for (const auto& entry : type.attributes())
        if (const opf::abstract_property* value = type.own_attribute(entry.first)) own.emplace_back(entry.first, value);
    return own;
}

// The child types the type declares itself, in declaration order: those no
// base passes on.
std::vector<const opf::meta_composition*> own_child_types(const opf::meta_object& type) {
    std::vector<const opf::meta_composition*> own;
    for (const opf::meta_composition* child : type.child_types()) {
        bool inherited = false;
        for (const opf::meta_object* base : type.bases())
            for (const opf::meta_composition* passed : base->all_child_types()) inherited |= passed == child;
        if (!inherited) own.push_back(child);
    }
    return own;
}

// The hooks the type attached itself, per kind in run order: those that are
// not the very hook objects a base passes on.
std::string own_hooks(const opf::meta_object& type) {
    std::string out = "[";
    const opf::semantics_table* table = type.all_semantics();
    for (int kind = 0; table != nullptr && kind < opf::semantic_kind_count; ++kind) {
        for (const opf::semantic_ptr& hook : (*table)[static_cast<std::size_t>(kind)]) {
            bool inherited = false;
            for (const opf::meta_object* base : type.bases()) {
                const opf::semantics_table* passed = base->all_semantics();
                if (passed == nullptr) continue;
                for (const opf::semantic_ptr& other : (*passed)[static_cast<std::size_t>(kind)])
                    inherited |= other == hook;
            }
            if (inherited) continue;
            if (out.size() > 1) out += ',';
            out += "{\"kind\":" + std::to_string(kind) + ",\"id\":" + std::to_string(hook->id()) + '}';
        }
    }
    return out + ']';
}

void append_property(std::string& out, const opf::framework& fw, const opf::meta_property& property) {
    out += "{\"id\":";
    append_number(out, property.id());
    out += ",\"name\":";
    append_json_string(out, property.name());
    out += ",\"datatype\":";
    append_json_string(out, fw.datatype_name(property.datatype()));
    out += ",\"help\":";
    append_json_string(out, property.definition());
    out += ",\"attributes\":";
    append_attributes(out, property.own_attributes());
    out += '}';
}

void append_override(std::string& out, const opf::meta_property& property) {
    out += "{\"id\":";
    append_number(out, property.id());
    out += ",\"attributes\":";
    append_attributes(out, property.own_attributes());
    out += '}';
}

std::string type_line(const opf::framework& fw, const opf::meta_object& type) {
    std::string line = "{\"type\":";
    append_number(line, type.id());
    line += ",\"name\":";
    append_json_string(line, type.name());
    line += ",\"definition\":";
    append_text_or_null(line, type.own_attribute(opf::meta_attr::definition));
    line += ",\"alternative_name\":";
    append_text_or_null(line, type.own_attribute(opf::meta_attr::alternative_name));
    line += ",\"abstract\":";
    line += type.is_abstract() ? "true" : "false";

    std::vector<std::uint32_t> bases;
    for (const opf::meta_object* base : type.bases()) bases.push_back(base->id());
    line += ",\"bases\":";
    append_ids(line, bases);
    line += ",\"class_attributes\":";
    append_attributes(line, own_attributes(type));
    line += ",\"hooks\":" + own_hooks(type);
    const std::vector<const opf::meta_composition*> children = own_child_types(type);
    std::vector<std::uint32_t> child_ids;
    std::string child_attributes;
    for (const opf::meta_composition* child : children) {
        child_ids.push_back(child->id());
        if (child->own_attributes().empty()) continue;
        child_attributes += child_attributes.empty() ? "" : ",";
        append_json_string(child_attributes, std::to_string(child->id()));
        child_attributes += ':';
        append_attributes(child_attributes, child->own_attributes());
    }
    line += ",\"children\":";
    append_ids(line, child_ids);
    line += ",\"child_attributes\":{" + child_attributes + "}";
    line += ",\"kind_of\":";
    append_ids(line, type.own_kinds());

    // Own properties come first in the type's list, in declaration order; a
    // local override is an own property built on an inherited one.
    std::string properties;
    std::string overrides;
    for (const opf::meta_property* property : type.properties()) {
        if (property->owner() != &type) continue;
        std::string& list = property->bases().empty() ? properties : overrides;
        if (!list.empty()) list += ',';
        if (property->bases().empty())
            append_property(list, fw, *property);
        else
            append_override(list, *property);
    }
    line += ",\"properties\":[" + properties + "],\"overrides\":[" + overrides + "]}";
    return line;
}

}  // namespace

bool writeMetaModelDump(opf::framework& fw, std::ostream& out) { return writeMetaModelDump(fw, fw.meta_model(), out); }

bool writeMetaModelDump(opf::framework& fw, const opf::meta_model& types, std::ostream& out) {
    std::vector<std::uint32_t> attribute_ids;
    fw.meta_attributes(attribute_ids);
    for (std::uint32_t id : attribute_ids)
        if (const opf::meta_attribute* attribute = fw.meta_attribute(id)) out << attribute_line(*attribute) << '\n';
    for (const opf::meta_object* type : types.meta_object_list()) out << type_line(fw, *type) << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace nbx
