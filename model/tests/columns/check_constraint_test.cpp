// Check constraints: the parse of a condition marked "DDL Needs Parsing"
// (a failed parse keeps the mark and reaches the caller), the kinds, and
// which properties a kind allows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/check_constraint.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"
#include "opf/property.h"

namespace {

using nbx::columns::NBXCheckConstraint;
namespace type = nbx::meta_type;

constexpr std::uint32_t ddl_needs_parsing = 35;
constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t check_type = 567;
constexpr std::uint32_t search_condition = 574;

// Parses "QTY > 0" and refuses everything else.
class one_text_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text,
                         std::vector<nbx::NBXParsedReference>& references, std::string& error) override {
        if (text == "QTY > 0") {
            references = {{"", "", "QTY"}};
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
    opf::object* condition = m.create(type::table_based_expression, check);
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

}  // namespace
