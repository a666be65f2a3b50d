#pragma once
// Private to the library: reading and writing the record of one object and
// its sub-tree, shared by the model file (the tree under the root) and the
// history record (the objects that transactions deleted).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/compact_record.h"
#include "objects/mark_set.h"
#include "opf/binary_io.h"
#include "opf/enumerated_values.h"
#include "opf/semantic.h"
#include "opf/xml.h"

namespace opf {

class compact_mark_sets;
class io_reference_manager;
class meta_object;
class model_impl;
class object;
class object_impl;
class record_value_writer;
class xml_writer;

// How a record is read and what it found.
struct object_record_context {
    object_record_context(model_impl& target_model, io_reference_manager& references)
        : target(target_model), refs(references) {}

    model_impl& target;          // the model whose id map the objects enter
    io_reference_manager& refs;  // where ids of other objects are collected
    // False: the objects stay out of the id map (the loose copies of applied
    // records); the record's ids are then not checked for collisions.
    bool register_ids = true;
    std::uint32_t largest_id = 0;    // the largest object id read
    std::uint64_t objects_made = 0;  // the children made so far, told to the reader's progress
    // The sets of marks an XML model file numbers (element "not_inh_sets"),
    // which its records name by number; null when the file has none.
    const std::vector<std::vector<std::uint32_t>>* mark_sets = nullptr;
    std::string error;  // why the read failed
    // The datatype code of the value read last for each property: a value
    // element "v" without "t" has it (the short form of a model file's
    // tree).
    std::unordered_map<std::uint32_t, std::uint32_t> value_codes;
    // The inheritance and observer ids of the record being read, kept for
    // the next record: most objects list a few, and a list made for each
    // was an allocation per object.
    std::vector<std::uint32_t> mark_ids;
    std::vector<std::uint32_t> parent_ids;
    std::vector<std::uint32_t> observer_ids;

    // What the reader learned of the meta types it met last: a file holds
    // long runs of few types (a table, its columns, the next table), and
    // each look-up searches the meta model.
    struct type_facts {
        std::uint32_t type = 0;
        // The type's hooks, from the application meta model.
        bool hooks_known = false;
        const semantics_table* hooks = nullptr;
        // The framework made a plain object of the type (a concrete type,
        // no model of its own) when a child of it was made.
        bool makes_plain_child = false;
    };
    // The facts of `type`, kept among the few types met last; a type not
    // among them starts with nothing known.
    type_facts& facts_of(std::uint32_t type);

    // The set of marks number `number` (from 1) of the file, whose ids are
    // `ids`, held from the first record that names it: the records of a
    // model share a few sets, which are then not looked up by their ids for
    // each record.
    const mark_set_handle& numbered_marks(std::size_t number, const std::vector<std::uint32_t>& ids);

    // Whether a record of an object of `type` in the target model carries
    // its value of the property, as the writer decides it. A file names the
    // few types of a model again and again, so the answers are kept. Asked
    // for every value of a file: an answer kept for the type asked last is
    // given inline.
    bool carries(std::uint32_t type, std::uint32_t property_id) {
        if (last_carried_ != nullptr && last_carried_type_ == type && property_id < last_carried_->properties.size()) {
            const std::uint8_t answer = last_carried_->properties[property_id];
            if (answer != 0) return answer != not_carried;
        }
        return look_up_carried(type, property_id) != not_carried;
    }
    // The values the property may hold on objects of `type`, when it is an
    // enumeration there (opf/enumerated_values.h); null for most. Known
    // with the answer of carries, so asked after it at no further cost for
    // the properties that are none.
    const enumerated_values* enumeration(std::uint32_t type, std::uint32_t property_id) {
        if (!enumerations_checked_) return nullptr;
        if (last_carried_ != nullptr && last_carried_type_ == type && property_id < last_carried_->properties.size()) {
            const std::uint8_t answer = last_carried_->properties[property_id];
            if (answer != 0 && answer != carried_enumeration) return nullptr;
        }
        return look_up_carried(type, property_id) == carried_enumeration ? find_enumerated_values(type, property_id)
                                                                         : nullptr;
    }

    // Holds enumerated values to their lists only in a record of this
    // program's own meta model version: an older file may hold a number
    // since given another meaning, which its upgrade turns into today's (a
    // Column Order of 2 became the column filter).
    void note_file_version(std::int32_t major, std::int32_t minor);

private:
    bool enumerations_checked_ = true;
    // The answers of the table of carried_values.
    static constexpr std::uint8_t carried = 1;
    static constexpr std::uint8_t not_carried = 2;
    static constexpr std::uint8_t carried_enumeration = 3;
    std::uint8_t look_up_carried(std::uint32_t type, std::uint32_t property_id);

    std::vector<mark_set_handle> numbered_marks_;

    struct carried_values {
        const meta_object* meta = nullptr;
        // By property id: 0 not yet asked, else one of the answers. Ids
        // are small (user-defined ones end below 65535), so a flat table.
        std::vector<std::uint8_t> properties;
    };
    std::unordered_map<std::uint32_t, carried_values> carried_;
    carried_values* last_carried_ = nullptr;
    std::uint32_t last_carried_type_ = 0;

    static constexpr std::size_t remembered_types = 8;
    std::array<type_facts, remembered_types> recent_types_{};
    std::size_t recent_count_ = 0;
    std::size_t next_replaced_ = 0;
};

namespace compact {
class value_maker;
}

// What the reader of a compact tree carries from record to record.
struct compact_tree_reading {
    const std::vector<std::vector<std::uint32_t>>& sets;  // the file's sets of marks, numbered from 1
    const compact::value_maker& values;
    compact_tree::steps& steps;
};

class object_record_io {
public:
    static void write_binary(const object_impl& o, binary_output& out);
    // The model's tree in the compact form (files/compact_record.h), and
    // the reader of a tree whose marker has been read; the older form is
    // read from its root's id on by read_after_id.
    static void write_compact_tree(const object_impl& root, binary_output& out);
    static bool read_compact_tree(object_impl& root, binary_input& in, object_record_context& context);
    static bool read_after_id(object_impl& o, std::uint32_t id, binary_input& in, object_record_context& context);
    static void write_xml(const object_impl& o, xml_element* element);
    // The id attribute goes on the writer's current element, the rest of the
    // record into it. Attributes come before any content, so a caller that
    // writes content of its own first (the model file's meta model) writes
    // the two parts separately.
    static void write_xml(const object_impl& o, xml_writer& out);
    static void write_xml_attributes(const object_impl& o, xml_writer& out);
    static void write_xml_content(const object_impl& o, xml_writer& out);
    // The same for a model file's tree, whose records name their set of
    // marks (attribute "not_inh_set") from the table that write_xml_mark_sets
    // writes (element "not_inh_sets"), instead of listing the marks.
    static void collect_mark_sets(const object_impl& root, compact_mark_sets& sets);
    static void write_xml_mark_sets(const compact_mark_sets& sets, xml_writer& out);
    static void write_xml_attributes(const object_impl& o, xml_writer& out, const compact_mark_sets& sets);
    static void write_xml_content(const object_impl& o, xml_writer& out, const compact_mark_sets& sets);
    // Reads into `o`, which the caller made with its meta type and placed.
    // Exactly one of `in` and `element` is used: the element when given.
    static bool read(object_impl& o, binary_input& in, const xml_element* element, object_record_context& context);
    // The XML form taken element by element as the text is parsed: the
    // object's own part (its id, values, marks and links) from an element
    // holding the record's attributes and the elements before "childs",
    // then each child as its element "child" starts, at `depth` (its
    // owners up to the record's top). Both answer as read() would.
    static bool read_xml_own_part(object_impl& o, const xml_element* element, object_record_context& context);
    // The own part in its three steps, for a reader that takes the values
    // as they come: the id from the record's attributes; one value of
    // "props" or one "v" (`code` null when the value has no datatype,
    // `value_element` null when it has no value); then the marks and links
    // of the record's attributes "not_inh_set", "inherits" and "observers"
    // and its elements "not_inh_props", "inherits" and "observers".
    static bool read_xml_id(object_impl& o, const xml_element* element, object_record_context& context);
    // `short_value`: a "v" element, whose datatype code, when it has none,
    // is that of the "v" of the property read before it.
    static bool read_xml_value(object_impl& o, std::uint32_t property_id, const std::uint32_t* code,
                               const xml_element* value_element, object_record_context& context,
                               bool short_value = false);
    static bool read_xml_links(object_impl& o, const xml_element* element, object_record_context& context);
    // The sets of marks of a model file's element "not_inh_sets", numbered
    // from 1 in their order; false when one is empty or not a list of ids.
    static bool read_xml_mark_sets(const xml_element* list, std::vector<std::vector<std::uint32_t>>& sets);
    // Room for `count` values before they are read one by one (no more than
    // an object plausibly holds), and how many the object holds.
    static void reserve_values(object_impl& o, std::size_t count);
    static std::size_t value_count(const object_impl& o);
    // `previous_type`: the type of the child before it in the list (0 for
    // the first), which a child without the attribute "type" has; set to
    // this child's.
    static object_impl* start_xml_child(object_impl& o, const xml_element* child_element,
                                        object_record_context& context, int depth, std::uint32_t& previous_type);
    // Whether the object's record saves its value of the property: the
    // object's type declares the property (in the model's meta model) and
    // does not mark it "Non Persistent Object/Property".
    static bool saves_property(const object_impl& o, std::uint32_t property_id);
    // The same for a meta type.
    static bool type_saves_property(const meta_object& meta, std::uint32_t property_id);
    // The object's own value of the property (no inheritance, no hooks);
    // null when it has none.
    static abstract_property* local_value(const object_impl& o, std::uint32_t property_id);
    // Every object below `o`, without running hooks.
    static std::vector<object*> descendants(const object_impl& o);

private:
    // The record of `o` and its sub-tree, with one value writer for all.
    static void write_binary(const object_impl& o, binary_output& out, record_value_writer& values);
    static void write_xml_content(const object_impl& o, xml_writer& out, record_value_writer& values);
    static bool read_at_depth(object_impl& o, binary_input& in, const xml_element* element,
                              object_record_context& context, int depth);
    static bool read_binary_body(object_impl& o, binary_input& in, object_record_context& context, int depth);
    static bool read_binary_rest(object_impl& o, binary_input& in, object_record_context& context, int depth);
    // One value of a binary record, either form: its bytes follow.
    static bool read_binary_value(object_impl& o, std::uint32_t property_id, std::uint32_t code, binary_input& in,
                                  object_record_context& context);
    // Keeps a value read for the object, or drops it (with the fixups it
    // left, the last `fixups_made` of the list) when the object's type does
    // not save it.
    static bool keep_value(object_impl& o, std::uint32_t property_id, abstract_property* value, std::size_t fixups_made,
                           object_record_context& context);
    static void reserve_children(object_impl& o, std::uint32_t child_count);
    static void write_compact(const object_impl& o, binary_output& out, record_value_writer& values,
                              const compact_mark_sets& sets, compact_tree::steps& steps);
    static bool read_compact(object_impl& o, binary_input& in, object_record_context& context,
                             const compact_tree_reading& tree, int depth);
    static bool read_xml_body(object_impl& o, const xml_element* element, object_record_context& context, int depth);
    // Takes the id, checks it and enters the object in the id map.
    static bool take_id(object_impl& o, std::uint32_t id, object_record_context& context);
    // Stores a value read for the object; false for a second value of the
    // same property.
    static bool store_value(object_impl& o, std::uint32_t property_id, abstract_property* value,
                            object_record_context& context);
    // Makes a child of the meta type and puts it last in its type group.
    static object_impl* add_child(object_impl& o, std::uint32_t type, object_record_context& context);
};

}  // namespace opf
