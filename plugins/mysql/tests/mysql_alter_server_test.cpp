// Alter scripts of the MySQL templates on a real MariaDB server: the database
// made from the first model holds rows, the templates of each change run on
// it, the catalog shows the changed model and the rows stay.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mysql_first_model.h"
#include "mysql_test_server.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "opf/delta.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/object_utils.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::mariadb_server& mysql_alter_server() { return mysql_test_server(); }

using mysql_model = plugin_test::plugin_model;
using mysql_first = mysql_first_model;

struct mysql_alter_case {
    const char* what;
    // Makes the change in the span and answers the scripts that carry it out.
    std::function<std::string(mysql_model&, mysql_first&)> change;
    const char* query;
    const char* expected;
};

const std::vector<mysql_alter_case> mysql_alter_cases = {
    {"rename a table",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.customer, "Name", "CLIENT");
         m.end_span();
         return m.alter_of(f.customer);
     },
     "SELECT count(*) FROM CLIENT;", "3\n"},
    {"rename a column",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.city, "Name", "TOWN");
         m.end_span();
         return m.alter_of(f.city);
     },
     "SELECT group_concat(TOWN ORDER BY ID) FROM CUSTOMER;", "Ely,Ely,Ely\n"},
    {"lengthen a column",
     [](mysql_model& m, mysql_first& f) {
         m.set_int(f.name, "Datatype Length", 80);
         m.end_span();
         return m.alter_of(f.name);
     },
     "SELECT column_type, (SELECT count(*) FROM CUSTOMER) FROM information_schema.columns WHERE table_schema = "
     "'qm_test' AND column_name = 'NAME';",
     "varchar(80)\t3\n"},
    {"change a datatype",
     [](mysql_model& m, mysql_first& f) {
         m.set_type(f.city, "TEXT");
         m.end_span();
         return m.alter_of(f.city);
     },
     "SELECT data_type, (SELECT count(*) FROM CUSTOMER WHERE CITY = 'Ely') FROM information_schema.columns WHERE "
     "table_schema = 'qm_test' AND column_name = 'CITY';",
     "text\t3\n"},
    {"make a column NOT NULL",
     [](mysql_model& m, mysql_first& f) {
         m.set_bool(f.name, "Not Null", true);
         m.end_span();
         return m.alter_of(f.name);
     },
     "SELECT is_nullable FROM information_schema.columns WHERE table_schema = 'qm_test' AND column_name = 'NAME';",
     "NO\n"},
    {"let a column be NULL",
     [](mysql_model& m, mysql_first& f) {
         m.set_bool(f.city, "Not Null", false);
         m.end_span();
         return m.alter_of(f.city) + "INSERT INTO CUSTOMER (ID, NAME, CITY) VALUES (4, 'Di', NULL);\n";
     },
     "SELECT count(*) FROM CUSTOMER;", "4\n"},
    {"change a default",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.city, "Default Expression", "'York'");
         m.end_span();
         return m.alter_of(f.city) + "INSERT INTO CUSTOMER (ID, NAME) VALUES (4, 'Di');\n";
     },
     "SELECT group_concat(CITY ORDER BY ID) FROM CUSTOMER;", "Ely,Ely,Ely,York\n"},
    {"drop a default",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.city, "Default Expression", "");
         m.end_span();
         return m.alter_of(f.city);
     },
     "SELECT column_type, is_nullable, coalesce(column_default, '-') FROM information_schema.columns WHERE "
     "table_schema = 'qm_test' AND column_name = 'CITY';",
     "varchar(20)\tNO\t-\n"},
    {"add a column after another",
     [](mysql_model& m, mysql_first& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "VARCHAR");
         m.set_int(phone, "Datatype Length", 30);
         EXPECT_TRUE(f.customer->set_child_order(phone, 1));
         m.end_span();
         return m.create_of(phone);
     },
     "SELECT group_concat(column_name ORDER BY ordinal_position) FROM information_schema.columns WHERE "
     "table_schema = 'qm_test' AND table_name = 'CUSTOMER';",
     "ID,PHONE,NAME,CITY\n"},
    {"add a first column",
     [](mysql_model& m, mysql_first& f) {
         opf::object* code = m.column(f.customer, "CODE", "INT");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
         m.end_span();
         return m.create_of(code);
     },
     "SELECT group_concat(column_name ORDER BY ordinal_position) FROM information_schema.columns WHERE "
     "table_schema = 'qm_test' AND table_name = 'CUSTOMER';",
     "CODE,ID,NAME,CITY\n"},
    {"drop a column", [](mysql_model& m, mysql_first& f) { return m.drop_of(f.city); },
     "SELECT count(*), (SELECT count(*) FROM CUSTOMER) FROM information_schema.columns WHERE table_schema = "
     "'qm_test' AND table_name = 'CUSTOMER';",
     "2\t3\n"},
    {"add a unique key",
     [](mysql_model& m, mysql_first& f) {
         opf::object* key = m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed});
         m.end_span();
         return m.create_of(key);
     },
     "SELECT constraint_type FROM information_schema.table_constraints WHERE constraint_name = "
     "'UK_ORDERS_PLACED';",
     "UNIQUE\n"},
    {"drop a unique key", [](mysql_model& m, mysql_first& f) { return m.drop_of(f.uk); },
     "SELECT count(*) FROM information_schema.table_constraints WHERE constraint_name = 'UK_CUSTOMER_NAME';", "0\n"},
    {"rename a unique key",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.uk, "Name", "UK_NAME");
         m.end_span();
         return m.alter_of(f.uk);
     },
     "SELECT constraint_name FROM information_schema.table_constraints WHERE table_name = 'CUSTOMER' AND "
     "constraint_type = 'UNIQUE';",
     "UK_NAME\n"},
    {"change a unique key's columns",
     [](mysql_model& m, mysql_first& f) {
         m.add_reference(f.uk, "Columns", f.city);
         m.end_span();
         return m.alter_of(f.uk);
     },
     "SELECT group_concat(column_name ORDER BY seq_in_index) FROM information_schema.statistics WHERE index_name = "
     "'UK_CUSTOMER_NAME';",
     "NAME,CITY\n"},
    {"change a relation's update rule",
     [](mysql_model& m, mysql_first& f) {
         m.set_int(f.relation, "Update Rule", 2);
         m.end_span();
         return m.alter_of(f.relation) + "UPDATE CUSTOMER SET ID = 7 WHERE ID = 1;\n";
     },
     "SELECT update_rule, (SELECT count(*) FROM ORDERS WHERE CUSTOMER_ID = 7) FROM "
     "information_schema.referential_constraints;",
     "CASCADE\t1\n"},
    {"add an index",
     [](mysql_model& m, mysql_first& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
         m.end_span();
         return m.create_of(index);
     },
     "SELECT column_name FROM information_schema.statistics WHERE index_name = 'IX_CITY';", "CITY\n"},
    {"drop an index", [](mysql_model& m, mysql_first& f) { return m.drop_of(f.index); },
     "SELECT count(*) FROM information_schema.statistics WHERE index_name = 'IX_PLACED';", "0\n"},
    {"rename an index",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.index, "Name", "IX_ORDERS_PLACED");
         m.end_span();
         return m.alter_of(f.index);
     },
     "SELECT index_name FROM information_schema.statistics WHERE column_name = 'PLACED';", "IX_ORDERS_PLACED\n"},
    {"make an index unique",
     [](mysql_model& m, mysql_first& f) {
         m.set_bool(f.index, "Unique", true);
         m.end_span();
         return m.alter_of(f.index);
     },
     "SELECT non_unique FROM information_schema.statistics WHERE index_name = 'IX_PLACED';", "0\n"},
    {"change a relation's delete rule",
     [](mysql_model& m, mysql_first& f) {
         m.set_int(f.relation, "Delete Rule", 2);
         m.end_span();
         return m.alter_of(f.relation) + "DELETE FROM CUSTOMER WHERE ID = 1;\n";
     },
     "SELECT count(*) FROM ORDERS;", "1\n"},
    {"rename a relation",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.relation, "Name", "FK_ORDER_PLACED_BY");
         m.end_span();
         return m.alter_of(f.relation);
     },
     "SELECT constraint_name FROM information_schema.referential_constraints;", "FK_ORDER_PLACED_BY\n"},
    {"drop a relation", [](mysql_model& m, mysql_first& f) { return m.drop_of(f.relation); },
     "SELECT count(*) FROM information_schema.referential_constraints;", "0\n"},
    {"add a check",
     [](mysql_model& m, mysql_first& f) {
         opf::object* check = m.create(type::column_check_constraint, f.order_id, "CK_ORDER");
         m.set_text(check, "Search Condition", "ORDER_ID > 0");
         m.end_span();
         return m.create_of(check) + "SELECT 'checked';\n";
     },
     "SELECT check_clause FROM information_schema.check_constraints WHERE table_name = 'ORDERS';",
     "checked\n`ORDER_ID` > 0\n"},
    {"change a check's condition",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.check, "Search Condition", "length(NAME) > 1");
         m.end_span();
         return m.alter_of(f.check);
     },
     "SELECT check_clause FROM information_schema.check_constraints WHERE table_name = 'CUSTOMER';",
     "octet_length(`NAME`) > 1\n"},
    {"drop a check", [](mysql_model& m, mysql_first& f) { return m.drop_of(f.check); },
     "SELECT count(*) FROM information_schema.check_constraints WHERE constraint_schema = 'qm_test';", "0\n"},
    {"comment a table and a column",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.customer, "Comment", "who 'buys' \\ pays");
         m.set_text(f.city, "Comment", "where");
         m.end_span();
         return m.alter_of(f.customer) + m.alter_of(f.city);
     },
     "SELECT table_comment, (SELECT column_comment FROM information_schema.columns WHERE column_name = 'CITY') FROM "
     "information_schema.tables WHERE table_name = 'CUSTOMER';",
     "who 'buys' \\\\ pays\twhere\n"},
    {"rename and retype a column at once",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "DATETIME");
         m.end_span();
         return m.alter_of(f.placed);
     },
     "SELECT data_type, (SELECT count(PLACED_AT) FROM ORDERS) FROM information_schema.columns WHERE column_name = "
     "'PLACED_AT';",
     "datetime\t1\n"},
    {"change a table option",
     [](mysql_model& m, mysql_first& f) {
         m.set_text(f.customer, "Row Format", "DYNAMIC");
         m.end_span();
         return m.alter_of(f.customer);
     },
     "SELECT row_format, table_rows >= 0 FROM information_schema.tables WHERE table_name = 'CUSTOMER';",
     "Dynamic\t1\n"},
    {"rebuild a table, keeping its rows",
     [](mysql_model& m, mysql_first& f) {
         opf::object* code = m.column(f.customer, "CODE", "VARCHAR");
         m.set_int(code, "Datatype Length", 5);
         m.set_bool(code, "Not Null", true);
         m.set_text(code, "Insert Value For Column", "'C'");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
         m.end_span();
         opf::delta_detail* table = m.change_of(f.customer->id());
         // The relation to the rebuilt table goes first and comes back last.
         return m.evaluate(f.relation, "Drop Script") + m.evaluate_change(table, "Rename To Temporary Script") +
                m.evaluate(f.customer, "Create Script") + m.evaluate_change(table, "Insert Data Script") +
                m.evaluate_change(table, "Drop Temporary Script") + m.evaluate(f.relation, "Create Script");
     },
     "SELECT group_concat(NAME ORDER BY ID), count(*), (SELECT count(*) FROM "
     "information_schema.referential_constraints), (SELECT count(*) FROM information_schema.tables WHERE table_name "
     "LIKE 'QM_TEMP%') FROM CUSTOMER;",
     "Ann,Bo,Cy\t3\t1\t0\n"},
    {"add a relation and the column it brings",
     [](mysql_model& m, mysql_first& f) {
         opf::object* relation = m.relation(f.customer, f.orders, "FK_CUSTOMER_LAST_ORDER");
         m.set_int(relation, "Delete Rule", 1);  // Set Null
         m.end_span();
         std::string script;
         std::vector<opf::object*> columns;
         opf::children_by_type(f.customer, columns, type::column);
         for (opf::object* column : columns)
             if (m.change_of(column->id()) != nullptr) script += m.create_of(column);
         return script + m.create_of(relation);
     },
     "SELECT constraint_name, delete_rule, (SELECT count(*) FROM CUSTOMER) FROM "
     "information_schema.referential_constraints WHERE table_name = 'CUSTOMER';",
     "FK_CUSTOMER_LAST_ORDER\tSET NULL\t3\n"},
    {"add a view",
     [](mysql_model& m, mysql_first& f) {
         opf::object* view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
         m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
         m.set_option("Create Views", true);
         m.end_span();
         (void)f;
         return m.create_of(view);
     },
     "SELECT group_concat(NAME ORDER BY ID) FROM CUSTOMER_NAMES;", "Ann,Bo,Cy\n"},
    {"drop a view",
     [](mysql_model& m, mysql_first& f) {
         opf::object* view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
         m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
         m.set_option("Create Views", true);
         m.end_span();
         const std::string created = m.evaluate(view, "Create Script");
         m.begin_span();
         (void)f;
         return created + m.drop_of(view);
     },
     "SELECT count(*), (SELECT count(*) FROM CUSTOMER) FROM information_schema.views WHERE table_schema = "
     "'qm_test';",
     "0\t3\n"},
    {"move a column, rebuilding its table",
     [](mysql_model& m, mysql_first& f) {
         EXPECT_TRUE(f.customer->set_child_order(f.city, 0));
         m.end_span();
         opf::delta_detail* table = m.change_of(f.customer->id());
         return m.evaluate(f.relation, "Drop Script") + m.evaluate_change(table, "Rename To Temporary Script") +
                m.evaluate(f.customer, "Create Script") + m.evaluate_change(table, "Insert Data Script") +
                m.evaluate_change(table, "Drop Temporary Script") + m.evaluate(f.relation, "Create Script");
     },
     "SELECT group_concat(column_name ORDER BY ordinal_position), (SELECT group_concat(NAME ORDER BY ID) FROM "
     "CUSTOMER) FROM information_schema.columns WHERE table_schema = 'qm_test' AND table_name = 'CUSTOMER';",
     "CITY,ID,NAME\tAnn,Bo,Cy\n"},
};

class MysqlAlter : public ::testing::TestWithParam<mysql_alter_case> {};

TEST_P(MysqlAlter, TheChangeRunsAndTheRowsStay) {
    QM_REQUIRE_SERVER(mysql_alter_server(), "MariaDB");
    const mysql_alter_case& c = GetParam();
    mysql_model m(357, QM_PLUGIN_FOLDER);
    mysql_first first(m);
    m.begin_span();
    const std::string alter = c.change(m, first);
    EXPECT_NE(alter, "") << c.what;
    const qm_testing::command_result result = mysql_alter_server().run_sql(
        "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + first.script + alter + "\n" + c.query);
    EXPECT_EQ(result.exit_code, 0) << c.what << "\n" << result.errors << "\n" << first.script << alter;
    EXPECT_EQ(result.output, c.expected) << c.what << "\n" << alter;
}

INSTANTIATE_TEST_SUITE_P(Changes, MysqlAlter, ::testing::ValuesIn(mysql_alter_cases));

// A check without a name of its own ("Generate Name" off, as a reading of a
// check written in its column's line gives) is written in its column's line,
// where the server keeps it at the column under the column's name; each
// change of it, or of its column, keeps it there, and a named check stays a
// constraint of the table. The steps run one after the other on the same
// database, its rows kept.
struct line_check_step {
    const char* what;
    std::function<std::string(mysql_model&, opf::object*&, opf::object* amount, opf::object* id)> change;
    const char* checks;  // name, level and condition of each check, by name
};

TEST(MysqlAlterLineCheck, ACheckWithoutANameOfItsOwnStaysInItsColumnsLine) {
    QM_REQUIRE_SERVER(mysql_alter_server(), "MariaDB");
    mysql_model m(357, QM_PLUGIN_FOLDER);
    for (const char* option : {"Create Tables", "Generate PK", "Generate PK Constraint Name"}) m.set_option(option, true);
    m.set_option("Generate Headers", false);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* id = m.column(table, "ID", "INT");
    m.set_bool(id, "Not Null", true);
    opf::object* amount = m.column(table, "AMOUNT", "INT");
    opf::object* named = m.create(type::column_check_constraint, id, "CK_ID");
    m.set_text(named, "Search Condition", "ID > 0");
    opf::object* check = m.create(type::column_check_constraint, amount, "AMOUNT");
    m.set_text(check, "Search Condition", "AMOUNT >= 0");
    m.set_bool(check, "Generate Name", false);
    m.commit();
    std::string script = m.evaluate(table, "Create Script") + "INSERT INTO T (ID, AMOUNT) VALUES (1, 5);\n";
    const char* const query =
        "SELECT constraint_name, level, check_clause FROM information_schema.check_constraints "
        "WHERE constraint_schema = 'qm_test' ORDER BY constraint_name;\nSELECT count(*) FROM T;\n";
    const line_check_step steps[] = {
        {"the create script", [](mysql_model&, opf::object*&, opf::object*, opf::object*) { return std::string(); },
         "AMOUNT\tColumn\t`AMOUNT` >= 0\nCK_ID\tTable\t`ID` > 0\n"},
        {"its condition changed",
         [](mysql_model& m, opf::object*& c, opf::object*, opf::object*) {
             m.set_text(c, "Search Condition", "AMOUNT >= 1");
             m.end_span();
             return m.alter_of(c);
         },
         "AMOUNT\tColumn\t`AMOUNT` >= 1\nCK_ID\tTable\t`ID` > 0\n"},
        {"its column's datatype changed",
         [](mysql_model& m, opf::object*&, opf::object* a, opf::object*) {
             m.set_type(a, "BIGINT");
             m.end_span();
             return m.alter_of(a);
         },
         "AMOUNT\tColumn\t`AMOUNT` >= 1\nCK_ID\tTable\t`ID` > 0\n"},
        {"given a name",
         [](mysql_model& m, opf::object*& c, opf::object*, opf::object*) {
             m.set_text(c, "Name", "CK_AMOUNT");
             m.set_bool(c, "Generate Name", true);
             m.end_span();
             return m.alter_of(c);
         },
         "CK_AMOUNT\tTable\t`AMOUNT` >= 1\nCK_ID\tTable\t`ID` > 0\n"},
        {"its name taken off again",
         [](mysql_model& m, opf::object*& c, opf::object*, opf::object*) {
             m.set_text(c, "Name", "AMOUNT");
             m.set_bool(c, "Generate Name", false);
             m.end_span();
             return m.alter_of(c);
         },
         "AMOUNT\tColumn\t`AMOUNT` >= 1\nCK_ID\tTable\t`ID` > 0\n"},
        {"dropped",
         [](mysql_model& m, opf::object*& c, opf::object*, opf::object*) {
             const std::string drop = m.drop_of(c);
             c = nullptr;
             return drop;
         },
         "CK_ID\tTable\t`ID` > 0\n"},
        {"a new one of a column with a named check",
         [](mysql_model& m, opf::object*& c, opf::object*, opf::object* i) {
             c = m.create(type::column_check_constraint, i, "ID");
             m.set_text(c, "Search Condition", "ID < 1000");
             m.set_bool(c, "Generate Name", false);
             m.end_span();
             return m.create_of(c);
         },
         "CK_ID\tTable\t`ID` > 0\nID\tColumn\t`ID` < 1000\n"},
    };
    for (const line_check_step& step : steps) {
        m.begin_span();
        const std::string alter = step.change(m, check, amount, id);
        m.commit();
        script += alter + "\n";
        const qm_testing::command_result result = mysql_alter_server().run_sql(
            "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script + query);
        EXPECT_EQ(result.exit_code, 0) << step.what << "\n" << result.errors << "\n" << script;
        EXPECT_EQ(result.output, std::string(step.checks) + "1\n") << step.what << "\n" << script;
    }
}

}  // namespace

namespace {

// Each step's change is made in a span of its own, its script added to what
// made the database before; the whole runs on an empty database, which then
// holds the checks (name, level and condition, by name) the step names.
struct catalog_step {
    const char* what;
    std::function<std::string()> change;
    const char* checks;
};

void expect_checks_after_each(mysql_model& m, std::string script, const std::vector<catalog_step>& steps) {
    const char* const query =
        "SELECT constraint_name, level, check_clause FROM information_schema.check_constraints "
        "WHERE constraint_schema = 'qm_test' ORDER BY constraint_name;\nSELECT count(*) FROM T;\n";
    for (const catalog_step& step : steps) {
        m.begin_span();
        const std::string alter = step.change();
        m.commit();
        script += alter + "\n";
        const qm_testing::command_result result = mysql_alter_server().run_sql(
            "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script + query);
        EXPECT_EQ(result.exit_code, 0) << step.what << "\n" << result.errors << "\n" << script;
        EXPECT_EQ(result.output, std::string(step.checks) + "1\n") << step.what << "\n" << script;
    }
}

// A table T (ID, AMOUNT) whose create script has run, with a row in it.
struct line_check_table {
    explicit line_check_table(mysql_model& m) : m(m) {
        for (const char* option : {"Create Tables", "Generate PK", "Generate PK Constraint Name"}) m.set_option(option, true);
        m.set_option("Generate Headers", false);
        table = m.create(type::table, nullptr, "T");
        id = m.column(table, "ID", "INT");
        m.set_bool(id, "Not Null", true);
        amount = m.column(table, "AMOUNT", "INT");
    }
    opf::object* check(opf::object* column, const std::string& name, const std::string& condition) {
        opf::object* c = m.create(type::column_check_constraint, column, name);
        m.set_text(c, "Search Condition", condition);
        return c;
    }
    // A check of the column under the name the model gives the n-th one of
    // its kind: one without a name of its own.
    opf::object* default_named_check(opf::object* column, int n, const std::string& condition) {
        opf::object* c = check(column, "CK", condition);
        std::string base;
        EXPECT_TRUE(nbx::NBXNamingOptions::NBXNamingOptionsUtil::generateBaseName(c, base));
        m.set_text(c, "Name", base + "_" + std::to_string(n));
        return c;
    }
    std::string create_script() { return m.evaluate(table, "Create Script") + "INSERT INTO T (ID, AMOUNT) VALUES (1, 5);\n"; }

    mysql_model& m;
    opf::object* table = nullptr;
    opf::object* id = nullptr;
    opf::object* amount = nullptr;
};

bool reads_generate_name(const opf::object* o) {
    const auto value = o->get_property(117);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    EXPECT_NE(flag, nullptr) << opf::object_name(o) << " reads no Generate Name";
    return flag != nullptr && flag->value();
}

}  // namespace

// A check the model named (its "Generate Name" following its name reads
// off) and one whose "Generate Name" the user turned off, under a name that
// is not its column's, are both in their columns' lines, and each drop takes
// them out of the line again.
TEST(MysqlAlterLineCheck, ACheckWithoutANameOfItsOwnIsDroppedFromItsLineWhateverItsName) {
    QM_REQUIRE_SERVER(mysql_alter_server(), "MariaDB");
    mysql_model m(357, QM_PLUGIN_FOLDER);
    line_check_table t(m);
    opf::object* named_by_model = t.default_named_check(t.amount, 1, "AMOUNT > 0");
    opf::object* turned_off = t.check(t.id, "CK_POSITIVE_ID", "ID > 0");
    m.set_bool(turned_off, "Generate Name", false);
    m.commit();
    EXPECT_FALSE(reads_generate_name(named_by_model));
    expect_checks_after_each(m, t.create_script(),
                             {
                                 {"the create script", [] { return std::string(); },
                                  "AMOUNT\tColumn\t`AMOUNT` > 0\nID\tColumn\t`ID` > 0\n"},
                                 {"the one the model named dropped", [&] { return m.drop_of(named_by_model); },
                                  "ID\tColumn\t`ID` > 0\n"},
                                 {"the one turned off dropped", [&] { return m.drop_of(turned_off); }, ""},
                             });
}

// A check from the model's column check template with its default name
// reads "Generate Name" off; renamed, it reads it on. The rename is a change
// of it as undo, redo and the alter script see it: the check leaves its
// column's line for a constraint of the table under its new name, and back.
TEST(MysqlAlterLineCheck, RenamingADefaultNamedCheckIsAChangeOfItsGenerateName) {
    QM_REQUIRE_SERVER(mysql_alter_server(), "MariaDB");
    mysql_model m(357, QM_PLUGIN_FOLDER);
    line_check_table t(m);
    opf::object* check_template = nbx::NBXModel::defaultDomain(&m.model(), type::column_check_constraint_template);
    ASSERT_NE(check_template, nullptr);
    opf::object* check = t.check(t.amount, "CK_TEMP", "AMOUNT >= 0");
    ASSERT_TRUE(check->add_inherits_from(check_template));
    std::string base;
    ASSERT_TRUE(nbx::NBXNamingOptions::NBXNamingOptionsUtil::generateBaseName(check, base));
    const std::string default_name = base + "_7";
    m.set_text(check, "Name", default_name);
    m.commit();
    ASSERT_FALSE(reads_generate_name(check)) << default_name;

    m.begin_span();
    m.set_text(check, "Name", "CK_AMOUNT");
    m.end_span();
    m.commit();
    EXPECT_TRUE(reads_generate_name(check));
    const auto* change = dynamic_cast<const opf::detail_modified*>(m.change_of(check->id()));
    ASSERT_NE(change, nullptr);
    const std::vector<std::uint32_t> changed = change->changed_properties();
    EXPECT_NE(std::find(changed.begin(), changed.end(), 117u), changed.end()) << "Generate Name is no change";
    m.model().undo();
    EXPECT_EQ(opf::object_name(check), default_name);
    EXPECT_FALSE(reads_generate_name(check));
    m.model().redo();
    EXPECT_TRUE(reads_generate_name(check));
    m.model().undo();
    m.commit();

    expect_checks_after_each(m, t.create_script(),
                             {
                                 {"the create script", [] { return std::string(); }, "AMOUNT\tColumn\t`AMOUNT` >= 0\n"},
                                 {"renamed",
                                  [&] {
                                      m.set_text(check, "Name", "CK_AMOUNT");
                                      m.end_span();
                                      return m.alter_of(check);
                                  },
                                  "CK_AMOUNT\tTable\t`AMOUNT` >= 0\n"},
                                 {"given its default name again",
                                  [&] {
                                      m.set_text(check, "Name", default_name);
                                      m.end_span();
                                      return m.alter_of(check);
                                  },
                                  "AMOUNT\tColumn\t`AMOUNT` >= 0\n"},
                                 {"renamed and dropped",
                                  [&] {
                                      m.set_text(check, "Name", "CK_GONE");
                                      return m.drop_of(check);
                                  },
                                  ""},
                             });
}

// A column's line holds one check: a further check without a name of its
// own is a constraint of the table under its name, which the script notes.
// Each can be dropped; when the line's check goes the next one takes the
// line, and one that takes the line makes the check it held a constraint of
// the table.
TEST(MysqlAlterLineCheck, AColumnsSecondUnnamedCheckIsAConstraintOfTheTableUnderItsName) {
    QM_REQUIRE_SERVER(mysql_alter_server(), "MariaDB");
    mysql_model m(357, QM_PLUGIN_FOLDER);
    line_check_table t(m);
    opf::object* first = t.default_named_check(t.amount, 1, "AMOUNT >= 0");
    opf::object* second = t.check(t.amount, "CK_HIGH", "AMOUNT < 100");
    m.set_bool(second, "Generate Name", false);
    m.commit();
    const std::string create = t.create_script();
    EXPECT_NE(create.find("-- The check CK_HIGH of the column AMOUNT is written as a constraint of the table"),
              std::string::npos)
        << create;
    opf::object* third = nullptr;
    opf::object* put_first = nullptr;
    expect_checks_after_each(
        m, create,
        {
            {"the create script", [] { return std::string(); },
             "AMOUNT\tColumn\t`AMOUNT` >= 0\nCK_HIGH\tTable\t`AMOUNT` < 100\n"},
            {"the second dropped", [&] { return m.drop_of(second); }, "AMOUNT\tColumn\t`AMOUNT` >= 0\n"},
            {"another second made",
             [&] {
                 third = t.check(t.amount, "CK_TOP", "AMOUNT < 1000");
                 m.set_bool(third, "Generate Name", false);
                 m.end_span();
                 return m.create_of(third);
             },
             "AMOUNT\tColumn\t`AMOUNT` >= 0\nCK_TOP\tTable\t`AMOUNT` < 1000\n"},
            {"its condition changed",
             [&] {
                 m.set_text(third, "Search Condition", "AMOUNT < 500");
                 m.end_span();
                 return m.alter_of(third);
             },
             "AMOUNT\tColumn\t`AMOUNT` >= 0\nCK_TOP\tTable\t`AMOUNT` < 500\n"},
            {"the line's check dropped", [&] { return m.drop_of(first); }, "AMOUNT\tColumn\t`AMOUNT` < 500\n"},
            {"a named check put first",
             [&] {
                 put_first = t.check(t.amount, "CK_FIRST", "AMOUNT <> 7");
                 m.set_bool(put_first, "Generate Name", true);
                 EXPECT_TRUE(t.amount->set_child_order(put_first, 0));
                 m.end_span();
                 return m.create_of(put_first);
             },
             "AMOUNT\tColumn\t`AMOUNT` < 500\nCK_FIRST\tTable\t`AMOUNT` <> 7\n"},
            {"its name taken off: it takes the line",
             [&] {
                 m.set_bool(put_first, "Generate Name", false);
                 m.end_span();
                 return m.alter_of(put_first);
             },
             "AMOUNT\tColumn\t`AMOUNT` <> 7\nCK_TOP\tTable\t`AMOUNT` < 500\n"},
        });
}
