// The command line generates the SQL Server script of the sample model in
// examples/, with the program's plug-ins, as a user runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "process.h"
#include "sqs_structure.h"

namespace {

TEST(SqsCommandLine, TheSampleModelGivesItsScript) {
    // The process id keeps runs of the tests on one machine apart.
    const std::filesystem::path stem = std::filesystem::temp_directory_path() / (std::string("qm_sqs_command_line-") + std::to_string(::getpid()));
    const qm_testing::command_result run = qm_testing::run_command(
        {"/usr/bin/env", "QM_PLUGIN_DIR=" QM_PLUGIN_FOLDER, QM_DDL_PATH, QM_EXAMPLES_FOLDER "/orders-sqlserver.nbx"},
        "", stem.string());
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    for (const char* statement : {"CREATE TABLE CUSTOMER", "CREATE TABLE ORDERS", "CREATE TABLE PRODUCT",
                                  "PRIMARY KEY NONCLUSTERED (CUSTOMER_ID)", "REFERENCES CUSTOMER(CUSTOMER_ID)"})
        EXPECT_NE(run.output.find(statement), std::string::npos) << statement << "\n" << run.output;
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(run.output, false))
        ADD_FAILURE() << problem.what << ":\n" << problem.batch;
    std::filesystem::remove(stem.string() + ".out");
    std::filesystem::remove(stem.string() + ".err");
}

}  // namespace
