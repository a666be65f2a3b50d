#pragma once
// The hook classes of NBXOraclePartition. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Partition (48).
class NBXOraclePartition {
public:
    NBXOraclePartition() = delete;

    class ns_obj_create;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_add_child;
    class ns_update;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXOraclePartition::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 15601> {
public:
    bool do_it(opf::object* o) override;
};

class NBXOraclePartition::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXOraclePartition::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15603> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXOraclePartition::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 15604> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXOraclePartition::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 15605> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXOraclePartition::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 15606> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXOraclePartition::ns_update final : public domain_hook<opf::update_semantic, 15607> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXOraclePartition::ns_validate final : public domain_hook<opf::validate_semantic, 15608> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXOraclePartition::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 15609> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
