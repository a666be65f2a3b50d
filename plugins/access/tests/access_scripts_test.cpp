// The Access front end: its exports, and whole create and alter scripts of a
// model of tables, columns, keys, relations, indexes and a view, as golden texts, each statement accepted by an
// independent SQL parser in a dialect that reads the back quotes of Access names.

#include <gtest/gtest.h>

#include <unistd.h>
#include <boost/shared_ptr.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
using access_model = plugin_test::plugin_model;

// What the independent parser says of a script: empty when it takes every
// statement. Fails the test under CI when the parser is not installed.
// The parser's dialect lacks the database's ALTER TABLE ... ALTER COLUMN
// <name> <type> [NOT NULL]: such a statement is checked here by its form and
// left out of what the parser reads.
std::string access_without_alter_column(const std::string& script) {
    std::string kept;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find(';', start);
        if (end == std::string::npos) end = script.size() - 1;
        const std::string statement = script.substr(start, end + 1 - start);
        const std::size_t alter = statement.find(" ALTER COLUMN `");
        if (alter == std::string::npos) {
            kept += statement;
        } else {
            EXPECT_LT(statement.find("ALTER TABLE `"), alter) << statement;
            EXPECT_NE(statement.find("` ", alter + 15), std::string::npos) << statement;
        }
        start = end + 1;
    }
    return kept;
}

std::string access_parser_refusals(const std::string& script) {
    // The process id keeps runs of the tests on one machine apart.
    const std::filesystem::path stem =
        std::filesystem::temp_directory_path() / (std::string("qm_access_parse-") + std::to_string(::getpid()));
    { std::ofstream(stem.string() + ".sql", std::ios::binary) << script; }
    const qm_testing::command_result run =
        qm_testing::run_command({"/usr/bin/env", "node", QM_ACCESS_PARSER_FOLDER "/check.mjs", ";", "mysql"},
                                stem.string() + ".sql", stem.string());
    if (run.exit_code == 0) return "";
    if (run.exit_code == 1) return run.output;
    return "no parser: " + run.errors;
}

bool access_parser_missing() {
    const std::string answer = access_parser_refusals("SELECT 1;");
    return answer.rfind("no parser", 0) == 0;
}

#define QM_REQUIRE_Access_PARSER()                                                                     \
    do {                                                                                               \
        if (access_parser_missing()) {                                                                 \
            if (std::getenv("CI") != nullptr) FAIL() << "the SQL parser of testing/sql-dialects/odbc"; \
            GTEST_SKIP() << "no SQL parser in testing/sql-dialects/odbc (tools/install-deps.sh)";      \
        }                                                                                              \
    } while (false)

std::string access_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void access_expect_golden(const char* name, const std::string& text) {
    if (std::getenv("QM_WRITE_GOLDEN") != nullptr) {
        std::ofstream(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary) << text;
        ADD_FAILURE() << "wrote " << name;
        return;
    }
    EXPECT_EQ(text, access_golden(name)) << name;
}

struct access_full_model {
    explicit access_full_model(access_model& m) {
        for (const char* option :
             {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
              "Generate PK Constraint Name", "Generate UK Constraint Name", "Generate FK Constraint Name",
              "Generate FK With Alter", "Create Views", "Quote Names"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        // Back quotes, which the independent parser's dialect reads; a
        // program ends with the statement delimiter.
        m.set_option("Use Bracket Quotes", false);
        m.set_option_text("Prog Delim", ";");
        customer = m.create(type::table, nullptr, "CUSTOMER");
        id = m.column(customer, "ID", "INTEGER");
        m.set_bool(id, "Not Null", true);
        name = m.column(customer, "NAME", "TEXT");
        m.set_int(name, "Datatype Length", 40);
        city = m.column(customer, "CITY", "TEXT");
        m.set_int(city, "Datatype Length", 20);
        m.set_text(city, "Default Expression", "'Ely'");
        m.set_bool(city, "Not Null", true);
        pk = m.key(customer, "PK_CUSTOMER", true, {id});
        uk = m.key(customer, "UK_CUSTOMER_NAME", false, {name});
        orders = m.create(type::table, nullptr, "ORDERS");
        order_id = m.column(orders, "ORDER_ID", "INTEGER");
        m.set_bool(order_id, "Not Null", true);
        placed = m.column(orders, "PLACED", "DATETIME");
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

class AccessScripts : public ::testing::Test {
protected:
    std::string create_script() { return nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", ""); }
    access_model m{277, QM_PLUGIN_FOLDER};
    access_full_model full{m};
};

TEST(AccessPlugin, OnlyTheAccessKindIsServed) {
    nbx_test::domain_framework();
    plugin_test::plugin_library plugin(QM_PLUGIN_FOLDER "/FE_Access.so");
    ASSERT_TRUE(plugin.complete());
    boost::shared_ptr<dbf::parser> parser;
    plugin.parser_instance(277, &parser);
    EXPECT_TRUE(parser);
    std::unique_ptr<dbf::schema_generation> generator(plugin.sg_database_instance(277));
    EXPECT_NE(generator, nullptr);
    for (const std::int32_t kind : {0, 6, 351, 361, 321, 168}) {
        boost::shared_ptr<dbf::parser> none;
        plugin.parser_instance(kind, &none);
        EXPECT_FALSE(none) << kind;
        EXPECT_EQ(plugin.sg_database_instance(kind), nullptr) << kind;
    }
}

TEST_F(AccessScripts, TheTypeListsHoldFourteenTypesAndNineMoreForAlterScripts) {
    dbf::schema_generation* made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(277, made));
    std::unique_ptr<dbf::base_schema_generation> forward(dynamic_cast<dbf::base_schema_generation*>(made));
    ASSERT_NE(forward, nullptr);
    forward->set_context(forward->create_context(&m.model(), false));
    EXPECT_EQ(forward->object_types().size(), 14u);
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(277, made));
    std::unique_ptr<dbf::base_schema_generation> alter(dynamic_cast<dbf::base_schema_generation*>(made));
    alter->set_context(alter->create_context(&m.model(), true));
    EXPECT_EQ(alter->object_types().size(), 23u);
}

TEST_F(AccessScripts, TheCreateScriptIsGoldenAndParses) {
    const std::string script = create_script();
    access_expect_golden("full_model_create.sql", script);
    QM_REQUIRE_Access_PARSER();
    EXPECT_EQ(access_parser_refusals(script), "") << script;
}

// The parser's dialect wants a body of terminated statements, which an Access
// procedure is not: its text is checked here.
TEST_F(AccessScripts, AProcedureIsItsNameAndStatementAfterAs) {
    opf::object* procedure = m.create(type::procedure, nullptr, "CUSTOMER_NAMES_OF");
    m.set_text(procedure, "Text", "SELECT NAME FROM CUSTOMER");
    m.commit();
    EXPECT_EQ(m.evaluate(procedure, "Create Script"),
              "CREATE PROCEDURE `CUSTOMER_NAMES_OF` AS\r\nSELECT NAME FROM CUSTOMER\r\n;\r\n");
}

TEST_F(AccessScripts, TheParserRefusesWhatIsBroken) {
    QM_REQUIRE_Access_PARSER();
    EXPECT_NE(access_parser_refusals("CREATE TABLE t (x int;\n"), "");
    EXPECT_NE(access_parser_refusals("ALTER TABLE \"t\"\" ADD x int;\n"), "");
}

struct access_alter_case {
    const char* what;
    std::function<void(access_model&, access_full_model&)> change;
};

bool access_delete(opf::object* o) { return opf::framework::instance().delete_object(o); }

const std::vector<access_alter_case> access_alter_cases = {
    {"rename a table", [](access_model& m, access_full_model& f) { m.set_text(f.customer, "Name", "CLIENT"); }},
    {"rename a column", [](access_model& m, access_full_model& f) { m.set_text(f.name, "Name", "FULL_NAME"); }},
    {"lengthen a column", [](access_model& m, access_full_model& f) { m.set_int(f.city, "Datatype Length", 80); }},
    {"change a datatype", [](access_model& m, access_full_model& f) { m.set_type(f.placed, "TEXT"); }},
    {"make a column NOT NULL", [](access_model& m, access_full_model& f) { m.set_bool(f.placed, "Not Null", true); }},
    {"let a column be NULL", [](access_model& m, access_full_model& f) { m.set_bool(f.city, "Not Null", false); }},
    {"change a default",
     [](access_model& m, access_full_model& f) { m.set_text(f.city, "Default Expression", "'York'"); }},
    {"drop a default", [](access_model& m, access_full_model& f) { m.set_text(f.city, "Default Expression", ""); }},
    {"add a column at the end",
     [](access_model& m, access_full_model& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "TEXT");
         m.set_int(phone, "Datatype Length", 30);
     }},
    {"add a column before the others",
     [](access_model& m, access_full_model& f) {
         opf::object* code = m.column(f.customer, "CODE", "TEXT");
         m.set_int(code, "Datatype Length", 5);
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
     }},
    {"drop a column", [](access_model&, access_full_model& f) { EXPECT_TRUE(access_delete(f.city)); }},
    {"rename a primary key", [](access_model& m, access_full_model& f) { m.set_text(f.pk, "Name", "PK_CLIENT"); }},
    {"change a unique key's columns",
     [](access_model& m, access_full_model& f) { m.add_reference(f.uk, "Columns", f.city); }},
    {"add a unique key",
     [](access_model& m, access_full_model& f) { m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed}); }},
    {"drop a unique key", [](access_model&, access_full_model& f) { EXPECT_TRUE(access_delete(f.uk)); }},
    {"add an index",
     [](access_model& m, access_full_model& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
     }},
    {"drop an index", [](access_model&, access_full_model& f) { EXPECT_TRUE(access_delete(f.index)); }},
    {"rename an index", [](access_model& m, access_full_model& f) { m.set_text(f.index, "Name", "IX_ORDERS_PLACED"); }},
    {"make an index unique", [](access_model& m, access_full_model& f) { m.set_bool(f.index, "Unique", true); }},
    {"change a relation's delete rule",
     [](access_model& m, access_full_model& f) { m.set_int(f.relation, "Delete Rule", 2); }},
    {"rename a relation",
     [](access_model& m, access_full_model& f) { m.set_text(f.relation, "Name", "FK_PLACED_BY"); }},
    {"drop a relation", [](access_model&, access_full_model& f) { EXPECT_TRUE(access_delete(f.relation)); }},
    {"add a table",
     [](access_model& m, access_full_model&) {
         opf::object* product = m.create(type::table, nullptr, "PRODUCT");
         m.column(product, "PRODUCT_ID", "INTEGER");
     }},
    {"add a view",
     [](access_model& m, access_full_model&) {
         opf::object* view = m.create(type::view, nullptr, "ORDER_DATES");
         m.set_bool(view, "User Defined View", true);
         m.set_text(view, "User Defined View SQL", "SELECT PLACED FROM ORDERS");
     }},
    {"drop a view", [](access_model&, access_full_model& f) { EXPECT_TRUE(access_delete(f.view)); }},
    {"comment a table", [](access_model& m, access_full_model& f) { m.set_text(f.customer, "Comment", "who 'buys'"); }},
    {"rename and retype a column at once",
     [](access_model& m, access_full_model& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "TEXT");
     }},
    {"a new NOT NULL column with a value for the rows",
     [](access_model& m, access_full_model& f) {
         opf::object* code = m.column(f.customer, "CODE", "TEXT");
         m.set_bool(code, "Not Null", true);
         m.set_text(code, "Insert Value For Column", "'C'");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
     }},
    {"lengthen and rename a column",
     [](access_model& m, access_full_model& f) {
         m.set_int(f.name, "Datatype Length", 60);
         m.set_text(f.name, "Name", "FULL_NAME");
     }},
};

std::string access_alter_of(const access_alter_case& c) {
    access_model m(277, QM_PLUGIN_FOLDER);
    access_full_model full(m);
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

TEST(AccessAlter, TheScriptsOfThirtyChangesAreGoldenAndParse) {
    std::string all;
    for (const access_alter_case& c : access_alter_cases) {
        const std::string alter = access_alter_of(c);
        // The database keeps no comments.
        if (std::string(c.what) != "comment a table") {
            EXPECT_NE(alter, "") << c.what;
        }
        all += std::string("-- ") + c.what + "\r\n" + alter;
    }
    access_expect_golden("full_model_alter.sql", all);
    QM_REQUIRE_Access_PARSER();
    EXPECT_EQ(access_parser_refusals(access_without_alter_column(all)), "") << all;
}

// In an alter script a new table's check goes inside its CREATE TABLE, once,
// and a new check of an existing table is added to it.
TEST(AccessAlter, ANewTablesCheckIsWrittenOnceInsideItsCreateTable) {
    access_model m(277, QM_PLUGIN_FOLDER);
    access_full_model full(m);
    m.begin_span();
    opf::object* product = m.create(type::table, nullptr, "PRODUCT");
    m.column(product, "PRODUCT_ID", "INTEGER");
    m.set_text(m.create(type::table_check_constraint, product, "CK_PRODUCT"), "Search Condition", "PRODUCT_ID > 0");
    m.set_text(m.create(type::table_check_constraint, full.customer, "CK_CUSTOMER"), "Search Condition", "ID > 0");
    m.end_span();
    dbf::sg_context_impl context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    ASSERT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    EXPECT_EQ(altered,
              "CREATE TABLE `PRODUCT`\r\n(\r\n\t`PRODUCT_ID` INTEGER,\r\n\tCONSTRAINT `CK_PRODUCT` CHECK (PRODUCT_ID > "
              "0)\r\n);\r\nALTER TABLE `CUSTOMER` ADD CONSTRAINT `CK_CUSTOMER` CHECK (ID > 0);\r\n\r\n");
    QM_REQUIRE_Access_PARSER();
    EXPECT_EQ(access_parser_refusals(altered), "") << altered;
}

// The command line writes the create script of the sample model in
// examples/, with the program's plug-ins, as a user runs it.
TEST(AccessCommandLine, TheSampleModelGivesItsScript) {
    // The process id keeps runs of the tests on one machine apart.
    const std::filesystem::path stem =
        std::filesystem::temp_directory_path() / (std::string("qm_access_command_line-") + std::to_string(::getpid()));
    const qm_testing::command_result run = qm_testing::run_command(
        {"/usr/bin/env", "QM_PLUGIN_DIR=" QM_PLUGIN_FOLDER, QM_DDL_PATH, QM_EXAMPLES_FOLDER "/orders-access.nbx"}, "",
        stem.string());
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    for (const char* statement : {"CREATE TABLE CUSTOMER", "CREATE TABLE ORDERS", "CREATE TABLE PRODUCT",
                                  "ORDERED_ON DATETIME,", "REFERENCES CUSTOMER (CUSTOMER_ID)"})
        EXPECT_NE(run.output.find(statement), std::string::npos) << statement << "\n" << run.output;
    std::filesystem::remove(stem.string() + ".out");
    std::filesystem::remove(stem.string() + ".err");
    QM_REQUIRE_Access_PARSER();
    EXPECT_EQ(access_parser_refusals(access_without_alter_column(run.output)), "") << run.output;
}

// A table's check constraints go inside its CREATE TABLE, named when they
// generate their name; a not-null check and one that is not generated give
// nothing. Run through the command line on a saved model, as a user runs it.
TEST(AccessCommandLine, ATablesChecksAreWrittenInsideItsCreateTable) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (std::string("qm_access_checks-") + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string model_file;
    {
        access_model m(277, QM_PLUGIN_FOLDER);
        m.set_option("Create Tables", true);
        m.set_option("Generate Headers", false);
        opf::object* table = m.create(type::table, nullptr, "STOCK");
        m.column(table, "QTY", "INTEGER");
        m.column(table, "PRICE", "INTEGER");
        const struct {
            const char* name;
            const char* condition;
            bool generate_name;
            std::int64_t kind;  // 0 Expression, 4 NotNull
            bool generate;
        } checks[] = {
            {"CK_QTY", "QTY >= 0", true, 0, true},
            {"CK_PRICE", "PRICE < 1000", false, 0, true},
            {"CK_QTY_SET", "", true, 4, true},
            {"CK_IGNORED", "PRICE > 1", true, 0, false},
        };
        for (const auto& row : checks) {
            opf::object* check = m.create(type::table_check_constraint, table, row.name);
            m.set_int(check, "Type", row.kind);
            m.set_bool(check, "Generate Name", row.generate_name);
            m.set_bool(check, "Generate", row.generate);
            // Set last: the kind of check decides what the condition is.
            if (row.condition[0] != '\0') m.set_text(check, "Search Condition", row.condition);
        }
        m.commit();
        model_file = (folder / "stock.nbx").string();
        std::string reason;
        ASSERT_TRUE(nbx::NBXModel::saveFile(&m.model(), model_file, false, false, &reason)) << reason;
    }
    const qm_testing::command_result run = qm_testing::run_command(
        {"/usr/bin/env", "QM_PLUGIN_DIR=" QM_PLUGIN_FOLDER, QM_DDL_PATH, model_file, "--option-set", "Test Options"},
        "", (folder / "run").string());
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(
        run.output,
        "CREATE TABLE STOCK\r\n(\r\n\tQTY INTEGER,\r\n\tPRICE INTEGER,\r\n\tCONSTRAINT CK_QTY CHECK (QTY >= 0),\r\n"
        "\tCHECK (PRICE < 1000)\r\n);\r\n");
    QM_REQUIRE_Access_PARSER();
    EXPECT_EQ(access_parser_refusals(run.output), "") << run.output;
}

}  // namespace
