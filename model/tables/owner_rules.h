#pragma once
// The rules that only one owner of a rule table uses: check constraints,
// defaults, tables and DB2 for z/OS tablespaces.

#include <cstdint>

#include "tables/property_dependency.h"

namespace nbx::tables {

// A check constraint of the kind that has an expression keeps exactly one
// expression child; the other kinds keep none.
class base_check_constraint_type_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// A default no longer generated as a stand-alone default is taken out of the
// datatypes that refer to it.
class on_generate_default_domain_as_default_changed final : public NBXPropertyDependency::rule {
public:
    explicit on_generate_default_domain_as_default_changed(std::uint32_t trigger) : trigger_(trigger) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    std::uint32_t trigger() const { return trigger_; }

private:
    std::uint32_t trigger_;
};

// A table's partitioning expression goes when its partitioning key columns
// change.
class remove_partition_expression_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// A table's children that only its organization allows go when the
// organization changes.
class remove_organization_dependent_children_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// The partition settings of a DB2 for z/OS tablespace decide whether it holds
// one table only.
class db2_zos_tablespace_check_if_exclusive_dependency_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// The table of an exclusive DB2 for z/OS tablespace.
class db2_zos_tablespace_exclusive_table_dependency_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// A DB2 for z/OS tablespace's partitions follow its number of partitions.
class db2_zos_tablespace_num_parts_changed_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

}  // namespace nbx::tables
