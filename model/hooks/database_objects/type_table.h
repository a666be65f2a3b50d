#pragma once
// The hook classes of NBXTypeTable. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type Table (302).
class NBXTypeTable {
public:
    NBXTypeTable() = delete;

    class ns_obj_create;
};

class NBXTypeTable::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20350> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
