#pragma once
// The hook classes of NBXSelect. Their bodies come with the view and SQL text services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Select (41).
class NBXSelect {
public:
    NBXSelect() = delete;

    class ns_post_add_child;
    class ns_pre_remove_child;
    class ns_pre_prop_set;
    class ns_pre_add_child;
    class ns_update;
    class ns_post_set_child_order;
    class ns_post_remove_child;
    class ns_pre_prop_delete;
};

class NBXSelect::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 13701> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 13702> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13703> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXSelect::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 13704> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_update final : public domain_hook<opf::update_semantic, 13705> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXSelect::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 13706> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXSelect::ns_post_remove_child final : public domain_hook<opf::post_remove_child_semantic, 13707> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13708> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::views
