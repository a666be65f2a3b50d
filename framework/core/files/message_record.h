#pragma once
// Private to the library: what the message records of the model files share
// between the history (which writes the frame of each record and drives
// reading) and the messages (which write and read their own bodies).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "opf/binary_io.h"
#include "opf/property.h"
#include "opf/xml.h"

namespace opf {

class io_reference_manager;
class message_impl;
class model_impl;
class object;
class tran_begin_message_impl;

// The meta model version of a file, compared as a pair.
struct file_version {
    std::int32_t major = 0;
    std::int32_t minor = 0;

    bool above(std::int32_t other_major, std::int32_t other_minor) const {
        return major > other_major || (major == other_major && minor > other_minor);
    }
};

// Where a value owned by a message of the written span can be found again:
// the message's index in the span, its value slot and, for an element of a
// vector value, the element's index (-1 for the value itself).
struct shared_value_place {
    std::int32_t message_index = -1;
    std::int32_t slot = 0;
    std::int32_t element_index = -1;
};

// Built by the history writer before any body is written: every value a
// message of the span owns, so that other messages that point to the same
// value write where to find it instead of a second copy.
class shared_value_index {
public:
    // Enters the value (and each element of a vector value); a later entry
    // for the same value replaces an earlier one.
    void add(const abstract_property* value, std::int32_t message_index, std::int32_t slot);
    const shared_value_place* find(const abstract_property* value) const;

private:
    std::unordered_map<const abstract_property*, shared_value_place> places_;
};

// A value field read as a reference to a value owned by another message,
// resolved once every message of the record has been read.
struct deferred_reference {
    message_impl* reader = nullptr;
    std::int32_t reader_slot = 0;
    shared_value_place place;
    std::size_t reader_index = 0;  // the reading message's index in the read
};

// Where a value field that points to "the current value" finds it.
struct current_value_source {
    object* holder = nullptr;
    std::uint32_t property_id = 0;
    std::int32_t element_index = -1;  // -1: the whole value
    // The element index is the element's position when the change was made;
    // later changes of the same vector may have moved it since.
    bool position_then = false;
};

// A reference to an element of a vector that is still in its object, by
// the position the element had when the message was made. Resolved once
// every message is read, by following the position through the later
// changes of the same vector.
struct positional_reference {
    message_impl* reader = nullptr;
    std::int32_t reader_slot = 0;
    std::size_t reader_index = 0;
    object* holder = nullptr;
    std::uint32_t property_id = 0;
    std::int32_t position = -1;
};

struct message_write_context {
    binary_output* out = nullptr;    // the binary form, when there is no element
    xml_element* element = nullptr;  // the record's "message" element
    const shared_value_index* index = nullptr;
    bool write_in_full = false;
};

struct message_read_context {
    binary_input* in = nullptr;
    const xml_element* element = nullptr;  // the "message" element; null: binary
    model_impl* model = nullptr;
    io_reference_manager* refs = nullptr;
    // The messages read before this one, oldest first.
    const std::vector<message_impl*>* read_so_far = nullptr;
    // Among them, the begin read last of each transaction id: the begin an
    // end of that id pairs with, found without walking back through every
    // change of its transaction (millions in a large build).
    const std::unordered_map<std::uint32_t, tran_begin_message_impl*>* begins_read = nullptr;
    std::vector<deferred_reference>* deferred = nullptr;
    std::vector<positional_reference>* positional = nullptr;  // null: resolve at once
    file_version version;
    // Applied records write every value whole, also where the message does
    // not own it.
    bool apply = false;
    std::string error;
};

// What reading one value field gave.
struct value_field {
    bool present = false;
    abstract_property* value = nullptr;  // null also for an unresolved reference
    bool whole = false;                  // read in full: a new value nobody else holds
};

// --- field writers and readers: binary when the context has no element ------

void write_uint32_field(message_write_context& c, std::string_view name, std::uint32_t v);
void write_int32_field(message_write_context& c, std::string_view name, std::int32_t v);
void write_bool_field(message_write_context& c, std::string_view name, bool v);
// Names pass through the framework's XML escaping so that text that looks
// like an entity comes back as it was.
void write_string_field(message_write_context& c, std::string_view name, const std::string& v);
void write_object_field(message_write_context& c, std::string_view name, const object* o);
// An attribute of the "message" element in XML; a uint32 in binary.
void write_uint32_attribute(message_write_context& c, std::string_view name, std::uint32_t v);

// Each reader leaves its target unchanged when the XML element is missing;
// the binary readers fail the context's input when it ends early.
bool read_uint32_field(message_read_context& c, std::string_view name, std::uint32_t& v);
bool read_int32_field(message_read_context& c, std::string_view name, std::int32_t& v);
bool read_bool_field(message_read_context& c, std::string_view name, bool& v);
bool read_string_field(message_read_context& c, std::string_view name, std::string& v);
// The object with the id read, null for 0 or an unknown id.
bool read_object_field(message_read_context& c, std::string_view name, object*& o);
bool read_uint32_attribute(message_read_context& c, std::string_view name, std::uint32_t& v);
// True when the XML record has the element (binary records always have
// their fields).
bool has_field(const message_read_context& c, std::string_view name);

// A value field. `holder_name`: the XML element that holds the field, empty
// for the message element itself; `always_holder` writes that element even
// without a value. `whole`: the value is written in full rather than as a
// reference.
void write_value_field(message_write_context& c, std::string_view holder_name, bool always_holder,
                       const abstract_property* value, bool whole, std::uint32_t property_id);
// Reads a value field into `out`. A reference to another message's value is
// entered in the deferred table under (reader, slot); a reference to the
// current value is taken from `source`. Fails the read when the field is
// damaged.
bool read_value_field(message_read_context& c, std::string_view holder_name, std::uint32_t property_id,
                      object* value_owner, message_impl& reader, std::int32_t slot, const current_value_source& source,
                      value_field& out);
// Checks a value read for a slot: a slot the message owns must hold a value
// read whole (anything else would be freed twice); a whole value in a slot
// it does not own is kept by the message (applied records) or refused.
bool settle_value_field(message_read_context& c, message_impl& reader, const value_field& field, bool owned);

// The element of a vector value at the index (-1: the value itself); null
// when out of range or not a vector.
abstract_property* value_or_element(abstract_property* value, std::int32_t element_index);

}  // namespace opf
