#pragma once
// Which objects are table check constraints, and which are their templates
// or table check constraints: the tests the pages and the completeness and
// conversion passes ask before treating an object as one.

#include "hooks/domain_hook.h"

namespace nbx::tables {

class NBXTableCheckConstraint {
public:
    NBXTableCheckConstraint() = delete;

    // 46 Table Check Constraint; false for a null object.
    static bool isTableCheckConstraint(const opf::object* o);
};

class NBXTableCheckConstraintDomain {
public:
    NBXTableCheckConstraintDomain() = delete;

    // 46 Table Check Constraint or 189 Table Check Constraint Template;
    // false for a null object.
    static bool isTableCheckConstraintDomain(const opf::object* o);
};

}  // namespace nbx::tables
