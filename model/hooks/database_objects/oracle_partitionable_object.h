#pragma once
// The partitioning semantics of partitionable objects themselves (tables,
// internal and type tables, materialized views, indexes and materialized
// view logs): whether they can be partitioned, which key and tablespace lists
// their partitioning kind allows, what happens to their partitions and key
// columns when the kind changes, their completeness and how partitioning
// survives a change of the model's database kind.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Oracle Partitionable Object (94).
class NBXOraclePartitionableObject {
public:
    NBXOraclePartitionableObject() = delete;

    // Tables (6), internal tables (245), type tables (302), materialized
    // views (75), indexes (11) and materialized view logs (123).
    static bool isOraclePartitionableObject(const opf::object* o);
    // The object itself for tables and materialized views; the owner of an
    // index or a log; null otherwise.
    static opf::object* table(const opf::object* o);
    static opf::object* partitioningKeyColumn(const opf::object* o);
    static opf::object* subPartitioningKeyColumn(const opf::object* o);
    // The columns of the Partitioning Key Column children in child order; for
    // a DB2 for z/OS tablespace those of its "Table".
    static void partitionKeyColumns(const opf::object* o, std::vector<opf::object*>& out);
    static opf::object* partitioningKeyColumnThatUsesColumn(const opf::object* o, const opf::object* column);
    static std::int32_t partitionKeyColumnPosition(const opf::object* o, const opf::object* column);
    static std::int32_t hashStoreInTablespacePosition(const opf::object* o, const opf::object* tablespace,
                                                      std::uint32_t property_id);
    static std::int32_t hashOverflowTablespacePosition(const opf::object* o, const opf::object* tablespace);
    static std::int32_t subpartitionKeyColumnPosition(const opf::object* o, const opf::object* column);

    static bool canBePartitioned(const opf::object* o);
    static bool canHaveChildPartitions(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    static bool allowsPropToBeSetInDatabase(const opf::object* o, std::uint32_t property_id, std::uint32_t kind);
    // Appends one sentence per failure to `message` (a line feed before each
    // when the text is not empty); without a text, false at the first one.
    static bool isPartitioningComplete(const opf::object* o, std::string* message);
    // The first pass of a change of the model's database kind.
    [[nodiscard]] static bool onDatabaseChanged(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind);
    // Deletes every Partition child; false at the first refusal.
    [[nodiscard]] static bool deletePartitions(opf::object* o);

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

class NBXOraclePartitionableObject::ns_post_prop_set_not_inheritable final : public mark_rules_hook<16505> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
