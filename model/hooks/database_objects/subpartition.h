#pragma once
// Subpartitions (49): the type test and their validation.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Subpartition (49).
class NBXSubpartition {
public:
    NBXSubpartition() = delete;

    static bool isSubpartition(const opf::object* o);

    class ns_validate;
};

class NBXSubpartition::ns_validate final : public domain_hook<opf::validate_semantic, 19401> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::database_objects
