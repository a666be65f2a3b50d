// Expression texts rewritten after renames and schema changes, proven on
// real servers: the view a test writes from the model's texts after the
// change is accepted, while the same view from the texts as they were
// before is refused, so the servers do check the names. A deleted column
// keeps its name in the text, which the servers refuse and the model
// reports as incomplete.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hooks/relations/relation_base.h"
#include "hooks/views/sql_expression.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "sql_parser_in_tests.h"
#include "views_test_servers.h"

namespace {

using nbx::NBXObject;
using nbx::views::NBXSQLExpression;
namespace type = nbx::meta_type;

constexpr std::uint32_t name_prop = 1;
constexpr std::uint32_t schema_prop = 54;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t sql_ddl = 191;

using views_servers::mariadb;
using views_servers::postgres;

// Schemas S1 and S2; table T (C, D) in S1; table U (C, E) in S2. A view
// whose select reads S1.T as A and S2.U under its own name: items A.c,
// d + 1 and U.e, and a WHERE naming columns bare, by alias, by table and by
// schema.
struct view_model {
    view_model() {
        EXPECT_TRUE(m.set(t, schema_prop, opf::reference_property(s1)));
        EXPECT_TRUE(m.set(u, schema_prop, opf::reference_property(s2)));
        EXPECT_TRUE(m.set(from_t, parent_table, opf::reference_property(t)));
        EXPECT_TRUE(m.set(from_u, parent_table, opf::reference_property(u)));
        EXPECT_TRUE(m.set(from_u, 344, opf::bool_property(true)));
        for (const char* item : {"A.c", "d + 1", "U.e"}) items.push_back(text(type::expression_column, item));
        where = text(type::where, "A.c = U.c AND d > 0 AND S2.U.e < 100 AND e IS NOT NULL");
        m.commit();
    }
    opf::object* text(std::uint32_t kind, const std::string& sql) {
        opf::object* e = m.create(kind, select);
        EXPECT_TRUE(m.set(e, sql_ddl, opf::string_property(sql)));
        return e;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const opf::object* e : items) out.push_back(NBXSQLExpression::sqlDDL(e));
        out.push_back(NBXSQLExpression::sqlDDL(where));
        return out;
    }
    static std::string qualified(const opf::object* table) {
        std::string owner;
        const std::string name = NBXObject::stringProp(table, name_prop);
        return NBXObject::dbOwner(table, owner) ? owner + "." + name : name;
    }
    // The tables as the model holds them now, then a view written from `sql`
    // (the item texts, then the WHERE text).
    std::string script(const std::vector<std::string>& sql) const {
        std::string out;
        for (const opf::object* table : {t, u}) {
            out += "CREATE TABLE " + qualified(table) + " (";
            std::vector<opf::object*> columns;
            opf::children_by_type(table, columns, type::column);
            for (std::size_t i = 0; i < columns.size(); ++i)
                out += (i ? ", " : "") + NBXObject::stringProp(columns[i], name_prop) + " INT";
            out += ");\n";
        }
        out += "CREATE VIEW V AS SELECT ";
        for (std::size_t i = 0; i + 1 < sql.size(); ++i) out += (i ? ", " : "") + sql[i] + " AS X" + std::to_string(i);
        out += " FROM ";
        // A generated select-from name is no alias: the table is named as it is.
        for (const opf::object* from : {from_t, from_u}) {
            out += (from == from_t ? "" : ", ") + qualified(nbx::relations::NBXRelationBase::parentTable(from));
            if (!NBXObject::boolProp(from, 344, false)) out += " " + NBXObject::stringProp(from, name_prop);
        }
        out += " WHERE " + sql.back() + ";\n";
        return out;
    }
    bool apply(const std::function<bool(view_model&)>& change) {
        const bool done = change(*this);
        m.commit();
        return done;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* s1 = m.create(type::schema, nullptr, "S1");
    opf::object* s2 = m.create(type::schema, nullptr, "S2");
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_c = m.create(type::column, t, "C");
    opf::object* t_d = m.create(type::column, t, "D");
    opf::object* u = m.create(type::table, nullptr, "U");
    opf::object* u_c = m.create(type::column, u, "C");
    opf::object* u_e = m.create(type::column, u, "E");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* select = m.create(type::select, view);
    opf::object* from_t = m.create(type::select_from, select, "A");
    opf::object* from_u = m.create(type::select_from, select, "U");
    std::vector<opf::object*> items;
    opf::object* where = nullptr;
};

struct change_case {
    const char* what;
    std::function<bool(view_model&)> change;
};

std::vector<change_case> changes() {
    const auto rename = [](opf::object* view_model::*member, const char* name) {
        return [member, name](view_model& v) { return v.m.set(v.*member, name_prop, opf::string_property(name)); };
    };
    return {
        {"column C of T renamed", rename(&view_model::t_c, "CODE")},
        {"column D of T renamed", rename(&view_model::t_d, "DUE")},
        {"column E of U renamed", rename(&view_model::u_e, "EXTRA")},
        {"table U renamed", rename(&view_model::u, "U2")},
        {"table T renamed", rename(&view_model::t, "T2")},
        {"alias A renamed", rename(&view_model::from_t, "B")},
        {"schema S2 renamed", rename(&view_model::s2, "SALES")},
        {"U moved to schema S1",
         [](view_model& v) { return v.m.set(v.u, schema_prop, opf::reference_property(v.s1)); }},
    };
}

const char* const postgres_reset =
    "DROP VIEW IF EXISTS V;\n"
    "DROP SCHEMA IF EXISTS S1, S2, SALES CASCADE; CREATE SCHEMA S1; CREATE SCHEMA S2; CREATE SCHEMA SALES;\n";
const char* const mariadb_reset =
    "DROP DATABASE IF EXISTS S1; DROP DATABASE IF EXISTS S2; DROP DATABASE IF EXISTS SALES;\n"
    "DROP DATABASE IF EXISTS WORK; CREATE DATABASE S1; CREATE DATABASE S2; CREATE DATABASE SALES;\n"
    "CREATE DATABASE WORK; USE WORK;\n";

template <class Server>
void checkEveryChange(const Server& server, const char* reset) {
    {
        view_model v;
        const qm_testing::command_result before = server.run_sql(reset + v.script(v.texts()));
        ASSERT_TRUE(before.ok()) << v.script(v.texts()) << before.errors << before.output;
    }
    for (const change_case& c : changes()) {
        view_model v;
        const std::vector<std::string> stale = v.texts();
        ASSERT_TRUE(v.apply(c.change)) << c.what;
        const std::string rewritten = v.script(v.texts());
        const qm_testing::command_result accepted = server.run_sql(reset + rewritten);
        EXPECT_TRUE(accepted.ok()) << c.what << "\n" << rewritten << accepted.errors << accepted.output;
        // Texts that name T only through its alias read the same after T's rename.
        if (stale == v.texts()) continue;
        const qm_testing::command_result refused = server.run_sql(reset + v.script(stale));
        EXPECT_FALSE(refused.ok()) << c.what << ": the texts from before the change were accepted";
    }
}

TEST(RewrittenTextsOnServers, PostgreSQLAcceptsTheViewAfterEveryChange) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    checkEveryChange(postgres(), postgres_reset);
}

TEST(RewrittenTextsOnServers, MariaDBAcceptsTheViewAfterEveryChange) {
    REQUIRE_SERVER(mariadb(), "MariaDB");
    checkEveryChange(mariadb(), mariadb_reset);
}

TEST(RewrittenTextsOnServers, ADeletedColumnStaysInTheTextWhichTheModelReportsAndTheServerRefuses) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    view_model v;
    ASSERT_TRUE(v.apply([](view_model& m) { return opf::framework::instance().delete_object(m.t_d); }));
    EXPECT_EQ(NBXSQLExpression::sqlDDL(v.items[1]), "d + 1");
    std::string message;
    EXPECT_FALSE(NBXSQLExpression::checkReferencesResolve(v.where, &message));
    EXPECT_NE(message.find("refers to d"), std::string::npos) << message;
    EXPECT_FALSE(postgres().run_sql(std::string(postgres_reset) + v.script(v.texts())).ok());
}

}  // namespace
