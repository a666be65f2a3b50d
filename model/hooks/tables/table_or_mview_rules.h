#pragma once
// The dependency rules of tables and materialized views, in the order they
// run: organisation decides the cluster columns and the IOT marks of the
// primary-key index, partitioning the IOT marks, distribution the
// distribution key columns.

#include "tables/property_dependency.h"

namespace nbx::tables {

const NBXPropertyDependency::rule_table& tableOrMViewRules();

}  // namespace nbx::tables
