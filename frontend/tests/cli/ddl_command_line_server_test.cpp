// quillmarsh-ddl with the real PostgreSQL front end, its scripts run on a
// throwaway PostgreSQL server: the create script of a saved model builds its
// tables, and the create script of the model as first saved followed by the
// alter script of the next transaction builds what the create script of the
// changed model builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "program_run.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

// The newest PostgreSQL kind.
constexpr std::uint32_t ddl_server_psql_kind = type::postgresql_13;

qm_testing::postgres_server& ddlPsqlServer() {
    static qm_testing::postgres_server running;
    return running;
}

using ddl_server_run = ddl_program_run;

class DdlCommandLineOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_ddl_server_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate FK Constraint Name"})
            m.set_option(option, true);
        // An alter-script option set that ends statements as the forward one does.
        opf::object* alter = m.create(type::schema_gen_option_set, nullptr, "Alter Options");
        m.set_bool(alter, "Is Alter Script Schema Generation", true);
        m.set_text(alter, "Delim", ";\\n");
        // The history goes with the file, for the alter script.
        EXPECT_TRUE(m.set_bool(m.root(), "Save Undo Stack", true));
        m.commit();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string save(const std::string& name) {
        m.commit();
        return saveModelForDdl(m.model(), folder_ / name);
    }

    // quillmarsh-ddl with the program's plug-ins.
    ddl_server_run ddl(const std::vector<std::string>& arguments) const {
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, arguments, folder_ / "stderr.txt");
    }

    // What the server answers to the scripts, run on an empty schema, then the catalog query.
    std::string onServer(const std::string& scripts) {
        const qm_testing::command_result result = ddlPsqlServer().run_sql(
            "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + scripts + "\n" + catalogQuery);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << scripts;
        return result.output;
    }

    // The tables, columns, types and nullability, and the constraints.
    static constexpr const char* catalogQuery =
        "SELECT table_name, column_name, data_type, is_nullable FROM information_schema.columns "
        "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position;\n"
        "SELECT conname, contype, pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE connamespace = 'public'::regnamespace ORDER BY conname;";

    plugin_test::plugin_model m{ddl_server_psql_kind, QM_PROGRAM_PLUGIN_FOLDER};
    std::filesystem::path folder_;
};

TEST_F(DdlCommandLineOnServer, TheCreateScriptOfASavedModelBuildsItsTables) {
    QM_REQUIRE_SERVER(ddlPsqlServer(), "PostgreSQL");
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* id = m.column(customer, "ID", "integer");
    m.set_bool(id, "Not Null", true);
    opf::object* name = m.column(customer, "NAME", "varchar");
    m.set_int(name, "Datatype Length", 40);
    m.key(customer, "PK_CUSTOMER", true, {id});
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* orderId = m.column(orders, "ORDER_ID", "integer");
    m.key(orders, "PK_ORDERS", true, {orderId});
    m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
    const std::string model = save("shop.qmx");

    const ddl_server_run r = ddl({model, "--option-set", "test options"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(onServer(r.out),
              "customer|id|integer|NO\n"
              "customer|name|character varying|YES\n"
              "orders|order_id|integer|NO\n"
              "orders|customer_id|integer|YES\n"
              "fk_orders_customer|f|FOREIGN KEY (customer_id) REFERENCES customer(id)\n"
              "pk_customer|p|PRIMARY KEY (id)\n"
              "pk_orders|p|PRIMARY KEY (order_id)\n")
        << r.out;
}

TEST_F(DdlCommandLineOnServer, TheAlterScriptTakesTheFirstStateToTheNext) {
    QM_REQUIRE_SERVER(ddlPsqlServer(), "PostgreSQL");
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* id = m.column(customer, "ID", "integer");
    m.set_bool(id, "Not Null", true);
    m.key(customer, "PK_CUSTOMER", true, {id});
    const std::string first = save("first.qmx");

    opf::object* email = m.column(customer, "EMAIL", "varchar");
    m.set_int(email, "Datatype Length", 80);
    opf::object* notes = m.create(type::table, nullptr, "NOTES");
    m.column(notes, "NOTE_ID", "integer");
    const std::string next = save("next.qmx");

    const ddl_server_run create = ddl({first, "--option-set", "Test Options"});
    ASSERT_EQ(create.status, 0) << create.err;
    const ddl_server_run alter = ddl({next, "--alter", "--last", "1", "--option-set", "alter options"});
    ASSERT_EQ(alter.status, 0) << alter.err;
    const ddl_server_run whole = ddl({next, "--option-set", "Test Options"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string built = onServer(whole.out);
    EXPECT_NE(built.find("customer|email|character varying|YES\n"), std::string::npos) << built;
    EXPECT_EQ(onServer(create.out + alter.out), built) << create.out << alter.out;
}

}  // namespace
