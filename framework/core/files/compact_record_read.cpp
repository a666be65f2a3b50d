// Reading the model's object tree in the compact form (see compact_record.h).
// As with the older form, objects and values are made with the raw
// primitives, ids of other objects are resolved by the caller once the whole
// file is read, and a damaged or hostile tree fails the read with a reason:
// every count is checked against the bytes left before room is made for it,
// and nesting is bounded.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/compact_numbers.h"
#include "files/compact_record.h"
#include "files/compact_values.h"
#include "files/object_record.h"
#include "objects/object_impl.h"
#include "opf/io_reference_manager.h"
#include "opf/number_text.h"

namespace opf {
namespace {

// The least bytes an entry of each compact list takes.
constexpr std::size_t compact_min_number_size = 1;
constexpr std::size_t compact_min_value_size = 3;  // property step, code, at least a byte of value
constexpr std::size_t compact_min_child_size = 7;  // type, id step, five counts

// The most values a record's count makes room for before they are read.
constexpr std::uint32_t compact_values_reserved = 64;

bool compact_fail(object_record_context& context, std::string text) {
    if (context.error.empty()) context.error = std::move(text);
    return false;
}

bool compact_cut_short(object_record_context& context, const object_impl& o) {
    return compact_fail(context, "the record of object " + format_uint(o.id()) + " is damaged or cut short");
}

// Every record has five counts: each is bounded by the bytes left here,
// where the item size is a constant, rather than by a call.
inline bool read_compact_count(binary_input& in, std::uint32_t& count, std::size_t min_item_size) {
    if (!compact::read_number(in, count)) return false;
    if (count > in.remaining() / min_item_size) {
        in.fail();
        return false;
    }
    return true;
}

// Most records list as many parents, or observers, as the record before.
void resize_ids(std::vector<std::uint32_t>& ids, std::uint32_t count) {
    if (ids.size() != count) ids.resize(count);
}

using compact_sets = std::vector<std::vector<std::uint32_t>>;

bool read_compact_sets(binary_input& in, compact_sets& sets) {
    std::uint32_t set_count = 0;
    if (!read_compact_count(in, set_count, compact_min_number_size)) return false;
    sets.resize(set_count);
    for (std::vector<std::uint32_t>& ids : sets) {
        std::uint32_t count = 0;
        if (!read_compact_count(in, count, compact_min_number_size)) return false;
        ids.resize(count);
        std::uint32_t previous = 0;
        for (std::uint32_t& id : ids) {
            if (!compact::read_step(in, previous, id)) return false;
            previous = id;
        }
    }
    return true;
}

}  // namespace

bool object_record_io::read_compact_tree(object_impl& root, binary_input& in, object_record_context& context) {
    std::uint32_t form = 0;
    if (!compact::read_number(in, form)) return compact_fail(context, "the file ends inside the object tree");
    if (form != compact_tree::form)
        return compact_fail(
            context, "the object tree is written in form " + format_uint(form) + ", which this program does not know");
    compact_sets sets;
    if (!read_compact_sets(in, sets)) return compact_fail(context, "the sets of not-inheritable marks are damaged");
    compact_tree::steps steps;
    const compact::value_maker values;
    return read_compact(root, in, context, {sets, values, steps}, 0);
}

bool object_record_io::read_compact(object_impl& o, binary_input& in, object_record_context& context,
                                    const compact_tree_reading& tree, int depth) {
    const std::vector<std::vector<std::uint32_t>>& sets = tree.sets;
    compact_tree::steps& steps = tree.steps;
    // The limit of every tree, which keeps a hostile file from exhausting
    // the stack here and in every recursive walk of the tree.
    if (static_cast<std::size_t>(depth) > max_object_depth)
        return compact_fail(context, "objects are nested more than " + format_uint(max_object_depth) + " levels deep");
    std::uint32_t id = 0;
    if (!compact::read_step(in, steps.id, id))
        return compact_fail(context, "the file ends where an object record should begin");
    if (!take_id(o, id, context)) return false;
    steps.id = id;

    std::uint32_t value_count = 0;
    if (!read_compact_count(in, value_count, compact_min_value_size)) return compact_cut_short(context, o);
    o.properties_.reserve(std::min(value_count, compact_values_reserved));
    std::uint32_t property_id = 0;
    std::string usual;
    fixup_list& fixups = context.refs.fixups();
    for (std::uint32_t i = 0; i < value_count; ++i) {
        std::uint32_t code = 0;
        abstract_property* made = nullptr;
        if (!compact::read_step(in, property_id, property_id)) return compact_cut_short(context, o);
        std::size_t fixups_made = 0;
        if (!tree.values.read(in, code, usual, made, steps.reference_base(property_id, id), fixups, &o,
                              &fixups_made))
            return compact_cut_short(context, o);
        if (made != nullptr) {
            if (!keep_value(o, property_id, made, fixups_made, context)) return false;
            continue;
        }
        binary_input value_bytes{std::string_view(usual)};
        if (!read_binary_value(o, property_id, code, value_bytes, context)) return false;
        if (!value_bytes.at_end())
            return compact_fail(context, "the value of property " + format_uint(property_id) + " is damaged (object " +
                                             format_uint(o.id()) + ")");
    }

    std::uint32_t set_number = 0;
    if (!compact::read_number(in, set_number)) return compact_cut_short(context, o);
    if (set_number > sets.size())
        return compact_fail(context, "object " + format_uint(o.id()) + " names set of marks " +
                                         format_uint(set_number) + ", which the file does not hold");
    if (set_number != 0) o.do_add_not_inheritable_marks(context.numbered_marks(set_number, sets[set_number - 1]));

    std::vector<std::uint32_t>& parents = context.parent_ids;
    std::uint32_t parent_count = 0;
    if (!read_compact_count(in, parent_count, compact_min_number_size)) return compact_cut_short(context, o);
    resize_ids(parents, parent_count);
    for (std::uint32_t& parent : parents) {
        if (!compact::read_step(in, steps.parent, parent)) return compact_cut_short(context, o);
        steps.parent = parent;
    }

    std::vector<std::uint32_t>& observers = context.observer_ids;
    std::uint32_t observer_count = 0;
    if (!read_compact_count(in, observer_count, compact_min_number_size)) return compact_cut_short(context, o);
    resize_ids(observers, observer_count);
    std::uint32_t previous_observer = id;
    for (std::uint32_t& observer : observers) {
        if (!compact::read_step(in, previous_observer, observer)) return compact_cut_short(context, o);
        previous_observer = observer;
    }
    if (!parents.empty()) context.refs.add_inherits(o.id(), parents);
    if (!observers.empty()) context.refs.add_observers(o.id(), observers);

    std::uint32_t child_count = 0;
    if (!read_compact_count(in, child_count, compact_min_child_size)) return compact_cut_short(context, o);
    reserve_children(o, child_count);
    std::uint32_t type = 0;
    for (std::uint32_t i = 0; i < child_count; ++i) {
        if (!compact::read_step(in, type, type)) return compact_cut_short(context, o);
        object_impl* child = add_child(o, type, context);
        if (child == nullptr || !read_compact(*child, in, context, tree, depth + 1)) return false;
    }
    return true;
}

}  // namespace opf
