// "Check Exists": a table or a type is created only when the database lacks
// it. The statements inside IF NOT EXISTS ... BEGIN ... END end with ";", the
// block with the batch terminator (a GO inside the block would cut it).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "sqs_structure.h"

namespace {

namespace type = nbx::meta_type;

struct sqs_exists_case {
    const char* what;
    // Builds what the case needs and answers the text it writes.
    std::function<std::string(plugin_test::plugin_model&)> text;
    const char* expected;
};

const std::vector<sqs_exists_case> sqs_exists_cases = {
    {"a table",
     [](plugin_test::plugin_model& m) {
         m.set_option("Create Tables", true);
         opf::object* sales = m.create(type::schema, nullptr, "sales");
         opf::object* table = m.create(type::table, nullptr, "NOTES");
         m.set_reference(table, "Schema", sales);
         m.column(table, "ID", "int");
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "IF NOT EXISTS (SELECT name FROM sys.tables WHERE name = N'NOTES' AND SCHEMA_NAME(schema_id) = N'sales')\r\n"
     "BEGIN\r\nCREATE TABLE sales.NOTES\r\n(\r\n\tID int NULL\r\n);\r\nEND\r\nGO\r\n"},
    {"an alias type",
     [](plugin_test::plugin_model& m) {
         opf::object* money = m.create(type::type, nullptr, "AMOUNT");
         m.set_type(money, "decimal");
         m.set_bool(money, "Not Null", true);
         m.commit();
         return m.evaluate(money, "Create Script");
     },
     "IF NOT EXISTS (SELECT name FROM sys.types WHERE name = N'AMOUNT')\r\nBEGIN\r\n"
     "CREATE TYPE AMOUNT FROM decimal NOT NULL;\r\nEND\r\nGO\r\n"},
    {"an alias type with its bound rule",
     [](plugin_test::plugin_model& m) {
         opf::object* rule = m.create(type::column_check_constraint_template, nullptr, "R_POSITIVE");
         m.set_text(rule, "Search Condition", "@value > 0");
         opf::object* money = m.create(type::type, nullptr, "AMOUNT");
         m.set_type(money, "int");
         m.set_reference(money, "Column Rule", rule);
         m.commit();
         return m.evaluate(money, "Create Script");
     },
     "IF NOT EXISTS (SELECT name FROM sys.types WHERE name = N'AMOUNT')\r\nBEGIN\r\n"
     "CREATE TYPE AMOUNT FROM int NULL;\r\nEXEC sp_bindrule N'R_POSITIVE', N'AMOUNT';\r\nEND\r\nGO\r\n"},
};

class SqsCheckExists : public ::testing::TestWithParam<sqs_exists_case> {};

TEST_P(SqsCheckExists, TheObjectIsCreatedOnlyWhenMissingInOneWholeBatch) {
    const sqs_exists_case& c = GetParam();
    plugin_test::plugin_model m(351, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    m.set_option("Check Exists", true);
    m.set_option_text("Delim", "\\nGO\\n");
    const std::string text = c.text(m);
    EXPECT_EQ(text, c.expected) << c.what;
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(text, false))
        ADD_FAILURE() << c.what << ": " << problem.what << ":\n" << problem.batch;
}

INSTANTIATE_TEST_SUITE_P(Cases, SqsCheckExists, ::testing::ValuesIn(sqs_exists_cases));

}  // namespace
