#pragma once
// The hook classes of NBXViewOrMView. Their bodies come with the view and SQL text services;
// until then they do nothing.

#include "hooks/domain_hook.h"
#include "hooks/tables/table_base.h"

namespace nbx::views {

// Hooks of View Or MView (120) and View (14).
class NBXViewOrMView {
public:
    NBXViewOrMView() = delete;

    class ns_obj_create;
    class ns_post_add_child;
    class ns_pre_prop_set;
    class ns_update;
    class ns_validate;
    class ns_post_remove_child;
    class ns_post_set_child_order;
    class ns_post_prop_delete;
};

class NBXViewOrMView::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 14101> {
public:
    bool do_it(opf::object* o) override;
};

class NBXViewOrMView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 14102> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXViewOrMView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXViewOrMView::ns_update final : public domain_hook<opf::update_semantic, 14104> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

// Runs the shared handler of NBXTableBase.
class NBXViewOrMView::ns_validate final : public domain_hook<tables::NBXTableBase::ns_validate, 14105> {};

class NBXViewOrMView::ns_post_remove_child final : public domain_hook<opf::post_remove_child_semantic, 14106> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXViewOrMView::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 14107> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXViewOrMView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 14108> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

}  // namespace nbx::views
