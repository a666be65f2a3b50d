// quillmarsh-ddl --alter on a model saved with its history, where one
// transaction rebuilds a parent table and its child: in every family the
// child is renamed to its temporary copy before its parent, whichever table
// was changed first, and on the PostgreSQL and MariaDB servers the script
// runs on the tables of the first state with their rows, which stay, and the
// foreign key with them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& rebuiltPsqlServer() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& rebuiltMariadbServer() {
    static qm_testing::mariadb_server running;
    return running;
}

// A family by one of its database kinds and the names of two of its types.
struct rebuilt_family {
    const char* name;
    std::uint32_t kind;
    const char* integer;
    const char* text;
};

const rebuilt_family rebuiltFamilies[] = {
    {"PostgreSQL", type::postgresql_13, "integer", "varchar"},
    {"MySQL", type::mysql_8_0, "INT", "VARCHAR"},
    {"SQL Server", type::sql_server_2019, "int", "varchar"},
    {"Oracle", type::oracle_19c, "NUMBER", "VARCHAR2"},
    {"ODBC", type::odbc, "INTEGER", "VARCHAR"},
    {"Access", type::access_2010, "INTEGER", "TEXT"},
    {"DB2", type::db2_luw_9_7, "INTEGER", "VARCHAR"},
    {"DB2 for z/OS", type::db2_9_for_zos, "INTEGER", "VARCHAR"},
};

using rebuilt_run = ddl_program_run;

// CUSTOMER (ID, NAME) and ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) with a
// foreign key from ORDERS to CUSTOMER, saved as "first.qmx"; then one
// transaction puts a new column ADDED first in each table, the child's or
// the parent's first, and the model is saved as "next.qmx" with the history.
class rebuilt_models {
public:
    rebuilt_models(const rebuilt_family& family, bool child_first)
        : m(family.kind, QM_PROGRAM_PLUGIN_FOLDER),
          folder_(std::filesystem::temp_directory_path() /
                  ("quillmarsh_ddl_rebuilt_" + std::to_string(::getpid()) + "_" + std::to_string(family.kind) +
                   (child_first ? "_child" : "_parent"))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Generate PK Constraint Name",
                                   "Generate FK Constraint Name"})
            m.set_option(option, true);
        opf::object* alter = m.create(type::schema_gen_option_set, nullptr, "Alter Options");
        m.set_bool(alter, "Is Alter Script Schema Generation", true);
        m.set_text(alter, "Delim", ";\\n");
        EXPECT_TRUE(m.set_bool(m.root(), "Save Undo Stack", true));
        m.commit();

        opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
        opf::object* id = m.column(customer, "ID", family.integer);
        m.set_bool(id, "Not Null", true);
        opf::object* name = m.column(customer, "NAME", family.text);
        m.set_int(name, "Datatype Length", 40);
        m.key(customer, "PK_CUSTOMER", true, {id});
        opf::object* orders = m.create(type::table, nullptr, "ORDERS");
        opf::object* orderId = m.column(orders, "ORDER_ID", family.integer);
        m.set_bool(orderId, "Not Null", true);
        opf::object* note = m.column(orders, "NOTE", family.text);
        m.set_int(note, "Datatype Length", 40);
        m.key(orders, "PK_ORDERS", true, {orderId});
        m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        first = save("first.qmx");

        // A new column before the others cannot be added in place in any
        // family: the table is rebuilt. Both are one transaction, the last of
        // the history.
        m.begin_span();
        for (opf::object* table : child_first ? std::vector{orders, customer} : std::vector{customer, orders}) {
            opf::object* added = m.column(table, "ADDED", family.text);
            m.set_int(added, "Datatype Length", 10);
            EXPECT_TRUE(table->set_child_order(added, 0));
        }
        m.end_span();
        next = save("next.qmx");
    }
    ~rebuilt_models() { std::filesystem::remove_all(folder_); }
    rebuilt_models(const rebuilt_models&) = delete;
    rebuilt_models& operator=(const rebuilt_models&) = delete;

    // quillmarsh-ddl with the program's plug-ins.
    rebuilt_run ddl(const std::vector<std::string>& arguments) const {
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, arguments, folder_ / "stderr.txt");
    }
    rebuilt_run createFirst() const { return ddl({first, "--option-set", "Test Options"}); }
    rebuilt_run alterToNext() const { return ddl({next, "--alter", "--last", "1", "--option-set", "Alter Options"}); }
    rebuilt_run createNext() const { return ddl({next, "--option-set", "Test Options"}); }

    plugin_test::plugin_model m;
    std::string first;
    std::string next;

private:
    std::string save(const std::string& file) {
        m.commit();
        return saveModelForDdl(m.model(), folder_ / file);
    }

    std::filesystem::path folder_;
};

std::string editOrder(bool childFirst) { return childFirst ? "the child's edit first" : "the parent's edit first"; }

TEST(DdlRebuiltTables, EveryFamilyRenamesTheChildBeforeItsParent) {
    for (const rebuilt_family& family : rebuiltFamilies) {
        for (const bool childFirst : {true, false}) {
            const rebuilt_models models(family, childFirst);
            const rebuilt_run alter = models.alterToNext();
            const std::string what = std::string(family.name) + ", " + editOrder(childFirst);
            EXPECT_EQ(alter.status, 0) << what << "\n" << alter.err;
            // The rename pass names each temporary copy first.
            const std::size_t child = alter.out.find("QM_TEMP_ORDERS");
            const std::size_t parent = alter.out.find("QM_TEMP_CUSTOMER");
            if (child == std::string::npos || parent == std::string::npos)
                ADD_FAILURE() << what << ": both tables are not rebuilt\n" << alter.out;
            else
                EXPECT_LT(child, parent) << what << "\n" << alter.out;
        }
    }
}

// The tables, their columns and constraints, the rows, and the temporary
// copies left, as each server tells them.
const char* const rebuiltPsqlCatalog =
    "SELECT table_name, column_name, data_type, is_nullable FROM information_schema.columns "
    "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position;\n"
    "SELECT conrelid::regclass, conname, pg_get_constraintdef(oid) FROM pg_constraint "
    "WHERE connamespace = 'public'::regnamespace ORDER BY conname;\n";
const char* const rebuiltPsqlRows =
    "SELECT id, name FROM customer ORDER BY id;\n"
    "SELECT order_id, note, customer_id FROM orders ORDER BY order_id;\n"
    "SELECT count(*) FROM pg_class WHERE relname ILIKE 'qm_temp%';\n";
const char* const rebuiltMariadbCatalog =
    "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
    "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION;\n"
    "SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
    "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
    "ORDER BY TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME;\n";
const char* const rebuiltMariadbRows =
    "SELECT ID, NAME FROM CUSTOMER ORDER BY ID;\n"
    "SELECT ORDER_ID, NOTE, CUSTOMER_ID FROM ORDERS ORDER BY ORDER_ID;\n"
    "SELECT count(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
    "TABLE_NAME LIKE 'QM\\_TEMP\\_%';\n";
const char* const rebuiltRowsInserted =
    "INSERT INTO CUSTOMER (ID, NAME) VALUES (1, 'Ann');\n"
    "INSERT INTO CUSTOMER (ID, NAME) VALUES (2, 'Bo');\n"
    "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (10, 'first', 1);\n"
    "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (11, 'second', 2);\n"
    "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (12, 'third', 2);\n";

struct rebuilt_server_case {
    const char* server;
    std::uint32_t kind;
    // Runs the SQL on an empty schema; the exit code and what it printed.
    std::function<qm_testing::command_result(const std::string&)> run;
    const char* catalog;
    const char* rows;
    const char* expected_rows;
    // The foreign key's name as the catalog shows it.
    const char* foreign_key;
};

const rebuilt_server_case rebuiltOnPostgresql = {
    "PostgreSQL",
    type::postgresql_13,
    [](const std::string& sql) {
        return rebuiltPsqlServer().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + sql);
    },
    rebuiltPsqlCatalog,
    rebuiltPsqlRows,
    "1|Ann\n2|Bo\n10|first|1\n11|second|2\n12|third|2\n0\n",
    "fk_orders_customer"};

const rebuilt_server_case rebuiltOnMariadb = {
    "MariaDB",
    type::mysql_8_0,
    [](const std::string& sql) {
        return rebuiltMariadbServer().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql);
    },
    rebuiltMariadbCatalog,
    rebuiltMariadbRows,
    "1\tAnn\n2\tBo\n10\tfirst\t1\n11\tsecond\t2\n12\tthird\t2\n0\n",
    "FK_ORDERS_CUSTOMER"};

const rebuilt_family& rebuiltFamilyOf(std::uint32_t kind) {
    for (const rebuilt_family& family : rebuiltFamilies)
        if (family.kind == kind) return family;
    return rebuiltFamilies[0];
}

// The first state's create script, rows in both tables, then the alter
// script: the server ends with what the create script of the next state
// builds, the rows and the foreign key, and no temporary copy.
void expectRowsAndForeignKeyKept(const rebuilt_server_case& c) {
    for (const bool childFirst : {true, false}) {
        const std::string what = std::string(c.server) + ", " + editOrder(childFirst);
        const rebuilt_models models(rebuiltFamilyOf(c.kind), childFirst);
        const rebuilt_run create = models.createFirst();
        ASSERT_EQ(create.status, 0) << what << "\n" << create.err;
        const rebuilt_run alter = models.alterToNext();
        ASSERT_EQ(alter.status, 0) << what << "\n" << alter.err;
        const rebuilt_run whole = models.createNext();
        ASSERT_EQ(whole.status, 0) << what << "\n" << whole.err;

        const qm_testing::command_result built = c.run(whole.out + "\n" + c.catalog);
        ASSERT_EQ(built.exit_code, 0) << what << "\n" << built.errors << "\n" << whole.out;
        EXPECT_NE(built.output.find(c.foreign_key), std::string::npos) << what << "\n" << built.output;

        const std::string script = create.out + "\n" + rebuiltRowsInserted + alter.out + "\n";
        const qm_testing::command_result altered = c.run(script + c.catalog + c.rows);
        ASSERT_EQ(altered.exit_code, 0) << what << "\n" << altered.errors << "\n" << script;
        EXPECT_EQ(altered.output, built.output + c.expected_rows) << what << "\n" << script;
        // The foreign key still holds: an order of no customer is refused.
        const qm_testing::command_result refused =
            c.run(script + "INSERT INTO ORDERS (ORDER_ID, NOTE, CUSTOMER_ID) VALUES (13, 'none', 99);\n");
        EXPECT_NE(refused.exit_code, 0) << what << "\n" << refused.output;
    }
}

TEST(DdlRebuiltTables, OnPostgresqlTheAlterScriptKeepsTheRowsAndTheForeignKey) {
    QM_REQUIRE_SERVER(rebuiltPsqlServer(), "PostgreSQL");
    expectRowsAndForeignKeyKept(rebuiltOnPostgresql);
}

TEST(DdlRebuiltTables, OnMariadbTheAlterScriptKeepsTheRowsAndTheForeignKey) {
    QM_REQUIRE_SERVER(rebuiltMariadbServer(), "MariaDB");
    expectRowsAndForeignKeyKept(rebuiltOnMariadb);
}

}  // namespace
