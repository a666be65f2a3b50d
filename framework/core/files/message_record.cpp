// The fields of the message records: numbers, names, object ids and value
// fields, in the binary form (little-endian, one after another) or as child
// elements of the record's "message" element. Also the index through which
// messages that point to the same value write it once.

#include "files/message_record.h"

#include "files/object_record.h"
#include "history/message_impl.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "opf/datatype_registry.h"
#include "opf/framework.h"
#include "opf/io_reference_manager.h"
#include "opf/number_text.h"
#include "xml/xml_string_text.h"

namespace opf {

// --- the shared-value index ---------------------------------------------------------

void shared_value_index::add(const abstract_property* value, std::int32_t message_index, std::int32_t slot) {
    if (value == nullptr) return;
    places_[value] = shared_value_place{message_index, slot, -1};
    if (const auto* vector = dynamic_cast<const vector_property*>(value)) {
        const auto& elements = vector->elements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] != nullptr)
                places_[elements[i]] = shared_value_place{message_index, slot, static_cast<std::int32_t>(i)};
    }
}

const shared_value_place* shared_value_index::find(const abstract_property* value) const {
    const auto found = places_.find(value);
    return found == places_.end() ? nullptr : &found->second;
}

abstract_property* value_or_element(abstract_property* value, std::int32_t element_index) {
    if (element_index < 0 || value == nullptr) return element_index == -1 ? value : nullptr;
    const auto* vector = dynamic_cast<const vector_property*>(value);
    return vector != nullptr ? vector->element_at(static_cast<std::size_t>(element_index)) : nullptr;
}

// --- messages without a body: the defaults -----------------------------------------

bool message_impl::write(message_write_context&) const { return true; }
bool message_impl::read(message_read_context&) { return true; }
void message_impl::register_shared_values(shared_value_index&, std::int32_t) const {}
abstract_property* message_impl::shared_value(std::int32_t, std::int32_t) const { return nullptr; }
void message_impl::set_shared_value(std::int32_t, abstract_property*) {}
abstract_property* message_impl::slot_value(std::int32_t) const { return nullptr; }

// --- plain fields -------------------------------------------------------------------------

namespace {

xml_element* add_field(message_write_context& c, std::string_view name) { return add_xml_elem(c.element, name); }

const xml_element* find_field(const message_read_context& c, std::string_view name) {
    return get_xml_elem(c.element, name);
}

bool cut_short(message_read_context& c) {
    if (c.error.empty()) c.error = "the file ends inside a message record";
    return false;
}

bool fail(message_read_context& c, std::string text) {
    if (c.error.empty()) c.error = std::move(text);
    return false;
}

// A flag that did not read: the record ends there, or its byte is no flag.
bool flag_not_read(message_read_context& c) {
    return c.in->failed() ? cut_short(c) : fail(c, "a flag of a message record is neither 0 nor 1");
}

}  // namespace

void write_uint32_field(message_write_context& c, std::string_view name, std::uint32_t v) {
    if (c.element != nullptr)
        add_xml_text(add_field(c, name), std::int64_t{v});
    else
        c.out->write_uint32(v);
}

void write_int32_field(message_write_context& c, std::string_view name, std::int32_t v) {
    if (c.element != nullptr)
        add_xml_text(add_field(c, name), std::int64_t{v});
    else
        c.out->write_int32(v);
}

void write_bool_field(message_write_context& c, std::string_view name, bool v) {
    if (c.element != nullptr)
        add_xml_text(add_field(c, name), std::int64_t{v ? 1 : 0});
    else
        c.out->write_byte(v ? 1 : 0);
}

void write_string_field(message_write_context& c, std::string_view name, const std::string& v) {
    if (c.element != nullptr)
        add_xml_string_text(add_field(c, name), v, true);
    else
        c.out->write_string(v);
}

void write_object_field(message_write_context& c, std::string_view name, const object* o) {
    write_uint32_field(c, name, o != nullptr ? o->id() : 0);
}

void write_uint32_attribute(message_write_context& c, std::string_view name, std::uint32_t v) {
    if (c.element != nullptr)
        add_xml_att(c.element, name, v);
    else
        c.out->write_uint32(v);
}

bool read_uint32_field(message_read_context& c, std::string_view name, std::uint32_t& v) {
    if (c.element != nullptr) {
        get_xml_text(find_field(c, name), v);
        return true;
    }
    return c.in->read_uint32(v) || cut_short(c);
}

bool read_int32_field(message_read_context& c, std::string_view name, std::int32_t& v) {
    if (c.element != nullptr) {
        get_xml_text_int(find_field(c, name), v);
        return true;
    }
    return c.in->read_int32(v) || cut_short(c);
}

bool read_bool_field(message_read_context& c, std::string_view name, bool& v) {
    if (c.element != nullptr) {
        get_xml_text_bool(find_field(c, name), v);
        return true;
    }
    return c.in->read_bool(v) || flag_not_read(c);
}

bool read_string_field(message_read_context& c, std::string_view name, std::string& v) {
    if (c.element != nullptr) {
        return get_xml_string_text(find_field(c, name), v, true) ||
               fail(c, "the text of " + std::string(name) + " holds a damaged escape");
    }
    return c.in->read_string(v) || cut_short(c);
}

bool read_object_field(message_read_context& c, std::string_view name, object*& o) {
    std::uint32_t id = 0;
    if (!read_uint32_field(c, name, id)) return false;
    o = id == 0 ? nullptr : c.model->find_object(id);
    return true;
}

bool read_uint32_attribute(message_read_context& c, std::string_view name, std::uint32_t& v) {
    if (c.element != nullptr) {
        if (c.element->has_attribute(name)) get_xml_att(c.element, name, v);
        return true;
    }
    return c.in->read_uint32(v) || cut_short(c);
}

bool has_field(const message_read_context& c, std::string_view name) {
    return c.element == nullptr || find_field(c, name) != nullptr;
}

// --- value fields ---------------------------------------------------------------------------

void write_value_field(message_write_context& c, std::string_view holder_name, bool always_holder,
                       const abstract_property* value, bool whole, std::uint32_t property_id) {
    // A value of a class no record can carry could not be read back, and
    // the reader would have to give up the whole file for it.
    const datatype_registry& registry = datatype_registry::instance();
    if (value != nullptr && !registry.has_record_form(*value)) value = nullptr;
    const std::uint32_t code = value != nullptr ? registry.code_of(*value) : datatype::none;
    const shared_value_place* place = value != nullptr && !whole && c.index != nullptr ? c.index->find(value) : nullptr;

    if (c.element == nullptr) {
        binary_output& out = *c.out;
        out.write_byte(value != nullptr ? 1 : 0);
        if (value == nullptr) return;
        out.write_byte(whole ? 1 : 0);
        if (whole) {
            out.write_uint32(code);
            value->write(out);
        } else if (place != nullptr) {
            out.write_int32(place->message_index);
            out.write_int32(place->slot);
            out.write_int32(place->element_index);
        } else {
            out.write_int32(-1);  // the object's current value
        }
        return;
    }

    xml_element* holder = c.element;
    if (!holder_name.empty()) {
        if (value == nullptr && !always_holder) return;
        holder = add_xml_elem(c.element, holder_name);
    }
    if (value == nullptr) return;
    add_xml_text(add_xml_elem(holder, "msg_owned"), std::int64_t{whole ? 1 : 0});
    if (whole) {
        add_xml_datatype(holder, code);
        add_xml_prop_value(holder, *value, property_id);
    } else if (place != nullptr) {
        add_xml_text(add_xml_elem(holder, "msg_index"), std::int64_t{place->message_index});
        // The element index nests inside the slot's element, after its text.
        xml_element* slot = add_xml_elem(holder, "prop_index");
        add_xml_text(slot, std::int64_t{place->slot});
        add_xml_text(add_xml_elem(slot, "prop_sub_index"), std::int64_t{place->element_index});
    } else {
        add_xml_text(add_xml_elem(holder, "msg_index"), std::int64_t{-1});
    }
}

namespace {

// The value of the field read whole: a new value of the datatype, filled by
// its own reader. Reference values it holds are resolved without making
// back-references: the value lives in the history, not in an object.
bool read_whole_value(message_read_context& c, const xml_element* holder, std::uint32_t property_id,
                      object* value_owner, abstract_property*& value) {
    std::uint32_t code = 0;
    const xml_element* value_element = nullptr;
    if (c.element != nullptr) {
        value_element = get_xml_elem(holder, "value");
        if (!get_xml_datatype(holder, code) || value_element == nullptr)
            return fail(c, "a value of a message has no datatype or no value");
    } else if (!c.in->read_uint32(code)) {
        return cut_short(c);
    }
    value = framework::instance().create_property(code);
    if (value == nullptr) {
        if (c.element == nullptr) c.in->fail();  // the length of the value is unknown
        return fail(c, "datatype code " + format_uint(code) + " of a message value is unknown");
    }
    fixup_list& fixups = c.refs->fixups();
    const std::size_t fixups_before = fixups.size();
    const bool read = c.element != nullptr ? value->read_xml(value_element, property_id, fixups, value_owner)
                                           : value->read(*c.in, &fixups, value_owner);
    if (!read) {
        delete value;
        value = nullptr;
        fixups.resize(fixups_before);
        return fail(c, "a value of a message is damaged");
    }
    for (std::size_t i = fixups_before; i < fixups.size(); ++i) fixups[i].from_message = true;
    return true;
}

}  // namespace

bool read_value_field(message_read_context& c, std::string_view holder_name, std::uint32_t property_id,
                      object* value_owner, message_impl& reader, std::int32_t slot, const current_value_source& source,
                      value_field& out) {
    out = value_field{};
    bool whole = false;
    const xml_element* holder = nullptr;
    if (c.element != nullptr) {
        holder = holder_name.empty() ? c.element : get_xml_elem(c.element, holder_name);
        const xml_element* owned = get_xml_elem(holder, "msg_owned");
        if (owned == nullptr) return true;  // no value
        get_xml_text_bool(owned, whole);
    } else {
        bool present = false;
        if (!c.in->read_bool(present)) return flag_not_read(c);
        if (!present) return true;
        if (!c.in->read_bool(whole)) return flag_not_read(c);
    }
    out.present = true;
    out.whole = whole;
    if (whole) return read_whole_value(c, holder, property_id, value_owner, out.value);

    std::int32_t message_index = -1;
    shared_value_place place;
    if (c.element != nullptr) {
        get_xml_text_int(get_xml_elem(holder, "msg_index"), message_index);
        const xml_element* slot_element = get_xml_elem(holder, "prop_index");
        // The slot's text stands beside the element of the element index.
        get_xml_text_int(slot_element, place.slot, "prop_sub_index");
        get_xml_text_int(get_xml_elem(slot_element, "prop_sub_index"), place.element_index);
    } else if (!c.in->read_int32(message_index)) {
        return cut_short(c);
    } else if (message_index != -1 && (!c.in->read_int32(place.slot) || !c.in->read_int32(place.element_index))) {
        return cut_short(c);
    }

    if (message_index == -1 && source.position_then && c.positional != nullptr) {
        c.positional->push_back(positional_reference{&reader, slot, c.read_so_far->size(), source.holder,
                                                     source.property_id, source.element_index});
        return true;
    }
    if (message_index == -1) {
        // The value that is still in its object.
        const auto* holder_object = dynamic_cast<const object_impl*>(source.holder);
        abstract_property* current =
            holder_object != nullptr ? object_record_io::local_value(*holder_object, source.property_id) : nullptr;
        out.value = value_or_element(current, source.element_index);
        return true;
    }
    place.message_index = message_index;
    c.deferred->push_back(deferred_reference{&reader, slot, place, c.read_so_far->size()});
    return true;
}

bool settle_value_field(message_read_context& c, message_impl& reader, const value_field& field, bool owned) {
    if (!field.present) return true;
    if (owned && !field.whole)
        return fail(c, "a value that a message owns is stored as a reference (message " +
                           format_uint(c.read_so_far->size()) + ")");
    if (!owned && field.whole) {
        // Applied records carry every value whole. A history record never
        // does: the value is in its object or in a later message, and a
        // second copy would be owned by nobody.
        if (!c.apply) {
            delete field.value;
            return fail(c, "a value that a message does not own is stored whole (message " +
                               format_uint(c.read_so_far->size()) + ")");
        }
        reader.keep_read_value(field.value);
    }
    return true;
}

}  // namespace opf
