// The sample models of examples/ (what tools/run.sh shows): quillmarsh-ddl
// writes the create script of each with the program's own front ends, and
// the server of its family runs it and holds the tables, keys and foreign
// key of the model. A view over a join that a qm-script run adds to a sample,
// followed by a rename of one of the columns it reads, is written with the
// new name and built by the server.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The command's standard output and exit status; its stderr goes to the test's.
sample_ddl_run runCommand(const std::string& command) {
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

// quillmarsh-ddl on the model file, with the program's plug-ins.
sample_ddl_run createScriptOf(const std::string& path) {
    return runCommand("QM_PLUGIN_DIR=" + std::string(QM_PROGRAM_PLUGIN_FOLDER) + " " + QM_DDL_PATH + " " + path);
}

sample_ddl_run sampleCreateScript(const std::string& file) {
    return createScriptOf(std::string(QM_EXAMPLES_FOLDER) + "/" + file);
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

// What a user does from outside the program: qm-script opens the sample,
// adds the view ORDER_CUSTOMERS over ORDERS joined to CUSTOMER (its items
// and WHERE clause as SQL text), renames CUSTOMER.NAME in a second
// transaction and saves a copy; it prints the names of the view's columns
// before and after the rename, and the texts of its items and WHERE clause.
// The start of the scripts below: the sample named first opened, and how a
// value is set from its text or as a reference to an object.
constexpr const char sample_script_head[] = R"(Option Explicit
Dim fw, model, root
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set root = model.AsObject
Sub SetText(obj, propertyName, text)
    Dim value
    Set value = model.CreatePropertyValue(obj.TypeName, propertyName)
    value.FromString text
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName
End Sub
Sub SetReference(obj, propertyName, target)
    Dim value
    Set value = model.CreatePropertyValue(obj.TypeName, propertyName)
    value.FromObject target
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName
End Sub
)";

const std::string view_over_join_script =
    std::string(sample_script_head) + R"(Dim customer, orders, view, core, from, item, text, clause, optionSet
Set customer = root.ChildByName("Table", "CUSTOMER")
Set orders = root.ChildByName("Table", "ORDERS")
model.BeginTransaction "Add View"
Set view = fw.CreateObject("View", root)
SetText view, "Name", "ORDER_CUSTOMERS"
For Each core In view.Children("Select")
    Exit For
Next
For Each from In Array(orders, customer)
    SetReference fw.CreateObject("Select From", core), "Parent Table", from
Next
For Each text In Array("ORDERS.ORDER_ID", "CUSTOMER.NAME")
    Set item = fw.CreateObject("Expression Column", core)
    SetText item, "SQL DDL", text
Next
Set clause = fw.CreateObject("Where", core)
SetText clause, "SQL DDL", "ORDERS.CUSTOMER_CUSTOMER_ID = CUSTOMER.CUSTOMER_ID"
For Each optionSet In root.Children("Schema Gen Option Set")
    SetText optionSet, "Create Views", "True"
Next
model.EndTransaction

For Each item In view.Children("Column")
    WScript.Echo "column " & item.Name
Next
model.BeginTransaction "Change Column Name"
SetText customer.ChildByName("Column", "NAME"), "Name", "CUSTOMER_NAME"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model

For Each item In view.Children("Column")
    WScript.Echo "column " & item.Name
Next
For Each item In core.Children("Expression Column")
    WScript.Echo "item " & item.Property("SQL DDL").AsString
Next
WScript.Echo "where " & clause.Property("SQL DDL").AsString
)";

class DdlViewOverJoin : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_view_join_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The sample with the view added and the column renamed, by qm-script;
    // answers the model file written, empty when the script failed.
    std::string sampleWithRenamedView(const std::string& sample) {
        const auto script = folder_ / "view_over_join.vbs";
        std::ofstream(script, std::ios::binary) << view_over_join_script;
        const std::string saved = (folder_ / ("view-" + sample)).string();
        const sample_ddl_run run =
            runCommand("QM_PLUGIN_DIR=" + std::string(QM_PROGRAM_PLUGIN_FOLDER) + " " + QM_SCRIPT_PATH + " " +
                       script.string() + " " + QM_EXAMPLES_FOLDER + "/" + sample + " " + saved);
        EXPECT_EQ(run.status, 0) << run.script;
        // The view's columns show the names of the columns their items read,
        // and follow the rename; so do the texts that name the column.
        EXPECT_EQ(run.script,
                  "column ORDER_ID\n"
                  "column NAME\n"
                  "column ORDER_ID\n"
                  "column CUSTOMER_NAME\n"
                  "item ORDERS.ORDER_ID\n"
                  "item CUSTOMER.CUSTOMER_NAME\n"
                  "where ORDERS.CUSTOMER_CUSTOMER_ID = CUSTOMER.CUSTOMER_ID\n");
        return run.status == 0 ? saved : std::string();
    }

    std::filesystem::path folder_;
};

// quillmarsh-ddl parses on its own: a computed column's expression written
// with the names qualified by their owners ("Qualify Expression Names") is
// read as it generates, with the parser of the model's kind, from a model
// whose table a qm-script run put into the schema SALES.
const std::string computed_column_script =
    std::string(sample_script_head) + R"(Dim customer, schema, column, part, optionSet
Set customer = root.ChildByName("Table", "CUSTOMER")
model.BeginTransaction "Add DOUBLED"
Set schema = fw.CreateObject("Schema", root)
SetText schema, "Name", "SALES"
SetReference customer, "Schema", schema
Set column = fw.CreateObject("Column", customer)
SetText column, "Name", "DOUBLED"
SetText column, "Is Computed", "True"
For Each part In column.Children("Computed Column Expression")
    SetText part, "SQL DDL", "CUSTOMER_ID * 2"
Next
For Each optionSet In root.Children("Schema Gen Option Set")
    SetText optionSet, "Qualify Expression Names", "True"
Next
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)";

TEST_F(DdlViewOverJoin, TheCommandLineQualifiesAComputedColumnsNamesAsItGenerates) {
    const auto script = folder_ / "computed_column.vbs";
    std::ofstream(script, std::ios::binary) << computed_column_script;
    const std::string saved = (folder_ / "computed.nbx").string();
    const sample_ddl_run made =
        runCommand("QM_PLUGIN_DIR=" + std::string(QM_PROGRAM_PLUGIN_FOLDER) + " " + QM_SCRIPT_PATH + " " +
                   script.string() + " " + QM_EXAMPLES_FOLDER + "/orders-sqlserver.nbx " + saved);
    ASSERT_EQ(made.status, 0) << made.script;
    const sample_ddl_run run = createScriptOf(saved);
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.script.find("DOUBLED AS SALES.CUSTOMER.CUSTOMER_ID * 2"), std::string::npos) << run.script;
}

// A sample of one family, the SQL its server runs after the create script
// (a row in each table, the view's column names, every row of the view) and
// what it prints.
struct view_over_join_case {
    const char* sample;
    const char* prelude;
    const char* rows;
    const char* printed;
};

// The create script of the changed sample reads the renamed column by its
// new name, and the server builds the view and reads the join through it.
template <typename Server>
void expectViewOverJoinOn(const Server& server, const std::string& file, const view_over_join_case& c) {
    ASSERT_FALSE(file.empty());
    const sample_ddl_run run = createScriptOf(file);
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.script.find("CUSTOMER.CUSTOMER_NAME"), std::string::npos) << run.script;
    EXPECT_EQ(run.script.find("CUSTOMER.NAME"), std::string::npos) << run.script;
    const qm_testing::command_result result = server.run_sql(std::string(c.prelude) + run.script + c.rows);
    ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << run.script;
    EXPECT_EQ(result.output, c.printed) << run.script;
}

TEST_F(DdlViewOverJoin, ARenamedColumnIsReadByItsNewNameOnPostgresql) {
    QM_REQUIRE_SERVER(sampleModelsPsqlServer(), "PostgreSQL");
    const view_over_join_case c{
        "orders-postgresql.nbx", "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n",
        "\nINSERT INTO customer (customer_id, customer_name) VALUES (1, 'Ann');"
        "\nINSERT INTO orders (order_id, customer_customer_id) VALUES (7, 1);"
        "\nSELECT column_name FROM information_schema.columns WHERE table_name = 'order_customers' "
        "ORDER BY ordinal_position;"
        "\nSELECT * FROM order_customers;",
        // Named as the tables' columns are: folded to lower case.
        "order_id\ncustomer_name\n7|Ann\n"};
    expectViewOverJoinOn(sampleModelsPsqlServer(), sampleWithRenamedView(c.sample), c);
}

TEST_F(DdlViewOverJoin, ARenamedColumnIsReadByItsNewNameOnMariadb) {
    QM_REQUIRE_SERVER(sampleModelsMariadbServer(), "MariaDB");
    // The sample's own test may have left its tables in the database.
    const view_over_join_case c{"orders-mysql.nbx", "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n",
                                "\nINSERT INTO CUSTOMER (CUSTOMER_ID, CUSTOMER_NAME) VALUES (1, 'Ann');"
                                "\nINSERT INTO ORDERS (ORDER_ID, CUSTOMER_CUSTOMER_ID) VALUES (7, 1);"
                                "\nSELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                "AND TABLE_NAME = 'ORDER_CUSTOMERS' ORDER BY ORDINAL_POSITION;"
                                "\nSELECT * FROM ORDER_CUSTOMERS;",
                                "ORDER_ID\nCUSTOMER_NAME\n7\tAnn\n"};
    expectViewOverJoinOn(sampleModelsMariadbServer(), sampleWithRenamedView(c.sample), c);
}

}  // namespace
