// Access-privilege texts as a real PostgreSQL server writes them (the aclitem
// arrays of granted tables) become the privileges they grant.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "built_objects.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "qmparser/qmparser.h"
#include "test_servers.h"

namespace {

using qmparser_test::builder_fixture;

qm_testing::postgres_server& server() {
    static qm_testing::postgres_server running;
    return running;
}

// The role's privilege type codes on the object.
std::set<std::int32_t> granted(const opf::object* role, const opf::object* object) {
    std::set<std::int32_t> codes;
    const std::size_t count = role->num_children_of_type(nbx::meta_type::object_privilege);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* privilege = role->child_at(nbx::meta_type::object_privilege, static_cast<std::uint32_t>(i));
        if (opf::value_of<opf::object*>(*privilege, 1286, nullptr) == object) {
            codes.insert(opf::value_of<std::int32_t>(*privilege, 1282, -1));
        }
    }
    return codes;
}

TEST(PostgresPrivileges, TheServersAclTextsBecomeTheGrantedPrivileges) {
    if (!server().running()) GTEST_SKIP() << "no PostgreSQL server: " << server().why_not();
    const qm_testing::command_result granted_on_server = server().run_sql(
        "CREATE ROLE user1; CREATE ROLE \"Admin\"; CREATE ROLE admin;\n"
        "CREATE TABLE t (k int);\n"
        "GRANT SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER ON t TO user1;\n"
        "GRANT SELECT, UPDATE ON t TO \"Admin\" WITH GRANT OPTION;\n"
        "GRANT DELETE ON t TO admin;\n"
        "GRANT SELECT ON t TO PUBLIC;\n"
        "SELECT relacl::text FROM pg_class WHERE relname = 't';\n");
    ASSERT_TRUE(granted_on_server.ok()) << granted_on_server.errors;
    std::istringstream lines(granted_on_server.output);
    std::string acl;
    std::getline(lines, acl);
    ASSERT_EQ(acl.front(), '{') << granted_on_server.output;

    builder_fixture fixture;  // roles user1, Admin and "my role"; no role admin, none postgres
    ASSERT_TRUE(qmparser_parse_psql_privs(acl, fixture.table())) << acl << "\n" << qmparser_last_message();

    const std::set<std::int32_t> select_insert_update_delete_truncate_references_trigger = {7, 5, 8, 3, 24, 6, 23};
    EXPECT_EQ(granted(fixture.role("user1"), fixture.table()), select_insert_update_delete_truncate_references_trigger);
    EXPECT_EQ(granted(fixture.role("Admin"), fixture.table()), (std::set<std::int32_t>{7, 8}))
        << "granted with the grant option, and not confused with the role admin";
    EXPECT_TRUE(granted(fixture.role("my role"), fixture.table()).empty());
}

// Role names as the server writes them in an aclitem array: bare when they
// are letters, digits and "_" only (SQL keywords and leading digits or "_"
// included), else double-quoted inside an array element that is quoted in
// its turn with backslash escapes.
TEST(PostgresPrivileges, RoleNamesAreReadAsTheServerQuotesThem) {
    if (!server().running()) GTEST_SKIP() << "no PostgreSQL server: " << server().why_not();
    const qm_testing::command_result granted_on_server = server().run_sql(
        "CREATE ROLE \"my role\"; CREATE ROLE \"all\"; CREATE ROLE \"select\"; CREATE ROLE _x;\n"
        "CREATE ROLE \"1abc\"; CREATE ROLE \"say \"\"hi\"\", ok\";\n"
        "CREATE TABLE named (k int);\n"
        "GRANT SELECT, INSERT ON named TO \"my role\";\n"
        "GRANT UPDATE ON named TO \"all\";\n"
        "GRANT DELETE ON named TO \"select\" WITH GRANT OPTION;\n"
        "GRANT TRUNCATE ON named TO _x;\n"
        "GRANT REFERENCES ON named TO \"1abc\";\n"
        "GRANT TRIGGER ON named TO \"say \"\"hi\"\", ok\";\n"
        "SELECT relacl::text FROM pg_class WHERE relname = 'named';\n");
    ASSERT_TRUE(granted_on_server.ok()) << granted_on_server.errors;
    std::istringstream lines(granted_on_server.output);
    std::string acl;
    std::getline(lines, acl);
    ASSERT_NE(acl.find("\"\\\"my role\\\"="), std::string::npos) << "the server quotes as expected: " << acl;

    builder_fixture fixture;  // has the role "my role"
    for (const char* name : {"all", "select", "_x", "1abc", "say \"hi\", ok"}) {
        ASSERT_NE(fixture.model().create(nbx::meta_type::role, nullptr, name), nullptr) << name;
    }
    fixture.model().commit();
    ASSERT_TRUE(qmparser_parse_psql_privs(acl, fixture.table())) << acl << "\n" << qmparser_last_message();

    const std::pair<const char*, std::set<std::int32_t>> expected[] = {
        {"my role", {7, 5}}, {"all", {8}}, {"select", {3}}, {"_x", {24}}, {"1abc", {6}}, {"say \"hi\", ok", {23}},
    };
    for (const auto& [role, codes] : expected) {
        EXPECT_EQ(granted(fixture.role(role), fixture.table()), codes) << role << " in " << acl;
    }
}

// Once every privilege is revoked, owner's included, the server writes an
// empty array: a list that grants nothing.
TEST(PostgresPrivileges, AnEmptyListGrantsNothing) {
    if (!server().running()) GTEST_SKIP() << "no PostgreSQL server: " << server().why_not();
    const qm_testing::command_result revoked_on_server = server().run_sql(
        "CREATE TABLE revoked (k int);\n"
        "GRANT SELECT ON revoked TO PUBLIC;\n"
        "REVOKE ALL ON revoked FROM PUBLIC, CURRENT_USER;\n"
        "SELECT relacl::text FROM pg_class WHERE relname = 'revoked';\n");
    ASSERT_TRUE(revoked_on_server.ok()) << revoked_on_server.errors;
    std::istringstream lines(revoked_on_server.output);
    std::string acl;
    std::getline(lines, acl);
    ASSERT_EQ(acl, "{}");

    builder_fixture fixture;
    const std::string before = fixture.dump_privileges();
    EXPECT_TRUE(qmparser_parse_psql_privs(acl, fixture.table())) << qmparser_last_message();
    EXPECT_EQ(fixture.dump_privileges(), before);
}

}  // namespace
