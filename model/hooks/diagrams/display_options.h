#pragma once
// The hook classes of NBXDisplayOptions. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Perspective (265).
class NBXDisplayOptions {
public:
    NBXDisplayOptions() = delete;

    class ns_post_replace_inherits_from;
    class ns_obj_pre_delete;
};

class NBXDisplayOptions::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 20320> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXDisplayOptions::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20321> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
