// The sample models of examples/ (what tools/run.sh shows): quillmarsh-ddl
// writes the create script of each with the program's own front ends, and
// the server of its family runs it and holds the tables, keys and foreign
// key of the model.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "plugin_test_model.h"
#include "test_servers.h"

namespace {

qm_testing::postgres_server& sampleModelsPsqlServer() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& sampleModelsMariadbServer() {
    static qm_testing::mariadb_server running;
    return running;
}

struct sample_ddl_run {
    int status = -1;
    std::string script;
};

// quillmarsh-ddl on the sample file, with the program's plug-ins; its stderr
// goes to the test's.
sample_ddl_run sampleCreateScript(const std::string& file) {
    const std::string command = "QM_PLUGIN_DIR=" + std::string(QM_PROGRAM_PLUGIN_FOLDER) + " " + QM_DDL_PATH + " " +
                                QM_EXAMPLES_FOLDER + "/" + file;
    sample_ddl_run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.script.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DdlSampleModels, ThePostgresqlSampleBuildsItsTablesOnPostgresql) {
    QM_REQUIRE_SERVER(sampleModelsPsqlServer(), "PostgreSQL");
    const sample_ddl_run run = sampleCreateScript("orders-postgresql.nbx");
    ASSERT_EQ(run.status, 0);
    const qm_testing::command_result result = sampleModelsPsqlServer().run_sql(
        "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + run.script +
        "\nSELECT conrelid::regclass || ' ' || pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE connamespace = 'public'::regnamespace ORDER BY 1;");
    ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << run.script;
    EXPECT_EQ(result.output,
              "customer PRIMARY KEY (customer_id)\n"
              "orders FOREIGN KEY (customer_customer_id) REFERENCES customer(customer_id)\n"
              "orders PRIMARY KEY (order_id)\n"
              "product PRIMARY KEY (product_id)\n")
        << run.script;
}

TEST(DdlSampleModels, TheMysqlSampleBuildsItsTablesOnMariadb) {
    QM_REQUIRE_SERVER(sampleModelsMariadbServer(), "MariaDB");
    const sample_ddl_run run = sampleCreateScript("orders-mysql.nbx");
    ASSERT_EQ(run.status, 0);
    const qm_testing::command_result result = sampleModelsMariadbServer().run_sql(
        run.script +
        "\nSELECT TABLE_NAME, COLUMN_NAME, CONSTRAINT_NAME = 'PRIMARY', REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
        "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
        "ORDER BY TABLE_NAME, COLUMN_NAME;");
    ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << run.script;
    EXPECT_EQ(result.output,
              "CUSTOMER\tCUSTOMER_ID\t1\tNULL\tNULL\n"
              "ORDERS\tCUSTOMER_CUSTOMER_ID\t0\tCUSTOMER\tCUSTOMER_ID\n"
              "ORDERS\tORDER_ID\t1\tNULL\tNULL\n"
              "PRODUCT\tPRODUCT_ID\t1\tNULL\tNULL\n")
        << run.script;
}

}  // namespace
