// FE_Logical: served for the Logical and Conceptual kinds only; a logical
// model generates nothing, forward or alter; its four texts write the search
// conditions of checks, the text of a valid values list and the datatypes of
// a model that becomes logical.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/database_scripts.h"
#include "dbf/parser.h"
#include "dbf/sg_context_impl.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "plugin_library.h"
#include "plugin_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

namespace type = nbx::meta_type;

TEST(LogicalPlugin, TheLogicalAndConceptualKindsAreServedAndNoOther) {
    nbx_test::domain_framework();
    plugin_test::plugin_library plugin(QM_PLUGIN_FOLDER "/FE_Logical.so");
    ASSERT_TRUE(plugin.complete());
    for (const std::int32_t kind : {321, 322}) {
        boost::shared_ptr<dbf::parser> parser;
        plugin.parser_instance(kind, &parser);
        ASSERT_TRUE(parser) << kind;
        EXPECT_EQ(parser->database_type(), static_cast<unsigned>(kind));
        std::unique_ptr<dbf::schema_generation> generator(plugin.sg_database_instance(kind));
        ASSERT_NE(generator, nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        plugin.database_script_instance(kind, &scripts);
        EXPECT_TRUE(scripts) << kind;
    }
    for (const std::int32_t kind : {0, 6, 168, 351, 361, -1}) {
        boost::shared_ptr<dbf::parser> parser;
        plugin.parser_instance(kind, &parser);
        EXPECT_FALSE(parser) << kind;
        EXPECT_EQ(plugin.sg_database_instance(kind), nullptr) << kind;
    }
}

class LogicalModel : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Create Indexes", "Create Views"})
            m.set_option(option, true);
        customer = m.create(type::table, nullptr, "CUSTOMER");
        id = m.column(customer, "ID", "Integer");
        m.key(customer, "PK_CUSTOMER", true, {id});
        m.commit();
    }
    plugin_test::plugin_model m{321, QM_PLUGIN_FOLDER};
    opf::object* customer = nullptr;
    opf::object* id = nullptr;
};

TEST_F(LogicalModel, GeneratesNothingForwardOrAlter) {
    EXPECT_EQ(nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", ""), "");
    m.begin_span();
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    m.column(orders, "ORDER_ID", "Integer");
    m.set_text(customer, "Name", "CLIENT");
    m.end_span();
    dbf::sg_context_impl context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    // False: the run left no text.
    EXPECT_FALSE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    EXPECT_EQ(altered, "");
    dbf::schema_generation* made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(321, made));
    std::unique_ptr<dbf::base_schema_generation> generator(dynamic_cast<dbf::base_schema_generation*>(made));
    ASSERT_NE(generator, nullptr);
    generator->set_context(generator->create_context(&m.model(), true));
    EXPECT_TRUE(generator->object_types().empty());
}

TEST_F(LogicalModel, ChecksAndValidValuesWriteTheirConditions) {
    opf::object* check = m.create(type::column_check_constraint, id, "CK_ID");
    m.set_int(check, "Type", 2);  // MinMax
    m.set_text(check, "Max Condition", "<");
    m.set_text(check, "Max Value", "100");
    opf::object* list = m.create(type::valid_values_list, nullptr, "SIZES");
    m.commit();
    // Only a maximum: no AND, and the name not quoted.
    EXPECT_EQ(m.evaluate(check, "Search Condition"), "ID < 100");
    m.set_text(check, "Min Condition", ">=");
    m.set_text(check, "Min Value", "1");
    m.commit();
    EXPECT_EQ(m.evaluate(check, "Search Condition"), "ID >= 1 AND ID < 100");
    // A list without values writes nothing, not an empty IN list.
    EXPECT_EQ(m.evaluate(list, "Create Script"), "");
    m.create(type::valid_value, list, "S");
    m.create(type::valid_value, list, "M");
    m.set_bool(list, "Quote Values", true);
    m.commit();
    EXPECT_EQ(m.evaluate(list, "Create Script"), "IN ('S', 'M')");
}

}  // namespace

namespace {

TEST(LogicalScripts, TheTableHoldsItsSixPaths) {
    nbx_test::domain_framework();
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(322, scripts));
    for (const char* key :
         {"Scripts\\Database\\Logical\\Entity Check\\Search Condition.vbs",
          "Scripts\\Database\\Logical\\Entity Check Template\\Search Condition.vbs",
          "Scripts\\Database\\Logical\\Attribute Check\\Search Condition.vbs",
          "Scripts\\Database\\Logical\\Attribute Check Template\\Search Condition.vbs",
          "Scripts\\Database\\Logical\\Valid Values List\\Create Script.vbs", "Convert Property.vbs"}) {
        std::string text;
        EXPECT_TRUE(scripts->master_script_text(key, text)) << key;
        EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << key;
    }
}

}  // namespace

namespace {

struct logical_conversion_row {
    const char* previous;
    const char* property;
    const char* value;
    const char* converted;
};

// The rows the ODBC and Access list gives, one of each other family's list, a
// name no list holds and a database no list names.
const std::vector<logical_conversion_row> logical_conversion_rows = {
    {"ODBC", "Datatype", "BIT", "Boolean"},
    {"Access 2010", "Datatype", "DOUBLE PRECISION", "Long Float"},
    {"ODBC", "Datatype", "DECIMAL(10, 2)", "Decimal(10,2)"},
    {"ODBC", "Datatype", "NUMERIC(8)", "Number(8)"},
    {"ODBC", "Datatype", "varchar(30)", "Var Chars(30)"},
    {"ODBC", "Datatype", "LONG VARBINARY", "Var Binary"},
    {"ODBC", "Datatype", "UNKNOWN", "Undefined"},
    {"ODBC", "Datatype", "UNIQUEIDENTIFIER", "Serial"},
    {"Oracle 19c", "Datatype", "VARCHAR2(40)", "Var Chars(40)"},
    {"SQL Server 2019", "Datatype", "nvarchar(20)", "Var Multibyte(20)"},
    {"MySQL 8.0", "Datatype", "MEDIUMTEXT", "Long Variable Chars"},
    {"PostgreSQL 13", "Datatype", "character varying(12)", "Var Chars(12)"},
    {"DB2 9 for z/OS", "Datatype", "VARGRAPHIC(16)", "Var Multibyte(16)"},
    {"ODBC", "Datatype", "GEOMETRY", "Text"},
    {"Informix 11", "Datatype", "INTEGER", "Fail - Unknown Previous Database"},
    {"ODBC", "Comment", "kept (as it is)", "kept (as it is)"},
};

class LogicalConvertProperty : public ::testing::TestWithParam<logical_conversion_row> {};

TEST_P(LogicalConvertProperty, TheLogicalTypeComesFromTheFormerDatabasesList) {
    nbx_test::domain_framework();
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(321, scripts));
    std::string text;
    ASSERT_TRUE(scripts->script_text("Convert Property.vbs", text));
    const logical_conversion_row& row = GetParam();
    tpx::TPXClientContext context(nullptr, row.property, row.value, row.previous, "Logical");
    tpx::TPXScriptEvaluator evaluator;
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), row.converted) << row.previous << " " << row.value;
}

INSTANTIATE_TEST_SUITE_P(Rows, LogicalConvertProperty, ::testing::ValuesIn(logical_conversion_rows));

}  // namespace
