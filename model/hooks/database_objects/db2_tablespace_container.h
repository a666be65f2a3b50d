#pragma once
// The DB2 LUW tablespace containers and database partition ranges: the
// values they show.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Container (225).
class NBXDB2TablespaceContainer {
public:
    NBXDB2TablespaceContainer() = delete;

    class ns_post_prop_get;
};

class NBXDB2TablespaceContainer::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19970> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
