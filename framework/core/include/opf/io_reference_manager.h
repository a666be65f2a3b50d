#pragma once
// The resolution context of a model file read. Object and message records
// name other objects by id, and a record may name an object that comes later
// in the file; so every such id is kept here while the records are read and
// resolved once the objects it may name exist: after the object tree, again
// after the change history, and after each message that is applied to a
// model.

#include <cstdint>
#include <utility>
#include <vector>

#include "opf/large_blocks.h"
#include "opf/property.h"

namespace opf {

class model;

class io_reference_manager {
public:
    // Reference values read so far, with the ids of their targets.
    fixup_list& fixups() { return fixups_; }
    const fixup_list& fixups() const { return fixups_; }

    // The object's inherits-from entries, in file order.
    void add_inherits(std::uint32_t object_id, const std::vector<std::uint32_t>& parent_ids);
    // The objects that observe the object, in file order.
    void add_observers(std::uint32_t subject_id, const std::vector<std::uint32_t>& observer_ids);
    bool has_inherits(std::uint32_t object_id) const;

    // Points every collected reference at its object in `m`, links the
    // inherits-from entries and attaches the observers, all without hooks,
    // messages or notification; then forgets what it collected. An id that
    // names no object of `m` is dropped (a reference stays without target)
    // and makes the answer false; the rest is resolved all the same.
    bool resolve(model& m);

    bool empty() const;
    void clear();

    // One link: the id of the object whose list it joins, the id it names.
    using link = std::pair<std::uint32_t, std::uint32_t>;

private:
    // A large model has an inherits-from entry for most of its objects: the
    // links are kept flat, in reading order, and put in order of the
    // object's id (stably, so that one object's links keep the file's
    // order) only when they are resolved or searched.
    struct link_list {
        // Millions of links for a large file: see opf/large_blocks.h.
        std::vector<link, large_blocks::allocator<link>> links;
        bool sorted = true;

        void add(std::uint32_t object_id, const std::vector<std::uint32_t>& ids);
        void sort();
    };

    fixup_list fixups_;
    mutable link_list inherits_;
    link_list observers_;
};

}  // namespace opf
