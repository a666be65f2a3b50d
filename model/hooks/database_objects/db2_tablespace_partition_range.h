#pragma once
// The DB2 LUW tablespace containers and database partition ranges: the
// values they show.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Database Partition Range (226).
class NBXDB2TablespacePartitionRange {
public:
    NBXDB2TablespacePartitionRange() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXDB2TablespacePartitionRange::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19980> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDB2TablespacePartitionRange::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19981> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
