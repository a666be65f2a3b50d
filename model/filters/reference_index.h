#pragma once
// Which objects the reference lists of filters and filter owners hold,
// indexed per model, so that "is X in this list" costs a look-up instead of
// a pass over every element: an owner of n objects gets its next object in
// constant time, and creating n objects stays linear.
//
// The index of a list is built from the list's value when first asked and
// then follows the holder's change messages, which the framework sends to
// the holder's observers after every change: as it is made (the index takes
// an inserted, removed or replaced element in), and as undo, redo or a
// rollback replays it (the index forgets the holder and builds its lists
// again at the next question). Any other change of a listed property (a
// whole new value, a not-inheritable mark, a template's value, a change of
// templates) makes the index forget that list or that holder.
//
// While this library changes a list, the change is announced to the
// holder's observers one after the other; an observer that asks about that
// same list before the index has heard the change is answered from the
// list itself.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::filters {

class reference_index {
public:
    reference_index() = delete;

    // Whether the holder's property references the target: its value, or an
    // element of its vector value (local or inherited, as the framework's
    // back-references count them).
    static bool references(const opf::object* holder, std::uint32_t property_id, const opf::object* target);

    // Marks a list as being changed by this library for the scope's life.
    class change_scope {
    public:
        change_scope(const opf::object* holder, std::uint32_t property_id);
        ~change_scope();
        change_scope(const change_scope&) = delete;
        change_scope& operator=(const change_scope&) = delete;

    private:
        const opf::object* holder_;
        std::uint32_t property_id_;
    };
};

}  // namespace nbx::filters
