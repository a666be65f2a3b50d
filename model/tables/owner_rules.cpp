#include "tables/owner_rules.h"

#include <utility>
#include <vector>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/tablespace.h"
#include "hooks/tables/table.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::tables {

// Each changes nothing and lets the change pass until the behaviour of its
// type is built.

bool base_check_constraint_type_rule::apply(opf::object* o, std::uint32_t) const {
    return columns::NBXCheckConstraint::keepExpressionOfKind(o);
}

bool on_generate_default_domain_as_default_changed::apply(opf::object* o, std::uint32_t) const {
    return columns::unbindDefaultTemplateNoLongerGenerated(o);
}

// Partitioning by a key column replaces a MySQL partition expression.
bool remove_partition_expression_rule::apply(opf::object* o, std::uint32_t trigger) const {
    constexpr std::uint32_t partitioning_key_column = 385;
    constexpr std::uint32_t subpartitioning_key_column = 392;
    opf::object* expression = nullptr;
    if (trigger == partitioning_key_column && o->has_property(trigger))
        expression = NBXTable::mySQLPartitionExpression(o);
    else if (trigger == subpartitioning_key_column && o->has_property(trigger))
        expression = NBXTable::mySQLSubPartitionExpression(o);
    return expression == nullptr || opf::framework::instance().delete_object(expression);
}

// DB2 dimensions exist only on tables organized by dimension, key sequences
// only on tables organized by key sequence.
bool remove_organization_dependent_children_rule::apply(opf::object* o, std::uint32_t) const {
    constexpr std::uint32_t organization = 371;
    constexpr std::int16_t by_dimension = 5;
    constexpr std::int16_t by_key_sequence = 6;
    if (!NBXObject::isDB2(o)) return true;
    const std::int16_t organized_by = NBXObject::shortProp(o, organization, 0);
    for (const auto& [kept_by, child_type] :
         {std::pair{by_dimension, meta_type::dimension}, std::pair{by_key_sequence, meta_type::key_sequence}}) {
        if (organized_by == kept_by) continue;
        std::vector<opf::object*> children;
        opf::children_by_type(o, children, child_type);
        if (!children.empty() && !NBXObjects::deleteObjs(children)) return false;
    }
    return true;
}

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
