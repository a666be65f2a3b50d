// Hostile input: deep nesting, long chains and texts that made a
// backtracking parser read the same text again at every level. The work a
// parse does is measured by its position table, which grows by two entries
// for every span recorded, abandoned attempts included: it must grow with a
// small power of the nesting depth, never with two to the power of it.

#include <gtest/gtest.h>

#include <string>

#include "expression.h"
#include "lexical.h"
#include "parse_driver.h"
#include "qmparser/qmparser.h"
#include "select.h"
#include "statements.h"

namespace {

using qmparser::expr;
using qmparser::run_parse;

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A nesting of depth levels: opening + (the level below) + closing, around a.
std::string nested(const std::string& opening, const std::string& closing, int depth) {
    return repeat(opening, depth) + "a" + repeat(closing, depth);
}

struct nesting_form {
    const char* name;
    const char* opening;
    const char* closing;
};

const nesting_form nesting_forms[] = {
    {"parentheses", "(", ")"},
    {"function calls", "f(", ")"},
    {"function arguments after a column", "f(x, ", ")"},
    {"CASE", "CASE WHEN x = 1 THEN ", " END"},
    {"CAST", "CAST(", " AS INT)"},
    {"binary operations in parentheses", "(1 + ", ")"},
};

TEST(HostileInput, ExpressionsNestedTwoHundredLevelsDeepParse) {
    for (const nesting_form& form : nesting_forms) {
        SCOPED_TRACE(form.name);
        const auto outcome = run_parse<expr>(qmparser::parse_expr, nested(form.opening, form.closing, 200));
        EXPECT_TRUE(outcome.read_whole_text());
        EXPECT_EQ(outcome.message, "");
    }
}

TEST(HostileInput, NestingBeyondTheLimitIsRefusedWithItsReason) {
    for (const nesting_form& form : nesting_forms) {
        SCOPED_TRACE(form.name);
        const std::string text = nested(form.opening, form.closing, qmparser::max_nesting_depth + 1);
        const auto outcome = run_parse<expr>(qmparser::parse_expr, text);
        EXPECT_FALSE(outcome.matched);
        EXPECT_FALSE(outcome.complete);
        EXPECT_NE(outcome.message.find("Error! The text is nested more than 256 levels deep"), std::string::npos)
            << outcome.message;
        EXPECT_EQ(outcome.message.rfind("In line 1:\n", 0), 0u) << outcome.message;
    }
}

TEST(HostileInput, TheExportsRefuseTooDeepNestingWithItsReason) {
    const std::string text = nested("(", ")", 1000);
    std::vector<qmparser::embedded_obj_info> names;
    EXPECT_FALSE(qmparser_parse_expression(text, names));
    EXPECT_TRUE(names.empty());
    EXPECT_NE(qmparser_last_message().find("nested more than 256 levels deep"), std::string::npos);
}

TEST(HostileInput, NestedSelectsAndTableSourcesAreCappedToo) {
    const std::string selects = repeat("SELECT a FROM (", 300) + "SELECT a FROM t" + repeat(")", 300);
    const auto select_outcome = run_parse<qmparser::select_stmt_list>(qmparser::parse_select_stmt_list, selects);
    EXPECT_FALSE(select_outcome.matched);
    EXPECT_NE(select_outcome.message.find("nested more than"), std::string::npos);

    const std::string sources = "SELECT a FROM " + nested("(", ")", 300);
    const auto source_outcome = run_parse<qmparser::select_stmt_list>(qmparser::parse_select_stmt_list, sources);
    EXPECT_FALSE(source_outcome.matched);
    EXPECT_NE(source_outcome.message.find("nested more than"), std::string::npos);
}

TEST(HostileInput, ALongChainOfOperatorsParsesAndIsTakenApartWithoutRecursion) {
    // Every operator groups to the right, so this is a tree 200,000 levels
    // deep along its right side: building, walking and destroying it must not
    // recurse along that side.
    const std::string text = "a" + repeat(" OR a", 200000);
    std::vector<qmparser::embedded_obj_info> names;
    EXPECT_TRUE(qmparser_parse_expression(text, names));
    EXPECT_EQ(names.size(), 200001u);
}

TEST(HostileInput, TextLongerThanTheLimitIsRefusedWithItsReason) {
    const std::string text(qmparser::max_text_length + 1, ' ');
    const auto outcome = run_parse<expr>(qmparser::parse_expr, text);
    EXPECT_FALSE(outcome.matched);
    EXPECT_NE(outcome.message.find("Error! The text is longer than 8388608 bytes"), std::string::npos);
}

// Texts that a parser which tries its alternatives one after the other reads
// again and again: each level twice for every level above it. At depth 25 the
// work must stay within a small multiple of depth squared; doubling at every
// level would be 2^25 times the work of one level.
struct rereading_form {
    const char* name;
    std::string (*text)(int depth);
};

const rereading_form rereading_forms[] = {
    {"unclosed IN lists", [](int depth) { return repeat("a IN (", depth) + "b"; }},
    {"closed IN lists followed by an unknown token", [](int depth) { return nested("a IN (", ")", depth) + " ~"; }},
    {"unclosed parentheses", [](int depth) { return repeat("(", depth) + "a"; }},
    {"unclosed calls", [](int depth) { return repeat("f(", depth) + "a"; }},
};

TEST(HostileInput, ExpressionsAreNotReadAgainAtEveryLevel) {
    for (const rereading_form& form : rereading_forms) {
        SCOPED_TRACE(form.name);
        const auto outcome = run_parse<expr>(qmparser::parse_expr, form.text(25));
        EXPECT_LT(outcome.positions.size(), 25u * 25u * 50u);
    }
}

TEST(HostileInput, TableSourcesAreNotReadAgainAtEveryLevel) {
    const std::string unclosed_join = "SELECT a FROM " + repeat("(", 25) + "a JOIN b ON x = y";
    const std::string aliased_sources = "SELECT a FROM " + nested("(", ") s", 25);
    for (const std::string& text : {unclosed_join, aliased_sources}) {
        const auto outcome = run_parse<qmparser::select_stmt_list>(qmparser::parse_select_stmt_list, text);
        EXPECT_LT(outcome.positions.size(), 25u * 25u * 50u);
    }
}

TEST(HostileInput, BytesAboveAsciiAreNoLettersBlanksOrDigits) {
    // Each byte from 0x80 up, alone and inside names, keywords and literals:
    // never a crash or a table lookup out of range (the sanitizers check),
    // and never read as part of an unquoted name. A quoted name holds it as
    // it stands.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string high(1, static_cast<char>(byte));
        for (const std::string& text :
             {high, "a" + high, high + "a", "'x" + high + "'", "SELECT" + high + "a", "1" + high}) {
            const auto outcome = run_parse<expr>(qmparser::parse_expr, text);
            EXPECT_FALSE(outcome.read_whole_text()) << byte;
        }
        const std::string bracketed = "[a" + high + "]";
        qmparser::identifier quoted;
        qmparser::cursor c(bracketed);
        ASSERT_TRUE(qmparser::parse_identifier(c, quoted)) << byte;
        EXPECT_EQ(quoted.text, "a" + high) << byte;
        EXPECT_TRUE(c.at_end()) << byte;
    }
}

}  // namespace
