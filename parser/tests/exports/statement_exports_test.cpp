// The rule, default and not-null entry points: which calls replace the last
// message, and that a failed call leaves the caller's output alone.

#include <gtest/gtest.h>

#include <string>

#include "qmparser/qmparser.h"

namespace {

// A failed CREATE DEFAULT parse keeps the message of the call before it; the
// rule and not-null entry points replace it with their own.
TEST(StatementExports, AFailedDefaultKeepsTheEarlierMessage) {
    std::vector<qmparser::embedded_obj_info> names;
    ASSERT_FALSE(qmparser_parse_expression("a b", names));
    const std::string earlier = qmparser_last_message();
    ASSERT_FALSE(earlier.empty());

    std::string value = "untouched";
    EXPECT_FALSE(qmparser_parse_create_default_stmt("CREATE DEFAULT", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_EQ(qmparser_last_message(), earlier);

    EXPECT_TRUE(qmparser_parse_create_default_stmt("CREATE DEFAULT d AS 0", value));
    EXPECT_EQ(value, "0");
    EXPECT_EQ(qmparser_last_message(), "");
}

TEST(StatementExports, AFailedRuleOrNotNullReplacesTheMessage) {
    std::vector<qmparser::embedded_obj_info> names;
    std::string output = "untouched";

    ASSERT_FALSE(qmparser_parse_expression("a b", names));
    EXPECT_FALSE(qmparser_parse_create_rule_stmt("nothing here", output));
    EXPECT_EQ(qmparser_last_message(), "");  // nothing matched: no error text

    ASSERT_FALSE(qmparser_parse_expression("a b", names));
    EXPECT_FALSE(qmparser_parse_simple_not_null_clause("c IS NULL", output));
    EXPECT_EQ(output, "untouched");
    EXPECT_EQ(qmparser_last_message(), "");
}

TEST(StatementExports, TheLastRuleOfAListWins) {
    std::string condition;
    ASSERT_TRUE(qmparser_parse_create_rule_stmt("SELECT 1; CREATE RULE r AS x > 1", condition));
    EXPECT_EQ(condition, "x > 1");
}

}  // namespace
