// Create scripts of the MySQL templates run on a real MariaDB server, and the
// server's catalog read back.

#include <gtest/gtest.h>

#include <string>

#include "mysql_test_server.h"
#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::mariadb_server& mysql_server() { return mysql_test_server(); }

// The newest MySQL kind.
constexpr std::uint32_t mysql_kind = 357;

class MysqlForward : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate UK Constraint Name",
                                   "Generate FK Constraint Name", "Generate Comments", "Generate FK With Alter"})
            m.set_option(option, true);
        m.commit();
    }

    // What the server answers to the script followed by the catalog query,
    // in a database made empty for it.
    std::string run(const std::string& script, const std::string& query) {
        const qm_testing::command_result result = mysql_server().run_sql(
            "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script + "\n" + query);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << script;
        return result.output;
    }

    plugin_test::plugin_model m{mysql_kind, QM_PLUGIN_FOLDER};
};

TEST_F(MysqlForward, TablesWithKeysChecksDefaultsRelationsAndIndexesRunAndReadBack) {
    QM_REQUIRE_SERVER(mysql_server(), "MariaDB");
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* id = m.column(customer, "ID", "INT");
    m.set_bool(id, "Not Null", true);
    m.set_bool(id, "Auto Increment", true);
    opf::object* name = m.column(customer, "NAME", "VARCHAR");
    m.set_int(name, "Datatype Length", 40);
    m.set_bool(name, "Not Null", true);
    m.set_text(name, "Default Expression", "'nobody'");
    m.set_text(name, "Comment", "it's a C:\\path");
    opf::object* check = m.create(type::column_check_constraint, name, "CK_NAME");
    m.set_text(check, "Search Condition", "NAME <> ''");
    m.key(customer, "PK_CUSTOMER", true, {id});
    m.key(customer, "UK_CUSTOMER_NAME", false, {name});
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* order_id = m.column(orders, "ORDER_ID", "BIGINT");
    m.set_bool(order_id, "Not Null", true);
    opf::object* placed = m.column(orders, "PLACED", "DATE");
    m.key(orders, "PK_ORDERS", true, {order_id});
    opf::object* relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
    m.set_int(relation, "Delete Rule", 2);  // Cascade
    opf::object* index = m.create(type::index, orders, "IX_ORDERS_PLACED");
    opf::object* member = m.create(type::index_member, index, "");
    m.set_reference(member, "Column", placed);

    const std::string script = m.evaluate(customer, "Create Script") + m.evaluate(orders, "Create Script");
    EXPECT_EQ(run(script,
                  "SELECT table_name, column_name, column_type, is_nullable, coalesce(column_default, '-'), extra, "
                  "column_comment FROM information_schema.columns WHERE table_schema = 'qm_test' "
                  "ORDER BY table_name, ordinal_position;"),
              "CUSTOMER\tID\tint(11)\tNO\t-\tauto_increment\t\n"
              "CUSTOMER\tNAME\tvarchar(40)\tNO\t'nobody'\t\tit's a C:\\\\path\n"
              "ORDERS\tORDER_ID\tbigint(20)\tNO\t-\t\t\n"
              "ORDERS\tPLACED\tdate\tYES\tNULL\t\t\n"
              "ORDERS\tCUSTOMER_ID\tint(11)\tYES\tNULL\t\t\n")
        << script;
    EXPECT_EQ(run(script,
                  "SELECT table_name, constraint_name, constraint_type FROM information_schema.table_constraints "
                  "WHERE table_schema = 'qm_test' ORDER BY table_name, constraint_name;"),
              // A column's check is a constraint of its table under its own name.
              "CUSTOMER\tCK_NAME\tCHECK\n"
              "CUSTOMER\tPRIMARY\tPRIMARY KEY\n"
              "CUSTOMER\tUK_CUSTOMER_NAME\tUNIQUE\n"
              "ORDERS\tFK_ORDERS_CUSTOMER\tFOREIGN KEY\n"
              "ORDERS\tPRIMARY\tPRIMARY KEY\n");
    EXPECT_EQ(run(script,
                  "SELECT delete_rule, referenced_table_name FROM information_schema.referential_constraints "
                  "WHERE constraint_schema = 'qm_test';"),
              "CASCADE\tCUSTOMER\n");
    EXPECT_EQ(run(script,
                  "SELECT index_name, column_name FROM information_schema.statistics WHERE table_schema = 'qm_test' "
                  "AND index_name = 'IX_ORDERS_PLACED';"),
              "IX_ORDERS_PLACED\tPLACED\n");
}

}  // namespace

namespace {

TEST_F(MysqlForward, QuotesInNamesAndCommentsAndLongNamesStayOneStatement) {
    QM_REQUIRE_SERVER(mysql_server(), "MariaDB");
    m.set_option("Quote Names", true);
    const std::string long_name(64, 'L');
    opf::object* table = m.create(type::table, nullptr, "Odd`Name");
    opf::object* column = m.column(table, long_name, "INT");
    m.set_text(column, "Comment", "it's a C:\\path");
    m.set_text(table, "Comment", "'; DROP TABLE x; --");
    const std::string script = m.evaluate(table, "Create Script");
    EXPECT_EQ(run(script,
                  "SELECT t.table_name, c.column_name, c.column_comment, t.table_comment FROM "
                  "information_schema.tables t JOIN information_schema.columns c USING (table_schema, "
                  "table_name) WHERE t.table_schema = 'qm_test';"),
              // The model gives the name's backquote up for "_"; the
              // templates would double one that reached them.
              "Odd_Name\t" + long_name + "\tit's a C:\\\\path\t'; DROP TABLE x; --\n")
        << script;
}

}  // namespace
