// Writing the record of an object and its sub-tree. The record keeps every
// other object it names as an id; the reader resolves the ids once the whole
// file is read.

#include <charconv>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/list_text.h"
#include "files/mark_set_numbers.h"
#include "files/object_record.h"
#include "files/record_value_writer.h"
#include "objects/object_impl.h"
#include "opf/datatype_registry.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/model_files.h"
#include "opf/number_text.h"
#include "xml/xml_writer.h"

namespace opf {

namespace {

template <class List>
std::uint32_t count_of(const List& list) {
    return static_cast<std::uint32_t>(list.size());
}

// The ids as the list element's text, decimal, separated by blanks. (Files
// were written before with an element per id, which the readers still
// take; a column's two dozen not-inheritable marks made half of a large
// model's file that way.)
template <class Ids>
void id_list_text(std::string& text, const Ids& ids) {
    text.clear();
    for (const std::uint32_t id : ids) {
        if (!text.empty()) text.push_back(' ');
        char digits[10];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
    }
}

template <class Ids>
void write_xml_id_list(xml_writer& out, const char* list_name, std::string& text, const Ids& ids) {
    if (ids.empty()) return;
    id_list_text(text, ids);
    out.start_element(list_name);
    out.text(text);
    out.end_element();
}

// The same text as an attribute of the record's element (a model file's
// tree), where an element of its own took twice the markup.
template <class Ids>
void write_xml_id_attribute(xml_writer& out, const char* list_name, std::string& text, const Ids& ids) {
    if (ids.empty()) return;
    id_list_text(text, ids);
    out.attribute(list_name, text);
}

// A list of numbers in a model file's tree: its items as one text, with
// their datatype code in the attribute "e" (see list_text.h). False, and
// nothing written, for a value that is no such list.
bool write_xml_list_text(xml_writer& out, const record_value_writer::entry& entry, record_value_writer& values) {
    std::string& text = values.id_text();
    constexpr std::uint32_t vector_code = 1;
    if (entry.code != vector_code) return false;
    binary_output usual;
    entry.value->write(usual);
    std::uint32_t item_code = 0;
    if (!list_text::write(usual.bytes(), item_code, text)) return false;
    out.start_element("v");
    out.attribute(list_text::item_code_attribute, std::int64_t{item_code});
    out.attribute("p", std::int64_t{entry.id});
    if (values.code_changes(entry.id, entry.code)) out.attribute("t", std::int64_t{entry.code});
    out.text(text);
    out.end_element();
    return true;
}

std::vector<std::uint32_t> ids_of(const short_object_list& objects) {
    std::vector<std::uint32_t> ids;
    ids.reserve(objects.size());
    for (const object* o : objects) ids.push_back(o != nullptr ? o->id() : 0);
    return ids;
}

}  // namespace

bool object_record_io::type_saves_property(const meta_object& meta, std::uint32_t property_id) {
    const meta_property* declared = meta.property(property_id);
    if (declared == nullptr) return false;
    const auto* transient = dynamic_cast<const bool_property*>(declared->find_attribute(meta_attr::non_persistent));
    return transient == nullptr || !transient->value();
}

bool object_record_io::saves_property(const object_impl& o, std::uint32_t property_id) {
    const meta_object* meta = o.meta();
    return meta != nullptr && type_saves_property(*meta, property_id);
}

void object_record_io::write_binary(const object_impl& o, binary_output& out) {
    record_value_writer values;
    write_binary(o, out, values);
}

void object_record_io::write_binary(const object_impl& o, binary_output& out, record_value_writer& values) {
    out.write_uint32(o.id_);

    const std::vector<record_value_writer::entry>& entries = values.persisted_values(o, o.properties_);
    out.write_uint32(count_of(entries));
    for (const auto& entry : entries) {
        out.write_uint32(entry.id);
        out.write_uint32(entry.code);
        entry.value->write(out);
    }

    const std::span<const std::uint32_t> marks = o.not_inheritable_.ids();
    out.write_uint32(count_of(marks));
    for (const std::uint32_t id : marks) out.write_uint32(id);

    const std::vector<std::uint32_t> parents = ids_of(o.inherits_from_);
    out.write_uint32(count_of(parents));
    for (const std::uint32_t id : parents) out.write_uint32(id);

    const std::vector<std::uint32_t> observers = o.observer_ids();
    out.write_uint32(count_of(observers));
    for (const std::uint32_t id : observers) out.write_uint32(id);

    const std::size_t child_count = o.children_ ? o.children_->size() : 0;
    out.write_uint32(static_cast<std::uint32_t>(child_count));
    for (std::size_t i = 0; i < child_count; ++i) {
        // Every object of the framework is an object_impl.
        const auto& child = static_cast<const object_impl&>(*(*o.children_)[i]);
        out.write_uint32(child.type());
        write_binary(child, out, values);
    }
}

void object_record_io::write_xml(const object_impl& o, xml_element* element) {
    xml_tree_writer out(element);
    write_xml(o, out);
}

void object_record_io::write_xml(const object_impl& o, xml_writer& out) {
    write_xml_attributes(o, out);
    write_xml_content(o, out);
}

void object_record_io::write_xml_attributes(const object_impl& o, xml_writer& out) {
    out.attribute("id", std::int64_t{o.id_});
}

void object_record_io::write_xml_content(const object_impl& o, xml_writer& out) {
    record_value_writer values;
    write_xml_content(o, out, values);
}

void object_record_io::write_xml_attributes(const object_impl& o, xml_writer& out, const compact_mark_sets& sets) {
    write_xml_attributes(o, out);
    const std::uint32_t number = sets.number_of(o.not_inheritable_.ids());
    if (number != 0) out.attribute("not_inh_set", std::int64_t{number});
    std::string text;
    write_xml_id_attribute(out, "inherits", text, ids_of(o.inherits_from_));
    write_xml_id_attribute(out, "observers", text, o.observer_ids());
}

void object_record_io::write_xml_content(const object_impl& o, xml_writer& out, const compact_mark_sets& sets) {
    record_value_writer values;
    values.mark_sets = &sets;
    write_xml_content(o, out, values);
}

void object_record_io::write_xml_mark_sets(const compact_mark_sets& sets, xml_writer& out) {
    if (sets.sets().empty()) return;
    std::string text;
    out.start_element("not_inh_sets");
    for (const std::span<const std::uint32_t> ids : sets.sets()) write_xml_id_list(out, "set", text, ids);
    out.end_element();
}

void object_record_io::write_xml_content(const object_impl& o, xml_writer& out, record_value_writer& values) {
    // A model file's tree (numbered sets of marks) writes its records in
    // the short form: each value's own element "v" right in the record's
    // element, the record's marks, inherits-from entries and observers as
    // its attributes, and a child's type only where it changes.
    const bool short_form = values.mark_sets != nullptr;
    const std::vector<record_value_writer::entry>& entries = values.persisted_values(o, o.properties_);
    if (!entries.empty()) {
        if (!short_form) out.start_element("props");
        for (const auto& entry : entries) {
            if (short_form) {
                // The value's element itself, named "v", with the property
                // id and the datatype code as its attributes "p" and "t";
                // "t" only where the code differs from the one of the
                // property's value written before.
                if (write_xml_list_text(out, entry, values)) continue;
                xml_element* value = out.start_tree_element("v");
                value->set_attribute("p", format_uint(entry.id));
                if (values.code_changes(entry.id, entry.code)) value->set_attribute("t", format_uint(entry.code));
                entry.value->write_xml(value, entry.id);
                out.end_tree_element();
                continue;
            }
            out.start_element("prop");
            out.attribute("id", std::int64_t{entry.id});
            out.number_element("datatype", std::int64_t{entry.code});
            entry.value->write_xml(out.start_tree_element("value"), entry.id);
            out.end_tree_element();
            out.end_element();
        }
        if (!short_form) out.end_element();
    }

    if (!short_form) {
        std::string& text = values.id_text();
        if (o.not_inheritable_) write_xml_id_list(out, "not_inh_props", text, o.not_inheritable_.ids());
        write_xml_id_list(out, "inherits", text, ids_of(o.inherits_from_));
        write_xml_id_list(out, "observers", text, o.observer_ids());
    }

    if (!o.children_ || o.children_->empty()) return;
    out.start_element("childs");
    std::uint32_t previous_type = 0;
    for (const object* c : *o.children_) {
        const auto& child = static_cast<const object_impl&>(*c);
        out.start_element("child");
        if (!short_form || child.type() != previous_type) out.attribute("type", std::int64_t{child.type()});
        previous_type = child.type();
        if (short_form)
            write_xml_attributes(child, out, *values.mark_sets);
        else
            write_xml_attributes(child, out);
        write_xml_content(child, out, values);
        out.end_element();
    }
    out.end_element();
}

bool object_impl::write(binary_output& out, xml_element* element) const {
    if (element != nullptr)
        object_record_io::write_xml(*this, element);
    else
        object_record_io::write_binary(*this, out);
    return true;
}

bool write_object_xml(const object& o, xml_element* element) {
    if (element == nullptr) return false;
    // Every object of the framework is an object_impl.
    object_record_io::write_xml(static_cast<const object_impl&>(o), element);
    return true;
}

}  // namespace opf
