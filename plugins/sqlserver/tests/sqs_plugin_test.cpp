// The exports of FE_SQLServer: made anew for each SQL Server kind (the
// Compact kinds too), empty for every other; its parser answers what the
// parse answered; its script table holds every path of the family; its
// generator's type lists and member rule.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/database_scripts.h"
#include "dbf/parser.h"
#include "domain_framework.h"
#include "fake_change.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "plugin_library.h"
#include "plugin_test_model.h"
#include "qmparser/qmparser.h"
#include "sql_server_parser.h"

namespace {

namespace type = nbx::meta_type;

class SqsPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(plugin.complete());
    }
    plugin_test::plugin_library plugin{QM_PLUGIN_FOLDER "/FE_SQLServer.so"};
};

TEST_F(SqsPlugin, EverySqlServerKindIsServedAndNoOtherKind) {
    for (const std::int32_t kind : {197, 169, 170, 306, 348, 349, 350, 351, 276, 254, 253}) {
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
    for (const std::int32_t kind : {0, 6, 62, 166, 361, 321, 168, -1}) {
        boost::shared_ptr<dbf::parser> parser;
        plugin.parser_instance(kind, &parser);
        EXPECT_FALSE(parser) << kind;
        EXPECT_EQ(plugin.sg_database_instance(kind), nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        plugin.database_script_instance(kind, &scripts);
        EXPECT_FALSE(scripts) << kind;
    }
    std::unique_ptr<dbf::schema_generation> first(plugin.sg_database_instance(351));
    std::unique_ptr<dbf::schema_generation> second(plugin.sg_database_instance(351));
    EXPECT_NE(first.get(), second.get());
}

TEST_F(SqsPlugin, TheParserAnswersWhatTheParseAnswered) {
    // The class itself, built into the test: its own operations are not
    // reached through the base the factory answers.
    auto parser = std::make_unique<dbf::sql_server_parser>(351);
    std::string text;
    // Each answers what the library answered, a refusal included.
    for (const std::string input : {"CREATE DEFAULT d AS 0", "CREATE RULE r AS @v > 0", "((", ""}) {
        std::string ours;
        std::string library;
        EXPECT_EQ(parser->parse_create_default(input, ours), qmparser_parse_create_default_stmt(input, library))
            << input;
        EXPECT_EQ(ours, library) << input;
        EXPECT_EQ(parser->parse_create_rule(input, ours), qmparser_parse_create_rule_stmt(input, library)) << input;
        EXPECT_EQ(ours, library) << input;
    }
    EXPECT_FALSE(parser->parse_create_default("((", text));
    EXPECT_TRUE(parser->parse_expression_strip_parens("((1 + 2))", text));
    EXPECT_EQ(text, "1 + 2");
}

std::string sqs_key(const std::string& type, const std::string& file) {
    return "Scripts\\Database\\SQL Server\\" + type + "\\" + file + ".vbs";
}

TEST_F(SqsPlugin, TheScriptTableHoldsEveryPathOfTheFamily) {
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(351, scripts));
    const std::vector<std::pair<const char*, std::vector<const char*>>> keys = {
        {"Table",
         {"Create Script", "Alter Script", "Drop Script", "Drop Temporary Script", "Rename To Temporary Script",
          "Insert Data Script"}},
        {"Column", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
        {"Index", {"Create Script", "Alter Script", "Drop Script", "Physical Properties"}},
        {"Key Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Recreate Script"}},
        {"Relation", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
        {"Sequence", {"Create Script", "Alter Script", "Drop Script"}},
        {"User", {"Create Script", "Alter Script", "Drop Script"}},
        {"Role Privilege", {"Create Script", "Alter Script", "Drop Script"}},
        {"XML Schema Collection", {"Create Script", "Alter Script", "Drop Script"}},
    };
    for (const auto& [type_name, files] : keys)
        for (const char* file : files) {
            std::string text;
            EXPECT_TRUE(scripts->master_script_text(sqs_key(type_name, file), text)) << type_name << " " << file;
            EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << type_name << " " << file;
        }
    std::string text;
    EXPECT_TRUE(scripts->master_script_text("Convert Property.vbs", text));
    // Only a user's file supplies this one.
    EXPECT_FALSE(scripts->script_text(sqs_key("Relation", "Auto Rename Migrating Column"), text));
}

class SqsRules : public ::testing::Test {
protected:
    std::unique_ptr<dbf::base_schema_generation> generator(bool alter) {
        dbf::schema_generation* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(351, made));
        std::unique_ptr<dbf::base_schema_generation> generation(dynamic_cast<dbf::base_schema_generation*>(made));
        EXPECT_NE(generation, nullptr);
        if (generation != nullptr) generation->set_context(generation->create_context(&m.model(), alter));
        return generation;
    }
    plugin_test::plugin_model m{351, QM_PLUGIN_FOLDER};
};

TEST_F(SqsRules, TypeListsOfForwardAndAlterScripts) {
    const std::vector<std::uint32_t> forward = {9,  186, 187, 188, 191, 340, 73, 190, 36,
                                                55, 6,   14,  8,   17,  18,  13, 193, 10};
    EXPECT_EQ(generator(false)->object_types(), forward);
    std::vector<std::uint32_t> alter = forward;
    alter.insert(alter.end(), {7, 47, 206, 46, 65, 11, 194, 25, 12, 66, 69, 70, 71, 72, 42, 43, 330, 331, 332, 63});
    EXPECT_EQ(generator(true)->object_types(), alter);
    // The list is fixed by the context of the first call.
    auto kept = generator(false);
    EXPECT_EQ(kept->object_types().size(), forward.size());
    kept->set_context(kept->create_context(&m.model(), true));
    EXPECT_EQ(kept->object_types(), forward);
}

TEST_F(SqsRules, MembersOfIndexesAndRelationsGoWithTheirOwners) {
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.column(table, "C", "int");
    opf::object* index = m.create(type::index, table, "IX");
    opf::object* member = m.create(type::index_member, index, "");
    m.set_reference(member, "Column", column);
    m.commit();
    auto rules = generator(true);
    plugin_test::fake_change modified(opf::detail_kind::modified, type::index_member, member->id());
    plugin_test::fake_change deleted(opf::detail_kind::deleted, type::index_member, member->id());
    EXPECT_FALSE(rules->is_valid_delta(&modified));
    EXPECT_FALSE(rules->is_valid_delta(&deleted));
}

}  // namespace
