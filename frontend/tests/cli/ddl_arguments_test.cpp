// The command line's words: what each form asks for, and the mistakes a
// user makes, each refused with what is wrong.

#include "ddl_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dbf::cli::parseDdlArguments;
using words = std::vector<std::string>;

TEST(DdlArguments, EveryOptionTakesItsValue) {
    std::string error;
    const auto create = parseDdlArguments({"m.qmx", "--subset", "Billing", "--option-set", "Full", "--schemas", "a, b",
                                           "--storage", "fast", "-o", "x.sql"},
                                          error);
    ASSERT_TRUE(create) << error;
    EXPECT_EQ(create->model, "m.qmx");
    EXPECT_EQ(create->subset, "Billing");
    EXPECT_EQ(create->optionSet, "Full");
    EXPECT_EQ(create->schemas, "a, b");
    EXPECT_EQ(create->storage, "fast");
    EXPECT_EQ(create->output, "x.sql");
    EXPECT_FALSE(create->alter);
    EXPECT_FALSE(create->last);

    const auto alter = parseDdlArguments({"--alter", "--last", "3", "m.qmx", "--option-set", "Alter"}, error);
    ASSERT_TRUE(alter) << error;
    EXPECT_TRUE(alter->alter);
    EXPECT_EQ(alter->last, 3u);
    EXPECT_EQ(alter->optionSet, "Alter");
    EXPECT_TRUE(alter->output.empty()) << "standard output";

    const auto help = parseDdlArguments({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

TEST(DdlArguments, MistakesAreRefusedWithWhatIsWrong) {
    const struct {
        words given;
        const char* error;
    } rows[] = {
        {{}, "no model file given"},
        {{"a.qmx", "b.qmx"}, "one model file at a time"},
        {{"m.qmx", "--subset"}, "--subset needs a value"},
        {{"m.qmx", "-o", ""}, "-o needs a value"},
        {{"m.qmx", "--verbose"}, "unknown option --verbose"},
        {{"m.qmx", "--last", "2"}, "--last goes with --alter"},
        {{"m.qmx", "--alter", "--last", "0"}, "--last takes a number of transactions of 1 or more, not \"0\""},
        {{"m.qmx", "--alter", "--last", "2x"}, "--last takes a number of transactions of 1 or more, not \"2x\""},
        {{"m.qmx", "--alter", "--last", "-1"}, "--last takes a number of transactions of 1 or more, not \"-1\""},
        {{"m.qmx", "--alter", "--schemas", "a"},
         "--subset, --schemas and --storage narrow a create script; an alter script covers the saved changes"},
        {{"m.qmx", "--storage", ","}, "--storage takes names separated by commas, not \",\""},
        {{"m.qmx", "--storage", " "}, "--storage takes names separated by commas, not \" \""},
        {{"m.qmx", "--storage", ""}, "--storage needs a value"},
        {{"m.qmx", "--schemas", ", \t,"}, "--schemas takes names separated by commas, not \", \t,\""},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(parseDdlArguments(row.given, error));
        EXPECT_EQ(error, row.error);
    }
}

}  // namespace
