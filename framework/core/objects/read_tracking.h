#pragma once
// What a recorded run of hooks read (objects/template_take.cpp): while a
// fresh object's taking of its template is recorded, the reads of objects
// are noted, so that the outcome is applied again only while none of the
// objects read has changed. Outside a recording the note is one load of a
// per-thread pointer and a branch.

#include <cstdint>

namespace opf {

class filter;
class object;

namespace read_tracking {

enum class read : std::uint8_t {
    value,      // an effective value by id (`id` given)
    presence,   // whether a local value of `id` is there
    structure,  // inherits-from entries, state
    marks,      // every mark (a change of one is a value's change)
    children,   // the children
    // The children of one type (`id` the type): a hook looks for children
    // of one kind, while the objects made beside it are mostly of another.
    children_of_type,
    observers,  // the objects watching it
    owner,      // the owner pointer (and the owners above)
    identity,   // the object's id
    unsafe,     // a list that changes without a change of its own object being recorded
};

struct tracker;
extern thread_local constinit tracker* active __attribute__((tls_model("initial-exec")));

[[gnu::cold]] void note(const object* o, read what, std::uint32_t id);
// Whether `watcher` watches `subject`: for a fresh watcher, its own state.
[[gnu::cold]] void note_watcher(const object* subject, const object* watcher);

// For the smallest reads: the answer passes through, so that the read
// needs no frame of its own around the call.
[[gnu::cold]] bool noted_answer(const object* o, read what, std::uint32_t id, bool answer);

inline void noted(const object* o, read what, std::uint32_t id = 0) {
    if (active != nullptr) [[unlikely]]
        note(o, what, id);
}

// A read of the children a filter keeps: of the types it names when it
// keeps those of some types only, else of every child.
[[gnu::cold]] void note_children(const object* o, const filter* f);
inline void noted_children(const object* o, const filter* f) {
    if (active != nullptr) [[unlikely]]
        note_children(o, f);
}

}  // namespace read_tracking
}  // namespace opf
