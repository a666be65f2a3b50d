// The command line makes the create script of each DB2 family's sample model
// in examples/, with the program's plug-ins, as a user runs it; the script
// passes the structural check of DB2 scripts.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "db2_script_check.h"

namespace {

struct db2_example_run {
    int status = -1;
    std::string out;
};

db2_example_run db2_run_ddl(const std::string& model) {
    const std::string command = "QM_PLUGIN_DIR=" + std::string(QM_PLUGIN_FOLDER) + " " + QM_DDL_PATH + " " +
                                std::string(QM_EXAMPLES_FOLDER) + "/" + model + " 2>/dev/null";
    db2_example_run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Db2Examples : public ::testing::TestWithParam<const char*> {};

TEST_P(Db2Examples, TheCommandLineWritesTheSampleModelsCreateScript) {
    const db2_example_run run = db2_run_ddl(GetParam());
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* table : {"CREATE TABLE CUSTOMER", "CREATE TABLE ORDERS", "CREATE TABLE PRODUCT"})
        EXPECT_NE(run.out.find(table), std::string::npos) << table << "\n" << run.out;
    EXPECT_NE(run.out.find("REFERENCES CUSTOMER (CUSTOMER_ID)"), std::string::npos) << run.out;
    EXPECT_EQ(db2_check::db2_script_faults(run.out), "") << run.out;
}

INSTANTIATE_TEST_SUITE_P(Models, Db2Examples, ::testing::Values("orders-db2.nbx", "orders-db2zos.nbx"));

}  // namespace
