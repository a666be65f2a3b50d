#pragma once
// The hook classes of NBXRelation. Their bodies come with the relation semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Relation (12).
class NBXRelation {
public:
    NBXRelation() = delete;

    class ns_pre_prop_set;
    class ns_post_set_child_order;
    class ns_validate;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_pre_prop_delete;
    class ns_obj_create;
    class ns_pre_set_owner;
};

class NBXRelation::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13101> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXRelation::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 13102> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXRelation::ns_validate final : public domain_hook<opf::validate_semantic, 13103> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXRelation::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13104> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRelation::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 13105> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRelation::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13106> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXRelation::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 13107> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRelation::ns_pre_set_owner final : public domain_hook<opf::pre_set_owner_semantic, 13208> {
public:
    bool do_it(opf::object* o, opf::object* new_owner) override;
};

}  // namespace nbx::relations
