#pragma once
// The hook classes of NBXTableExpressionUser. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Expression User (179).
class NBXTableExpressionUser {
public:
    NBXTableExpressionUser() = delete;

    class ns_validate;
};

class NBXTableExpressionUser::ns_validate final : public domain_hook<opf::validate_semantic, 19350> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::tables
