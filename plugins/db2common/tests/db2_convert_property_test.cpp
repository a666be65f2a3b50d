// The DB2 property conversion, one text for DB2 LUW and DB2 for z/OS: a
// model moving to either family takes each datatype from the list of its
// former database's family, keeping lengths, precisions and scales where the
// DB2 type takes them. Each row was checked against the DB2 datatype rules
// (large objects up to 2 GB, VARCHAR up to 32672 bytes).

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "nbx/database_interfaces.h"
#include "plugin_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

struct db2_conversion_case {
    std::uint32_t kind;
    const char* previous;
    const char* property;
    const char* value;
    const char* converted;
};

constexpr std::uint32_t db2_luw = 252;
constexpr std::uint32_t db2_zos = 230;

const std::vector<db2_conversion_case> db2_conversion_cases = {
    {db2_luw, "Oracle 11g", "Datatype", "NUMBER(10,2)", "DECIMAL(10,2)"},
    {db2_luw, "Oracle 11g", "Datatype", "NUMBER", "DOUBLE"},
    {db2_luw, "Oracle 11g", "Datatype", "VARCHAR2(100)", "VARCHAR(100)"},
    {db2_luw, "Oracle 11g", "Datatype", "BLOB", "BLOB(2147483647)"},
    {db2_luw, "Oracle 11g", "Datatype", "CLOB", "CLOB(2147483647)"},
    {db2_luw, "Oracle 11g", "Datatype", "TIMESTAMP(6) WITH TIME ZONE", "TIMESTAMP"},
    {db2_luw, "Oracle 11g", "Datatype", "TIMESTAMP WITH LOCAL TIME ZONE", "TIMESTAMP"},
    {db2_luw, "Oracle 11g", "Datatype", "DATE", "TIMESTAMP"},
    {db2_luw, "Oracle 11g", "Datatype", "SDO_GEOMETRY", ""},
    {db2_luw, "MySQL 8.0", "Datatype", "TINYINT(4)", "SMALLINT"},
    {db2_luw, "MySQL 8.0", "Datatype", "LONGTEXT", "CLOB(2147483647)"},
    {db2_luw, "SQL Server 2012", "Datatype", "varchar(max)", "CLOB(2147483647)"},
    {db2_luw, "SQL Server 2012", "Datatype", "nvarchar(50)", "VARGRAPHIC(50)"},
    {db2_luw, "SQL Server 2012", "Datatype", "decimal(18, 4)", "DECIMAL(18,4)"},
    {db2_luw, "PostgreSQL 13", "Datatype", "timestamptz", "TIMESTAMP"},
    {db2_luw, "PostgreSQL 13", "Datatype", "bytea", "BLOB(2147483647)"},
    {db2_luw, "Access 2010", "Datatype", "MEMO", "CLOB(2147483647)"},
    {db2_luw, "ODBC", "Datatype", "VARCHAR(20)", "VARCHAR(20)"},
    {db2_luw, "DB2 9 for z/OS", "Datatype", "VARCHAR(20)", "VARCHAR(20)"},
    {db2_luw, "Informix 11", "Datatype", "INTEGER", "Fail - Unknown Previous Database"},
    {db2_luw, "Oracle 11g", "Comment", "it's (kept)", "it's (kept)"},
    // DB2 for z/OS runs the same text; a DB2 LUW type keeps its name.
    {db2_zos, "DB2 LUW 9.7", "Datatype", "DECFLOAT(34)", "DECFLOAT(34)"},
    {db2_zos, "Oracle 11g", "Datatype", "NVARCHAR2(30)", "VARGRAPHIC(30)"},
};

class Db2ConvertProperty : public ::testing::TestWithParam<db2_conversion_case> {};

TEST_P(Db2ConvertProperty, TheNewValueComesFromTheFormerDatabasesList) {
    const db2_conversion_case& c = GetParam();
    plugin_test::plugin_model m(c.kind, QM_PLUGIN_FOLDER);
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(c.kind, scripts));
    std::string text;
    ASSERT_TRUE(scripts->script_text("Scripts\\Database\\DB2\\Column\\Convert Property.vbs", text));
    tpx::TPXClientContext context(nullptr, c.property, c.value, c.previous, "DB2");
    tpx::TPXScriptEvaluator evaluator;
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), c.converted) << c.previous << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Conversions, Db2ConvertProperty, ::testing::ValuesIn(db2_conversion_cases));

}  // namespace
