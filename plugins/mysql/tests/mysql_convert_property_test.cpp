// The MySQL property conversion: a model moving to a MySQL version takes
// each datatype from the list of its former database, keeping lengths,
// precisions and scales where the MySQL type takes them.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

struct mysql_conversion_case {
    const char* previous;
    const char* property;
    const char* value;
    const char* converted;
};

const std::vector<mysql_conversion_case> mysql_conversion_cases = {
    {"PostgreSQL 9.0", "Datatype", "smallint", "SMALLINT"},
    {"PostgreSQL 13", "Datatype", "integer", "INTEGER"},
    {"PostgreSQL 9.0", "Datatype", "character varying(30)", "VARCHAR(30)"},
    {"PostgreSQL 9.0", "Datatype", "numeric(12, 2)", "NUMERIC(12,2)"},
    {"PostgreSQL 9.0", "Datatype", "tsvector", ""},
    {"DB2 LUW 9.7", "Datatype", "BIGINT", "BIGINT"},
    {"DB2 LUW 9.7", "Datatype", "BINARY LARGE OBJECT", "BLOB"},
    {"DB2 9 for z/OS", "Datatype", "CHARACTER(8)", "CHAR(8)"},
    {"DB2 LUW 9.7", "Datatype", "VARGRAPHIC(40)", "VARBINARY(40)"},
    {"DB2 LUW 9.7", "Datatype", "VARGRAPHIC", "LONGBLOB"},
    {"DB2 LUW 9.7", "Datatype", "LONG VARGRAPHIC", "LONGBLOB"},
    {"DB2 LUW 9.7", "Datatype", "DBCLOB", "LONGTEXT"},
    {"DB2 LUW 9.7", "Datatype", "DB2SECURITYLABEL", "BINARY(128)"},
    // MySQL has no VARCHAR(max): an XML document goes to LONGTEXT.
    {"DB2 LUW 9.7", "Datatype", "XML", "LONGTEXT"},
    {"Oracle 11g", "Datatype", "VARCHAR2(100)", "VARCHAR(100)"},
    {"Oracle 11g", "Datatype", "NUMBER(10,2)", "DECIMAL(10,2)"},
    {"SQL Server 2012", "Datatype", "nvarchar(max)", "LONGTEXT"},
    {"SQL Server 2012", "Datatype", "uniqueidentifier", "CHAR(36)"},
    {"Access 2010", "Datatype", "CURRENCY", "DECIMAL(19,4)"},
    {"ODBC", "Datatype", "LONGVARBINARY", "LONGBLOB"},
    {"Logical", "Datatype", "VARCHAR(12)", "VARCHAR(12)"},
    {"Conceptual", "Datatype", "integer", "INTEGER"},
    {"MySQL 5.7", "Datatype", "MEDIUMINT(9)", "MEDIUMINT(9)"},
    {"Informix 11", "Datatype", "INTEGER", "Fail - Unknown Previous Database"},
    // Every other property keeps its value.
    {"PostgreSQL 9.0", "Comment", "it's (kept)", "it's (kept)"},
};

class MysqlConvertProperty : public ::testing::TestWithParam<mysql_conversion_case> {};

TEST_P(MysqlConvertProperty, TheNewValueComesFromTheFormerDatabasesList) {
    nbx_test::domain_framework();
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(357, scripts));
    std::string text;
    ASSERT_TRUE(scripts->script_text("Scripts\\Database\\MySQL\\Column\\Convert Property.vbs", text));
    const mysql_conversion_case& c = GetParam();
    tpx::TPXClientContext context(nullptr, c.property, c.value, c.previous, "MySQL 8.0");
    tpx::TPXScriptEvaluator evaluator;
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), c.converted) << c.previous << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Conversions, MysqlConvertProperty, ::testing::ValuesIn(mysql_conversion_cases));

struct mysql_bit_case {
    const char* value;
    const char* converted;
};

class MysqlConvertBitData : public ::testing::TestWithParam<mysql_bit_case> {};

// A DB2 character column that holds bits becomes binary; its "For Data" is
// read from the DB2 model the column comes from, as the program passes it.
TEST_P(MysqlConvertBitData, ADb2ColumnOfBitsBecomesBinary) {
    plugin_test::plugin_model db2(252, QM_PLUGIN_FOLDER);
    opf::object* table = db2.create(nbx::meta_type::table, nullptr, "T");
    opf::object* column = db2.column(table, "BITS", "CHAR");
    ASSERT_TRUE(db2.set_int(column, "For Data", 3));  // BIT
    db2.commit();
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(357, scripts));
    std::string text;
    ASSERT_TRUE(scripts->script_text("Scripts\\Database\\MySQL\\Column\\Convert Property.vbs", text));
    const mysql_bit_case& c = GetParam();
    tpx::TPXClientContext context(column, "Datatype", c.value, "DB2 LUW 9.7", "MySQL 8.0");
    tpx::TPXScriptEvaluator evaluator;
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), c.converted) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Conversions, MysqlConvertBitData,
                         ::testing::Values(mysql_bit_case{"CHAR(16)", "BINARY(16)"},
                                           mysql_bit_case{"CHARACTER", "BINARY"},
                                           mysql_bit_case{"VARCHAR(200)", "VARBINARY(200)"},
                                           mysql_bit_case{"CHARACTER VARYING(8)", "VARBINARY(8)"},
                                           mysql_bit_case{"INTEGER", "INTEGER"}));

}  // namespace
