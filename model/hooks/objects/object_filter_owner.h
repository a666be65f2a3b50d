#pragma once
// The hook classes of NBXObjectFilterOwner; their bodies keep the filter lists current
// (nbx/object_filters.h).

#include "hooks/domain_hook.h"

namespace nbx::objects {

// Hooks of Object Filter Owner (270).
class NBXObjectFilterOwner {
public:
    NBXObjectFilterOwner() = delete;

    class ns_post_prop_set;
    class ns_post_add_child;
    class ns_pre_remove_child;
    class ns_update;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_post_set_child_order;
    class ns_obj_create;
    class ns_post_prop_delete_vecprop;
};

class NBXObjectFilterOwner::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20220> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXObjectFilterOwner::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 20221> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXObjectFilterOwner::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 20222> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXObjectFilterOwner::ns_update final : public domain_hook<opf::update_semantic, 20223> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXObjectFilterOwner::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20224> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXObjectFilterOwner::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20225> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXObjectFilterOwner::ns_post_prop_set_not_inheritable final : public mark_rules_hook<20226> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXObjectFilterOwner::ns_post_set_child_order final
    : public domain_hook<opf::post_set_child_order_semantic, 20227> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXObjectFilterOwner::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20228> {
public:
    bool do_it(opf::object* o) override;
};

class NBXObjectFilterOwner::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20230> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::objects
