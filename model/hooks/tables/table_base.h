#pragma once
// The validation that tables or views, tables or materialized views and views
// or materialized views share. Its body comes with the table semantics; until
// then it does nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

class NBXTableBase {
public:
    NBXTableBase() = delete;

    class ns_validate;
};

// The shared handler; each hook class built on it answers its own id.
class NBXTableBase::ns_validate : public opf::validate_semantic {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::tables
