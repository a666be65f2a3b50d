#pragma once
// The hook classes of NBXTypeImplementor. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type Implementor (104).
class NBXTypeImplementor {
public:
    NBXTypeImplementor() = delete;

    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_post_add_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_post_cancel_inherits_from;
    class ns_update;
    class ns_validate;
    class ns_post_add_child;
    class ns_post_prop_delete;
};

class NBXTypeImplementor::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTypeImplementor::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 10603> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTypeImplementor::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 10605> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXTypeImplementor::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 10607> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTypeImplementor::ns_post_cancel_inherits_from final
    : public domain_hook<opf::post_cancel_inherits_from_semantic, 10608> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXTypeImplementor::ns_update final : public domain_hook<opf::update_semantic, 10609> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTypeImplementor::ns_validate final : public domain_hook<opf::validate_semantic, 10610> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTypeImplementor::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10611> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTypeImplementor::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10614> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
