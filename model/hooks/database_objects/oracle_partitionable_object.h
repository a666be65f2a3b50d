#pragma once
// The hook classes of NBXOraclePartitionableObject. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Oracle Partitionable Object (94).
class NBXOraclePartitionableObject {
public:
    NBXOraclePartitionableObject() = delete;

    class ns_post_prop_delete;
    class ns_post_prop_set;
    class ns_validate;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
};

class NBXOraclePartitionableObject::ns_post_prop_delete final
    : public domain_hook<opf::post_prop_delete_semantic, 16501> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXOraclePartitionableObject::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 16502> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

// Runs the shared handler of NBXOraclePartitionableObjectDomain.
class NBXOraclePartitionableObject::ns_validate final
    : public domain_hook<NBXOraclePartitionableObjectDomain::ns_validate, 16503> {};

class NBXOraclePartitionableObject::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 16504> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXOraclePartitionableObject::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 16505> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
