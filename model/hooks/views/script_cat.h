#pragma once
// The hook classes of script categories: the root category's fixed contents and renaming rules.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Script Category (68).
class NBXScriptCat {
public:
    NBXScriptCat() = delete;

    class ns_pre_add_child;
    class ns_pre_remove_child;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;
};

class NBXScriptCat::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 14602> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXScriptCat::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 14603> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXScriptCat::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXScriptCat::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 14605> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::views
