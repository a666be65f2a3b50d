// The command line makes the create script of each DB2 family's sample model
// in examples/, with the program's plug-ins, as a user runs it; the script
// passes the structural check of DB2 scripts.

#include <gtest/gtest.h>

#include <string>

#include "db2_ddl_run.h"
#include "db2_script_check.h"

namespace {

class Db2Examples : public ::testing::TestWithParam<const char*> {};

TEST_P(Db2Examples, TheCommandLineWritesTheSampleModelsCreateScript) {
    const db2_check::ddl_run run = db2_check::run_ddl(std::string(QM_EXAMPLES_FOLDER) + "/" + GetParam());
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* table : {"CREATE TABLE CUSTOMER", "CREATE TABLE ORDERS", "CREATE TABLE PRODUCT"})
        EXPECT_NE(run.out.find(table), std::string::npos) << table << "\n" << run.out;
    EXPECT_NE(run.out.find("REFERENCES CUSTOMER (CUSTOMER_ID)"), std::string::npos) << run.out;
    EXPECT_EQ(db2_check::db2_script_faults(run.out), "") << run.out;
}

INSTANTIATE_TEST_SUITE_P(Models, Db2Examples, ::testing::Values("orders-db2.nbx", "orders-db2zos.nbx"));

}  // namespace
