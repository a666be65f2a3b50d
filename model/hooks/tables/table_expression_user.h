#pragma once
// NBXTableExpressionUser: an object that owns one table-based expression
// (indexes, triggers).

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Expression User (179).
class NBXTableExpressionUser {
public:
    NBXTableExpressionUser() = delete;

    // The user's first child of type 40 Table Based Expression, or null.
    static opf::object* expression(const opf::object* user);

    class ns_validate;
};

class NBXTableExpressionUser::ns_validate final : public domain_hook<opf::validate_semantic, 19350> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::tables
