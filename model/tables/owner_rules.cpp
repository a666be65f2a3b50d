#include "tables/owner_rules.h"

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/tablespace.h"

namespace nbx::tables {

// Each changes nothing and lets the change pass until the behaviour of its
// type is built.

bool base_check_constraint_type_rule::apply(opf::object* o, std::uint32_t) const {
    return columns::NBXCheckConstraint::keepExpressionOfKind(o);
}

bool on_generate_default_domain_as_default_changed::apply(opf::object* o, std::uint32_t) const {
    return columns::unbindDefaultTemplateNoLongerGenerated(o);
}

bool remove_partition_expression_rule::apply(opf::object*, std::uint32_t) const { return true; }

bool remove_organization_dependent_children_rule::apply(opf::object*, std::uint32_t) const { return true; }

bool db2_zos_tablespace_check_if_exclusive_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    return database_objects::NBXTablespace::checkIfExclusive(o);
}

bool db2_zos_tablespace_exclusive_table_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    return database_objects::NBXTablespace::followExclusiveTable(o);
}

bool db2_zos_tablespace_num_parts_changed_rule::apply(opf::object* o, std::uint32_t) const {
    return database_objects::NBXTablespace::numPartitionsChanged(o);
}

}  // namespace nbx::tables
