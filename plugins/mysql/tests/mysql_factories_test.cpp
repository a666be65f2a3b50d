// The exports of FE_MySQL: made anew for each MySQL kind, empty for every
// other; the parser answers what the parse answered.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <vector>

#include "dbf/database_scripts.h"
#include "dbf/parser.h"
#include "dbf/schema_generation.h"
#include "domain_framework.h"
#include "plugin_library.h"

namespace {

class MysqlFactories : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(plugin.complete());
    }
    plugin_test::plugin_library plugin{QM_PLUGIN_FOLDER "/FE_MySQL.so"};
};

TEST_F(MysqlFactories, EveryMySQLKindIsServedAndNoOtherKind) {
    for (const std::int32_t kind : {166, 167, 305, 196, 357}) {
        boost::shared_ptr<dbf::parser> parser;
        plugin.parser_instance(kind, &parser);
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
    for (const std::int32_t kind : {0, 6, 62, 361, 168, -1}) {
        boost::shared_ptr<dbf::parser> parser;
        plugin.parser_instance(kind, &parser);
        EXPECT_FALSE(parser) << kind;
        EXPECT_EQ(plugin.sg_database_instance(kind), nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        plugin.database_script_instance(kind, &scripts);
        EXPECT_FALSE(scripts) << kind;
    }
}

TEST_F(MysqlFactories, TheParserAnswersWhatTheParseAnswered) {
    boost::shared_ptr<dbf::parser> parser;
    plugin.parser_instance(357, &parser);
    ASSERT_TRUE(parser);
    std::vector<dbf::parser::embedded_obj_info> refs;
    EXPECT_TRUE(parser->parse_expression("price * qty", refs));
    EXPECT_EQ(refs.size(), 2u);
    EXPECT_FALSE(parser->parse_expression("price *", refs));
    EXPECT_FALSE(parser->parse_expression_list("a,", refs));
    EXPECT_TRUE(parser->parse_trigger_referencing(nullptr, "anything"));
}

}  // namespace
