// A user's account is the one the model shows: a user left on its default
// host reads "localhost" (its hooks supply it without storing it), and every
// statement that names the account names that host, not the empty one the
// server takes for any host. quillmarsh-ddl's create script of a saved model
// is kept as a golden file and runs on the MariaDB server, whose catalog
// holds each account with its host; the drop, revoke and rename of a user on
// the default host name the same account.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "mysql_test_server.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

std::string mysql_user_host_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A user of the model, and the host it is given: none leaves it on the default.
struct mysql_user_host_case {
    const char* name;
    const char* host;  // nullptr: left on the default
};

// Accounts are server-wide: these names are the test's own, dropped around each run.
const std::vector<mysql_user_host_case> mysql_user_host_cases = {
    {"qm_host_default", nullptr},
    {"qm_host_explicit", "127.0.0.1"},
    {"qm_host_any", "%"},
};

class MysqlUserHost : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_mysql_user_host_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* option : {"Create Tables", "Create User"}) m.set_option(option, true);
        m.set_option("Generate Headers", false);
        notes = m.create(type::table, nullptr, "NOTES");
        m.column(notes, "NOTE_ID", "INT");
        for (const mysql_user_host_case& c : mysql_user_host_cases) {
            opf::object* user = m.create(type::user, nullptr, c.name);
            if (c.host != nullptr) m.set_text(user, "Host", c.host);
            opf::object* read = m.create(type::object_privilege, user, "");
            m.set_reference(read, "Object", notes);
            m.set_int(read, "Privilege Type", 7);  // SELECT
            users.push_back(user);
            reads.push_back(read);
        }
        m.commit();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the SQL in an empty database qm_test, the test's accounts dropped
    // before and after on every host a fault could make them for; the
    // output of its queries.
    static std::string run(const std::string& sql) {
        std::string drops;
        for (const mysql_user_host_case& c : mysql_user_host_cases)
            for (const char* host : {"localhost", "127.0.0.1", "%", ""})
                drops += "DROP USER IF EXISTS '" + std::string(c.name) + "'@'" + host + "';\n";
        const qm_testing::command_result result = mysql_test_server().run_sql(
            "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + drops + sql + drops);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << sql;
        return result.output;
    }

    plugin_test::plugin_model m{357, QM_PLUGIN_FOLDER};
    opf::object* notes = nullptr;
    std::vector<opf::object*> users;
    std::vector<opf::object*> reads;  // each user's privilege
    std::filesystem::path folder_;
};

TEST_F(MysqlUserHost, TheDdlCreateScriptMakesEachAccountOnTheHostTheModelShows) {
    QM_REQUIRE_SERVER(mysql_test_server(), "MariaDB");
    const std::string model = saveModelForDdl(m.model(), folder_ / "accounts.qmx");
    const ddl_program_run r =
        runDdlProgram(QM_DDL_PATH, QM_PLUGIN_FOLDER, {model, "--option-set", "Test Options"}, folder_ / "stderr.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, mysql_user_host_golden("user_hosts_create.sql")) << r.out;
    EXPECT_EQ(run(r.out + "SELECT user, host FROM mysql.user WHERE user LIKE 'qm\\_host\\_%' ORDER BY user;\n"
                          "SELECT grantee, privilege_type FROM information_schema.table_privileges "
                          "WHERE grantee LIKE '''qm\\_host\\_%' ORDER BY grantee;\n"),
              "qm_host_any\t%\n"
              "qm_host_default\tlocalhost\n"
              "qm_host_explicit\t127.0.0.1\n"
              "'qm_host_any'@'%'\tSELECT\n"
              "'qm_host_default'@'localhost'\tSELECT\n"
              "'qm_host_explicit'@'127.0.0.1'\tSELECT\n")
        << r.out;
}

// The statements of an alter run that name an existing account, for the
// user on the default host, one span after the other: each names the account
// on "localhost" until the user is given a host of its own.
TEST_F(MysqlUserHost, TheRevokeRenameRehostAndDropOfAUserOnTheDefaultHostNameItsAccount) {
    opf::object* user = users.front();
    opf::object* read = reads.front();
    struct step {
        const char* what;
        std::function<std::string()> run;
        const char* expected;
    };
    const std::vector<step> steps = {
        // A script that drops before it creates reads the live user.
        {"drop before create", [&] { return m.evaluate(user, "Drop Script"); },
         "DROP USER 'qm_host_default'@'localhost';\r\n"},
        {"revoke",
         [&] {
             m.begin_span();
             return m.drop_of(read);
         },
         "REVOKE SELECT ON TABLE NOTES FROM 'qm_host_default'@'localhost';\r\n"},
        {"rename",
         [&] {
             m.begin_span();
             m.set_text(user, "Name", "qm_host_renamed");
             m.end_span();
             return m.alter_of(user);
         },
         "RENAME USER 'qm_host_default'@'localhost' TO 'qm_host_renamed'@'localhost';\r\n"},
        {"host given",
         [&] {
             m.begin_span();
             m.set_text(user, "Host", "10.0.0.1");
             m.end_span();
             return m.alter_of(user);
         },
         "RENAME USER 'qm_host_renamed'@'localhost' TO 'qm_host_renamed'@'10.0.0.1';\r\n"},
        {"drop rehosted",
         [&] {
             m.begin_span();
             return m.drop_of(user);
         },
         "DROP USER 'qm_host_renamed'@'10.0.0.1';\r\n"},
        {"drop on the default",
         [&] {
             opf::object* other = m.create(type::user, nullptr, "qm_host_dropped");
             m.commit();
             m.begin_span();
             return m.drop_of(other);
         },
         "DROP USER 'qm_host_dropped'@'localhost';\r\n"},
    };
    for (const step& s : steps) EXPECT_EQ(s.run(), s.expected) << s.what;
}

}  // namespace
