// The ODBC front end: its exports and table, and whole create and alter
// scripts of a model of every object it generates (tables, columns, keys,
// relations, indexes, views over selects), kept as golden texts and each
// statement accepted by an independent SQL parser in its ANSI dialect.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "dbf/base_schema_generation.h"
#include "dbf/database_scripts.h"
#include "dbf/parser.h"
#include "dbf/sg_context_impl.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "plugin_library.h"
#include "plugin_test_model.h"
#include "process.h"

namespace {

namespace type = nbx::meta_type;
using odbc_model = plugin_test::plugin_model;

// What the independent parser says of a script: empty when it takes every
// statement. Fails the test under CI when the parser is not installed.
std::string odbc_parser_refusals(const std::string& script) {
    // The process id keeps runs of the tests on one machine apart.
    const std::filesystem::path stem = std::filesystem::temp_directory_path() / (std::string("qm_odbc_parse-") + std::to_string(::getpid()));
    { std::ofstream(stem.string() + ".sql", std::ios::binary) << script; }
    const qm_testing::command_result run =
        qm_testing::run_command({"/usr/bin/env", "node", QM_ODBC_PARSER_FOLDER "/check.mjs", ";", "ansi"},
                                stem.string() + ".sql", stem.string());
    if (run.exit_code == 0) return "";
    if (run.exit_code == 1) return run.output;
    return "no parser: " + run.errors;
}

bool odbc_parser_missing() {
    const std::string answer = odbc_parser_refusals("SELECT 1;");
    return answer.rfind("no parser", 0) == 0;
}

#define QM_REQUIRE_ODBC_PARSER()                                                                       \
    do {                                                                                               \
        if (odbc_parser_missing()) {                                                                   \
            if (std::getenv("CI") != nullptr) FAIL() << "the SQL parser of testing/sql-dialects/odbc"; \
            GTEST_SKIP() << "no SQL parser in testing/sql-dialects/odbc (tools/install-deps.sh)";      \
        }                                                                                              \
    } while (false)

std::string odbc_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void odbc_expect_golden(const char* name, const std::string& text) {
    if (std::getenv("QM_WRITE_GOLDEN") != nullptr) {
        std::ofstream(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary) << text;
        ADD_FAILURE() << "wrote " << name;
        return;
    }
    EXPECT_EQ(text, odbc_golden(name)) << name;
}

struct odbc_full_model {
    explicit odbc_full_model(odbc_model& m) {
        for (const char* option :
             {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
              "Generate PK Constraint Name", "Generate UK Constraint Name", "Generate FK Constraint Name",
              "Generate FK With Alter", "Create Views", "Quote Names"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        customer = m.create(type::table, nullptr, "CUSTOMER");
        id = m.column(customer, "ID", "INTEGER");
        m.set_bool(id, "Not Null", true);
        name = m.column(customer, "NAME", "VARCHAR");
        m.set_int(name, "Datatype Length", 40);
        city = m.column(customer, "CITY", "VARCHAR");
        m.set_int(city, "Datatype Length", 20);
        m.set_text(city, "Default Expression", "'Ely'");
        m.set_bool(city, "Not Null", true);
        pk = m.key(customer, "PK_CUSTOMER", true, {id});
        uk = m.key(customer, "UK_CUSTOMER_NAME", false, {name});
        orders = m.create(type::table, nullptr, "ORDERS");
        order_id = m.column(orders, "ORDER_ID", "INTEGER");
        m.set_bool(order_id, "Not Null", true);
        placed = m.column(orders, "PLACED", "DATE");
        m.key(orders, "PK_ORDERS", true, {order_id});
        relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        index = m.create(type::index, orders, "IX_PLACED");
        opf::object* member = m.create(type::index_member, index, "");
        m.set_reference(member, "Column", placed);
        view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
        m.set_bool(view, "User Defined View", true);
        m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
        m.commit();
    }
    opf::object *customer, *id, *name, *city, *pk, *uk, *orders, *order_id, *placed, *relation, *index, *view;
};

class OdbcScripts : public ::testing::Test {
protected:
    std::string create_script() { return nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", ""); }
    odbc_model m{168, QM_PLUGIN_FOLDER};
    odbc_full_model full{m};
};

TEST(OdbcPlugin, OnlyTheOdbcKindIsServed) {
    nbx_test::domain_framework();
    plugin_test::plugin_library plugin(QM_PLUGIN_FOLDER "/FE_ODBC.so");
    ASSERT_TRUE(plugin.complete());
    boost::shared_ptr<dbf::parser> parser;
    plugin.parser_instance(168, &parser);
    EXPECT_TRUE(parser);
    std::unique_ptr<dbf::schema_generation> generator(plugin.sg_database_instance(168));
    EXPECT_NE(generator, nullptr);
    for (const std::int32_t kind : {0, 6, 351, 361, 321, 277}) {
        boost::shared_ptr<dbf::parser> none;
        plugin.parser_instance(kind, &none);
        EXPECT_FALSE(none) << kind;
        EXPECT_EQ(plugin.sg_database_instance(kind), nullptr) << kind;
    }
}

TEST_F(OdbcScripts, TheTypeListsAreTablesAndViewsAndTheirParts) {
    dbf::schema_generation* made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(168, made));
    std::unique_ptr<dbf::base_schema_generation> forward(dynamic_cast<dbf::base_schema_generation*>(made));
    ASSERT_NE(forward, nullptr);
    forward->set_context(forward->create_context(&m.model(), false));
    EXPECT_EQ(forward->object_types().size(), 2u);
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(168, made));
    std::unique_ptr<dbf::base_schema_generation> alter(dynamic_cast<dbf::base_schema_generation*>(made));
    alter->set_context(alter->create_context(&m.model(), true));
    EXPECT_EQ(alter->object_types().size(), 14u);
}

TEST_F(OdbcScripts, TheCreateScriptIsGoldenAndParses) {
    const std::string script = create_script();
    odbc_expect_golden("full_model_create.sql", script);
    QM_REQUIRE_ODBC_PARSER();
    EXPECT_EQ(odbc_parser_refusals(script), "") << script;
}

TEST_F(OdbcScripts, TheParserRefusesWhatIsBroken) {
    QM_REQUIRE_ODBC_PARSER();
    EXPECT_NE(odbc_parser_refusals("CREATE TABLE t (x int;\n"), "");
    EXPECT_NE(odbc_parser_refusals("ALTER TABLE \"t\"\" ADD x int;\n"), "");
}

struct odbc_alter_case {
    const char* what;
    std::function<void(odbc_model&, odbc_full_model&)> change;
};

bool odbc_delete(opf::object* o) { return opf::framework::instance().delete_object(o); }

const std::vector<odbc_alter_case> odbc_alter_cases = {
    {"rename a table", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.customer, "Name", "CLIENT"); }},
    {"rename a column", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.name, "Name", "FULL_NAME"); }},
    {"lengthen a column", [](odbc_model& m, odbc_full_model& f) { m.set_int(f.city, "Datatype Length", 80); }},
    {"change a datatype", [](odbc_model& m, odbc_full_model& f) { m.set_type(f.placed, "TIMESTAMP"); }},
    {"make a column NOT NULL", [](odbc_model& m, odbc_full_model& f) { m.set_bool(f.placed, "Not Null", true); }},
    {"let a column be NULL", [](odbc_model& m, odbc_full_model& f) { m.set_bool(f.city, "Not Null", false); }},
    {"change a default", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.city, "Default Expression", "'York'"); }},
    {"drop a default", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.city, "Default Expression", ""); }},
    {"add a column at the end",
     [](odbc_model& m, odbc_full_model& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "VARCHAR");
         m.set_int(phone, "Datatype Length", 30);
     }},
    {"add a column before the others",
     [](odbc_model& m, odbc_full_model& f) {
         opf::object* code = m.column(f.customer, "CODE", "VARCHAR");
         m.set_int(code, "Datatype Length", 5);
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
     }},
    // ODBC puts no column in another place: the table is built again.
    {"move a column before the others",
     [](odbc_model&, odbc_full_model& f) { EXPECT_TRUE(f.customer->set_child_order(f.city, 0)); }},
    {"drop a column", [](odbc_model&, odbc_full_model& f) { EXPECT_TRUE(odbc_delete(f.city)); }},
    {"rename a primary key", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.pk, "Name", "PK_CLIENT"); }},
    {"change a unique key's columns",
     [](odbc_model& m, odbc_full_model& f) { m.add_reference(f.uk, "Columns", f.city); }},
    {"add a unique key",
     [](odbc_model& m, odbc_full_model& f) { m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed}); }},
    {"drop a unique key", [](odbc_model&, odbc_full_model& f) { EXPECT_TRUE(odbc_delete(f.uk)); }},
    {"add an index",
     [](odbc_model& m, odbc_full_model& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
     }},
    {"drop an index", [](odbc_model&, odbc_full_model& f) { EXPECT_TRUE(odbc_delete(f.index)); }},
    {"rename an index", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.index, "Name", "IX_ORDERS_PLACED"); }},
    {"make an index unique", [](odbc_model& m, odbc_full_model& f) { m.set_bool(f.index, "Unique", true); }},
    {"change a relation's delete rule",
     [](odbc_model& m, odbc_full_model& f) { m.set_int(f.relation, "Delete Rule", 2); }},
    {"rename a relation", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.relation, "Name", "FK_PLACED_BY"); }},
    {"drop a relation", [](odbc_model&, odbc_full_model& f) { EXPECT_TRUE(odbc_delete(f.relation)); }},
    {"add a table",
     [](odbc_model& m, odbc_full_model&) {
         opf::object* product = m.create(type::table, nullptr, "PRODUCT");
         m.column(product, "PRODUCT_ID", "INTEGER");
     }},
    {"add a view",
     [](odbc_model& m, odbc_full_model&) {
         opf::object* view = m.create(type::view, nullptr, "ORDER_DATES");
         m.set_bool(view, "User Defined View", true);
         m.set_text(view, "User Defined View SQL", "SELECT PLACED FROM ORDERS");
     }},
    {"drop a view", [](odbc_model&, odbc_full_model& f) { EXPECT_TRUE(odbc_delete(f.view)); }},
    {"comment a table", [](odbc_model& m, odbc_full_model& f) { m.set_text(f.customer, "Comment", "who 'buys'"); }},
    {"rename and retype a column at once",
     [](odbc_model& m, odbc_full_model& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "TIMESTAMP");
     }},
    {"a new NOT NULL column with a value for the rows",
     [](odbc_model& m, odbc_full_model& f) {
         opf::object* code = m.column(f.customer, "CODE", "VARCHAR");
         m.set_bool(code, "Not Null", true);
         m.set_text(code, "Insert Value For Column", "'C'");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
     }},
    {"lengthen and rename a column",
     [](odbc_model& m, odbc_full_model& f) {
         m.set_int(f.name, "Datatype Length", 60);
         m.set_text(f.name, "Name", "FULL_NAME");
     }},
};

std::string odbc_alter_of(const odbc_alter_case& c) {
    odbc_model m(168, QM_PLUGIN_FOLDER);
    odbc_full_model full(m);
    m.begin_span();
    c.change(m, full);
    m.end_span();
    dbf::sg_context_impl context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    // False only when the run left no text.
    (void)nbx::NBXModel::generateAlterScript(&m.model(), context, altered);
    return altered;
}

TEST(OdbcAlter, TheScriptsOfThirtyChangesAreGoldenAndParse) {
    std::string all;
    for (const odbc_alter_case& c : odbc_alter_cases) {
        const std::string alter = odbc_alter_of(c);
        EXPECT_NE(alter, "") << c.what;
        all += std::string("-- ") + c.what + "\r\n" + alter;
    }
    odbc_expect_golden("full_model_alter.sql", all);
    QM_REQUIRE_ODBC_PARSER();
    EXPECT_EQ(odbc_parser_refusals(all), "") << all;
}

// The command line writes the create script of the sample model in
// examples/, with the program's plug-ins, as a user runs it.
TEST(OdbcCommandLine, TheSampleModelGivesItsScript) {
    // The process id keeps runs of the tests on one machine apart.
    const std::filesystem::path stem = std::filesystem::temp_directory_path() / (std::string("qm_odbc_command_line-") + std::to_string(::getpid()));
    const qm_testing::command_result run = qm_testing::run_command(
        {"/usr/bin/env", "QM_PLUGIN_DIR=" QM_PLUGIN_FOLDER, QM_DDL_PATH, QM_EXAMPLES_FOLDER "/orders-odbc.nbx"}, "",
        stem.string());
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    for (const char* statement : {"CREATE TABLE CUSTOMER", "CREATE TABLE ORDERS", "CREATE TABLE PRODUCT",
                                  "ORDERED_ON DATE,", "REFERENCES CUSTOMER (CUSTOMER_ID)"})
        EXPECT_NE(run.output.find(statement), std::string::npos) << statement << "\n" << run.output;
    std::filesystem::remove(stem.string() + ".out");
    std::filesystem::remove(stem.string() + ".err");
    QM_REQUIRE_ODBC_PARSER();
    EXPECT_EQ(odbc_parser_refusals(run.output), "") << run.output;
}

}  // namespace
