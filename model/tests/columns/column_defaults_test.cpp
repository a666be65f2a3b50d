// Defaults: a column shows its Default object through derived properties;
// quoting is stored or inferred; a Default Template binds through Column
// Default; NOT NULL columns read a value to insert; a default must be one
// of the column's valid values.

#include <gtest/gtest.h>

#include <string>

#include "hooks/columns/column_domain.h"
#include "hooks/columns/default_domain.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXObject;
using nbx::columns::NBXColumnDomain;
using nbx::columns::NBXDefaultDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t column_defaults_test_not_null = 38;
constexpr std::uint32_t column_defaults_test_schema = 54;
constexpr std::uint32_t default_value = 55;
constexpr std::uint32_t column_defaults_test_check_type = 567;
constexpr std::uint32_t quote_default = 572;
constexpr std::uint32_t column_defaults_test_valid_values = 573;
constexpr std::uint32_t type_column_default = 682;
constexpr std::uint32_t generate_as_default = 723;
constexpr std::uint32_t default_expression = 808;
constexpr std::uint32_t computed_default_value = 811;
constexpr std::uint32_t column_default = 814;
constexpr std::uint32_t insert_value_for_column = 821;
constexpr std::uint32_t column_defaults_test_sql_server_2012 = 306;

class Defaults : public ::testing::Test {
protected:
    nbx_test::kind_model k{column_defaults_test_sql_server_2012};
    nbx_test::object_test_model& m = k.m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");

    void SetUp() override { ASSERT_TRUE(k.setType(column, "varchar")); }
    opf::object* defaultObject() const { return NBXColumnDomain::defaultConstraint(column); }
};

TEST_F(Defaults, AQuotedExpressionIsStoredWithoutItsQuotesAndReadWithThem) {
    ASSERT_TRUE(m.set(column, default_expression, opf::string_property("'abc'")));
    ASSERT_NE(defaultObject(), nullptr);
    EXPECT_EQ(NBXObject::stringProp(defaultObject(), default_value), "abc");
    EXPECT_TRUE(NBXObject::boolProp(defaultObject(), quote_default, false));
    EXPECT_EQ(NBXColumnDomain::defaultExpression(column), "'abc'");
    EXPECT_EQ(NBXColumnDomain::defaultValue(column), "abc");

    // An unquoted expression resets the quote; a value written as such keeps it.
    ASSERT_TRUE(m.set(column, default_expression, opf::string_property("42")));
    EXPECT_FALSE(NBXColumnDomain::quoteDefaultValue(column));
    ASSERT_TRUE(m.set(column, default_expression, opf::string_property("'abc'")));
    ASSERT_TRUE(m.set(column, computed_default_value, opf::string_property("42")));
    EXPECT_FALSE(column->has_local_property(computed_default_value)) << "redirected, not kept";
    EXPECT_EQ(NBXColumnDomain::defaultExpression(column), "'42'");
    m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
}

TEST_F(Defaults, QuotingIsInferredFromTheValueAndTheDatatype) {
    struct row {
        const char* datatype;
        const char* value;
        bool quoted;
    };
    const row rows[] = {
        {"varchar", "getdate()", false},  {"varchar", "CURRENT_TIMESTAMP", false},
        {"varchar", "abc", true},         {"int", "abc", false},
        {"nvarchar", "N'abc'", false},    {"varchar", "[x]", false},
        {"datetime", "2020-01-01", true}, {"varchar", "", true},
    };
    for (const row& r : rows) {
        opf::object* c = m.create(type::column, table);
        ASSERT_TRUE(k.setType(c, r.datatype)) << r.datatype;
        if (*r.value != '\0') {
            ASSERT_TRUE(m.set(c, computed_default_value, opf::string_property(r.value)));
        }
        EXPECT_EQ(NBXColumnDomain::quoteDefaultValue(c), r.quoted) << r.datatype << " " << r.value;
    }
}

TEST_F(Defaults, ADefaultTemplateIsBoundThroughColumnDefault) {
    opf::object* zero = m.create(type::default_template, nullptr, "Zero");
    ASSERT_TRUE(m.set(zero, default_value, opf::string_property("0")));
    ASSERT_TRUE(m.set(column, default_expression, opf::string_property("'abc'")));
    ASSERT_TRUE(m.set(column, column_default, opf::reference_property(zero)));
    EXPECT_FALSE(defaultObject()->has_local_property(default_value)) << "the template's value shows";
    EXPECT_FALSE(defaultObject()->has_local_property(quote_default));
    EXPECT_EQ(opf::value_of<opf::object*>(*column, column_default, nullptr), zero);
    EXPECT_EQ(NBXColumnDomain::defaultValue(column), "0");
    ASSERT_TRUE(m.set(defaultObject(), default_value, opf::string_property("1")));
    EXPECT_EQ(opf::value_of<opf::object*>(*column, column_default, nullptr), nullptr) << "its own value again";
}

TEST_F(Defaults, DeletingTheExpressionDeletesTheDefaultInOneUndoableStep) {
    ASSERT_TRUE(m.set(column, default_expression, opf::string_property("'abc'")));
    m.commit();
    const std::string before = m.bytes();
    m.model().begin_transaction("Reset Default");
    ASSERT_TRUE(column->delete_property(default_expression));
    m.commit();
    EXPECT_EQ(defaultObject(), nullptr);
    EXPECT_EQ(NBXColumnDomain::defaultExpression(column), "");
    m.model().undo();
    EXPECT_TRUE(m.bytes().substr(20) == before.substr(20));

    m.model().begin_transaction("Delete Default");
    ASSERT_TRUE(opf::framework::instance().delete_object(defaultObject()));
    m.commit();
    EXPECT_FALSE(column->has_local_property(default_expression));
    EXPECT_EQ(NBXColumnDomain::defaultExpression(column), "");
}

TEST_F(Defaults, NotNullColumnsReadAValueToInsert) {
    struct row {
        const char* datatype;
        bool not_null_column;
        const char* expected;  // null: no value
    };
    const row rows[] = {{"int", true, "0"},
                        {"varchar", true, "' '"},
                        {"decimal", true, "0.0"},
                        {"date", true, nullptr},
                        {"int", false, nullptr}};
    for (const row& r : rows) {
        opf::object* c = m.create(type::column, table);
        ASSERT_TRUE(k.setType(c, r.datatype)) << r.datatype;
        ASSERT_TRUE(m.set(c, column_defaults_test_not_null, opf::bool_property(r.not_null_column)));
        if (r.expected == nullptr) {
            EXPECT_FALSE(c->has_property(insert_value_for_column)) << r.datatype;
        } else {
            EXPECT_EQ(NBXObject::stringProp(c, insert_value_for_column), r.expected) << r.datatype;
        }
    }
    opf::object* with_default = m.create(type::column, table);
    ASSERT_TRUE(k.setType(with_default, "int"));
    ASSERT_TRUE(m.set(with_default, column_defaults_test_not_null, opf::bool_property(true)));
    ASSERT_TRUE(m.set(with_default, default_expression, opf::string_property("7")));
    EXPECT_EQ(NBXObject::stringProp(with_default, insert_value_for_column), "7");
}

TEST_F(Defaults, ADefaultOutsideTheValidValuesMakesTheColumnIncomplete) {
    opf::object* list = m.create(type::valid_values_list, nullptr, "Sizes");
    m.create(type::valid_value, list, "A");
    opf::object* check = m.create(type::column_check_constraint, column, "CK");
    ASSERT_TRUE(m.set(check, column_defaults_test_check_type, opf::int_property(3)));
    ASSERT_TRUE(m.set(check, column_defaults_test_valid_values, opf::reference_property(list)));
    struct row {
        bool quoted_list;
        const char* expression;
        bool inconsistent;
    };
    for (const row r : {row{true, "'A'", false}, row{true, "A", true}, row{false, "A", false}, row{false, "B", true}}) {
        ASSERT_TRUE(m.set(list, quote_default, opf::bool_property(r.quoted_list)));
        ASSERT_TRUE(m.set(column, default_expression, opf::string_property(r.expression)));
        EXPECT_EQ(NBXColumnDomain::defaultIsNotValidValue(column), r.inconsistent) << r.expression;
        std::string reasons;
        EXPECT_EQ(NBXColumnDomain::checkComplete(column, &reasons), !r.inconsistent);
        if (r.inconsistent) {
            EXPECT_EQ(reasons, "Column T.A has a Default value that is inconsistent with its allowed Valid Values.");
        }
    }
}

TEST_F(Defaults, ATemplateNoLongerGeneratedAsADefaultIsUnboundFromTypes) {
    opf::object* zero = m.create(type::default_template, nullptr, "Zero");
    opf::object* dbo = m.create(type::schema, nullptr, "dbo");
    EXPECT_FALSE(NBXDefaultDomain::allowsPropToBeSet(zero, column_defaults_test_schema));
    ASSERT_TRUE(m.set(zero, generate_as_default, opf::bool_property(true)));
    ASSERT_TRUE(m.set(zero, column_defaults_test_schema, opf::reference_property(dbo)));
    opf::object* money = m.create(type::type, nullptr, "MONEY_T");
    ASSERT_TRUE(m.set(money, type_column_default, opf::reference_property(zero)));
    ASSERT_TRUE(m.set(zero, generate_as_default, opf::bool_property(false)));
    EXPECT_FALSE(money->has_local_property(type_column_default));
    EXPECT_FALSE(zero->has_local_property(column_defaults_test_schema));
}

TEST(DefaultCompleteness, ADefaultNeedsAValueUnlessItIsTheModelsBuiltInTemplate) {
    nbx_test::object_test_model m;
    opf::object* builtin = opf::value_of<opf::object*>(*m.root(), 812, nullptr);
    ASSERT_NE(builtin, nullptr);
    EXPECT_TRUE(NBXDefaultDomain::checkComplete(builtin, nullptr));
    opf::object* empty = m.create(type::default_template, nullptr, "Empty");
    std::string reasons;
    EXPECT_FALSE(NBXDefaultDomain::checkComplete(empty, &reasons));
    EXPECT_EQ(reasons, "Default Constraint Template Empty has not been assigned a default value.");
    ASSERT_TRUE(m.set(empty, default_value, opf::string_property("0")));
    EXPECT_TRUE(NBXDefaultDomain::checkComplete(empty, nullptr));
}

}  // namespace
