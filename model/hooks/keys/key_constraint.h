#pragma once
// The hook classes of NBXKeyConstraint. Their bodies come with the key and index semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Key Constraint (65).
class NBXKeyConstraint {
public:
    NBXKeyConstraint() = delete;

    class ns_obj_create;
    class ns_obj_pre_delete;
    class ns_post_prop_change_vecprop_elem_order;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_insert_vecprop;
    class ns_pre_prop_delete_vecprop;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_update;
    class ns_post_prop_get;
    class ns_post_add_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_pre_replace_inherits_from;
    class ns_pre_cancel_inherits_from;
    class ns_post_prop_delete_vecprop;
};

class NBXKeyConstraint::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12101> {
public:
    bool do_it(opf::object* o) override;
};

class NBXKeyConstraint::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 12102> {
public:
    bool do_it(opf::object* o) override;
};

class NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 12103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 12105> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12106> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXKeyConstraint::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 12107> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_pre_prop_delete_vecprop final
    : public domain_hook<opf::pre_prop_delete_vecprop_semantic, 12108> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, opf::object* originator) override;
};

class NBXKeyConstraint::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 12109> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_validate final : public domain_hook<opf::validate_semantic, 12110> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXKeyConstraint::ns_update final : public domain_hook<opf::update_semantic, 12111> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXKeyConstraint::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12112> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXKeyConstraint::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 12113> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXKeyConstraint::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 12114> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXKeyConstraint::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 12115> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXKeyConstraint::ns_pre_cancel_inherits_from final
    : public domain_hook<opf::pre_cancel_inherits_from_semantic, 12116> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXKeyConstraint::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 12117> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::keys
