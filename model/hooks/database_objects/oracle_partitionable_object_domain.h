#pragma once
// The partitioning rules shared by partitionable objects (tables, internal
// and type tables, materialized views, indexes, materialized view logs) and
// their templates: which partitioning kind an object has, whether it can be
// subpartitioned, and which partitioning options its kinds allow. Despite the
// name they serve every family that partitions.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Partitionable Object Template (101).
class NBXOraclePartitionableObjectDomain {
public:
    NBXOraclePartitionableObjectDomain() = delete;

    // Held by "Partitioning Type" (381) and "Subpartitioning Type" (383).
    enum PARTITION_TYPE : std::int16_t { None = 0, Range = 1, List = 2, Hash = 3, Key = 4, Size = 5 };

    // Partitionable objects and their templates; a Tablespace only in a DB2
    // for z/OS model.
    static bool isOraclePartitionableObjectDomain(const opf::object* o);
    static bool isPartitioned(const opf::object* o);
    static PARTITION_TYPE partitionType(const opf::object* o);
    static PARTITION_TYPE subpartitionType(const opf::object* o);
    [[nodiscard]] static bool setPartitionType(opf::object* o, PARTITION_TYPE type);
    static bool hashPartitionsByQuantity(const opf::object* o);
    static bool canBeSubPartitioned(const opf::object* o);
    // The template rule for the model's database kind.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    static bool allowsPropToBeSetInDatabase(const opf::object* o, std::uint32_t property_id, std::uint32_t kind);
    // Whether the rule of "Linear" (648) or "Subpartition Linear" (650)
    // concerns the object: only MySQL tables, materialized views and their
    // templates; every other property always.
    static bool linearApplies(const opf::object* o, std::uint32_t property_id);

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
