#pragma once
// The property-dependency rules of tables, materialized views and table
// templates: the rule table their hooks run after an option changed and ask
// before another template is installed, and the rules made for it.

#include <cstdint>

#include "tables/property_dependency.h"

namespace nbx::tables {

// Built on first use, read-only afterwards.
const NBXPropertyDependency::rule_table& tableDomainRules();

// The Oracle segment attributes are allowed exactly while the table is not
// organized by cluster; before a template is installed, an object without an
// organization of its own takes the template's.
class table_storage_dependency_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const override;
};

// Runs the Oracle physical-attribute rules (PCTFREE, PCTUSED, INITRANS)
// after the organization changed.
class physical_prop_dependency_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// An Oracle overflow segment (93 Overflow Storage child) exists exactly
// while 434 OVERFLOW is true.
class overflow_dependency_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// A system-versioned SQL Server table has its period columns: turning 1385
// System Versioned on (in normal editing) finds or creates SysStartTime and
// SysEndTime; turning it off releases them.
class sqs_system_versioned_columns_dependency_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

}  // namespace nbx::tables
