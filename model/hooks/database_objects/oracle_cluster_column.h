#pragma once
// The key columns of an Oracle cluster (16 Column): a new one takes the
// datatype of the model's default column template.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Cluster Column (16).
class NBXOracleClusterColumn {
public:
    NBXOracleClusterColumn() = delete;

    static bool isOracleClusterColumn(const opf::object* o);

    class ns_obj_create;
};

class NBXOracleClusterColumn::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 11902> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
