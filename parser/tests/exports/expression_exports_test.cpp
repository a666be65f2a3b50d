// The expression entry points beyond what the case files show: they append
// to the caller's vectors, and they answer for the whole text only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmparser/qmparser.h"

namespace {

using qmparser::embedded_obj_info;

TEST(ExpressionExports, AppendToTheNamesAlreadyThere) {
    std::vector<embedded_obj_info> names = {{"s", "t", "earlier"}};
    ASSERT_TRUE(qmparser_parse_expression("a + t.b", names));
    const std::vector<embedded_obj_info> expected = {{"s", "t", "earlier"}, {"", "", "a"}, {"", "t", "b"}};
    EXPECT_EQ(names, expected);

    ASSERT_TRUE(qmparser_parse_expression_list("c, d", names));
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names.back(), (embedded_obj_info{"", "", "d"}));
}

TEST(ExpressionExports, AppendToTheTextsAlreadyThere) {
    std::vector<std::string> texts = {"earlier"};
    ASSERT_TRUE(qmparser_parse_expression_list("a , b + c", texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"earlier", "a", "b + c"}));
}

// A text that only begins with an expression is refused as a whole: the
// caller would otherwise take "true with no names" for an expression that
// uses no column.
TEST(ExpressionExports, ATextReadOnlyInPartIsRefusedAndAddsNothing) {
    for (const char* text : {"a + b c", "a AND", "f(x) y", "(a) b", "a, b"}) {
        SCOPED_TRACE(text);
        std::vector<embedded_obj_info> names;
        EXPECT_FALSE(qmparser_parse_expression(text, names));
        EXPECT_TRUE(names.empty());
        EXPECT_NE(qmparser_last_message().find("Error! Expecting end of input here: "), std::string::npos);
    }
}

TEST(ExpressionExports, TheLastMessageFollowsEveryCall) {
    std::vector<embedded_obj_info> names;
    EXPECT_FALSE(qmparser_parse_expression("a b", names));
    EXPECT_FALSE(qmparser_last_message().empty());
    EXPECT_TRUE(qmparser_parse_expression("a", names));
    EXPECT_EQ(qmparser_last_message(), "");
}

TEST(ExpressionExports, StripParensKeepsTheResultWhenItAnswersFalse) {
    for (const char* text : {"a", "(a) + (b)", "(a) b", "(a", ""}) {
        SCOPED_TRACE(text);
        std::string result = "untouched";
        EXPECT_FALSE(qmparser_parse_expression_strip_parens(text, result));
        EXPECT_EQ(result, "untouched");
    }
}

}  // namespace
