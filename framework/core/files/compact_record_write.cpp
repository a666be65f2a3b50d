// Writing the model's object tree in the compact form (see compact_record.h):
// each distinct set of not-inheritable marks once, then every object's
// record with its numbers in as few bytes as they need.

#include <cstdint>
#include <vector>

#include "files/compact_numbers.h"
#include "files/compact_record.h"
#include "files/compact_values.h"
#include "files/mark_set_numbers.h"
#include "files/object_record.h"
#include "files/record_value_writer.h"
#include "objects/object_impl.h"

namespace opf {

void object_record_io::collect_mark_sets(const object_impl& root, compact_mark_sets& sets) {
    std::vector<const object_impl*> pending{&root};
    while (!pending.empty()) {
        const object_impl* next = pending.back();
        pending.pop_back();
        sets.collect(next->not_inheritable_.ids());
        if (!next->children_) continue;
        // Every object of the framework is an object_impl.
        for (const object* child : *next->children_) pending.push_back(static_cast<const object_impl*>(child));
    }
}

void object_record_io::write_compact_tree(const object_impl& root, binary_output& out) {
    out.write_uint32(compact_tree::marker);
    compact::write_number(out, compact_tree::form);
    compact_mark_sets sets;
    collect_mark_sets(root, sets);
    sets.write(out);
    record_value_writer values;
    compact_tree::steps steps;
    write_compact(root, out, values, sets, steps);
}

void object_record_io::write_compact(const object_impl& o, binary_output& out, record_value_writer& values,
                                     const compact_mark_sets& sets, compact_tree::steps& steps) {
    compact::write_step(out, steps.id, o.id_);
    steps.id = o.id_;

    const std::vector<record_value_writer::entry>& entries = values.persisted_values(o, o.properties_);
    compact::write_number(out, entries.size());
    std::uint32_t previous_property = 0;
    for (const auto& entry : entries) {
        compact::write_step(out, previous_property, entry.id);
        previous_property = entry.id;
        binary_output usual;
        entry.value->write(usual);
        compact::write_value(out, entry.code, usual.bytes(), steps.reference_base(entry.id, o.id_));
    }

    compact::write_number(out, sets.number_of(o.not_inheritable_.ids()));

    const std::size_t parent_count = o.inherits_from_.size();
    compact::write_number(out, parent_count);
    for (std::size_t i = 0; i < parent_count; ++i) {
        const object* parent = o.inherits_from_[i];
        const std::uint32_t parent_id = parent != nullptr ? parent->id() : 0;
        compact::write_step(out, steps.parent, parent_id);
        steps.parent = parent_id;
    }

    const std::vector<std::uint32_t> observers = o.observer_ids();
    compact::write_number(out, observers.size());
    std::uint32_t previous_observer = o.id_;
    for (const std::uint32_t id : observers) {
        compact::write_step(out, previous_observer, id);
        previous_observer = id;
    }

    const std::size_t child_count = o.children_ ? o.children_->size() : 0;
    compact::write_number(out, child_count);
    std::uint32_t previous_type = 0;
    for (std::size_t i = 0; i < child_count; ++i) {
        const auto& child = static_cast<const object_impl&>(*(*o.children_)[i]);
        compact::write_step(out, previous_type, child.type());
        previous_type = child.type();
        write_compact(child, out, values, sets, steps);
    }
}

}  // namespace opf
