#pragma once
// The hook classes of NBXTableOrView. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"
#include "hooks/tables/table_base.h"

namespace nbx::tables {

// Hooks of Table Or View (105).
class NBXTableOrView {
public:
    NBXTableOrView() = delete;

    class ns_post_set_child_order;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_change_vecprop_elem_order;
    class ns_post_add_child;
    class ns_update;
    class ns_pre_remove_child;
    class ns_post_prop_get;
    class ns_pre_set_child_order;
    class ns_validate;
};

class NBXTableOrView::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 15401> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXTableOrView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15402> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTableOrView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15403> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrView::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 15404> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

class NBXTableOrView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 15405> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTableOrView::ns_update final : public domain_hook<opf::update_semantic, 15406> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrView::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 15407> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTableOrView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 15408> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTableOrView::ns_pre_set_child_order final : public domain_hook<opf::pre_set_child_order_semantic, 15409> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position) override;
};

// Runs the shared handler of NBXTableBase.
class NBXTableOrView::ns_validate final : public domain_hook<tables::NBXTableBase::ns_validate, 15410> {};

}  // namespace nbx::tables
