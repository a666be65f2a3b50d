// Expression texts parsed through the installed parser: references resolved
// to the owner table's columns, the cache in front of the parser, and the
// answer without a parser.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/views/sql_expression.h"
#include "hooks/views/sql_parse_cache.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"

namespace {

using nbx::views::NBXCachedParsedExpressions;
using nbx::views::NBXSQLExpression;
namespace type = nbx::meta_type;

// Answers a fixed table of texts; counts the parses it was asked for.
class table_parser final : public nbx::NBXSQLTextParser {
public:
    int calls = 0;
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text,
                         std::vector<nbx::NBXParsedReference>& references, std::string& error) override {
        ++calls;
        if (text == "AMOUNT > 0") {
            references = {{"", "", "AMOUNT"}};
        } else if (text == "qty < amount AND t.qty > 1 AND other.x = 1") {
            references = {{"", "", "qty"}, {"", "", "amount"}, {"", "T", "QTY"}, {"", "OTHER", "X"}};
        } else {
            error = "Error! Expecting end of input here: ";
            return false;
        }
        return true;
    }
};

class SqlExpressionParse : public ::testing::Test {
protected:
    void SetUp() override { nbx::setSQLTextParser(&parser); }
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    table_parser parser;
    nbx_test::object_test_model m;
};

TEST_F(SqlExpressionParse, ReferencesResolveToTheOwnerTablesColumnsOnceEach) {
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* amount = m.create(type::column, t, "AMOUNT");
    opf::object* qty = m.create(type::column, t, "QTY");
    ASSERT_NE(qty, nullptr);
    std::vector<opf::object*> columns;
    ASSERT_TRUE(NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(
        amount, type::column_check_constraint, "qty < amount AND t.qty > 1 AND other.x = 1", columns));
    // Case differences resolve; the column of another table does not.
    EXPECT_EQ(columns, (std::vector<opf::object*>{qty, amount}));
}

TEST_F(SqlExpressionParse, AFailedParseAnswersFalseWithTheParsersMessageAndIsNotCached) {
    opf::object* t = m.create(type::table, nullptr, "T");
    std::vector<opf::object*> columns;
    std::string error;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(t, type::table_check_constraint, "((",
                                                                              columns, &error));
    }
    EXPECT_EQ(error, "Error! Expecting end of input here: ");
    EXPECT_TRUE(columns.empty());
    EXPECT_EQ(parser.calls, 2);
}

TEST_F(SqlExpressionParse, ARepeatedTextIsParsedOnce) {
    opf::object* t = m.create(type::table, nullptr, "T");
    ASSERT_NE(m.create(type::column, t, "AMOUNT"), nullptr);
    for (int i = 0; i < 3; ++i) {
        std::vector<opf::object*> columns;
        ASSERT_TRUE(NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(t, type::table_check_constraint,
                                                                             "AMOUNT > 0", columns));
        EXPECT_EQ(columns.size(), 1u);
    }
    EXPECT_EQ(parser.calls, 1);
}

TEST_F(SqlExpressionParse, WithoutAParserNothingParses) {
    nbx::setSQLTextParser(nullptr);
    opf::object* t = m.create(type::table, nullptr, "T");
    std::vector<opf::object*> columns;
    std::string error;
    EXPECT_FALSE(NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(t, type::table_check_constraint, "AMOUNT > 0",
                                                                          columns, &error));
    EXPECT_FALSE(error.empty());
}

TEST(SqlParseCache, HoldsUpToOneEntryPastItsLimitAndIsThenEmptiedWhole) {
    auto& cache = NBXCachedParsedExpressions::instance();
    cache.clear();
    const std::vector<nbx::NBXParsedReference> refs = {{"", "", "A"}};
    for (std::size_t i = 0; i <= NBXCachedParsedExpressions::limit; ++i)
        cache.addParsedExpression("text " + std::to_string(i), refs);
    // The entry past the limit is kept with every other.
    EXPECT_EQ(cache.size(), NBXCachedParsedExpressions::limit + 1);
    EXPECT_NE(cache.find("text 0"), nullptr);
    EXPECT_NE(cache.find("text " + std::to_string(NBXCachedParsedExpressions::limit)), nullptr);
    // The next addition, even of a text held, empties the cache first.
    cache.addParsedExpression("text 0", {{"", "", "B"}});
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("text 1"), nullptr);
    ASSERT_NE(cache.find("text 0"), nullptr);
    EXPECT_EQ(*cache.find("text 0"), (std::vector<nbx::NBXParsedReference>{{"", "", "B"}}));
    cache.clear();
}

TEST(SqlParseCache, KnowsATextByItsExactBytesAlone) {
    auto& cache = NBXCachedParsedExpressions::instance();
    cache.clear();
    cache.addParsedExpression("a + b", {{"", "", "a"}, {"", "", "b"}});
    struct lookup_case {
        const char* text;
        bool found;
    };
    for (const lookup_case& c : {lookup_case{"a + b", true}, lookup_case{"A + B", false}, lookup_case{"a  + b", false},
                                 lookup_case{" a + b", false}, lookup_case{"a +", false}})
        EXPECT_EQ(cache.find(c.text) != nullptr, c.found) << c.text;
    // A text added again takes the new records in its one entry.
    cache.addParsedExpression("a + b", {{"", "", "c"}});
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.find("a + b"), (std::vector<nbx::NBXParsedReference>{{"", "", "c"}}));
    cache.addParsedExpression("A + B", {});
    EXPECT_EQ(cache.size(), 2u);
    cache.clear();
}

// Every database kind's parser is the same SQL parser: a text parsed for a
// model of one kind is answered from the cache for a model of another.
TEST_F(SqlExpressionParse, ATextParsedForOneDatabaseKindIsNotParsedAgainForAnother) {
    opf::object* t = m.create(type::table, nullptr, "T");
    ASSERT_NE(m.create(type::column, t, "AMOUNT"), nullptr);
    std::vector<nbx::NBXParsedReference> names;
    ASSERT_TRUE(NBXSQLExpression::parseTextAsType(t, "AMOUNT > 0", type::table_based_expression, names));
    nbx_test::object_test_model other;
    ASSERT_NE(other.useDatabase(nbx::meta_type::postgresql_13), nullptr);
    ASSERT_NE(nbx::NBXObject::databaseType(other.root()), nbx::NBXObject::databaseType(t));
    names.clear();
    ASSERT_TRUE(NBXSQLExpression::parseTextAsType(other.root(), "AMOUNT > 0", type::table_based_expression, names));
    EXPECT_EQ(names, (std::vector<nbx::NBXParsedReference>{{"", "", "AMOUNT"}}));
    EXPECT_EQ(parser.calls, 1);
}

}  // namespace
