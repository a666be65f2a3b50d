// Rewriting a renamed object's references in SQL text.

#include <gtest/gtest.h>

#include "nbx/util.h"

namespace {

using nbx::replacement_list;

struct replace_case {
    const char* text;
    replacement_list pairs;
    const char* expected;
    bool changed;
};

class ReplaceWholeWords : public ::testing::TestWithParam<replace_case> {};

TEST_P(ReplaceWholeWords, ReplacesOnlyWholeWords) {
    const replace_case& c = GetParam();
    std::string text = c.text;
    EXPECT_EQ(nbx::replaceWholeWords(text, c.pairs), c.changed);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceWholeWords,
    ::testing::Values(replace_case{"SELECT T.A FROM TT, T", {{"T", "T2"}}, "SELECT T2.A FROM TT, T2", true},
                      replace_case{
                          "select t.a from t", {{"T", "X"}}, "select X.a from X", true},  // found ignoring case
                      replace_case{"SELECT ID_X FROM T_ID", {{"ID", "KEY"}}, "SELECT ID_X FROM T_ID", false},
                      replace_case{"A+A", {{"A", "AA"}}, "AA+AA", true},  // the inserted text is not searched again
                      replace_case{"S.A, S.\"A\"", {{"S.A", "S.B"}, {"S.\"A\"", "S.\"B\""}}, "S.B, S.\"B\"", true},
                      replace_case{"", {{"A", "B"}}, "", false}, replace_case{"ABC", {}, "ABC", false}));

TEST(IsWholeWordAt, LooksAtTheCharactersAroundTheWord) {
    EXPECT_FALSE(nbx::isWholeWordAt("ID_X", "ID", 0));
    EXPECT_TRUE(nbx::isWholeWordAt("ID", "ID", 0));
    EXPECT_TRUE(nbx::isWholeWordAt("(ID)", "ID", 1));
    EXPECT_FALSE(nbx::isWholeWordAt("XID", "ID", 1));
    EXPECT_FALSE(nbx::isWholeWordAt("ID9", "ID", 0));
}

TEST(BuildQualifiedNameReplacements, GivesEverySpellingOfTheRenamedName) {
    replacement_list list;
    nbx::buildQualifiedNameReplacements(list, {"S", "B"}, "A", 1, 0, "\"");
    const replacement_list expected = {
        {"S.A", "S.B"}, {"S.\"A\"", "S.\"B\""}, {"\"S\".A", "\"S\".B"}, {"\"S\".\"A\"", "\"S\".\"B\""}};
    EXPECT_EQ(list, expected);

    replacement_list owner;
    nbx::buildQualifiedNameReplacements(owner, {"T", "C"}, "S", 0, 0, "\"");
    EXPECT_EQ(owner.front(), (nbx::replacement_pair{"S.C", "T.C"}));
    EXPECT_EQ(owner.size(), 4u);

    std::string sql = "SELECT \"S\".A.X, S.A2 FROM S.\"A\"";
    EXPECT_TRUE(nbx::replaceWholeWords(sql, list));
    EXPECT_EQ(sql, "SELECT \"S\".B.X, S.A2 FROM S.\"B\"");
}

}  // namespace
