// Reading the record of an object and its sub-tree. Objects and values are
// made with the raw primitives: no hook runs, nothing is recorded, nobody is
// notified. Ids of other objects are collected in the reference manager and
// resolved by the caller once every object of the file exists.
//
// The input may be damaged or hostile: every count is checked against what
// remains before anything is reserved, nesting is bounded so that the stack
// holds, and a record that cannot be read as a whole fails the read with a
// reason instead of leaving a hole (a value or child that is missing).

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/list_text.h"
#include "files/object_record.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "opf/datatype_registry.h"
#include "opf/framework.h"
#include "opf/io_reference_manager.h"
#include "opf/meta_model.h"
#include "opf/model_files.h"
#include "opf/number_text.h"
#include "xml/xml_faults.h"

namespace opf {
namespace {

constexpr std::uint32_t no_object_id = 0xFFFFFFFFu;

// The least bytes an entry of each binary list takes.
constexpr std::size_t min_value_entry_size = 8;  // property id, datatype code
constexpr std::size_t min_id_size = 4;
constexpr std::size_t min_child_entry_size = 28;  // meta type id, object id, five counts

// The most values a binary record's count makes room for before they are read.
constexpr std::uint32_t max_values_reserved = 64;

bool fail(object_record_context& context, std::string text) {
    if (context.error.empty()) context.error = std::move(text);
    return false;
}

std::string of_object(const object_impl& o) { return " (object " + format_uint(o.id()) + ")"; }

// What an enumerated property's value must be: 'a value of "Migrate
// Option" (0, 1, 2 or 3)'.
std::string enumeration_expected(const object_impl& o, std::uint32_t property_id, const enumerated_values& values) {
    const meta_object* meta = framework::instance().meta_model().meta_object(o.type());
    const meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    const std::string name = property != nullptr ? property->name() : "property " + format_uint(property_id);
    return "a value of \"" + name + "\" (" + values.listed() + ")";
}

// The number of an enumerated property's value that is none of its values;
// false when the value is fine (or of no class of numbers).
bool unlisted_number(const enumerated_values* values, const abstract_property& value, std::int64_t& number) {
    return values != nullptr && enumerated_number(value, number) && !values->holds(number);
}

std::string cut_short(const object_impl& o) {
    return "the file ends inside the record of object " + format_uint(o.id());
}

// A binary list of ids: the count, then the ids.
bool read_binary_ids(binary_input& in, std::vector<std::uint32_t>& ids) {
    std::uint32_t count = 0;
    if (!in.read_uint32(count)) return false;
    ids.clear();
    if (count == 0) return true;  // most objects: no marks, parents or observers
    if (!in.can_hold(count, min_id_size)) return false;
    ids.resize(count);
    for (std::uint32_t& id : ids)
        if (!in.read_uint32(id)) return false;
    return true;
}

// The ids of a list written as text: decimal numbers separated by blanks.
// Anything else in it is damage.
bool read_id_text(std::string_view text, std::vector<std::uint32_t>& ids) {
    const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        std::uint64_t id = 0;
        const std::size_t start = i;
        for (; i < text.size() && !is_blank(text[i]); ++i) {
            if (text[i] < '0' || text[i] > '9' || i - start >= 10) return false;
            id = id * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        if (id > 0xFFFFFFFFu) return false;
        ids.push_back(static_cast<std::uint32_t>(id));
    }
    return true;
}

// An XML list of ids: the record's attribute of the list's name (the form
// of a model file's tree), then the first list element: the texts of its
// items (the form files were written in before), or the ids as its own text.
bool read_xml_ids(const xml_element* element, std::string_view list_name, std::string_view item_name,
                  std::vector<std::uint32_t>& ids) {
    ids.clear();
    if (element->has_attribute(list_name) && !read_id_text(element->attribute(list_name), ids)) return false;
    const xml_element* list = get_xml_elem(element, list_name);
    if (list == nullptr) return true;
    std::vector<xml_element*> items;
    get_child_elems_by_name(list, item_name, items);
    if (items.empty()) {
        std::string text;
        return !get_xml_text(list, text, false) || read_id_text(text, ids);
    }
    const std::size_t before = ids.size();
    ids.resize(before + items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!get_xml_text(items[i], ids[before + i])) return false;
    return true;
}

void add_marks(object_impl& o, const std::vector<std::uint32_t>& marks) {
    // A property marked twice in a damaged record is marked once.
    o.do_add_not_inheritable_marks(marks);
}

// The marks of a record that names its set by number: one of the sets the
// file numbers (element "not_inh_sets" of a model file).
bool add_numbered_marks(object_impl& o, std::string_view number_text, object_record_context& context) {
    std::vector<std::uint32_t> number;
    const std::vector<std::vector<std::uint32_t>>* sets = context.mark_sets;
    if (!read_id_text(number_text, number) || number.size() != 1 || number[0] == 0 || sets == nullptr ||
        number[0] > sets->size())
        return fail(context, "the set of not-inheritable marks \"" + std::string(number_text) +
                                 "\" is not one the file holds" + of_object(o));
    o.do_add_not_inheritable_marks(context.numbered_marks(number[0], (*sets)[number[0] - 1]));
    return true;
}

// A value that failed to read takes back the fixups it left, the last
// `fixups_made` of the list.
void drop_value(abstract_property* value, fixup_list& fixups, std::size_t fixups_made) {
    delete value;
    if (fixups_made != 0) fixups.erase(fixups.end() - static_cast<std::ptrdiff_t>(fixups_made), fixups.end());
}

// A list whose items are one text of numbers (see list_text.h), read
// through the list's usual bytes by its own reader. A text with anything
// but numbers of the datatype named, an element that names one but holds
// more than text, or one on a value that is no list is damage.
bool read_list_text(abstract_property& value, std::uint32_t code, const xml_element& element, fixup_list& fixups,
                    object_impl& o, std::string& reason) {
    constexpr std::uint32_t vector_code = 1;
    if (code != vector_code) {
        reason = ": a value of datatype " + format_uint(code) + " is no list of items";
        return false;
    }
    std::uint32_t item_code = 0;
    std::vector<std::uint32_t> named;
    if (!read_id_text(element.attribute(list_text::item_code_attribute), named) || named.size() != 1) {
        reason = ": its items' datatype \"" + std::string(element.attribute(list_text::item_code_attribute)) +
                 "\" is not a datatype code";
        return false;
    }
    item_code = named[0];
    std::string text;
    for (const xml_node* part = element.first_child(); part != nullptr; part = part->next_sibling()) {
        if (!part->has_value()) {
            reason = ": its items are given as text and as elements";
            return false;
        }
        text += part->value();
    }
    binary_output usual;
    if (!list_text::read(item_code, text, usual, reason)) {
        reason = ": " + reason;
        return false;
    }
    binary_input in(usual.bytes());
    return value.read(in, &fixups, &o) && in.at_end();
}

}  // namespace

object_record_context::type_facts& object_record_context::facts_of(std::uint32_t type) {
    for (std::size_t i = 0; i < recent_count_; ++i)
        if (recent_types_[i].type == type) return recent_types_[i];
    std::size_t slot = recent_count_;
    if (recent_count_ < remembered_types) {
        ++recent_count_;
    } else {
        slot = next_replaced_;
        next_replaced_ = (next_replaced_ + 1) % remembered_types;
    }
    recent_types_[slot] = type_facts{};
    recent_types_[slot].type = type;
    return recent_types_[slot];
}

const mark_set_handle& object_record_context::numbered_marks(std::size_t number,
                                                             const std::vector<std::uint32_t>& ids) {
    if (numbered_marks_.size() < number) numbered_marks_.resize(number);
    mark_set_handle& held = numbered_marks_[number - 1];
    if (!held) held.add_all(ids);
    return held;
}

void object_record_context::note_file_version(std::int32_t major, std::int32_t minor) {
    const meta_model& running = framework::instance().meta_model();
    enumerations_checked_ = major == running.version() && minor == running.minor_version();
}

std::uint8_t object_record_context::look_up_carried(std::uint32_t type, std::uint32_t property_id) {
    if (last_carried_ == nullptr || last_carried_type_ != type) {
        auto [it, inserted] = carried_.try_emplace(type);
        if (inserted) {
            // The type as the model's own meta model has it (with the
            // properties its users defined), else as the program has it.
            const meta_object* meta = target.meta_model().meta_object(type);
            it->second.meta = meta != nullptr ? meta : framework::instance().meta_model().meta_object(type);
        }
        last_carried_ = &it->second;
        last_carried_type_ = type;
    }
    if (last_carried_->meta == nullptr) return not_carried;
    const auto answer_of = [&] {
        if (!object_record_io::type_saves_property(*last_carried_->meta, property_id)) return not_carried;
        return find_enumerated_values(type, property_id) != nullptr ? carried_enumeration : carried;
    };
    // A damaged file may name any id: those beyond the table are asked each time.
    constexpr std::uint32_t table_limit = 0x10000;
    if (property_id >= table_limit) return answer_of();
    std::vector<std::uint8_t>& known = last_carried_->properties;
    if (property_id >= known.size()) known.resize(std::max<std::size_t>(property_id + 1, known.size() * 2), 0);
    std::uint8_t& answer = known[property_id];
    if (answer == 0) answer = answer_of();
    return answer;
}

bool object_record_io::take_id(object_impl& o, std::uint32_t id, object_record_context& context) {
    if (id == 0 || id == no_object_id) return fail(context, "object id " + format_uint(id) + " is not valid");
    if (context.register_ids) {
        // Two objects under one id would make every look-up, and the
        // deletion of either, hit the wrong one. The refused object keeps
        // no id, so that freeing it takes no entry out of the id map.
        const object* known = context.target.find_object(id);
        if (known != nullptr && known != &o) return fail(context, "object id " + format_uint(id) + " appears twice");
    }
    o.set_id(id);
    context.largest_id = std::max(context.largest_id, id);
    if (context.register_ids) context.target.register_object(&o);
    // The hooks come from the application meta model, never from the
    // model's own one. No hook is added while a file is read, so the table
    // found for a type serves every object of it.
    object_record_context::type_facts& facts = context.facts_of(o.type());
    if (!facts.hooks_known) {
        const meta_object* meta = framework::instance().meta_model().meta_object(o.type());
        facts.hooks = meta != nullptr ? meta->all_semantics() : nullptr;
        facts.hooks_known = true;
    }
    o.set_hooks(facts.hooks);
    return true;
}

bool object_record_io::store_value(object_impl& o, std::uint32_t property_id, abstract_property* value,
                                   object_record_context& context) {
    auto [slot, inserted] = o.properties_.try_emplace(property_id);
    if (!inserted) {
        // The first value may have left a fixup that points to it: it stays.
        delete value;
        return fail(context, "property " + format_uint(property_id) + " appears twice" + of_object(o));
    }
    slot->second.reset(value);
    o.forget_sources_below(property_id);
    // A name read into an object that may be listed already.
    if (property_id == property_id::name) o.note_name_changed();
    return true;
}

object_impl* object_record_io::add_child(object_impl& o, std::uint32_t type, object_record_context& context) {
    model_read_progress::object_made(++context.objects_made, context.largest_id, context.target.last_id());
    object_impl* child = nullptr;
    object_record_context::type_facts& facts = context.facts_of(type);
    if (facts.makes_plain_child) {
        // What the framework makes of this type, as it made the child
        // before: the meta model does not change while a file is read, and
        // a file holds long runs of children of one type.
        child = new object_impl(type, nullptr, true, false);
    } else {
        object* made = framework::instance().do_create_object(type, &context.target, false);
        if (made == nullptr) {
            fail(context, "meta type " + format_uint(type) + " of a child is unknown or abstract" + of_object(o));
            return nullptr;
        }
        child = static_cast<object_impl*>(made);
        facts.makes_plain_child = child->as_model() == nullptr;
    }
    // A child that will take no id of the target's map leaves the tree with
    // an object outside it.
    if (!context.register_ids) context.target.note_unlisted_objects();
    // Files list each object's children grouped by meta type in ascending
    // order, so a child mostly goes last, into the last group or a new one
    // after it, without a look at the groups before.
    if (o.children_ && o.children_->push_back_in_order(child, child->type())) {
        child->set_owner_pointer(&o);
    } else {
        o.append_child(child);
    }
    return child;
}

// Room for the children at once: a table's columns would otherwise grow
// the list 1, 2, 4, 8, 16, an allocation and a free each. The caller has
// bounded the count by the bytes left.
void object_record_io::reserve_children(object_impl& o, std::uint32_t child_count) {
    if (child_count == 0) return;
    if (!o.children_) o.children_ = std::make_unique<child_list>();
    o.children_->reserve(o.children_->size() + child_count);
}

bool object_record_io::read_binary_body(object_impl& o, binary_input& in, object_record_context& context, int depth) {
    std::uint32_t id = 0;
    if (!in.read_uint32(id)) return fail(context, "the file ends where an object record should begin");
    if (!take_id(o, id, context)) return false;
    return read_binary_rest(o, in, context, depth);
}

bool object_record_io::read_after_id(object_impl& o, std::uint32_t id, binary_input& in,
                                     object_record_context& context) {
    if (!take_id(o, id, context)) return false;
    return read_binary_rest(o, in, context, 0);
}

bool object_record_io::read_binary_value(object_impl& o, std::uint32_t property_id, std::uint32_t code,
                                         binary_input& in, object_record_context& context) {
    // The registry itself rather than the framework's call that forwards to
    // it: a file makes millions of values.
    abstract_property* value = datatype_registry::instance().create(code);
    if (value == nullptr) {
        // The value's length is unknown: nothing after it can be found.
        in.fail();
        return fail(context, "datatype code " + format_uint(code) + " of property " + format_uint(property_id) +
                                 " is unknown" + of_object(o));
    }
    fixup_list& fixups = context.refs.fixups();
    const std::size_t fixups_before = fixups.size();
    if (!value->read(in, &fixups, &o)) {
        drop_value(value, fixups, fixups.size() - fixups_before);
        return fail(context, "the value of property " + format_uint(property_id) + " is damaged" + of_object(o));
    }
    return keep_value(o, property_id, value, fixups.size() - fixups_before, context);
}

bool object_record_io::keep_value(object_impl& o, std::uint32_t property_id, abstract_property* value,
                                  std::size_t fixups_made, object_record_context& context) {
    // A value the object's type does not save: no record the program
    // writes holds one, and the next save would lose it. It goes now, so
    // the model read is the model saved.
    if (!context.carries(o.type(), property_id)) {
        drop_value(value, context.refs.fixups(), fixups_made);
        return true;
    }
    // A number its enumeration lacks is damage, as a flag byte of 2 is.
    if (std::int64_t number = 0; unlisted_number(context.enumeration(o.type(), property_id), *value, number)) {
        const std::string expected = enumeration_expected(o, property_id, *context.enumeration(o.type(), property_id));
        drop_value(value, context.refs.fixups(), fixups_made);
        return fail(context, "the value of property " + format_uint(property_id) + " is damaged" + of_object(o) + ": " +
                                 format_int(number) + " is not " + expected);
    }
    return store_value(o, property_id, value, context);
}

bool object_record_io::read_binary_rest(object_impl& o, binary_input& in, object_record_context& context, int depth) {
    std::uint32_t value_count = 0;
    if (!in.read_uint32(value_count) || !in.can_hold(value_count, min_value_entry_size))
        return fail(context, cut_short(o));
    // Room for the values at once spares the store growing step by step;
    // a damaged count asks for no more than an object plausibly holds.
    o.properties_.reserve(std::min<std::uint32_t>(value_count, max_values_reserved));
    for (std::uint32_t i = 0; i < value_count; ++i) {
        std::uint32_t property_id = 0;
        std::uint32_t code = 0;
        if (!in.read_uint32(property_id) || !in.read_uint32(code)) return fail(context, cut_short(o));
        if (!read_binary_value(o, property_id, code, in, context)) return false;
    }

    std::vector<std::uint32_t>& marks = context.mark_ids;
    std::vector<std::uint32_t>& parents = context.parent_ids;
    std::vector<std::uint32_t>& observers = context.observer_ids;
    if (!read_binary_ids(in, marks) || !read_binary_ids(in, parents) || !read_binary_ids(in, observers))
        return fail(context, cut_short(o));
    if (!marks.empty()) add_marks(o, marks);
    if (!parents.empty()) context.refs.add_inherits(o.id(), parents);
    if (!observers.empty()) context.refs.add_observers(o.id(), observers);

    std::uint32_t child_count = 0;
    if (!in.read_uint32(child_count) || !in.can_hold(child_count, min_child_entry_size))
        return fail(context, cut_short(o));
    reserve_children(o, child_count);
    for (std::uint32_t i = 0; i < child_count; ++i) {
        std::uint32_t type = 0;
        if (!in.read_uint32(type)) return fail(context, cut_short(o));
        object_impl* child = add_child(o, type, context);
        if (child == nullptr || !read_at_depth(*child, in, nullptr, context, depth + 1)) return false;
    }
    return true;
}

bool object_record_io::read_xml_id(object_impl& o, const xml_element* element, object_record_context& context) {
    const xml_fault_place place(element);
    std::int64_t id = 0;
    // Absent: 0, which take_id refuses.
    if (!get_xml_att_number(element, "id", 1, no_object_id - 1, id)) return fail(context, "an object id is not valid");
    return take_id(o, static_cast<std::uint32_t>(id), context);
}

bool object_record_io::read_xml_value(object_impl& o, std::uint32_t property_id, const std::uint32_t* code,
                                      const xml_element* value_element, object_record_context& context,
                                      bool short_value) {
    const xml_fault_place place(value_element);
    // Only a failure needs the text: a file has millions of values.
    const auto which = [&] { return "property " + format_uint(property_id); };
    if (code != nullptr) {
        context.value_codes[property_id] = *code;
    } else if (short_value) {
        if (const auto before = context.value_codes.find(property_id); before != context.value_codes.end())
            code = &before->second;
    }
    if (code == nullptr) return fail(context, which() + " has no datatype" + of_object(o));
    if (value_element == nullptr) return fail(context, which() + " has no value" + of_object(o));
    // Left out as the binary reader leaves it out.
    if (!context.carries(o.type(), property_id)) return true;
    abstract_property* value = framework::instance().create_property(*code);
    if (value == nullptr)
        return fail(context, "datatype code " + format_uint(*code) + " of " + which() + " is unknown" + of_object(o));
    fixup_list& fixups = context.refs.fixups();
    const std::size_t fixups_before = fixups.size();
    std::string reason;
    bool read = value_element->has_attribute(list_text::item_code_attribute)
                    ? read_list_text(*value, *code, *value_element, fixups, o, reason)
                    : value->read_xml(value_element, property_id, fixups, &o);
    std::int64_t number = 0;
    if (read && unlisted_number(context.enumeration(o.type(), property_id), *value, number)) {
        note_xml_text_fault(value_element, format_int(number),
                            enumeration_expected(o, property_id, *context.enumeration(o.type(), property_id)));
        read = false;
    }
    if (!read) {
        drop_value(value, fixups, fixups.size() - fixups_before);
        return fail(context, "the value of " + which() + " is damaged" + of_object(o) + reason);
    }
    return store_value(o, property_id, value, context);
}

bool object_record_io::read_xml_links(object_impl& o, const xml_element* element, object_record_context& context) {
    // The context's lists, kept from record to record: three lists made for
    // each record were most of what reading its links cost.
    std::vector<std::uint32_t>& marks = context.mark_ids;
    std::vector<std::uint32_t>& parents = context.parent_ids;
    std::vector<std::uint32_t>& observers = context.observer_ids;
    const xml_fault_place place(element);
    using namespace std::string_view_literals;
    if (!read_xml_ids(element, "not_inh_props"sv, "not_inh_prop"sv, marks) ||
        !read_xml_ids(element, "inherits"sv, "inherit"sv, parents) ||
        !read_xml_ids(element, "observers"sv, "observer"sv, observers))
        return fail(context, "a property or object id is missing" + of_object(o));
    if (!marks.empty()) add_marks(o, marks);
    if (element->has_attribute("not_inh_set") && !add_numbered_marks(o, element->attribute("not_inh_set"), context))
        return false;
    if (!parents.empty()) context.refs.add_inherits(o.id(), parents);
    if (!observers.empty()) context.refs.add_observers(o.id(), observers);
    return true;
}

bool object_record_io::read_xml_mark_sets(const xml_element* list, std::vector<std::vector<std::uint32_t>>& sets) {
    std::vector<xml_element*> items;
    get_child_elems_by_name(list, "set", items);
    sets.assign(items.size(), {});
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string text;
        if (!get_xml_text(items[i], text, false) || !read_id_text(text, sets[i]) || sets[i].empty()) return false;
    }
    return true;
}

void object_record_io::reserve_values(object_impl& o, std::size_t count) {
    o.properties_.reserve(std::min<std::size_t>(count, max_values_reserved));
}

std::size_t object_record_io::value_count(const object_impl& o) { return o.properties_.size(); }

bool object_record_io::read_xml_own_part(object_impl& o, const xml_element* element, object_record_context& context) {
    if (!read_xml_id(o, element, context)) return false;

    // Elements are found by name: their order in the file does not matter.
    const xml_element* props_element = get_xml_elem(element, "props");
    std::vector<xml_element*> props;
    get_child_elems_by_name(props_element, "prop", props);
    for (const xml_element* prop : props) {
        std::uint32_t property_id = 0;
        std::uint32_t code = 0;
        get_xml_att(prop, "id", property_id);
        const bool has_code = get_xml_datatype(prop, code);
        if (!read_xml_value(o, property_id, has_code ? &code : nullptr, get_xml_elem(prop, "value"), context))
            return false;
    }
    // Model files name each value's element "v", with the property id and
    // the datatype code as attributes, inside "props" or (the short form)
    // in the record's element itself.
    std::vector<xml_element*> short_values;
    get_child_elems_by_name(props_element, "v", short_values);
    get_child_elems_by_name(element, "v", short_values);
    for (const xml_element* value : short_values) {
        std::uint32_t property_id = 0;
        std::uint32_t code = 0;
        get_xml_att(value, "p", property_id);
        const bool has_code = value->has_attribute("t") && get_xml_att(value, "t", code);
        if (!read_xml_value(o, property_id, has_code ? &code : nullptr, value, context, true)) return false;
    }
    return read_xml_links(o, element, context);
}

object_impl* object_record_io::start_xml_child(object_impl& o, const xml_element* child_element,
                                               object_record_context& context, int depth,
                                               std::uint32_t& previous_type) {
    // A child without a type has the type of the child before it (the
    // short form); the first one without has none.
    std::uint32_t type = previous_type;
    if (child_element->has_attribute("type")) get_xml_att(child_element, "type", type);
    previous_type = type;
    object_impl* child = add_child(o, type, context);
    // The limit of every tree, as read_at_depth keeps it.
    if (child != nullptr && static_cast<std::size_t>(depth) > max_object_depth) {
        fail(context, "objects are nested more than " + format_uint(max_object_depth) + " levels deep");
        return nullptr;
    }
    return child;
}

bool object_record_io::read_xml_body(object_impl& o, const xml_element* element, object_record_context& context,
                                     int depth) {
    if (!read_xml_own_part(o, element, context)) return false;
    std::vector<xml_element*> children;
    get_child_elems_by_name(get_xml_elem(element, "childs"), "child", children);
    std::uint32_t previous_type = 0;
    for (const xml_element* child_element : children) {
        object_impl* child = start_xml_child(o, child_element, context, depth + 1, previous_type);
        if (child == nullptr || !read_xml_body(*child, child_element, context, depth + 1)) return false;
    }
    return true;
}

bool object_record_io::read_at_depth(object_impl& o, binary_input& in, const xml_element* element,
                                     object_record_context& context, int depth) {
    // The limit of every tree, which keeps a hostile file from exhausting
    // the stack here and in every recursive walk of the tree.
    if (static_cast<std::size_t>(depth) > max_object_depth)
        return fail(context, "objects are nested more than " + format_uint(max_object_depth) + " levels deep");
    return element != nullptr ? read_xml_body(o, element, context, depth) : read_binary_body(o, in, context, depth);
}

bool object_record_io::read(object_impl& o, binary_input& in, const xml_element* element,
                            object_record_context& context) {
    return read_at_depth(o, in, element, context, 0);
}

abstract_property* object_record_io::local_value(const object_impl& o, std::uint32_t property_id) {
    const auto found = o.properties_.find(property_id);
    return found == o.properties_.end() ? nullptr : found->second.get();
}

std::vector<object*> object_record_io::descendants(const object_impl& o) {
    std::vector<object*> found;
    std::vector<const object_impl*> pending{&o};
    while (!pending.empty()) {
        const object_impl* next = pending.back();
        pending.pop_back();
        if (!next->children_) continue;
        for (object* child : *next->children_) {
            found.push_back(child);
            pending.push_back(static_cast<const object_impl*>(child));
        }
    }
    return found;
}

bool object_impl::read(binary_input& in, io_reference_manager& refs, const xml_element* element, std::string* reason) {
    auto* target = dynamic_cast<model_impl*>(model());
    if (target == nullptr) {
        if (reason != nullptr) *reason = "the object lies in no model";
        return false;
    }
    object_record_context context{*target, refs};
    const bool read = object_record_io::read(*this, in, element, context);
    if (!read && reason != nullptr) *reason = context.error;
    return read;
}

}  // namespace opf
