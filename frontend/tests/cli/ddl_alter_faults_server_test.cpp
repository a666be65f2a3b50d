// quillmarsh-ddl --alter on models saved with their history, each a change
// that once gave a script the server refused or that built something other
// than the model: a new table without columns, two rebuilt tables whose
// foreign keys refer to each other, a rebuilt parent whose child's foreign
// key has the name the server gave it, a rebuilt child of a parent renamed in
// the same change, and a change of the model's database from the generic
// family to the server's, with the scripts of types on. On the PostgreSQL
// and MariaDB servers the first state's create script, some rows and the
// alter script end with the catalog the next state's create script builds,
// and the rows; where the database cannot hold the change, generation stops
// with an error line naming the object and the reason, and writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "plugin_test_model.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& faultPsqlServer() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& faultMariadbServer() {
    static qm_testing::mariadb_server running;
    return running;
}

// A server's family: the kind a model starts with, two of its types, how SQL
// runs on an empty schema and what its catalog shows of tables, columns and
// constraints (the names the server gives a foreign key left out: they are
// not the model's).
struct fault_server {
    const char* name;
    std::uint32_t kind;
    const char* integer;
    const char* text;
    std::function<qm_testing::command_result(const std::string&)> run;
    const char* catalog;
};

const fault_server faultOnPostgresql = {
    "PostgreSQL",
    type::postgresql_12,
    "integer",
    "varchar",
    [](const std::string& sql) {
        return faultPsqlServer().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + sql);
    },
    "SELECT relname, relnatts FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'r' "
    "ORDER BY relname;\n"
    "SELECT table_name, column_name, data_type, is_nullable FROM information_schema.columns "
    "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position;\n"
    "SELECT conrelid::regclass::text, contype, pg_get_constraintdef(oid) FROM pg_constraint "
    "WHERE connamespace = 'public'::regnamespace ORDER BY 1, 2, 3;\n"};

const fault_server faultOnMariadb = {
    "MariaDB",
    type::mysql_5_7,
    "INT",
    "VARCHAR",
    [](const std::string& sql) {
        return faultMariadbServer().run_sql("DROP DATABASE IF EXISTS qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" +
                                            sql);
    },
    "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME;\n"
    "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
    "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION;\n"
    "SELECT TABLE_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
    "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
    "ORDER BY TABLE_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME;\n"};

// The generic family whose scripts both servers run: the first state of a
// change of database to the server's own.
const fault_server odbcFamily = {"ODBC", type::odbc, "INTEGER", "VARCHAR", {}, ""};

// The model of one case: its two states saved as files, the second with the
// change as the last transaction of its history.
class fault_model {
public:
    // A model of the family's kind; a change of database goes to `target`.
    fault_model(const fault_server& server, const std::string& what, bool fk_names, std::uint32_t target = 0)
        : m(server.kind, QM_PROGRAM_PLUGIN_FOLDER),
          server_(server),
          target_(target),
          folder_(std::filesystem::temp_directory_path() /
                  ("quillmarsh_ddl_alter_fault_" + std::to_string(::getpid()) + "_" + std::to_string(server.kind))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Generate PK Constraint Name"})
            m.set_option(option, true);
        m.set_option("Generate FK Constraint Name", fk_names);
        alter_options_ = m.create(type::schema_gen_option_set, nullptr, "Alter Options");
        opf::object* alter = alter_options_;
        m.set_bool(alter, "Is Alter Script Schema Generation", true);
        m.set_bool(alter, "Generate FK Constraint Name", fk_names);
        m.set_text(alter, "Delim", ";\\n");
        EXPECT_TRUE(m.set_bool(m.root(), "Save Undo Stack", true)) << what;
        m.commit();
    }
    ~fault_model() { std::filesystem::remove_all(folder_); }
    fault_model(const fault_model&) = delete;
    fault_model& operator=(const fault_model&) = delete;

    opf::object* table(const std::string& name) { return m.create(type::table, nullptr, name); }
    opf::object* column(opf::object* table, const std::string& name, bool text = false, bool not_null = false) {
        opf::object* c = m.column(table, name, text ? server_.text : server_.integer);
        if (text) m.set_int(c, "Datatype Length", 20);
        if (not_null) m.set_bool(c, "Not Null", true);
        return c;
    }
    // A new column put first: no family adds it in place, the table is rebuilt.
    void columnFirst(opf::object* table, const std::string& name) {
        opf::object* added = column(table, name, true);
        EXPECT_TRUE(table->set_child_order(added, 0));
    }
    // An option of both option sets.
    void setBothOptions(const char* option) {
        m.set_option(option, true);
        m.set_bool(alter_options_, option, true);
    }
    void changeDatabase() { EXPECT_NE(nbx::NBXModel::createAndSetDatabase(&m.model(), target_), nullptr); }

    void saveFirst() {
        m.commit();
        first_ = saveModelForDdl(m.model(), folder_ / "first.qmx");
    }
    void saveNext() {
        m.commit();
        next_ = saveModelForDdl(m.model(), folder_ / "next.qmx");
    }

    ddl_program_run ddl(const std::vector<std::string>& arguments) const {
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, arguments, folder_ / "stderr.txt");
    }
    ddl_program_run createFirst() const { return ddl({first_, "--option-set", "Test Options"}); }
    ddl_program_run alterToNext() const { return ddl({next_, "--alter", "--last", "1", "--option-set", "Alter Options"}); }
    ddl_program_run createNext() const { return ddl({next_, "--option-set", "Test Options"}); }

    plugin_test::plugin_model m;

private:
    const fault_server& server_;
    std::uint32_t target_;
    opf::object* alter_options_ = nullptr;
    std::filesystem::path folder_;
    std::string first_;
    std::string next_;
};

// CUSTOMER (ID, NAME) and ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) with a foreign key to
// CUSTOMER; the rows of `customerOrderRows` fill them.
struct customer_orders {
    opf::object* customer;
    opf::object* orders;
    opf::object* relation;
};

customer_orders customerAndOrders(fault_model& f) {
    opf::object* customer = f.table("CUSTOMER");
    opf::object* id = f.column(customer, "ID", false, true);
    f.column(customer, "NAME", true);
    f.m.key(customer, "PK_CUSTOMER", true, {id});
    opf::object* orders = f.table("ORDERS");
    opf::object* orderId = f.column(orders, "ORDER_ID", false, true);
    f.column(orders, "NOTE", true);
    f.m.key(orders, "PK_ORDERS", true, {orderId});
    opf::object* relation = f.m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
    return {customer, orders, relation};
}

const char* const customerOrderRows =
    "INSERT INTO CUSTOMER (ID, NAME) VALUES (1, 'Ann');\n"
    "INSERT INTO CUSTOMER (ID, NAME) VALUES (2, 'Bo');\n"
    "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (10, 'first', 1);\n"
    "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (11, 'second', 2);\n";

struct alter_fault_case {
    const char* what;
    bool fk_names;
    // Builds the first state.
    std::function<void(fault_model&)> first;
    // The change, one transaction.
    std::function<void(fault_model&)> change;
    // After the first create script, and after the alter script: the rows
    // put in, and what the queries of them print on each server.
    const char* rows;
    const char* rows_query;
    const char* psql_rows;
    const char* mariadb_rows;
    // quillmarsh-ddl's error line on MariaDB; "" when the alter script is written.
    const char* mariadb_error = "";
    // A statement the foreign keys of the next state refuse.
    const char* refused = "";
    // The first state is a model of the generic family, whose script the
    // server runs, and the change makes it the server's kind.
    bool from_generic = false;
};

const alter_fault_case alterFaultCases[] = {
    {"a new table without columns", true, [](fault_model& f) { customerAndOrders(f); },
     [](fault_model& f) { f.table("EMPTY"); }, customerOrderRows,
     "SELECT count(*) FROM CUSTOMER;\nSELECT count(*) FROM ORDERS;\nSELECT count(*) FROM EMPTY;\n", "2\n2\n0\n", "",
     "Table EMPTY: cannot be generated: a table without columns, which MySQL 5.7 cannot hold"},
    {"two rebuilt tables whose foreign keys refer to each other", true,
     [](fault_model& f) {
         customer_orders t = customerAndOrders(f);
         // The customer's first order: the second foreign key, back to ORDERS,
         // on a column a customer is first made without.
         f.m.relation(t.customer, t.orders, "FK_CUSTOMER_FIRST_ORDER");
         std::vector<opf::object*> columns;
         opf::children_by_type(t.customer, columns, type::column);
         ASSERT_EQ(columns.size(), 3u);
         f.m.set_text(columns.back(), "Name", "FIRST_ORDER_ID");
         f.m.set_bool(columns.back(), "Not Null", false);
     },
     [](fault_model& f) {
         f.columnFirst(opf::child_by_name(f.m.root(), "CUSTOMER", type::table, false), "ADDED");
         f.columnFirst(opf::child_by_name(f.m.root(), "ORDERS", type::table, false), "ADDED");
     },
     "INSERT INTO CUSTOMER (ID, NAME) VALUES (1, 'Ann');\n"
     "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (10, 'first', 1);\n"
     "UPDATE CUSTOMER SET FIRST_ORDER_ID = 10 WHERE ID = 1;\n",
     "SELECT ID, NAME, FIRST_ORDER_ID FROM CUSTOMER;\nSELECT ORDER_ID, NOTE, CUSTOMER_ID FROM ORDERS;\n", "1|Ann|10\n10|first|1\n",
     "1\tAnn\t10\n10\tfirst\t1\n", "", "UPDATE CUSTOMER SET FIRST_ORDER_ID = 99 WHERE ID = 1;\n"},
    {"a rebuilt parent of a foreign key the server named", false, [](fault_model& f) { customerAndOrders(f); },
     [](fault_model& f) { f.columnFirst(opf::child_by_name(f.m.root(), "CUSTOMER", type::table, false), "ADDED"); },
     customerOrderRows, "SELECT ID, NAME FROM CUSTOMER ORDER BY ID;\nSELECT ORDER_ID, CUSTOMER_ID FROM ORDERS ORDER BY 1;\n",
     "1|Ann\n2|Bo\n10|1\n11|2\n", "1\tAnn\n2\tBo\n10\t1\n11\t2\n", "",
     "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (12, 'none', 99);\n"},
    {"a rebuilt child of a parent renamed in the same change", true, [](fault_model& f) { customerAndOrders(f); },
     [](fault_model& f) {
         f.m.set_text(opf::child_by_name(f.m.root(), "CUSTOMER", type::table, false), "Name", "CLIENT");
         f.columnFirst(opf::child_by_name(f.m.root(), "ORDERS", type::table, false), "ADDED");
     },
     customerOrderRows, "SELECT ID, NAME FROM CLIENT ORDER BY ID;\nSELECT ORDER_ID, CLIENT_ID FROM ORDERS ORDER BY 1;\n",
     "1|Ann\n2|Bo\n10|1\n11|2\n", "1\tAnn\n2\tBo\n10\t1\n11\t2\n", "",
     "INSERT INTO ORDERS (ORDER_ID, NOTE, CLIENT_ID) VALUES (12, 'none', 99);\n"},
    // With the scripts of types and domains on: the model's built-in Types
    // and its default column template change with the database.
    {"a change of the model's database to another family", true,
     [](fault_model& f) { customerAndOrders(f); },
     [](fault_model& f) {
         f.changeDatabase();
         for (const char* option : {"Create Types", "Drop Types", "Create Column Domains", "Drop Column Domains"})
             f.setBothOptions(option);
     },
     customerOrderRows,
     "SELECT ID, NAME FROM CUSTOMER ORDER BY ID;\nSELECT ORDER_ID, CUSTOMER_ID FROM ORDERS ORDER BY 1;\n",
     "1|Ann\n2|Bo\n10|1\n11|2\n", "1\tAnn\n2\tBo\n10\t1\n11\t2\n", "",
     "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (12, 'none', 99);\n", true},
};

// One case on the server; a failed assertion ends only this case.
void expectAlterFaultMended(const fault_server& server, const alter_fault_case& c) {
    const bool mariadb = std::string(server.name) == "MariaDB";
    {
        const std::string what = std::string(server.name) + ", " + c.what;
        fault_model f(c.from_generic ? odbcFamily : server, what, c.fk_names, server.kind);
        c.first(f);
        f.saveFirst();
        f.m.begin_span();
        c.change(f);
        f.m.end_span();
        f.saveNext();

        const ddl_program_run create = f.createFirst();
        ASSERT_EQ(create.status, 0) << what << "\n" << create.err;
        const ddl_program_run alter = f.alterToNext();
        const char* error = mariadb ? c.mariadb_error : "";
        if (*error != '\0') {
            EXPECT_EQ(alter.status, 1) << what << "\n" << alter.out;
            EXPECT_NE(alter.err.find(error), std::string::npos) << what << "\n" << alter.err;
            EXPECT_EQ(alter.out, "") << what;
            return;
        }
        ASSERT_EQ(alter.status, 0) << what << "\n" << alter.err;
        // The default column template is no domain of the database: its new
        // datatype drops and makes nothing, and nothing warns of it.
        if (c.from_generic) {
            EXPECT_EQ(alter.err.find("warning"), std::string::npos) << what << "\n" << alter.err;
        }
        const ddl_program_run whole = f.createNext();
        ASSERT_EQ(whole.status, 0) << what << "\n" << whole.err;

        const qm_testing::command_result built = server.run(whole.out + "\n" + server.catalog);
        ASSERT_EQ(built.exit_code, 0) << what << "\n" << built.errors << "\n" << whole.out;
        const std::string script = create.out + "\n" + c.rows + alter.out + "\n";
        const qm_testing::command_result altered = server.run(script + server.catalog + c.rows_query);
        ASSERT_EQ(altered.exit_code, 0) << what << "\n" << altered.errors << "\n" << script;
        EXPECT_EQ(altered.output, built.output + (mariadb ? c.mariadb_rows : c.psql_rows)) << what << "\n" << script;
        if (*c.refused != '\0') {
            const qm_testing::command_result refused = server.run(script + c.refused);
            EXPECT_NE(refused.exit_code, 0) << what << ": the foreign key no longer holds\n" << script;
        }
    }
}

void expectAlterFaultsMended(const fault_server& server) {
    for (const alter_fault_case& c : alterFaultCases) expectAlterFaultMended(server, c);
}

// The families without a server here: a rebuilt child of a parent renamed in
// the same change takes its rows from its copy's columns as they were named
// (the column that refers to the parent is renamed with it).
TEST(DdlAlterFaults, EveryFamilyCopiesTheRowsOfARenamedParentsRebuiltChildFromTheirFormerColumns) {
    const fault_server families[] = {
        {"PostgreSQL", type::postgresql_13, "integer", "varchar", {}, ""},
        {"MySQL", type::mysql_8_0, "INT", "VARCHAR", {}, ""},
        {"SQL Server", type::sql_server_2019, "int", "varchar", {}, ""},
        {"Oracle", type::oracle_19c, "NUMBER", "VARCHAR2", {}, ""},
        {"ODBC", odbcFamily.kind, "INTEGER", "VARCHAR", {}, ""},
        {"Access", type::access_2010, "INTEGER", "TEXT", {}, ""},
        {"DB2", type::db2_luw_9_7, "INTEGER", "VARCHAR", {}, ""},
        {"DB2 for z/OS", type::db2_9_for_zos, "INTEGER", "VARCHAR", {}, ""},
    };
    for (const fault_server& family : families) {
        fault_model f(family, family.name, true);
        customerAndOrders(f);
        f.saveFirst();
        f.m.begin_span();
        f.m.set_text(opf::child_by_name(f.m.root(), "CUSTOMER", type::table, false), "Name", "CLIENT");
        f.columnFirst(opf::child_by_name(f.m.root(), "ORDERS", type::table, false), "ADDED");
        f.m.end_span();
        f.saveNext();
        const ddl_program_run alter = f.alterToNext();
        ASSERT_EQ(alter.status, 0) << family.name << "\n" << alter.err;
        // The copy: the SELECT whose FROM line reads the temporary copy of ORDERS.
        std::size_t from = alter.out.find("\nFROM ");
        while (from != std::string::npos && alter.out.substr(from, alter.out.find('\n', from + 1) - from).find(
                                                 "QM_TEMP_ORDERS") == std::string::npos)
            from = alter.out.find("\nFROM ", from + 1);
        const std::size_t select = from == std::string::npos ? from : alter.out.rfind("SELECT", from);
        ASSERT_TRUE(from != std::string::npos && select != std::string::npos) << family.name << "\n" << alter.out;
        const std::string copy = alter.out.substr(select, from - select);
        EXPECT_NE(copy.find("CUSTOMER_ID"), std::string::npos) << family.name << "\n" << alter.out;
        EXPECT_EQ(copy.find("CLIENT_ID"), std::string::npos) << family.name << "\n" << alter.out;
    }
}

TEST(DdlAlterFaults, OnPostgresqlEachAlterScriptBuildsTheNextStateAndKeepsTheRows) {
    QM_REQUIRE_SERVER(faultPsqlServer(), "PostgreSQL");
    expectAlterFaultsMended(faultOnPostgresql);
}

TEST(DdlAlterFaults, OnMariadbEachAlterScriptBuildsTheNextStateOrStopsWithTheReason) {
    QM_REQUIRE_SERVER(faultMariadbServer(), "MariaDB");
    expectAlterFaultsMended(faultOnMariadb);
}

// The scripts of a saved history and what MariaDB holds after them: the
// first state's create script with a row inserted and the alter script
// after it, beside the next state's create script alone, each followed by
// the query.
struct history_on_mariadb {
    std::string first, alter, next, script;
    std::string built, altered;  // the query's answers
};

void runHistoryOnMariadb(fault_model& f, const std::string& query, history_on_mariadb& run) {
    const ddl_program_run create = f.createFirst();
    ASSERT_EQ(create.status, 0) << create.err;
    const ddl_program_run alter = f.alterToNext();
    ASSERT_EQ(alter.status, 0) << alter.err;
    const ddl_program_run whole = f.createNext();
    ASSERT_EQ(whole.status, 0) << whole.err;
    run.first = create.out;
    run.alter = alter.out;
    run.next = whole.out;
    const qm_testing::command_result built = faultOnMariadb.run(whole.out + "\n" + query);
    ASSERT_EQ(built.exit_code, 0) << built.errors << "\n" << whole.out;
    run.built = built.output;
    run.script = create.out + "\nINSERT INTO T (ID, AMOUNT) VALUES (1, 5);\n" + alter.out + "\n";
    const qm_testing::command_result altered = faultOnMariadb.run(run.script + query);
    ASSERT_EQ(altered.exit_code, 0) << altered.errors << "\n" << run.script;
    run.altered = altered.output;
}

// quillmarsh-ddl --alter from the saved history on MariaDB, whose column's
// line holds one check without a name of its own: a check the model named
// renamed by the user leaves the line for a constraint of the table and
// hands the line to the column's next unnamed check, and a check whose
// "Generate Name" the user turned off is dropped from its line, whatever its
// name. The database altered holds the checks the next state's create
// script makes.
TEST(DdlAlterFaults, OnMariadbChecksWithoutANameOfTheirOwnKeepTheirLinesThroughTheSavedHistory) {
    QM_REQUIRE_SERVER(faultMariadbServer(), "MariaDB");
    fault_model f(faultOnMariadb, "checks", true);
    opf::object* table = f.table("T");
    opf::object* id = f.column(table, "ID", false, true);
    opf::object* amount = f.column(table, "AMOUNT");
    auto check = [&](opf::object* column, const std::string& name, const std::string& condition, bool unnamed) {
        opf::object* c = f.m.create(type::column_check_constraint, column, name);
        f.m.set_text(c, "Search Condition", condition);
        if (unnamed) f.m.set_bool(c, "Generate Name", false);
        return c;
    };
    opf::object* named_by_model = check(amount, "CK", "AMOUNT >= 0", false);
    std::string base;
    ASSERT_TRUE(nbx::NBXNamingOptions::NBXNamingOptionsUtil::generateBaseName(named_by_model, base));
    f.m.set_text(named_by_model, "Name", base + "_1");
    check(amount, "CK_HIGH", "AMOUNT < 100", true);
    opf::object* turned_off = check(id, "CK_ID_POSITIVE", "ID > 0", true);
    f.saveFirst();
    f.m.begin_span();
    f.m.set_text(named_by_model, "Name", "CK_AMOUNT");
    EXPECT_TRUE(opf::framework::instance().delete_object(turned_off));
    f.m.end_span();
    f.saveNext();

    const char* const checks =
        "SELECT constraint_name, level, check_clause FROM information_schema.check_constraints "
        "WHERE constraint_schema = DATABASE() ORDER BY constraint_name;\nSELECT count(*) FROM T;\n";
    history_on_mariadb run;
    runHistoryOnMariadb(f, checks, run);
    if (HasFatalFailure()) return;
    EXPECT_EQ(run.built, "AMOUNT\tColumn\t`AMOUNT` < 100\nCK_AMOUNT\tTable\t`AMOUNT` >= 0\n0\n") << run.next;
    EXPECT_EQ(run.altered, "AMOUNT\tColumn\t`AMOUNT` < 100\nCK_AMOUNT\tTable\t`AMOUNT` >= 0\n1\n") << run.script;
}

// quillmarsh-ddl --alter from the saved history on MariaDB, for the checks
// of a table: one added, one whose condition changed, one renamed and one
// dropped each reach the database, which then holds the checks the next
// state's create script makes. A check without a name of its own was named
// by the server: the script cannot drop it and says so.
TEST(DdlAlterFaults, OnMariadbTheChecksOfATableFollowTheSavedHistory) {
    QM_REQUIRE_SERVER(faultMariadbServer(), "MariaDB");
    struct Case {
        const char* what;
        bool named;
        std::function<void(fault_model&, opf::object* table, opf::object* low)> edit;
        bool reached;  // the database altered holds the next state's checks
    };
    const auto remove = [](fault_model&, opf::object*, opf::object* low) {
        EXPECT_TRUE(opf::framework::instance().delete_object(low));
    };
    const std::vector<Case> cases{
        {"a named check dropped", true, remove, true},
        {"a named check's condition changed", true,
         [](fault_model& f, opf::object*, opf::object* low) { f.m.set_text(low, "Search Condition", "AMOUNT > 1"); },
         true},
        {"a named check renamed", true,
         [](fault_model& f, opf::object*, opf::object* low) { f.m.set_text(low, "Name", "CK_T_FLOOR"); }, true},
        {"a check added", true,
         [](fault_model& f, opf::object* table, opf::object*) {
             opf::object* c = f.m.create(type::table_check_constraint, table, "CK_T_ID");
             f.m.set_text(c, "Search Condition", "ID <> 7");
         },
         true},
        {"a check without a name of its own dropped", false, remove, false},
    };
    const char* const checks =
        "SELECT constraint_name, level, check_clause FROM information_schema.check_constraints "
        "WHERE constraint_schema = DATABASE() ORDER BY check_clause;\nSELECT count(*) FROM T;\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fault_model f(faultOnMariadb, "table-checks", true);
        opf::object* table = f.table("T");
        f.column(table, "ID", false, true);
        f.column(table, "AMOUNT");
        auto check = [&](const std::string& name, const std::string& condition) {
            opf::object* made = f.m.create(type::table_check_constraint, table, name);
            f.m.set_text(made, "Search Condition", condition);
            f.m.set_bool(made, "Generate Name", c.named);
            return made;
        };
        opf::object* low = check("CK_T_LOW", "AMOUNT >= 0");
        check("CK_T_HIGH", "AMOUNT < 100");
        f.saveFirst();
        f.m.begin_span();
        c.edit(f, table, low);
        f.m.end_span();
        f.saveNext();

        history_on_mariadb run;
        runHistoryOnMariadb(f, checks, run);
        if (HasFatalFailure()) return;
        EXPECT_EQ(run.first.find("ALTER TABLE"), std::string::npos) << "the checks stand in CREATE TABLE only\n"
                                                                    << run.first;
        const std::string expected = run.built.substr(0, run.built.rfind("0\n")) + "1\n";
        if (c.reached) {
            EXPECT_EQ(run.altered, expected) << run.script;
        } else {
            EXPECT_NE(run.alter.find("-- The check CK_T_LOW of the table T has no name of its own"), std::string::npos)
                << run.alter;
        }
    }
}

}  // namespace
