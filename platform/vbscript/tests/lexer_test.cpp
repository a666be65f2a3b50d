// The lexer on its own: token kinds, positions, comments, continuations.

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <vector>

#include "lexer.h"

namespace qm::vbscript::detail {
namespace {

class LexerTest : public ::testing::Test {
protected:
    std::vector<Token> lex(std::string_view text) {
        source_ = std::string(text);
        LexedText lexed = tokenize(source_, arena_, 2024);
        lineStarts_ = lexed.lineStarts;
        return lexed.tokens;
    }
    static std::vector<TokenKind> kinds(const std::vector<Token>& tokens) {
        std::vector<TokenKind> out;
        for (const Token& t : tokens) out.push_back(t.kind);
        return out;
    }

    std::string source_;
    std::pmr::monotonic_buffer_resource arena_;
    std::vector<std::uint32_t> lineStarts_;
};

using K = TokenKind;

TEST_F(LexerTest, KeywordsIgnoreCaseAndContextualWordsStayIdentifiers) {
    const auto tokens = lex("IF if If iF Then step Preserve explicit Rem is a comment");
    EXPECT_EQ(kinds(tokens), (std::vector<K>{K::KwIf, K::KwIf, K::KwIf, K::KwIf, K::KwThen, K::Identifier,
                                             K::Identifier, K::Identifier, K::EndOfFile}));
}

TEST_F(LexerTest, AnyWordAfterADotIsAMemberName) {
    const auto tokens = lex("obj.Class .End x.rem");
    EXPECT_EQ(kinds(tokens), (std::vector<K>{K::Identifier, K::Dot, K::Identifier, K::Dot, K::Identifier, K::Identifier,
                                             K::Dot, K::Identifier, K::EndOfFile}));
    EXPECT_EQ(tokens[2].text, "Class");
    EXPECT_EQ(tokens[7].text, "rem");
}

TEST_F(LexerTest, PositionsAreOneBasedAndCountCharactersNotBytes) {
    const auto tokens = lex("a = \"é\" & b\r\n\tc\rd\ne");
    ASSERT_GE(tokens.size(), 11u);
    EXPECT_EQ(tokens[0].pos.line, 1u);
    EXPECT_EQ(tokens[0].pos.column, 1u);
    EXPECT_EQ(tokens[3].kind, K::Ampersand);
    EXPECT_EQ(tokens[3].pos.column, 9u);  // "é" is one character of two bytes
    EXPECT_EQ(tokens[4].pos.column, 11u);
    EXPECT_EQ(tokens[5].kind, K::Newline);
    EXPECT_EQ(tokens[5].pos.column, 12u);
    EXPECT_EQ(tokens[6].text, "c");  // CR LF is one line end; a tab is one column
    EXPECT_EQ(tokens[6].pos.line, 2u);
    EXPECT_EQ(tokens[6].pos.column, 2u);
    EXPECT_EQ(tokens[8].text, "d");  // a lone CR ends a line too
    EXPECT_EQ(tokens[8].pos.line, 3u);
    EXPECT_EQ(tokens[10].text, "e");
    EXPECT_EQ(tokens[10].pos.line, 4u);
    EXPECT_EQ(lineStarts_, (std::vector<std::uint32_t>{0, 14, 17, 19}));
}

TEST_F(LexerTest, ByteOrderMarkIsSkipped) {
    const auto tokens = lex("\xEF\xBB\xBFx");
    EXPECT_EQ(tokens[0].kind, K::Identifier);
    EXPECT_EQ(tokens[0].pos.column, 1u);
    EXPECT_EQ(lineAt(source_, lineStarts_[0]), "x");
}

TEST_F(LexerTest, CommentsRunToTheEndOfTheLineButKeepItsNewline) {
    const auto tokens = lex("a ' note : b\nREM another: c\nRemark d\nc: rem x");
    EXPECT_EQ(kinds(tokens), (std::vector<K>{K::Identifier, K::Newline, K::Newline, K::Identifier, K::Identifier,
                                             K::Newline, K::Identifier, K::Colon, K::EndOfFile}));
    EXPECT_EQ(tokens[3].text, "Remark");
}

TEST_F(LexerTest, LineContinuationJoinsLinesAndCountsAsSpace) {
    const auto tokens = lex("a _  \r\n  .b _\n+ c\nd_\ne");
    EXPECT_EQ(kinds(tokens), (std::vector<K>{K::Identifier, K::Dot, K::Identifier, K::Plus, K::Identifier, K::Newline,
                                             K::Identifier, K::Newline, K::Identifier, K::EndOfFile}));
    EXPECT_TRUE(tokens[1].spaceBefore);
    EXPECT_EQ(tokens[1].pos.line, 2u);
    EXPECT_EQ(tokens[3].pos.line, 3u);
    EXPECT_EQ(tokens[6].text, "d_");  // an underscore inside a name is no continuation
}

TEST_F(LexerTest, SpaceBeforeTellsADotAgainstANameFromALeadingDot) {
    const auto tokens = lex("f.a f .b");
    EXPECT_FALSE(tokens[1].spaceBefore);
    EXPECT_TRUE(tokens[4].spaceBefore);
}

TEST_F(LexerTest, BracketedIdentifierDropsBrackets) {
    const auto tokens = lex("[my name] = [End]");
    EXPECT_EQ(kinds(tokens), (std::vector<K>{K::Identifier, K::Equal, K::Identifier, K::EndOfFile}));
    EXPECT_EQ(tokens[0].text, "my name");
    EXPECT_EQ(tokens[2].text, "End");
}

TEST_F(LexerTest, StringLiteralsUnescapeDoubledQuotes) {
    const auto tokens = lex(R"(x = "say ""hi""" & "" & "plain")");
    ASSERT_EQ(tokens[2].kind, K::Literal);
    EXPECT_EQ(tokens[2].literal.text, "say \"hi\"");
    EXPECT_EQ(tokens[4].literal.text, "");
    EXPECT_EQ(tokens[6].literal.text, "plain");
}

TEST_F(LexerTest, ComparisonOperatorsTakeTwoCharactersWhenTheyCan) {
    const auto tokens = lex("<> <= >= < > = <=>");
    EXPECT_EQ(kinds(tokens), (std::vector<K>{K::NotEqual, K::LessEqual, K::GreaterEqual, K::Less, K::Greater, K::Equal,
                                             K::LessEqual, K::Greater, K::EndOfFile}));
}

TEST_F(LexerTest, AmpersandIsAnOperatorUnlessANumberFollows) {
    const auto tokens = lex("a & b &Hx &c &H1F &O7 &17&");
    EXPECT_EQ(kinds(tokens),
              (std::vector<K>{K::Identifier, K::Ampersand, K::Identifier, K::Ampersand, K::Identifier, K::Ampersand,
                              K::Identifier, K::Literal, K::Literal, K::Literal, K::EndOfFile}));
    EXPECT_EQ(tokens[4].text, "Hx");
    EXPECT_EQ(tokens[7].literal.integer, 0x1F);
    EXPECT_EQ(tokens[8].literal.integer, 7);
    EXPECT_EQ(tokens[9].literal.integer, 15);
    EXPECT_EQ(tokens[9].literal.type, LiteralType::Long);
}

TEST_F(LexerTest, FirstLexicalFaultEndsTheTokensWithALexError) {
    const auto tokens = lex("a = 1\nb = \"open\nc = 2");
    ASSERT_GE(tokens.size(), 2u);
    const Token& error = tokens[tokens.size() - 2];
    EXPECT_EQ(error.kind, K::LexError);
    EXPECT_EQ(error.error, SyntaxErrorNumber::UnterminatedStringConstant);
    EXPECT_EQ(error.pos.line, 2u);
    EXPECT_EQ(error.pos.column, 5u);
    EXPECT_EQ(tokens.back().kind, K::EndOfFile);
}

}  // namespace
}  // namespace qm::vbscript::detail
