// The Oracle property conversion: a model moving to an Oracle version takes
// each datatype from the list of its former database's family, keeping
// lengths, precisions and scales where the Oracle type takes them. Each row
// was checked against the Oracle datatype rules (VARCHAR2 up to 4000 bytes,
// RAW up to 2000, NUMBER(p,s)).

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

struct oracle_conversion_case {
    const char* previous;
    const char* property;
    const char* value;
    const char* converted;
};

const std::vector<oracle_conversion_case> oracle_conversion_cases = {
    {"DB2 LUW 9.7", "Datatype", "BIGINT", "NUMBER(19)"},
    {"DB2 LUW 9.7", "Datatype", "DECIMAL(12,2)", "NUMBER(12,2)"},
    {"DB2 9 for z/OS", "Datatype", "NUMERIC(8)", "NUMBER(8)"},
    {"DB2 LUW 9.7", "Datatype", "CHAR(3)", "CHAR(3)"},
    // A variable-length text stays variable: the fixed CHAR would pad it.
    {"DB2 LUW 9.7", "Datatype", "VARCHAR(40)", "VARCHAR2(40)"},
    {"DB2 LUW 9.7", "Datatype", "VARCHAR(8000)", "CLOB"},
    {"DB2 LUW 9.7", "Datatype", "LONG VARCHAR", "CLOB"},
    {"DB2 LUW 9.7", "Datatype", "TIME", "DATE"},
    {"DB2 LUW 9.7", "Datatype", "VARGRAPHIC(2000)", "RAW(2000)"},
    {"DB2 LUW 9.7", "Datatype", "VARGRAPHIC(2001)", "LONG RAW"},
    {"DB2 LUW 9.7", "Datatype", "DBCLOB", "NCLOB"},
    {"DB2 LUW 9.7", "Datatype", "xml", "CLOB"},
    {"DB2 LUW 9.7", "Datatype", "DB2SECURITYLABEL", ""},
    {"MySQL 8.0", "Datatype", "INT", "NUMBER(10)"},
    {"MySQL 8.0", "Datatype", "varchar(255)", "VARCHAR2(255)"},
    {"MySQL 8.0", "Datatype", "LONGTEXT", "CLOB"},
    {"MySQL 8.0", "Datatype", "DATETIME", "DATE"},
    {"SQL Server 2012", "Datatype", "nvarchar(max)", "NCLOB"},
    {"SQL Server 2012", "Datatype", "varbinary(16)", "RAW(16)"},
    {"SQL Server 2012", "Datatype", "money", "NUMBER(19,4)"},
    {"SQL Server 2012", "Datatype", "datetimeoffset", "TIMESTAMP WITH TIME ZONE"},
    {"PostgreSQL 13", "Datatype", "character varying(30)", "VARCHAR2(30)"},
    {"PostgreSQL 13", "Datatype", "numeric(12, 2)", "NUMBER(12,2)"},
    {"PostgreSQL 13", "Datatype", "bytea", "BLOB"},
    {"Access 2010", "Datatype", "CURRENCY", "NUMBER(19,4)"},
    {"Access 2010", "Datatype", "TEXT(50)", "VARCHAR2(50)"},
    {"ODBC", "Datatype", "LONGVARBINARY", "BLOB"},
    {"Oracle 11g", "Datatype", "VARCHAR2(100 CHAR)", "VARCHAR2(100 CHAR)"},
    {"Informix 11", "Datatype", "INTEGER", "Fail - Unknown Previous Database"},
    // Every other property keeps its value.
    {"MySQL 8.0", "Comment", "it's (kept)", "it's (kept)"},
};

std::string oracle_conversion_text() {
    boost::shared_ptr<dbf::database_scripts> scripts;
    EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(359, scripts));
    std::string text;
    if (scripts) {
        EXPECT_TRUE(scripts->script_text("Scripts\\Database\\Oracle\\Column\\Convert Property.vbs", text));
    }
    return text;
}

class OracleConvertProperty : public ::testing::TestWithParam<oracle_conversion_case> {
protected:
    plugin_test::plugin_model m{359, QM_PLUGIN_FOLDER};
};

TEST_P(OracleConvertProperty, TheNewValueComesFromTheFormerDatabasesList) {
    const oracle_conversion_case& c = GetParam();
    tpx::TPXClientContext context(nullptr, c.property, c.value, c.previous, "Oracle 12c Release 2");
    tpx::TPXScriptEvaluator evaluator;
    std::string text = oracle_conversion_text();
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), c.converted) << c.previous << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Conversions, OracleConvertProperty, ::testing::ValuesIn(oracle_conversion_cases));

struct oracle_bit_case {
    const char* value;
    const char* converted;
};

class OracleConvertBitData : public ::testing::TestWithParam<oracle_bit_case> {};

TEST_P(OracleConvertBitData, ADb2ColumnOfBitsBecomesRawBytes) {
    // The column is read from the model it comes from: DB2, where "For Data" lives.
    plugin_test::plugin_model db2(252, QM_PLUGIN_FOLDER);
    opf::object* table = db2.create(nbx::meta_type::table, nullptr, "T");
    opf::object* column = db2.column(table, "BITS", "CHAR");
    ASSERT_TRUE(db2.set_int(column, "For Data", 3));  // BIT
    db2.commit();
    const oracle_bit_case& c = GetParam();
    tpx::TPXClientContext context(column, "Datatype", c.value, "DB2 LUW 9.7", "Oracle 12c Release 2");
    tpx::TPXScriptEvaluator evaluator;
    std::string text = oracle_conversion_text();
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), c.converted) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Conversions, OracleConvertBitData,
                         ::testing::Values(oracle_bit_case{"CHAR(16)", "RAW(16)"}, oracle_bit_case{"CHAR", "RAW(1)"},
                                           oracle_bit_case{"VARCHAR(4000)", "BLOB"},
                                           oracle_bit_case{"LONG VARCHAR", "BLOB"},
                                           oracle_bit_case{"INTEGER", "NUMBER(10)"}));

}  // namespace
