// Views written from the model and run on real servers: a star select that
// follows its table lists the table's columns in the table's order, and the
// columns of a view keep distinct names when an item's own name goes, which
// both servers require of a view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "hooks/relations/relation_base.h"
#include "hooks/views/select.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "sql_parser_in_tests.h"
#include "views_test_servers.h"

namespace {

using nbx::NBXObject;
using nbx::views::NBXSelect;
using nbx::views::NBXSQLExpression;
using nbx::views::NBXViewOrMView;
using views_servers::mariadb;
using views_servers::postgres;
namespace type = nbx::meta_type;

constexpr std::uint32_t view_columns_server_test_name_prop = 1;
constexpr std::uint32_t view_columns_server_test_parent_table = 57;
constexpr std::uint32_t view_columns_server_test_sql_ddl = 191;
constexpr std::uint32_t system_generated_name = 344;
constexpr std::uint32_t select_is_star = 456;

std::string nameOf(const opf::object* o) { return NBXObject::stringProp(o, view_columns_server_test_name_prop); }

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<opf::object*> childrenOf(const opf::object* o, std::uint32_t child_type) {
    std::vector<opf::object*> out;
    opf::children_by_type(o, out, child_type);
    return out;
}

// Both servers read a name in double quotes as written (MariaDB once told
// to), as the model's texts write names that are no plain identifiers.
struct server_dialect {
    std::string prelude;
    // Lists the columns of a table or view, one a line, in their order.
    std::string columns_query;
};

const server_dialect postgres_dialect{
    "",
    "SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = 'public' AND "
    "table_name = lower('$') ORDER BY ordinal_position;\n"};
const server_dialect mariadb_dialect{
    "SET sql_mode = CONCAT(@@sql_mode, ',ANSI_QUOTES');\n",
    "SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = DATABASE() AND "
    "lower(table_name) = lower('$') ORDER BY ordinal_position;\n"};

std::string columnsQuery(const server_dialect& d, const std::string& table) {
    std::string query = d.columns_query;
    query.replace(query.find('$'), 1, table);
    return query;
}

// The tables as the model holds them, after what an earlier case left goes.
std::string tablesScript(const server_dialect& d, const std::vector<const opf::object*>& tables) {
    std::string out = d.prelude + "DROP VIEW IF EXISTS V;\n";
    for (const opf::object* table : tables) out += "DROP TABLE IF EXISTS " + nameOf(table) + ";\n";
    for (const opf::object* table : tables) {
        out += "CREATE TABLE " + nameOf(table) + " (";
        const std::vector<opf::object*> columns = childrenOf(table, type::column);
        for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? ", " : "") + nameOf(columns[i]) + " INT";
        out += ");\n";
    }
    return out;
}

// The view V as the model holds it: its columns' names when it has columns,
// the items of the core select, and the tables its select-froms read.
std::string viewScript(const opf::object* view, const std::vector<std::string>& column_names) {
    std::string out = "CREATE VIEW V";
    if (!column_names.empty()) {
        out += " (";
        for (std::size_t i = 0; i < column_names.size(); ++i) out += (i ? ", " : "") + ("\"" + column_names[i] + "\"");
        out += ")";
    }
    const opf::object* core = NBXViewOrMView::select(view);
    out += " AS SELECT ";
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(core, items);
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + NBXSQLExpression::sqlDDL(items[i]);
    out += " FROM ";
    const std::vector<opf::object*> froms = childrenOf(core, type::select_from);
    for (std::size_t i = 0; i < froms.size(); ++i) {
        out += (i ? ", " : "") + nameOf(nbx::relations::NBXRelationBase::parentTable(froms[i]));
        if (!NBXObject::boolProp(froms[i], system_generated_name, false)) out += " " + nameOf(froms[i]);
    }
    return out + ";\n";
}

// Table t (a, b) and a view V whose core select became a star select before
// its select-from was given t; then t gains a column c, which is moved to
// the front, and is renamed items. (Lower-case names, which PostgreSQL
// keeps when it reads them in double quotes or without.)
struct star_model {
    star_model() {
        opf::object* f = m.create(type::select_from, core);
        m.commit();
        EXPECT_TRUE(m.set(core, select_is_star, opf::bool_property(true)));
        m.commit();
        EXPECT_TRUE(m.set(f, view_columns_server_test_parent_table, opf::reference_property(t)));
        m.commit();
        opf::object* c = m.create(type::column, t, "c");
        m.commit();
        m.begin();
        EXPECT_TRUE(t->set_child_order(c, 0));
        m.commit();
        EXPECT_TRUE(m.set(t, view_columns_server_test_name_prop, opf::string_property("items")));
        m.commit();
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* t = m.create(type::table, nullptr, "t");
    opf::object* t_a = m.create(type::column, t, "a");
    opf::object* t_b = m.create(type::column, t, "b");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* core = NBXViewOrMView::select(view);
};

template <class Server>
void checkStarView(const Server& server, const server_dialect& d) {
    star_model s;
    ASSERT_TRUE(NBXSelect::starSelect(s.core));
    const std::string script = tablesScript(d, {s.t}) + viewScript(s.view, {});
    const qm_testing::command_result created = server.run_sql(script);
    ASSERT_TRUE(created.ok()) << script << created.errors << created.output;
    const qm_testing::command_result table_columns = server.run_sql(columnsQuery(d, "items"));
    const qm_testing::command_result view_columns = server.run_sql(columnsQuery(d, "V"));
    ASSERT_TRUE(table_columns.ok() && view_columns.ok()) << table_columns.errors << view_columns.errors;
    EXPECT_EQ(lower(table_columns.output), "c\na\nb\n") << script;
    EXPECT_EQ(view_columns.output, table_columns.output) << script;
}

TEST(ViewsOnServers, AStarSelectListsItsTablesColumnsInTheirOrderOnPostgreSQL) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    checkStarView(postgres(), postgres_dialect);
}

TEST(ViewsOnServers, AStarSelectListsItsTablesColumnsInTheirOrderOnMariaDB) {
    REQUIRE_SERVER(mariadb(), "MariaDB");
    checkStarView(mariadb(), mariadb_dialect);
}

// Tables T (A, B) and U (A, C); a view reading T.A and U.A, whose second
// item was named A2 until its name was deleted.
struct two_a_model {
    two_a_model() {
        EXPECT_NE(NBXSelect::addSelectFrom(core, t), nullptr);
        EXPECT_NE(NBXSelect::addSelectFrom(core, u), nullptr);
        opf::object* first = m.create(type::expression_column, core);
        EXPECT_TRUE(m.set(first, view_columns_server_test_sql_ddl, opf::string_property("T.A")));
        second = m.create(type::expression_column, core);
        EXPECT_TRUE(m.set(second, view_columns_server_test_name_prop, opf::string_property("A2")));
        EXPECT_TRUE(m.set(second, view_columns_server_test_sql_ddl, opf::string_property("U.A")));
        m.commit();
        m.begin();
        EXPECT_TRUE(second->delete_property(view_columns_server_test_name_prop));
        m.commit();
    }
    std::vector<std::string> columnNames() const {
        std::vector<std::string> out;
        for (const opf::object* column : childrenOf(view, type::view_column)) out.push_back(nameOf(column));
        return out;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_a = m.create(type::column, t, "A");
    opf::object* t_b = m.create(type::column, t, "B");
    opf::object* u = m.create(type::table, nullptr, "U");
    opf::object* u_a = m.create(type::column, u, "A");
    opf::object* u_c = m.create(type::column, u, "C");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* core = NBXViewOrMView::select(view);
    opf::object* second = nullptr;
};

template <class Server>
void checkDistinctColumnNames(const Server& server, const server_dialect& d) {
    two_a_model v;
    const std::vector<std::string> names = v.columnNames();
    ASSERT_EQ(names.size(), 2u);
    const std::string script = tablesScript(d, {v.t, v.u}) + viewScript(v.view, names);
    const qm_testing::command_result created = server.run_sql(script);
    EXPECT_TRUE(created.ok()) << script << created.errors << created.output;
    // The servers do check: the names the columns would have shown are refused.
    const std::string repeated = tablesScript(d, {v.t, v.u}) + viewScript(v.view, {"A", "A"});
    EXPECT_FALSE(server.run_sql(repeated).ok()) << repeated;
}

TEST(ViewsOnServers, ColumnsOfAViewKeepDistinctNamesOnPostgreSQL) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    checkDistinctColumnNames(postgres(), postgres_dialect);
}

TEST(ViewsOnServers, ColumnsOfAViewKeepDistinctNamesOnMariaDB) {
    REQUIRE_SERVER(mariadb(), "MariaDB");
    checkDistinctColumnNames(mariadb(), mariadb_dialect);
}

}  // namespace
