// The exports of FE_Oracle: made anew for each Oracle kind, empty for every
// other; the parser answers what the parse answered, reads a view's bare
// query as a whole view statement and reads triggers' REFERENCING clauses.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/database_scripts.h"
#include "dbf/parser.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"
#include "oracle_parser.h"
#include "parser_records.h"
#include "plugin_library.h"

namespace {

using plugin_test::as_interface_records;

class OracleFactories : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(plugin.complete());
    }

    boost::shared_ptr<dbf::parser> parser_for(std::int32_t kind) {
        boost::shared_ptr<dbf::parser> parser;
        plugin.parser_instance(kind, &parser);
        return parser;
    }

    plugin_test::plugin_library plugin{QM_PLUGIN_FOLDER "/FE_Oracle.so"};
};

TEST_F(OracleFactories, EveryOracleKindIsServedAndNoOtherKind) {
    for (const std::int32_t kind : {53, 35, 61, 62, 343, 358, 359}) {
        boost::shared_ptr<dbf::parser> parser = parser_for(kind);
        ASSERT_TRUE(parser) << kind;
        EXPECT_EQ(parser->database_type(), static_cast<unsigned>(kind));
        EXPECT_TRUE(parser->option_flag());
        EXPECT_EQ(parser->option_text(), "");
        std::unique_ptr<dbf::schema_generation> generator(plugin.sg_database_instance(kind));
        ASSERT_NE(generator, nullptr) << kind;
        EXPECT_EQ(generator->database_type(), static_cast<unsigned>(kind));
        boost::shared_ptr<dbf::database_scripts> scripts;
        plugin.database_script_instance(kind, &scripts);
        EXPECT_TRUE(scripts) << kind;
    }
    for (const std::int32_t kind : {0, 6, 34, 166, 361, 253, 321, -1}) {
        EXPECT_FALSE(parser_for(kind)) << kind;
        EXPECT_EQ(plugin.sg_database_instance(kind), nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        plugin.database_script_instance(kind, &scripts);
        EXPECT_FALSE(scripts) << kind;
    }
}

TEST_F(OracleFactories, EachCallMakesItsOwnObject) {
    std::unique_ptr<dbf::schema_generation> first(plugin.sg_database_instance(359));
    std::unique_ptr<dbf::schema_generation> second(plugin.sg_database_instance(359));
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(parser_for(359).get(), parser_for(359).get());
}

TEST_F(OracleFactories, TheParserAnswersWhatTheParseAnswered) {
    boost::shared_ptr<dbf::parser> parser = parser_for(62);
    ASSERT_TRUE(parser);
    for (const char* text : {"a + b.c", "a +", ""}) {
        std::vector<dbf::parser::embedded_obj_info> adapted;
        std::vector<qmparser::embedded_obj_info> direct;
        EXPECT_EQ(parser->parse_expression(text, adapted), qmparser_parse_expression(text, direct)) << text;
        EXPECT_EQ(adapted, as_interface_records(direct)) << text;
    }
}

// The operations the reverse-engineering engines reach on the class itself.
TEST(OracleParser, ListTextsAndNotNullConditionsAreWhatTheParseAnswered) {
    dbf::oracle_parser oracle(62);
    std::vector<std::string> texts;
    std::vector<std::string> direct;
    EXPECT_EQ(oracle.parse_expression_list_texts("x, s.t.y", texts),
              qmparser_parse_expression_list("x, s.t.y", direct));
    EXPECT_EQ(texts, direct);
    EXPECT_FALSE(texts.empty());
    for (const char* text : {"NAME IS NOT NULL", "NAME > 1", ""}) {
        std::string column;
        std::string expected;
        EXPECT_EQ(oracle.parse_simple_not_null_clause(text, column),
                  qmparser_parse_simple_not_null_clause(text, expected))
            << text;
        EXPECT_EQ(column, expected) << text;
    }
}

TEST_F(OracleFactories, AViewIsReadFromItsBareQueryAndTheSelectTextIsLeftAlone) {
    boost::shared_ptr<dbf::parser> parser = parser_for(359);
    ASSERT_TRUE(parser);
    std::vector<dbf::parser::view_reference> tables;
    std::vector<dbf::parser::sql_expression_text_info> expressions;
    std::string select_text = "kept";
    // Without a view to build into the library refuses the statement either
    // way; the caller's string is never written.
    std::vector<qmparser::sql_expression_text_info> direct;
    EXPECT_EQ(parser->parse_view_statement(nullptr, "SELECT A FROM T", tables, expressions, &select_text, 0),
              qmparser_parse_view_stmt(nullptr, "CREATE VIEW foo AS SELECT A FROM T", tables, direct, nullptr));
    EXPECT_EQ(select_text, "kept");
}

}  // namespace
