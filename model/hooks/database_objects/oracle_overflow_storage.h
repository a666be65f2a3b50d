#pragma once
// The overflow segment of an index-organized table or of one of its
// partitions (93 Overflow Storage): a child that exists exactly while its
// owner's OVERFLOW is on.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Overflow Storage (93).
class NBXOracleOverflowStorage {
public:
    NBXOracleOverflowStorage() = delete;

    static bool isOracleOverflowStorage(const opf::object* o);
    // The owner's first Overflow Storage child, or null.
    static opf::object* overflowStorageOf(const opf::object* owner);
    // Creates the owner's Overflow Storage child when `wanted` and it has
    // none, deletes it when not `wanted`; false when that is refused.
    [[nodiscard]] static bool keepOverflowStorage(opf::object* owner, bool wanted);

    class ns_obj_create;
};

class NBXOracleOverflowStorage::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 16401> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
