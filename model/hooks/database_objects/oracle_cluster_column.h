#pragma once
// The hook classes of NBXOracleClusterColumn. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Cluster Column (16).
class NBXOracleClusterColumn {
public:
    NBXOracleClusterColumn() = delete;

    class ns_obj_create;
};

class NBXOracleClusterColumn::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 11902> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
