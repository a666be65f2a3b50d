#pragma once
// The hook classes of NBXSubpartition. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Subpartition (49).
class NBXSubpartition {
public:
    NBXSubpartition() = delete;

    class ns_validate;
};

class NBXSubpartition::ns_validate final : public domain_hook<opf::validate_semantic, 19401> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::database_objects
