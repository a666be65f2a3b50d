// A logical model converted to a family (its Current Database set to one of
// the family's versions, as the program does) generates that family's
// script: the tables, their keys and relations, with the family's types.

#include <gtest/gtest.h>

#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "tpx/script_evaluator.h"

namespace {

namespace type = nbx::meta_type;

struct logical_conversion_case {
    std::uint32_t kind;
    const char* database;
    const char* holds;
    const char* name_type;  // what a logical "Var Chars(40)" becomes
};

constexpr std::uint32_t datatype = 236;

// The conversion asks the new database's "Convert Property" template, as in the program.
class LogicalConversion : public ::testing::TestWithParam<logical_conversion_case> {
protected:
    void SetUp() override { tpx::installDomainScriptEvaluation(); }
    void TearDown() override { tpx::uninstallDomainScriptEvaluation(); }
};

TEST_P(LogicalConversion, TheConvertedModelGeneratesTheFamilysScript) {
    const logical_conversion_case& c = GetParam();
    plugin_test::plugin_model m(321, QM_PLUGIN_FOLDER);
    for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Generate PK Constraint Name",
                               "Generate FK Constraint Name", "Generate FK With Alter"})
        m.set_option(option, true);
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* id = m.column(customer, "ID", "Integer");
    m.set_bool(id, "Not Null", true);
    opf::object* name = m.column(customer, "NAME", "Var Chars");
    m.set_int(name, "Datatype Length", 40);
    m.key(customer, "PK_CUSTOMER", true, {id});
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* order_id = m.column(orders, "ORDER_ID", "Integer");
    m.set_bool(order_id, "Not Null", true);
    m.key(orders, "PK_ORDERS", true, {order_id});
    m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
    m.commit();
    opf::object* database = m.create(c.kind, nullptr, c.database);
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(m.set_reference(m.root(), "Current Database", database));
    m.commit();
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_NE(script.find(c.holds), std::string::npos) << c.database << "\n" << script;
    // Every column keeps a datatype of the new kind, its length too.
    std::string name_type;
    EXPECT_TRUE(name->get_property_as_string(datatype, name_type)) << c.database;
    EXPECT_EQ(name_type, c.name_type) << c.database;
    EXPECT_NE(script.find("CUSTOMER"), std::string::npos) << script;
    EXPECT_NE(script.find("FK_ORDERS_CUSTOMER"), std::string::npos) << script;
}

INSTANTIATE_TEST_SUITE_P(
    Families, LogicalConversion,
    ::testing::Values(
        logical_conversion_case{351, "SQL Server 2019", "NONCLUSTERED", "varchar(40)"},
        logical_conversion_case{361, "PostgreSQL 13", "CREATE TABLE", "varchar(40)"},
        logical_conversion_case{357, "MySQL 8.0", "CREATE TABLE IF NOT EXISTS", "VARCHAR(40)"},
        logical_conversion_case{359, "Oracle 19c", "--- CREATE TABLE: ORDERS", "VARCHAR2(40)"},
        logical_conversion_case{252, "DB2 LUW 9.7", "CONSTRAINT PK_ORDERS PRIMARY KEY (ORDER_ID)", "VARCHAR(40)"},
        logical_conversion_case{230, "DB2 9 for z/OS", "CONSTRAINT PK_ORDERS PRIMARY KEY (ORDER_ID)", "VARCHAR(40)"},
        logical_conversion_case{168, "ODBC", "-- CREATE FOREIGN KEY CONSTRAINT: FK_ORDERS_CUSTOMER", "VARCHAR(40)"},
        logical_conversion_case{277, "Access 2010", "-- CREATE FOREIGN KEY CONSTRAINT: FK_ORDERS_CUSTOMER",
                                "VARCHAR(40)"}));

}  // namespace
