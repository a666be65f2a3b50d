#pragma once
// The hook classes of NBXColumnOwner. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Owner (301).
class NBXColumnOwner {
public:
    NBXColumnOwner() = delete;

    class ns_validate;
    class ns_post_add_child;
    class ns_post_remove_child;
    class ns_post_set_child_order;
    class ns_post_prop_change_vecprop_elem_order;
};

class NBXColumnOwner::ns_validate final : public domain_hook<opf::validate_semantic, 20290> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXColumnOwner::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 20291> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXColumnOwner::ns_post_remove_child final : public domain_hook<opf::post_remove_child_semantic, 20292> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXColumnOwner::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 20293> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXColumnOwner::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 20294> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

}  // namespace nbx::columns
