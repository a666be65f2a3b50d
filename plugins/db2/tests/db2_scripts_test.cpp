// The DB2 templates' output: the create script of a model holding every
// object type the front end generates, and the alter scripts of thirty kinds
// of change, each kept as a golden text (reviewed once against the DB2
// grammar) and checked statement by statement for their structure. No DB2
// server runs here; the independent DB2 grammar reads the goldens too
// (db2_parser_test.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "db2_first_model.h"
#include "db2_script_check.h"
#include "dbf/sg_context_impl.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

// What no DB2 script may hold: the mistyped keyword of an earlier text, a
// foreign key dropped with CASCADE (no such clause), a dropped sequence.
const std::vector<std::string> db2_forbidden = {"CASACADE", "DROP FOREIGN KEY FK_ORDERS_CUSTOMER CASCADE",
                                                "DROP SEQUENCE"};

// The golden text of the name; with QM_WRITE_GOLDEN set, the text given is
// written as the new golden text first.
std::string db2_golden(const char* name, const std::string& text) {
    const std::string path = std::string(QM_GOLDEN_FOLDER) + "/" + name;
    if (std::getenv("QM_WRITE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << text;
    std::ifstream in(path, std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    return golden.str();
}

class Db2Scripts : public ::testing::Test {
protected:
    plugin_test::plugin_model m{252, QM_PLUGIN_FOLDER};
    db2_first_model first{m};
};

TEST_F(Db2Scripts, TheCreateScriptOfTheModelIsItsGoldenText) {
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_EQ(script, db2_golden("first_model_create.sql", script)) << script;
    EXPECT_EQ(db2_check::db2_script_faults(script, db2_forbidden), "") << script;
}

TEST_F(Db2Scripts, NamesAndLiteralsAreEscaped) {
    // The model keeps no quote in a DB2 name; with quoted names every name is
    // written in double quotes, and a comment's quote is doubled.
    m.set_option("Quote Names", true);
    const std::string customer = m.evaluate(first.customer, "Create Script");
    EXPECT_NE(customer.find("CREATE TABLE \"CUSTOMER\""), std::string::npos) << customer;
    EXPECT_NE(customer.find("\"CITY\" VARCHAR(20) NOT NULL DEFAULT 'Ely'"), std::string::npos) << customer;
    EXPECT_NE(customer.find("IS 'who ''buys'''"), std::string::npos) << customer;
    EXPECT_EQ(db2_check::db2_script_faults(customer), "") << customer;
}

TEST_F(Db2Scripts, AModelBefore95MakesDistinctTypesTheOldWay) {
    plugin_test::plugin_model older(212, QM_PLUGIN_FOLDER);
    older.set_option("Generate Headers", false);
    opf::object* money = older.create(type::type, nullptr, "MONEY");
    older.set_type(money, "DECIMAL");
    older.set_int(money, "Datatype Precision", 12);
    older.set_int(money, "Datatype Scale", 2);
    opf::object* text = older.create(type::type, nullptr, "NOTE");
    older.set_type(text, "CLOB");
    older.commit();
    EXPECT_EQ(older.evaluate(money, "Create Script"),
              "CREATE DISTINCT TYPE MONEY AS DECIMAL(12,2)\r\nWITH COMPARISONS;\r\n");
    EXPECT_EQ(older.evaluate(text, "Create Script"), "CREATE DISTINCT TYPE NOTE AS CLOB;\r\n");
    EXPECT_EQ(m.evaluate(first.money, "Create Script"), "CREATE TYPE MONEY AS DECIMAL(12,2)\r\nWITH COMPARISONS;\r\n");
}

struct db2_alter_case {
    const char* what;
    // Makes the change in the span and answers the scripts that carry it out.
    std::function<std::string(plugin_test::plugin_model&, db2_first_model&)> change;
};

using db2_model = plugin_test::plugin_model;
using db2_first = db2_first_model;

const std::vector<db2_alter_case> db2_alter_cases = {
    {"rename a table",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.customer, "Name", "CLIENT");
         m.end_span();
         return m.alter_of(f.customer);
     }},
    {"rename a column",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.name, "Name", "FULL_NAME");
         m.end_span();
         return m.alter_of(f.name);
     }},
    {"lengthen a column",
     [](db2_model& m, db2_first& f) {
         m.set_int(f.name, "Datatype Length", 80);
         m.end_span();
         return m.alter_of(f.name);
     }},
    {"change a datatype",
     [](db2_model& m, db2_first& f) {
         m.set_type(f.placed, "TIMESTAMP");
         m.end_span();
         return m.alter_of(f.placed);
     }},
    {"make a column NOT NULL",
     [](db2_model& m, db2_first& f) {
         m.set_bool(f.name, "Not Null", true);
         m.end_span();
         return m.alter_of(f.name);
     }},
    {"let a column be NULL",
     [](db2_model& m, db2_first& f) {
         m.set_bool(f.city, "Not Null", false);
         m.end_span();
         return m.alter_of(f.city);
     }},
    {"change a default",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.city, "Default Expression", "'York'");
         m.end_span();
         return m.alter_of(f.city);
     }},
    {"drop a default",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.city, "Default Expression", "");
         m.end_span();
         return m.alter_of(f.city);
     }},
    {"add a column",
     [](db2_model& m, db2_first& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "VARCHAR");
         m.set_int(phone, "Datatype Length", 30);
         m.set_text(phone, "Comment", "a number's text");
         m.end_span();
         return m.create_of(phone);
     }},
    {"drop a column", [](db2_model& m, db2_first& f) { return m.drop_of(f.city); }},
    {"rename a primary key",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.pk, "Name", "PK_CLIENT");
         m.end_span();
         return m.alter_of(f.pk);
     }},
    {"add a unique key",
     [](db2_model& m, db2_first& f) {
         opf::object* key = m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed});
         m.end_span();
         return m.create_of(key);
     }},
    {"drop a unique key", [](db2_model& m, db2_first& f) { return m.drop_of(f.uk); }},
    {"change a unique key's columns",
     [](db2_model& m, db2_first& f) {
         m.add_reference(f.uk, "Columns", f.city);
         m.end_span();
         return m.alter_of(f.uk);
     }},
    {"add an index",
     [](db2_model& m, db2_first& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
         m.end_span();
         return m.create_of(index);
     }},
    {"drop an index", [](db2_model& m, db2_first& f) { return m.drop_of(f.index); }},
    {"rename an index",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.index, "Name", "IX_ORDERS_PLACED");
         m.end_span();
         return m.alter_of(f.index);
     }},
    {"make an index unique",
     [](db2_model& m, db2_first& f) {
         m.set_bool(f.index, "Unique", true);
         m.end_span();
         return m.alter_of(f.index);
     }},
    {"turn an index member round",
     [](db2_model& m, db2_first& f) {
         m.set_bool(f.member, "Descending", true);
         m.end_span();
         // The member's change is carried by its index, made again.
         return m.evaluate(f.member, "Create Script");
     }},
    {"change a relation's delete rule",
     [](db2_model& m, db2_first& f) {
         m.set_int(f.relation, "Delete Rule", 2);
         m.end_span();
         return m.alter_of(f.relation);
     }},
    {"rename a relation",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.relation, "Name", "FK_ORDER_PLACED_BY");
         m.end_span();
         return m.alter_of(f.relation);
     }},
    {"drop a relation", [](db2_model& m, db2_first& f) { return m.drop_of(f.relation); }},
    {"add a check",
     [](db2_model& m, db2_first& f) {
         opf::object* check = m.create(type::table_check_constraint, f.orders, "CK_ORDER");
         m.set_text(check, "Search Condition", "ORDER_ID > 0");
         m.end_span();
         return m.create_of(check);
     }},
    {"rename a check",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.check, "Name", "CK_NAME_GIVEN");
         m.end_span();
         return m.alter_of(f.check);
     }},
    {"change a check's condition",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.check, "Search Condition", "LENGTH(NAME) > 1");
         m.end_span();
         return m.alter_of(f.check);
     }},
    {"drop a check", [](db2_model& m, db2_first& f) { return m.drop_of(f.check); }},
    {"comment a table and a column",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.customer, "Comment", "who 'pays'");
         m.set_text(f.city, "Comment", "");
         m.end_span();
         return m.alter_of(f.customer) + m.alter_of(f.city);
     }},
    {"rename and retype a column at once",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "TIMESTAMP");
         m.end_span();
         return m.alter_of(f.placed);
     }},
    {"rebuild a table, keeping its rows",
     [](db2_model& m, db2_first& f) {
         opf::object* code = m.column(f.customer, "CODE", "VARCHAR");
         m.set_int(code, "Datatype Length", 5);
         m.set_bool(code, "Not Null", true);
         m.set_text(code, "Insert Value For Column", "'C'");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
         m.end_span();
         opf::delta_detail* table = m.change_of(f.customer->id());
         return m.evaluate(f.relation, "Drop Script") + m.evaluate_change(table, "Rename To Temporary Script") +
                m.evaluate(f.customer, "Create Script") + m.evaluate_change(table, "Insert Data Script") +
                m.evaluate_change(table, "Drop Temporary Script") + m.evaluate(f.relation, "Create Script");
     }},
    {"change a view's query",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.view, "User Defined View SQL", "SELECT ID, NAME, CITY FROM CUSTOMER");
         m.end_span();
         return m.alter_of(f.view);
     }},
    {"rename a sequence and change its increment",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.sequence, "Name", "SEQ_ORDER_NUMBERS");
         m.set_from_text(f.sequence, "Increment By", "10");
         m.set_from_text(f.sequence, "Cache Size", "20");
         m.end_span();
         return m.alter_of(f.sequence);
     }},
    {"rename a tablespace",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.space, "Name", "TS_ORDERS");
         m.end_span();
         return m.alter_of(f.space);
     }},
    {"change an identity's settings",
     [](db2_model& m, db2_first& f) {
         m.set_from_text(f.id, "Identity Seed", "1000");
         m.set_from_text(f.id, "Identity Increment", "2");
         m.end_span();
         return m.alter_of(f.id);
     }},
    {"change a trigger's body",
     [](db2_model& m, db2_first& f) {
         m.set_text(f.trigger, "Trigger Body Text", "SET N.TOTAL = COALESCE(N.TOTAL, 0)");
         m.end_span();
         return m.alter_of(f.trigger);
     }},
};

TEST(Db2Alter, EveryKindOfChangeGivesItsGoldenScript) {
    std::string all;
    for (const db2_alter_case& c : db2_alter_cases) {
        plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
        db2_first_model first(m);
        m.begin_span();
        const std::string alter = c.change(m, first);
        EXPECT_NE(alter, "") << c.what;
        EXPECT_EQ(db2_check::db2_script_faults(alter, db2_forbidden), "") << c.what << "\n" << alter;
        all += "-- " + std::string(c.what) + "\n" + alter;
    }
    EXPECT_EQ(all, db2_golden("alter_changes.sql", all)) << all;
}

TEST(Db2Alter, AWholeAlterScriptReportsWhatItCannotDo) {
    plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
    db2_first_model first(m);
    m.begin_span();
    m.set_text(first.customer, "Name", "CLIENT");
    m.set_text(first.sequence, "Name", "SEQ_ORDER_NUMBERS");
    m.set_int(first.name, "Datatype Length", 60);
    m.end_span();
    struct recording : dbf::sg_context_impl {
        using dbf::sg_context_impl::sg_context_impl;
        void write_warning(const std::string& text) override { warnings += text; }
        std::string warnings;
    } context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    ASSERT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    EXPECT_NE(altered.find("RENAME TABLE CUSTOMER TO CLIENT;"), std::string::npos) << altered;
    EXPECT_NE(altered.find("-- Sequence SEQ_ORDERS is not renamed to SEQ_ORDER_NUMBERS"), std::string::npos) << altered;
    EXPECT_NE(context.warnings.find("Sequence SEQ_ORDER_NUMBERS: DB2 cannot rename a sequence"), std::string::npos)
        << context.warnings;
    EXPECT_EQ(db2_check::db2_script_faults(altered, db2_forbidden), "") << altered;
}

}  // namespace
