#pragma once
// The hook classes of NBXOracleOverflowStorage. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Overflow Storage (93).
class NBXOracleOverflowStorage {
public:
    NBXOracleOverflowStorage() = delete;

    class ns_obj_create;
};

class NBXOracleOverflowStorage::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 16401> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
