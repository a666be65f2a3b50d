// Roles, users and their privileges from the PostgreSQL templates, on a real
// PostgreSQL server: created, read back from the catalog, altered and
// revoked. Roles belong to the whole server, so their names end in this
// run's process id and every test drops them again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "plugin_test_model.h"
#include "psql_first_model.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_roles_server() { return psql_test_server(); }

// Object privilege kinds (the rows of the privilege table).
constexpr int psql_delete = 3, psql_insert = 5, psql_references = 6, psql_select = 7, psql_update = 8,
              psql_trigger = 23, psql_truncate = 24;

class PsqlRoles : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string run = std::to_string(::getpid());
        readers_name = "qm_readers_" + run;
        clerk_name = "qm_clerk_" + run;
        readers = m.create(type::role, nullptr, readers_name);
        m.set_bool(readers, "Can Login", false);
        clerk = m.create(type::role, nullptr, clerk_name);
        m.set_bool(clerk, "Can Login", true);
        m.set_bool(clerk, "Inherit", true);
        m.set_int(clerk, "Connection Limit", 3);
        m.set_text(clerk, "Password", password);
        m.set_bool(clerk, "Encrypted", true);
        m.set_text(clerk, "Valid Until", "2030-01-02");
        for (int kind :
             {psql_delete, psql_insert, psql_references, psql_select, psql_trigger, psql_truncate, psql_update})
            grant(readers, kind, first.orders);
        select = grant(clerk, psql_select, first.customer);
        insert = grant(clerk, psql_insert, first.orders);
        m.set_int(insert, "State", 1);  // Grant w/Grant
        grant(clerk, psql_update, first.name);
        member = m.create(type::role_privilege, clerk, "");
        m.set_reference(member, "Role", readers);
        m.set_bool(member, "With Admin", true);
        m.commit();
    }
    void TearDown() override {
        if (!psql_roles_server().running()) return;
        const qm_testing::command_result result = psql_roles_server().run_sql(drop_all());
        EXPECT_EQ(result.exit_code, 0) << result.errors;
    }
    // The tables go first, and with them the privileges that would keep the roles.
    std::string drop_all() const {
        return "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\nDROP ROLE IF EXISTS " + clerk_name + ", " +
               readers_name + ", qm_spare_" + std::to_string(::getpid()) + ";\n";
    }
    opf::object* grant(opf::object* role, int kind, opf::object* target) {
        opf::object* privilege = m.create(type::object_privilege, role, "");
        m.set_reference(privilege, "Object", target);
        m.set_int(privilege, "Privilege Type", kind);
        return privilege;
    }
    // What the server answers to the first model, the script and the query.
    std::string run(const std::string& script, const std::string& query) {
        const qm_testing::command_result result =
            psql_roles_server().run_sql(drop_all() + first.script + script + "\n" + query);
        // The script holds the test's password: it is shown only when the server refused it.
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << script;
        return result.output;
    }

    const std::string password = "it's a \\secret";
    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
    psql_first_model first{m};
    std::string readers_name, clerk_name;
    opf::object *readers = nullptr, *clerk = nullptr, *member = nullptr, *select = nullptr, *insert = nullptr;
};

TEST_F(PsqlRoles, RolesAndUsersAreCreatedWithTheirAttributesGrantsAndMemberships) {
    QM_REQUIRE_SERVER(psql_roles_server(), "PostgreSQL");
    const std::string script = m.evaluate(readers, "Create Script") + m.evaluate(clerk, "Create Script");
    // Every privilege a role holds on an object is granted at once.
    EXPECT_NE(script.find("GRANT ALL PRIVILEGES ON ORDERS TO " + readers_name + ";"), std::string::npos) << script;
    EXPECT_EQ(run(script,
                  "SELECT rolname, rolcanlogin, rolinherit, rolconnlimit, rolvaliduntil::date FROM pg_roles WHERE "
                  "rolname LIKE 'qm\\_%' ORDER BY 1;\n"
                  "SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM pg_authid WHERE rolname = '" +
                      clerk_name +
                      "';\n"
                      "SELECT grantee = '" +
                      clerk_name +
                      "', table_name, privilege_type, is_grantable FROM information_schema.role_table_grants "
                      "WHERE grantee LIKE 'qm\\_%' ORDER BY 1, 2, 3;\n"
                      "SELECT column_name, privilege_type FROM information_schema.column_privileges WHERE grantee "
                      "= '" +
                      clerk_name +
                      "' AND privilege_type = 'UPDATE';\n"
                      "SELECT admin_option FROM pg_auth_members WHERE roleid = '" +
                      readers_name + "'::regrole AND member = '" + clerk_name + "'::regrole;\n"),
              clerk_name + "|t|t|3|2030-01-02\n" + readers_name +
                  "|f|t|-1|\n"
                  "t\n"
                  "f|orders|DELETE|NO\nf|orders|INSERT|NO\nf|orders|REFERENCES|NO\nf|orders|SELECT|NO\n"
                  "f|orders|TRIGGER|NO\nf|orders|TRUNCATE|NO\nf|orders|UPDATE|NO\n"
                  "t|customer|SELECT|NO\nt|orders|INSERT|YES\n"
                  "name|UPDATE\n"
                  "t\n");
}

TEST_F(PsqlRoles, APasswordIsOneEscapedLiteralAndAnUnencryptedOneIsKeptHashedWithANote) {
    QM_REQUIRE_SERVER(psql_roles_server(), "PostgreSQL");
    m.set_bool(clerk, "Encrypted", false);
    m.commit();
    const std::string script = m.evaluate(readers, "Create Script") + m.evaluate(clerk, "Create Script");
    EXPECT_NE(script.find("PASSWORD E'it''s a \\\\secret'"), std::string::npos);
    EXPECT_NE(script.find("-- WARNING: the server keeps the password of " + clerk_name + " hashed"), std::string::npos);
    EXPECT_EQ(
        run(script, "SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM pg_authid WHERE rolname = '" + clerk_name + "';"),
        "t\n");
}

TEST_F(PsqlRoles, GrantOptionsAndAdminOptionsChangeAndPrivilegesAreRevoked) {
    QM_REQUIRE_SERVER(psql_roles_server(), "PostgreSQL");
    const std::string created = m.evaluate(readers, "Create Script") + m.evaluate(clerk, "Create Script");
    m.begin_span();
    m.set_int(select, "State", 1);  // gains the grant option
    m.set_int(insert, "State", 0);  // loses it
    m.set_bool(member, "With Admin", false);
    m.end_span();
    const std::string altered = m.alter_of(select) + m.alter_of(insert) + m.alter_of(member);
    const std::string grants =
        "SELECT table_name, privilege_type, is_grantable FROM information_schema.role_table_grants WHERE grantee = "
        "'" +
        clerk_name +
        "' ORDER BY 1, 2;\n"
        "SELECT admin_option FROM pg_auth_members WHERE member = '" +
        clerk_name + "'::regrole;\n";
    EXPECT_EQ(run(created + altered, grants), "customer|SELECT|YES\norders|INSERT|NO\nf\n") << altered;

    m.begin_span();
    const std::uint32_t select_id = select->id(), member_id = member->id();
    ASSERT_TRUE(opf::framework::instance().delete_object(select));
    ASSERT_TRUE(opf::framework::instance().delete_object(member));
    m.end_span();
    const std::string revoked = m.evaluate_change(m.change_of(select_id), "Drop Script") +
                                m.evaluate_change(m.change_of(member_id), "Drop Script");
    EXPECT_EQ(run(created + revoked,
                  "SELECT count(*) FROM information_schema.role_table_grants WHERE grantee = '" + clerk_name +
                      "' AND table_name = 'customer';\nSELECT count(*) FROM pg_auth_members WHERE member = '" +
                      clerk_name + "'::regrole;\n"),
              "0\n0\n")
        << revoked;
}

TEST_F(PsqlRoles, ARoleIsDroppedOnceItsGrantsAreGone) {
    QM_REQUIRE_SERVER(psql_roles_server(), "PostgreSQL");
    opf::object* spare = m.create(type::role, nullptr, "qm_spare_" + std::to_string(::getpid()));
    m.commit();
    const std::string created = m.evaluate(spare, "Create Script");
    m.begin_span();
    const std::string dropped = m.drop_of(spare);
    EXPECT_EQ(run(created + dropped, "SELECT count(*) FROM pg_roles WHERE rolname LIKE 'qm\\_spare%';"), "0\n")
        << dropped;
}

}  // namespace
