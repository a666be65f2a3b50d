#include "hooks/tables/table_check_constraint.h"

#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace nbx::tables {

bool NBXTableCheckConstraint::isTableCheckConstraint(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::table_check_constraint;
}

bool NBXTableCheckConstraintDomain::isTableCheckConstraintDomain(const opf::object* o) {
    return o != nullptr &&
           (o->type() == meta_type::table_check_constraint || o->type() == meta_type::table_check_constraint_template);
}

}  // namespace nbx::tables
