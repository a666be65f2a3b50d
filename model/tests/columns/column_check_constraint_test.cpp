// Column check constraints: what each kind allows and clears, the range's
// default comparisons, unbinding a template that stops being a RULE, their
// consistency and completeness, inherited constraints the user cannot
// delete, and a column's list of valid values.

#include <gtest/gtest.h>

#include <string>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::columns::NBXCheckConstraint;
using nbx::columns::NBXColumnCheckConstraint;
using nbx::columns::NBXColumnCheckConstraintDomain;
using nbx::columns::NBXColumnDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t column_check_constraint_test_schema = 54;
constexpr std::uint32_t column_rule = 202;
constexpr std::uint32_t min_value = 568;
constexpr std::uint32_t min_condition = 569;
constexpr std::uint32_t max_value = 570;
constexpr std::uint32_t max_condition = 571;
constexpr std::uint32_t valid_values = 573;
constexpr std::uint32_t not_for_replication = 684;
constexpr std::uint32_t generate_as_rule = 722;

std::string text(const opf::object* o, std::uint32_t id) { return nbx::NBXObject::stringProp(o, id); }

class ColumnCheckConstraints : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");
    opf::object* check = m.create(type::column_check_constraint, column, "CK");
    opf::object* list = m.create(type::valid_values_list, nullptr, "Sizes");

    bool setKind(opf::object* constraint, NBXCheckConstraint::CHECK_CONSTRAINT_TYPE kind) {
        m.begin();
        return NBXCheckConstraint::setType(constraint, kind);
    }
};

TEST_F(ColumnCheckConstraints, SwitchingKindsClearsWhatTheNewKindDoesNotAllowAndARangeGetsItsComparisons) {
    ASSERT_TRUE(setKind(check, NBXCheckConstraint::MinMax));
    EXPECT_EQ(text(check, min_condition), ">=");
    EXPECT_EQ(text(check, max_condition), "<=");
    ASSERT_TRUE(m.set(check, min_value, opf::string_property("1")));
    ASSERT_TRUE(m.set(check, max_condition, opf::string_property("<")));
    EXPECT_FALSE(NBXColumnCheckConstraintDomain::allowsPropToBeSet(check, valid_values));

    ASSERT_TRUE(setKind(check, NBXCheckConstraint::ValidValues));
    for (const std::uint32_t bound : {min_value, min_condition, max_value, max_condition}) {
        EXPECT_FALSE(check->has_local_property(bound)) << bound;
        EXPECT_TRUE(check->is_not_inheritable(bound)) << bound;
    }
    EXPECT_TRUE(nbx::NBXObject::allowsPropToBeSet(check, valid_values)) << "through the central rule";
    ASSERT_TRUE(m.set(check, valid_values, opf::reference_property(list)));

    ASSERT_TRUE(setKind(check, NBXCheckConstraint::MinMax));
    EXPECT_FALSE(check->has_local_property(valid_values));
    EXPECT_FALSE(check->is_not_inheritable(min_value)) << "allowed again";
    EXPECT_EQ(text(check, min_condition), ">=") << "given afresh";
    m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
}

TEST_F(ColumnCheckConstraints, BoundsOrAListOutsideTheirKindAreInconsistent) {
    ASSERT_TRUE(m.set(check, max_value, opf::string_property("9")));  // kind 0 (expression)
    m.commit();
    std::string report;
    EXPECT_FALSE(nbx_test::allValidateHooksPass(m.model(), &report));
    EXPECT_NE(report.find("has a bound"), std::string::npos) << report;
}

TEST_F(ColumnCheckConstraints, ARangeNeedsABoundAndAValidValuesConstraintItsList) {
    struct row {
        const char* name;
        NBXCheckConstraint::CHECK_CONSTRAINT_TYPE kind;
        std::uint32_t property;  // set before asking; 0: nothing
        const char* ending;      // empty: complete
    };
    const row rows[] = {
        {"RANGE_MAX", NBXCheckConstraint::MinMax, max_value, ""},
        {"RANGE", NBXCheckConstraint::MinMax, 0, " does not have a min or max value."},
        {"LIST", NBXCheckConstraint::ValidValues, 0, " does not have a value for valid values list."},
        {"LISTED", NBXCheckConstraint::ValidValues, valid_values, ""},  // a list without values is its own concern
    };
    for (const row& r : rows) {
        opf::object* constraint = m.create(type::column_check_constraint, column, r.name);
        ASSERT_NE(constraint, nullptr) << r.name;
        ASSERT_TRUE(setKind(constraint, r.kind));
        if (r.property == max_value) {
            ASSERT_TRUE(m.set(constraint, max_value, opf::string_property("9")));
        }
        if (r.property == valid_values) {
            ASSERT_TRUE(m.set(constraint, valid_values, opf::reference_property(list)));
        }
        const bool complete = *r.ending == '\0';
        std::string reasons;
        EXPECT_EQ(NBXColumnCheckConstraintDomain::checkComplete(constraint, &reasons), complete) << r.name;
        EXPECT_EQ(reasons, complete ? std::string() : std::string("Column Check Constraint T.A.") + r.name + r.ending);
        EXPECT_EQ(nbx::NBXObject::checkObjectComplete(constraint, nullptr, false), complete)
            << "through the completeness dispatch";
    }
}

TEST_F(ColumnCheckConstraints, ATemplateThatStopsBeingARuleIsUnboundEverywhere) {
    m.useDatabase(type::sql_server_2008);
    opf::object* rule = m.create(type::column_check_constraint_template, nullptr, "R");
    opf::object* owner = m.create(type::schema, nullptr, "dbo");
    ASSERT_TRUE(m.set(rule, generate_as_rule, opf::bool_property(true)));
    EXPECT_FALSE(NBXColumnCheckConstraintDomain::allowsPropToBeSet(rule, not_for_replication));
    ASSERT_TRUE(m.set(rule, column_check_constraint_test_schema, opf::reference_property(owner)));
    opf::object* column_template = m.create(type::column_template, nullptr, "Money");
    ASSERT_TRUE(m.set(column, column_rule, opf::reference_property(rule)));
    ASSERT_TRUE(m.set(column_template, column_rule, opf::reference_property(rule)));
    ASSERT_TRUE(m.set(rule, generate_as_rule, opf::bool_property(false)));
    EXPECT_FALSE(column->has_local_property(column_rule));
    EXPECT_FALSE(column_template->has_local_property(column_rule));
    EXPECT_FALSE(rule->has_local_property(column_check_constraint_test_schema));
    EXPECT_TRUE(NBXColumnCheckConstraintDomain::allowsPropToBeSet(rule, not_for_replication));
    EXPECT_FALSE(rule->is_not_inheritable(not_for_replication));
}

TEST_F(ColumnCheckConstraints, AColumnFindsTheFirstValidValuesConstraintThatNamesAList) {
    opf::object* without_list = m.create(type::column_check_constraint, column, "CK1");
    opf::object* with_list = m.create(type::column_check_constraint, column, "CK2");
    ASSERT_TRUE(setKind(without_list, NBXCheckConstraint::ValidValues));
    ASSERT_TRUE(setKind(with_list, NBXCheckConstraint::ValidValues));
    ASSERT_TRUE(m.set(with_list, valid_values, opf::reference_property(list)));
    EXPECT_EQ(NBXColumnDomain::validValuesList(column), list);
    EXPECT_EQ(NBXColumnDomain::firstColumnCheckConstraint(column), check);
    EXPECT_EQ(NBXColumnDomain::validValuesList(table), nullptr);
}

TEST_F(ColumnCheckConstraints, AConstraintThatArrivedWithItsColumnCannotBeDeleted) {
    // A constraint that follows the constraint of another column came with
    // its column; one that follows a template, or none, is the user's own.
    opf::object* other_table = m.create(type::table, nullptr, "U");
    opf::object* other = m.create(type::column, other_table, "X");
    opf::object* source = m.create(type::column_check_constraint, other, "CK_X");
    opf::object* arrived = m.create(type::column_check_constraint, column, "ARRIVED");
    ASSERT_TRUE(arrived->replace_inherits_from(source, 0U));
    EXPECT_FALSE(NBXColumnCheckConstraint::userCanDelete(arrived));
    EXPECT_TRUE(NBXColumnCheckConstraint::isInheritedConstraint(arrived));
    EXPECT_TRUE(NBXColumnCheckConstraint::userCanDelete(check)) << "it follows the default template";
    m.begin();
    ASSERT_TRUE(check->cancel_inherits_from());
    EXPECT_TRUE(NBXColumnCheckConstraint::userCanDelete(check)) << "it follows nothing";
}

}  // namespace
