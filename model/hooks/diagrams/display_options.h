#pragma once
// NBXDisplayOptions: a diagram's perspectives (265). A perspective that
// takes another template shows that template's name; a diagram whose
// current perspective goes makes another one current.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Perspective (265).
class NBXDisplayOptions {
public:
    NBXDisplayOptions() = delete;

    class ns_post_replace_inherits_from;
    class ns_obj_pre_delete;

    static bool isDisplayOptions(std::uint32_t type);
    static bool isDisplayOptions(const opf::object* o);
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
