// The exports of FE_PostgreSQL: made anew for each PostgreSQL kind, empty for
// every other; the parser answers what the parse answered.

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
#include "parser_records.h"
#include "plugin_library.h"

namespace {

using plugin_test::as_interface_records;

class PsqlFactories : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(plugin.complete());
        parser_instance = plugin.parser_instance;
        sg_instance = plugin.sg_database_instance;
        scripts_instance = plugin.database_script_instance;
    }

    plugin_test::plugin_library plugin{QM_PLUGIN_FOLDER "/FE_PostgreSQL.so"};
    nbx::parser_instance_fn* parser_instance = nullptr;
    nbx::sg_database_instance_fn* sg_instance = nullptr;
    nbx::database_script_instance_fn* scripts_instance = nullptr;
};

TEST_F(PsqlFactories, EveryPostgreSQLKindIsServedAndNoOtherKind) {
    for (const std::int32_t kind : {216, 217, 250, 275, 342, 352, 353, 354, 355, 356, 360, 361}) {
        boost::shared_ptr<dbf::parser> parser;
        parser_instance(kind, &parser);
        ASSERT_TRUE(parser) << kind;
        EXPECT_EQ(parser->database_type(), static_cast<unsigned>(kind));
        EXPECT_TRUE(parser->option_flag());
        EXPECT_EQ(parser->option_text(), "");
        std::unique_ptr<dbf::schema_generation> generator(sg_instance(kind));
        ASSERT_NE(generator, nullptr) << kind;
        EXPECT_EQ(generator->database_type(), static_cast<unsigned>(kind));
        boost::shared_ptr<dbf::database_scripts> scripts;
        scripts_instance(kind, &scripts);
        EXPECT_TRUE(scripts) << kind;
    }
    for (const std::int32_t kind : {0, 6, 62, 166, 357, 253, -1}) {
        boost::shared_ptr<dbf::parser> parser;
        parser_instance(kind, &parser);
        EXPECT_FALSE(parser) << kind;
        EXPECT_EQ(sg_instance(kind), nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        scripts_instance(kind, &scripts);
        EXPECT_FALSE(scripts) << kind;
    }
}

TEST_F(PsqlFactories, EachCallMakesItsOwnObject) {
    std::unique_ptr<dbf::schema_generation> first(sg_instance(361));
    std::unique_ptr<dbf::schema_generation> second(sg_instance(361));
    EXPECT_NE(first.get(), second.get());
    boost::shared_ptr<dbf::parser> a;
    boost::shared_ptr<dbf::parser> b;
    parser_instance(361, &a);
    parser_instance(361, &b);
    EXPECT_NE(a.get(), b.get());
}

TEST_F(PsqlFactories, TheParserAnswersWhatTheParseAnswered) {
    boost::shared_ptr<dbf::parser> parser;
    parser_instance(361, &parser);
    ASSERT_TRUE(parser);
    struct parse_case {
        const char* text;
        bool list;
    };
    for (const parse_case& c : {parse_case{"a + b.c", false}, parse_case{"a +", false}, parse_case{"", false},
                                parse_case{"x, s.t.y", true}, parse_case{"x,", true}}) {
        std::vector<dbf::parser::embedded_obj_info> adapted;
        std::vector<qmparser::embedded_obj_info> direct;
        const bool answered =
            c.list ? parser->parse_expression_list(c.text, adapted) : parser->parse_expression(c.text, adapted);
        const bool parsed =
            c.list ? qmparser_parse_expression_list(c.text, direct) : qmparser_parse_expression(c.text, direct);
        EXPECT_EQ(answered, parsed) << c.text;
        EXPECT_EQ(adapted, as_interface_records(direct)) << c.text;
    }
    std::vector<dbf::parser::embedded_obj_info> refs;
    EXPECT_TRUE(parser->parse_expression("a + b.c", refs));
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[1].table, "b");
    EXPECT_EQ(refs[1].column, "c");
    EXPECT_FALSE(parser->parse_expression("a +", refs));
    // PostgreSQL has no REFERENCING clause to read: nothing is parsed.
    EXPECT_TRUE(parser->parse_trigger_referencing(nullptr, "REFERENCING OLD AS o"));
    // A view parse without a view to build into fails as the library fails it.
    std::vector<dbf::parser::view_reference> tables;
    std::vector<dbf::parser::sql_expression_text_info> expressions;
    EXPECT_FALSE(
        parser->parse_view_statement(nullptr, "CREATE VIEW v AS SELECT a FROM t", tables, expressions, nullptr, 0));
}

}  // namespace
