#pragma once
// The hook classes of NBXDrawableNote. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Diagram Note (255).
class NBXDrawableNote {
public:
    NBXDrawableNote() = delete;

    class ns_obj_create;
};

class NBXDrawableNote::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20180> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
