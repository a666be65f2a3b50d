#pragma once
// NBXDrawableNote: the note of a diagram, on the diagram itself, in a group
// or attached to a figure (then with a line to it); NBXDrawableNoteDomain:
// the defaults of notes and note templates.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Diagram Note (255).
class NBXDrawableNote {
public:
    NBXDrawableNote() = delete;

    class ns_obj_create;

    static bool isDrawableNote(std::uint32_t type);
    static bool isDrawableNote(const opf::object* o);
    // The model object of the figure the note is attached to; null for a
    // note on a diagram or in a group.
    static opf::object* modelObject(const opf::object* note);
    // The note's owner is a diagram or a group.
    static bool isTopLevel(const opf::object* note);
};

class NBXDrawableNote::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20180> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
