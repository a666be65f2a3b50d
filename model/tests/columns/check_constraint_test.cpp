// Check constraints: the parse of a condition marked "DDL Needs Parsing"
// (a failed parse keeps the mark and reaches the caller), the kinds and
// their expression child, which properties a kind allows, the values every
// constraint derives, and the Not Null Constraint of a column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/base_constraint.h"
#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column.h"
#include "hooks/columns/not_null_constraint.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::columns::NBXBaseConstraint;
using nbx::columns::NBXCheckConstraint;
using nbx::columns::NBXNotNullConstraint;
namespace type = nbx::meta_type;

constexpr std::uint32_t ddl_needs_parsing = 35;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t schema = 54;
constexpr std::uint32_t condition_text = 196;
constexpr std::uint32_t enable = 197;
constexpr std::uint32_t deferrable = 198;
constexpr std::uint32_t deferred = 199;
constexpr std::uint32_t validate = 200;
constexpr std::uint32_t rely = 203;
constexpr std::uint32_t key_columns = 312;
constexpr std::uint32_t primary_key = 314;
constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t check_type = 567;
constexpr std::uint32_t search_condition = 574;

// Parses "QTY > 0" and "QTY > PRICE" and refuses everything else.
class one_text_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text,
                         std::vector<nbx::NBXParsedReference>& references, std::string& error) override {
        if (text == "QTY > 0") {
            references = {{"", "", "QTY"}};
            return true;
        }
        if (text == "QTY > PRICE") {
            references = {{"", "", "QTY"}, {"", "", "PRICE"}};
            return true;
        }
        error = "Error! Expecting end of input here: ";
        return false;
    }
};

class CheckConstraints : public ::testing::Test {
protected:
    void SetUp() override { nbx::setSQLTextParser(&parser); }
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    one_text_parser parser;
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* qty = m.create(type::column, table, "QTY");
    opf::object* check = m.create(type::table_check_constraint, table, "CK");
    // A new check constraint takes its expression from the default template.
    opf::object* condition = NBXCheckConstraint::expression(check);
};

TEST_F(CheckConstraints, AFailedParseKeepsTheMarkAndReportsWhy) {
    ASSERT_TRUE(m.set(condition, sql_ddl, opf::string_property("QTY >")));
    ASSERT_TRUE(m.set(check, ddl_needs_parsing, opf::bool_property(true)));
    std::string error;
    EXPECT_FALSE(NBXCheckConstraint::parseConstraint(check, &error));
    EXPECT_EQ(error, "Error! Expecting end of input here: ");
    EXPECT_TRUE(opf::value_of<bool>(*check, ddl_needs_parsing, false)) << "tried again later";

    ASSERT_TRUE(m.set(condition, sql_ddl, opf::string_property("QTY > 0")));
    EXPECT_TRUE(NBXCheckConstraint::parseConstraint(check));
    EXPECT_FALSE(check->has_property(ddl_needs_parsing));
}

TEST_F(CheckConstraints, AConstraintWithNothingToParseLosesItsMark) {
    struct row {
        bool mark;
        const char* text;
    };
    for (const row r : {row{false, "QTY >"}, row{true, ""}}) {
        ASSERT_TRUE(m.set(condition, sql_ddl, opf::string_property(r.text)));
        ASSERT_TRUE(m.set(check, ddl_needs_parsing, opf::bool_property(r.mark)));
        EXPECT_TRUE(NBXCheckConstraint::parseConstraint(check)) << r.text;
        EXPECT_FALSE(check->has_property(ddl_needs_parsing));
    }
    EXPECT_TRUE(NBXCheckConstraint::parseConstraint(check)) << "no mark at all";
}

TEST_F(CheckConstraints, KindsAndTheSearchConditionOfScripts) {
    opf::object* not_null = m.create(type::not_null_constraint, qty);
    EXPECT_EQ(NBXCheckConstraint::type(check), NBXCheckConstraint::Expression);
    EXPECT_EQ(NBXCheckConstraint::type(not_null), NBXCheckConstraint::NotNull);
    EXPECT_EQ(NBXCheckConstraint::expression(check), condition);
    EXPECT_FALSE(nbx::NBXObject::allowsPropToBeSet(check, search_condition));
    ASSERT_TRUE(NBXCheckConstraint::setType(check, NBXCheckConstraint::Script));
    EXPECT_EQ(opf::value_of<std::int32_t>(*check, check_type, -1), 1);
    EXPECT_TRUE(nbx::NBXObject::allowsPropToBeSet(check, search_condition));
    EXPECT_FALSE(NBXCheckConstraint::allowsPropToBeSet(not_null, search_condition));
    EXPECT_TRUE(NBXCheckConstraint::isCheckConstraint(not_null));
    EXPECT_FALSE(NBXCheckConstraint::isCheckConstraint(qty));
}

TEST_F(CheckConstraints, SettingAConditionMakesAnExpressionConstraintAndKeepsTheTextOnlyInTheExpression) {
    ASSERT_TRUE(NBXCheckConstraint::setType(check, NBXCheckConstraint::Script));
    EXPECT_EQ(NBXCheckConstraint::expression(check), nullptr) << "a script has no expression";
    ASSERT_TRUE(m.set(check, condition_text, opf::string_property("QTY > 0")));
    EXPECT_EQ(NBXCheckConstraint::type(check), NBXCheckConstraint::Expression);
    opf::object* expression = NBXCheckConstraint::expression(check);
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*expression, sql_ddl), "QTY > 0");
    EXPECT_FALSE(check->has_local_property(condition_text));
    m.commit();
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
}

TEST_F(CheckConstraints, TheKindDecidesTheExpressionChildAndTheSearchCondition) {
    ASSERT_TRUE(NBXCheckConstraint::setType(check, NBXCheckConstraint::Script));
    ASSERT_TRUE(m.set(check, search_condition, opf::string_property("QTY > 0")));
    ASSERT_TRUE(NBXCheckConstraint::setType(check, NBXCheckConstraint::MinMax));
    EXPECT_EQ(NBXCheckConstraint::expression(check), nullptr);
    EXPECT_FALSE(check->has_local_property(search_condition)) << "a range has no search condition";
    EXPECT_TRUE(check->is_not_inheritable(search_condition));

    ASSERT_TRUE(NBXCheckConstraint::setType(check, NBXCheckConstraint::Expression));
    opf::object* fresh = NBXCheckConstraint::expression(check);
    ASSERT_NE(fresh, nullptr) << "an expression constraint gets a new, empty expression";
    EXPECT_EQ(nbx::NBXObject::stringProp(fresh, sql_ddl), "");
    EXPECT_EQ(m.create(type::table_based_expression, check), nullptr) << "a second expression is refused";
}

TEST_F(CheckConstraints, AnExpressionConstraintIsCompleteUnlessItsExpressionIsEmpty) {
    std::string reasons = "earlier";
    EXPECT_FALSE(NBXCheckConstraint::isComplete(check, &reasons));
    EXPECT_EQ(reasons, "earlier\nTable Check Constraint T.CK has an empty expression.");
    ASSERT_TRUE(m.set(condition, sql_ddl, opf::string_property("QTY > 0")));
    EXPECT_TRUE(NBXCheckConstraint::isComplete(check, nullptr));
    ASSERT_TRUE(NBXCheckConstraint::setType(check, NBXCheckConstraint::Script));
    EXPECT_TRUE(NBXCheckConstraint::isComplete(check, nullptr)) << "without an expression there is nothing to check";
}

TEST_F(CheckConstraints, ATableConstraintOnOneColumnCouldBeThatColumnsConstraint) {
    opf::object* price = m.create(type::column, table, "PRICE");
    ASSERT_NE(price, nullptr);
    struct row {
        const char* text;
        opf::object* column;
    };
    for (const row r : {row{"QTY > 0", qty}, row{"QTY > PRICE", nullptr}, row{"QTY >", nullptr}, row{"", nullptr}}) {
        ASSERT_TRUE(m.set(condition, sql_ddl, opf::string_property(r.text)));
        EXPECT_EQ(NBXCheckConstraint::canBeColumnConstraint(check), r.column) << r.text;
    }
    opf::object* own = m.create(type::column_check_constraint, qty, "CK_QTY");
    EXPECT_EQ(NBXCheckConstraint::canBeColumnConstraint(own), qty);
    opf::object* tmpl = m.create(type::table_check_constraint_template, nullptr, "CKT");
    EXPECT_EQ(NBXCheckConstraint::canBeColumnConstraint(tmpl), nullptr);
}

TEST_F(CheckConstraints, DeferredReadsTrueOnlyWhileDeferrableAndTheFlipIsUndoable) {
    ASSERT_TRUE(m.set(check, deferred, opf::bool_property(true)));
    m.commit();
    EXPECT_FALSE(NBXBaseConstraint::isDeferred(check)) << "stored, but not deferrable";
    const std::string before = m.bytes();
    m.model().begin_transaction("Deferrable");
    ASSERT_TRUE(check->set_property(deferrable, opf::bool_property(true)));
    m.commit();
    EXPECT_TRUE(NBXBaseConstraint::isDeferred(check));
    m.model().undo();
    EXPECT_FALSE(NBXBaseConstraint::isDeferred(check));
    EXPECT_TRUE(m.bytes().substr(20) == before.substr(20));
}

TEST_F(CheckConstraints, ConstraintsOfViewsAreNeitherEnabledNorValidatedUnlessStored) {
    struct row {
        std::uint32_t owner_type;
        bool expected;
    };
    for (const row r : {row{type::table, true}, row{type::view, false}, row{type::materialized_view, false}}) {
        opf::object* owner = m.create(r.owner_type, nullptr);
        opf::object* constraint = m.create(type::table_check_constraint, owner);
        ASSERT_NE(constraint, nullptr) << r.owner_type;
        EXPECT_EQ(opf::value_of<bool>(*constraint, enable, !r.expected), r.expected) << r.owner_type;
        EXPECT_EQ(opf::value_of<bool>(*constraint, validate, !r.expected), r.expected) << r.owner_type;
        for (const std::uint32_t unset_false : {deferrable, deferred, rely})
            EXPECT_FALSE(opf::value_of<bool>(*constraint, unset_false, true)) << unset_false;
        ASSERT_TRUE(m.set(constraint, enable, opf::bool_property(true)));
        EXPECT_TRUE(opf::value_of<bool>(*constraint, enable, false)) << "a stored value stands";
    }
    opf::object* table_schema = m.create(type::schema, nullptr, "S");
    ASSERT_TRUE(m.set(table, schema, opf::reference_property(table_schema)));
    EXPECT_EQ(opf::value_of<opf::object*>(*check, schema, nullptr), table_schema) << "the table's schema";
}

TEST(NotNullConditionText, EndsWithIsNotNullIgnoringCase) {
    struct row {
        const char* text;
        bool expected;
    };
    for (const row r :
         {row{"QTY IS NOT NULL", true}, row{"qty is not null", true}, row{" IS NOT NULL", true}, row{"NOT NULL", false},
          row{"", false}, row{"QTY IS NOT NULL ", false}, row{"QTY IS NULL", false}})
        EXPECT_EQ(NBXNotNullConstraint::isNotNullConstraint(std::string_view(r.text)), r.expected) << r.text;
}

class NotNullConstraints : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* id = m.create(type::column, table, "ID");
    opf::object* qty = m.create(type::column, table, "QTY");
    opf::object* key = m.create(type::key_constraint, table, "PK");

    void SetUp() override {
        opf::vector_property columns;
        columns.push_back(new opf::reference_property(id));
        ASSERT_TRUE(m.set(key, key_columns, columns));
        ASSERT_TRUE(m.set(table, primary_key, opf::reference_property(key)));
        ASSERT_TRUE(m.set(id, not_null, opf::bool_property(true)));
        ASSERT_TRUE(m.set(qty, not_null, opf::bool_property(true)));
        m.commit();
    }
    bool deleteConstraintOf(opf::object* column) {
        m.model().begin_transaction("Delete Not Null Constraint");
        const bool deleted =
            opf::framework::instance().delete_object(nbx::columns::NBXColumn::notNullConstraint(column));
        m.commit();
        return deleted;
    }
};

TEST_F(NotNullConstraints, DeletingItMakesAnOrdinaryColumnNullableButNotAKeyColumn) {
    ASSERT_NE(nbx::columns::NBXColumn::notNullConstraint(id), nullptr);
    EXPECT_FALSE(NBXNotNullConstraint::userCanDelete(nbx::columns::NBXColumn::notNullConstraint(id)));
    EXPECT_TRUE(NBXNotNullConstraint::userCanDelete(nbx::columns::NBXColumn::notNullConstraint(qty)));
    const std::string before = m.bytes();
    EXPECT_FALSE(deleteConstraintOf(id));
    EXPECT_TRUE(opf::value_of<bool>(*id, not_null, false));
    EXPECT_NE(nbx::columns::NBXColumn::notNullConstraint(id), nullptr);
    EXPECT_TRUE(m.bytes() == before) << "the refusal leaves the model as it was";

    EXPECT_TRUE(deleteConstraintOf(qty));
    EXPECT_FALSE(opf::value_of<bool>(*qty, not_null, true));
    EXPECT_EQ(nbx::columns::NBXColumn::notNullConstraint(qty), nullptr);
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
    m.model().undo();
    EXPECT_TRUE(m.bytes().substr(20) == before.substr(20));
}

TEST_F(NotNullConstraints, RelyIsReportedWithDeferrableAndUndoesByteIdentical) {
    opf::object* constraint = nbx::columns::NBXColumn::notNullConstraint(qty);
    const std::string before = m.bytes();
    m.model().begin_transaction("Deferrable");
    ASSERT_TRUE(constraint->set_property(deferrable, opf::bool_property(true)));
    ASSERT_TRUE(constraint->set_property(rely, opf::bool_property(true)));
    ASSERT_TRUE(constraint->set_property(deferrable, opf::bool_property(false)));
    m.commit();
    EXPECT_TRUE(opf::value_of<bool>(*constraint, rely, false)) << "a stored Rely stands";
    m.model().undo();
    EXPECT_TRUE(m.bytes().substr(20) == before.substr(20));
}

}  // namespace
