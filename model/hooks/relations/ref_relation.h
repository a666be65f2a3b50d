#pragma once
// The hook classes of NBXRefRelation. Their bodies come with the relation semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of REF Relation (77).
class NBXRefRelation {
public:
    NBXRefRelation() = delete;

    class ns_validate;
};

class NBXRefRelation::ns_validate final : public domain_hook<opf::validate_semantic, 13501> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::relations
