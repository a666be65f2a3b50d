// The arguments of quillmarsh-reverse: what is accepted, and each usage
// error with its reason; a password is never taken from the command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reverse_arguments.h"

namespace {

using dbf::cli::parseReverseArguments;

TEST(ReverseArguments, ReadsAWholeCommand) {
    std::string error;
    const auto a =
        parseReverseArguments({"--database", "PostgreSQL 13", "DSN=shop", "--user", "ann", "--password-stdin",
                               "--owners", "public,sales", "--types", "table, View", "--log", "-o", "m.nbx"},
                              error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->database, "PostgreSQL 13");
    EXPECT_EQ(a->connection, "DSN=shop");
    EXPECT_EQ(a->user, "ann");
    EXPECT_TRUE(a->password_stdin);
    EXPECT_EQ(a->owners, "public,sales");
    EXPECT_EQ(dbf::cli::reverseTypeList(a->types), (std::vector<std::string>{"table", "view"}));
    EXPECT_TRUE(a->log);
    EXPECT_EQ(a->output, "m.nbx");
}

struct refused_case {
    std::vector<std::string> words;
    const char* reason;
};

TEST(ReverseArguments, RefusesWhatIsNoCommand) {
    const refused_case cases[] = {
        {{"--database", "PostgreSQL 13", "-o", "m.nbx"}, "no connection given"},
        {{"--database", "PostgreSQL 13", "a", "b", "-o", "m.nbx"}, "more than one connection given"},
        {{"shop", "-o", "m.nbx"}, "no --database given"},
        {{"--database", "PostgreSQL 13", "shop"}, "no model file given (-o MODEL)"},
        {{"--database", "PostgreSQL 13", "shop", "-o"}, "-o needs a value"},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--password", "secret"},
         "a password is never taken on the command line; use --password-stdin"},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--password=secret"},
         "a password is never taken on the command line; use --password-stdin"},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--password-stdin"}, "--password-stdin needs --user"},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--types", "table,tablez"},
         "unknown object type \"tablez\" in --types"},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--verbose"}, "unknown option --verbose"},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--owners", ","},
         "--owners takes names separated by commas, not \",\""},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--owners", " , "},
         "--owners takes names separated by commas, not \" , \""},
        {{"--database", "PostgreSQL 13", "shop", "-o", "m.nbx", "--types", ""}, "--types needs a value"},
    };
    for (const refused_case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseReverseArguments(c.words, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

}  // namespace
