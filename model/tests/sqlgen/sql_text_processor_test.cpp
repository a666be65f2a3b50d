// Cutting the header, the name and the end off routine sources.

#include <gtest/gtest.h>

#include "nbx/sql_text_processor.h"

namespace {

using nbx::NBXSQLTextProcessor;
using lines = std::vector<std::string>;

struct text_case {
    const char* what;
    lines source;
    std::string name;
    lines header;
    std::string body;
};

TEST(SQLTextProcessor, CutsHeadAndTail) {
    const text_case cases[] = {
        {"nothing", {}, "p", {"CREATE"}, ""},
        {"blank and comment lines only", {"  ", "-- note", "\t"}, "p", {"CREATE"}, ""},
        {"whole routine",
         {"-- lead", "create procedure P", "AS", "BEGIN x := 1; END;", "END P;"},
         "p",
         {"CREATE", "PROCEDURE"},
         "ASBEGIN x := 1; END;"},
        {"quoted name at both ends",
         {"CREATE FUNCTION \"Fn\" RETURN 1", "body", "END \"Fn\" ;"},
         "fn",
         {"CREATE", "FUNCTION"},
         "   RETURN 1body"},
        {"a header word that does not start the text leaves the tail",
         {"", "ALTER PROCEDURE p", "body;", "END;"},
         "p",
         {"CREATE"},
         "ALTER PROCEDURE pbody;END;"},
        {"a word running on is no match", {"BEGINX p", "END;"}, "p", {"BEGIN"}, "BEGINX pEND;"},
        {"a dot ends a word and stays", {"CREATE p.q", "x END"}, "p", {"CREATE"}, " .qx"},
        {"END and a semicolon disappear", {"CREATE p", "body", "END;"}, "p", {"CREATE"}, "body"},
        {"semicolons on their own lines", {"CREATE p", "body", "END", ";", " ; "}, "p", {"CREATE"}, "body"},
        {"the name is removed at most once", {"CREATE p", "p p", ";"}, "p", {"CREATE"}, "p"},
        {"lines between keep their comments", {"CREATE p", "a -- kept", "b", "END"}, "p", {"CREATE"}, "a -- keptb"},
        {"-- inside a string literal is no comment",
         {"CREATE p", "x := 'a--b' END; -- end"},
         "p",
         {"CREATE"},
         "x := 'a--b'"},
        {"-- inside a quoted name is no comment", {"CREATE \"p--q\" AS", "END"}, "p--q", {"CREATE"}, "  AS"},
    };
    for (const text_case& c : cases) {
        lines source = c.source;
        const NBXSQLTextProcessor processor(source, c.name, c.header);
        EXPECT_EQ(processor.process(), c.body) << c.what;
    }
}

TEST(SQLTextProcessor, CopiesShareTheLinesAndMovesTakeTheWords) {
    lines source = {"CREATE p", "body", "END"};
    NBXSQLTextProcessor first(source, "p", {"CREATE"});
    const NBXSQLTextProcessor copy(first);
    NBXSQLTextProcessor moved(std::move(first));
    EXPECT_EQ(moved.process(), "body");
    EXPECT_EQ(source, (lines{"body"}));
    // The copy still has its header word, which the shared lines no longer begin with.
    EXPECT_EQ(copy.process(), "body");
}

}  // namespace
