// Column template dependencies: what a change of identity, datatype,
// column-set, computed, unsigned or row-change-timestamp settings takes away
// or brings, and the values a column reads when it holds none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/column_domain.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXObject;
using nbx::columns::NBXColumnDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t column_domain_test_not_null = 38;
constexpr std::uint32_t column_domain_test_sql_ddl = 191;
constexpr std::uint32_t column_domain_test_column_rule = 202;
constexpr std::uint32_t datatype_precision = 232;
constexpr std::uint32_t column_domain_test_datatype = 236;
constexpr std::uint32_t auto_increment = 599;
constexpr std::uint32_t is_unsigned = 600;
constexpr std::uint32_t identity_increment = 680;
constexpr std::uint32_t is_computed = 685;
constexpr std::uint32_t identity_seed = 687;
constexpr std::uint32_t column_domain_test_default_expression = 808;
constexpr std::uint32_t computed_value = 815;
constexpr std::uint32_t row_change_timestamp = 854;
constexpr std::uint32_t cache_identity_values = 863;
constexpr std::uint32_t is_column_set = 1237;
constexpr std::uint32_t column_domain_test_sql_server_2012 = 306;
constexpr std::uint32_t db2_luw = 252;
constexpr std::uint32_t mysql = 166;

struct ColumnIn : nbx_test::kind_model {
    explicit ColumnIn(std::uint32_t kind) : kind_model(kind) {}
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");
};

bool flag(const opf::object* o, std::uint32_t id) { return opf::value_of<bool>(*o, id, false); }

TEST(ColumnDomainRules, TurningAutoIncrementOnRemovesTheDefaultAndInDB2MakesTheColumnNotNull) {
    struct row {
        std::uint32_t kind;
        const char* integer;
        bool not_null_after;
    };
    for (const row r : {row{column_domain_test_sql_server_2012, "int", false}, row{db2_luw, "INTEGER", true}}) {
        ColumnIn c(r.kind);
        ASSERT_TRUE(c.setType(c.column, r.integer)) << r.kind;
        ASSERT_TRUE(c.m.set(c.column, column_domain_test_default_expression, opf::string_property("0")));
        ASSERT_NE(NBXColumnDomain::defaultConstraint(c.column), nullptr);
        c.m.commit();
        const std::string before = c.m.bytes();
        c.m.model().begin_transaction("Auto Increment");
        ASSERT_TRUE(c.column->set_property(auto_increment, opf::bool_property(true))) << r.kind;
        c.m.commit();
        EXPECT_EQ(NBXColumnDomain::defaultConstraint(c.column), nullptr) << r.kind;
        EXPECT_EQ(flag(c.column, column_domain_test_not_null), r.not_null_after) << r.kind;
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(c.m.model(), &report)) << report;
        c.m.model().undo();
        EXPECT_TRUE(c.m.bytes().substr(20) == before.substr(20)) << r.kind;
    }
}

TEST(ColumnDomainRules, IdentityOptionsComeAndGoWithAutoIncrement) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.setType(c.column, "int"));
    ASSERT_TRUE(c.m.set(c.column, auto_increment, opf::bool_property(true)));
    ASSERT_TRUE(c.m.set(c.column, identity_seed, opf::long_property(100)));
    ASSERT_TRUE(c.m.set(c.column, auto_increment, opf::bool_property(false)));
    for (const std::uint32_t option : {identity_seed, identity_increment}) {
        EXPECT_FALSE(c.column->has_local_property(option)) << option;
        EXPECT_TRUE(c.column->is_not_inheritable(option)) << option;
    }
    ASSERT_TRUE(c.m.set(c.column, auto_increment, opf::bool_property(true)));
    EXPECT_FALSE(c.column->is_not_inheritable(identity_seed)) << "template values show again";
    EXPECT_EQ(NBXObject::longProp(c.column, identity_seed), 1) << "read when nothing is held";
    EXPECT_EQ(NBXObject::longProp(c.column, identity_increment), 1);
}

TEST(ColumnDomainRules, ANewDatatypeWithoutBoundDefaultsTakesTheDefaultAndTheRuleAway) {
    ColumnIn c(column_domain_test_sql_server_2012);
    opf::object* rule = c.m.create(type::column_check_constraint_template, nullptr, "R");
    ASSERT_TRUE(c.setType(c.column, "int"));
    ASSERT_TRUE(c.m.set(c.column, column_domain_test_default_expression, opf::string_property("0")));
    ASSERT_TRUE(c.m.set(c.column, column_domain_test_column_rule, opf::reference_property(rule)));
    ASSERT_TRUE(c.setType(c.column, "text"));
    EXPECT_EQ(NBXColumnDomain::defaultConstraint(c.column), nullptr);
    EXPECT_FALSE(c.column->has_local_property(column_domain_test_column_rule));
}

TEST(ColumnDomainRules, AColumnSetIsNullableXmlButATemplateKeepsItsNotNull) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.m.set(c.column, column_domain_test_not_null, opf::bool_property(true)));
    ASSERT_TRUE(c.m.set(c.column, is_column_set, opf::bool_property(true)));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(c.column, column_domain_test_not_null));
    EXPECT_TRUE(c.column->has_local_property(column_domain_test_not_null) &&
                !flag(c.column, column_domain_test_not_null))
        << "turned off";
    EXPECT_EQ(opf::value_of<opf::object*>(*c.column, column_domain_test_datatype, nullptr), c.typeNamed("xml"));
    c.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(c.m.model(), &report)) << report;

    opf::object* money = c.m.create(type::column_template, nullptr, "Money");
    ASSERT_TRUE(c.m.set(money, column_domain_test_not_null, opf::bool_property(true)));
    ASSERT_TRUE(c.m.set(money, is_column_set, opf::bool_property(true)));
    EXPECT_TRUE(flag(money, column_domain_test_not_null)) << "a template may always carry Not Null";
}

TEST(ColumnDomainRules, ComputedValueLivesInTheExpressionChild) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.m.set(c.column, computed_value, opf::string_property("A + 1")));
    EXPECT_TRUE(flag(c.column, is_computed));
    opf::object* expression = NBXColumnDomain::computedColumnExpression(c.column);
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(NBXObject::stringProp(expression, column_domain_test_sql_ddl), "A + 1");
    ASSERT_TRUE(c.m.set(expression, column_domain_test_sql_ddl, opf::string_property("A + 2")));
    EXPECT_EQ(NBXColumnDomain::virtualComputedValue(c.column), "A + 2")
        << "the child's text, whatever the column holds";

    c.m.begin();
    ASSERT_TRUE(c.column->delete_property(computed_value));
    EXPECT_EQ(NBXColumnDomain::computedColumnExpression(c.column), nullptr);
    EXPECT_FALSE(flag(c.column, is_computed));
    c.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(c.m.model(), &report)) << report;
}

// Hears the values the column reports for one property.
class property_listener final : public opf::observer {
public:
    explicit property_listener(std::uint32_t property_id) : property_id_(property_id) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const auto* set = dynamic_cast<const opf::property_set_message*>(&msg);
        if (set == nullptr || set->property_id() != property_id_) return true;
        const opf::property_ptr_shared value = set->new_value();
        const auto* text = dynamic_cast<const opf::string_property*>(value.get());
        heard.push_back(text != nullptr ? text->value() : "<none>");
        return true;
    }
    std::vector<std::string> heard;

private:
    std::uint32_t property_id_;
};

// The column shows its expression's text as its Computed Value: whoever
// follows the column hears the new text when the expression changes, and
// hears nothing when the same text is written again.
TEST(ColumnDomainRules, ObserversOfTheColumnHearTheExpressionTextChange) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.m.set(c.column, is_computed, opf::bool_property(true)));
    opf::object* expression = NBXColumnDomain::computedColumnExpression(c.column);
    ASSERT_NE(expression, nullptr);
    ASSERT_TRUE(c.m.set(expression, column_domain_test_sql_ddl, opf::string_property("A + 1")));
    c.m.commit();
    property_listener listener(computed_value);
    ASSERT_TRUE(c.column->add_observer(&listener));
    const std::string before = c.m.bytes();
    c.m.begin();
    ASSERT_TRUE(expression->set_property(column_domain_test_sql_ddl, opf::string_property("A + 2")));
    ASSERT_TRUE(expression->set_property(column_domain_test_sql_ddl, opf::string_property("A + 2")));
    c.m.commit();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"A + 2"});
    EXPECT_EQ(NBXColumnDomain::virtualComputedValue(c.column), "A + 2");
    c.m.model().undo();
    EXPECT_EQ(NBXColumnDomain::virtualComputedValue(c.column), "A + 1");
    EXPECT_TRUE(c.m.bytes().substr(20) == before.substr(20));
    ASSERT_TRUE(c.column->remove_observer(&listener));
}

// SET and ENUM columns list their values; a selection of columns answers
// as its first column does and tells whether the others differ.
TEST(ColumnValidValues, SetAndEnumColumnsRequireAListAndASelectionTellsWhenItIsMixed) {
    ColumnIn c(mysql);
    opf::object* kinds = c.m.create(type::column, c.table, "Kinds");
    opf::object* count = c.m.create(type::column, c.table, "Count");
    ASSERT_TRUE(c.setType(c.column, "SET"));
    ASSERT_TRUE(c.setType(kinds, "enum"));
    ASSERT_TRUE(c.setType(count, "INT"));
    EXPECT_TRUE(NBXColumnDomain::requiresValidValues(c.column));
    EXPECT_TRUE(NBXColumnDomain::requiresValidValues(kinds)) << "any case";
    EXPECT_FALSE(NBXColumnDomain::requiresValidValues(count));
    EXPECT_FALSE(NBXColumnDomain::requiresValidValues(nullptr));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(c.column, 603));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(count, 603));

    struct row {
        std::vector<opf::object*> columns;
        bool answer;
        bool mixed;
    };
    for (const row& r : {row{{c.column, kinds}, true, false}, row{{c.column, count}, true, true},
                         row{{count, c.column}, false, true}, row{{count}, false, false}, row{{}, false, false}}) {
        bool mixed = !r.mixed;  // the flag is cleared first
        EXPECT_EQ(NBXColumnDomain::requiresValidValues(r.columns, &mixed), r.answer) << r.columns.size();
        EXPECT_EQ(mixed, r.mixed) << r.columns.size();
        EXPECT_EQ(NBXColumnDomain::requiresValidValues(r.columns, nullptr), r.answer) << "without a flag";
    }
}

TEST(ColumnDomainRules, MySQLUnsignedIntegersAreOneDigitNarrower) {
    struct row {
        std::int32_t precision;
        std::int32_t when_unsigned;
    };
    for (const row r : {row{11, 10}, row{5, 5}}) {
        ColumnIn c(mysql);
        ASSERT_TRUE(c.setType(c.column, "INT"));
        ASSERT_TRUE(c.m.set(c.column, datatype_precision, opf::long_property(r.precision)));
        ASSERT_TRUE(c.m.set(c.column, is_unsigned, opf::bool_property(true)));
        EXPECT_EQ(NBXObject::longProp(c.column, datatype_precision), r.when_unsigned);
        ASSERT_TRUE(c.m.set(c.column, is_unsigned, opf::bool_property(false)));
        EXPECT_EQ(NBXObject::longProp(c.column, datatype_precision), r.precision);
    }
}

TEST(ColumnDomainRules, ADB2RowChangeTimestampIsANotNullTimestampWithoutDefaultOrIdentity) {
    ColumnIn c(db2_luw);
    ASSERT_TRUE(c.setType(c.column, "INTEGER"));
    ASSERT_TRUE(c.m.set(c.column, auto_increment, opf::bool_property(true)));
    EXPECT_EQ(NBXObject::longProp(c.column, cache_identity_values), 20) << "an identity caches 20";
    ASSERT_TRUE(c.m.set(c.column, auto_increment, opf::bool_property(false)));
    ASSERT_TRUE(c.m.set(c.column, column_domain_test_default_expression, opf::string_property("0")));
    ASSERT_TRUE(c.setType(c.column, "TIMESTAMP"));
    ASSERT_TRUE(c.m.set(c.column, row_change_timestamp, opf::bool_property(true)));
    EXPECT_EQ(opf::value_of<opf::object*>(*c.column, column_domain_test_datatype, nullptr), c.typeNamed("TIMESTAMP"));
    EXPECT_TRUE(flag(c.column, column_domain_test_not_null));
    EXPECT_EQ(NBXColumnDomain::defaultConstraint(c.column), nullptr);
    EXPECT_FALSE(c.column->has_local_property(auto_increment));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(c.column, auto_increment));
}

TEST(ColumnDomainRules, CacheIdentityValuesIsReadOnlyWhereAllowed) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.setType(c.column, "int"));
    ASSERT_TRUE(c.m.set(c.column, auto_increment, opf::bool_property(true)));
    EXPECT_FALSE(c.column->has_property(cache_identity_values)) << "a DB2 option";
}

TEST(ColumnDomainRules, DeletingTheExpressionMakesTheColumnPlainAgain) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.m.set(c.column, is_computed, opf::bool_property(true)));
    opf::object* expression = NBXColumnDomain::computedColumnExpression(c.column);
    ASSERT_NE(expression, nullptr) << "made by the rule";
    ASSERT_TRUE(c.m.set(expression, column_domain_test_sql_ddl, opf::string_property("A * 2")));
    c.m.commit();
    c.m.model().begin_transaction("Delete Expression");
    ASSERT_TRUE(opf::framework::instance().delete_object(expression));
    c.m.commit();
    EXPECT_FALSE(flag(c.column, is_computed));
    EXPECT_EQ(NBXColumnDomain::virtualComputedValue(c.column), "");
}

TEST(ColumnDomainRules, ATableWithEveryKindOfColumnChildGoesAndComesBackWhole) {
    ColumnIn c(column_domain_test_sql_server_2012);
    ASSERT_TRUE(c.setType(c.column, "int"));
    ASSERT_TRUE(c.m.set(c.column, column_domain_test_not_null, opf::bool_property(true)));
    ASSERT_TRUE(c.m.set(c.column, column_domain_test_default_expression, opf::string_property("0")));
    opf::object* computed = c.m.create(type::column, c.table, "B");
    ASSERT_TRUE(c.m.set(computed, computed_value, opf::string_property("A + 1")));
    opf::object* check = c.m.create(type::column_check_constraint, c.column, "CK");
    ASSERT_NE(check, nullptr);
    c.m.commit();
    const std::string before = c.m.bytes();
    c.m.model().begin_transaction("Delete Table");
    ASSERT_TRUE(opf::framework::instance().delete_object(c.table));
    c.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(c.m.model(), &report)) << report;
    c.m.model().undo();
    EXPECT_TRUE(c.m.bytes().substr(20) == before.substr(20));
    EXPECT_TRUE(nbx_test::allValidateHooksPass(c.m.model(), &report)) << report;
}

}  // namespace
