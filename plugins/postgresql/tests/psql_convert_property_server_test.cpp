// The PostgreSQL property conversion: a model of another database becoming
// a PostgreSQL model has its datatypes mapped, and every type the mapping
// gives is one the real PostgreSQL server takes for a column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"
#include "psql_test_server.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

qm_testing::postgres_server& psql_convert_server() { return psql_test_server(); }

struct psql_conversion {
    const char* previous;
    const char* property;
    const char* value;
    const char* converted;
};

const std::vector<psql_conversion> psql_conversions = {
    {"MySQL 5.7", "Datatype", "BOOL", "boolean"},
    {"MySQL 8.0", "Datatype", "TINYINT(4)", "smallint"},
    {"MySQL 5.7", "Datatype", "MEDIUMINT", "integer"},
    {"MySQL 5.7", "Datatype", "BIGINT(20)", "bigint"},
    {"MySQL 5.7", "Datatype", "DOUBLE PRECISION", "double precision"},
    {"MySQL 5.7", "Datatype", "DECIMAL(10,2)", "decimal(10,2)"},
    {"MySQL 5.7", "Datatype", "DATETIME", "date"},
    {"MySQL 5.7", "Datatype", "YEAR", "date"},
    {"MySQL 5.7", "Datatype", "CHAR(3)", "char(3)"},
    {"MySQL 5.7", "Datatype", "VARCHAR(30)", "varchar(30)"},
    {"MySQL 5.7", "Datatype", "LONGTEXT", "text"},
    {"MySQL 5.7", "Datatype", "ENUM('a','b')", "varchar(20)"},
    {"MySQL 5.7", "Datatype", "SET('a','b')", "varchar(100)"},
    {"MySQL 5.7", "Datatype", "GEOMETRY", ""},
    {"Oracle 11g", "Datatype", "NUMBER(12,3)", "numeric(12,3)"},
    {"Oracle 19c", "Datatype", "VARCHAR2(40)", "varchar(40)"},
    {"Oracle 11g", "Datatype", "CLOB", "text"},
    {"Oracle 11g", "Datatype", "DATE", "timestamp"},
    {"SQL Server 2012", "Datatype", "nvarchar(max)", "varchar"},
    {"SQL Server 2012", "Datatype", "uniqueidentifier", "uuid"},
    {"SQL Server 2019", "Datatype", "datetimeoffset", "timestamp with time zone"},
    {"SQL Server 2012", "Datatype", "bit", "boolean"},
    {"ODBC", "Datatype", "LONG VARCHAR", "text"},
    {"Access 2010", "Datatype", "Currency", "money"},
    {"DB2 LUW 9.7", "Datatype", "VARGRAPHIC(20)", "varchar(20)"},
    {"DB2 9 for z/OS", "Datatype", "DECIMAL(5)", "decimal(5)"},
    {"Logical", "Datatype", "serial(8)", "bigserial"},
    {"Logical", "Datatype", "serial(4)", "serial"},
    {"Conceptual", "Datatype", "Anything", "text"},
    {"Informix 9", "Datatype", "INTEGER", "Fail - Unknown Previous Database"},
    {"MySQL 5.7", "Comment", "stays as it is", "stays as it is"},
};

class PsqlConvertProperty : public ::testing::Test {
protected:
    std::string convert(const psql_conversion& c) {
        boost::shared_ptr<dbf::database_scripts> scripts;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(361, scripts));
        std::string text;
        EXPECT_TRUE(scripts != nullptr && scripts->script_text("Convert Property.vbs", text));
        tpx::TPXClientContext context(column, c.property, c.value, c.previous, "PostgreSQL 13");
        tpx::TPXScriptEvaluator evaluator;
        return evaluator.Evaluate(text, context, false, true);
    }

    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* column = m.column(table, "C", "integer");
};

TEST_F(PsqlConvertProperty, DatatypesOfEveryFamilyBecomeTypesTheServerTakes) {
    QM_REQUIRE_SERVER(psql_convert_server(), "PostgreSQL");
    m.commit();
    std::string columns;
    int n = 0;
    for (const psql_conversion& c : psql_conversions) {
        const std::string converted = convert(c);
        EXPECT_EQ(converted, c.converted) << c.previous << " " << c.property << " " << c.value;
        if (std::string(c.property) == "Datatype" && !converted.empty() && converted.rfind("Fail", 0) != 0)
            columns += std::string(columns.empty() ? "" : ", ") + "c" + std::to_string(++n) + " " + converted;
    }
    const qm_testing::command_result result = psql_convert_server().run_sql(
        "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\nCREATE TABLE converted (" + columns +
        ");\nSELECT count(*) FROM information_schema.columns WHERE table_name = 'converted';");
    EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << columns;
    EXPECT_EQ(result.output, std::to_string(n) + "\n");
}

}  // namespace
