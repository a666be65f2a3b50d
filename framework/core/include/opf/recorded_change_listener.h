#pragma once
// Hears, on its own thread, every change a model's history records there,
// as the history records it (before the observers hear it), and every time
// a history goes back or is replaced. A reader that keeps what it worked
// out of many objects across many changes (where a thousand figures stand
// on a diagram while a script makes a thousand more) learns which of them a
// change may have touched, at the cost of the change rather than of what
// it kept. Undo and redo replay no hook and tell no observer of each change
// they make: the listener hears them as the history having moved, and then
// may rely on nothing it kept.

#include <cstdint>

namespace opf {

class message;
class object;

class recorded_change_listener {
public:
    virtual ~recorded_change_listener() = default;
    // A change of `subject` (the object the message is about; for a change
    // of children, the owner, the child being the message's): `msg` is the
    // recorded message, null for a mark of `property_id` (a value made or
    // made no longer not inheritable). Transaction brackets are no change
    // and are not told.
    virtual void change_recorded(object& subject, const message* msg, std::uint32_t property_id) = 0;
    // Undo, redo, a rollback, a history cleared or read, a model gone: what
    // was kept may be of anything, freed objects included.
    virtual void history_moved() = 0;
};

// A listener hears the changes of its thread until it is taken away; it may
// take itself away while it is being told, and no other listener.
void add_recorded_change_listener(recorded_change_listener* listener);
void remove_recorded_change_listener(recorded_change_listener* listener);

}  // namespace opf
