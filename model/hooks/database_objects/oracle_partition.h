#pragma once
// Partitions (48) and subpartitions (49) in every family that partitions:
// what a new partition holds, which properties it may carry, how its range
// values follow its owner's key columns, how an index partition follows its
// table partition, its defaults, validation and completeness.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Partition (48).
class NBXOraclePartition {
public:
    NBXOraclePartition() = delete;

    static bool isOraclePartition(const opf::object* o);
    // A partition's owner's "Partitioning Type", a subpartition's owner's
    // owner's "Subpartitioning Type"; 0 for other objects.
    static std::int16_t partitionType(const opf::object* o);
    static bool overflow(const opf::object* o);
    static opf::object* overflowStorage(const opf::object* o);
    // The partition's Lob Storage for the column, or null.
    static opf::object* lobStorage(const opf::object* partition, const opf::object* column);
    static opf::object* associatedTablePartition(const opf::object* o);
    // The partition of the owner's primary-key index that belongs to this
    // partition of an index-organized table, or null.
    static opf::object* associatedIndexPartition(const opf::object* table_partition);
    static void associatedIndexPartitions(const std::vector<opf::object*>& partitions, std::vector<opf::object*>& out);
    static bool allowsTablespacePropDirectlyOnPartition(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // Range values: one per partitioning key column, with a parallel end
    // value in DB2 LUW models.
    [[nodiscard]] static bool addRangeValueSlot(opf::object* partition);
    [[nodiscard]] static bool removeRangeValueSlot(opf::object* partition, std::int32_t position);
    [[nodiscard]] static bool moveRangeValueSlot(opf::object* partition, std::int32_t from, std::int32_t to);
    static bool isPartitionComplete(const opf::object* partition, std::string* message);
    // A subpartition's rule: the segment attributes in Oracle models.
    static bool subpartitionAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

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

class NBXOraclePartition::ns_post_prop_set_not_inheritable final : public mark_rules_hook<15605> {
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
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
