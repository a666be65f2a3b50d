// PostgreSQL's default-schema rule of the database compare against a real
// server: a table created without a schema lands in "public", which a model
// table without a schema does not count as a difference.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "edit_services/property_compare_rules.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/compare.h"
#include "opf/framework.h"
#include "test_servers.h"
#include "tests/catalog_servers/server_fixture.h"

namespace {

using nbx::compare_rules::NBXComparePropertyDefaultValue;
namespace type = nbx::meta_type;

constexpr std::uint32_t postgresql_kind = 361;
constexpr std::uint32_t schema_property = 54;

qm_testing::postgres_server& server() {
    static qm_testing::postgres_server running;
    return running;
}

class PostgreSQLDefaultSchema : public testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        if (!server().running()) {
            if (std::getenv("CI") != nullptr) FAIL() << "no PostgreSQL server: " << server().why_not();
            GTEST_SKIP() << "no PostgreSQL server: " << server().why_not();
        }
    }
};

TEST_F(PostgreSQLDefaultSchema, ATableWithoutASchemaMatchesTheServersPublicOne) {
    const qm_testing::command_result answer = server().run_sql(
        "CREATE SCHEMA IF NOT EXISTS sales; DROP TABLE IF EXISTS plain; CREATE TABLE plain (id int);\n"
        "DROP TABLE IF EXISTS sales.placed; CREATE TABLE sales.placed (id int);\n"
        "SELECT table_schema FROM information_schema.tables WHERE table_name IN ('plain', 'placed')"
        " ORDER BY table_name DESC;");
    ASSERT_TRUE(answer.ok()) << nbx_test::client_said(answer);
    ASSERT_EQ(answer.output, "public\nsales\n");

    nbx_test::kind_model left(postgresql_kind);
    nbx_test::kind_model right(postgresql_kind);
    opf::object* l = left.m.create(type::table, nullptr, "PLAIN");
    opf::object* r = right.m.create(type::table, nullptr, "PLAIN");
    opf::object* publicSchema = right.m.create(type::schema, nullptr, "public");
    opf::object* sales = right.m.create(type::schema, nullptr, "sales");
    left.m.commit();
    right.m.commit();
    const std::shared_ptr<opf::compare> engine = opf::framework::instance().new_compare(left.m.root(), right.m.root());
    NBXComparePropertyDefaultValue rule("public");
    const opf::reference_property inPublic(publicSchema);
    const opf::reference_property inSales(sales);
    EXPECT_TRUE(rule.do_it(schema_property, l, r, nullptr, &inPublic, *engine));
    EXPECT_FALSE(rule.do_it(schema_property, l, r, nullptr, &inSales, *engine));
}

}  // namespace
