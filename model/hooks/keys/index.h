#pragma once
// The hook classes of NBXIndex. Their bodies come with the key and index semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Index (11).
class NBXIndex {
public:
    NBXIndex() = delete;

    class ns_post_add_child;
    class ns_pre_add_child;
    class ns_post_set_child_order;
    class ns_pre_remove_child;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_obj_pre_delete;
    class ns_update;
    class ns_validate;
    class ns_post_prop_get;
    class ns_pre_prop_set;
};

class NBXIndex::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 11501> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndex::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 11502> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndex::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 11503> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXIndex::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 11504> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndex::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11505> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXIndex::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 11506> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXIndex::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 11507> {
public:
    bool do_it(opf::object* o) override;
};

class NBXIndex::ns_update final : public domain_hook<opf::update_semantic, 11508> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXIndex::ns_validate final : public domain_hook<opf::validate_semantic, 11509> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXIndex::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11510> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXIndex::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 11511> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::keys
