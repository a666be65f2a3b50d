// Alter scripts of the Oracle templates over the thirty kinds of model change
// the server-backed families run, and the changes Oracle treats its own way
// (tablespaces and sequences renamed in place, triggers renamed without an
// owner, changes with no safe form only noted). No Oracle server runs here:
// each script is its reviewed text, and has the dialect's form.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "oracle_first_model.h"
#include "oracle_script_checks.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

using oracle_model = plugin_test::plugin_model;
using oracle_first = oracle_first_model;

struct oracle_alter_case {
    const char* what;
    // Makes the change in the span and answers the scripts that carry it out.
    std::function<std::string(oracle_model&, oracle_first&)> change;
    const char* expected;
};

// Ends the span and answers the Alter Script of the object's change.
std::string oracle_altered(oracle_model& m, opf::object* o) {
    m.end_span();
    return m.alter_of(o);
}

const std::vector<oracle_alter_case> oracle_alter_cases = {
    {"rename a table",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.customer, "Name", "CLIENT");
         return oracle_altered(m, f.customer);
     },
     "ALTER TABLE CUSTOMER RENAME TO CLIENT;\r\n"},
    {"rename a column",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.name, "Name", "FULL_NAME");
         return oracle_altered(m, f.name);
     },
     "ALTER TABLE CUSTOMER RENAME COLUMN NAME TO FULL_NAME;\r\n"},
    {"lengthen a column",
     [](oracle_model& m, oracle_first& f) {
         m.set_int(f.name, "Datatype Length", 80);
         return oracle_altered(m, f.name);
     },
     "ALTER TABLE CUSTOMER MODIFY (NAME VARCHAR2(80));\r\n"},
    {"change a datatype",
     [](oracle_model& m, oracle_first& f) {
         m.set_type(f.city, "CLOB");
         return oracle_altered(m, f.city);
     },
     "ALTER TABLE CUSTOMER MODIFY (CITY CLOB);\r\n"},
    {"make a column NOT NULL",
     [](oracle_model& m, oracle_first& f) {
         m.set_bool(f.city, "Not Null", true);
         return oracle_altered(m, f.city);
     },
     "ALTER TABLE CUSTOMER MODIFY (CITY NOT NULL);\r\n"},
    {"let a column be NULL",
     [](oracle_model& m, oracle_first& f) {
         m.set_bool(f.name, "Not Null", false);
         return oracle_altered(m, f.name);
     },
     "ALTER TABLE CUSTOMER MODIFY (NAME NULL);\r\n"},
    {"change a default",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.city, "Default Expression", "'York'");
         return oracle_altered(m, f.city);
     },
     "ALTER TABLE CUSTOMER MODIFY (CITY DEFAULT 'York');\r\n"},
    {"drop a default",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.city, "Default Expression", "");
         return oracle_altered(m, f.city);
     },
     "ALTER TABLE CUSTOMER MODIFY (CITY DEFAULT NULL);\r\n"},
    {"add a column",
     [](oracle_model& m, oracle_first& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "VARCHAR2");
         m.set_int(phone, "Datatype Length", 30);
         m.set_text(phone, "Comment", "a number's text");
         m.end_span();
         return m.create_of(phone);
     },
     "ALTER TABLE CUSTOMER ADD (PHONE VARCHAR2(30));\r\n"
     "COMMENT ON COLUMN CUSTOMER.PHONE IS 'a number''s text';\r\n"},
    {"drop a column", [](oracle_model& m, oracle_first& f) { return m.drop_of(f.city); },
     "ALTER TABLE CUSTOMER SET UNUSED COLUMN CITY\r\n"
     ";\r\n"
     "\r\n"
     "ALTER TABLE CUSTOMER MOVE\r\n"
     ";\r\n"
     "\r\n"
     "ALTER INDEX PK_CUSTOMER REBUILD;\r\n"
     "ALTER INDEX UK_CUSTOMER_NAME REBUILD;\r\n"},
    {"rename a primary key",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.pk, "Name", "PK_CLIENT");
         return oracle_altered(m, f.pk);
     },
     "ALTER TABLE CUSTOMER RENAME CONSTRAINT PK_CUSTOMER TO PK_CLIENT;\r\n"},
    {"change the kind of a key",
     [](oracle_model& m, oracle_first& f) {
         m.set_int(f.uk, "Type", 1);
         m.set_int(f.uk, "Type", 0);
         m.add_reference(f.uk, "Columns", f.city);
         return oracle_altered(m, f.uk);
     },
     "ALTER TABLE CUSTOMER DROP UNIQUE (NAME) CASCADE DROP INDEX;\r\n"
     "ALTER TABLE CUSTOMER ADD\r\n"
     "\tCONSTRAINT UK_CUSTOMER_NAME UNIQUE (NAME, CITY)\r\n"
     ";\r\n"
     "\r\n"},
    {"change the columns of a key a relation uses",
     [](oracle_model& m, oracle_first& f) {
         // A relation from ORDERS to the unique key of CUSTOMER: it goes with
         // the key (CASCADE) and comes back after it.
         opf::object* by_name = m.create(type::relation, f.orders, "FK_ORDERS_BY_NAME");
         m.set_int(by_name, "Type", 1);
         m.set_reference(by_name, "Parent Table", f.customer);
         m.set_reference(by_name, "Parent Key", f.uk);
         m.commit();
         m.begin_span();
         m.set_int(f.uk, "Type", 0);
         m.add_reference(f.uk, "Columns", f.city);
         return oracle_altered(m, f.uk);
     },
     "ALTER TABLE CUSTOMER DROP UNIQUE (NAME) CASCADE DROP INDEX;\r\n"
     "ALTER TABLE CUSTOMER ADD\r\n"
     "\tCONSTRAINT UK_CUSTOMER_NAME UNIQUE (NAME, CITY)\r\n"
     ";\r\n"
     "\r\n"
     "ALTER TABLE ORDERS ADD CONSTRAINT FK_ORDERS_BY_NAME FOREIGN KEY (CUSTOMER_NAME, CUSTOMER_CITY)\r\n"
     "\t\tREFERENCES CUSTOMER (NAME, CITY);\r\n"},
    {"add a unique key",
     [](oracle_model& m, oracle_first& f) {
         opf::object* key = m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed});
         m.end_span();
         return m.create_of(key);
     },
     "ALTER TABLE ORDERS ADD\r\n\tCONSTRAINT UK_ORDERS_PLACED UNIQUE (PLACED)\r\n;\r\n\r\n"},
    {"drop a unique key", [](oracle_model& m, oracle_first& f) { return m.drop_of(f.uk); },
     "ALTER TABLE CUSTOMER DROP UNIQUE (NAME) CASCADE DROP INDEX;\r\n"},
    {"disable a key and rely on it",
     [](oracle_model& m, oracle_first& f) {
         m.set_bool(f.pk, "Enable", false);
         m.set_bool(f.pk, "Rely", true);
         return oracle_altered(m, f.pk);
     },
     "ALTER TABLE CUSTOMER MODIFY CONSTRAINT PK_CUSTOMER DISABLE;\r\n"
     "ALTER TABLE CUSTOMER MODIFY CONSTRAINT PK_CUSTOMER RELY;\r\n"},
    {"add an index",
     [](oracle_model& m, oracle_first& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
         m.end_span();
         return m.create_of(index);
     },
     "CREATE INDEX IX_CITY ON CUSTOMER\r\n(\r\n\tCITY\r\n);\r\n\r\n"},
    {"drop an index", [](oracle_model& m, oracle_first& f) { return m.drop_of(f.index); },
     "DROP INDEX IX_PLACED\r\n;\r\n\r\n"},
    {"rename an index",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.index, "Name", "IX_ORDERS_PLACED");
         return oracle_altered(m, f.index);
     },
     "ALTER INDEX IX_PLACED RENAME TO IX_ORDERS_PLACED;\r\n"},
    {"make an index unique",
     [](oracle_model& m, oracle_first& f) {
         m.set_bool(f.index, "Unique", true);
         return oracle_altered(m, f.index);
     },
     "DROP INDEX IX_PLACED\r\n"
     ";\r\n"
     "\r\n"
     "CREATE UNIQUE INDEX IX_PLACED ON ORDERS\r\n"
     "(\r\n"
     "\tPLACED\r\n"
     ");\r\n"
     "\r\n"},
    {"turn an index member round",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.member, "Sort Order", "DESC");
         return oracle_altered(m, f.member);
     },
     "DROP INDEX IX_PLACED;\r\nCREATE INDEX IX_PLACED ON ORDERS\r\n(\r\n\tPLACED DESC\r\n);\r\n\r\n"},
    {"change a relation's delete rule",
     [](oracle_model& m, oracle_first& f) {
         m.set_int(f.relation, "Delete Rule", 2);
         return oracle_altered(m, f.relation);
     },
     "-- DELETE RULE CHANGED: RE-CREATE FOREIGN KEY: FK_ORDERS_CUSTOMER\r\n"
     "ALTER TABLE ORDERS DROP CONSTRAINT FK_ORDERS_CUSTOMER CASCADE;\r\n"
     "ALTER TABLE ORDERS ADD CONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID)\r\n"
     "\t\tREFERENCES CUSTOMER (ID) ON DELETE CASCADE;\r\n"},
    {"rename a relation",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.relation, "Name", "FK_ORDER_PLACED_BY");
         return oracle_altered(m, f.relation);
     },
     "ALTER TABLE ORDERS RENAME CONSTRAINT FK_ORDERS_CUSTOMER TO FK_ORDER_PLACED_BY;\r\n"},
    {"drop a relation", [](oracle_model& m, oracle_first& f) { return m.drop_of(f.relation); },
     "ALTER TABLE ORDERS DROP CONSTRAINT FK_ORDERS_CUSTOMER CASCADE;\r\n"},
    {"add a check",
     [](oracle_model& m, oracle_first& f) {
         opf::object* check = m.create(type::table_check_constraint, f.orders, "CK_ORDER");
         m.set_text(check, "Search Condition", "ORDER_ID > 0");
         m.end_span();
         return m.create_of(check);
     },
     "ALTER TABLE ORDERS ADD CONSTRAINT CK_ORDER CHECK (ORDER_ID > 0);\r\n"},
    {"rename a check",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.check, "Name", "CK_NAME_GIVEN");
         return oracle_altered(m, f.check);
     },
     "ALTER TABLE CUSTOMER RENAME CONSTRAINT CK_NAME TO CK_NAME_GIVEN;\r\n"},
    {"change a check's condition",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.check, "Search Condition", "LENGTH(NAME) > 1");
         return oracle_altered(m, f.check);
     },
     "ALTER TABLE CUSTOMER DROP CONSTRAINT CK_NAME;\r\n"
     "ALTER TABLE CUSTOMER ADD CONSTRAINT CK_NAME CHECK (LENGTH(NAME) > 1);\r\n"},
    {"drop a check, its names quoted as every other",
     [](oracle_model& m, oracle_first& f) {
         m.set_option("Quote Names", true);
         m.commit();
         return m.drop_of(f.check);
     },
     "ALTER TABLE \"CUSTOMER\" DROP CONSTRAINT \"CK_NAME\";\r\n"},
    {"comment a table and a column",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.customer, "Comment", "who 'buys' now");
         m.set_text(f.city, "Comment", "where");
         m.end_span();
         return m.alter_of(f.customer) + m.alter_of(f.city);
     },
     "COMMENT ON TABLE CUSTOMER IS 'who ''buys'' now';\r\n"
     "COMMENT ON COLUMN CUSTOMER.CITY IS 'where';\r\n"},
    {"rename and retype a column at once",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "TIMESTAMP");
         return oracle_altered(m, f.placed);
     },
     "ALTER TABLE ORDERS RENAME COLUMN PLACED TO PLACED_AT;\r\n"
     "ALTER TABLE ORDERS MODIFY (PLACED_AT TIMESTAMP);\r\n"},
    {"rebuild a table, keeping its rows",
     [](oracle_model& m, oracle_first& f) {
         opf::object* code = m.column(f.customer, "CODE", "VARCHAR2");
         m.set_int(code, "Datatype Length", 5);
         m.set_bool(code, "Not Null", true);
         m.set_text(code, "Insert Value For Column", "'C'");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
         m.end_span();
         opf::delta_detail* table = m.change_of(f.customer->id());
         return m.evaluate(f.relation, "Drop Script") + m.evaluate_change(table, "Rename To Temporary Script") +
                m.evaluate(f.customer, "Create Script") + m.evaluate_change(table, "Insert Data Script") +
                m.evaluate_change(table, "Drop Temporary Script") + m.evaluate(f.relation, "Create Script");
     },
     "ALTER TABLE ORDERS DROP CONSTRAINT FK_ORDERS_CUSTOMER CASCADE;\r\n"
     "ALTER TABLE CUSTOMER DROP PRIMARY KEY CASCADE DROP INDEX;\r\n"
     "ALTER TABLE CUSTOMER DROP UNIQUE (NAME) CASCADE DROP INDEX;\r\n"
     "ALTER TABLE CUSTOMER DROP CONSTRAINT CK_NAME;\r\n"
     "ALTER TABLE CUSTOMER RENAME TO QM_TEMP_CUSTOMER;\r\n"
     "CREATE TABLE CUSTOMER\r\n"
     "(\r\n"
     "\tCODE VARCHAR2(5) NOT NULL,\r\n"
     "\tID NUMBER NOT NULL,\r\n"
     "\tNAME VARCHAR2(40) NOT NULL\r\n"
     "\t\tCONSTRAINT CK_NAME CHECK (NAME <> 'x'),\r\n"
     "\tCITY VARCHAR2(20) DEFAULT 'Ely',\r\n"
     "\t\"LEVEL\" NUMBER,\r\n"
     "\tNOTE CLOB,\r\n"
     "\tCONSTRAINT PK_CUSTOMER PRIMARY KEY (ID),\r\n"
     "\tCONSTRAINT UK_CUSTOMER_NAME UNIQUE (NAME)\r\n"
     ")\r\n"
     "LOB (NOTE) STORE AS (\r\n"
     "\tTABLESPACE TS_DATA\r\n"
     "\tCHUNK 8192\r\n"
     "\t);\r\n"
     "COMMENT ON TABLE CUSTOMER IS 'who ''buys''';\r\n"
     "COMMENT ON COLUMN CUSTOMER.NOTE IS 'free text';\r\n"
     "\r\n"
     "INSERT INTO CUSTOMER (CODE, ID, NAME, CITY, \"LEVEL\", NOTE)\r\n"
     "SELECT ' ', ID, NAME, CITY, \"LEVEL\", NOTE\r\n"
     "FROM QM_TEMP_CUSTOMER;\r\n"
     "DROP TABLE QM_TEMP_CUSTOMER CASCADE CONSTRAINTS;\r\n"
     "ALTER TABLE ORDERS ADD CONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID)\r\n"
     "\t\tREFERENCES CUSTOMER (ID);\r\n"},
    {"rename a view",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.view, "Name", "V_CLIENT");
         return oracle_altered(m, f.view);
     },
     "DROP VIEW V_CUSTOMER;\r\n"
     "CREATE OR REPLACE VIEW V_CLIENT AS\r\n"
     "SELECT ID, NAME FROM CUSTOMER;\r\n"
     "\r\n"},
    {"rename a tablespace, keeping its contents",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.tablespace, "Name", "TS_ORDERS");
         return oracle_altered(m, f.tablespace);
     },
     "ALTER TABLESPACE TS_DATA RENAME TO TS_ORDERS;\r\n"},
    {"rename a sequence, keeping its current value",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.sequence, "Name", "SEQ_ORDERS");
         return oracle_altered(m, f.sequence);
     },
     "RENAME SEQ_ORDER TO SEQ_ORDERS;\r\n"},
    {"change a sequence's start, increment and cache",
     [](oracle_model& m, oracle_first& f) {
         m.set_from_text(f.sequence, "Start With", "500");
         m.set_from_text(f.sequence, "Increment By", "5");
         m.set_from_text(f.sequence, "Cache Size", "20");
         return oracle_altered(m, f.sequence);
     },
     "-- NOT ALTERED: sequence SEQ_ORDER keeps its current value; its new start value 500 applies only when it is "
     "created\r\n"
     "ALTER SEQUENCE SEQ_ORDER\r\n"
     "\tINCREMENT BY 5\r\n"
     "\tCACHE 20;\r\n"},
    {"rename a trigger",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.trigger, "Name", "TR_ORDERS_PLACED");
         return oracle_altered(m, f.trigger);
     },
     "ALTER TRIGGER TR_ORDERS_ID RENAME TO TR_ORDERS_PLACED;\r\n"},
    {"change a trigger's body",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.trigger, "Trigger Body Text", "BEGIN\n  :NEW.PLACED := TRUNC(SYSDATE);\nEND;");
         return oracle_altered(m, f.trigger);
     },
     "DROP TRIGGER TR_ORDERS_ID;\r\n"
     "CREATE OR REPLACE TRIGGER TR_ORDERS_ID\r\n"
     "\tBEFORE\r\n"
     "\tINSERT ON ORDERS\r\n"
     "FOR EACH ROW\r\n"
     "BEGIN\n  :NEW.PLACED := TRUNC(SYSDATE);\nEND;\r\n"
     "/\r\n"
     "\r\n"},
    {"rename a procedure",
     [](oracle_model& m, oracle_first& f) {
         m.set_text(f.procedure, "Name", "TOUCH_CLIENT");
         return oracle_altered(m, f.procedure);
     },
     "DROP PROCEDURE TOUCH_CUSTOMER;\r\n"
     "CREATE OR REPLACE PROCEDURE TOUCH_CLIENT\r\n"
     "(P_ID IN NUMBER) AS\nBEGIN\n  UPDATE CUSTOMER SET CITY = CITY WHERE ID = P_ID;\r\n"
     "END TOUCH_CLIENT;\r\n"
     "/\r\n"},
};

class OracleAlter : public ::testing::TestWithParam<oracle_alter_case> {};

TEST_P(OracleAlter, TheScriptIsItsReviewedTextAndHasTheDialectsForm) {
    const oracle_alter_case& c = GetParam();
    plugin_test::plugin_model m(359, QM_PLUGIN_FOLDER);
    oracle_first_model first(m);
    m.set_option("Generate Headers", false);
    m.commit();
    m.begin_span();
    const std::string alter = c.change(m, first);
    EXPECT_EQ(alter, c.expected) << c.what;
    EXPECT_EQ(oracle_form_problems(alter), std::vector<std::string>{}) << c.what << "\n" << alter;
}

INSTANTIATE_TEST_SUITE_P(Changes, OracleAlter, ::testing::ValuesIn(oracle_alter_cases));

// Every reviewed alter text parses with an independent parser of Oracle's
// dialect, but for the forms it does not know.
TEST(OracleAlterParsed, EveryStatementParsesButTheFormsTheParserDoesNotKnow) {
    std::vector<std::string> statements;
    for (const oracle_alter_case& c : oracle_alter_cases) {
        for (const std::string& statement : oracle_statements(c.expected)) statements.push_back(statement);
    }
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "oracle");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, oracle_unknown_forms()), std::vector<std::string>{});
}

}  // namespace
