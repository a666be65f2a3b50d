#pragma once
// NBXTableDomain: which physical and storage options a table, materialized
// view or table template may carry in the model's database, their defaults,
// the options that follow when an option they hang on changes, and the
// period columns of SQL Server system-versioned tables.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Materialized View Template (117) and Table Template (97).
class NBXTableDomain {
public:
    NBXTableDomain() = delete;

    // The stored values of 371 ORGANIZATION; 0 when unset.
    enum ORGANIZATION : std::int16_t {
        OrganizationNone = 0,
        Heap = 1,
        Index = 2,
        External = 3,
        Cluster = 4,
        Dimension = 5,
        KeySequence = 6,
    };
    // The stored values of 895 Distribute By (DB2); 0 when unset.
    enum DB2_DISTRIBUTE_BY : std::int16_t { DistributeByNone = 0, DistributeByHash = 1, DistributeByReplication = 2 };

    // 6, 75, 97, 117, 245, 302; false for a null object.
    static bool isTableDomain(std::uint32_t type);
    static bool isTableDomain(const opf::object* o);

    // Makes the template its type's built-in default, organized as a heap.
    [[nodiscard]] static bool initializeAsDefault(opf::object* table_template);

    // Whether the option may carry a value on the object in the model's
    // database. Never changes anything.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    static ORGANIZATION organization(const opf::object* o);
    static bool isIndexOrganized(const opf::object* o);
    static bool isClustered(const opf::object* o);
    // The 144 Cluster, or null.
    static opf::object* cluster(const opf::object* o);
    static DB2_DISTRIBUTE_BY distributeBy(const opf::object* o);
    [[nodiscard]] static bool setDistributeBy(opf::object* o, DB2_DISTRIBUTE_BY value);
    // 434 OVERFLOW, false when unset.
    static bool overflow(const opf::object* o);
    // 819 Use IOT Table Phys Props, false when unset.
    static bool useIotTablePhysProps(const opf::object* o);

    // The table step of the first pass of a change of the model's database:
    // a table that asks for an overflow segment gets its storage child when
    // the model becomes an Oracle model.
    [[nodiscard]] static bool onDatabaseChanged(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXTableDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 13902> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 13903> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTableDomain::ns_validate final : public domain_hook<opf::validate_semantic, 13904> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<13905> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTableDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13906> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::tables
