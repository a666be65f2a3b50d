#pragma once
// The hook classes of NBXOraclePartitionableObjectDomain. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Partitionable Object Template (101).
class NBXOraclePartitionableObjectDomain {
public:
    NBXOraclePartitionableObjectDomain() = delete;

    class ns_post_prop_delete;
    class ns_post_prop_set;
    class ns_validate;
    class ns_pre_replace_inherits_from;
};

class NBXOraclePartitionableObjectDomain::ns_post_prop_delete final
    : public domain_hook<opf::post_prop_delete_semantic, 16601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXOraclePartitionableObjectDomain::ns_post_prop_set final
    : public domain_hook<opf::post_prop_set_semantic, 16602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXOraclePartitionableObjectDomain::ns_validate : public domain_hook<opf::validate_semantic, 16603> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXOraclePartitionableObjectDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 16604> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

}  // namespace nbx::database_objects
