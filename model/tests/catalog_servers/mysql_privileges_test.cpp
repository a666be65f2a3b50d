// The object privileges of MySQL models on a real MariaDB server: every
// keyword the privilege table gives a MySQL privilege is one the server
// lists in SHOW PRIVILEGES, and the names object privileges show in a MySQL
// model are GRANT texts the server takes. Differences between MariaDB and
// MySQL are listed here and checked, so the list stays true.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/user_or_role_domain.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "server_fixture.h"
#include "test_servers.h"

namespace {

using nbx::NBXDatabase;
using nbx::database_objects::NBXObjPriv;
using nbx::database_objects::NBXUserOrRoleDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t newest_mysql = 357;

qm_testing::mariadb_server& server() {
    static qm_testing::mariadb_server running;
    return running;
}

// Keywords MariaDB leaves out of SHOW PRIVILEGES, and why; GRANT takes each.
const std::map<std::string, std::string> unlisted_keywords = {
    {"REPLICATION CLIENT", "MariaDB lists it under its own name, Binlog monitor, and takes both in GRANT"},
};

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

class MySQLPrivileges : public testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        if (!server().running()) {
            if (std::getenv("CI") != nullptr) FAIL() << "no MariaDB server: " << server().why_not();
            GTEST_SKIP() << "no MariaDB server: " << server().why_not();
        }
    }

    // The object privilege kinds a MySQL model offers on anything.
    static std::set<std::int32_t> mysqlKinds() {
        std::vector<std::uint32_t> types = {type::column, type::view_column};
        NBXDatabase::objectPrivilegeTargetTypes(newest_mysql, types);
        std::set<std::int32_t> kinds;
        for (std::uint32_t target : types)
            for (const NBXDatabase::object_privilege& p : NBXDatabase::objPrivs(newest_mysql, target))
                kinds.insert(static_cast<std::int32_t>(p.kind));
        return kinds;
    }
};

TEST_F(MySQLPrivileges, EveryKeywordIsOneTheServerLists) {
    const qm_testing::command_result answer = server().run_sql("SHOW PRIVILEGES;");
    ASSERT_TRUE(answer.ok()) << nbx_test::client_said(answer);
    std::set<std::string> listed;
    std::istringstream lines(answer.output);
    for (std::string line; std::getline(lines, line);) listed.insert(upper(line.substr(0, line.find('\t'))));
    ASSERT_GT(listed.size(), 20u) << answer.output;

    const std::set<std::int32_t> kinds = mysqlKinds();
    ASSERT_GT(kinds.size(), 25u);
    for (std::int32_t kind : kinds) {
        const NBXObjPriv::NBXObjPrivInfo* entry = NBXObjPriv::objPriv(kind);
        ASSERT_NE(entry, nullptr) << kind;
        const std::string keyword = entry->keyword;
        if (unlisted_keywords.count(keyword)) {
            EXPECT_FALSE(listed.count(keyword)) << keyword << " is listed now: take it off the differences";
            const std::string grant = "GRANT " + keyword + " ON *.* TO CURRENT_USER;";
            const qm_testing::command_result granted = server().run_sql(grant);
            EXPECT_TRUE(granted.ok()) << grant << "\n" << nbx_test::client_said(granted);
            continue;
        }
        EXPECT_TRUE(listed.count(keyword)) << kind << " " << keyword << " is not in SHOW PRIVILEGES";
    }
}

// The name of an object privilege (keyword, ON, the object) is what GRANT
// takes between GRANT and TO.
TEST_F(MySQLPrivileges, ThePrivilegeNamesAreGrantTexts) {
    const qm_testing::command_result prepared = server().run_sql(
        "CREATE USER grantee@localhost;\nCREATE TABLE t (c integer);\nCREATE VIEW v AS SELECT c FROM t;\n");
    ASSERT_TRUE(prepared.ok()) << nbx_test::client_said(prepared);

    nbx_test::kind_model k(newest_mysql);
    opf::object* user = k.m.create(type::user, nullptr, "grantee");
    opf::object* table = k.m.create(type::table, nullptr, "t");
    opf::object* view = k.m.create(type::view, nullptr, "v");
    k.m.commit();
    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivs(user, table));
    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivs(user, view));
    std::vector<opf::object*> privileges;
    opf::children_by_type(user, privileges, type::object_privilege);
    ASSERT_EQ(privileges.size(), NBXDatabase::objPrivs(newest_mysql, type::table).size() * 2);

    std::string sql;
    for (const opf::object* privilege : privileges)
        sql += "GRANT " + opf::value_of<std::string>(*privilege, 1) + " TO grantee@localhost;\n";
    sql += "SELECT count(*) FROM information_schema.table_privileges WHERE grantee = \"'grantee'@'localhost'\";\n";
    const qm_testing::command_result granted = server().run_sql(sql);
    ASSERT_TRUE(granted.ok()) << sql << nbx_test::client_said(granted);
    EXPECT_EQ(granted.output, std::to_string(privileges.size()) + "\n") << sql;
}

}  // namespace
