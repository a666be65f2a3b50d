// Models built by qm-script whose create scripts, written by quillmarsh-ddl,
// MariaDB refused or read otherwise than modelled: a range or list partition
// without its bound, a partitioned table in a foreign key and names the
// server refuses now stop the generation with an error line naming the
// object and the reason (exit 1, no script); column checks are the table's
// constraints under their own names, valid values keep their commas, and
// "Drop Tables" drops only what is there. What is written runs on the server,
// and the catalog says what the model says.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ddl_program_run.h"
#include "mysql_test_server.h"
#include "plugin_test_model.h"
#include "qm_script_model.h"

namespace {

qm_testing::mariadb_server& refusedServer() { return mysql_test_server(); }

struct refused_case {
    const char* what;
    // VBScript that builds the objects of a MySQL 8.0 model whose option set
    // "Test Options" is `options` (`root` is the model).
    const char* model;
    // The error line quillmarsh-ddl writes; "" when the script is written.
    const char* error;
    // Run after the script in the same session; what the server prints.
    const char* sql;
    const char* expected;
    bool twice = false;  // the script runs twice in a row
};

const char* const refusedOptions =
    "Array(\"Create Tables\", \"Generate PK\", \"Generate FK\", \"Generate PK Constraint Name\", "
    "\"Generate FK Constraint Name\", \"Drop Tables\")";

// Partitioned by range on YEAR_OF: P_OLD below 2020, P_REST with `rest` as bound.
std::string salesTable(const std::string& rest) {
    return R"(Dim sales, yearOf, part
Set sales = NewObject("Table", root, "SALES")
Set yearOf = NewColumn(sales, "YEAR_OF", "INT")
SetText yearOf, "Not Null", "True"
SetText sales, "Partitioning Type", "1"
SetRef sales, "Partitioning Key Column", yearOf
Set part = NewObject("Partition", sales, "P_OLD")
SetText part, "Range Value", "2020"
Set part = NewObject("Partition", sales, "P_REST")
)" + (rest.empty() ? std::string() : "SetText part, \"Range Value\", \"" + rest + "\"\n") +
           R"(Set part = NewObject("Table", root, "ZLAST")
NewColumn part, "ID", "INT"
)";
}

// CUSTOMER (ID) and ORDERS (ORDER_ID) with a foreign key to it; `partitioned`
// is partitioned by hash.
std::string relatedTables(const std::string& partitioned) {
    return R"(Dim customer, orders, id, orderId
Set customer = NewObject("Table", root, "CUSTOMER")
Set id = NewColumn(customer, "ID", "INT")
SetText id, "Not Null", "True"
NewKey customer, "PK_CUSTOMER", True, Array(id)
Set orders = NewObject("Table", root, "ORDERS")
Set orderId = NewColumn(orders, "ORDER_ID", "INT")
SetText orderId, "Not Null", "True"
NewKey orders, "PK_ORDERS", True, Array(orderId)
NewRelation orders, customer, "FK_ORDERS_CUSTOMER"
SetText )" + partitioned +
           R"(, "Partitioning Type", "3"
SetText )" + partitioned +
           R"(, "Partition Quantity", "4"
)";
}

const std::string rangeBound = salesTable("MAXVALUE");
const std::string rangeWithoutBound = salesTable("");
const std::string listWithoutValues = R"(Dim regions, region, part
Set regions = NewObject("Table", root, "REGIONS")
Set region = NewColumn(regions, "REGION", "INT")
SetText regions, "Partitioning Type", "2"
SetRef regions, "Partitioning Key Column", region
Set part = NewObject("Partition", regions, "P_NONE")
)";
const std::string partitionedChild = relatedTables("orders");
const std::string partitionedParent = relatedTables("customer");

const std::string checks = R"(Dim t, c, check, kind, list
Set t = NewObject("Table", root, "T")
Set c = NewColumn(t, "ID", "INT")
Set check = NewObject("Check Constraint", c, "CK_ID_LOW")
SetText check, "Search Condition", "ID > 0"
Set check = NewObject("Check Constraint", c, "CK_ID_HIGH")
SetText check, "Search Condition", "ID < 100"
Set kind = NewColumn(t, "KIND", "VARCHAR")
SetText kind, "Datatype Length", "10"
Set list = NewObject("Valid Values List", root, "KINDS")
SetText list, "Quote Values", "True"
NewObject "Valid Value", list, "a,b"
NewObject "Valid Value", list, "c"
Set check = NewObject("Check Constraint", kind, "CK_KIND")
SetText check, "Type", "3"
SetRef check, "Valid Values", list
Set kind = NewColumn(t, "CHOICE", "ENUM")
SetRef kind, "Enum Values", list
)";

// The model takes such names only with "Allow Special Chars" (else its
// naming rules put an underscore for the blank).
const std::string nameEndingInABlank = R"(Dim t
SetText root, "Allow Special Chars", "True"
Set t = NewObject("Table", root, "ORDERS ")
NewColumn t, "ID", "INT"
)";
const std::string nameOutsideThePlane = "Dim t\nSetText root, \"Allow Special Chars\", \"True\"\n"
                                        "Set t = NewObject(\"Table\", root, \"T\")\n"
                                        "NewColumn t, \"SMILE\xF0\x9F\x98\x80\", \"INT\"\n";

const char* const partitionsQuery =
    "SELECT TABLE_NAME, PARTITION_NAME, PARTITION_DESCRIPTION FROM information_schema.PARTITIONS "
    "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, PARTITION_ORDINAL_POSITION;\n";

const refused_case refusedCases[] = {
    {"a range partition with its bound", rangeBound.c_str(), "", partitionsQuery,
     "SALES\tP_OLD\t2020\nSALES\tP_REST\tMAXVALUE\nZLAST\tNULL\tNULL\n"},
    {"a range partition without its bound", rangeWithoutBound.c_str(),
     "Partition SALES.P_REST: cannot be generated: a partition of a RANGE partitioned table without its bound "
     "(\"Range Value\"), which MySQL cannot hold",
     "", ""},
    {"a list partition without its values", listWithoutValues.c_str(),
     "Partition REGIONS.P_NONE: cannot be generated: a partition of a LIST partitioned table without its values "
     "(\"List Values\"), which MySQL cannot hold",
     "", ""},
    {"a foreign key of a partitioned table", partitionedChild.c_str(),
     "Relation ORDERS.FK_ORDERS_CUSTOMER: cannot be generated: a foreign key of the partitioned table ORDERS, which "
     "MySQL cannot hold: its partitioned tables take part in no foreign key",
     "", ""},
    {"a foreign key referring to a partitioned table", partitionedParent.c_str(),
     "Relation ORDERS.FK_ORDERS_CUSTOMER: cannot be generated: a foreign key referring to the partitioned table "
     "CUSTOMER, which MySQL cannot hold: its partitioned tables take part in no foreign key",
     "", ""},
    {"a table name ending in a blank", nameEndingInABlank.c_str(),
     "the name \"ORDERS \" cannot be written: a name ending in a blank, which MySQL refuses", "", ""},
    {"a column name outside the Basic Multilingual Plane", nameOutsideThePlane.c_str(),
     "cannot be written: a name holding a character outside the Basic Multilingual Plane, which MySQL refuses", "",
     ""},
    // Two checks of one column, each under its name; a comma inside a valid
    // value stays where it is, in the check and in the ENUM.
    {"checks and valid values", checks.c_str(), "",
     "SELECT CONSTRAINT_NAME, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
     "WHERE CONSTRAINT_SCHEMA = DATABASE() ORDER BY CONSTRAINT_NAME;\n"
     "SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = 'CHOICE';\n"
     "INSERT INTO T (ID, KIND, CHOICE) VALUES (5, 'a,b', 'a,b');\n"
     "SELECT ID, KIND, CHOICE FROM T;\n",
     "CK_ID_HIGH\t`ID` < 100\nCK_ID_LOW\t`ID` > 0\nCK_KIND\t`KIND` in ('a,b','c')\n"
     "enum('a,b','c')\n"
     "5\ta,b\ta,b\n"},
    // "Drop Tables" on: the script runs on a database without the tables,
    // and again on one with them.
    {"the drops of a create script", rangeBound.c_str(), "",
     "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME;\n",
     "SALES\nZLAST\n", true},
};

class RefusedScripts : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_mysql_refused_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The model file of the case, built by qm-script.
    std::string build(const refused_case& c) {
        const std::string file = (folder_ / "model.nbx").string();
        const std::string body = std::string("model.BeginTransaction \"Build\"\nUseDatabase \"MySQL 8.0\"\n") +
                                 "NewOptions \"Test Options\", False, " + refusedOptions + "\n" + c.model +
                                 "model.EndTransaction\nfw.SaveModel WScript.Arguments(0), model\n";
        const cli_program_run built =
            runQmScriptModel(QM_SCRIPT_PATH, QM_PLUGIN_FOLDER, folder_, body, cliQuotedForShell(file));
        EXPECT_EQ(built.status, 0) << c.what << "\n" << built.err;
        return file;
    }

    ddl_program_run create(const std::string& file) {
        return runDdlProgram(QM_DDL_PATH, QM_PLUGIN_FOLDER, {file, "--option-set", "Test Options"},
                             folder_ / "ddl-stderr.txt");
    }

    std::filesystem::path folder_;
};

TEST_F(RefusedScripts, WhatTheServerRefusesStopsTheGenerationAndTheRestRunsAsModelled) {
    QM_REQUIRE_SERVER(refusedServer(), "MariaDB");
    for (const refused_case& c : refusedCases) {
        const ddl_program_run run = create(build(c));
        if (*c.error != '\0') {
            EXPECT_EQ(run.status, 1) << c.what << "\n" << run.out;
            EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << "\n" << run.err;
            EXPECT_EQ(run.out, "") << c.what;
            continue;
        }
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.err;
        const std::string script = c.twice ? run.out + "\n" + run.out : run.out;
        const qm_testing::command_result result = refusedServer().run_sql(
            "DROP DATABASE IF EXISTS qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script + "\n" + c.sql);
        EXPECT_EQ(result.exit_code, 0) << c.what << "\n" << result.errors << "\n" << script;
        EXPECT_EQ(result.output, c.expected) << c.what << "\n" << script;
    }
}

}  // namespace
