#pragma once
// The dependency rule table of column templates (and so of columns): what a
// change of datatype, length, identity, computed, sparse or row-change
// timestamp settings allows or takes away, and the five rules written for
// columns. The column-template hooks run it after every change and ask it
// before a change of template.

#include <cstdint>

#include "tables/property_dependency.h"

namespace nbx::columns {

const NBXPropertyDependency::rule_table& columnDomainRules();

// A computed column has its expression child; a column that is not
// computed has none.
class check_computed_column_expression_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// In DB2 an identity column is NOT NULL.
class auto_set_identity_to_not_null final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// A sparse column or column set cannot be NOT NULL: Not Null turns off when
// the column may no longer carry it.
class auto_turn_off_not_null final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// A DB2 row change timestamp column is a NOT NULL TIMESTAMP without a
// default, and cannot be an identity.
class db2_row_change_timestamp_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// An identity column has no default.
class delete_default_when_auto_increment_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

}  // namespace nbx::columns
