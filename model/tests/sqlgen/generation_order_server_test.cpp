// The creation order proven on real servers: the CREATE TABLE and CREATE VIEW
// statements of fixture models, written in the order the dependency holders
// give, run without error on PostgreSQL and MariaDB. A relation whose parent
// is not created yet is written inline all the same, unless its table lost an
// edge to a cycle: only then is its constraint added by ALTER TABLE at the
// end, as DDL generation does. The reverse order fails, so the servers do
// check what the order is meant to get right.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "dependency_model.h"
#include "domain_framework.h"
#include "nbx/generation_order.h"
#include "test_servers.h"

namespace {

using nbx::NBXTableDependency;
using nbx::NBXViewDependency;
using sqlgen_test::dependency_model;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

// A test that needs a server fails under CI when it cannot start, and is
// skipped with the reason elsewhere.
#define REQUIRE_SERVER(server, what)                                                                  \
    do {                                                                                              \
        if (!(server).running()) {                                                                    \
            if (std::getenv("CI") != nullptr) FAIL() << "no " what " server: " << (server).why_not(); \
            GTEST_SKIP() << "no " what " server: " << (server).why_not();                             \
        }                                                                                             \
    } while (false)

// The script of the tables in `tables` order and then the views in `views` order.
std::string script(const std::vector<opf::object*>& tables, const std::function<bool(const opf::object*)>& in_cycle,
                   const std::vector<opf::object*>& views) {
    std::ostringstream sql;
    std::ostringstream deferred;
    std::set<const opf::object*> created;
    for (const opf::object* table : tables) {
        const std::string name = opf::object_name(table);
        sql << "CREATE TABLE " << name << " (id INT PRIMARY KEY";
        int column = 0;
        for (const opf::object* parent : dependency_model::parents(table)) {
            const std::string fk = "fk" + std::to_string(column++);
            sql << ", " << fk << " INT";
            const std::string constraint = "FOREIGN KEY (" + fk + ") REFERENCES " + opf::object_name(parent) + " (id)";
            if (parent != table && !created.count(parent) && in_cycle(table))
                deferred << "ALTER TABLE " << name << " ADD " << constraint << ";\n";
            else
                sql << ", " << constraint;
        }
        sql << ");\n";
        created.insert(table);
    }
    sql << deferred.str();
    for (const opf::object* view : views) {
        const std::vector<opf::object*> sources = dependency_model::sources(view);
        sql << "CREATE VIEW " << opf::object_name(view) << " AS SELECT s0.id FROM ";
        for (std::size_t i = 0; i < sources.size(); ++i)
            sql << (i ? ", " : "") << opf::object_name(sources[i]) << " s" << i;
        sql << ";\n";
    }
    return sql.str();
}

// Chains, a diamond, a cycle of three tables and a mutual pair, and views
// on tables and on views.
struct fixture {
    dependency_model d;
    std::vector<opf::object*> tables;
    std::vector<opf::object*> views;

    fixture() {
        auto t = [&](const char* name) { return tables.emplace_back(d.table(name)); };
        auto v = [&](const char* name) { return views.emplace_back(d.view(name)); };
        // Made children first, so that creation order is no help.
        opf::object* orders = t("orders");
        opf::object* customers = t("customers");
        opf::object* regions = t("regions");
        opf::object* bottom = t("bottom");
        opf::object* left = t("left_side");
        opf::object* right = t("right_side");
        opf::object* top = t("top");
        opf::object* ring1 = t("ring1");
        opf::object* ring2 = t("ring2");
        opf::object* ring3 = t("ring3");
        opf::object* husband = t("husband");
        opf::object* wife = t("wife");
        t("Lonely");
        (void)d.relation(customers, orders);
        (void)d.relation(regions, customers);
        (void)d.relation(left, bottom);
        (void)d.relation(right, bottom);
        (void)d.relation(top, left);
        (void)d.relation(top, right);
        (void)d.relation(ring2, ring1);
        (void)d.relation(ring3, ring2);
        (void)d.relation(ring1, ring3);
        (void)d.relation(wife, husband);
        (void)d.relation(husband, wife);
        (void)d.relation(bottom, orders);
        opf::object* report = v("report");
        opf::object* summary = v("summary");
        opf::object* detail = v("detail");
        opf::object* base = v("base_view");
        (void)d.selectFrom(base, orders);
        (void)d.selectFrom(detail, base);
        (void)d.selectFrom(detail, customers);
        (void)d.selectFrom(summary, detail);
        (void)d.selectFrom(report, summary);
        (void)d.selectFrom(report, base);
        d.m.commit();
    }
};

class GenerationOrderOnServers : public testing::Test {
protected:
    void SetUp() override { nbx_test::domain_framework(); }
};

TEST_F(GenerationOrderOnServers, PostgreSQLAcceptsTheOrder) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    fixture f;
    const NBXTableDependency tables(f.tables);
    const NBXViewDependency views(f.views);
    EXPECT_EQ(tables.orderedTables().size(), f.tables.size());
    const auto in_cycle = [&](const opf::object* t) { return tables.tableInCycle(t); };
    const std::string sql = "CREATE SCHEMA ordered; SET search_path TO ordered;\n" +
                            script(tables.orderedTables(), in_cycle, views.orderedViews());
    const qm_testing::command_result result = postgres().run_sql(sql);
    EXPECT_TRUE(result.ok()) << sql << result.errors << result.output;

    std::vector<opf::object*> reversed_tables(tables.orderedTables().rbegin(), tables.orderedTables().rend());
    std::vector<opf::object*> reversed_views(views.orderedViews().rbegin(), views.orderedViews().rend());
    const qm_testing::command_result reversed = postgres().run_sql(
        "CREATE SCHEMA reversed; SET search_path TO reversed;\n" + script(reversed_tables, in_cycle, reversed_views));
    EXPECT_FALSE(reversed.ok());
}

TEST_F(GenerationOrderOnServers, MariaDBAcceptsTheOrder) {
    REQUIRE_SERVER(mariadb(), "MariaDB");
    fixture f;
    const NBXTableDependency tables(f.tables);
    const NBXViewDependency views(f.views);
    const auto in_cycle = [&](const opf::object* t) { return tables.tableInCycle(t); };
    const std::string sql = script(tables.orderedTables(), in_cycle, views.orderedViews());
    const qm_testing::command_result result = mariadb().run_sql(sql);
    EXPECT_TRUE(result.ok()) << sql << result.errors << result.output;

    std::vector<opf::object*> reversed_tables(tables.orderedTables().rbegin(), tables.orderedTables().rend());
    std::vector<opf::object*> reversed_views(views.orderedViews().rbegin(), views.orderedViews().rend());
    const qm_testing::command_result reversed = mariadb().run_sql("CREATE DATABASE reversed; USE reversed;\n" +
                                                                  script(reversed_tables, in_cycle, reversed_views));
    EXPECT_FALSE(reversed.ok());
}

}  // namespace
